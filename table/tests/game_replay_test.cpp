// Whole games driven through the table: a full-knowledge model plays both seats with the automatic
// choices, the local seat's own model receives the same messages, and every record that model
// carries out is animated on the table; the local turns, choices, Go and Stop run through the
// table's marks and dialogs, and each game ends with the result dialog. After every settled step
// the table must hold every card exactly once, at rest where its group puts it, and agree with the
// seat's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "match/autoplay/auto_choice.h"
#include "match/autoplay/random.h"
#include "match/deal/deal_message.h"
#include "match/deal/opening_board.h"
#include "match/play/hand_marks.h"
#include "match/play/touch.h"
#include "match/model/match_model.h"
#include "match/score/score_rules.h"
#include "match/score/turn_check.h"
#include "match/steal/junk_steal.h"
#include "match/table/piles_of.h"
#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// Seat 0 is the local player and seat 1 the opponent in every array here. Decisions are taken from
// `full`, which knows all cards; `view` gets the same plays and is the model the table is bound
// to.
class GameReplay : public ::testing::TestWithParam<std::uint64_t>, public TableFixture {
 protected:
  static constexpr std::int64_t kUnique[2] = {kLocal, kOpponent};

  // Animates what the local model did since the last step and lets it settle.
  void show_step(const std::string& step, bool divide = false) {
    // The moves are copied out because the journal is cleared below; left in place, they would be
    // queued again by the next step.
    std::vector<match::stCARDMOVE> batch;
    for (const auto& entry : view.journal()) {
      // The sign is set for each entry just before its move is queued, since one journal can hold
      // moves of both sides.
      gm().turnSign = entry.turn == match::Side::local ? 0 : 1;
      gm().queue_move(entry.move);
      batch.push_back(entry.move);
    }
    view.clear_journal();
    gm().DelaySort(batch, divide);
    std::int64_t end_ms = 0;
    // Moves overlap, so the wait follows the latest end and not the sum: a last move starting at
    // 300 ms and playing 200 ms gives 500 ms, and the table advances 1.0 s. An empty batch still
    // advances 0.5 s.
    for (const auto& mv : batch) end_ms = std::max(end_ms, mv.nSTARTDELAY + mv.nPLAYINGTIME);
    advance(static_cast<double>(end_ms) / 1000.0 + 0.5);
    // Only the deal passes `divide`. The hand is sorted once its cards have landed and gets 0.3 s
    // to settle before the check, because turn() expects the table's hand in sorted order.
    if (divide) {
      cm().myhand_Sort();
      advance(0.3);
    }
    // The check's result is kept and the records are written out first, so that a failure can name
    // the moves which led to it.
    const std::string problem = t().check_settled();
    std::string records;
    for (const auto& mv : batch) {
      records += std::to_string(mv.serial()) + " " + std::to_string(mv.nFROM_POS) + "->" + std::to_string(mv.nTO_POS) +
                 "[" + std::to_string(mv.nBOARDINDEX) + "] type " + std::to_string(mv.nMOVETYPE) + " at " +
                 std::to_string(mv.nSTARTDELAY) + "+" + std::to_string(mv.nPLAYINGTIME) + "; ";
    }
    ++steps;
    ASSERT_EQ(problem, "") << "after " << step << " (" << steps << " steps): " << records;
  }

  // The result comes back through `play` because gtest's fatal assertions need a function
  // returning void. It is the full model's result; the view's play only has to reach the same
  // outcome.
  void both_play(int seat, const match::PutCardMessage& m, match::CardPlay& play) {
    play = full.play(seat, m);
    const match::CardPlay mine = view.play(seat, m);
    ASSERT_NE(play.outcome, match::PlayOutcome::rejected) << play.error;
    ASSERT_EQ(mine.outcome, play.outcome) << mine.error;
  }

  // Both models must steal the same number, or they drift apart. The caller runs show_step
  // afterwards to animate what the view journalled.
  void steal(int seat, int count) {
    full.steal(seat, count);
    view.steal(seat, count);
  }

