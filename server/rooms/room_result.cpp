// The end of a room's game: the settlement from the server's table, the clients' claims, the hands
// revealed, money steals, and who leaves before the next game.
#include <algorithm>
#include <numeric>

#include "match/rooms/room_table.h"
#include "match/table/snapshot.h"
#include "net/codec/replies/room_replies.h"
#include "net/codec/wire.h"
#include "server/limits/limit_check.h"
#include "server/rooms/room.h"
#include "server/rooms/room_codes.h"

namespace gostop::server {

namespace codes = room_codes;
using net::Msg;

namespace {

// The accounts among `accounts` that a play limit keeps out of rooms at `now` (on a worker). A
// database failure here keeps the player seated: the next entry checks again.
std::vector<std::int64_t> limited_accounts(RoomContext& ctx, std::array<std::int64_t, 2> accounts, std::int64_t now) {
  std::vector<std::int64_t> out;
  for (std::int64_t account : accounts) {
    try {
      // Each account has its own try, so a failed read for one does not lose the answer for the
      // other.
      if (limits::room_entry_refusal(ctx.storage, account, now, ctx.settings.day_offset_hours)) out.push_back(account);
    } catch (const std::exception& e) {
      ctx.log->error("the play limits of account {} could not be read: {}", account, e.what());
    }
  }
  return out;
}

}  // namespace

// Ends a game once: the state leaves playing at the first call, so a second one returns. A voided
// game empties the room, a game without a winner goes straight to depart_after_game, and a won
// game is settled on a worker first, with settled() or settlement_delayed() coming back through
// post.
void Room::finish_game() {
  if (!game_ || !game_->end()) return;
  if (state_ != State::playing) return;
  state_ = State::result;
  cancel_timers();
  const GameEnd& e = *game_->end();
  ctx_.log->info("room {}: game {} over ({}): winner seat {}, score {}; table {}", number_, game_no_, e.reason,
                 e.winner + 1, e.score, match::snapshot(game_->table()));
  // Returns before a settlement request is built, so a voided game moves no money.
  if (e.kind == GameEndKind::voided) {
    remove_everyone();
    return;
  }
  // The next deal takes this value into its setup; an end with a winner puts it back to 0.
  nagari_ = e.kind == GameEndKind::nagari ? e.nagari_after : 0;
  // Without a winner there is nothing to settle. Empty balances mean "not known", so nobody is
  // sent away for lack of money, and no play limits are read on this path.
  if (e.winner < 0) {
    depart_after_game({std::nullopt, std::nullopt});
    return;
  }
  // Everything the worker needs is copied now. The room's members and game number may change while
  // the database works, and the payment must still name this game and its two accounts.
  GameSettlementRequest request;
  request.key = "game:" + game_key();
  request.winner = game_accounts_[static_cast<std::size_t>(e.winner)];
  request.loser = game_accounts_[static_cast<std::size_t>(1 - e.winner)];
  request.score = e.score;
  request.stake = stake_;
  request.now = ctx_.now();
  request.started_at = game_started_at_;
  const std::int64_t game_no = game_no_;
  // The outbox keeps the settlement until it is in the ledger; a database failure leaves it pending
  // and the room waits for it before the next deal.
  // A player whose play limit the game reached leaves the room at its end: the limits are read here,
  // after the settlement is in the ledger.
  asio::post(ctx_.workers, [self = shared_from_this(), request, game_no] {
    // The outbox may hold the callback for as long as the settlement is pending. A weak pointer
    // keeps it from holding the room alive; if the room is gone, the result is simply not
    // announced.
    std::weak_ptr<Room> weak = self;
    const std::array<std::int64_t, 2> players{request.winner, request.loser};
    auto result = self->ctx_.outbox.submit(request, [weak, game_no, players](const GameSettlementResult& r) {
      auto room = weak.lock();
      if (!room) return;
      // A retry can succeed much later, so the limits are judged at the current time here, while
      // the direct path below uses the time the game ended.
      const auto limited = limited_accounts(room->ctx_, players, room->ctx_.now());
      room->post([room, game_no, r, limited] { room->settled(game_no, r, limited); });
    });
    // A result at hand is passed on at once. An empty one means the settlement is pending, and the
    // callback above delivers the outcome later.
    if (result) {
      const auto limited = limited_accounts(self->ctx_, players, request.now);
      self->post([self, game_no, r = *result, limited] { self->settled(game_no, r, limited); });
    } else {
      self->post([self, game_no, key = request.key] { self->settlement_delayed(game_no, key); });
    }
  });
}

void Room::settlement_delayed(std::int64_t game_no, const std::string& key) {
  // A retry may have put it in the ledger since; its settled() comes (or came) through the strand.
  if (!ctx_.outbox.is_pending(key)) return;
  ctx_.log->error("room {}: game {} could not be settled now; its settlement is pending and the room deals no "
                  "game until it is in the ledger", number_, game_no);
  // Set before the check below, because the block concerns the room and not only this game:
  // start_game must hold back even when the players have changed. The notice that follows is just
  // for a room still showing this game's result.
  unsettled_game_ = game_no;
  if (game_no != game_no_ || state_ != State::result) return;
  // The game's players hear that their result is pending; the final ResultMoney follows the settlement.
  for (int s = 0; s < static_cast<int>(players_.size()); ++s) {
    const auto account = players_[static_cast<std::size_t>(s)].account;
    if (account == game_accounts_[0] || account == game_accounts_[1]) {
      send(s, Msg::ResultMoney, {}, codes::kSettlementPending);
    }
  }
}

// Takes the outcome from the direct path or from a later retry. It lifts the block on the next
// deal first, then either leaves a room that has moved on alone or finishes the result: claims,
// ResultMoney, departures.
void Room::settled(std::int64_t game_no, const GameSettlementResult& r, const std::vector<std::int64_t>& limited) {
  if (r.outcome == MoveOutcome::Applied || r.outcome == MoveOutcome::AlreadyApplied) {
    ctx_.log->info("room {}: game {} settled{}: the loser pays {}, the winner receives {}, the house keeps {}",
                   number_, game_no, r.outcome == MoveOutcome::AlreadyApplied ? " (found in the ledger)" : "",
                   r.amounts.amount, r.amounts.winner_gain, r.amounts.house_share);
  } else {
    ctx_.log->error("room {}: settlement of game {} not applied (outcome {})", number_, game_no,
                    static_cast<int>(r.outcome));
  }
  const bool was_waiting = unsettled_game_ == game_no;
  // Cleared before start_game is called below, which would otherwise defer itself again.
  if (was_waiting) unsettled_game_ = 0;
  // The room may have moved on (a player left and a new pairing started) while the database worked.
  if (game_no != game_no_ || !game_ || !game_->end() || state_ != State::result) {
    // For instance, a newcomer was paired while the old game was pending and start_game was put
    // off: that start is made up for here. The old game's balances and limits are not applied to
    // the new pairing.
    if (was_waiting && deferred_start_) {
      deferred_start_ = false;
      start_game();
    }
    return;
  }
  // Stored before the comparison, which reads the amount from it.
  settlement_ = r;
  compare_claims();
  // Only the game's own players hear of its money.
  for (int s = 0; s < static_cast<int>(players_.size()); ++s) {
    const auto account = players_[static_cast<std::size_t>(s)].account;
    if (account == game_accounts_[0] || account == game_accounts_[1]) send(s, Msg::ResultMoney, {}, codes::kOk);
  }
  // Indexed by the seat in the game, not in the room: if seat 1 won, money[1] is the winner's
  // balance and money[0] the loser's. depart_after_game matches them to the players by account.
  std::array<std::optional<std::int64_t>, 2> money;
  const std::size_t w = static_cast<std::size_t>(game_->end()->winner);
  money[w] = r.winner_money;
  money[1 - w] = r.loser_money;
  depart_after_game(money, limited);
}

void Room::result_money(std::shared_ptr<Session> session, net::ResultMoneyFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "ResultMoney")) return;
    if (!self->game_ || !self->game_->over()) {
      self->ctx_.log->warn("room {}: result claim of seat {} while no game has ended; ignored", self->number_, seat + 1);
      return;
    }
    // A claim may arrive before the settlement. It is kept until settled() compares it, or
    // compared at once when the amount is known or the game has no winner.
    self->claims_.push_back(Claim{self->players_[static_cast<std::size_t>(seat)].account, f});
    if (self->settlement_ || self->game_->end()->winner < 0) self->compare_claims();
  });
}

