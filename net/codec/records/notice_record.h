// The fixed-layout record of the notice list reply (command 130000): one notice or update note,
// 140 bytes, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "net/codec/records/record_list.h"
#include "net/codec/wire.h"

namespace gostop::net::records {

// One notice. Layout: nUniqueID int64 (8), arDate 25 UTF-16LE units (50), nKategorie byte (1),
// arTitle 40 UTF-16LE units (80), bView byte (1, non-zero = read).
struct stNOTICEITEM {
  std::int64_t nUniqueID = 0;   // the notice's id on the server
  std::string arDate;           // the date text; on the wire 25 units padded with zero units
  std::uint8_t nKategorie = 0;  // 1 notice, 2 update
  std::string arTitle;          // the title; on the wire 40 units padded with zero units
  bool bView = false;           // the player has read it
  bool operator==(const stNOTICEITEM&) const = default;
};

inline constexpr std::size_t kNoticeRecordSize = 140;
inline constexpr std::size_t kNoticeDateUnits = 25;
inline constexpr std::size_t kNoticeTitleUnits = 40;
inline constexpr std::size_t kNoticeRecordsPerReply = records_per_reply(kNoticeRecordSize);

// Server side: appends the record's 140 bytes (texts longer than their width are cut).
void append_notice_record(Bytes& out, const stNOTICEITEM& notice);
Bytes write_notice_records(std::span<const stNOTICEITEM> notices);

// Client side: reads one record from `bytes` (fewer than 140 bytes read as zeros where missing), and the
// records of a reply payload (after the result byte and the count).
stNOTICEITEM read_notice_record(std::span<const std::uint8_t> bytes);
RecordList<stNOTICEITEM> read_notice_records(std::span<const std::uint8_t> payload, std::int32_t count);

}  // namespace gostop::net::records
