// The server's strict reading of request bodies: every builder's body reads back to the same request,
// and malformed bodies are refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/codec/requests/all_requests.h"

namespace gostop::net {
namespace {

// Checks the request parsers from two sides. Built requests have their bodies parsed and rebuilt
// from the fields that were read, and the result must equal the original; literal bodies then pin
// the field positions, the numeric limits and the malformed forms that must be refused. The two
// ids are unequal so that a parser which exchanges them rebuilds a different body. Small adapters
// hide the field type of each parser, which lets parsers with unrelated results share one table.
constexpr std::int64_t kMe = 1234567;
constexpr std::int64_t kYou = 7654321;

// A request, and how the server reads its body and builds the same request again from what it read.
struct RoundTripCase {
  // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  Request sent;
  // Takes the body alone and gives back no value when the parser refuses it. The type erasure is
  // what lets cases with different field structs sit in one vector.
  std::function<std::optional<Request>(std::string_view)> reread;
};

// Joins one parser and one builder into a single function. Fields is deduced from the parser's
// return type, so a case names just the parser and a lambda; a lambda that takes the wrong struct
// does not compile.
template <typename Fields, typename Build>
std::function<std::optional<Request>(std::string_view)> via(std::optional<Fields> (*parse)(std::string_view),
                                                            Build build) {
  // Captures by value because the parser pointer and the builder are parameters of via, gone long
  // before the test calls the returned function.
  return [parse, build](std::string_view body) -> std::optional<Request> {
    const std::optional<Fields> fields = parse(body);
    // A refusal is passed on as an empty result rather than dereferenced, so the test can report
    // the body that was not accepted.
    if (!fields) return std::nullopt;
    return build(*fields);
  };
}

// Each row must pair a parser with the builder of the same request, since the parser sees no
// header that could reveal a mix-up. Builders that return an optional are dereferenced, both for
// the sample and inside the lambda, so their texts must be ones the builder accepts.
std::vector<RoundTripCase> round_trip_cases() {
  // Pause shows the path: the body 1234567|1| reads into nUniqueID 1234567 and nType 1, and
  // req_Pause with those two gives the same request. Sample values are picked to expose loss:
  // 9000000000 overflows 32 bits, the Korean texts hold multi-byte characters, the empty texts in
  // EnquirySend and Register must keep their places, and the BuyItem key a.b:c_d-9 tries the
  // punctuation a key may hold.
  return {
      {"Pause", req_Pause(kMe, 1),
       via(parse_Pause, [](const PauseFields& f) { return req_Pause(f.nUniqueID, f.nType); })},
      {"GetIP", req_GetIP(2101),
       via(parse_GetIP, [](const GetIPFields& f) { return req_GetIP(f.m_MainGateWay); })},
      {"Login", *req_Login({"01012345678", "dev", "홍길동", "암호1234", "108", "a@b.kr"}),
       via(parse_Login, [](const LoginFields& f) { return *req_Login(f); })},
      {"AdultCheck", req_AdultCheck(kMe),
       via(parse_AdultCheck, [](const UserFields& f) { return req_AdultCheck(f.nUniqueID); })},
      {"AdultSuc", req_AdultSuc(kMe),
       via(parse_AdultSuc, [](const UserFields& f) { return req_AdultSuc(f.nUniqueID); })},
      {"TavroMoney", req_TavroMoney(kMe),
       via(parse_TavroMoney, [](const UserFields& f) { return req_TavroMoney(f.nUniqueID); })},
      {"UserMoney", req_UserMoney(kMe, kYou),
       via(parse_UserMoney,
           [](const UserMoneyFields& f) { return req_UserMoney(f.nUniqueID, f.nSelectUnique); })},
      {"WinLose", req_WinLose(kMe),
       via(parse_WinLose, [](const UserFields& f) { return req_WinLose(f.nUniqueID); })},
      {"ChangeGameMoney", req_ChangeGameMoney(kMe, 9000000000LL),
       via(parse_ChangeGameMoney,
           [](const ChangeGameMoneyFields& f) { return req_ChangeGameMoney(f.nUniqueID, f.nCash); })},
      {"Ranker", req_Ranker(kMe, kYou),
       via(parse_Ranker, [](const RankerFields& f) { return req_Ranker(f.nUniqueID, f.Unique); })},
      {"InventoryList", req_InventoryList(kMe),
       via(parse_InventoryList, [](const UserFields& f) { return req_InventoryList(f.nUniqueID); })},
      {"InventoryItemGet", req_InventoryItemGet(kMe, 77),
       via(parse_InventoryItemGet,
           [](const InventoryItemGetFields& f) { return req_InventoryItemGet(f.nUniqueID, f.nIdx); })},
      {"NoitceList", req_NoitceList(kMe, 1),
       via(parse_NoitceList, [](const NoitceListFields& f) { return req_NoitceList(f.nUniqueID, f.nType); })},
      {"NoticeItemView", req_NoticeItemView(kMe, 88),
       via(parse_NoticeItemView,
           [](const NoticeItemViewFields& f) { return req_NoticeItemView(f.nUniqueID, f.nUnique); })},
      {"NoticeLobbySet", req_NoticeLobbySet(kMe),
       via(parse_NoticeLobbySet, [](const UserFields& f) { return req_NoticeLobbySet(f.nUniqueID); })},
      {"FreeRefillSet", req_FreeRefillSet(kMe),
       via(parse_FreeRefillSet, [](const UserFields& f) { return req_FreeRefillSet(f.nUniqueID); })},
      {"FreeRefill", req_FreeRefill(kMe, 10000),
       via(parse_FreeRefill, [](const FreeRefillFields& f) { return req_FreeRefill(f.nUniqueID, f.nGold); })},
      {"BuyItem", *req_BuyItem({kMe, 0, 3, "a.b:c_d-9"}),
       via(parse_BuyItem, [](const BuyItemFields& f) { return *req_BuyItem(f); })},
      {"StoreReceipt", *req_StoreReceipt({kMe, "txn-9", "cash5500", kMe, 0, std::string(128, 'f')}),
       via(parse_StoreReceipt, [](const StoreReceiptFields& f) { return *req_StoreReceipt(f); })},
      {"EnquirySend", req_EnquirySend({kMe, "결제", "", "제목", "질문"}),
       via(parse_EnquirySend, [](const EnquirySendFields& f) { return req_EnquirySend(f); })},
      {"EnquiryList", req_EnquiryList(kMe),
       via(parse_EnquiryList, [](const UserFields& f) { return req_EnquiryList(f.nUniqueID); })},
      {"AttendanceCheck", req_AttendanceCheck(kMe),
       via(parse_AttendanceCheck, [](const UserFields& f) { return req_AttendanceCheck(f.nUniqueID); })},
      {"OwnedItems", req_OwnedItems(kMe), via(parse_OwnedItems, [](const UserFields& f) { return req_OwnedItems(f.nUniqueID); })},
      {"EquipItem", req_EquipItem({kMe, 7, 30, true}),
       via(parse_EquipItem, [](const EquipItemFields& f) { return req_EquipItem(f); })},
      {"RoomEntryStay", req_RoomEntryStay(kMe, 7),
       via(parse_RoomEntryStay,
           [](const RoomEntryStayFields& f) { return req_RoomEntryStay(f.nUniqueID, f.nRoomType); })},
      {"RoomEntryCancel", req_RoomEntryCancel(kMe, "12"),
       via(parse_RoomEntryCancel,
           [](const RoomFields& f) { return req_RoomEntryCancel(f.nUniqueID, f.strRoomNo); })},
      {"RoomEntrySuc", req_RoomEntrySuc(kMe, "12"),
       via(parse_RoomEntrySuc,
           [](const RoomFields& f) { return req_RoomEntrySuc(f.nUniqueID, f.strRoomNo); })},
      {"RoomUserInfo", req_RoomUserInfo(kMe),
       via(parse_RoomUserInfo, [](const UserFields& f) { return req_RoomUserInfo(f.nUniqueID); })},
      {"RoomOut", req_RoomOut(kMe, "12"),
       via(parse_RoomOut, [](const RoomFields& f) { return req_RoomOut(f.nUniqueID, f.strRoomNo); })},
      {"RoomInfo", req_RoomInfo(kMe),
       via(parse_RoomInfo, [](const UserFields& f) { return req_RoomInfo(f.nUniqueID); })},
      {"AlarmConsent", req_AlarmConsent({kMe, false, true, true, true, false, false}),
       via(parse_AlarmConsent, [](const AlarmConsentFields& f) { return req_AlarmConsent(f); })},
      {"MyInfoStats", req_MyInfoStats(kMe),
       via(parse_MyInfoStats, [](const UserFields& f) { return req_MyInfoStats(f.nUniqueID); })},
      {"PlayLimits", req_PlayLimits(kMe),
       via(parse_PlayLimits, [](const UserFields& f) { return req_PlayLimits(f.nUniqueID); })},
      {"SetDayLimit", req_SetDayLimit(kMe, 5),
       via(parse_SetDayLimit, [](const LimitChoiceFields& f) { return req_SetDayLimit(f.nUniqueID, f.nChoice); })},
      {"SetLimitTime", req_SetLimitTime(kMe, 2),
       via(parse_SetLimitTime, [](const LimitChoiceFields& f) { return req_SetLimitTime(f.nUniqueID, f.nChoice); })},
      {"SetLimitPlay", req_SetLimitPlay(kMe, 1),
       via(parse_SetLimitPlay, [](const LimitChoiceFields& f) { return req_SetLimitPlay(f.nUniqueID, f.nChoice); })},
      {"SelectSunCard", req_SelectSunCard(kMe, "12", 2, 9),
       via(parse_SelectSunCard,
           [](const SelectSunCardFields& f) {
             // Seat 2 and board index 9 differ, so reading them in the wrong order gives 9|2|
             // instead of 2|9|.
             return req_SelectSunCard(f.nUniqueID, f.strRoomNo, f.nMySeat, f.nBoardIndex);
           })},
      {"4CardChoice", req_4CardChoice(kMe, "12", 2, 1),
       via(parse_4CardChoice,
           [](const FourCardChoiceFields& f) {
             // Seat 2 and type 1 are unequal for the same reason: a swap would rebuild 1|2| in
             // place of 2|1|.
             return req_4CardChoice(f.nUniqueID, f.strRoomNo, f.nMySeat, f.nType);
           })},
      {"TurnEnd", req_TurnEnd(kMe, "12", 2),
       via(parse_TurnEnd,
           [](const SeatFields& f) { return req_TurnEnd(f.nUniqueID, f.strRoomNo, f.nMySeat); })},
      {"ResultCard", req_ResultCard(kMe, kYou, "12"),
       via(parse_ResultCard,
           [](const ResultCardFields& f) { return req_ResultCard(f.nUniqueID, f.UserUnique, f.strRoomNo); })},
      {"ResultMoney", req_ResultMoney(kMe, kYou, "12", 4500000000LL, 12, true),
       via(parse_ResultMoney,
           [](const ResultMoneyFields& f) {
             // The amount 4500000000 needs 64 bits while the score is a small number, so the two
             // cannot trade places unnoticed. The flag travels as 1 and comes back as a bool.
             return req_ResultMoney(f.nUniqueID, f.Unique, f.strRoomNo, f.nMoney, f.nScore,
                                    f.bCheckZeltMisson);
           })},
      {"PutCard", req_PutCard(kMe, kYou, "12", 2, 8, 9, 10, 11),
       via(parse_PutCard,
           [](const PutCardFields& f) {
             // The four cards 8, 9, 10 and 11 are all different, as are the two ids, so the
             // expected body 1234567|7654321|12|2|8|9|10|11| changes if two fields of the same
             // type are exchanged.
             return req_PutCard(f.nUniqueID, f.nUnique, f.strRoomNo, f.nSeat, f.CardPut, f.CardPut2,
                                f.CardPut3, f.CardBoard);
           })},
      {"PutCardSelect", req_PutCardSelect(kMe, "12", 1),
       via(parse_PutCardSelect,
           [](const SeatFields& f) { return req_PutCardSelect(f.nUniqueID, f.strRoomNo, f.nMySeat); })},
      {"PutCardShake", req_PutCardShake(kMe, "12", 1, 20, 21, 22, 23),
       via(parse_PutCardShake,
           [](const PutCardShakeFields& f) {
             // The played card comes before the three shaken ones. All four numbers differ here,
             // whereas a repeated number would hide a swap between PutCard and Card1.
             return req_PutCardShake(f.nUniqueID, f.strRoomNo, f.nMySeat, f.PutCard, f.Card1, f.Card2,
                                     f.Card3);
           })},
      {"9CardMove", req_9CardMove(kMe, kYou, "12", 1),
       via(parse_9CardMove,
           [](const PlayerDecisionFields& f) {
             // Unique is the second id in the body, the player the decision is for; nUniqueID is
             // the sender. The struct is shared with GoStop, so the builder named here alone
             // decides the header.
             return req_9CardMove(f.nUniqueID, f.Unique, f.strRoomNo, f.nType);
           })},
      {"GoStop", req_GoStop(kMe, kYou, "12", 1),
       via(parse_GoStop,
           [](const PlayerDecisionFields& f) {
             // Same fields as 9CardMove but a different header: 2140001 here against 2130001
             // there.
             return req_GoStop(f.nUniqueID, f.Unique, f.strRoomNo, f.nType);
           })},
      {"Nagari", req_Nagari(kMe, "12"),
       via(parse_Nagari, [](const RoomFields& f) { return req_Nagari(f.nUniqueID, f.strRoomNo); })},
      {"MoneySteal", req_MoneySteal(kMe, "12", 2, -3),
       via(parse_MoneySteal,
           [](const MoneyStealFields& f) {
             // The amount is signed: -3 must come back with its minus sign.
             return req_MoneySteal(f.nUniqueID, f.strRoomNo, f.nMySeat, f.Money);
           })},
      {"Register", *req_Register({"새로운", "pw12", "", "01011112222", "dev"}),
       via(parse_Register, [](const RegisterFields& f) { return *req_Register(f); })},
      {"NewMoney", req_NewMoney(kMe),
       via(parse_NewMoney, [](const UserFields& f) { return req_NewMoney(f.nUniqueID); })},
  };
}

// Carries no state of its own; it exists to bind the parameter type to the test name.
class RequestRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RequestRoundTripTest, TheServerReadsBackTheSameRequest) {
  const RoundTripCase& c = GetParam();
  // Just the body is handed over, as a view into the case's own string, which outlives the call.
  // The header of the rebuilt request therefore comes from the builder.
  const std::optional<Request> reread = c.reread(c.sent.body);
  // Fatal, since the next check dereferences the result; the body is printed because the test name
  // alone does not show what was refused.
  ASSERT_TRUE(reread) << c.sent.body;
  // A mistake made alike by a builder and its parser would cancel out here. That is why literal
  // bodies are read further down.
  EXPECT_EQ(*reread, c.sent);
}

// The table is evaluated when GoogleTest registers the suite, so the samples are built before the
// first test runs.
INSTANTIATE_TEST_SUITE_P(AllRequestsWithFields, RequestRoundTripTest, testing::ValuesIn(round_trip_cases()),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string("parse_") + info.param.name;
                         });

