// Every reply of the match with a failure code: 250 opens the database dialog and changes nothing
// else; other codes are ignored, except those with a dialog of their own.
#include <gtest/gtest.h>

#include "testing/flow/flow_fixture.h"

namespace gostop::table::flow::testing {
namespace {

class FailureCodes : public FlowFixture, public ::testing::TestWithParam<std::string> {};

TEST_P(FailureCodes, DatabaseFailureOpensItsDialogAndNothingElse) {
  seat_both();
  const std::string before_room = app.globals.strRoomNo;
  reply(GetParam(), 250, "2002|1|2|3|4|5|6|7|8|");
  advance(0.1);
  EXPECT_EQ(dialog_text(), MatchFlow::kDbFailure);
  EXPECT_TRUE(requests.take().empty());
  EXPECT_EQ(scene(), "Game");
  EXPECT_EQ(app.globals.strRoomNo, before_room);
  EXPECT_EQ(gm().nYou_Unique, kOpponent);
  EXPECT_EQ(gm().nTurn, 0);
}

TEST_P(FailureCodes, UnlistedCodesAreIgnored) {
  seat_both();
  reply(GetParam(), 7, "2002|1|2|3|4|5|6|7|8|");
  advance(0.1);
  EXPECT_EQ(dialog_text(), "");
  EXPECT_TRUE(requests.take().empty());
  EXPECT_EQ(scene(), "Game");
  EXPECT_EQ(gm().nYou_Unique, kOpponent);
}

INSTANTIATE_TEST_SUITE_P(Replies, FailureCodes,
                         ::testing::Values("150000", "151000", "152000", "153000", "153100", "110500", "200100",
                                           "154000", "155000", "200500", "200600", "200700", "201000", "201200",
                                           "201300", "201500", "201400", "201600", "210000", "211000", "212000",
                                           "213000", "214000", "202000", "205000", "216000"));

}  // namespace
}  // namespace gostop::table::flow::testing
