// The fixed-layout record of the inventory list reply (command 120000): one reward waiting to be
// collected, 102 bytes, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "net/codec/records/record_list.h"
#include "net/codec/wire.h"

namespace gostop::net::records {

// One inventory entry. Layout: nUniqueID int64 (8), nDeleteTime int32 (4), arTitle 40 UTF-16LE units
// (80), nItemType int16 (2), fValue double (8).
struct stINVENTORYITEM {
  std::int64_t nUniqueID = 0;    // the entry's id on the server
  std::int32_t nDeleteTime = 0;  // seconds left until the entry is deleted
  std::string arTitle;           // the title as text; on the wire 40 units padded with zero units
  std::int16_t nItemType = 0;    // 1 game money, 2 Zelt points
  double fValue = 0.0;           // the amount
  bool operator==(const stINVENTORYITEM&) const = default;
};

inline constexpr std::size_t kInventoryRecordSize = 102;
inline constexpr std::size_t kInventoryTitleUnits = 40;
inline constexpr std::size_t kInventoryRecordsPerReply = records_per_reply(kInventoryRecordSize);

// Server side: appends the record's 102 bytes (a title longer than 40 units is cut).
void append_inventory_record(Bytes& out, const stINVENTORYITEM& item);
Bytes write_inventory_records(std::span<const stINVENTORYITEM> items);

// Client side: reads one record from `bytes` (fewer than 102 bytes read as zeros where missing), and the
// records of a reply payload (after the result byte and the count).
stINVENTORYITEM read_inventory_record(std::span<const std::uint8_t> bytes);
RecordList<stINVENTORYITEM> read_inventory_records(std::span<const std::uint8_t> payload, std::int32_t count);

}  // namespace gostop::net::records
