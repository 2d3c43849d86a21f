/*
 * Turns notices into packed little-endian bytes and back. The shared list templates repeat the
 * single-record functions over a payload. The loads use the offsets below, but the appends know
 * nothing of them and must keep the same order and widths.
 */
#include "net/codec/records/notice_record.h"

#include "net/codec/records/fixed_text.h"
#include "net/codec/records/little_endian.h"

namespace gostop::net::records {
namespace {

constexpr std::size_t kIdAt = 0;
constexpr std::size_t kDateAt = 8;
// The one-byte category puts the title at the odd offset 59; the loads assemble values byte by
// byte, so alignment does not matter.
constexpr std::size_t kKategorieAt = kDateAt + 2 * kNoticeDateUnits;  // 58
constexpr std::size_t kTitleAt = kKategorieAt + 1;                    // 59
constexpr std::size_t kViewAt = kTitleAt + 2 * kNoticeTitleUnits;     // 139
static_assert(kViewAt + 1 == kNoticeRecordSize);

}  // namespace

void append_notice_record(Bytes& out, const stNOTICEITEM& notice) {
  store_le(out, notice.nUniqueID);
  append_fixed_text(out, notice.arDate, kNoticeDateUnits);
  out.push_back(notice.nKategorie);
  append_fixed_text(out, notice.arTitle, kNoticeTitleUnits);
  // Written as exactly 1 or 0, though the reader takes every non-zero byte as true: a byte of 7
  // comes back out as 1.
  out.push_back(notice.bView ? 1 : 0);
}

Bytes write_notice_records(std::span<const stNOTICEITEM> notices) {
  return write_record_list(notices, kNoticeRecordSize, append_notice_record);
}

stNOTICEITEM read_notice_record(std::span<const std::uint8_t> bytes) {
  stNOTICEITEM notice;
  notice.nUniqueID = load_le<std::int64_t>(bytes, kIdAt);
  notice.arDate = read_fixed_text(bytes, kDateAt, kNoticeDateUnits);
  notice.nKategorie = byte_at(bytes, kKategorieAt);
  notice.arTitle = read_fixed_text(bytes, kTitleAt, kNoticeTitleUnits);
  notice.bView = byte_at(bytes, kViewAt) != 0;
  return notice;
}

RecordList<stNOTICEITEM> read_notice_records(std::span<const std::uint8_t> payload, std::int32_t count) {
  return read_record_list<stNOTICEITEM>(payload, count, kNoticeRecordSize, read_notice_record);
}

}  // namespace gostop::net::records