  // One turn of `seat`; false when both hands are empty.
  void turn(int seat, int& next) {
    // The turn passes to the other seat by default, so a seat with an empty hand simply hands
    // over. Only a bonus card played with cards still in hand gives the same seat another turn.
    next = 1 - seat;
    const match::Side player = full.side_of(seat);
    std::vector<match::Serial> hand = full.table().hand(player);
    if (hand.empty()) return;
    // Sorting comes before the marks are made: `hand` and `marks` are read with the same index,
    // and the local hand is compared with the table's card by card.
    match::sort_hand(hand);
    const auto marks = match::SetCardState(hand, full.table(), full.state().arCheckMonth, {});
    const std::size_t idx = match::AutoMode(hand, marks);
    match::PutCardMessage m;
    m.unique = kUnique[seat];
    m.CardPut = hand[idx];
    if (seat == 0) {
      // The local player's turn runs on the table: marks, the auto-mode touch, and the choice
      // dialog answering by itself.
      std::vector<match::Serial> shown;
      for (BtnCard* c : cm().myhand) shown.push_back(c->cardSerial);
      ASSERT_EQ(shown, hand);
      t().start_turn(true, marks);
      match::Serial touched = match::kNoCard;
      // The handler is installed before AutoMode runs, so its touch is caught. Without a touch the
      // value stays kNoCard and the comparison fails.
      t().requests.hand_card_touched = [&](BtnCard& c) { touched = c.cardSerial; };
      gm().AutoMode(0.0f);
      advance(1.2);
      ASSERT_EQ(touched, m.CardPut);
      EXPECT_FALSE(t().ani.running(match::ANI_TIMER));
    }
    const match::TouchAction a = match::touch_hand_card(hand, full.table(), m.CardPut, marks[idx]);
    // A shake is entered in both models before the play, and the message then carries CardPut
    // without the second and third card. Those two are filled in only when the touch asks for
    // neither a shake nor a choice.
    if (a.kind == match::TouchAction::Kind::shake) {
      full.shake(seat);
      view.shake(seat);
    } else if (a.kind == match::TouchAction::Kind::capture_choice) {
      // kNoCard means that SetPChoice did not settle the choice. The local seat then opens the
      // dialog and lets it time out, which must send the first candidate; the opponent takes
      // auto_capture_choice.
      match::Serial c = match::SetPChoice(a.choice1, a.choice2);
      if (c == match::kNoCard && seat == 0) {
        // Clearing first lets the comparison cover the whole list, so an extra message fails the
        // test as well as a missing one.
        sent.clear();
        t().popup.nPutCard = m.CardPut;
        t().popup.open_capture_choice(a.choice1, a.choice2);
        advance(5.5);
        ++dialogs;
        EXPECT_EQ(sent, std::vector<std::string>{"PutCard 1001 " + std::to_string(m.CardPut) + " -1 -1 " +
                                                 std::to_string(a.choice1)});
        c = a.choice1;
      }
      m.CardBoard = c == match::kNoCard ? match::auto_capture_choice(a.choice1, a.choice2) : c;
    } else {
      m.CardPut2 = a.CardPut2;
      m.CardPut3 = a.CardPut3;
    }
    // The flips are read from the full model's deck before the play changes it. The view learns
    // them from the message, as a client would.
    m.TurnCard = match::flips_from_deck(full.table(), m.CardPut);
    match::CardPlay play;
    ASSERT_NO_FATAL_FAILURE(both_play(seat, m, play));
    // The play's effects on their slots.
    for (const match::PlayEvent& e : play.events) {
      t().ani.Board = e.slot;
      gm().aniStarting(kUnique[seat], e.effect, static_cast<float>(e.at_ms));
      ++effects;
    }
    ASSERT_NO_FATAL_FAILURE(show_step("play " + match::put_card_text(m)));
    // A bonus card steals one junk card unless it was played from an empty hand. The turn then
    // either stays with the seat or, with no cards left, goes straight to the end-of-turn check
    // without a capture step.
    if (play.outcome == match::PlayOutcome::bonus_played) {
      if (!play.hand_was_empty) {
        steal(seat, 1);
        ASSERT_NO_FATAL_FAILURE(show_step("bonus steal"));
      }
      if (!full.table().hand(player).empty()) {
        next = seat;
        return;
      }
      ASSERT_NO_FATAL_FAILURE(end_of_turn(seat));
      return;
    }
    // The flipped card left two candidates. The second message names the chosen board card and the
    // card already flipped, and its result replaces `play`, so the capture below works on the
    // finished play.
    if (play.outcome == match::PlayOutcome::choice_needed) {
      match::PutCardMessage second;
      second.unique = kUnique[seat];
      const match::Serial c = match::SetPChoice(play.candidate1, play.candidate2);
      second.CardBoard = c == match::kNoCard ? match::auto_capture_choice(play.candidate1, play.candidate2) : c;
      second.TurnCard[0] = full.state().BoardTurnCard;
      ASSERT_NO_FATAL_FAILURE(both_play(seat, second, play));
      ASSERT_NO_FATAL_FAILURE(show_step("choice"));
    }
    // The local model's capture runs as the table's timed capture step.
    const match::CaptureResult c = full.capture(seat, play);
    // The starting value stands for a step that never calls back: the full model must then report
    // "none" too. Otherwise the list the table's step hands over has to equal the full model's.
    std::string steal_list = "none";
    t().capture.steal = [&](std::int64_t unique, std::int64_t delay, const std::string& list, bool bZoker) {
      EXPECT_EQ(unique, kUnique[seat]);
      EXPECT_EQ(delay, 500);
      EXPECT_FALSE(bZoker);
      steal_list = list;
    };
    t().capture.SetBoardMove(kUnique[seat], play.zzok, play.ddadak, play.first_double, 0.0f);
    // The capture step was started with a delay of 0, so a short advance runs it before its list
    // is compared and its moves are shown.
    advance(0.05);
    ASSERT_EQ(steal_list, c.steal_list);
    ASSERT_NO_FATAL_FAILURE(show_step("capture"));
    if (const int n = match::steal_count(c.steal_entries); n > 0) {
      steal(seat, n);
      ASSERT_NO_FATAL_FAILURE(show_step("steal"));
    }
    ASSERT_NO_FATAL_FAILURE(end_of_turn(seat));
  }

