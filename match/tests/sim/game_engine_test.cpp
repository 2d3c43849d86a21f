/*
 * Plays whole games through GameEngine and judges them by their reports and by the table left at
 * the end. Different Go rates steer games towards different endings, and fixed seeds make every
 * run repeatable. Further tests show that logging and checking agree between twin engines, that
 * session totals add up, and that the gostop-sim program runs from a shell. Each engine carries
 * its random state from one game to the next, so the order of play_game calls is part of the
 * result.
 */
#include "match/sim/game_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "match/score/go_stop.h"
#include "match/score/score_rules.h"
#include "match/sim/session.h"
#include "match/table/invariants.h"
#include "match/table/piles_of.h"

namespace gostop::match {
namespace {

// Many whole games, each with the full table and both seats' views checked after every step.
TEST(GameEngine, SeededGamesEndCleanlyWithEveryCardAccountedFor) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    GameEngine engine(seed, EngineOptions{.go_rate = 0.4});
    int leader = 0;
    int nagari = 0;
    for (int g = 0; g < 400; ++g) {
      const GameReport r = engine.play_game(leader, nagari);
      ASSERT_TRUE(r.ok) << "seed " << seed << " game " << g << ": " << r.error;
      ASSERT_TRUE(r.winner == -1 || r.winner == 0 || r.winner == 1);
      if (r.winner >= 0) {
        EXPECT_GT(r.score, 0);
        // The winner leads the next game and the multiplier is cleared. After a nagari the leader
        // stays the same and the multiplier is carried over, so the games form one continuous
        // session.
        leader = r.winner;
        nagari = 0;
      } else {
        EXPECT_EQ(r.score, 0);
        // Two is the first step of the nagari multiplier, so a drawn game can never hand on less.
        EXPECT_GE(r.nagari_after, 2);
        nagari = r.nagari_after;
      }
      EXPECT_EQ(check_invariants(engine.full().table()), "");
    }
  }
}

TEST(GameEngine, GamesPlayedToTheEndEmptyTheWinnersHand) {
  // With every decision a Go, a game only ends by an empty hand, three ppuks or four of a month.
  GameEngine engine(11, EngineOptions{.go_rate = 1.0});
  int finished_by_cards = 0;
  for (int g = 0; g < 300; ++g) {
    const GameReport r = engine.play_game(g % 2, 0);
    ASSERT_TRUE(r.ok) << r.error;
    // These endings can come while both players still hold cards, so the empty-hand rule does not
    // apply to them.
    if (r.four_of_a_month || r.three_ppuk) continue;
    const Table& t = engine.full().table();
    if (r.winner < 0) {
      EXPECT_TRUE(t.hand(Side::local).empty() && t.hand(Side::opponent).empty()) << "game " << g;
    } else {
      const Side winner = r.winner == 0 ? Side::local : Side::opponent;
      EXPECT_TRUE(t.hand(winner).empty()) << "game " << g;
      // Players take turns, so the loser may have one play outstanding when the winner lays the
      // last card.
      EXPECT_LE(t.hand(other_side(winner)).size(), 1u) << "game " << g;
    }
    ++finished_by_cards;
  }
  // Guards against a test that passes because nearly all games were skipped.
  EXPECT_GT(finished_by_cards, 250);
}

// Always-Stop play ends a game at the first turn end where the player who played holds the
// target of 7, so an ordinary win always shows at least 7 pile points for the winner, and a
// nagari can only be two empty hands below 7.
TEST(GameEngine, AlwaysStopGamesEndAtTheTargetScore) {
  // The Go rate keeps its default, under which no Go is called; the go_counts check below confirms
  // it. Views and invariants go unchecked here.
  GameEngine engine(42, EngineOptions{.check_views = false, .check_invariants = false});
  int leader = 0;
  int ordinary_wins = 0;
  for (int g = 0; g < 3000; ++g) {
    const GameReport r = engine.play_game(leader, 0);
    ASSERT_TRUE(r.ok) << r.error;
    const Table& t = engine.full().table();
    const int local = score_points(piles_of(t, Side::local));
    const int opponent = score_points(piles_of(t, Side::opponent));
    if (r.winner < 0) {
      EXPECT_TRUE(t.hand(Side::local).empty() && t.hand(Side::opponent).empty()) << "game " << g;
      EXPECT_LT(std::max(local, opponent), kStartTarget) << "game " << g;
      continue;
    }
    leader = r.winner;
    EXPECT_EQ(r.go_counts[0] + r.go_counts[1], 0);
    if (r.four_of_a_month || r.three_ppuk) continue;
    const int winner_points = r.winner == 0 ? local : opponent;
    EXPECT_GE(winner_points, kStartTarget) << "game " << g;
    EXPECT_GE(r.score, winner_points) << "game " << g;  // multipliers only raise the score
    ++ordinary_wins;
  }
  EXPECT_GT(ordinary_wins, 2800);
}

