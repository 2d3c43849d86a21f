// Every typed reply: its builder writes the exact text the server has always sent, its parser reads
// that text back to the same fields, and the parsers refuse what is short, not a number or out of range.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/codec/replies/all_replies.h"

namespace gostop::net {
namespace {

// One row ties a builder to its parser through the literal text between them. Both sides are
// checked against that literal, so a change of format made in the builder and the parser together
// still fails, although the two would agree with each other.
struct Case {
  const char* what;
  ServerReply built;
  // The message alone does not fix the layout of the text. Login appears with the results 0, 1, 4,
  // 8 and kLimitPlayBanned, and each of these has its own fields and its own parser, so a reader
  // has to look at the result before it picks one.
  Msg message;
  std::uint8_t result;
  // Each field is followed by a bar, the last one included. No fields at all therefore give an
  // empty text, while a single empty field gives "|", and the two can mean different things to a
  // parser.
  std::string text;
  // The parsers return different types, so each row hides its own behind a function from text to
  // bool. That lets replies with unrelated field structs share one table and one loop.
  std::function<bool(std::string_view)> reads_back;  // parses the text to the fields it was built from
};

// A check that `parse` gives exactly `fields` for a text.
template <typename Fields>
std::function<bool(std::string_view)> gives(std::optional<Fields> (*parse)(std::string_view), Fields fields) {
  // Compares two optionals: a refused text gives an empty one, which never equals the filled one,
  // so a refusal counts as a failed check and needs no branch of its own. The parser pointer and
  // the expected fields are captured by copy, because the returned function outlives the arguments
  // of gives. Fields is deduced from both arguments, so a row that pairs a parser with the struct
  // of another reply does not compile.
  return [parse, fields](std::string_view text) { return parse(text) == std::optional<Fields>(fields); };
}

// Builds the table on each call, so the builders run while the test runs and not during static
// initialisation, and an exception from one of them belongs to that test.
std::vector<Case> cases() {
  // Some rows do not simply mirror their input. A bar inside a field is written as the full-width
  // bar EF BD 9C, and it reads back as that character, not as the original. An unknown login wait,
  // given as 0, is written as an empty field. A player gone with an empty hand gives "", but one
  // gone outside a game gives "|", which keeps an empty list apart from an absent one. The literal
  // with \x9C is split before the b because b is a hex digit and would otherwise join the escape.
  return {
      {"gateway", build_GetIP_reply({2001, "127.0.0.1", 16010}), Msg::GetIP, 0, "2001|127.0.0.1|16010|",
       gives(parse_GetIP_reply, GetIPReply{2001, "127.0.0.1", 16010})},
      {"login", build_Login_reply({100234}), Msg::Login, 0, "100234|", gives(parse_Login_reply, LoginReply{100234})},
      {"login version", build_LoginVersion_reply({"108"}), Msg::Login, 1, "108|",
       gives(parse_LoginVersion_reply, LoginVersionReply{"108"})},
      {"login duplicate", build_LoginDuplicate_reply({"0xabc", "01012345678"}), Msg::Login, 4, "0xabc|01012345678|",
       gives(parse_LoginDuplicate_reply, LoginDuplicateReply{"0xabc", "01012345678"})},
      {"login duplicate, empty", build_LoginDuplicate_reply({"", ""}), Msg::Login, 4, "||",
       gives(parse_LoginDuplicate_reply, LoginDuplicateReply{"", ""})},
      {"login duplicate, bar in a field", build_LoginDuplicate_reply({"a|b", ""}), Msg::Login, 4,
       "a\xEF\xBD\x9C" "b||", gives(parse_LoginDuplicate_reply, LoginDuplicateReply{"a\xEF\xBD\x9C" "b", ""})},
      {"login throttled", build_LoginThrottled_reply({90}), Msg::Login, 8, "90|",
       gives(parse_LoginThrottled_reply, LoginThrottledReply{90})},
      {"login throttled, wait not known", build_LoginThrottled_reply({0}), Msg::Login, 8, "|",
       gives(parse_LoginThrottled_reply, LoginThrottledReply{0})},
      {"adult", build_AdultCheck_reply(), Msg::AdultCheck, 0, "1|",
       [](std::string_view t) { return parse_AdultCheck_reply(t); }},
      {"money", build_TavroMoney_reply({1000000, 3}), Msg::TavroMoney, 0, "1000000|3|",
       gives(parse_TavroMoney_reply, TavroMoneyReply{1000000, 3})},
      {"money, large", build_TavroMoney_reply({std::numeric_limits<std::int64_t>::max(), 2147483647}), Msg::TavroMoney,
       0, "9223372036854775807|2147483647|",
       gives(parse_TavroMoney_reply, TavroMoneyReply{std::numeric_limits<std::int64_t>::max(), 2147483647})},
      {"record", build_WinLose_reply({12, 0}), Msg::WinLose, 0, "12|0|", gives(parse_WinLose_reply, WinLoseReply{12, 0})},
      {"rank", build_Ranker_reply({100234, 0}), Msg::Ranker, 0, "100234|0|",
       gives(parse_Ranker_reply, RankerReply{100234, 0})},
      {"points", build_NewMoney_reply({5, 1000000, 2, 500, 5}), Msg::NewMoney, 0, "5|1000000|2|500|5|",
       gives(parse_NewMoney_reply, NewMoneyReply{5, 1000000, 2, 500, 5})},
      {"refill state", build_FreeRefillSet_reply({3, 30000}), Msg::FreeRefillSet, 0, "3|30000|",
       gives(parse_FreeRefillSet_reply, FreeRefillSetReply{3, 30000})},
      {"bought", build_BuyItem_reply({990000}), Msg::BuyItem, 0, "990000|", gives(parse_BuyItem_reply, BuyItemReply{990000})},
      {"credited", build_StoreReceipt_reply({54000000}), Msg::StoreReceipt, 0, "54000000|",
       gives(parse_StoreReceipt_reply, StoreReceiptReply{54000000})},
      {"owned", build_OwnedItems_reply({86400, {{4, 1001, true}, {7, 25, false}}}), Msg::OwnedItems, 0,
       "86400|4|1001|1|7|25|0|",
       gives(parse_OwnedItems_reply, OwnedItemsReply{86400, {{4, 1001, true}, {7, 25, false}}})},
      {"owned, nothing", build_OwnedItems_reply({0, {}}), Msg::OwnedItems, 0, "0|",
       gives(parse_OwnedItems_reply, OwnedItemsReply{0, {}})},
      {"equipped", build_EquipItem_reply({3, 2, true}), Msg::EquipItem, 0, "3|2|1|",
       gives(parse_EquipItem_reply, EquipItemReply{3, 2, true})},
      {"banner", build_EmergencyBanner_reply({"서버 점검 | 10분 후"}), Msg::EmergencyBanner, 0,
       "서버 점검 \xEF\xBD\x9C 10분 후|", gives(parse_EmergencyBanner_reply, EmergencyBannerReply{"서버 점검 ｜ 10분 후"})},
      {"attendance", build_AttendanceInfo_reply({true, 3, 2, std::vector<std::int64_t>(28, 100000)}), Msg::AttendanceInfo, 0,
       "1|3|2|" + [] { std::string t; for (int i = 0; i < 28; ++i) t += "100000|"; return t; }(),
       gives(parse_AttendanceInfo_reply, AttendanceInfoReply{true, 3, 2, std::vector<std::int64_t>(28, 100000)})},
      {"checked in", build_AttendanceCheck_reply({4, 100000, 4, 1400000}), Msg::AttendanceCheck, 0,
       "4|100000|4|1400000|", gives(parse_AttendanceCheck_reply, AttendanceCheckReply{4, 100000, 4, 1400000})},
      {"enquiry stored", build_EnquirySend_reply({12}), Msg::EnquirySend, 0, "12|",
       gives(parse_EnquirySend_reply, EnquirySendReply{12})},
      {"enquiries", build_EnquiryList_reply({{{3, true, "결제", "제목", "질문", "답변", "2026-12-25 10:00"}}}),
       Msg::EnquiryList, 0, "3|1|결제|제목|질문|답변|2026-12-25 10:00|",
       gives(parse_EnquiryList_reply,
             EnquiryListReply{{{3, true, "결제", "제목", "질문", "답변", "2026-12-25 10:00"}}})},
      {"no enquiries", build_EnquiryList_reply({}), Msg::EnquiryList, 0, "", gives(parse_EnquiryList_reply, EnquiryListReply{})},
      {"look", build_UserLook_reply({100234, 4, 2, 13, -1}), Msg::UserLook, 0, "100234|4|2|13|-1|",
       gives(parse_UserLook_reply, UserLookReply{100234, 4, 2, 13, -1})},
      {"waiting marks", build_RoomInfo_reply({{true, false, false, true}}), Msg::RoomInfo, 0, "1|0|0|1|",
       gives(parse_RoomInfo_reply, RoomInfoReply{{true, false, false, true}})},
      {"no waiting marks", build_RoomInfo_reply({}), Msg::RoomInfo, 0, "", gives(parse_RoomInfo_reply, RoomInfoReply{})},
      {"statistics", build_MyInfoStats_reply({{2, 7, 90000, 60000}, {9, 21, 9000000000, 6000000000}, 0, ""}),
       Msg::MyInfoStats, 0, "2|7|90000|60000|9|21|9000000000|6000000000|0||",
       gives(parse_MyInfoStats_reply,
             MyInfoStatsReply{{2, 7, 90000, 60000}, {9, 21, 9000000000, 6000000000}, 0, ""})},
      {"limits with a loosening waiting", build_PlayLimits_reply(Msg::SetDayLimit, {1, 0, 3, 0, "2026.12.26", ""}),
       Msg::SetDayLimit, 0, "1|0|3|0|2026.12.26||",
       gives(parse_PlayLimits_reply, PlayLimitsReply{1, 0, 3, 0, "2026.12.26", ""})},
      {"ban end", build_LimitDate_reply(Msg::SetLimitPlay, 0, {"2026.12.28"}), Msg::SetLimitPlay, 0, "2026.12.28|",
       gives(parse_LimitDate_reply, LimitDateReply{"2026.12.28"})},
      {"login refused during a ban", build_LimitDate_reply(Msg::Login, kLimitPlayBanned, {"2026.12.28"}), Msg::Login,
       kLimitPlayBanned, "2026.12.28|", gives(parse_LimitDate_reply, LimitDateReply{"2026.12.28"})},
      {"user money", build_UserMoney_reply({100235, 850000}), Msg::UserMoney, 0, "100235|850000|",
       gives(parse_UserMoney_reply, UserMoneyReply{100235, 850000})},
      {"notice text", build_NoticeItemView_reply({7, "안녕하세요.\n즐거운 시간"}), Msg::NoticeItemView, 0,
       "7|안녕하세요.\n즐거운 시간|", gives(parse_NoticeItemView_reply, NoticeItemViewReply{7, "안녕하세요.\n즐거운 시간"})},
      {"lobby notice", build_NoticeLobbySet_reply({"매일 무료충전"}), Msg::NoticeLobbySet, 0, "매일 무료충전|",
       gives(parse_NoticeLobbySet_reply, NoticeLobbySetReply{"매일 무료충전"})},
      {"no lobby notice", build_NoticeLobbySet_reply({""}), Msg::NoticeLobbySet, 0, "|",
       gives(parse_NoticeLobbySet_reply, NoticeLobbySetReply{""})},
      {"pay-out", build_InventoryItemGet_reply({41}), Msg::InventoryItemGet, 0, "41|",
       gives(parse_InventoryItemGet_reply, InventoryItemGetReply{41})},
      {"waiting in a room", build_RoomEntryStay_reply({"3"}), Msg::RoomEntryStay, 0, "3|",
       gives(parse_RoomEntryStay_reply, RoomEntryStayReply{"3"})},
      {"paired", build_RoomEntry_reply({"3", 6}), Msg::RoomEntry, 0, "3|6|",
       gives(parse_RoomEntry_reply, RoomEntryReply{"3", 6})},
      {"user entry", build_UserEntry_reply({100234, 1001, "player1"}), Msg::UserEntry, 0, "100234|1001|player1|",
       gives(parse_UserEntry_reply, UserEntryReply{100234, 1001, "player1"})},
      {"room out", build_RoomOut_reply({100234, 2}), Msg::RoomOut, 0, "100234|2|",
       gives(parse_RoomOut_reply, RoomOutReply{100234, 2})},
      {"seat", build_MySeat_reply({2}), Msg::MySeat, 0, "2|", gives(parse_MySeat_reply, MySeatReply{2})},
      {"pick", build_SelectSunCard_reply({100234, 3, 11}), Msg::SelectSunCard, 0, "100234|3|11|",
       gives(parse_SelectSunCard_reply, SelectSunCardReply{100234, 3, 11})},
      {"leader", build_player_reply(Msg::SunCardResult, {100234}), Msg::SunCardResult, 0, "100234|",
       gives(parse_player_reply, PlayerReply{100234})},
      {"four on the board", build_player_reply(Msg::BoardCard4Card, {100234}), Msg::BoardCard4Card, 0, "100234|",
       gives(parse_player_reply, PlayerReply{100234})},
      {"four in a hand", build_player_reply(Msg::FourCardChoice, {100235}), Msg::FourCardChoice, 0, "100235|",
       gives(parse_player_reply, PlayerReply{100235})},
      {"turn", build_player_reply(Msg::SetTurn, {100234}), Msg::SetTurn, 0, "100234|",
       gives(parse_player_reply, PlayerReply{100234})},
      {"choosing", build_player_reply(Msg::PutCardSelect, {100234}), Msg::PutCardSelect, 0, "100234|",
       gives(parse_player_reply, PlayerReply{100234})},
      {"four-card question", build_UserCard4Card_reply({100234, 1}), Msg::UserCard4Card, 0, "100234|1|",
       gives(parse_UserCard4Card_reply, UserCard4CardReply{100234, 1})},
      {"mission", build_SetMission_reply({4}), Msg::SetMission, 0, "4|", gives(parse_SetMission_reply, SetMissionReply{4})},
      {"shake", build_PutCardShake_reply({100234, 12, 13, 14, 15}), Msg::PutCardShake, 0, "100234|12|13|14|15|",
       gives(parse_PutCardShake_reply, PutCardShakeReply{100234, 12, 13, 14, 15})},
      {"ninth month moves", build_decision_reply(Msg::NineCardMove, {100234, true}), Msg::NineCardMove, 0, "100234|1|",
       gives(parse_decision_reply, DecisionReply{100234, true})},
      {"stop", build_decision_reply(Msg::GoStop, {100235, false}), Msg::GoStop, 0, "100235|0|",
       gives(parse_decision_reply, DecisionReply{100235, false})},
      {"steal", build_MoneySteal_reply({100234, 25000}), Msg::MoneySteal, 0, "100234|25000|",
       gives(parse_MoneySteal_reply, MoneyStealReply{100234, 25000})},
      {"revealed hand", build_ResultCard_reply({{0, 17, 47}}), Msg::ResultCard, 0, "0|17|47|",
       gives(parse_ResultCard_reply, ResultCardReply{{0, 17, 47}})},
      {"empty hand", build_ResultCard_reply({}), Msg::ResultCard, 0, "", gives(parse_ResultCard_reply, ResultCardReply{})},
      {"gone with a hand", build_DisconnectUser_reply({std::vector<std::int32_t>{5, 9}}), Msg::DisconnectUser, 0,
       "5|9|", gives(parse_DisconnectUser_reply, DisconnectUserReply{std::vector<std::int32_t>{5, 9}})},
      {"gone with an empty hand", build_DisconnectUser_reply({std::vector<std::int32_t>{}}), Msg::DisconnectUser, 0,
       "", gives(parse_DisconnectUser_reply, DisconnectUserReply{std::vector<std::int32_t>{}})},
      {"gone outside a game", build_DisconnectUser_reply({}), Msg::DisconnectUser, 0, "|",
       gives(parse_DisconnectUser_reply, DisconnectUserReply{})},
      {"refusal", result_reply(Msg::PutCard, 1), Msg::PutCard, 1, "", [](std::string_view t) { return t.empty(); }},
  };
}

// Checks the four parts of each row separately. The checks are non-fatal and carry the name of the
// row, so one broken reply does not hide the state of those after it in the table.
TEST(TypedReplies, BuildersWriteTheServersTextAndParsersReadItBack) {
  for (const Case& c : cases()) {
    EXPECT_EQ(c.built.message, c.message) << c.what;
    // The casts make a mismatch show as plain numbers; a std::uint8_t is a character type and
    // would be printed as one.
    EXPECT_EQ(static_cast<int>(c.built.result), static_cast<int>(c.result)) << c.what;
    // The comparison is byte for byte, so a missing last bar, a changed number format or a
    // different order of fields fails here even where the parser would accept it.
    EXPECT_EQ(c.built.text, c.text) << c.what;
    // The parser gets the text that the builder produced, not the literal of the row. If the check
    // above fails too, this one still tells whether builder and parser agree with each other. The
    // rows made with gives compare whole field structs, while the adult row only needs the parser
    // to accept and the refusal row only needs the text to be empty.
    EXPECT_TRUE(c.reads_back(c.built.text)) << c.what;
  }
}

// A refusal covers the whole reply: the parser returns nothing, not the fields read up to the bad
// one. A caller therefore has to test the result before using it, and it cannot recover the good
// fields of a partly valid text.
TEST(TypedReplies, ParsersRefuseShortBadAndOutOfRangeFields) {
  struct Bad {
    const char* what;
    // Each parser runs while the table is being filled, and only its yes or no is kept. The
    // parsers that return an optional need has_value for this; the adult parser returns a bool
    // already.
    bool parsed;
  };
  // Where a range is tested, the number of fields is right, so only the value can cause the
  // refusal. Many values lie just past an edge: port 0 and 65536, 2147483648 for 32 bits,
  // 9223372036854775808 for 64 bits, seat 0 and 3, check-in day 29. Months in a pick count from 0,
  // so 11 is accepted in the table above and 12 is refused here. The list layouts must also come
  // out even: after the bank time, owned items go in threes, so "0|4|1001|" is one field short.
  const Bad bad[] = {
      {"gateway without a port", parse_GetIP_reply("2001|127.0.0.1|").has_value()},
      {"gateway port 0", parse_GetIP_reply("2001|127.0.0.1|0|").has_value()},
      {"enquiry row short a field", parse_EnquiryList_reply("3|1|결제|제목|질문|답변|").has_value()},
      {"enquiry answered flag 2", parse_EnquiryList_reply("3|2|결제|제목|질문|답변|d|").has_value()},
      {"enquiry id 0", parse_EnquirySend_reply("0|").has_value()},
      {"attendance calendar short a day", parse_AttendanceInfo_reply("0|0|0|1|").has_value()},
      {"check-in on day 29", parse_AttendanceCheck_reply("29|100000|1|5|").has_value()},
      {"gateway port 65536", parse_GetIP_reply("2001|127.0.0.1|65536|").has_value()},
      {"gateway without a host", parse_GetIP_reply("2001||16010|").has_value()},
      {"login id beyond 32 bits", parse_Login_reply("2147483648|").has_value()},
      {"login id not a number", parse_Login_reply("12a|").has_value()},
      {"login id without its bar", parse_Login_reply("100234").has_value()},
      {"login with a field too many", parse_Login_reply("100234|1|").has_value()},
      {"login wait of 0", parse_LoginThrottled_reply("0|").has_value()},
      {"login wait negative", parse_LoginThrottled_reply("-5|").has_value()},
      {"login wait not a number", parse_LoginThrottled_reply("soon|").has_value()},
      {"login wait without its bar", parse_LoginThrottled_reply("").has_value()},
      {"adult flag 0", parse_AdultCheck_reply("0|")},
      {"adult without a flag", parse_AdultCheck_reply("")},
      {"money without dia", parse_TavroMoney_reply("1000|").has_value()},
      {"dia beyond 32 bits", parse_TavroMoney_reply("1000|2147483648|").has_value()},
      {"money beyond 64 bits", parse_TavroMoney_reply("9223372036854775808|1|").has_value()},
      {"money with a plus sign", parse_TavroMoney_reply("+1000|1|").has_value()},
      {"record with a space", parse_WinLose_reply("1 |2|").has_value()},
      {"rank empty", parse_Ranker_reply("100234||").has_value()},
      {"points short", parse_NewMoney_reply("1|2|3|4|").has_value()},
      {"refills not a number", parse_FreeRefillSet_reply("x|30000|").has_value()},
      {"waiting mark 2", parse_RoomInfo_reply("1|2|").has_value()},
      {"owned, a triple cut short", parse_OwnedItems_reply("0|4|1001|").has_value()},
      {"owned, negative bank time", parse_OwnedItems_reply("-1|").has_value()},
      {"owned, equipped mark 2", parse_OwnedItems_reply("0|4|1001|2|").has_value()},
      {"look short", parse_UserLook_reply("1|1001|0|0|").has_value()},
      {"waiting marks without the last bar", parse_RoomInfo_reply("1|0").has_value()},
      {"statistics short", parse_MyInfoStats_reply("2|7|90000|60000|9|21|9000000000|6000000000|0|").has_value()},
      {"negative games", parse_MyInfoStats_reply("-1|7|0|0|9|21|0|0|0||").has_value()},
      {"membership 3", parse_MyInfoStats_reply("2|7|0|0|9|21|0|0|3||").has_value()},
      {"loss limit choice 6", parse_PlayLimits_reply("6|0|6|0|||").has_value()},
      {"time limit choice 5", parse_PlayLimits_reply("0|5|0|5|||").has_value()},
      {"limit date without its bar", parse_LimitDate_reply("2026.12.28").has_value()},
      {"user money short", parse_UserMoney_reply("100235|").has_value()},
      {"notice id not a number", parse_NoticeItemView_reply("x|text|").has_value()},
      {"lobby notice without its bar", parse_NoticeLobbySet_reply("title").has_value()},
      {"pay-out empty", parse_InventoryItemGet_reply("").has_value()},
      {"room number empty", parse_RoomEntryStay_reply("|").has_value()},
      {"pairing without a type", parse_RoomEntry_reply("3|").has_value()},
      {"user entry without an id", parse_UserEntry_reply("100234|1001|").has_value()},
      {"room out kind 3", parse_RoomOut_reply("100234|3|").has_value()},
      {"seat 0", parse_MySeat_reply("0|").has_value()},
      {"seat 3", parse_MySeat_reply("3|").has_value()},
      {"pick of month 12", parse_SelectSunCard_reply("100234|3|12|").has_value()},
      {"player empty", parse_player_reply("|").has_value()},
      {"four-card question short", parse_UserCard4Card_reply("100234|").has_value()},
      {"mission not a number", parse_SetMission_reply("a|").has_value()},
      {"shake short", parse_PutCardShake_reply("100234|12|13|14|").has_value()},
      {"decision 2", parse_decision_reply("100234|2|").has_value()},
      {"negative steal", parse_MoneySteal_reply("100234|-1|").has_value()},
      {"hand with a letter", parse_ResultCard_reply("1|x|").has_value()},
      {"gone with a hand without its last bar", parse_DisconnectUser_reply("5|9").has_value()},
  };
  // A row fails when its parser accepted the text; the loop goes on, so one run lists all rows
  // that were wrongly accepted.
  for (const Bad& b : bad) EXPECT_FALSE(b.parsed) << b.what;
}

// The shared builders take the message as an argument, since several messages have the same
// fields. The compiler cannot tell which messages fit, so the builder checks this at run time and
// throws. A new message that reuses one of these layouts has to be accepted by that check as well.
TEST(TypedReplies, SharedBuildersRefuseAMessageOfAnotherLayout) {
  // GoStop carries a player and a 0 or 1, as in "100235|0|". Written with the player alone, it
  // would be a text that parse_decision_reply refuses, so the mistake is stopped on the sending
  // side.
  EXPECT_THROW(build_player_reply(Msg::GoStop, {1}), std::invalid_argument);
  // The opposite mix-up: SetTurn has the player as its only field, so the extra decision does not
  // belong to its layout. The fields given are ordinary values, which leaves the message as the
  // reason for the exception.
  EXPECT_THROW(build_decision_reply(Msg::SetTurn, {1, true}), std::invalid_argument);
}

}  // namespace
}  // namespace gostop::net
