// Every outbound request: its seven-character header and its body text, field by field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/codec/command_table.h"
#include "net/codec/requests/all_requests.h"

namespace gostop::net {
namespace {

// Runs request builders on sample arguments and compares what comes out with literal headers and
// bodies. One table of cases feeds both the parameterized exact-match test and the check that the
// header list is covered, so a new header needs a row there. The remaining tests pin what a table
// row cannot show: agreement with the command table, the order of the two leave requests, seat
// mapping, refusal of texts holding the separator, and the final bytes of a frame. The name of a
// case becomes part of a GoogleTest name, so it must be unique and hold just letters, digits or
// underscores.
struct BuiltCase {
  const char* name;
  Request built;
  const char* header;
  const char* body;
};

// The two ids differ so that a builder which swaps the sender and the other player produces a
// visibly different body. Cases that pass kMe twice cannot show such a swap.
constexpr std::int64_t kMe = 1234567;
constexpr std::int64_t kYou = 7654321;

// Initialisers are positional, in the same order as the texts appear in the body. None holds a
// bar, so req_Login accepts them and the table can dereference its result unchecked.
LoginFields sample_login() {
  return {"01012345678", "a1b2c3d4", "player1", "secret", "108", "player1@example.com"};
}

// The third text is empty on purpose: it must still take its place in the body, which shows as two
// bars in a row after pass1234. The reserved text gets no value here, yet the body still ends in
// 0|.
RegisterFields sample_register() { return {"newbie", "pass1234", "", "01098765432", "dev-42"}; }

// Builders that can refuse their input return an optional, which is dereferenced here without a
// test, so their sample texts must stay acceptable. Each field is closed by its own bar, the last
// one included, so n fields give n bars and an empty text gives two bars side by side.
std::vector<BuiltCase> all_cases() {
  // Free text in EnquirySend is not refused for a bar: a|b goes out with the full-width bar
  // U+FF5C, bytes EF BD 9C, so the field count holds. That literal is split before the b because b
  // is a hex digit and would join the escape. In PutCardForOpponent the seat is computed: the
  // local seat is 1, the player is kYou, so seat 2 is sent. Amounts such as 3000000000 do not fit
  // in 32 bits and catch a narrowed parameter.
  return {
      {"KeepAlive", keep_alive_request(), "0000000", ""},
      {"PausePaused", req_Pause(kMe, 1), "0000020", "1234567|1|"},
      {"PauseResumed", req_Pause(kMe, 0), "0000020", "1234567|0|"},
      {"GetIP", req_GetIP(2001), "0010000", "2001|"},
      {"GetIPTestGroup", req_GetIP(2101), "0010000", "2101|"},
      {"Login", *req_Login(sample_login()), "1000001",
       "01012345678|a1b2c3d4|player1|secret|108|player1@example.com|"},
      {"LoginEmptyPhoneTexts", *req_Login({"", "", "홍길동", "비밀번호", "108", ""}), "1000001",
       "||홍길동|비밀번호|108||"},
      {"AdultCheck", req_AdultCheck(kMe), "1001001", "1234567|"},
      {"AdultSuc", req_AdultSuc(kMe), "1002001", "1234567|"},
      {"TavroMoney", req_TavroMoney(kMe), "1100001", "1234567|"},
      {"UserMoney", req_UserMoney(kMe, kYou), "1105001", "1234567|7654321|"},
      {"WinLose", req_WinLose(kMe), "1110001", "1234567|"},
      {"ChangeGameMoney", req_ChangeGameMoney(kMe, 150000), "1116001", "1234567|150000|"},
      {"Ranker", req_Ranker(kMe, kMe), "1120001", "1234567|1234567|"},
      {"InventoryList", req_InventoryList(kMe), "1200001", "1234567|"},
      {"InventoryItemGet", req_InventoryItemGet(kMe, 9000000001LL), "1210001", "1234567|9000000001|"},
      {"NoitceListAll", req_NoitceList(kMe, 0), "1300001", "1234567|0|"},
      {"NoitceListUpdates", req_NoitceList(kMe, 2), "1300001", "1234567|2|"},
      {"NoticeItemView", req_NoticeItemView(kMe, 42), "1310001", "1234567|42|"},
      {"NoticeLobbySet", req_NoticeLobbySet(kMe), "1320001", "1234567|"},
      {"FreeRefillSet", req_FreeRefillSet(kMe), "1400001", "1234567|"},
      {"FreeRefill", req_FreeRefill(kMe, 10000), "1410001", "1234567|10000|"},
      {"RoomEntryStay", req_RoomEntryStay(kMe, 14), "1500001", "1234567|14|"},
      {"RoomEntryCancel", req_RoomEntryCancel(kMe, "305"), "1520001", "1234567|305|"},
      {"RoomEntrySuc", req_RoomEntrySuc(kMe, "305"), "1530001", "1234567|305|"},
      {"RoomUserInfo", req_RoomUserInfo(kMe), "1531001", "1234567|"},
      {"RoomOut", req_RoomOut(kMe, "305"), "1540001", "1234567|305|"},
      {"RoomInfo", req_RoomInfo(kMe), "1560001", "1234567|"},
      {"AlarmConsent", req_AlarmConsent({kMe, true, false, true, false, false, true}), "1570001",
       "1234567|1|0|1|0|0|1|"},
      {"BuyItem", *req_BuyItem({kMe, 7, 25, "op-1"}), "1600001", "1234567|7|25|op-1|"},
      {"StoreReceipt", *req_StoreReceipt({kMe, "txn-1", "cash3300", kMe, 1767000000, std::string(126, '0') + "ab"}),
       "1610001", "1234567|txn-1|cash3300|1234567|1767000000|000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000ab|"},
      {"OwnedItems", req_OwnedItems(kMe), "1620001", "1234567|"},
      {"EquipItem", req_EquipItem({kMe, 3, 2, false}), "1630001", "1234567|3|2|0|"},
      {"MyInfoStats", req_MyInfoStats(kMe), "1700001", "1234567|"},
      {"PlayLimits", req_PlayLimits(kMe), "1710001", "1234567|"},
      {"SetDayLimit", req_SetDayLimit(kMe, 3), "1711001", "1234567|3|"},
      {"SetLimitTime", req_SetLimitTime(kMe, 0), "1712001", "1234567|0|"},
      {"SetLimitPlay", req_SetLimitPlay(kMe, 4), "1713001", "1234567|4|"},
      {"EnquirySend", req_EnquirySend({kMe, "게임 문의", "SM-G991N", "a|b", "본문"}), "1750001",
       "1234567|게임 문의|SM-G991N|a\xEF\xBD\x9C" "b|본문|"},
      {"EnquiryList", req_EnquiryList(kMe), "1751001", "1234567|"},
      {"AttendanceInfo", req_AttendanceInfo(kMe), "1800001", "1234567|"},
      {"AttendanceCheck", req_AttendanceCheck(kMe), "1810001", "1234567|"},
      {"SelectSunCard", req_SelectSunCard(kMe, "305", 1, 11), "2006001", "1234567|305|1|11|"},
      {"4CardChoiceStop", req_4CardChoice(kMe, "305", 2, 0), "2015001", "1234567|305|2|0|"},
      {"4CardChoicePlayOn", req_4CardChoice(kMe, "305", 2, 1), "2015001", "1234567|305|2|1|"},
      {"TurnEnd", req_TurnEnd(kMe, "305", 1), "2016001", "1234567|305|1|"},
      {"ResultCard", req_ResultCard(kMe, kYou, "305"), "2020001", "1234567|7654321|305|"},
      {"ResultMoney", req_ResultMoney(kMe, kMe, "305", 3000000000LL, 7, true), "2050001",
       "1234567|1234567|305|3000000000|7|1|"},
      {"ResultMoneyNoMission", req_ResultMoney(kMe, kYou, "305", 20000, 3, false), "2050001",
       "1234567|7654321|305|20000|3|0|"},
      {"PutCardPlain", req_PutCard(kMe, kMe, "305", 1, 17, -1, -1, -1), "2100001",
       "1234567|1234567|305|1|17|-1|-1|-1|"},
      {"PutCardBomb", req_PutCard(kMe, kMe, "305", 2, 8, 9, 10, -1), "2100001",
       "1234567|1234567|305|2|8|9|10|-1|"},
      {"PutCardChoiceOnly", req_PutCard(kMe, kMe, "305", 1, -1, -1, -1, 5), "2100001",
       "1234567|1234567|305|1|-1|-1|-1|5|"},
      {"PutCardForOpponent", req_PutCard(kMe, kYou, "305", seat_for_player(kYou, kMe, 1), 0, -1, -1, 2),
       "2100001", "1234567|7654321|305|2|0|-1|-1|2|"},
      {"PutCardSelect", req_PutCardSelect(kMe, "305", 2), "2110001", "1234567|305|2|"},
      {"PutCardShake", req_PutCardShake(kMe, "305", 1, 20, 20, 21, 22), "2120001",
       "1234567|305|1|20|20|21|22|"},
      {"9CardMoveToJunk", req_9CardMove(kMe, kMe, "305", 1), "2130001", "1234567|1234567|305|1|"},
      {"9CardMoveKeepForOpponent", req_9CardMove(kMe, kYou, "305", 0), "2130001", "1234567|7654321|305|0|"},
      {"GoStopGo", req_GoStop(kMe, kMe, "305", 1), "2140001", "1234567|1234567|305|1|"},
      {"GoStopStopForOpponent", req_GoStop(kMe, kYou, "305", 0), "2140001", "1234567|7654321|305|0|"},
      {"Nagari", req_Nagari(kMe, "305"), "2150001", "1234567|305|"},
      {"MoneySteal", req_MoneySteal(kMe, "305", 1, 5000000000LL), "2160001", "1234567|305|1|5000000000|"},
      {"Register", *req_Register(sample_register()), "9500001", "newbie|pass1234||01098765432|dev-42|0|"},
      {"NewMoney", req_NewMoney(kMe), "9520001", "1234567|"},
  };
}

class RequestBuilderTest : public testing::TestWithParam<BuiltCase> {};

// Both checks are non-fatal, so one run reports a wrong header and a wrong body together.
TEST_P(RequestBuilderTest, HeaderAndBodyAreExact) {
  const BuiltCase& c = GetParam();
  EXPECT_EQ(c.built.header, c.header);
  EXPECT_EQ(c.built.body, c.body);
}

// GoogleTest evaluates the table while it registers the suite, before a test body runs.
INSTANTIATE_TEST_SUITE_P(AllRequests, RequestBuilderTest, testing::ValuesIn(all_cases()),
                         [](const testing::TestParamInfo<BuiltCase>& info) {
                           return std::string("req_") + info.param.name;
                         });

TEST(RequestHeaders, EveryHeaderOfTheTableHasABuilderCase) {
  const std::set<std::string> table(std::begin(headers::kAll), std::end(headers::kAll));
  // A set drops repeats, so its size equals the array's size just when no header is listed twice.
  EXPECT_EQ(table.size(), std::size(headers::kAll)) << "a header listed twice";
  std::set<std::string> built;
  // Several cases may share a header, as the two Pause rows share 0000020; the set keeps one of
  // them.
  for (const BuiltCase& c : all_cases()) built.insert(c.built.header);
  // Equality works in both directions: it fails for a listed header without a case and for a built
  // header that is not listed.
  EXPECT_EQ(built, table);
}

TEST(RequestHeaders, AgreeWithTheCommandTable) {
  std::set<std::string> from_table;
  for (const CommandInfo& command : all_commands()) {
    // Commands that are not outbound are skipped, so they need no entry in the header list.
    if (command.outbound()) from_table.insert(command.header());
  }
  EXPECT_EQ(from_table, std::set<std::string>(std::begin(headers::kAll), std::end(headers::kAll)));
}

TEST(RequestHeaders, OnlyThePingThePauseAndTheGatewayLookupArePlain) {
  for (std::string_view header : headers::kAll) {
    // Fatal, because the index 6 below is valid only once the length is known to be seven.
    ASSERT_EQ(header.size(), kHeaderSize);
    const bool plain =
        header == headers::kKeepAlive || header == headers::kPause || header == headers::kGetIP;
    // The seventh character tells the receiver how to read the body: 0 for plain text, 1 for raw
    // DEFLATE. Thus 0000020 is plain and 2100001 is compressed.
    EXPECT_EQ(header[6], plain ? '0' : '1') << header;
  }
}

// The position in the result is the sending order, so index 0 must hold header 1520001 and index 1
// header 1540001.
TEST(RoomOutRequests, CancelTheEntryFirstThenLeave) {
  const auto sent = room_out_requests(kMe, "305");
  EXPECT_EQ(sent[0], req_RoomEntryCancel(kMe, "305"));
  EXPECT_EQ(sent[1], req_RoomOut(kMe, "305"));
}

// The arguments are the player asked about, the local player and the local player's seat. Equal
// ids return that seat; otherwise the result is the other of the two seats, so 1 becomes 2 and 2
// becomes 1.
TEST(SeatForPlayer, TheLocalPlayerKeepsTheSeatAnOpponentGetsTheOther) {
  EXPECT_EQ(seat_for_player(kMe, kMe, 1), 1);
  EXPECT_EQ(seat_for_player(kMe, kMe, 2), 2);
  EXPECT_EQ(seat_for_player(kYou, kMe, 1), 2);
  EXPECT_EQ(seat_for_player(kYou, kMe, 2), 1);
}

TEST(TypedInTexts, ABarInAnyLoginTextRefusesTheRequest) {
  for (int field = 0; field < 6; ++field) {
    // A fresh sample in each pass keeps the other five texts valid, so the refusal can come only
    // from the text changed in this pass.
    LoginFields login = sample_login();
    // The pointers refer to this pass's copy, in body order, so the index printed on failure is
    // the position of the field in the body.
    std::string* texts[] = {&login.strPhoneNumber, &login.strPhoneID,       &login.strID,
                            &login.strPwd,         &login.m_strMainVersion, &login.strGmail};
    *texts[field] += "|x";
    EXPECT_FALSE(req_Login(login)) << "field " << field;
  }
}

// Each text is broken in its own fresh copy. A bar let through would add a field and shift the
// ones after it.
TEST(TypedInTexts, ABarInARegistrationTextRefusesTheRequest) {
  RegisterFields id = sample_register();
  id.strID = "a|b";
  EXPECT_FALSE(req_Register(id));
  RegisterFields pwd = sample_register();
  pwd.strPwd = "pa|ss";
  EXPECT_FALSE(req_Register(pwd));
  RegisterFields mail = sample_register();
  mail.strEmail = "|";
  EXPECT_FALSE(req_Register(mail));
}

// The builder writes 0 whatever the caller stores in strReserved: 9 goes in and the body still
// ends in 0|.
TEST(TypedInTexts, TheSixthRegistrationFieldIsAlwaysZero) {
  RegisterFields fields = sample_register();
  fields.strReserved = "9";
  EXPECT_EQ(req_Register(fields)->body, "newbie|pass1234||01098765432|dev-42|0|");
}

// One byte per character, which suits the header and the terminator; body text is UTF-16LE and
// must not be built with it.
Bytes ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(EncodeRequest, APlainRequestIsHeaderUtf16TextAndTerminator) {
  Bytes expected = ascii("0000020");
  // The UTF-16LE text is spelled out by hand, low byte first, so the test does not lean on the
  // encoder it checks. The zero high byte is right for ASCII only. The frame comes to 7 + 8 + 5 =
  // 20 bytes.
  for (char c : std::string_view("7|1|")) {
    expected.push_back(static_cast<std::uint8_t>(c));
    expected.push_back(0);
  }
  const Bytes end = ascii("<End>");
  expected.insert(expected.end(), end.begin(), end.end());
  EXPECT_EQ(encode_request(req_Pause(7, 1)), expected);
  EXPECT_EQ(encode_request(keep_alive_request()), ascii("0000000<End>"));
}

TEST(EncodeRequest, ACompressedRequestInflatesBackToItsText) {
  const Request request = req_PutCard(kMe, kMe, "305", 1, 17, -1, -1, -1);
  const Bytes frame = encode_request(request);
  // Guards the iterator arithmetic and the subtraction below, which need at least the terminator's
  // five bytes.
  ASSERT_GT(frame.size(), kHeaderSize + kTerminator.size());
  ASSERT_EQ(std::string(frame.end() - 5, frame.end()), "<End>");
  // decode_frame is given the frame as a splitter would deliver it, with the terminator already
  // cut off.
  const auto message = decode_frame(std::span(frame).first(frame.size() - kTerminator.size()));
  ASSERT_TRUE(message);
  // The code is the first six characters of 2100001; the seventh comes back as the compressed
  // flag.
  EXPECT_EQ(message->code, "210000");
  EXPECT_TRUE(message->compressed);
  EXPECT_EQ(utf16le_decode(message->body), request.body);
}

}  // namespace
}  // namespace gostop::net
