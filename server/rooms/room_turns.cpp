// A room's game in play: every play and decision checked against the server's table and answered to
// both players, turn ends, silence and absent players.
#include <algorithm>
#include <numeric>

#include "match/rooms/room_table.h"
#include "match/table/snapshot.h"
#include "net/codec/replies/room_replies.h"
#include "net/codec/wire.h"
#include "server/rooms/room.h"
#include "server/rooms/room_codes.h"

namespace gostop::server {

namespace codes = room_codes;
using net::Msg;

// The seat a game request acts for: the sender's own only. A request naming another player (an absent
// one, whose seat the server plays itself) leaves `target` at -1 and `why` says so for the log.
int Room::acting_seat(const Session& session, std::int64_t unique, int& target, std::string& why) const {
  // Returns the sender's seat, negative if there is none, and sets target only when the named
  // player is the sender. With ids 70 in seat 0 and 80 in seat 1, a request from seat 0 naming 80
  // first finds target 1, then resets it to -1 and fills in why. Outside a game why stays empty,
  // so callers test in_play() before they use it.
  const int seat = seat_of(session);
  target = -1;
  // Seats of the room are the game's seats only while it is played (nobody leaves before its end).
  if (seat < 0 || !in_play()) return seat;
  for (int s = 0; s < 2; ++s) {
    if (game_->unique_of(s) == unique) target = s;
  }
  if (target >= 0 && target != seat) {
    why = players_[static_cast<std::size_t>(target)].absent
              ? "the server plays the absent player's seat; a request for it is not taken"
              : "the request names the opponent";
    target = -1;
  } else if (target < 0) {
    why = "the request names no player of this game";
  }
  return seat;
}

// Like the other request methods, this only posts: all room state is read inside the posted
// lambda, which holds self so the room lives until it has run. The fields are copied for the same
// reason.
void Room::put_card(std::shared_ptr<Session> session, net::PutCardFields f) {
  post([self = shared_from_this(), session, f] {
    int target = -1;
    std::string foreign;
    const int seat = self->acting_seat(*session, f.nUnique, target, foreign);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "PutCard")) return;
    // A refusal goes to the sender alone; only an accepted play is broadcast.
    auto refuse = [&](const std::string& why) {
      self->ctx_.log->warn("room {}: PutCard of seat {} for {} refused: {}", self->number_, seat + 1, f.nUnique, why);
      self->send(seat, Msg::PutCard, {}, codes::kRefused);
    };
    if (!self->in_play()) return refuse("no game is being played");
    if (target < 0) return refuse(foreign);
    // Seats count from 0 here and from 1 in messages, so target 0 must arrive as 1.
    if (f.nSeat != target + 1) return refuse("the seat field does not name the player's seat");
    match::PutCardMessage m;
    const MatchGame::PlayRequest r{f.CardPut, f.CardPut2, f.CardPut3, f.CardBoard};
    // An empty string from play() means the play was accepted, and m then holds what to broadcast.
    if (std::string why = self->game_->play(target, r, false, m); !why.empty()) return refuse(why);
    self->broadcast(Msg::PutCard, match::put_card_text(m) + "|");
    // Without this test the snapshot text would be built for every play, even with tracing off.
    if (self->ctx_.log->should_log(spdlog::level::trace)) {
      self->ctx_.log->trace("room {}: {}", self->number_, match::snapshot(self->game_->table()));
    }
    self->after_action();
  });
}

// Passes the selection on to both players and ends there. No timer is restarted, so selecting
// cards does not extend the time a silent player has.
void Room::put_card_select(std::shared_ptr<Session> session, net::SeatFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "PutCardSelect")) return;
    std::string why = !self->in_play() ? "no game is being played" : self->game_->can_select(seat);
    if (f.nMySeat != seat + 1) why = "the seat field is not the sender's";
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: PutCardSelect of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, Msg::PutCardSelect, {}, codes::kRefused);
      return;
    }
    self->broadcast(net::build_player_reply(Msg::PutCardSelect, {self->game_->unique_of(seat)}));
  });
}