TEST(GameEngine, SameSeedSameGames) {
  std::ostringstream a, b;
  GameEngine e1(42, EngineOptions{});
  GameEngine e2(42, EngineOptions{});
  for (int g = 0; g < 5; ++g) {
    const GameReport r1 = e1.play_game(0, 0, &a);
    const GameReport r2 = e2.play_game(0, 0, &b);
    EXPECT_EQ(r1.winner, r2.winner);
    EXPECT_EQ(r1.score, r2.score);
  }
  EXPECT_EQ(a.str(), b.str());
  // Two empty logs would also be equal, so this makes sure that plays were really written.
  EXPECT_NE(a.str().find("play 100"), std::string::npos);
}

TEST(GameEngine, ViewsAndChecksDoNotChangeTheGame) {
  // Both engines share a seed and differ only in the checks. If a check drew a random number or
  // altered the table, the winners, scores or messages would drift apart.
  GameEngine checked(5, EngineOptions{});
  GameEngine bare(5, EngineOptions{.check_views = false, .check_invariants = false});
  for (int g = 0; g < 50; ++g) {
    const GameReport r1 = checked.play_game(g % 2, 0);
    const GameReport r2 = bare.play_game(g % 2, 0);
    ASSERT_TRUE(r1.ok) << r1.error;
    EXPECT_EQ(r1.winner, r2.winner);
    EXPECT_EQ(r1.score, r2.score);
    EXPECT_EQ(r1.messages, r2.messages);
  }
}

TEST(Session, SummaryCountsEveryGame) {
  const SessionSummary s = run_session(300, 8, EngineOptions{.go_rate = 0.3});
  EXPECT_EQ(s.broken, 0) << s.first_error;
  EXPECT_EQ(s.games, 300);
  // Every game ends as a win for one seat or as a nagari, so the three counts must cover all 300.
  EXPECT_EQ(s.wins[0] + s.wins[1] + s.nagari, 300);
  EXPECT_GT(s.games_with.at("ppuk"), 0);
  EXPECT_GT(s.games_with.at("bomb"), 0);
  std::ostringstream out;
  s.print(out);
  EXPECT_NE(out.str().find("games 300\n"), std::string::npos);
  EXPECT_NE(out.str().find("invariant breaches 0\n"), std::string::npos);
}

// Runs gostop-sim through the shell and returns its output, with error output merged in so that a
// shell message about a missing program can be seen. The status is -1 if the pipe cannot be
// opened, otherwise the raw value from pclose, where 0 means a normal exit with code 0. The shell
// interprets args, so callers quote their own values.
std::string run_program(const std::string& args, int& status) {
  const std::string cmd = std::string(GOSTOP_BIN_DIR) + "/gostop-sim " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  if (!p) {
    status = -1;
    return out;
  }
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // The loop has read to the end of the output first, so the program is not cut off while still
  // writing.
  status = pclose(p);
  return out;
}

TEST(GostopSim, RunsGamesAndDispatchesTheCalculator) {
  int status = 0;
  const std::string games = run_program("--games 50 --seed 9", status);
  // Without the program there is nothing to test, so the test is skipped rather than failed.
  if (status == -1 || games.find("not found") != std::string::npos) GTEST_SKIP() << "gostop-sim is not built";
  EXPECT_EQ(status, 0) << games;
  EXPECT_NE(games.find("games 50"), std::string::npos);
  EXPECT_NE(games.find("nagari"), std::string::npos);

  const std::string score = run_program("--score \"bright=0,8,44\" --vs \"bright=40\"", status);
  EXPECT_EQ(status, 0) << score;
  // Three brights including 44 score 2, and the other side's single bright 40 keeps gwang-bak from
  // doubling it.
  EXPECT_NE(score.find("score 2 shown 2 multiplier 1"), std::string::npos) << score;

  run_program("--games -3", status);
  // A negative number of games must be refused with a failing status.
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace gostop::match

namespace gostop::match {
namespace {

TEST(GameEngine, ClientPlayedSeatFinishesGamesCleanly) {
  // Go is called half the time by the seat that chooses freely, so a zero Go count for seat 1
  // comes from its being client-played and not from the rate.
  GameEngine engine(21, EngineOptions{.go_rate = 0.5, .seat1_client_played = true});
  int shakes_or_bombs_by_auto_mode = 0;
  for (int g = 0; g < 300; ++g) {
    const GameReport r = engine.play_game(g % 2, 0);
    ASSERT_TRUE(r.ok) << "game " << g << ": " << r.error;
    EXPECT_EQ(r.go_counts[1], 0) << "a client-played seat always stops";
    shakes_or_bombs_by_auto_mode += r.shakes + r.bombs;
  }
  // One shake or bomb anywhere in the 300 games is enough, which shows that these plays do occur
  // in this setup.
  EXPECT_GT(shakes_or_bombs_by_auto_mode, 0);
}

}  // namespace
}  // namespace gostop::match