  // The end-of-turn check of the rules core, its questions answered on the table: the ninth-month
  // question by its time-out, the first Go/Stop decision of each player by Go (pressed), the next by
  // Stop (the local player's by the dialog's time-out); the game's end opens the result dialog.
  void end_of_turn(int seat) {
    // Only the ninth-month question goes round again, because its answer can change the piles
    // being scored. Every other result returns, and the bound stops a question that keeps coming
    // back.
    for (int round = 0; round < 16 && !over; ++round) {
      match::TurnCheckInput in;
      in.player = full.side_of(seat);
      for (int s = 0; s < 2; ++s) {
        const match::Side side = full.side_of(s);
        match::TurnCheckPlayer& tp = side == match::Side::local ? in.local : in.opponent;
        tp.piles = match::piles_of(full.table(), side);
        tp.hand_size = static_cast<int>(full.table().hand(side).size());
        tp.target = target[static_cast<std::size_t>(s)];
        tp.go_count = go[static_cast<std::size_t>(s)];
        tp.shake_count = full.state().shakes(side);
        tp.ppuk_count = full.state().ppuk(side);
        tp.money = 1'000'000'000'000;
      }
      in.ninth_month_asked = ninth_asked;
      in.stake = 1000;
      const match::TurnOutcome o = match::check_end_of_turn(in);
      // The decider need not be the seat that just played, so counts, targets and dialogs below go
      // by `d` and not by `seat`.
      const int decider = o.decider == match::Side::local ? 0 : 1;
      const auto d = static_cast<std::size_t>(decider);
      switch (o.result) {
        case match::TurnResult::turn_end:
          return;
        case match::TurnResult::nagari:
          gm().aniStarting(kUnique[seat], match::ANI_NAGARI, 0);
          gm().nagari(o.nagari);
          over = true;
          ending = "nagari";
          return;
        case match::TurnResult::ninth_month_question:
          ninth_asked = true;
          if (decider == 0) {
            sent.clear();
            t().popup.open_ninth_month();
            advance(5.2);
            EXPECT_EQ(sent, std::vector<std::string>{"9CardMove 1001 1"});
          }
          // The view follows only when the full model really moved the card; otherwise there is
          // nothing to animate.
          if (full.move_ninth_month(decider)) {
            view.move_ninth_month(decider);
            ASSERT_NO_FATAL_FAILURE(show_step("ninth month"));
          }
          continue;
        case match::TurnResult::go_stop_offer:
        case match::TurnResult::opponent_go_stop: {
          // A player's first offer is always answered with Go, which raises the count, so a later
          // offer to the same player takes the Stop path below.
          if (go[d] == 0) {
            if (decider == 0) {
              sent.clear();
              t().popup.open_go_stop(1);
              t().popup.objDUWGO->find_as<platform::Button>("btn_GO")->click();
              EXPECT_EQ(sent, std::vector<std::string>{"GoStop 1001 1"});
            }
            // The score at the moment of the call gives the new target, which goes into the next
            // check together with the count.
            const match::GoCall g = match::call_go(go[d], match::score_points(match::piles_of(full.table(), o.decider)));
            go[d] = g.go_count;
            target[d] = g.target;
            t().ani.nGo = g.go_count;
            (decider == 0 ? t().ani.nMyGo : t().ani.nYourGO) = g.go_count;
            if (g.effect) gm().aniStarting(kUnique[decider], *g.effect, 0);
            ++gos;
            return;
          }
          if (decider == 0) {
            sent.clear();
            t().popup.open_go_stop(go[d]);
            advance(10.2);
            EXPECT_EQ(sent, std::vector<std::string>{"GoStop 1001 0"});
          }
          // The outcome of stopping is worked out from the same input that produced the offer, so
          // score and piles belong to one moment.
          const match::TurnOutcome stop = match::stop_outcome(in, o.decider);
          finish(decider == 0, stop);
          return;
        }
        default:
          finish(decider == 0, o);
          return;
      }
    }
  }

