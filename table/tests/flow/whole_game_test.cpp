// Whole games of one headless client in auto mode against the scripted server: after every turn the
// client's table agrees with the full table, every card rests where its group puts it, the game ends
// with one result, and the next game starts on a clean table.
#include <gtest/gtest.h>


#include "table/tests/flow/scripted_game.h"

namespace gostop::table::flow::testing {
namespace {

class WholeGame : public FlowFixture, public ::testing::TestWithParam<std::uint64_t> {};
class WholeGameQuick : public FlowFixture, public ::testing::Test {};

TEST_P(WholeGame, ClientTableAgreesWithTheServersTurnByTurn) {
  seat_both();
  gm().OnAutoMode();
  std::vector<GameOutcome> outcomes;
  int traced = 0;
  gm().observers.game_finished = [&](GameManager&, const GameOutcome& o) { outcomes.push_back(o); };
  gm().observers.turn_settled = [&](GameManager&) { ++traced; };

  int played = 0;
  for (std::uint64_t seed = GetParam(); played < 2 && seed < GetParam() + 40; ++seed) {
    ScriptedGame game(*this, seed);
    if (!game.deal(static_cast<int>(seed % 2))) continue;
    const ScriptedGame::Result r = game.play();
    ASSERT_EQ(r.problem, "") << "seed " << seed;
    ++played;
    ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(played)) << "seed " << seed;
    const GameOutcome& o = outcomes.back();
    if (r.nagari) {
      EXPECT_TRUE(o.nagari);
    } else {
      EXPECT_EQ(o.winner, r.winner) << "seed " << seed;
      EXPECT_GT(o.score, 0);
      EXPECT_EQ(o.result_money > 0, o.winner == kLocal) << "seed " << seed;
    }
    advance(6);  // the result dialog closes by itself
    EXPECT_FALSE(table().result.shown());
  }
  EXPECT_EQ(played, 2);
  EXPECT_GT(traced, 10);
  EXPECT_EQ(gm().nAbsence, 0);
}

TEST_F(WholeGameQuick, MissionAndTurnArrivingBeforeTheDealSettledFindTheBoardTidied) {
  seat_both();
  gm().OnAutoMode();
  ScriptedGame game(*this, 7);
  for (std::uint64_t seed = 7; !game.deal(0, /*settle=*/0.0); ++seed) game = ScriptedGame(*this, seed + 1);
  const ScriptedGame::Result r = game.play();
  EXPECT_EQ(r.problem, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Values(1u, 100u, 2024u));

}  // namespace
}  // namespace gostop::table::flow::testing
