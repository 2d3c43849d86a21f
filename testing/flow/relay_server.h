// A scripted server between two headless clients of one process: it keeps the full table, deals
// from a seeded deck, and answers each client's requests by sending the replies to both, as the
// real server does, so that the two clients play each other in auto mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/model/match_model.h"
#include "testing/flow/flow_fixture.h"

namespace gostop::table::flow::testing {

class RelayServer {
 public:
  // `a` sits in seat 0 (the full table's local side), `b` in seat 1.
  RelayServer(FlowFixture& a, FlowFixture& b) : c_{&a, &b} {}

  // Deals game `seed` with `first` leading; false when a hand or the board holds four of a month.
  bool deal(std::uint64_t seed, int first);
  // Runs both clients until the game is over; the first problem found, or empty.
  std::string play(double max_seconds = 400);

  match::MatchModel& full() { return full_; }
  // Seat 1 loses its connection when turn `turn` starts: seat 0 receives its hand and plays for it.
  void disconnect_seat1_at_turn(int turn) { disconnect_at_ = turn; }
  // The money reports the server received, in order.
  const std::vector<std::string>& money_reports() const { return money_reports_; }
  // Card plays seat 0 sent for the disconnected seat 1.
  int plays_for_absent() const { return plays_for_absent_; }

 private:
  int seat_of(std::int64_t unique) const { return unique == c_[0]->me ? 0 : 1; }
  void both(const std::string& code, const std::string& text);
  void handle(int from, const std::string& line);
  void start_turn(int seat);

  FlowFixture* c_[2];
  match::MatchModel full_{match::Knowledge::full, 0};
  int actor_ = 0;
  int turn_ends_ = 0;
  int results_ = 0;
  bool over_ = false;
  std::string problem_;
  int turns_ = 0;
  int disconnect_at_ = -1;
  int absent_ = -1;  // the seat whose connection was lost, or -1
  std::vector<std::string> money_reports_;
  int plays_for_absent_ = 0;
};

}  // namespace gostop::table::flow::testing
