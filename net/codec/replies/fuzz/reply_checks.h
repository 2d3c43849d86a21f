// The fuzz check of the typed reply parsers: a text a parser accepts must build back into a text the
// same parser reads to the same fields (a builder never writes what its parser refuses).
#pragma once

#include <cstdlib>
#include <string_view>

#include "net/codec/replies/all_replies.h"

namespace gostop::net::fuzzing {

// Parses the text, builds a reply from the fields and parses that reply's text again. Fields is
// deduced from the parser's return type, while Build is left open so that a lambda can supply
// extra arguments such as the message.
template <typename Fields, typename Build>
void round_trip(std::optional<Fields> (*parse)(std::string_view), Build build, std::string_view text) {
  const std::optional<Fields> first = parse(text);
  // A refused text ends the check quietly, since most arbitrary input is not a valid reply.
  if (!first) return;
  const ServerReply rebuilt = build(*first);
  // Fields are compared, not texts, because two spellings may mean the same values. If the rebuilt
  // text is refused, the empty optional differs from first and aborts as well.
  if (parse(rebuilt.text) != first) std::abort();
}

// Every parser of a reply of `message` (all of them when `message` is empty) over `text`.
inline void check_reply_text(std::optional<Msg> message, std::string_view text) {
  // The tests that use this are separate ifs, not a chain: with no message given, one text runs
  // through every parser below.
  auto is = [&](Msg m) { return !message || *message == m; };
  if (is(Msg::GetIP)) round_trip(parse_GetIP_reply, build_GetIP_reply, text);
  // The login results have different layouts and the text does not name its result, so each parser
  // gets a try. A text of one field may be accepted by several of them, and each acceptance is
  // checked by itself.
  if (is(Msg::Login)) {
    round_trip(parse_Login_reply, build_Login_reply, text);
    round_trip(parse_LoginVersion_reply, build_LoginVersion_reply, text);
    round_trip(parse_LoginDuplicate_reply, build_LoginDuplicate_reply, text);
    round_trip(parse_LoginThrottled_reply, build_LoginThrottled_reply, text);
  }
  // This parser returns a bool and its builder takes no fields, so round_trip does not fit. What
  // is left to check is that the builder's fixed text is accepted too.
  if (is(Msg::AdultCheck) && parse_AdultCheck_reply(text) && !parse_AdultCheck_reply(build_AdultCheck_reply().text)) {
    std::abort();
  }
  // Each line ties one parser to its own builder. A new reply type needs a line here, or this
  // function will not exercise it.
  if (is(Msg::TavroMoney)) round_trip(parse_TavroMoney_reply, build_TavroMoney_reply, text);
  if (is(Msg::WinLose)) round_trip(parse_WinLose_reply, build_WinLose_reply, text);
  if (is(Msg::Ranker)) round_trip(parse_Ranker_reply, build_Ranker_reply, text);
  if (is(Msg::NewMoney)) round_trip(parse_NewMoney_reply, build_NewMoney_reply, text);
  if (is(Msg::FreeRefillSet)) round_trip(parse_FreeRefillSet_reply, build_FreeRefillSet_reply, text);
  if (is(Msg::BuyItem)) round_trip(parse_BuyItem_reply, build_BuyItem_reply, text);
  if (is(Msg::StoreReceipt)) round_trip(parse_StoreReceipt_reply, build_StoreReceipt_reply, text);
  if (is(Msg::OwnedItems)) round_trip(parse_OwnedItems_reply, build_OwnedItems_reply, text);
  if (is(Msg::EquipItem)) round_trip(parse_EquipItem_reply, build_EquipItem_reply, text);
  if (is(Msg::UserLook)) round_trip(parse_UserLook_reply, build_UserLook_reply, text);
  if (is(Msg::RoomInfo)) round_trip(parse_RoomInfo_reply, build_RoomInfo_reply, text);
  if (is(Msg::UserMoney)) round_trip(parse_UserMoney_reply, build_UserMoney_reply, text);
  if (is(Msg::NoticeItemView)) round_trip(parse_NoticeItemView_reply, build_NoticeItemView_reply, text);
  if (is(Msg::NoticeLobbySet)) round_trip(parse_NoticeLobbySet_reply, build_NoticeLobbySet_reply, text);
  if (is(Msg::MyInfoStats)) round_trip(parse_MyInfoStats_reply, build_MyInfoStats_reply, text);
  // These messages share one parser and one field type, but the builder wants to know which
  // message it answers. The lambda captures m by value and passes it on.
  for (Msg m : {Msg::PlayLimits, Msg::SetDayLimit, Msg::SetLimitTime}) {
    if (is(m)) {
      round_trip(parse_PlayLimits_reply, [m](const PlayLimitsReply& r) { return build_PlayLimits_reply(m, r); }, text);
    }
  }
  // Login and RoomEntryStay also have parsers of their own in this function, so a text for either
  // message is tried against those layouts as well as this one.
  for (Msg m : {Msg::SetLimitPlay, Msg::RoomEntryStay, Msg::Login}) {
    if (is(m)) {
      round_trip(parse_LimitDate_reply, [m](const LimitDateReply& r) { return build_LimitDate_reply(m, 0, r); }, text);
    }
  }
  if (is(Msg::EmergencyBanner)) round_trip(parse_EmergencyBanner_reply, build_EmergencyBanner_reply, text);
  if (is(Msg::AttendanceInfo)) round_trip(parse_AttendanceInfo_reply, build_AttendanceInfo_reply, text);
  if (is(Msg::AttendanceCheck)) round_trip(parse_AttendanceCheck_reply, build_AttendanceCheck_reply, text);
  if (is(Msg::EnquirySend)) round_trip(parse_EnquirySend_reply, build_EnquirySend_reply, text);
  if (is(Msg::EnquiryList)) round_trip(parse_EnquiryList_reply, build_EnquiryList_reply, text);
  if (is(Msg::InventoryItemGet)) round_trip(parse_InventoryItemGet_reply, build_InventoryItemGet_reply, text);
  if (is(Msg::RoomEntryStay)) round_trip(parse_RoomEntryStay_reply, build_RoomEntryStay_reply, text);
  if (is(Msg::RoomEntry)) round_trip(parse_RoomEntry_reply, build_RoomEntry_reply, text);
  if (is(Msg::UserEntry)) round_trip(parse_UserEntry_reply, build_UserEntry_reply, text);
  if (is(Msg::RoomOut)) round_trip(parse_RoomOut_reply, build_RoomOut_reply, text);
  if (is(Msg::MySeat)) round_trip(parse_MySeat_reply, build_MySeat_reply, text);
  if (is(Msg::SelectSunCard)) round_trip(parse_SelectSunCard_reply, build_SelectSunCard_reply, text);
  // With no message given, the same text is parsed again for each of the five messages, so the
  // builder is run with every one of them.
  for (Msg m : {Msg::SunCardResult, Msg::BoardCard4Card, Msg::FourCardChoice, Msg::SetTurn, Msg::PutCardSelect}) {
    if (is(m)) round_trip(parse_player_reply, [m](const PlayerReply& r) { return build_player_reply(m, r); }, text);
  }
  if (is(Msg::UserCard4Card)) round_trip(parse_UserCard4Card_reply, build_UserCard4Card_reply, text);
  if (is(Msg::SetMission)) round_trip(parse_SetMission_reply, build_SetMission_reply, text);
  if (is(Msg::PutCardShake)) round_trip(parse_PutCardShake_reply, build_PutCardShake_reply, text);
  // Both decision messages go through one parser, and the lambda again supplies the message to the
  // builder.
  for (Msg m : {Msg::NineCardMove, Msg::GoStop}) {
    if (is(m)) round_trip(parse_decision_reply, [m](const DecisionReply& r) { return build_decision_reply(m, r); }, text);
  }
  if (is(Msg::MoneySteal)) round_trip(parse_MoneySteal_reply, build_MoneySteal_reply, text);
  if (is(Msg::ResultCard)) round_trip(parse_ResultCard_reply, build_ResultCard_reply, text);
  if (is(Msg::DisconnectUser)) round_trip(parse_DisconnectUser_reply, build_DisconnectUser_reply, text);
}

}  // namespace gostop::net::fuzzing
