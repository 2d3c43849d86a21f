#pragma once
// One side's model of a match: the table, the controller's turn fields and the mission strip,
// with the operations every side carries out on the same messages. A server keeps one with
// full knowledge; each client keeps one for its own seat.

#include <span>
#include <vector>

#include "match/capture/capture_step.h"
#include "match/deal/deal_message.h"
#include "match/deal/mission.h"
#include "match/play/card_play.h"
#include "match/play/put_card_message.h"
#include "match/play/turn_state.h"
#include "match/table/table_model.h"

namespace gostop::match {

class MatchModel {
 public:
  // A record carried out on the table, with the side whose turn it was.
  struct JournalEntry {
    stCARDMOVE move;
    Side turn = Side::local;
  };

  MatchModel() = default;
  MatchModel(Knowledge knowledge, int local_seat) : local_seat_(local_seat) { table_.knowledge = knowledge; }

  int local_seat() const { return local_seat_; }
  Side side_of(int seat) const { return seat == local_seat_ ? Side::local : Side::opponent; }
  Table& table() { return table_; }
  const Table& table() const { return table_; }
  TurnState& state() { return state_; }
  const TurnState& state() const { return state_; }
  const MissionStrip& strip() const { return strip_; }

  // Table reset before a deal: every card in the deck, the turn fields and mission cleared.
  void reset();
  // The deal as this side receives it; the local hand is sorted afterwards (a full model sorts
  // both). False when a deal move cannot be carried out.
  bool deal(const DealCards& cards, bool local_first);
  // The opening board tidy with the replacement cards of the deal.
  void tidy_opening_board(bool local_first, const std::vector<Serial>& replacements);
  // The game's mission, with bonus cards already in a junk pile counted at once.
  void set_mission(int type);
  // A shake announced by the seat: its shake count rises by one.
  void shake(int seat);
  // A card-play reply for the seat.
  CardPlay play(int seat, const PutCardMessage& m);
  // The same into `out`, reusing its lists.
  void play(int seat, const PutCardMessage& m, CardPlay& out);
  // The capture step after a play, with the mission check and the combination check.
  CaptureResult capture(int seat, const CardPlay& play);
  // The same into `out`, reusing its lists.
  void capture(int seat, const CardPlay& play, CaptureResult& out);
  // The junk steal of `count` junk by the seat: the cards taken, in order.
  std::vector<Serial> steal(int seat, int count);
  // The same into `taken`, reusing its storage.
  void steal(int seat, int count, std::vector<Serial>& taken);
  // A card counted for the mission as captured by the seat.
  void mission_capture(int seat, Serial card);
  // The ninth-month animal moved from the seat's animal pile to its junk pile.
  bool move_ninth_month(int seat);

  // With the journal on, every record carried out is kept, so that a copy of the table taken
  // before a step can be brought to the same state record by record.
  void set_journal(bool on) { journal_on_ = on; }
  const std::vector<JournalEntry>& journal() const { return journal_; }
  void clear_journal() { journal_.clear(); }

 private:
  void note(const std::vector<stCARDMOVE>& moves, Side turn);
  void note(const stCARDMOVE& move, Side turn);

  bool journal_on_ = false;
  std::vector<JournalEntry> journal_;
  int local_seat_ = 0;
  Table table_;
  TurnState state_;
  MissionStrip strip_;
};

}  // namespace gostop::match
