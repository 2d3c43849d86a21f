// The seven-character headers of every outbound request, under the request builders' names: the
// six-digit command code followed by the compression flag, both from the command table. The server
// matches a received frame against the first six characters.
#pragma once

#include <string_view>

#include "net/codec/command_table.h"

namespace gostop::net::headers {

// Each constant takes its text from the command table through header_of at compile time, so a code
// or flag is changed there, not here. The builders copy the view into a std::string, since a
// Request owns its header. A new constant must also be entered in kAll by hand: the array is not
// derived from this list, and a forgotten header would compile yet be passed over by code that
// walks kAll.
inline constexpr std::string_view kKeepAlive = header_of(Msg::Ping);
// "0000020" splits into code "000002" and flag '0', so compressed() is false and the frame goes
// out plain.
inline constexpr std::string_view kPause = header_of(Msg::Pause);
inline constexpr std::string_view kGetIP = header_of(Msg::GetIP);
inline constexpr std::string_view kLogin = header_of(Msg::Login);
inline constexpr std::string_view kAdultCheck = header_of(Msg::AdultCheck);
inline constexpr std::string_view kAdultSuc = header_of(Msg::AdultSuc);
// "1100001" splits into code "110000" and flag '1', so compressed() is true and the frame is
// deflated.
inline constexpr std::string_view kTavroMoney = header_of(Msg::TavroMoney);
inline constexpr std::string_view kUserMoney = header_of(Msg::UserMoney);
// Shares its id-only body with kTavroMoney and kRoomInfo, among others; the code is what tells the
// server which answer is wanted.
inline constexpr std::string_view kWinLose = header_of(Msg::WinLose);
inline constexpr std::string_view kChangeGameMoney = header_of(Msg::ChangeGameMoney);
inline constexpr std::string_view kRanker = header_of(Msg::Ranker);
inline constexpr std::string_view kInventoryList = header_of(Msg::InventoryList);
inline constexpr std::string_view kInventoryItemGet = header_of(Msg::InventoryItemGet);
// The constant follows the spelling of req_NoitceList, while the table entry is Msg::NoticeList; a
// search for one spelling misses the other.
inline constexpr std::string_view kNoitceList = header_of(Msg::NoticeList);
inline constexpr std::string_view kNoticeItemView = header_of(Msg::NoticeItemView);
inline constexpr std::string_view kNoticeLobbySet = header_of(Msg::NoticeLobbySet);
inline constexpr std::string_view kFreeRefillSet = header_of(Msg::FreeRefillSet);
inline constexpr std::string_view kFreeRefill = header_of(Msg::FreeRefill);
inline constexpr std::string_view kRoomEntryStay = header_of(Msg::RoomEntryStay);
inline constexpr std::string_view kRoomEntryCancel = header_of(Msg::RoomEntryCancel);
inline constexpr std::string_view kRoomEntrySuc = header_of(Msg::RoomEntrySuc);
inline constexpr std::string_view kRoomUserInfo = header_of(Msg::RoomUserInfo);
inline constexpr std::string_view kRoomOut = header_of(Msg::RoomOut);
inline constexpr std::string_view kRoomInfo = header_of(Msg::RoomInfo);
inline constexpr std::string_view kAlarmConsent = header_of(Msg::AlarmConsent);
inline constexpr std::string_view kBuyItem = header_of(Msg::BuyItem);
inline constexpr std::string_view kStoreReceipt = header_of(Msg::StoreReceipt);
inline constexpr std::string_view kOwnedItems = header_of(Msg::OwnedItems);
inline constexpr std::string_view kEquipItem = header_of(Msg::EquipItem);
inline constexpr std::string_view kMyInfoStats = header_of(Msg::MyInfoStats);
inline constexpr std::string_view kPlayLimits = header_of(Msg::PlayLimits);
// The codes of the three limit setters, "171100", "171200" and "171300", differ only in the fourth
// digit. Their bodies have the same layout, so a mixed-up constant would name the wrong limit with
// a body that still parses.
inline constexpr std::string_view kSetDayLimit = header_of(Msg::SetDayLimit);
inline constexpr std::string_view kSetLimitTime = header_of(Msg::SetLimitTime);
inline constexpr std::string_view kSetLimitPlay = header_of(Msg::SetLimitPlay);
inline constexpr std::string_view kEnquirySend = header_of(Msg::EnquirySend);
inline constexpr std::string_view kEnquiryList = header_of(Msg::EnquiryList);
inline constexpr std::string_view kAttendanceInfo = header_of(Msg::AttendanceInfo);
inline constexpr std::string_view kAttendanceCheck = header_of(Msg::AttendanceCheck);
inline constexpr std::string_view kSelectSunCard = header_of(Msg::SelectSunCard);
// The digit may follow the k, but a C++ name cannot start with one, so the table entry is spelled
// FourCardChoice.
inline constexpr std::string_view k4CardChoice = header_of(Msg::FourCardChoice);
// Same body layout as kPutCardSelect, so swapping the two would go unnoticed by the parser.
inline constexpr std::string_view kTurnEnd = header_of(Msg::TurnEnd);
inline constexpr std::string_view kResultCard = header_of(Msg::ResultCard);
inline constexpr std::string_view kResultMoney = header_of(Msg::ResultMoney);
inline constexpr std::string_view kPutCard = header_of(Msg::PutCard);
inline constexpr std::string_view kPutCardSelect = header_of(Msg::PutCardSelect);
inline constexpr std::string_view kPutCardShake = header_of(Msg::PutCardShake);
// As with k4CardChoice, the table entry spells the digit out.
inline constexpr std::string_view k9CardMove = header_of(Msg::NineCardMove);
inline constexpr std::string_view kGoStop = header_of(Msg::GoStop);
inline constexpr std::string_view kNagari = header_of(Msg::Nagari);
// Heads a four-field body like those of kSelectSunCard and k4CardChoice, but with a last field 64
// bits wide.
inline constexpr std::string_view kMoneySteal = header_of(Msg::MoneySteal);
inline constexpr std::string_view kRegister = header_of(Msg::Register);
// Last in kAll as well; the array lists the constants in the order they are declared here.
inline constexpr std::string_view kNewMoney = header_of(Msg::NewMoney);

// Every header above, in code order, for tables and tests that must cover them all.
inline constexpr std::string_view kAll[] = {
    kKeepAlive,        kPause,           kGetIP,          kLogin,           kAdultCheck,    kAdultSuc,
    kTavroMoney,       kUserMoney,       kWinLose,        kChangeGameMoney, kRanker,        kInventoryList,
    kInventoryItemGet, kNoitceList,      kNoticeItemView, kNoticeLobbySet,  kFreeRefillSet, kFreeRefill,
    kRoomEntryStay,    kRoomEntryCancel, kRoomEntrySuc,   kRoomUserInfo,    kRoomOut,       kRoomInfo,
    kAlarmConsent,     kBuyItem,         kStoreReceipt,   kOwnedItems,      kEquipItem,
    kMyInfoStats,      kPlayLimits,      kSetDayLimit,    kSetLimitTime,    kSetLimitPlay,
    kEnquirySend,      kEnquiryList,     kAttendanceInfo, kAttendanceCheck,
    kSelectSunCard,    k4CardChoice,     kTurnEnd,        kResultCard,      kResultMoney,   kPutCard,
    kPutCardSelect,    kPutCardShake,    k9CardMove,      kGoStop,          kNagari,        kMoneySteal,
    kRegister,         kNewMoney,
};

}  // namespace gostop::net::headers
