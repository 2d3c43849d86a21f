// A scripted player over loopback that behaves as the game client does: it keeps its own seat view of
// the table with the rules core's MatchModel, fed only by the server's messages, decides with the
// automatic choices, runs its own end-of-turn check, and plays for an opponent the server reports as
// gone. Knobs let a test make it silent, leave, or send what the server must refuse.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/autoplay/random.h"
#include "match/score/turn_check.h"
#include "match/model/match_model.h"
#include "match/turn/turn_sequencer.h"
#include "testing/loopback/test_client.h"

namespace gostop::server::testing {

class TableBot {
 public:
  TableBot(std::uint16_t port, std::int64_t id, std::uint64_t seed);
  // The connection is made by the caller (to log in) before the bot takes it over.
  TableBot(std::unique_ptr<TestClient> client, std::int64_t id, std::uint64_t seed);

  TestClient& client() { return *client_; }
  std::int64_t id() const { return id_; }

  void enter(int room_type);
  // Reads what has arrived within `ms` and reacts to it. False once the connection is gone.
  bool pump(int ms);
  // Drops the connection (a player who closes the app).
  void disconnect() { client_.reset(); }
  bool connected() const { return client_ != nullptr; }

  // Knobs.
  double go_rate = 0.0;
  bool silent = false;      // reads but answers nothing
  bool four_card_play_on = false;
  bool answers_four_card = true;  // false: leaves the four-card question unanswered
  bool claim_money_steals = true;
  bool picks = true;        // false: never picks a first-player card (the server picks)
  bool hold_turns = false;  // a turn that starts is not played until act()
  int turns_held = 0;       // own turns that started while hold_turns was on
  // Observers for measurements: every request sent and every reply read.
  std::function<void(const net::Request&)> on_sent;
  std::function<void(const Reply&)> on_received;

  // Plays the held turn.
  void act() { if (turn_ == id_) play_own_card(); }

  // What the bot has seen.
  std::string room_no;
  int seat = 0;  // 1 or 2 once seated
  std::int64_t opponent = 0;
  bool opponent_absent = false;
  int games_started = 0;
  int games_finished = 0;
  int deals = 0;
  int plays_this_game = 0;  // card-play replies since the last deal
  std::int64_t last_winner = 0;     // 0 for a nagari
  std::int64_t last_score = 0;
  std::vector<std::string> errors;  // disagreements with the server
  std::map<std::string, int> received;           // by code
  std::map<std::string, std::vector<std::string>> last_text;  // the last payload fields by code
  std::vector<std::pair<std::int64_t, int>> user_outs;        // RoomOut: id and kind
  std::map<std::int64_t, std::int64_t> money;                 // UserMoney
  std::vector<std::pair<std::int64_t, std::int64_t>> steals;  // MoneySteal: receiver and amount
  std::vector<std::string> refusals;                          // codes answered with a failure
  std::map<std::string, int> last_result;                     // the last result code by code
  std::string last_deal_text;
  const match::MatchModel& view() const { return view_; }

 private:
  void handle(const Reply& r);
  void on_deal(const std::string& text);
  void on_put_card(const Reply& r);
  void on_turn(std::int64_t who);
  void play_own_card();
  void play_for_opponent();
  void end_of_turn(int played_seat);
  void game_over(std::int64_t winner, std::int64_t score);
  void claim_steals(const std::vector<match::PlayEvent>& events, int played_seat);
  int seat_index_of(std::int64_t id) const;
  int own_index() const { return seat - 1; }
  std::int64_t id_of(int index) const { return index == own_index() ? id_ : opponent; }
  void send(const net::Request& r);
  match::CheckTerms check_terms() const;

  std::unique_ptr<TestClient> client_;
  std::int64_t id_;
  match::Random rng_;
  match::MatchModel view_;
  std::vector<match::Serial> opponent_hand_;  // lYourHandCard
  match::TurnSequencer order_;  // Go counts, targets, the ninth-month question and the nagari multiplier
  std::int64_t turn_ = 0;
  bool played_this_turn_ = false;
  bool in_game_ = false;
  bool pending_opponent_go_stop_ = false;
  bool pending_opponent_ninth_ = false;
  std::vector<int> taken_slots_;
  int last_pick_ = -1;
  std::int64_t first_ = 0;
  std::int64_t stake_ = 0;
};

}  // namespace gostop::server::testing
