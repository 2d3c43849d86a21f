/*
 * Turns a list of card moves into the times at which groups are laid out again. Each rule in
 * DelaySort searches backwards for its last match by list place, even if an earlier move ends
 * later, and records that move's end time plus a delay; without a match it adds nothing. Entries
 * come out in rule order, not sorted by time.
 */
#include "match/table/relayout.h"

#include <functional>

#include "match/table/table_model.h"

namespace gostop::match {

namespace {

const stCARDMOVE* last_of(std::span<const stCARDMOVE> moves, const std::function<bool(const stCARDMOVE&)>& pred) {
  for (size_t i = moves.size(); i-- > 0;) {
    if (pred(moves[i])) return &moves[i];
  }
  return nullptr;
}

std::int64_t end_of(const stCARDMOVE& m) { return m.nSTARTDELAY + m.nPLAYINGTIME; }

// apply_move carries out these two types on the turn side's hand without reading their positions,
// so those fields must not trigger a rule.
bool real_move(const stCARDMOVE& m) { return m.nMOVETYPE != CARDMOVE_DELETE && m.nMOVETYPE != CARDMOVE_CREATE; }

}  // namespace

std::vector<Relayout> DelaySort(std::span<const stCARDMOVE> moves, bool bDivide) {
  using G = Relayout::Group;
  std::vector<Relayout> out;
  auto add = [&](G g, const stCARDMOVE* m, std::int64_t extra) {
    // A local hand move starting at 100 and playing for 200 gives 100 + 200 + 200 = 500.
    if (m) out.push_back({g, end_of(*m) + extra, g == G::board_slot_left ? m->serial() : kNoCard});
  };
  auto into = [&](std::int32_t pos) {
    return last_of(moves, [pos](const stCARDMOVE& m) { return real_move(m) && m.nTO_POS == pos; });
  };
  if (!bDivide) add(G::local_hand, into(CARDPOS_P1_HAND), 200);
  add(G::local_hand,
      last_of(moves, [](const stCARDMOVE& m) { return real_move(m) && m.nFROM_POS == CARDPOS_P1_HAND; }), 200);
  add(G::opponent_hand, into(CARDPOS_P2_HAND), 0);
  add(G::deck, into(CARDPOS_DECK), 0);
  add(G::local_piles, last_of(moves, [](const stCARDMOVE& m) {
        return real_move(m) && is_pile_pos(m.nTO_POS) && m.nTO_POS % 2 == 0;
      }), 0);
  add(G::opponent_piles, last_of(moves, [](const stCARDMOVE& m) {
        return real_move(m) && is_pile_pos(m.nTO_POS) && m.nTO_POS % 2 == 1;
      }), 0);
  add(G::board_slot_left,
      last_of(moves, [](const stCARDMOVE& m) { return real_move(m) && m.nFROM_POS == CARDPOS_SLOT; }), 0);
  add(G::all_board_slots, into(CARDPOS_SLOT), 0);
  add(G::waiting_area, into(CARDPOS_WAIT), 0);
  return out;
}

}  // namespace gostop::match