// Each check runs only if those before it found nothing, so shake() is reached only in a running
// game with the sender's own seat.
void Room::put_card_shake(std::shared_ptr<Session> session, net::PutCardShakeFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "PutCardShake")) return;
    std::string why = !self->in_play() ? "no game is being played" : "";
    if (why.empty() && f.nMySeat != seat + 1) why = "the seat field is not the sender's";
    if (why.empty()) why = self->game_->shake(seat, f.PutCard, {f.Card1, f.Card2, f.Card3});
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: PutCardShake of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, Msg::PutCardShake, {}, codes::kRefused);
      return;
    }
    self->broadcast(
        net::build_PutCardShake_reply({self->game_->unique_of(seat), f.PutCard, f.Card1, f.Card2, f.Card3}));
    // Restarts the timers alone, giving a fresh silence period; the test for the end of the game
    // in after_action() is not run for a shake.
    self->rearm();
  });
}

void Room::ninth_month(std::shared_ptr<Session> session, net::PlayerDecisionFields f) {
  post([self = shared_from_this(), session, f] {
    int target = -1;
    std::string foreign;
    const int seat = self->acting_seat(*session, f.Unique, target, foreign);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "9CardMove")) return;
    std::string why;
    // The order matters: a valid target is needed before the game is asked, and an answer such as
    // 2 is refused rather than read as 0.
    if (!self->in_play()) why = "no game is being played";
    else if (target < 0) why = foreign;
    else if (f.nType != 0 && f.nType != 1) why = "the answer is neither 0 nor 1";
    else why = self->game_->ninth_month(target, f.nType == 1);
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: 9CardMove of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, Msg::NineCardMove, {}, codes::kRefused);
      return;
    }
    self->broadcast(net::build_decision_reply(Msg::NineCardMove, {f.Unique, f.nType == 1}));
    self->after_action();
  });
}

// Follows the same steps as ninth_month(), with nType 1 passed to the game as true. The checks in
// after_action() come after the broadcast, so both players see the decision before anything that
// follows from it.
void Room::go_stop(std::shared_ptr<Session> session, net::PlayerDecisionFields f) {
  post([self = shared_from_this(), session, f] {
    int target = -1;
    std::string foreign;
    const int seat = self->acting_seat(*session, f.Unique, target, foreign);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "GoStop")) return;
    std::string why;
    if (!self->in_play()) why = "no game is being played";
    else if (target < 0) why = foreign;
    else if (f.nType != 0 && f.nType != 1) why = "the decision is neither 0 nor 1";
    else why = self->game_->go_stop(target, f.nType == 1);
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: GoStop of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, Msg::GoStop, {}, codes::kRefused);
      return;
    }
    self->broadcast(net::build_decision_reply(Msg::GoStop, {f.Unique, f.nType == 1}));
    self->after_action();
  });
}

void Room::turn_end(std::shared_ptr<Session> session, net::SeatFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "TurnEnd")) return;
    // A turn end at the wrong moment is only logged at debug level and gets no reply, unlike a
    // refused play.
    if (!self->in_play() || self->game_->phase() != GamePhase::awaiting_turn_end || f.nMySeat != seat + 1) {
      self->ctx_.log->debug("room {}: turn end of seat {} outside a turn's end ignored", self->number_, seat + 1);
      return;
    }
    // Repeating a turn end changes nothing, as the flag is simply set again.
    self->turn_end_seen_[static_cast<std::size_t>(seat)] = true;
    self->check_turn_end();
  });
}

