// A scripted server for one headless client: it keeps the full table (the rules core's model with
// every card known), deals from a seeded deck, answers the client's requests as the server does,
// plays the opponent's turns with the automatic choices and decides for it Stop and "keep the
// animal", so that whole games run through the client's reply handlers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/model/match_model.h"
#include "testing/flow/flow_fixture.h"

namespace gostop::table::flow::testing {

class ScriptedGame {
 public:
  struct Result {
    bool finished = false;
    bool nagari = false;
    std::int64_t winner = -1;
    int turns = 0;
    std::string problem;  // the first disagreement found, empty when the game ran clean
  };

  ScriptedGame(FlowFixture& client, std::uint64_t seed) : c_(&client), seed_(seed) {}

  // Deals (returns false, touching nothing, when the deal holds four cards of a month somewhere),
  // then plays turns until the game ends. The client is expected to be seated and in auto mode.
  // `settle` is how long the server lets the deal settle before its next message.
  bool deal(int first_seat, double settle = 4.5);
  Result play();

  match::MatchModel& full() { return full_; }

 private:
  std::int64_t unique(int seat) const { return seat == 0 ? FlowFixture::kLocal : FlowFixture::kOpponent; }
  // Runs frames until the client sends a request (taken and returned) or `seconds` pass.
  std::vector<std::string> wait_requests(double seconds);
  bool local_turn(Result& r);
  bool opponent_turn(Result& r);
  // Carries out one play on the full table and sends the reply; false on a refusal.
  bool serve_play(int seat, match::PutCardMessage m, match::CardPlay& play, Result& r);
  bool after_play(int seat, match::CardPlay play, Result& r, bool& again);
  // What the client did at the end of a turn; false when the game is over.
  bool end_of_turn(int seat, Result& r);
  void compare(Result& r, const std::string& step);

  FlowFixture* c_;
  std::uint64_t seed_;
  match::MatchModel full_{match::Knowledge::full, 0};
  int seat_ = 0;
  bool over_ = false;
  double settle_ = 4.5;
};

}  // namespace gostop::table::flow::testing
