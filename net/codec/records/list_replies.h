// The server's frames of a whole inventory or notice list: as many replies as the records need, each
// within the client's inbound limit. Every reply but the last has result 0 (more follows); the last has
// result 2 (end of the list) and may carry records too. An empty list is one result-2 reply of no records.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/codec/records/inventory_record.h"
#include "net/codec/records/notice_record.h"
#include "net/codec/wire.h"

namespace gostop::net::records {

inline constexpr std::uint8_t kListContinues = 0;
inline constexpr std::uint8_t kListEnd = 2;

// Frames of command 120000 carrying every item, in order.
std::vector<Bytes> inventory_list_frames(std::span<const stINVENTORYITEM> items);
// Frames of command 130000 carrying every notice, in order.
std::vector<Bytes> notice_list_frames(std::span<const stNOTICEITEM> notices);

}  // namespace gostop::net::records
