/*
 * Turns inventory entries into packed little-endian bytes and back. The list functions hand the
 * single-record functions to the shared list templates, which walk the payload. Reading goes by
 * the offsets below, while writing relies on the order of its appends, so a layout change has to
 * be made in both.
 */
#include "net/codec/records/inventory_record.h"

#include "net/codec/records/fixed_text.h"
#include "net/codec/records/little_endian.h"

namespace gostop::net::records {
namespace {

constexpr std::size_t kIdAt = 0;
constexpr std::size_t kDeleteTimeAt = 8;
constexpr std::size_t kTitleAt = 12;
constexpr std::size_t kItemTypeAt = kTitleAt + 2 * kInventoryTitleUnits;  // 92
constexpr std::size_t kValueAt = kItemTypeAt + 2;                         // 94
// The double ends the record: 94 + 8 = 102. A width or offset changed alone stops the build here.
static_assert(kValueAt + 8 == kInventoryRecordSize);

}  // namespace

// The field types set the widths written: 8 + 4 + 80 + 2 + 8 bytes.
void append_inventory_record(Bytes& out, const stINVENTORYITEM& item) {
  store_le(out, item.nUniqueID);
  store_le(out, item.nDeleteTime);
  append_fixed_text(out, item.arTitle, kInventoryTitleUnits);
  store_le(out, item.nItemType);
  store_le(out, item.fValue);
}

Bytes write_inventory_records(std::span<const stINVENTORYITEM> items) {
  return write_record_list(items, kInventoryRecordSize, append_inventory_record);
}

stINVENTORYITEM read_inventory_record(std::span<const std::uint8_t> bytes) {
  stINVENTORYITEM item;
  item.nUniqueID = load_le<std::int64_t>(bytes, kIdAt);
  item.nDeleteTime = load_le<std::int32_t>(bytes, kDeleteTimeAt);
  item.arTitle = read_fixed_text(bytes, kTitleAt, kInventoryTitleUnits);
  item.nItemType = load_le<std::int16_t>(bytes, kItemTypeAt);
  item.fValue = load_le_double(bytes, kValueAt);
  return item;
}

RecordList<stINVENTORYITEM> read_inventory_records(std::span<const std::uint8_t> payload,
                                                   std::int32_t count) {
  return read_record_list<stINVENTORYITEM>(payload, count, kInventoryRecordSize, read_inventory_record);
}

}  // namespace gostop::net::records
