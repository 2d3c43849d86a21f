// Requests of the lobby: the player's money, win/loss record, ranker lookup and the room list's waiting
// marks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// req_TavroMoney, header "1100001": the player's game money and dia. Fields: nUniqueID.
Request req_TavroMoney(std::int64_t nUniqueID);
std::optional<UserFields> parse_TavroMoney(std::string_view body);

// req_WinLose, header "1110001": the player's wins and losses. Fields: nUniqueID.
Request req_WinLose(std::int64_t nUniqueID);
std::optional<UserFields> parse_WinLose(std::string_view body);

// req_Ranker, header "1120001": the rank of a user. Fields: nUniqueID, Unique (the user asked about).
Request req_Ranker(std::int64_t nUniqueID, std::int64_t Unique);

struct RankerFields {
  std::int64_t nUniqueID = 0;
  std::int64_t Unique = 0;
  bool operator==(const RankerFields&) const = default;
};
std::optional<RankerFields> parse_Ranker(std::string_view body);

// req_RoomInfo, header "1560001": which rooms of the lobby's list have a player waiting.
// Fields: nUniqueID.
Request req_RoomInfo(std::int64_t nUniqueID);
std::optional<UserFields> parse_RoomInfo(std::string_view body);

// The player's alarm consents, each on (1) or off (0).
struct AlarmConsentFields {
  std::int64_t nUniqueID = 0;
  bool bNight = false;   // night-time pushes (NIGHT)
  bool bAll = false;     // all pushes (ALLALARM)
  bool bEvent = false;   // events (EVENTALARM)
  bool bLastDate = false;  // expiry dates (LASTDATEALARM)
  bool bNotice = false;  // notices (NOTICEALARM)
  bool bEtc = false;     // other (ETCALARM)
  bool operator==(const AlarmConsentFields&) const = default;
};

// req_AlarmConsent, header "1570001": reports the consents so the server keeps them with the account.
// Fields: nUniqueID, night, all, event, expiry date, notice, other; each exactly "0" or "1".
Request req_AlarmConsent(const AlarmConsentFields& fields);
std::optional<AlarmConsentFields> parse_AlarmConsent(std::string_view body);

}  // namespace gostop::net
