// The command table: counts per direction, headers, lookups.
#include <gtest/gtest.h>

#include <set>

#include "net/codec/command_table.h"

namespace gostop::net {
namespace {

TEST(CommandTable, HoldsFortyFourInboundCodesAndThirtyEightRequestHeaders) {
  std::set<std::string_view> in;
  std::set<std::string> out;
  for (const auto& c : all_commands()) {
    if (c.inbound()) in.insert(c.code);
    if (c.outbound()) out.insert(c.header());
    EXPECT_EQ(c.inbound(), !c.in_name.empty()) << c.code;
    EXPECT_EQ(c.outbound(), !c.out_name.empty()) << c.code;
  }
  EXPECT_EQ(in.size(), 44U);
  EXPECT_EQ(out.size(), 38U);
}

TEST(CommandTable, OnlyPingPauseAndGatewayRequestsArePlain) {
  std::set<std::string> plain;
  for (const auto& c : all_commands()) {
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
    ASSERT_NE(info, nullptr) << c.code;
    EXPECT_EQ(info->direction, c.direction) << c.code;
    EXPECT_EQ(info->in_name, c.in_name) << c.code;
    EXPECT_EQ(info->out_name, c.out_name) << c.code;
  }
  EXPECT_EQ(outbound_header("210000"), "2100001");
  EXPECT_EQ(outbound_header("000002"), "0000020");
  EXPECT_EQ(outbound_header("151000"), "");  // received only
}

TEST(CommandTable, UnknownCodesAreNotFound) {
  for (std::string_view code : {"999999", "", "21000", "2100000", "abcdef"}) {
    EXPECT_EQ(find_command(code), nullptr) << code;
  }
  EXPECT_EQ(outbound_header("999999"), "");
}

TEST(CommandTable, OnlyTheTwoListsCarryRecordsAndUseTheCount) {
  for (const auto& c : all_commands()) {
    const bool list = c.code == "120000" || c.code == "130000";
    EXPECT_EQ(c.payload == ReplyPayload::records, list) << c.code;
    EXPECT_EQ(c.uses_count, list) << c.code;
  }
}

}  // namespace
}  // namespace gostop::net
