// Move records of every type and source against the place, scale and group each card ends in.
#include <gtest/gtest.h>

#include "table/tests/table_fixture.h"

namespace gostop::table::testing {
namespace {

// Plays one card move per case through the game's move queue and checks where the card has come to
// rest. A case first lays out its `before` cards with plain moves from the deck, then sets the
// turn, queues the move under test and lets time run before anything is read. The result is read
// from the card manager's lists and from the card's own node, so a card drawn in the right place
// but filed in the wrong group still fails. The table at the end supplies the moves with their
// expected places.
struct Placed {
  std::int32_t pos;
  match::Serial serial;
  // Matters only for cards laid on the board (group 11); cards for other groups leave it at 0.
  std::int32_t slot = 0;
};

struct MoveCase {
  const char* name;
  std::vector<Placed> before;
  match::stCARDMOVE move;
  int turn;          // turnSign while the move runs
  float x, y;        // where the card ends
  float width;       // drawn width in units
  std::int32_t pos;  // the group it ends in (11: the board, slot `move.nBOARDINDEX`)
};

class MoveTable : public ::testing::TestWithParam<MoveCase>, public TableFixture {};

// The board's cards are kept in a list of their own, apart from the groups that `group` returns,
// so position 11 has to be picked out here.
std::vector<BtnCard*>* list_of(CardManager& cm, std::int32_t pos) {
  return pos == match::CARDPOS_SLOT ? &cm.board : cm.group(pos);
}

TEST_P(MoveTable, CardEndsInItsGroupAtItsPlace) {
  const MoveCase& c = GetParam();
  t().GameClear(false);
  for (const Placed& p : c.before) move(p.serial, match::CARDPOS_DECK, p.pos, match::CARDMOVE_MOVE, 0, 200, p.slot);
  // The laid-out cards must have arrived before the tested move is queued, because the place of a
  // card depends on those already in its slot or group.
  advance(0.5);
  // Set after GameClear, which leaves the turn sign at -1.
  gm().turnSign = c.turn;
  gm().queue_move(c.move);
  advance(1.5);
  auto* list = list_of(cm(), c.pos);
  // A face-down card has no serial of its own: it is the last one of its group.
  BtnCard* card = c.move.serial() == match::kFaceDown ? list->back() : card_of(c.move.serial());
  ASSERT_NE(card, nullptr);
  EXPECT_NE(std::find(list->begin(), list->end(), card), list->end());
  // A board card is recorded three times: in the board list, in its slot's `lCard` and in its own
  // `boardnum`. All three have to agree.
  if (c.pos == match::CARDPOS_SLOT) {
    const auto& slot = cm().BoardSlot[static_cast<std::size_t>(c.move.nBOARDINDEX)].lCard;
    EXPECT_NE(std::find(slot.begin(), slot.end(), card), slot.end());
    EXPECT_EQ(card->boardnum, c.move.nBOARDINDEX);
  }
  EXPECT_FLOAT_EQ(card->node().position().x, c.x);
  EXPECT_FLOAT_EQ(card->node().position().y, c.y);
  // Scale 1 is 85 units wide, so a board card of width 60 has a scale of about 0.706 and a
  // captured one of 48 about 0.565.
  EXPECT_NEAR(card->node().scale().x * 85.0f, c.width, 1e-3);
  // A card still busy would mean that the 1.5 seconds were too short and that the place read above
  // was not the final one.
  EXPECT_FALSE(card->busy());
  // Cards in the opponent's hand show one common picture. Once played, a card shows its own:
  // PutOntoAPpuk takes 10 out of group 1 and expects the picture of serial 10.
  EXPECT_EQ(card->part("card").sprite_name(), c.pos == match::CARDPOS_P2_HAND
                                                  ? std::string("img_card_0_1")
                                                  : match::card_picture(c.move.serial()));
}

using match::make_move;

// Sums in the x column show the stacking step: a board card moves 17 to the right for each card
// already in its slot, so one card below gives -466 + 17 and two give -742 + 34. In the junk
// groups the step is 20, as StealIntoLocalJunk shows: with one card there already, the stolen one
// lands at -569 instead of -589.
INSTANTIATE_TEST_SUITE_P(
    Types, MoveTable,
    ::testing::Values(
        MoveCase{"DealToLocalHand", {}, make_move(5, 10, 0, match::CARDMOVE_DIVIDE, 100, 200), 2, -1091.5f, -621, 110, 0},
        MoveCase{"DealToOpponentHand", {}, make_move(52, 10, 1, match::CARDMOVE_DIVIDE, 100, 200), 2, -140.5f, -22, 23, 1},
        MoveCase{"DealToBoard", {}, make_move(5, 10, 11, match::CARDMOVE_DIVIDE, 100, 200, 4), 2, -674, -369, 60, 11},
        MoveCase{"PutOntoACard", {{0, 5}, {11, 6, 3}}, make_move(5, 0, 11, match::CARDMOVE_PUT, 0, 400, 3), 0,
                 -466 + 17, -259, 60, 11},
        MoveCase{"ThrowOntoAnEmptySlot", {{0, 5}}, make_move(5, 0, 11, match::CARDMOVE_THROW, 0, 400, 7), 0, -397,
                 -369, 60, 11},
        MoveCase{"FlipOntoACard", {{11, 6, 9}}, make_move(7, 10, 11, match::CARDMOVE_TURN, 600, 400, 9), 0, -398 + 17,
                 -151, 60, 11},
        MoveCase{"FlipOntoAnEmptySlot", {}, make_move(7, 10, 11, match::CARDMOVE_TURN_THROW, 600, 400, 10), 1, -957,
                 -214, 60, 11},
        MoveCase{"PutOntoAPpuk", {{1, 52}, {11, 8, 2}, {11, 9, 2}}, make_move(10, 1, 11, match::CARDMOVE_PUT_BBUCK, 0, 400, 2),
                 1, -742 + 34, -259, 60, 11},
        MoveCase{"FlipOntoAPpuk", {{11, 8, 2}, {11, 9, 2}}, make_move(10, 10, 11, match::CARDMOVE_TURN_BBUCK, 600, 400, 2),
                 1, -742 + 34, -259, 60, 11},
        MoveCase{"BombPut", {{0, 12}, {11, 13, 6}}, make_move(12, 0, 11, match::CARDMOVE_PUT_BOMB, 0, 400, 6), 0,
                 -811 + 17, -151, 60, 11},
        MoveCase{"CaptureToLocalBrights", {{11, 0, 0}}, make_move(0, 11, 2, match::CARDMOVE_MOVE, 0, 200), 0, -1100,
                 -480, 48, 2},
        MoveCase{"CaptureToOpponentJunk", {{11, 2, 5}}, make_move(2, 11, 9, match::CARDMOVE_MOVE, 0, 200), 1, -589, -40,
                 48, 9},
        MoveCase{"BonusFromTheDeckToJunk", {}, make_move(49, 10, 8, match::CARDMOVE_MOVE, 0, 200), 0, -589, -480, 48, 8},
        MoveCase{"StealIntoLocalJunk", {{8, 2}, {9, 3}}, make_move(3, 9, 8, match::CARDMOVE_STEAL, 0, 200), 0, -569,
                 -480, 48, 8},
        MoveCase{"AnimalIntoJunk", {{4, 32}}, make_move(32, 4, 8, match::CARDMOVE_MOVE, 0, 200), 0, -589, -480, 48, 8},
        MoveCase{"GatherOnTheBoard", {{11, 20, 0}, {11, 21, 4}}, make_move(21, 11, 11, match::CARDMOVE_MOVE, 0, 200, 0),
                 2, -676 + 17, -151, 60, 11},
        MoveCase{"WaitMove", {{11, 20, 0}}, make_move(21, 10, 11, match::CARDMOVE_WAIT, 0, 200, 0), 2, -676 + 17, -151,
                 60, 11}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::table::testing