// Ties positions to names without help from a builder: the first id is the sender, the second the
// player, then room, seat, three played cards and the board card. With -1 in all three played
// cards and 5 on the board, a board value read from a neighbouring position would show.
TEST(RequestParsers, ACardPlayReadsIntoItsNamedFields) {
  const auto f = parse_PutCard("1234567|7654321|305|2|-1|-1|-1|5|");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->nUniqueID, kMe);
  EXPECT_EQ(f->nUnique, kYou);
  EXPECT_EQ(f->strRoomNo, "305");
  EXPECT_EQ(f->nSeat, 2);
  EXPECT_EQ(f->CardPut, -1);
  EXPECT_EQ(f->CardBoard, 5);
}

// Six bars mean six fields, three of them empty. A reader that merged adjacent bars or skipped a
// leading one would put player into the phone number.
TEST(RequestParsers, EmptyLoginTextsAreKeptInTheirPlaces) {
  const auto f = parse_Login("||player|pw|108||");
  ASSERT_TRUE(f);
  EXPECT_EQ(*f, (LoginFields{"", "", "player", "pw", "108", ""}));
}

// Bodies sit exactly on the limits, so one step further must fail; the refused values
// 9223372036854775808 and 2147483648 below are those next steps on the positive side.
TEST(RequestParsers, TheExtremesOfEachWidthAreAccepted) {
  // The id holds the smallest 64-bit value and the amount the largest. A refusal of either would
  // leave nothing to read Money from, so both are covered by the one check.
  EXPECT_EQ(parse_MoneySteal("-9223372036854775808|1|2|9223372036854775807|")->Money, INT64_MAX);
  // The first card is the 32-bit minimum and the second the maximum. Seat 4 is accepted too: this
  // parser checks the form and width of a number, not whether such a seat exists.
  EXPECT_EQ(parse_PutCard("1|2|3|4|-2147483648|2147483647|0|-1|")->CardPut, INT32_MIN);
}

