// The one table of every message: its code, its request header, its name, its direction and what its
// reply body holds. Every other file names a message by its `Msg` id, never by its digits.
//
// Adding a message is one line in GOSTOP_MESSAGES, kept in code order (a static_assert checks it):
//   X(Id, "code", "flag", direction, "in_name", "out_name", payload, uses_count)
//   - Id: the C++ name (`Msg::Id`); a name starting with a digit is spelled out ("4CardChoice" is
//     FourCardChoice).
//   - "flag": the request header's compression flag, "1" (deflated) or "0" (plain); the header is the
//     code followed by the flag.
//   - direction: in (the server sends it), out (the client sends it) or both.
//   - in_name: the client's reply handler without "_rec_"; out_name: the request builder without "req_"
//     (each empty when the message does not go that way).
//   - payload / uses_count: what the reply body carries beyond the result code, and whether the
//     handler reads the count.
// Then: a request gets its builder and strict parser in requests/ (and its header name in
// requests/request_headers.h), a reply its struct, builder and strict parser in replies/; both go into
// the fuzz targets (requests/fuzz, replies/fuzz, server/fuzz) and the round-trip tests; the server's
// handler goes into its HandlerTable, the client's into cSocketProcess; and server/README.md gets a
// row in its message table. New result codes of a message go beside its reply builder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define GOSTOP_MESSAGES(X)                                                                                  \
  X(Ping,             "000000", "0", out,  "",                 "Ping",             none,    false)           \
  X(Pause,            "000002", "0", out,  "",                 "Pause",            none,    false)           \
  X(GetIP,            "001000", "0", both, "GetIP",            "GetIP",            text,    false)           \
  X(Login,            "100000", "1", both, "Login",            "Login",            text,    false)           \
  X(AdultCheck,       "100100", "1", both, "AdultCheck",       "AdultCheck",       text,    false)           \
  X(AdultSuc,         "100200", "1", both, "AdultSuc",         "AdultSuc",         none,    false)           \
  X(TavroMoney,       "110000", "1", both, "TavroMoney",       "TavroMoney",       text,    false)           \
  X(UserMoney,        "110500", "1", both, "UserMoney",        "UserMoney",        text,    false)           \
  X(WinLose,          "111000", "1", both, "WinLose",          "WinLose",          text,    false)           \
  X(ChangeGameMoney,  "111600", "1", both, "ChangeGameMoney",  "ChangeGameMoney",  none,    false)           \
  X(Ranker,           "112000", "1", both, "Ranker",           "Ranker",           text,    false)           \
  X(InventoryList,    "120000", "1", both, "InventoryList",    "InventoryList",    records, true)            \
  X(InventoryItemGet, "121000", "1", both, "InventoryItemGet", "InventoryItemGet", text,    false)           \
  X(NoticeList,       "130000", "1", both, "NoticeList",       "NoitceList",       records, true)            \
  X(NoticeItemView,   "131000", "1", both, "NoticeItemView",   "NoticeItemView",   text,    false)           \
  X(NoticeLobbySet,   "132000", "1", both, "NoticeLobbySet",   "NoticeLobbySet",   text,    false)           \
  /* Sent by the server to every player online when the operator starts the emergency banner. */          \
  X(EmergencyBanner,  "133000", "1", in,   "EmergencyBanner",  "",                 text,    false)           \
  X(FreeRefillSet,    "140000", "1", both, "FreeRefillSet",    "FreeRefillSet",    text,    false)           \
  X(FreeRefill,       "141000", "1", both, "FreeRefill",       "FreeRefill",       none,    false)           \
  X(RoomEntryStay,    "150000", "1", both, "RoomEntryStay",    "RoomEntryStay",    text,    false)           \
  X(RoomEntry,        "151000", "0", in,   "RoomEntry",        "",                 text,    false)           \
  X(RoomEntryCancel,  "152000", "1", both, "RoomEntryCancel",  "RoomEntryCancel",  none,    false)           \
  X(RoomEntrySuc,     "153000", "1", both, "RoomEntrySuc",     "RoomEntrySuc",     none,    false)           \
  /* Received as the opponent's entry, sent to ask for the opponent's details. */                          \
  X(UserEntry,        "153100", "1", both, "UserEntry",        "RoomUserInfo",     text,    false)           \
  X(UserLook,         "153200", "1", in,   "UserLook",         "",                 text,    false)           \
  X(RoomOut,          "154000", "1", both, "RoomOut",          "RoomOut",          text,    false)           \
  X(DisconnectUser,   "155000", "0", in,   "DisconnectUser",   "",                 text,    false)           \
  X(RoomInfo,         "156000", "1", both, "RoomInfo",         "RoomInfo",         text,    false)           \
  /* The player's alarm consents, stored by the server with the account. */                              \
  X(AlarmConsent,     "157000", "1", both, "AlarmConsent",     "AlarmConsent",     none,    false)           \
  X(BuyItem,          "160000", "1", both, "BuyItem",          "BuyItem",          text,    false)           \
  X(StoreReceipt,     "161000", "1", both, "StoreReceipt",     "StoreReceipt",     text,    false)           \
  X(OwnedItems,       "162000", "1", both, "OwnedItems",       "OwnedItems",       text,    false)           \
  X(EquipItem,        "163000", "1", both, "EquipItem",        "EquipItem",        text,    false)           \
  X(MyInfoStats,      "170000", "1", both, "MyInfoStats",      "MyInfoStats",      text,    false)           \
  X(PlayLimits,       "171000", "1", both, "PlayLimits",       "PlayLimits",       text,    false)           \
  X(SetDayLimit,      "171100", "1", both, "SetDayLimit",      "SetDayLimit",      text,    false)           \
  X(SetLimitTime,     "171200", "1", both, "SetLimitTime",     "SetLimitTime",     text,    false)           \
  X(SetLimitPlay,     "171300", "1", both, "SetLimitPlay",     "SetLimitPlay",     text,    false)           \
  X(EnquirySend,      "175000", "1", both, "EnquirySend",      "EnquirySend",      text,    false)           \
  X(EnquiryList,      "175100", "1", both, "EnquiryList",      "EnquiryList",      text,    false)           \
  X(AttendanceInfo,   "180000", "1", both, "AttendanceInfo",   "AttendanceInfo",   text,    false)           \
  X(AttendanceCheck,  "181000", "1", both, "AttendanceCheck",  "AttendanceCheck",  text,    false)           \
  X(MySeat,           "200100", "0", in,   "MySeat",           "",                 text,    false)           \
  X(SunCardSetting,   "200500", "0", in,   "SunCardSetting",   "",                 none,    false)           \
  X(SelectSunCard,    "200600", "1", both, "SelectSunCard",    "SelectSunCard",    text,    false)           \
  X(SunCardResult,    "200700", "0", in,   "SunCardResult",    "",                 text,    false)           \
  X(DivideCard,       "201000", "0", in,   "DivideCard",       "",                 text,    false)           \
  X(BoardCard4Card,   "201200", "0", in,   "BoardCard4Card",   "",                 text,    false)           \
  X(UserCard4Card,    "201300", "0", in,   "UserCard4Card",    "",                 text,    false)           \
  X(SetMission,       "201400", "0", in,   "SetMission",       "",                 text,    false)           \
  X(FourCardChoice,   "201500", "1", both, "4CardChoice",      "4CardChoice",      text,    false)           \
  /* Received as the start of a turn, sent as the end of the player's turn. */                             \
  X(SetTurn,          "201600", "1", both, "SetTurn",          "TurnEnd",          text,    false)           \
  X(ResultCard,       "202000", "1", both, "ResultCard",       "ResultCard",       text,    false)           \
  X(ResultMoney,      "205000", "1", both, "ResultMoney",      "ResultMoney",      none,    false)           \
  X(PutCard,          "210000", "1", both, "PutCard",          "PutCard",          text,    false)           \
  X(PutCardSelect,    "211000", "1", both, "PutCardSelect",    "PutCardSelect",    text,    false)           \
  X(PutCardShake,     "212000", "1", both, "PutCardShake",     "PutCardShake",     text,    false)           \
  X(NineCardMove,     "213000", "1", both, "9CardMove",        "9CardMove",        text,    false)           \
  X(GoStop,           "214000", "1", both, "GoStop",           "GoStop",           text,    false)           \
  X(Nagari,           "215000", "1", out,  "",                 "Nagari",           none,    false)           \
  X(MoneySteal,       "216000", "1", both, "MoneySteal",       "MoneySteal",       text,    false)           \
  X(Register,         "950000", "1", both, "Register",         "Register",         none,    false)           \
  X(NewMoney,         "952000", "1", both, "NewMoney",         "NewMoney",         text,    false)
