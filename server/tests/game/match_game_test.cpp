// The server's game against the rules core's simulator: the same deck and the same automatic choices
// must bring the server's table to the simulator's table, game after game; and the refusals of plays
// that do not fit the server's table.
#include "server/game/match_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "match/autoplay/auto_choice.h"
#include "match/deal/four_of_a_month.h"
#include "match/play/hand_marks.h"
#include "match/play/touch.h"
#include "match/sim/game_engine.h"
#include "match/table/invariants.h"
#include "match/table/snapshot.h"

namespace gostop::server {
namespace {

using namespace gostop::match;

// Plays a MatchGame to its end with the simulator's choices and the simulator's random draws.
struct AutoDriver {
  // One generator serves the shuffle, the mission draw and the go decisions, in the simulator's
  // order. One draw too many or too few shifts all later ones, and the two games part ways.
  Random rng;
  double go_rate = 0.0;

  std::unique_ptr<MatchGame> start(int first_seat) {
    std::vector<Serial> deck = full_deck();
    rng.shuffle(deck);
    GameSetup setup;
    setup.uniques = {1000, 1001};
    setup.first_seat = first_seat;
    setup.stake = 1000;
    setup.mission_type = 1;
    setup.deck = deck;
    // A throwaway game on the same deck, opened only to learn how the deal begins. Its mission
    // number is a filler, because the real one may be drawn only once the opening is known to be a
    // turn.
    auto probe = std::make_unique<MatchGame>(setup);
    const Opening o = probe->open();
    if (o.kind != Opening::Kind::turn) {
      if (o.kind == Opening::Kind::hand_four) {
        Opening next;
        // Answering false stops the game at once with a win for the holder, so the caller gets a
        // game that is already over.
        EXPECT_EQ(probe->four_card_answer(o.seat, false, next), "");
      }
      return probe;
    }
    // The simulator draws the mission only for a game that is played.
    setup.mission_type = rng.uniform(1, 38);
    // A second game on the same deck, now with the drawn mission. It opens the same way as the
    // probe, so the result of open() is not looked at.
    auto game = std::make_unique<MatchGame>(setup);
    game->open();
    return game;
  }