// The turn passes on once each seat has either reported its end or is absent. If seat 0 has
// reported and seat 1 is present but has not, the timers are rearmed and the turn stays open; if
// seat 1 is absent, it moves on at once.
void Room::check_turn_end() {
  if (!game_ || game_->phase() != GamePhase::awaiting_turn_end) return;
  for (int s = 0; s < 2; ++s) {
    if (!turn_end_seen_[static_cast<std::size_t>(s)] && !players_[static_cast<std::size_t>(s)].absent) {
      rearm();
      return;
    }
  }
  // next_turn() comes before the tests below because they look at the state it leaves: SetTurn is
  // sent only if the game goes on and waits for a play.
  const int next = game_->next_turn();
  if (!game_->over() && game_->phase() == GamePhase::awaiting_play) {
    broadcast(net::build_player_reply(Msg::SetTurn, {game_->unique_of(next)}));
  }
  after_action();
}

// The common last step of plays, decisions and turn changes: it either finishes the game or
// prepares the wait for what comes next.
void Room::after_action() {
  if (!game_ || state_ != State::playing) return;
  if (game_->over()) {
    finish_game();
    return;
  }
  // Must happen before rearm(), which reads these flags. Left over from the turn before, two true
  // flags would end this turn without waiting for anyone.
  if (game_->phase() == GamePhase::awaiting_turn_end) turn_end_seen_ = {false, false};
  rearm();
}

// Works out from the phase who has to act next and arms a timer for that. Both generation counters
// go up before any return, so also when no new timer is armed.
void Room::rearm() {
  for (int s = 0; s < 2; ++s) ++timer_gen_[static_cast<std::size_t>(s)];
  if (state_ != State::playing || !game_ || !game_open_ || game_->over()) return;
  const int silence = ctx_.settings.silence_timeout_ms;
  auto silent = [this](int s) {
    return [this, s] {
      // Whole seconds, for the log text: 30000 ms gives 30.
      mark_absent(s, "silent for " + std::to_string(ctx_.settings.silence_timeout_ms / 1000) + " s");
    };
  };
  const int actor = game_->actor();
  // An absent actor is played by the server: after a player's pace while someone watches, else at once.
  if (game_->phase() != GamePhase::awaiting_turn_end && players_[static_cast<std::size_t>(actor)].absent) {
    // With actor 1 absent and seat 0 present the wait is absent_play_ms, 2000 by default; with
    // both absent it is 0.
    const bool watched = !players_[0].absent || !players_[1].absent;
    arm(actor, watched ? ctx_.settings.absent_play_ms : 0, [this, actor] { play_absent_seat(actor); });
    return;
  }
  switch (game_->phase()) {
    case GamePhase::four_card_choice:
      // Silence here counts as the answer false and does not mark the player absent. If the game
      // no longer takes the answer, four_card_answer() returns a reason and the timer does
      // nothing.
      arm(actor, ctx_.settings.four_card_timeout_ms, [this, actor] {
        Opening next;
        if (!game_ || !game_->four_card_answer(actor, false, next).empty()) return;
        ctx_.log->info("room {}: seat {} did not answer the four-card question: stop", number_, actor + 1);
        broadcast(net::build_player_reply(Msg::FourCardChoice, {game_->unique_of(actor)}));
        after_action();
      });
      return;
    case GamePhase::awaiting_turn_end: {
      bool waiting = false;
      // Both seats may owe a turn end at once, so each has its own timer and only the silent one
      // is marked absent.
      for (int s = 0; s < 2; ++s) {
        if (!turn_end_seen_[static_cast<std::size_t>(s)] && !players_[static_cast<std::size_t>(s)].absent) {
          arm(s, silence, silent(s));
          waiting = true;
        }
      }
      // Nobody present owes a turn end: the next turn starts (from the timer, not from within this call).
      if (!waiting) arm(0, 0, [this] { check_turn_end(); });
      return;
    }
    case GamePhase::over:
      return;
    default:
      // In the remaining phases a single player has to act, and running out of time marks that
      // player absent.
      arm(actor, silence, silent(actor));
      return;
  }
}

}  // namespace gostop::server