// clang-format on

namespace gostop::net {

enum class Direction { in, out, both };

// What a reply's body carries beyond the result code.
enum class ReplyPayload {
  none,     // the handler reads nothing beyond the result code
  text,     // "|"-separated UTF-16LE text
  records,  // `count` fixed-layout records
};

// The id of every message, in table order.
enum class Msg : std::uint8_t {
#define GOSTOP_MESSAGE_ID(id, ...) id,
  GOSTOP_MESSAGES(GOSTOP_MESSAGE_ID)
#undef GOSTOP_MESSAGE_ID
  // The two requests that share a reply's code, under their request names.
  RoomUserInfo = UserEntry,
  TurnEnd = SetTurn,
};

// One command. `in_name` is the reply handler's name without "_rec_", `out_name` the request
// builder's name without "req_" (the two differ for a few shared codes); each is empty when the code
// does not go that way. `compressed` is the request header's flag; replies carry their own flag.
struct CommandInfo {
  Msg id;
  std::string_view name;  // the id's C++ name
  std::string_view code;
  std::string_view request_header;  // the code and the flag ("2100001")
  Direction direction;
  std::string_view in_name;
  std::string_view out_name;
  bool compressed;
  ReplyPayload payload;
  bool uses_count;  // the handler reads the count

  constexpr bool inbound() const { return direction != Direction::out; }
  constexpr bool outbound() const { return direction != Direction::in; }
  // The seven-character request header: the code and '1' or '0'.
  std::string header() const { return std::string(request_header); }
};

// Every command, ordered by code; kCommands[i].id == Msg(i).
inline constexpr std::array kCommands{
#define GOSTOP_MESSAGE_INFO(id, code, flag, direction, in_name, out_name, payload, uses_count)                  \
  CommandInfo{Msg::id,       #id,     code, code flag, Direction::direction, in_name, out_name, flag[0] == '1', \
              ReplyPayload::payload, uses_count},
    GOSTOP_MESSAGES(GOSTOP_MESSAGE_INFO)
#undef GOSTOP_MESSAGE_INFO
};

inline constexpr std::size_t kCommandCount = kCommands.size();

// The entry of a message.
constexpr const CommandInfo& command(Msg id) { return kCommands[static_cast<std::size_t>(id)]; }
// Its six-digit code ("210000") and its seven-character request header ("2100001").
constexpr std::string_view code_of(Msg id) { return command(id).code; }
constexpr std::string_view header_of(Msg id) { return command(id).request_header; }

namespace detail {
constexpr bool commands_in_code_order() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
    if (kCommands[i].code.size() != 6 || kCommands[i].request_header.size() != 7) return false;
    if (i > 0 && !(kCommands[i - 1].code < kCommands[i].code)) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::commands_in_code_order(),
              "the message table is indexed by id and looked up by binary search: keep it in code order");

// Every command, ordered by code.
std::span<const CommandInfo> all_commands();
// The command with this six-digit code; nullptr when there is none.
const CommandInfo* find_command(std::string_view code);
// The request header ("2100001") of the outbound command with this code; empty when there is none.
std::string outbound_header(std::string_view code);

}  // namespace gostop::net
