// The start of a room's games: the first-player pick, the deal and the opening (four of a month, the
// mission and the first turn).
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

// Joins run, room and game number: run "r1", room 7, game 3 gives "r1:7:3". start_game raises
// game_no_, so a key needed later must be built while its game is still the current one.
std::string Room::game_key() const {
  return ctx_.instance + ":" + std::to_string(number_) + ":" + std::to_string(game_no_);
}

// Weighted draw that returns a type counted from 1. With weights starting 5, 3 and a pick of 6,
// the first step leaves 1 and the second -2, so type 2 is drawn. A weight of 0 is never drawn by
// the loop.
int Room::mission_draw() {
  const auto& w = ctx_.settings.mission_weights;
  const int total = std::accumulate(w.begin(), w.end(), 0);
  int pick = static_cast<int>(random_->below(static_cast<std::uint32_t>(total)));
  for (int i = 0; i < kMissionTypeCount; ++i) {
    pick -= w[static_cast<std::size_t>(i)];
    if (pick < 0) return i + 1;
  }
  return 1;
}

net::ServerReply Room::disconnect_reply(int seat) const {
  net::DisconnectUserReply reply;
  reply.hand.emplace();
  // The state is checked too, because start_game leaves the last game in game_ during the pick.
  // The hand field is then present but empty.
  if (game_ && state_ == State::playing) *reply.hand = game_->revealed_hand(seat);
  return net::build_DisconnectUser_reply(reply);
}

void Room::start_game() {
  if (players_.size() != 2) return;
  if (unsettled_game_ != 0) {
    // No game is dealt in this room before the last one is in the ledger.
    if (!deferred_start_) {
      ctx_.log->warn("room {}: the next game waits for the settlement of game {}", number_, unsettled_game_);
    }
    // settled() sees this flag when the ledger has caught up and calls start_game again.
    deferred_start_ = true;
    return;
  }
  deferred_start_ = false;
  state_ = State::picking;
  // Callbacks of the previous game carry its number, and settled() tells them apart by this
  // change.
  ++game_no_;
  game_started_at_ = ctx_.now();
  game_open_ = false;
  claims_.clear();
  settlement_.reset();
  turn_end_seen_ = {false, false};
  // Fixes who plays this game. players_ can change before the settlement is through, so money,
  // claims and steals go by this copy.
  for (int s = 0; s < 2; ++s) game_accounts_[static_cast<std::size_t>(s)] = players_[static_cast<std::size_t>(s)].account;
  pick_.emplace(*random_, ctx_.settings.lower_month_leads);
  ctx_.log->info("room {}: game {} starts", number_, game_no_);
  broadcast(Msg::SunCardSetting, {});
  for (int s = 0; s < 2; ++s) {
    arm(s, ctx_.settings.pick_timeout_ms, [this, s] {
      if (state_ == State::picking && pick_ && !pick_->picked(s)) {
        ctx_.log->info("room {}: seat {} did not pick; the server picks", number_, s + 1);
        pick(s, pick_->free_slot(*random_));
      }
    });
  }
}

void Room::select_sun_card(std::shared_ptr<Session> session, net::SelectSunCardFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "SelectSunCard")) return;
    if (self->state_ != State::picking || !self->pick_) {
      self->send(seat, Msg::SelectSunCard, {}, codes::kRefused);
      return;
    }
    if (f.nMySeat != seat + 1) {
      self->ctx_.log->warn("room {}: pick of seat {} names seat {}; refused", self->number_, seat + 1, f.nMySeat);
      self->send(seat, Msg::SelectSunCard, {}, codes::kRefused);
      return;
    }
    self->pick(seat, f.nBoardIndex);
  });
}

