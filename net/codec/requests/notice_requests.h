// Requests of the notice board and the lobby's notice line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// req_NoitceList (the name keeps its historical spelling), header "1300001": the notice list of one tab.
// Fields: nUniqueID, nType (0 all, 1 notices, 2 updates). Answered by fixed-layout notice records.
Request req_NoitceList(std::int64_t nUniqueID, std::int32_t nType);

struct NoitceListFields {
  std::int64_t nUniqueID = 0;
  std::int32_t nType = 0;
  bool operator==(const NoitceListFields&) const = default;
};
std::optional<NoitceListFields> parse_NoitceList(std::string_view body);

// req_NoticeItemView, header "1310001": the text of one notice. Fields: nUniqueID, nUnique (the notice id).
Request req_NoticeItemView(std::int64_t nUniqueID, std::int64_t nUnique);

struct NoticeItemViewFields {
  std::int64_t nUniqueID = 0;
  std::int64_t nUnique = 0;
  bool operator==(const NoticeItemViewFields&) const = default;
};
std::optional<NoticeItemViewFields> parse_NoticeItemView(std::string_view body);

// req_NoticeLobbySet, header "1320001": the lobby's current notice line. Fields: nUniqueID.
Request req_NoticeLobbySet(std::int64_t nUniqueID);
std::optional<UserFields> parse_NoticeLobbySet(std::string_view body);

}  // namespace gostop::net