  // One step of whoever must act; false when nothing can be done.
  bool step(MatchGame& g, std::string& error) {
    const int seat = g.actor();
    const Side side = seat == 0 ? Side::local : Side::opponent;
    PutCardMessage out;
    switch (g.phase()) {
      case GamePhase::awaiting_play: {
        std::vector<Serial> hand = g.table().hand(side);
        // Sorts a copy, leaving the table alone. The marks are computed from this sorted hand, so
        // idx picks the matching entry in both; sorting after SetCardState would pair cards with
        // the wrong marks.
        sort_hand(hand);
        const auto marks = SetCardState(hand, g.table(), g.state().arCheckMonth, g.strip().serials());
        const size_t idx = AutoMode(hand, marks);
        const Serial card = hand[idx];
        const TouchAction a = touch_hand_card(hand, g.table(), card, marks[idx]);
        MatchGame::PlayRequest r;
        r.CardPut = card;
        if (a.kind == TouchAction::Kind::shake) {
          // A shake only shows the cards and leaves the game in the shaken phase, which this
          // switch does not handle. The play below must therefore follow in the same step.
          error = g.shake(seat, card, a.shown);
          if (!error.empty()) return false;
        } else if (a.kind == TouchAction::Kind::capture_choice) {
          // SetPChoice gives kNoCard when it does not settle the choice itself;
          // auto_capture_choice then decides between the two candidates.
          Serial c = SetPChoice(a.choice1, a.choice2);
          r.CardBoard = c == kNoCard ? auto_capture_choice(a.choice1, a.choice2) : c;
        } else {
          r.CardPut2 = a.CardPut2;
          r.CardPut3 = a.CardPut3;
        }
        error = g.play(seat, r, false, out);
        return error.empty();
      }
      case GamePhase::choice_pending: {
        const auto c = g.pending_candidates();
        // Guards the indexing of c[0] and c[1] below.
        if (c.size() != 2) {
          error = "a pending choice without two candidates";
          return false;
        }
        // Completing a choice names only the board card; the card put down is already known to the
        // game, so CardPut is left unset.
        MatchGame::PlayRequest r;
        const Serial at_once = SetPChoice(c[0], c[1]);
        r.CardBoard = at_once == kNoCard ? auto_capture_choice(c[0], c[1]) : at_once;
        error = g.play(seat, r, false, out);
        return error.empty();
      }
      case GamePhase::awaiting_turn_end:
        g.next_turn();
        return true;
      case GamePhase::ninth_question:
        error = g.ninth_month(seat, true);
        return error.empty();
      case GamePhase::go_stop:
        // The comparison with zero comes first so that a rate of 0 draws nothing from rng. With a
        // rate of 0.6, a draw of 0.59 means go and 0.60 means stop.
        error = g.go_stop(seat, go_rate > 0 && rng.unit() < go_rate);
        return error.empty();
      default:
        error = std::string("stuck in ") + phase_name(g.phase());
        return false;
    }
  }
};

struct ReplayCase {
  double go_rate;
  std::uint64_t first_seed;
};

class ServerTableMatchesSimulator : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ServerTableMatchesSimulator, GameAfterGame) {
  const ReplayCase c = GetParam();
  for (std::uint64_t seed = c.first_seed; seed < c.first_seed + 150; ++seed) {
    // The parity of the seed picks the first player, so both seats lead equally often: seed 1000
    // starts with seat 0, seed 1001 with seat 1.
    const int first = static_cast<int>(seed % 2);
    GameEngine engine(seed, EngineOptions{.go_rate = c.go_rate});
    const GameReport report = engine.play_game(first, 0);
    ASSERT_TRUE(report.ok) << report.error;

    // Seeded like the engine above, so both sides start from the same random stream.
    AutoDriver driver{Random(seed), c.go_rate};
    auto game = driver.start(first);
    std::string error;
    // The limit of 400 steps turns a game that never ends into a failure at the over() assertion
    // instead of a hang.
    for (int guard = 0; guard < 400 && !game->over(); ++guard) {
      ASSERT_TRUE(driver.step(*game, error)) << "seed " << seed << ": " << error;
      // Checked after each step, so a broken table is reported at the move that broke it and not
      // at the final comparison.
      ASSERT_EQ(check_invariants(game->table()), "") << "seed " << seed;
    }
    ASSERT_TRUE(game->over()) << "seed " << seed;
    const GameEnd& end = *game->end();
    EXPECT_EQ(end.winner, report.winner) << "seed " << seed;
    EXPECT_EQ(end.score, report.score) << "seed " << seed;
    EXPECT_EQ(end.nagari_after, report.nagari_after) << "seed " << seed;
    EXPECT_EQ(snapshot(game->table()), snapshot(engine.full().table())) << "seed " << seed;
  }
}

// Seeds 1 to 150 always stop when asked; seeds 1000 to 1149 go on about 60% of the time, which
// reaches the longer games.
INSTANTIATE_TEST_SUITE_P(GoRates, ServerTableMatchesSimulator,
                         ::testing::Values(ReplayCase{0.0, 1}, ReplayCase{0.6, 1000}));

// A game at its first turn, from a fixed seed that offers no four of a month.
std::unique_ptr<MatchGame> first_turn_game(std::uint64_t& seed) {
  // The seed is taken by reference and moves past unsuitable deals, so the caller ends up holding
  // the one actually used.
  for (;; ++seed) {
    AutoDriver d{Random(seed)};
    auto g = d.start(0);
    if (!g->over() && g->phase() == GamePhase::awaiting_play) return g;
  }
}

TEST(MatchGameRefusals, PlaysThatDoNotFitTheTableChangeNothing) {
  std::uint64_t seed = 7;
  auto g = first_turn_game(seed);
  const std::string before = snapshot(g->table());
  const auto& own = g->table().hand(Side::local);
  const auto& other = g->table().hand(Side::opponent);
  // A month card seat 0 does not hold, and a board card that does not match it.
  Serial not_held = kNoCard;
  // Serials 0 to 47 are the month cards, four to a month. The hand is far smaller than that, so
  // the search always finds one.
  for (Serial s = 0; s < 48; ++s) {
    if (std::find(own.begin(), own.end(), s) == own.end()) {
      not_held = s;
      break;
    }
  }
  PutCardMessage out;
  struct Case {
    const char* what;
    int seat;
    MatchGame::PlayRequest request;
  };
  // Each request lists CardPut, CardPut2, CardPut3 and CardBoard in that order.
  const Case cases[] = {
      {"out of turn", 1, {other.front(), kNoCard, kNoCard, kNoCard}},
      {"a card not held", 0, {not_held, kNoCard, kNoCard, kNoCard}},
      {"a choice completion with no choice pending", 0, {kNoCard, kNoCard, kNoCard, g->table().board.front().serial}},
      {"a bomb dummy never dealt", 0, {kBombDummy, kNoCard, kNoCard, kNoCard}},
      {"half a bomb", 0, {own[0], own[1], kNoCard, kNoCard}},
      {"a false bomb", 0, {own[0], own[1], own[2], kNoCard}},
      {"a bomb of another month's cards", 0, {own[0], not_held, own[1], kNoCard}},
      {"not a card", 0, {60, kNoCard, kNoCard, kNoCard}},
  };
  for (const Case& c : cases) {
    EXPECT_NE(g->play(c.seat, c.request, false, out), "") << c.what;
    EXPECT_EQ(snapshot(g->table()), before) << c.what;
    EXPECT_EQ(g->phase(), GamePhase::awaiting_play) << c.what;
  }
  // A board choice where the card has no two board cards to choose from.
  for (Serial card : own) {
    // Cards with exactly two board cards of their month are skipped, since naming a board card
    // could be proper for them. The month is the serial divided by four: serial 13 belongs to
    // month 3.
    if (!is_month_card(card) || board_count_of_month(g->table(), card / 4) == 2) continue;
    EXPECT_NE(g->play(0, {card, kNoCard, kNoCard, g->table().board.front().serial}, false, out), "");
    break;
  }
  // Neither question has been asked in this phase, so both answers must be refused, and the
  // snapshot below must still match.
  EXPECT_NE(g->go_stop(0, false), "");
  EXPECT_NE(g->ninth_month(0, true), "");
  EXPECT_EQ(snapshot(g->table()), before);
}

TEST(MatchGameRefusals, ShakeNeedsThreeHeldCardsOfAMonthWithNoneOnTheBoard) {
  // Search seeded deals for a first player holding three cards of a month with none on the board.
  for (std::uint64_t seed = 1; seed < 2000; ++seed) {
    AutoDriver d{Random(seed)};
    auto g = d.start(0);
    if (g->over() || g->phase() != GamePhase::awaiting_play) continue;
    std::vector<Serial> hand = g->table().hand(Side::local);
    for (Serial c : hand) {
      if (!is_month_card(c)) continue;
      std::vector<Serial> month;
      for (Serial h : hand) {
        if (same_month(h, c)) month.push_back(h);
      }
      if (month.size() != 3 || board_count_of_month(g->table(), c / 4) != 0) continue;
      // A shown card that is not held, a repeated card: refused.
      const Serial other = month[0] == c ? month[1] : month[0];
      // Cards are visited in hand order, so c is month[0] and the shown list becomes month[0],
      // month[1], month[1]. The repeat is what makes it wrong.
      EXPECT_NE(g->shake(0, c, {month[0], month[1], other == month[1] ? month[1] : other}), "");
      // The right three cards, but from the seat that is not to act.
      EXPECT_NE(g->shake(1, c, {month[0], month[1], month[2]}), "");
      ASSERT_EQ(g->shake(0, c, {month[0], month[1], month[2]}), "");
      EXPECT_EQ(g->phase(), GamePhase::shaken);
      EXPECT_EQ(g->state().shakes(Side::local), 1);
      // The shaken card, and no other, is played next.
      PutCardMessage out;
      // This card belongs to the shaken month and is held, so only the rule that the shaken card
      // itself comes next can refuse it.
      EXPECT_NE(g->play(0, {month[0] == c ? month[1] : month[0], kNoCard, kNoCard, kNoCard}, false, out), "");
      EXPECT_EQ(g->play(0, {c, kNoCard, kNoCard, kNoCard}, false, out), "");
      EXPECT_EQ(out.CardPut, c);
      return;
    }
  }
  FAIL() << "no deal with a shake found";
}

TEST(MatchGameDeal, EachSeatSeesItsOwnTenCardsAndTheSameBoard) {
  std::uint64_t seed = 3;
  auto g = first_turn_game(seed);
  const DealCards& a = g->deal_for(0);
  const DealCards& b = g->deal_for(1);
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.replacements, b.replacements);
  std::vector<Serial> all(a.board.begin(), a.board.end());
  all.insert(all.end(), a.local.begin(), a.local.end());
  all.insert(all.end(), b.local.begin(), b.local.end());
  std::sort(all.begin(), all.end());
  // After sorting, equal serials stand side by side, so finding no equal neighbours proves that
  // the board and the two hands share no card.
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a card dealt twice";
  for (Serial s : all) EXPECT_TRUE(is_real_card(s));
  // The payload parses back to the same cards.
  const auto parsed = parse_divide_card(g->divide_card_text(1));
  ASSERT_TRUE(parsed);
  // Text made for seat 1 carries that seat's own hand as local, hence the comparison with b and
  // not a.
  EXPECT_EQ(parsed->local, b.local);
}