// Claims are only logged when they differ and never change a payment. In a game without a winner
// each claim counts as a mismatch. The list is emptied afterwards, so no claim is reported twice.
void Room::compare_claims() {
  if (!game_ || !game_->end()) return;
  const GameEnd& e = *game_->end();
  for (const Claim& c : claims_) {
    const std::int64_t winner = e.winner >= 0 ? game_accounts_[static_cast<std::size_t>(e.winner)] : 0;
    const std::int64_t amount = settlement_ ? settlement_->amounts.amount : 0;
    if (e.winner < 0 || c.fields.Unique != winner || c.fields.nScore != e.score || c.fields.nMoney != amount) {
      ctx_.log->warn(
          "room {}: game {}: account {} claims winner {} score {} money {}; the server's table says winner {} "
          "score {} money {}; the claim is not used",
          number_, game_no_, c.sender, c.fields.Unique, c.fields.nScore, c.fields.nMoney, winner, e.score, amount);
    }
  }
  claims_.clear();
}

void Room::depart_after_game(std::array<std::optional<std::int64_t>, 2> money,
                             const std::vector<std::int64_t>& limited) {
  // A player who left while the settlement ran may have been replaced: that pairing starts afresh.
  if (state_ != State::result) return;
  // Gone players, reserved exits and players who can no longer afford the room leave now.
  std::vector<std::int64_t> leaving;
  for (std::size_t s = 0; s < players_.size(); ++s) {
    const RoomPlayer& p = players_[s];
    // Someone who did not play this game has no known balance and is not judged by money here.
    const auto known = p.account == game_accounts_[0] ? money[0] : p.account == game_accounts_[1] ? money[1] : std::nullopt;
    // A balance equal to the minimum is enough: with a minimum of 1000, a player holding 999
    // leaves and one holding 1000 stays.
    const bool broke = known && *known < min_money_;
    const bool held = std::find(limited.begin(), limited.end(), p.account) != limited.end();
    if (p.absent || p.exit_reserved || broke || held) {
      if (broke) ctx_.log->info("room {}: account {} holds {}, below the room's {}; it leaves", number_, p.account, *known, min_money_);
      if (held) ctx_.log->info("room {}: account {} reached a play limit; it leaves", number_, p.account);
      leaving.push_back(p.account);
    }
  }
  // The accounts were collected first and each seat is looked up anew, since one departure can
  // shift the seat of the other player.
  for (std::int64_t account : leaving) {
    const int seat = seat_of_account(account);
    if (seat < 0) continue;
    // Read before leave(), after which this seat may no longer be that player's. A gone player has
    // no session left to tell.
    const bool absent = players_[static_cast<std::size_t>(seat)].absent;
    auto session = absent ? nullptr : players_[static_cast<std::size_t>(seat)].session;
    leave(seat);
    announce_departure(account, session);
  }
  if (players_.size() == 2) {
    // Both conditions are checked again when the delay is over, as a player may leave in the
    // meantime.
    arm_step(ctx_.settings.next_game_delay_ms, [this] {
      if (state_ == State::result && players_.size() == 2) start_game();
    });
  }
}

