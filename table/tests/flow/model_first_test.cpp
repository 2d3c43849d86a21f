// Every message changes the client's model at once; the table shows the change afterwards at its
// own pace. The deal's opening tidy and a play's capture with its junk steal are on the model the
// moment their message arrives, before the table has shown them.
#include <gtest/gtest.h>

#include "match/capture/capture_step.h"
#include "match/autoplay/random.h"
#include "match/deal/deal_message.h"
#include "match/deal/opening_board.h"
#include "match/play/card_play.h"
#include "match/steal/junk_steal.h"
#include "table/tests/flow/scripted_game.h"

namespace gostop::table::flow::testing {
namespace {

class ModelFirst : public FlowFixture, public ::testing::Test {
 protected:
  // The client's model shows what the server's full table holds.
  std::string differs(const match::MatchModel& full) {
    const match::Table& mine = gm().model().table();
    const match::Table& all = full.table();
    if (mine.hand(match::Side::local) != all.hand(match::Side::local)) return "local hand";
    if (mine.piles != all.piles) return "piles";
    if (mine.slots != all.slots) return "board";
    if (mine.deck.size() != all.deck.size()) return "deck size";
    return {};
  }
};

TEST_F(ModelFirst, TheOpeningTidyIsOnTheModelBeforeTheDealHasSettled) {
  seat_both();
  int tidied = 0;
  for (std::uint64_t seed = 1; seed < 40 && tidied < 3; ++seed) {
    // The server's deal and opening tidy, as the scripted server makes them.
    match::MatchModel full{match::Knowledge::full, 0};
    full.reset();
    match::Random rng(seed);
    rng.shuffle(full.table().deck);
    match::DealCards d = match::deal_from_top(full.table(), true);
    full.deal(d, true);
    const std::vector<match::Serial> replacements = match::replacements_needed(full.table(), true);
    for (std::size_t i = 0; i < d.replacements.size(); ++i) {
      d.replacements[i] = i < replacements.size() ? replacements[i] : match::kNoCard;
    }
    const match::Table dealt = full.table();
    full.tidy_opening_board(true, replacements);
    const bool tidy_moves = dealt.slots != full.table().slots || dealt.piles != full.table().piles;

    reply("200500", 0);
    advance(2.2);
    reply("200700", 0, std::to_string(kLocal) + "|");
    reply("201000", 0, match::divide_card_payload(match::seat_deal(d, true)));
    EXPECT_EQ(differs(full), "") << "seed " << seed;
    if (tidy_moves) ++tidied;
    advance(5.0);
    EXPECT_EQ(table().check_settled(), "") << "seed " << seed;
    EXPECT_EQ(differs(full), "") << "seed " << seed;
  }
  EXPECT_GT(tidied, 0);
}

TEST_F(ModelFirst, ACaptureAndItsStealAreOnTheModelWhenThePlayArrives) {
  seat_both();
  int captures = 0;
  for (std::uint64_t seed = 1; seed < 40 && captures < 3; ++seed) {
    ScriptedGame game(*this, seed);
    if (!game.deal(0)) continue;
    match::MatchModel& full = game.full();
    // The first card of the local hand that matches exactly one board card.
    match::PutCardMessage m;
    m.unique = kLocal;
    for (match::Serial c : full.table().hand(match::Side::local)) {
      if (match::is_month_card(c) && match::board_count_of_month(full.table(), c / 4) == 1) m.CardPut = c;
    }
    if (m.CardPut == match::kNoCard) continue;
    m.TurnCard = match::flips_from_deck(full.table(), m.CardPut);
    reply("201600", 0, std::to_string(kLocal) + "|");
    const match::CardPlay play = full.play(0, m);
    if (play.outcome != match::PlayOutcome::capture) continue;
    const match::CaptureResult c = full.capture(0, play);
    if (const int n = match::steal_count(c.steal_entries); n > 0) full.steal(0, n);
    reply("210000", 0, match::put_card_text(m) + "|");
    EXPECT_EQ(differs(full), "") << "seed " << seed;
    EXPECT_NE(table().check_settled(), "") << "seed " << seed << ": the table shows the capture later";
    requests.take();
    advance(4.0);
    EXPECT_EQ(table().check_settled(), "") << "seed " << seed;
    EXPECT_EQ(differs(full), "") << "seed " << seed;
    ++captures;
  }
  EXPECT_GT(captures, 0);
}

}  // namespace
}  // namespace gostop::table::flow::testing