  // Setting `over` ends both the end-of-turn loop and the turn loop of the test.
  void finish(bool local_won, const match::TurnOutcome& o) {
    over = true;
    ending = local_won ? "win" : "loss";
    if (o.final_score) {
      t().ani.Bak = local_won ? 1 : 0;
      const auto& m = o.final_score->marks;
      // The marks exist only with a final score, and their effects are started under the winner's
      // id.
      if (m.gwang_bak) gm().aniStarting(kUnique[local_won ? 0 : 1], match::ANI_GWANGBAK, 0);
      if (m.pi_bak) gm().aniStarting(kUnique[local_won ? 0 : 1], match::ANI_PEEBAK, 0);
      if (m.go_bak) gm().aniStarting(kUnique[local_won ? 0 : 1], match::ANI_GOBAK, 0);
    }
    // The 64-bit score is capped before it is narrowed to 32 bits: 3,000,000,000 would not fit and
    // is shown as 1,000,000,000.
    t().show_result(local_won, static_cast<std::int32_t>(std::min<std::int64_t>(o.score, 1'000'000'000)));
    EXPECT_TRUE(t().result.shown());
    advance(5.3);
    EXPECT_FALSE(t().result.shown());
  }

  match::MatchModel full{match::Knowledge::full, 0};
  match::MatchModel view{match::Knowledge::seat_view, 0};
  int steps = 0;
  std::array<int, 2> go{};
  std::array<int, 2> target{match::kStartTarget, match::kStartTarget};
  bool ninth_asked = false;
  bool over = false;
  std::string ending;
  int gos = 0;
  int dialogs = 0;
  int effects = 0;
};

TEST_P(GameReplay, EveryCardStaysInOnePlaceThroughAWholeGame) {
  match::Random rng(GetParam());
  // Odd seeds let the opponent begin and even seeds the local player.
  const int first = static_cast<int>(GetParam() % 2);
  full.reset();
  view.reset();
  // The journal is switched on before the deal, since show_step animates only what is recorded
  // there.
  view.set_journal(true);
  t().bind_model(view.table(), view.state());
  t().GameClear(false);
  advance(0.2);
  ASSERT_EQ(t().check_settled(), "");

  // Only the full model's deck is shuffled. The view gets the deal through seat_deal, so it never
  // reads the real order.
  rng.shuffle(full.table().deck);
  const match::DealCards dealt = match::deal_from_top(full.table(), first == 0);
  ASSERT_TRUE(full.deal(dealt, first == 0));
  ASSERT_TRUE(view.deal(match::seat_deal(dealt, true), first == 0));
  // The replacements are found after the deal but before either board is tidied, and both models
  // get the same list.
  const std::vector<match::Serial> replacements = match::replacements_needed(full.table(), first == 0);
  ASSERT_NO_FATAL_FAILURE(show_step("deal", true));
  full.tidy_opening_board(first == 0, replacements);
  view.tidy_opening_board(first == 0, replacements);
  ASSERT_NO_FATAL_FAILURE(show_step("opening board"));
  EXPECT_EQ(cm().myhand.size(), 10u);

  int seat = first;
  for (int guard = 0; guard < 60 && !over; ++guard) {
    int next = seat;
    ASSERT_NO_FATAL_FAILURE(turn(seat, next));
    seat = next;
  }
  ASSERT_TRUE(over) << "the game did not end";
  RecordProperty("ending", ending);
  RecordProperty("go_calls", gos);
  RecordProperty("choice_dialogs", dialogs);
  RecordProperty("play_effects", effects);
  // The other seeds just record their counts, because a shuffle need not lead to a choice or a Go.
  if (GetParam() == 1) {
    // This deal goes through the capture choice dialog, the effects of its plays and a Go.
    EXPECT_GT(dialogs, 0);
    EXPECT_GT(effects, 0);
    EXPECT_GT(gos, 0);
  }
  std::size_t cards_seen = cm().myhand.size() + cm().yourhand.size() + cm().board.size() + cm().center.size();
  for (std::int32_t p = 2; p <= 9; ++p) cards_seen += cm().group(p)->size();
  // Bomb cards lie in the counted groups on top of the 51 real ones, so two of them make the
  // expected total 53.
  EXPECT_EQ(cards_seen, 51u + cm().mybombcard.size() + cm().yourbombcard.size());
  // No moves are left to show here, so this is one more settled check before the table is cleared.
  ASSERT_NO_FATAL_FAILURE(show_step("end"));
  t().GameClear(false);
  advance(0.2);
  EXPECT_EQ(cm().center.size(), 51u);
}

// The range excludes its end, so seeds 1 to 24 run, twelve for each starting seat.
INSTANTIATE_TEST_SUITE_P(Seeds, GameReplay, ::testing::Range<std::uint64_t>(1, 25));

}  // namespace
}  // namespace gostop::table::testing