// The report only leads to a warning. The carried nagari value comes from the server's own game in
// finish_game.
void Room::nagari(std::shared_ptr<Session> session, net::RoomFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "Nagari")) return;
    const bool nagari = self->game_ && self->game_->end() && self->game_->end()->kind == GameEndKind::nagari;
    if (!nagari) {
      self->ctx_.log->warn("room {}: seat {} reports a nagari the server's table does not show", self->number_,
                           seat + 1);
    }
  });
}

void Room::result_card(std::shared_ptr<Session> session, net::ResultCardFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "ResultCard")) return;
    // The hand is asked for by the player's unique, not by seat; an unknown one leaves target at
    // -1 and is refused. A player may ask for either hand, but only after the game is over,
    // because this would show the opponent's cards during play.
    int target = -1;
    if (self->game_) {
      for (int s = 0; s < 2; ++s) {
        if (self->game_->unique_of(s) == f.UserUnique) target = s;
      }
    }
    if (!self->game_ || !self->game_->over() || target < 0) {
      self->ctx_.log->warn("room {}: hand of {} asked by seat {} while it is not revealed; refused", self->number_,
                           f.UserUnique, seat + 1);
      self->send(seat, Msg::ResultCard, {}, codes::kRefused);
      return;
    }
    self->send(seat, net::build_ResultCard_reply({self->game_->revealed_hand(target)}));
  });
}

