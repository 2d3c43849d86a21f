// One authoritative game on the server's own full-knowledge table: the deal, four of a month, the
// mission, every card play, choice, shake, ninth-month move and Go/Stop, checked against the table and
// carried out with the rules core's functions (the same ones the clients run), and the end of the game
// decided from the server's own scoring. Seats are 0 (protocol seat 1) and 1 (seat 2); the table's
// local side is seat 0. Not thread-safe: its room runs it on one strand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/deal/deal_message.h"
#include "match/deal/mission.h"
#include "match/play/card_play.h"
#include "match/play/put_card_message.h"
#include "match/play/turn_state.h"
#include "match/score/effects.h"
#include "match/score/turn_check.h"
#include "match/model/match_model.h"
#include "match/table/table_model.h"
#include "match/turn/turn_sequencer.h"

namespace gostop::server {

struct GameSetup {
  std::array<std::int64_t, 2> uniques{};  // the players' ids by seat
  int first_seat = 0;
  int nagari = 0;                          // the multiplier carried in
  std::int64_t stake = 0;
  int mission_type = 1;
  std::vector<match::Serial> deck;         // the shuffled 51 cards, last = top
};

// What the game waits for (the turn order is the rules core's, shared with the simulator and the clients).
using GamePhase = match::TurnPhase;

enum class GameEndKind { stop, last_card, three_ppuk, four_of_a_month, nagari, voided };

struct GameEnd {
  GameEndKind kind = GameEndKind::stop;
  int winner = -1;            // seat; -1 for a nagari or a voided game
  std::int64_t score = 0;     // the winner's final score
  int nagari_after = 0;       // the multiplier the room carries to its next game
  std::string reason;         // for the log
};

// A first-turn event of the server's table that entitles its player to a money steal.
struct StealEvent {
  int seat = 0;
  match::Collection_Animation effect = match::ANI_DDADAK;
  std::int64_t amount = 0;  // before it is limited by the payer's money
  bool claimed = false;
};

// What happens right after the deal.
struct Opening {
  enum class Kind { board_four, hand_four, turn } kind = Kind::turn;
  int seat = 0;  // the winner (board_four), the holder (hand_four) or the first player (turn)
};

class MatchGame {
 public:
  // Deals from the setup's deck and tidies the opening board.
  explicit MatchGame(GameSetup setup);

  // The deal payload of a seat: the board, its own ten cards and the replacements.
  const match::DealCards& deal_for(int seat) const { return deals_[static_cast<std::size_t>(seat)]; }
  std::string divide_card_text(int seat) const;

  // Four of a month on the board or in a hand, else the first turn. Call once after the deal.
  Opening open();
  // The holder's answer: stop takes the win; play on goes to the other hand, then the first turn.
  // Refusal text when the answer is not due from this seat.
  std::string four_card_answer(int seat, bool play_on, Opening& next);

  // A card play or the completion of a choice by `seat`. `absent_player` relaxes the shake rule (the
  // opponent's client plays the absent player's first card). On success `out` is the reply both
  // players receive; on refusal the text says why and nothing changed.
  struct PlayRequest {
    match::Serial CardPut = match::kNoCard;
    match::Serial CardPut2 = match::kNoCard;
    match::Serial CardPut3 = match::kNoCard;
    match::Serial CardBoard = match::kNoCard;
  };
  std::string play(int seat, const PlayRequest& request, bool absent_player, match::PutCardMessage& out);
  // The board cards a pending choice is between (board order), empty when none is pending.
  std::vector<match::Serial> pending_candidates() const;
  // Whether `seat` may announce that it is choosing between two board cards now.
  std::string can_select(int seat) const;
  // A shake: `card` is to be played, `shown` the three cards shown.
  std::string shake(int seat, match::Serial card, const std::array<match::Serial, 3>& shown);
  std::string go_stop(int seat, bool go);
  std::string ninth_month(int seat, bool move_to_junk);
  // Both clients have ended the turn: the next turn starts. Returns the seat whose turn it is (the
  // phase may instead be over when that player had no card left).
  int next_turn();
  // Ends the game without a winner (both players gone).
  void void_game(std::string reason);

  GamePhase phase() const { return turn_.phase(); }
  int actor() const { return turn_.actor(); }
  int next_seat() const { return turn_.next_seat(); }
  bool over() const { return turn_.over(); }
  const std::optional<GameEnd>& end() const { return end_; }
  const GameSetup& setup() const { return setup_; }
  int mission_type() const { return setup_.mission_type; }
  std::int64_t unique_of(int seat) const { return setup_.uniques[static_cast<std::size_t>(seat)]; }

  // The hand of a seat in hand order, bomb dummies as -1 (what the opponent and the result see).
  std::vector<match::Serial> revealed_hand(int seat) const;
  // Every unclaimed first-turn steal event of a seat, oldest first.
  std::vector<StealEvent>& steal_events() { return steal_events_; }

  const match::Table& table() const { return model_.table(); }
  const match::TurnState& state() const { return model_.state(); }
  const match::MissionStrip& strip() const { return model_.strip(); }
  const match::MatchModel& model() const { return model_; }
  std::array<int, 2> go_counts() const { return turn_.go_counts(); }

 private:
  match::Side side_of(int seat) const { return seat == 0 ? match::Side::local : match::Side::opponent; }
  int seat_of(match::Side side) const { return side == match::Side::local ? 0 : 1; }
  bool hand_four(int seat) const;
  Opening after_four_cards();
  void begin_turns();
  std::string check_request(int seat, const PlayRequest& request, bool absent_player) const;
  void record_steal_events(int seat, const match::CardPlay& play);
  void end_of_turn(int seat);
  match::CheckTerms check_terms() const;
  void finish(GameEndKind kind, int winner, std::int64_t score, std::string reason);

  GameSetup setup_;
  match::MatchModel model_{match::Knowledge::full, 0};
  std::array<match::DealCards, 2> deals_{};
  match::TurnSequencer turn_;
  match::Serial shaken_card_ = match::kNoCard;
  bool opened_ = false;
  std::array<bool, 2> four_answered_{};
  std::optional<GameEnd> end_;
  std::vector<StealEvent> steal_events_;
};

// The phase's name for logs.
const char* phase_name(GamePhase phase);

}  // namespace gostop::server
