// libFuzzer target: the inventory and notice record readers over arbitrary payloads and counts. What
// is read must write and read back to the same bytes, and never more records than the payload holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/codec/records/inventory_record.h"
#include "net/codec/records/notice_record.h"

namespace {

using namespace gostop::net::records;

template <typename Record, typename Read, typename Write>
void check(std::span<const std::uint8_t> payload, std::int16_t count, std::size_t record_size, Read read,
           Write write) {
  const RecordList<Record> list = read(payload, count);
  if (list.records.size() > (payload.size() + record_size - 1) / record_size) std::abort();
  if (count >= 0 && list.records.size() > static_cast<std::size_t>(count)) std::abort();
  const gostop::net::Bytes once = write(list.records);
  const RecordList<Record> again = read(once, static_cast<std::int32_t>(list.records.size()));
  if (!again.well_formed || write(again.records) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto count = static_cast<std::int16_t>(data[0] | (data[1] << 8));
  const std::span<const std::uint8_t> payload(data + 2, size - 2);
  check<stINVENTORYITEM>(payload, count, kInventoryRecordSize, read_inventory_records,
                         [](std::span<const stINVENTORYITEM> r) { return write_inventory_records(r); });
  check<stNOTICEITEM>(payload, count, kNoticeRecordSize, read_notice_records,
                      [](std::span<const stNOTICEITEM> r) { return write_notice_records(r); });
  return 0;
}