// Matches the claim to an unclaimed event on the server's table, pays that event on a worker and
// reports to the game's players. The client's amount only helps to choose the event; it is never
// what is paid.
void Room::money_steal(std::shared_ptr<Session> session, net::MoneyStealFields f) {
  post([self = shared_from_this(), session, f] {
    const int room_seat = self->seat_of(*session);
    if (room_seat < 0 || !self->room_matches(f.strRoomNo, *session, "MoneySteal")) return;
    // The claimant's seat in the game the event belongs to (the room's seats may have changed since).
    const std::int64_t account = self->players_[static_cast<std::size_t>(room_seat)].account;
    const int seat = account == self->game_accounts_[0] ? 0 : account == self->game_accounts_[1] ? 1 : -1;
    if (!self->game_ || seat < 0 || f.nMySeat != seat + 1) {
      self->send(room_seat, Msg::MoneySteal, {}, codes::kRefused);
      return;
    }
    auto& events = self->game_->steal_events();
    // The list's size stands for "none found". The first unclaimed event of the seat is the
    // fallback, and one with the claimed amount takes precedence. With open events of 300, 500 and
    // 500, a claim of 500 takes index 1, while a claim of 700 falls back to index 0 and asks for
    // 300.
    std::size_t index = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].seat != seat || events[i].claimed) continue;
      if (index == events.size() || events[i].amount == f.Money) index = i;
      if (events[i].amount == f.Money) break;
    }
    if (index == events.size()) {
      self->ctx_.log->warn("room {}: money steal of {} claimed by seat {} without its event on the server's table; "
                           "refused", self->number_, f.Money, seat + 1);
      self->send(room_seat, Msg::MoneySteal, {}, codes::kRefused);
      return;
    }
    StealEvent& ev = events[index];
    // Marked before the worker starts, so a second request arriving during the payment cannot take
    // the same event.
    ev.claimed = true;
    if (ev.amount != f.Money) {
      self->ctx_.log->warn("room {}: seat {} claims a money steal of {}; its event is worth {}", self->number_,
                           seat + 1, f.Money, ev.amount);
    }
    StealPaymentRequest request;
    // The event's index keeps two steals of one game apart in the ledger, even when their amounts
    // are equal.
    request.key = "steal:" + self->game_key() + ":" + std::to_string(index);
    request.receiver = self->game_accounts_[static_cast<std::size_t>(seat)];
    request.payer = self->game_accounts_[static_cast<std::size_t>(1 - seat)];
    request.amount = ev.amount;
    request.now = self->ctx_.now();
    // The database call must not hold up the room, so it gets copies and its outcome returns
    // through post.
    asio::post(self->ctx_.workers, [self, request, session] {
      StealPaymentResult result;
      bool failed = false;
      try {
        result = pay_money_steal(self->ctx_.storage, request);
      } catch (const std::exception& ex) {
        self->ctx_.log->error("room {}: money steal {} failed: {}", self->number_, request.key, ex.what());
        failed = true;
      }
      self->post([self, result, failed, session, request] {
        if (failed || result.outcome != MoveOutcome::Applied) {
          // Sent to the session rather than the seat, since seats may have changed while the
          // payment ran.
          self->send_to(session, Msg::MoneySteal, {}, codes::kDatabase);
          return;
        }
        self->ctx_.log->info("room {}: money steal {}: account {} pays {} to account {}", self->number_, request.key,
                             request.payer, result.moved, request.receiver);
        // Carries the amount reported as moved, not the one requested.
        const net::ServerReply reply = net::build_MoneySteal_reply({request.receiver, result.moved});
        // Seats are matched by account again: whoever of the two is still in the room hears of the
        // payment, and a newcomer does not.
        for (int s = 0; s < static_cast<int>(self->players_.size()); ++s) {
          const auto a = self->players_[static_cast<std::size_t>(s)].account;
          if (a == request.receiver || a == request.payer) self->send(s, reply);
        }
      });
    });
  });
}

}  // namespace gostop::server
