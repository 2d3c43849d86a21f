// The command table: counts per direction, headers, lookups.
#include <gtest/gtest.h>

#include <set>

#include "net/codec/command_table.h"

namespace gostop::net {
namespace {

// Sets are counted rather than entries, so two commands sharing a code or a header would make a
// total fall short. The loop also ties each direction to its name: a name is present exactly when
// the command goes that way.
TEST(CommandTable, HoldsSixtyInboundCodesAndFiftyTwoRequestHeaders) {
  std::set<std::string_view> in;
  std::set<std::string> out;
  for (const auto& c : all_commands()) {
    if (c.inbound()) in.insert(c.code);
    if (c.outbound()) out.insert(c.header());
    EXPECT_EQ(c.inbound(), !c.in_name.empty()) << c.code;
    EXPECT_EQ(c.outbound(), !c.out_name.empty()) << c.code;
  }
  EXPECT_EQ(in.size(), 60U);
  EXPECT_EQ(out.size(), 52U);
}

// Comparing whole sets catches both a missing plain request and an extra one.
TEST(CommandTable, OnlyPingPauseAndGatewayRequestsArePlain) {
  std::set<std::string> plain;
  for (const auto& c : all_commands()) {
    // The outbound test matters: RoomEntry is only received and its header also ends in 0, so it
    // would otherwise land in this set.
    if (c.outbound() && !c.compressed) plain.insert(c.header());
  }
  EXPECT_EQ(plain, (std::set<std::string>{"0000000", "0000020", "0010000"}));
}

TEST(CommandTable, LooksUpByCode) {
  struct Case {
    std::string_view code;
    Direction direction;
    std::string_view in_name;
    std::string_view out_name;
  };
  // The cases cover all three directions. One code can carry different names each way, and the
  // expected names, including "NoitceList", must match the table letter for letter.
  const Case cases[] = {
      {"201600", Direction::both, "SetTurn", "TurnEnd"},
      {"153100", Direction::both, "UserEntry", "RoomUserInfo"},
      {"130000", Direction::both, "NoticeList", "NoitceList"},
      {"151000", Direction::in, "RoomEntry", ""},
      {"215000", Direction::out, "", "Nagari"},
      {"000000", Direction::out, "", "Ping"},
  };
  for (const auto& c : cases) {
    const CommandInfo* info = find_command(c.code);
    // ASSERT ends the test here, before the lines below would dereference a null pointer.
    ASSERT_NE(info, nullptr) << c.code;
    EXPECT_EQ(info->direction, c.direction) << c.code;
    EXPECT_EQ(info->in_name, c.in_name) << c.code;
    EXPECT_EQ(info->out_name, c.out_name) << c.code;
  }
  // A header is the code plus one digit, 1 for compressed and 0 for plain, so "210000" gives
  // "2100001".
  EXPECT_EQ(outbound_header("210000"), "2100001");
  EXPECT_EQ(outbound_header("000002"), "0000020");
  EXPECT_EQ(outbound_header("151000"), "");  // received only
}

// "21000" and "2100000" are one digit shorter and longer than the real code "210000", so a lookup
// that matched only a prefix would fail here.
TEST(CommandTable, UnknownCodesAreNotFound) {
  for (std::string_view code : {"999999", "", "21000", "2100000", "abcdef"}) {
    EXPECT_EQ(find_command(code), nullptr) << code;
  }
  EXPECT_EQ(outbound_header("999999"), "");
}

// Both checks compare with the same condition, so a new command that carries records has to be
// added to it and must use the count as well.
TEST(CommandTable, OnlyTheTwoListsCarryRecordsAndUseTheCount) {
  for (const auto& c : all_commands()) {
    const bool list = c.code == "120000" || c.code == "130000";
    EXPECT_EQ(c.payload == ReplyPayload::records, list) << c.code;
    EXPECT_EQ(c.uses_count, list) << c.code;
  }
}

// A command that goes both ways is named by its inbound name: RoomUserInfo gives "UserEntry" and
// TurnEnd gives "SetTurn". header_of also gives a header for the received-only RoomEntry, where
// outbound_header returns an empty text.
TEST(CommandTable, NamesEachMessageWithItsCodeAndHeader) {
  struct Case {
    Msg id;
    std::string_view name;
    std::string_view code;
    std::string_view header;
  };
  const Case cases[] = {
      {Msg::Ping, "Ping", "000000", "0000000"},
      {Msg::GetIP, "GetIP", "001000", "0010000"},
      {Msg::Login, "Login", "100000", "1000001"},
      {Msg::NoticeList, "NoticeList", "130000", "1300001"},
      {Msg::RoomEntry, "RoomEntry", "151000", "1510000"},
      {Msg::RoomUserInfo, "UserEntry", "153100", "1531001"},
      {Msg::FourCardChoice, "FourCardChoice", "201500", "2015001"},
      {Msg::TurnEnd, "SetTurn", "201600", "2016001"},
      {Msg::PutCard, "PutCard", "210000", "2100001"},
      {Msg::NineCardMove, "NineCardMove", "213000", "2130001"},
      {Msg::NewMoney, "NewMoney", "952000", "9520001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(command(c.id).name, c.name) << c.code;
    EXPECT_EQ(code_of(c.id), c.code);
    EXPECT_EQ(header_of(c.id), c.header);
    ASSERT_NE(find_command(c.code), nullptr);
    EXPECT_EQ(find_command(c.code)->id, c.id);
  }
  // This fails the build, not the test run, if code_of can no longer be evaluated at compile time.
  static_assert(code_of(Msg::PutCard) == "210000", "codes are known at compile time");
}

// An id's numeric value is its index in kCommands, so the enum and the table must keep the same
// order. A new message goes in the same place in both, and the 63 changes with it.
TEST(CommandTable, EveryIdIndexesItsOwnEntry) {
  ASSERT_EQ(kCommandCount, 63U);
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kCommands[i].id), i);
    // Comparing addresses shows that command returns the table's own entry and not an equal one
    // elsewhere.
    EXPECT_EQ(&command(kCommands[i].id), &kCommands[i]);
    EXPECT_EQ(kCommands[i].header(), std::string(kCommands[i].code) + (kCommands[i].compressed ? "1" : "0"));
  }
}

}  // namespace
}  // namespace gostop::net
