// Room membership: joining, confirming, the players' details, leaving, connection watching, timers.
#include "server/rooms/room.h"

#include "match/rooms/room_table.h"
#include "net/codec/replies/room_replies.h"
#include "net/codec/wire.h"
#include "server/rooms/room_codes.h"
#include "server/rooms/room_directory.h"

namespace gostop::server {

namespace codes = room_codes;
using net::Msg;

const char* room_state_name(Room::State state) {
  switch (state) {
    case Room::State::waiting: return "waiting";
    case Room::State::seating: return "seating";
    case Room::State::picking: return "picking";
    case Room::State::playing: return "playing";
    case Room::State::result: return "result";
    case Room::State::closed: return "closed";
  }
  // No default case above, so a compiler can warn when a new state is not named; only a value
  // outside the enumerators gets here.
  return "?";
}

// An unknown type gives a stake and a minimum of 0 instead of failing. The timers are built on the
// strand, so their handlers never run beside a request of this room.
Room::Room(RoomContext& ctx, int number, int type)
    : ctx_(ctx),
      number_(number),
      type_(type),
      stake_(match::stake_for_room(type).value_or(0)),
      min_money_(match::room_type(type) ? match::room_type(type)->min_money : 0),
      strand_(asio::make_strand(ctx.io)),
      timers_{asio::steady_timer(strand_), asio::steady_timer(strand_)},
      step_timer_(strand_),
      poll_timer_(strand_),
      random_(make_room_random(ctx.settings.seed, number)) {}

// Needs the room to be owned by a shared_ptr: the queued work holds one, so the room outlives it.
// The closed check runs on the strand just before `f`, so work queued before the closing is
// dropped too.
void Room::post(std::function<void()> f) {
  // A closed room does nothing more; the request's captures (connections among them) go at once.
  asio::post(strand_, [self = shared_from_this(), f = std::move(f)] {
    if (self->state_ == State::closed) return;
    // What the request makes the room send goes to each session in one post.
    self->batching_ = true;
    f();
    self->batching_ = false;
    self->flush_replies();
  });
}

void Room::deliver(const std::shared_ptr<Session>& session, Session::Frame frame) {
  if (!batching_) {
    session->send(std::move(frame));
    return;
  }
  // One entry per session, found by a linear search; frames for one session keep the order in
  // which they were produced.
  for (auto& [to, frames] : pending_) {
    if (to == session) {
      frames.push_back(std::move(frame));
      return;
    }
  }
  pending_.push_back({session, {std::move(frame)}});
}

void Room::flush_replies() {
  // Moved out first, so that pending_ is already empty while the sessions are being handed their
  // frames.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [to, frames] : pending) to->send(std::move(frames));
}

// Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
// room.
void Room::start() {
  post([self = shared_from_this()] { self->poll_connections(); });
}

std::future<void> Room::shut_down() {
  auto done = std::make_shared<std::promise<void>>();
  auto future = done->get_future();
  // Posted directly, not through post(): that would skip the body in an already closed room and
  // the future would end in a broken promise. Waiting on the future from this strand would block
  // the very work it waits for.
  asio::post(strand_, [self = shared_from_this(), done] {
    if (self->game_ && !self->game_->over()) {
      self->game_->void_game("the server stopped");
      self->ctx_.log->warn("room {}: game {} voided: the server stopped; no money moves", self->number_,
                           self->game_no_);
    }
    self->cancel_timers();
    self->poll_timer_.cancel();
    self->state_ = State::closed;
    // The connections belong to the server's own io_context: let go of them before it goes.
    self->players_.clear();
    // Last, so that whoever waits finds the timers cancelled and the sessions released.
    done->set_value();
  });
  return future;
}

// Matches the connection, not the account: a player who comes back on another session is not
// found, nor is one marked absent.
int Room::seat_of(const Session& session) const {
  for (std::size_t i = 0; i < players_.size(); ++i) {
    if (players_[i].session.get() == &session && !players_[i].absent) return static_cast<int>(i);
  }
  return -1;
}

// Unlike seat_of, this finds absent players too, since their seat still belongs to the account.
int Room::seat_of_account(std::int64_t account) const {
  for (std::size_t i = 0; i < players_.size(); ++i) {
    if (players_[i].account == account) return static_cast<int>(i);
  }
  return -1;
}

bool Room::room_matches(const std::string& room_no, const Session& session, const char* what) const {
  // Compared as text, so "07" does not match room 7.
  if (room_no == number_text()) return true;
  ctx_.log->warn("room {}: {} from session {} names room \"{}\"; refused", number_, what, session.serial(), room_no);
  return false;
}

void Room::send(int seat, Msg code, std::string_view text, std::uint8_t result) {
  // A seat of -1 from a failed lookup is dropped here, not used as an index.
  if (seat < 0 || seat >= static_cast<int>(players_.size())) return;
  const RoomPlayer& p = players_[static_cast<std::size_t>(seat)];
  if (p.absent || !p.session) return;
  if (p.session->closed()) return;
  deliver(p.session, p.session->encode(code, result, text));
}

void Room::send_to(const std::shared_ptr<Session>& session, Msg code, std::string_view text,
                   std::uint8_t result) {
  if (session && !session->closed()) deliver(session, session->encode(code, result, text));
}

void Room::broadcast(Msg code, std::string_view text, std::uint8_t result) {
  // Both players read the same bytes: the frame is encoded once and shared by their sessions.
  Session::Frame frame;
  for (const RoomPlayer& p : players_) {
    if (p.absent || !p.session) continue;
    if (p.session->closed()) continue;
    // Encoded at the first session still open, so a broadcast that reaches nobody encodes nothing.
    if (!frame) frame = p.session->encode(code, result, text);
    deliver(p.session, frame);
  }
}

void Room::join(RoomPlayer player) {
  // Posted directly because a closed room still has to answer and to release the account in the
  // directory, which post() would skip. Frames sent from here are therefore not batched.
  asio::post(strand_, [self = shared_from_this(), player = std::move(player)]() mutable {
    if (self->state_ == State::closed) {
      // The directory no longer lists a closed room, so only a shutdown gets here.
      self->send_to(player.session, Msg::RoomEntryStay, {}, codes::kServerFull);
      self->ctx_.directory.left(player.account, self->number_);
      return;
    }
    if (self->players_.size() >= 2) {
      // The directory seats at most two; a third would be a bookkeeping fault, refused and logged.
      self->ctx_.log->error("room {}: account {} sent to a full room; refused", self->number_, player.account);
      self->send_to(player.session, Msg::RoomEntryStay, {}, codes::kServerFull);
      self->ctx_.directory.left(player.account, self->number_);
      return;
    }
    if (self->players_.empty()) {
      self->players_.push_back(std::move(player));
      self->state_ = State::waiting;
      self->ctx_.log->info("room {} (type {}): account {} waits", self->number_, self->type_,
                           self->players_[0].account);
      self->send(0, net::build_RoomEntryStay_reply({self->number_text()}));
      return;
    }
    self->players_.push_back(std::move(player));
    self->state_ = State::seating;
    self->nagari_ = 0;  // a new opponent starts without a carried multiplier
    // Confirmations count per pairing: one the waiting player sent while alone is cleared, and
    // both must confirm before a game starts.
    for (auto& p : self->players_) {
      p.confirmed = false;
      p.exit_reserved = false;
    }
    self->ctx_.log->info("room {} (type {}): account {} seated with account {}", self->number_, self->type_,
                         self->players_[1].account, self->players_[0].account);
    self->broadcast(net::build_RoomEntry_reply({self->number_text(), self->type_}));
  });
}

void Room::send_user_entries(int to_seat) {
  // Both players' details go to the seat, its own included, each entry followed by its look.
  for (const auto& p : players_) {
    send(to_seat, net::build_UserEntry_reply({p.account, 1001, p.login_id}));
    send(to_seat, net::build_UserLook_reply(p.look));
  }
}

void Room::entry_confirmed(std::shared_ptr<Session> session) {
  post([self = shared_from_this(), session] {
    const int seat = self->seat_of(*session);
    if (seat < 0) {
      self->send_to(session, Msg::RoomEntrySuc, {}, codes::kRefused);
      return;
    }
    // Acknowledged before the pairing is checked, so a lone waiter or a repeated confirmation
    // still gets its answer.
    self->send(seat, Msg::RoomEntrySuc, {});
    self->players_[static_cast<std::size_t>(seat)].confirmed = true;
    if (self->state_ != State::seating || self->players_.size() != 2) return;
    if (!self->players_[0].confirmed || !self->players_[1].confirmed) return;
    // Both sides get the entries and their seat before the game starts. Seats are sent counting
    // from 1: seat 0 is told 1, seat 1 is told 2.
    for (int s = 0; s < 2; ++s) {
      self->send_user_entries(s);
      self->send(s, net::build_MySeat_reply({s + 1}));
    }
    self->start_game();
  });
}

void Room::user_info(std::shared_ptr<Session> session) {
  post([self = shared_from_this(), session] {
    const int seat = self->seat_of(*session);
    if (seat < 0) {
      self->send_to(session, Msg::UserEntry, {}, codes::kRefused);
      return;
    }
    self->send_user_entries(seat);
  });
}

void Room::cancel(std::shared_ptr<Session> session) {
  post([self = shared_from_this(), session] {
    const int seat = self->seat_of(*session);
    if (seat < 0) return;
    if (self->players_.size() != 1) {
      // With an opponent seated the exit goes through RoomOut, which follows the cancel.
      self->ctx_.log->debug("room {}: entry cancel of account {} left to its room-out", self->number_,
                            self->players_[static_cast<std::size_t>(seat)].account);
      return;
    }
    // The answer goes out once the player is out of the room and its waiting mark is gone.
    const auto leaver = self->players_[static_cast<std::size_t>(seat)].session;
    // leave() erases the player, hence the copy of the session above. With the only player gone
    // the room closes here, yet the answer still goes out, as send_to needs just the session.
    self->leave(seat);
    self->send_to(leaver, Msg::RoomEntryCancel, {});
  });
}

void Room::out(std::shared_ptr<Session> session) {
  post([self = shared_from_this(), session] {
    const int seat = self->seat_of(*session);
    if (seat < 0) return;
    RoomPlayer& p = self->players_[static_cast<std::size_t>(seat)];
    const bool game_running = self->state_ == State::picking || self->state_ == State::playing;
    if (game_running) {
      // Each request during a game flips the reservation: the first reserves the exit, a second
      // withdraws it. Nobody leaves here while the game runs.
      p.exit_reserved = !p.exit_reserved;
      const int kind = p.exit_reserved ? codes::kExitReserved : codes::kExitWithdrawn;
      self->ctx_.log->info("room {}: account {} {} its exit", self->number_, p.account,
                           p.exit_reserved ? "reserved" : "withdrew");
      self->broadcast(net::build_RoomOut_reply({p.account, kind}));
      return;
    }
    // Copied because `p` refers into players_ and dangles once leave() erases the entry.
    const std::int64_t account = p.account;
    const auto leaver = p.session;
    self->leave(seat);
    self->announce_departure(account, leaver);
  });
}

// Call after leave(): the broadcast then reaches only those who stay and the leaver is told
// separately. Before it, the leaver would be told twice. A null leaver is skipped.
void Room::announce_departure(std::int64_t account, const std::shared_ptr<Session>& leaver) {
  const net::ServerReply reply = net::build_RoomOut_reply({account, codes::kUserLeft});
  if (leaver && !leaver->closed()) send_to(leaver, reply);
  broadcast(reply);
}

void Room::leave(int seat) {
  if (seat < 0 || seat >= static_cast<int>(players_.size())) return;
  RoomPlayer p = std::move(players_[static_cast<std::size_t>(seat)]);
  // Removing seat 0 moves the other player from seat 1 to seat 0, so seat numbers taken before
  // this call are stale after it.
  players_.erase(players_.begin() + seat);
  if (p.settling) ctx_.online.end_settlement(p.account);
  ctx_.directory.left(p.account, number_);
  ctx_.log->info("room {}: account {} left", number_, p.account);
  if (state_ == State::picking || state_ == State::playing) return;  // only after the game
  cancel_timers();
  // A gone player is never left behind to wait for an opponent.
  if (!players_.empty() && players_[0].absent) {
    // The nested call empties the room, and so closes it.
    leave(0);
    return;
  }
  if (players_.empty()) {
    state_ = State::closed;
    poll_timer_.cancel();
    return;
  }
  // The one who stays waits alone again, as the room's first seat.
  state_ = State::waiting;
  nagari_ = 0;
  deferred_start_ = false;
  for (auto& other : players_) {
    other.confirmed = false;
    other.exit_reserved = false;
  }
}

void Room::remove_everyone() {
  while (!players_.empty()) leave(static_cast<int>(players_.size()) - 1);
  // Repeated here because leave() returns before closing the room when the state is still picking
  // or playing.
  state_ = State::closed;
  cancel_timers();
  poll_timer_.cancel();
}

void Room::session_closed(std::shared_ptr<Session> session) {
  post([self = shared_from_this(), session] {
    // A second report of the same closed session finds no seat, or an absent one, and does
    // nothing.
    const int seat = self->seat_of(*session);
    if (seat < 0) return;
    const std::int64_t account = self->players_[static_cast<std::size_t>(seat)].account;
    if (self->state_ == State::picking || self->state_ == State::playing) {
      // The seat is kept during a game, because the game's seats are the room's seats.
      self->mark_absent(seat, "disconnected");
      return;
    }
    self->ctx_.log->info("room {}: account {} disconnected while no game runs", self->number_, account);
    self->leave(seat);
    // Nobody is left to tell if the other player was absent, as leave() removed that one too.
    if (!self->players_.empty()) {
      self->broadcast(net::build_DisconnectUser_reply({}));
      self->announce_departure(account, nullptr);
    }
  });
}

void Room::poll_connections() {
  if (state_ == State::closed) return;
  for (const auto& p : players_) {
    if (!p.absent && p.session && p.session->closed()) {
      // Only posts, so players_ does not change under this loop.
      session_closed(p.session);
    }
  }
  poll_timer_.expires_after(std::chrono::milliseconds(ctx_.settings.disconnect_poll_ms));
  poll_timer_.async_wait([self = shared_from_this()](std::error_code ec) {
    // A cancelled wait ends the chain; a wait that had already expired is stopped by the closed
    // check at the top.
    if (!ec) self->poll_connections();
  });
}

void Room::arm(int seat, int ms, std::function<void()> fire) {
  auto& timer = timers_[static_cast<std::size_t>(seat)];
  // Cancelling cannot recall a handler that is already queued without an error, so each arming
  // takes a new number. Armed as 4 and then again as 5, a late handler carrying 4 returns without
  // firing.
  const std::uint64_t gen = ++timer_gen_[static_cast<std::size_t>(seat)];
  timer.expires_after(std::chrono::milliseconds(ms));
  timer.async_wait([self = shared_from_this(), seat, gen, fire = std::move(fire)](std::error_code ec) {
    if (ec || gen != self->timer_gen_[static_cast<std::size_t>(seat)]) return;
    fire();
  });
}

// There is one step timer for the whole room: arming it again replaces the step that was pending.
void Room::arm_step(int ms, std::function<void()> fire) {
  const std::uint64_t gen = ++step_gen_;
  step_timer_.expires_after(std::chrono::milliseconds(ms));
  step_timer_.async_wait([self = shared_from_this(), gen, fire = std::move(fire)](std::error_code ec) {
    if (ec || gen != self->step_gen_) return;
    fire();
  });
}

// Raises the numbers as well as cancelling, so handlers already queued do nothing. The poll timer
// is left running, since a room that goes back to waiting must still watch its connections.
void Room::cancel_timers() {
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    ++timer_gen_[i];
    timers_[i].cancel();
  }
  ++step_gen_;
  step_timer_.cancel();
}

}  // namespace gostop::server
