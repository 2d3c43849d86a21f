/*
 * Carries out each step of a match on one side's table and keeps the turn fields and mission strip
 * in step with it. Seats are turned into sides first, and the rule functions then work on the
 * shared table_ and state_. Moves made are handed to note(), which records them only while the
 * journal is on. A capture takes the result of the play before it and also reads the turn fields
 * that play left behind.
 */
#include "match/model/match_model.h"

#include "match/deal/opening_board.h"
#include "match/score/combination_check.h"
#include "match/steal/junk_steal.h"
#include "match/table/piles_of.h"

namespace gostop::match {

void MatchModel::note(const std::vector<stCARDMOVE>& moves, Side turn) {
  if (!journal_on_) return;
  for (const auto& m : moves) journal_.push_back({m, turn});
}

void MatchModel::note(const stCARDMOVE& move, Side turn) {
  if (journal_on_) journal_.push_back({move, turn});
}

// The knowledge level, the local seat and the journal survive a reset; clear_journal empties the
// records separately.
void MatchModel::reset() {
  reset_table_into(table_, table_.knowledge);
  state_ = TurnState{};
  strip_ = MissionStrip{};
}

bool MatchModel::deal(const DealCards& cards, bool local_first) {
  const std::vector<stCARDMOVE> moves = deal_moves(cards, local_first);
  const bool all = apply_moves(table_, moves, Side::local) == kDealMoveCount;
  note(moves, Side::local);
  sort_hand(table_.hand(Side::local));
  // In a seat view the opponent's hand stays in dealt order.
  if (table_.knowledge == Knowledge::full) sort_hand(table_.hand(Side::opponent));
  return all;
}

void MatchModel::tidy_opening_board(bool local_first, const std::vector<Serial>& replacements) {
  DivideZoker zoker(replacements);
  // The qualified name is needed because the member function hides the free one.
  for (const OpeningRound& r : gostop::match::tidy_opening_board(table_, local_first, zoker)) {
    note(r.gather_moves, Side::local);
    note(r.bonus_moves, Side::local);
    note(r.replacement_moves, Side::local);
  }
}

void MatchModel::set_mission(int type) {
  MissionSetup setup = SetMission(table_, type);
  // The strip must be in place before the loop, which counts the captured cards on strip_.
  strip_ = std::move(setup.strip);
  for (const auto& [side, serial] : setup.already_captured) CheckMissionUser(strip_, side, serial);
}

// A bomb raises the same count inside SetCardPut, so it needs no call here.
void MatchModel::shake(int seat) { ++state_.shakes(side_of(seat)); }

CardPlay MatchModel::play(int seat, const PutCardMessage& m) {
  CardPlay p;
  play(seat, m, p);
  return p;
}

void MatchModel::play(int seat, const PutCardMessage& m, CardPlay& out) {
  store_choice(state_, m);
  SetCardPut(table_, state_, PlayContext{side_of(seat)}, m, out);
  // A rejected play leaves out.moves empty, so nothing is journaled.
  note(out.moves, side_of(seat));
}

CaptureResult MatchModel::capture(int seat, const CardPlay& play) {
  CaptureResult c;
  capture(seat, play, c);
  return c;
}

void MatchModel::capture(int seat, const CardPlay& play, CaptureResult& out) {
  const Side side = side_of(seat);
  SetBoardMove(table_, state_, CaptureInput{side, play.zzok, play.ddadak, play.first_double}, out);
  note(out.moves, side);
  for (Serial s : out.captured) CheckMissionUser(strip_, side, s);
  CombinationInput ci;
  ci.player = side;
  ci.captured = out.captured;
  ci.player_piles = piles_of(table_, side);
  ci.other_piles = piles_of(table_, other_side(side));
  // The flag from earlier captures goes in, and the result replaces it for the next one.
  ci.mungdda_played = state_.bMungdda;
  // A model shows no effects: only the flag the effects leave behind is kept.
  state_.bMungdda = mungdda_played_after(ci);
}

std::vector<Serial> MatchModel::steal(int seat, int count) {
  std::vector<Serial> taken;
  steal(seat, count, taken);
  return taken;
}

void MatchModel::steal(int seat, int count, std::vector<Serial>& taken) {
  const Side thief = side_of(seat);
  const Side victim = other_side(thief);
  select_stolen_junk(table_.pile(junk_pos(victim)), count, taken);
  // Walks the chosen list, not the pile, since each move takes a card out of that pile.
  for (Serial c : taken) {
    const stCARDMOVE m = make_move(c, junk_pos(victim), junk_pos(thief), CARDMOVE_STEAL, 0, 200);
    if (apply_move(table_, m, thief)) note(m, thief);
    CheckMissionUser(strip_, thief, c);
  }
}

void MatchModel::mission_capture(int seat, Serial card) { CheckMissionUser(strip_, side_of(seat), card); }

bool MatchModel::move_ninth_month(int seat) {
  const Side side = side_of(seat);
  const stCARDMOVE m = make_move(kNinthMonthAnimal, animal_pos(side), junk_pos(side), CARDMOVE_MOVE, 0, 200);
  // A move that cannot be applied leaves no journal record.
  if (!apply_move(table_, m, side)) return false;
  note(m, side);
  return true;
}

}  // namespace gostop::match