// A body a parser must refuse.
struct RejectCase {
  const char* name;
  // Reduces a parser to yes or no, which is all a refusal test needs.
  std::function<bool(std::string_view)> accepts;
  // Should differ from a valid body in one respect only; otherwise the refusal does not prove the
  // rule its name states.
  const char* body;
};

// Parsers return different optional types, so they cannot share one parameter type directly.
// Wrapping each in a function to bool gives every case the same type.
template <typename Fields>
std::function<bool(std::string_view)> accepts(std::optional<Fields> (*parse)(std::string_view)) {
  // The pointer is copied into the closure, because the parameter is gone when the test calls it.
  return [parse](std::string_view body) { return parse(body).has_value(); };
}

class RequestRejectTest : public testing::TestWithParam<RejectCase> {};

// The parser gives no reason for a refusal, so the case name is the only hint at which rule was
// broken.
TEST_P(RequestRejectTest, IsRefused) { EXPECT_FALSE(GetParam().accepts(GetParam().body)); }

// The first group shows the number rules on a one-field body: digits with no space, plus sign or
// fraction, within 64 bits, closed by a bar, nothing after it. The rest shows the count rules:
// 12|1 lacks its last bar, and p|d|i|d|pw|108|mail| splits into seven fields where Login has six,
// so a bar inside a text cannot be told from a separator and the whole body is refused. Flags take
// 0 or 1 alone, an empty flag is not read as 0, a purchase key may not be empty, and a receipt
// signature must be lower case.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RequestRejectTest,
    testing::Values(RejectCase{"EmptyBody", accepts(parse_TavroMoney), ""},
                    RejectCase{"EmptyId", accepts(parse_TavroMoney), "|"},
                    RejectCase{"IdWithoutItsBar", accepts(parse_TavroMoney), "1234567"},
                    RejectCase{"IdNotANumber", accepts(parse_TavroMoney), "abc|"},
                    RejectCase{"IdWithSpace", accepts(parse_TavroMoney), " 12|"},
                    RejectCase{"IdWithPlus", accepts(parse_TavroMoney), "+12|"},
                    RejectCase{"IdPastInt64", accepts(parse_TavroMoney), "9223372036854775808|"},
                    RejectCase{"IdAsDecimalFraction", accepts(parse_TavroMoney), "12.0|"},
                    RejectCase{"ExtraField", accepts(parse_TavroMoney), "12|13|"},
                    RejectCase{"PauseLastBarMissing", accepts(parse_Pause), "12|1"},
                    RejectCase{"PutCardFieldMissing", accepts(parse_PutCard), "1|2|305|1|17|-1|-1|"},
                    RejectCase{"PutCardFieldExtra", accepts(parse_PutCard), "1|2|305|1|17|-1|-1|-1|-1|"},
                    RejectCase{"PutCardCardNotANumber", accepts(parse_PutCard), "1|2|305|1|x|-1|-1|-1|"},
                    RejectCase{"PutCardCardPastInt32", accepts(parse_PutCard),
                               "1|2|305|1|2147483648|-1|-1|-1|"},
                    RejectCase{"PutCardSeatEmpty", accepts(parse_PutCard), "1|2|305||17|-1|-1|-1|"},
                    RejectCase{"MoneyStealFraction", accepts(parse_MoneySteal), "1|305|1|1.5|"},
                    RejectCase{"ResultMoneyFlagNotZeroOrOne", accepts(parse_ResultMoney), "1|2|305|100|3|2|"},
                    RejectCase{"LoginFiveFields", accepts(parse_Login), "p|d|id|pw|108|"},
                    RejectCase{"LoginBarInsideAText", accepts(parse_Login), "p|d|i|d|pw|108|mail|"},
                    RejectCase{"RegisterFiveFields", accepts(parse_Register), "id|pw|mail|phone|dev|"},
                    RejectCase{"GetIPEmpty", accepts(parse_GetIP), ""},
                    RejectCase{"BuyItemEmptyKey", accepts(parse_BuyItem), "1|4|2||"},
                    RejectCase{"BuyItemKeyWithSpace", accepts(parse_BuyItem), "1|4|2|a b|"},
                    RejectCase{"BuyItemKeyTooLong", accepts(parse_BuyItem),
                               "1|4|2|0123456789012345678901234567890123456789012345678901234567890123456789|"},
                    RejectCase{"StoreReceiptShortSignature", accepts(parse_StoreReceipt), "1|t|p|1|0|abcd|"},
                    RejectCase{"StoreReceiptUpperCaseSignature", accepts(parse_StoreReceipt),
                               "1|t|p|1|0|AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA|"},
                    RejectCase{"EquipItemFlagTwo", accepts(parse_EquipItem), "1|7|3|2|"},
                    RejectCase{"AlarmConsentFlagTwo", accepts(parse_AlarmConsent), "1|1|0|2|0|0|1|"},
                    RejectCase{"AlarmConsentFlagMissing", accepts(parse_AlarmConsent), "1|1|0|1|0|0|"},
                    RejectCase{"AlarmConsentFlagEmpty", accepts(parse_AlarmConsent), "1|1||1|0|0|1|"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::net
