// The seven-character headers of every outbound request: the six-digit command code followed by the
// compression flag ('0' for the ping, the pause report and the gateway lookup, '1' for all others).
// The server matches a received frame against the first six characters.
#pragma once

#include <string_view>

namespace gostop::net::headers {

inline constexpr std::string_view kKeepAlive = "0000000";
inline constexpr std::string_view kPause = "0000020";
inline constexpr std::string_view kGetIP = "0010000";
inline constexpr std::string_view kLogin = "1000001";
inline constexpr std::string_view kAdultCheck = "1001001";
inline constexpr std::string_view kAdultSuc = "1002001";
inline constexpr std::string_view kTavroMoney = "1100001";
inline constexpr std::string_view kUserMoney = "1105001";
inline constexpr std::string_view kWinLose = "1110001";
inline constexpr std::string_view kChangeGameMoney = "1116001";
inline constexpr std::string_view kRanker = "1120001";
inline constexpr std::string_view kInventoryList = "1200001";
inline constexpr std::string_view kInventoryItemGet = "1210001";
inline constexpr std::string_view kNoitceList = "1300001";
inline constexpr std::string_view kNoticeItemView = "1310001";
inline constexpr std::string_view kNoticeLobbySet = "1320001";
inline constexpr std::string_view kFreeRefillSet = "1400001";
inline constexpr std::string_view kFreeRefill = "1410001";
inline constexpr std::string_view kRoomEntryStay = "1500001";
inline constexpr std::string_view kRoomEntryCancel = "1520001";
inline constexpr std::string_view kRoomEntrySuc = "1530001";
inline constexpr std::string_view kRoomUserInfo = "1531001";
inline constexpr std::string_view kRoomOut = "1540001";
inline constexpr std::string_view kRoomInfo = "1560001";
inline constexpr std::string_view kSelectSunCard = "2006001";
inline constexpr std::string_view k4CardChoice = "2015001";
inline constexpr std::string_view kTurnEnd = "2016001";
inline constexpr std::string_view kResultCard = "2020001";
inline constexpr std::string_view kResultMoney = "2050001";
inline constexpr std::string_view kPutCard = "2100001";
inline constexpr std::string_view kPutCardSelect = "2110001";
inline constexpr std::string_view kPutCardShake = "2120001";
inline constexpr std::string_view k9CardMove = "2130001";
inline constexpr std::string_view kGoStop = "2140001";
inline constexpr std::string_view kNagari = "2150001";
inline constexpr std::string_view kMoneySteal = "2160001";
inline constexpr std::string_view kRegister = "9500001";
inline constexpr std::string_view kNewMoney = "9520001";

// Every header above, in code order, for tables and tests that must cover them all.
inline constexpr std::string_view kAll[] = {
    kKeepAlive,        kPause,           kGetIP,          kLogin,           kAdultCheck,    kAdultSuc,
    kTavroMoney,       kUserMoney,       kWinLose,        kChangeGameMoney, kRanker,        kInventoryList,
    kInventoryItemGet, kNoitceList,      kNoticeItemView, kNoticeLobbySet,  kFreeRefillSet, kFreeRefill,
    kRoomEntryStay,    kRoomEntryCancel, kRoomEntrySuc,   kRoomUserInfo,    kRoomOut,       kRoomInfo,
    kSelectSunCard,    k4CardChoice,     kTurnEnd,        kResultCard,      kResultMoney,   kPutCard,
    kPutCardSelect,    kPutCardShake,    k9CardMove,      kGoStop,          kNagari,        kMoneySteal,
    kRegister,         kNewMoney,
};

}  // namespace gostop::net::headers