TEST(MatchGameEnd, BothGoneVoidsTheGame) {
  std::uint64_t seed = 5;
  auto g = first_turn_game(seed);
  g->void_game("both players gone");
  ASSERT_TRUE(g->over());
  EXPECT_EQ(g->end()->kind, GameEndKind::voided);
  // A voided game has no winning seat, which is reported as -1.
  EXPECT_EQ(g->end()->winner, -1);
  PutCardMessage out;
  // The card is really in seat 0's hand, so the refusal comes from the game being over.
  EXPECT_NE(g->play(0, {g->table().hand(Side::local).front(), kNoCard, kNoCard, kNoCard}, false, out), "");
}

}  // namespace
}  // namespace gostop::server

namespace gostop::server {
namespace {

using namespace gostop::match;

// A deck whose deal gives `holder` (0 first player, 1 second) four cards of a month.
std::optional<GameSetup> deal_with_hand_four(int holder) {
  // Tries seeds in order and lets the real open() judge each deal, so the result is the same on
  // every run. If no seed fits, the caller gets an empty optional and must check it.
  for (std::uint64_t seed = 1; seed < 200'000; ++seed) {
    Random rng(seed);
    GameSetup s;
    s.uniques = {1000, 1001};
    s.first_seat = 0;
    s.stake = 1000;
    // A fixed mission, which the test below expects to find again as the strip's type once play
    // goes on.
    s.mission_type = 3;
    s.deck = full_deck();
    rng.shuffle(s.deck);
    MatchGame g(s);
    const Opening o = g.open();
    if (o.kind == Opening::Kind::hand_four && o.seat == holder) return s;
  }
  return std::nullopt;
}

TEST(MatchGameFourOfAMonth, TheHolderStopsAndWinsSevenOrPlaysOn) {
  const auto setup = deal_with_hand_four(0);
  ASSERT_TRUE(setup);
  {
    MatchGame g(*setup);
    const Opening o = g.open();
    ASSERT_EQ(o.kind, Opening::Kind::hand_four);
    Opening next;
    // A refused answer from the other seat must leave the question open, as the holder's answer
    // right after it shows.
    EXPECT_NE(g.four_card_answer(1, false, next), "") << "only the holder answers";
    ASSERT_EQ(g.four_card_answer(0, false, next), "");
    ASSERT_TRUE(g.over());
    EXPECT_EQ(g.end()->kind, GameEndKind::four_of_a_month);
    EXPECT_EQ(g.end()->winner, 0);
    EXPECT_EQ(g.end()->score, kFourCardScore);
  }
  {
    // A fresh game from the same setup is needed, because the one above ended with its answer.
    MatchGame g(*setup);
    g.open();
    Opening next;
    ASSERT_EQ(g.four_card_answer(0, true, next), "");
    EXPECT_FALSE(g.over());
    EXPECT_NE(g.four_card_answer(0, false, next), "") << "answered once";
    // Playing on need not lead straight to a turn, so the checks on phase, actor and mission apply
    // only when it does.
    if (next.kind == Opening::Kind::turn) {
      EXPECT_EQ(g.phase(), GamePhase::awaiting_play);
      EXPECT_EQ(g.actor(), 0);
      EXPECT_EQ(g.strip().type, 3);
    }
  }
}

}  // namespace
}  // namespace gostop::server