// Requests, the pick timeout and mark_absent all end up here. A refusal is told to that seat alone
// and changes nothing else; the pick that completes the pair announces the first player and
// schedules the deal.
void Room::pick(int seat, int slot) {
  switch (pick_->pick(seat, slot)) {
    case FirstPick::Outcome::slot_taken:
      send(seat, Msg::SelectSunCard, {}, codes::kSlotTaken);
      return;
    case FirstPick::Outcome::already_picked:
      send(seat, Msg::SelectSunCard, {}, codes::kAlreadyPicked);
      return;
    case FirstPick::Outcome::bad_slot:
      ctx_.log->warn("room {}: seat {} picked slot {}; refused", number_, seat + 1, slot);
      send(seat, Msg::SelectSunCard, {}, codes::kRefused);
      return;
    case FirstPick::Outcome::picked:
      break;
  }
  ++timer_gen_[static_cast<std::size_t>(seat)];
  broadcast(net::build_SelectSunCard_reply({game_accounts_[static_cast<std::size_t>(seat)], slot, pick_->month_at(slot)}));
  if (!pick_->complete()) return;
  const int first = pick_->first_seat();
  broadcast(net::build_player_reply(Msg::SunCardResult, {game_accounts_[static_cast<std::size_t>(first)]}));
  arm_step(ctx_.settings.deal_delay_ms, [this] { deal(); });
}

void Room::deal() {
  // Runs after a delay, so the room may have left the pick in the meantime.
  if (state_ != State::picking || !pick_ || !pick_->complete()) return;
  GameSetup setup;
  setup.uniques = game_accounts_;
  setup.first_seat = pick_->first_seat();
  setup.nagari = nagari_;
  setup.stake = stake_;
  setup.mission_type = mission_draw();
  setup.deck = shuffled_deck(*random_);
  // The finished game is replaced here, and its revealed hands and steal events go with it.
  game_ = std::make_unique<MatchGame>(std::move(setup));
  state_ = State::playing;
  for (int s = 0; s < 2; ++s) send(s, Msg::DivideCard, game_->divide_card_text(s));
  if (ctx_.log->should_log(spdlog::level::debug)) {
    ctx_.log->debug("room {}: game {} dealt: {}", number_, game_no_, match::snapshot(game_->table()));
  }
  arm_step(ctx_.settings.deal_settle_ms, [this] { open_game(); });
}

// Until this runs game_open_ is false, and mark_absent neither notes a hand nor tells the opponent
// during play. Both are made up for here, before announce_opening reaches after_action, because
// play_absent_card chooses from the noted list.
void Room::open_game() {
  if (state_ != State::playing || !game_ || game_open_) return;
  game_open_ = true;
  // A player who left before the cards had landed: the opponent now learns it with the hand.
  for (int s = 0; s < 2; ++s) {
    if (!players_[static_cast<std::size_t>(s)].absent) continue;
    note_absent_hand(s);
    send(1 - s, disconnect_reply(s));
  }
  announce_opening(game_->open());
}

// Used for the first opening and again for the one that follows a four-card answer. The mission
// and the turn are sent only once the opening has come down to a turn, so a four-card question
// holds them back.
void Room::announce_opening(const Opening& o) {
  switch (o.kind) {
    case Opening::Kind::board_four:
      broadcast(net::build_player_reply(Msg::BoardCard4Card, {game_->unique_of(o.seat)}));
      break;
    case Opening::Kind::hand_four:
      broadcast(net::build_UserCard4Card_reply({game_->unique_of(o.seat), 1}));
      break;
    case Opening::Kind::turn:
      broadcast(net::build_SetMission_reply({game_->mission_type()}));
      broadcast(net::build_player_reply(Msg::SetTurn, {game_->unique_of(o.seat)}));
      break;
  }
  after_action();
}

void Room::four_card_choice(std::shared_ptr<Session> session, net::FourCardChoiceFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "4CardChoice")) return;
    // Seats count from 0 here and from 1 in the messages: seat 0 must send nMySeat 1. An nType of
    // 1 plays on, 0 stops.
    if (!self->in_play() || f.nMySeat != seat + 1 || (f.nType != 0 && f.nType != 1)) {
      self->send(seat, Msg::FourCardChoice, {}, codes::kRefused);
      return;
    }
    Opening next;
    if (std::string why = self->game_->four_card_answer(seat, f.nType == 1, next); !why.empty()) {
      self->ctx_.log->warn("room {}: four-card answer of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, Msg::FourCardChoice, {}, codes::kRefused);
      return;
    }
    // A stop ends the game and leaves no further opening to announce, so the choice itself is
    // broadcast.
    if (self->game_->over()) {
      self->broadcast(net::build_player_reply(Msg::FourCardChoice, {self->game_->unique_of(seat)}));
      self->after_action();
      return;
    }
    self->announce_opening(next);
  });
}

}  // namespace gostop::server
