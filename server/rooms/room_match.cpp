// The games of a room: the first-player pick, the deal, the opening, every play and decision checked
// against the server's table, turn ends, absent players, the end of a game and its settlement.
#include <algorithm>
#include <numeric>

#include "match/rooms/room_table.h"
#include "match/table/snapshot.h"
#include "net/codec/wire.h"
#include "server/rooms/room.h"
#include "server/rooms/room_codes.h"

namespace gostop::server {

namespace codes = room_codes;

namespace {

std::string id_text(std::int64_t id) { return std::to_string(id); }

std::string serials_text(const std::vector<match::Serial>& cards) {
  std::string out;
  for (match::Serial c : cards) {
    out += std::to_string(c);
    out += '|';
  }
  return out;
}

}  // namespace

std::string Room::game_key() const {
  return ctx_.instance + ":" + std::to_string(number_) + ":" + std::to_string(game_no_);
}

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

std::string Room::hand_text(int seat) const {
  if (!game_ || state_ != State::playing) return {};
  return serials_text(game_->revealed_hand(seat));
}

void Room::start_game() {
  if (players_.size() != 2) return;
  state_ = State::picking;
  ++game_no_;
  game_open_ = false;
  claims_.clear();
  settlement_.reset();
  turn_end_seen_ = {false, false};
  for (int s = 0; s < 2; ++s) game_accounts_[static_cast<std::size_t>(s)] = players_[static_cast<std::size_t>(s)].account;
  pick_.emplace(*random_, ctx_.settings.lower_month_leads);
  ctx_.log->info("room {}: game {} starts", number_, game_no_);
  broadcast(codes::kSunCardSetting, {});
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
      self->send(seat, codes::kSelectSunCard, {}, codes::kRefused);
      return;
    }
    if (f.nMySeat != seat + 1) {
      self->ctx_.log->warn("room {}: pick of seat {} names seat {}; refused", self->number_, seat + 1, f.nMySeat);
      self->send(seat, codes::kSelectSunCard, {}, codes::kRefused);
      return;
    }
    self->pick(seat, f.nBoardIndex);
  });
}

void Room::pick(int seat, int slot) {
  switch (pick_->pick(seat, slot)) {
    case FirstPick::Outcome::slot_taken:
      send(seat, codes::kSelectSunCard, {}, codes::kSlotTaken);
      return;
    case FirstPick::Outcome::already_picked:
      send(seat, codes::kSelectSunCard, {}, codes::kAlreadyPicked);
      return;
    case FirstPick::Outcome::bad_slot:
      ctx_.log->warn("room {}: seat {} picked slot {}; refused", number_, seat + 1, slot);
      send(seat, codes::kSelectSunCard, {}, codes::kRefused);
      return;
    case FirstPick::Outcome::picked:
      break;
  }
  ++timer_gen_[static_cast<std::size_t>(seat)];
  broadcast(codes::kSelectSunCard,
            net::join_fields({id_text(game_accounts_[static_cast<std::size_t>(seat)]), std::to_string(slot),
                              std::to_string(pick_->month_at(slot))}));
  if (!pick_->complete()) return;
  const int first = pick_->first_seat();
  broadcast(codes::kSunCardResult, net::join_fields({id_text(game_accounts_[static_cast<std::size_t>(first)])}));
  arm_step(ctx_.settings.deal_delay_ms, [this] { deal(); });
}

void Room::deal() {
  if (state_ != State::picking || !pick_ || !pick_->complete()) return;
  GameSetup setup;
  setup.uniques = game_accounts_;
  setup.first_seat = pick_->first_seat();
  setup.nagari = nagari_;
  setup.stake = stake_;
  setup.mission_type = mission_draw();
  setup.deck = shuffled_deck(*random_);
  game_ = std::make_unique<MatchGame>(std::move(setup));
  state_ = State::playing;
  for (int s = 0; s < 2; ++s) send(s, codes::kDivideCard, game_->divide_card_text(s));
  if (ctx_.log->should_log(spdlog::level::debug)) {
    ctx_.log->debug("room {}: game {} dealt: {}", number_, game_no_, match::snapshot(game_->table()));
  }
  arm_step(ctx_.settings.deal_settle_ms, [this] { open_game(); });
}

void Room::open_game() {
  if (state_ != State::playing || !game_ || game_open_) return;
  game_open_ = true;
  // A player who left before the cards had landed: the opponent's client now takes its hand over.
  for (int s = 0; s < 2; ++s) {
    if (players_[static_cast<std::size_t>(s)].absent) send(1 - s, codes::kDisconnectUser, hand_text(s));
  }
  announce_opening(game_->open());
}

void Room::announce_opening(const Opening& o) {
  switch (o.kind) {
    case Opening::Kind::board_four:
      broadcast(codes::kBoardCard4Card, net::join_fields({id_text(game_->unique_of(o.seat))}));
      break;
    case Opening::Kind::hand_four:
      broadcast(codes::kUserCard4Card, net::join_fields({id_text(game_->unique_of(o.seat)), "1"}));
      break;
    case Opening::Kind::turn:
      broadcast(codes::kSetMission, net::join_fields({std::to_string(game_->mission_type())}));
      broadcast(codes::kSetTurn, net::join_fields({id_text(game_->unique_of(o.seat))}));
      break;
  }
  after_action();
}

void Room::four_card_choice(std::shared_ptr<Session> session, net::FourCardChoiceFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "4CardChoice")) return;
    if (!self->game_ || !self->game_open_ || f.nMySeat != seat + 1 || (f.nType != 0 && f.nType != 1)) {
      self->send(seat, codes::k4CardChoice, {}, codes::kRefused);
      return;
    }
    Opening next;
    if (std::string why = self->game_->four_card_answer(seat, f.nType == 1, next); !why.empty()) {
      self->ctx_.log->warn("room {}: four-card answer of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, codes::k4CardChoice, {}, codes::kRefused);
      return;
    }
    if (self->game_->over()) {
      self->broadcast(codes::k4CardChoice, net::join_fields({id_text(self->game_->unique_of(seat))}));
      self->after_action();
      return;
    }
    self->announce_opening(next);
  });
}

// The seat a game request acts for: the sender's own, or an absent opponent's when the sender plays for
// it. Returns the sender's seat (or -1) and sets `target`.
int Room::acting_seat(const Session& session, std::int64_t unique, int& target) const {
  const int seat = seat_of(session);
  target = -1;
  if (seat < 0 || !game_) return seat;
  for (int s = 0; s < 2; ++s) {
    if (game_->unique_of(s) == unique) target = s;
  }
  if (target >= 0 && target != seat && !players_[static_cast<std::size_t>(target)].absent) target = -1;
  return seat;
}

void Room::put_card(std::shared_ptr<Session> session, net::PutCardFields f) {
  post([self = shared_from_this(), session, f] {
    int target = -1;
    const int seat = self->acting_seat(*session, f.nUnique, target);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "PutCard")) return;
    auto refuse = [&](const std::string& why) {
      self->ctx_.log->warn("room {}: PutCard of seat {} for {} refused: {}", self->number_, seat + 1, f.nUnique, why);
      self->send(seat, codes::kPutCard, {}, codes::kRefused);
    };
    if (!self->game_ || !self->game_open_ || self->game_->over()) return refuse("no game is being played");
    if (target < 0) return refuse("the sender may not play for that player");
    if (f.nSeat != target + 1) return refuse("the seat field does not name the player's seat");
    match::PutCardMessage m;
    const MatchGame::PlayRequest r{f.CardPut, f.CardPut2, f.CardPut3, f.CardBoard};
    const bool absent = self->players_[static_cast<std::size_t>(target)].absent;
    if (std::string why = self->game_->play(target, r, absent, m); !why.empty()) return refuse(why);
    self->broadcast(codes::kPutCard, match::put_card_text(m) + "|");
    if (self->ctx_.log->should_log(spdlog::level::trace)) {
      self->ctx_.log->trace("room {}: {}", self->number_, match::snapshot(self->game_->table()));
    }
    self->after_action();
  });
}

void Room::put_card_select(std::shared_ptr<Session> session, net::SeatFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "PutCardSelect")) return;
    std::string why = !self->game_ || !self->game_open_ ? "no game is being played" : self->game_->can_select(seat);
    if (f.nMySeat != seat + 1) why = "the seat field is not the sender's";
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: PutCardSelect of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, codes::kPutCardSelect, {}, codes::kRefused);
      return;
    }
    self->broadcast(codes::kPutCardSelect, net::join_fields({id_text(self->game_->unique_of(seat))}));
  });
}

void Room::put_card_shake(std::shared_ptr<Session> session, net::PutCardShakeFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "PutCardShake")) return;
    std::string why = !self->game_ || !self->game_open_ ? "no game is being played" : "";
    if (why.empty() && f.nMySeat != seat + 1) why = "the seat field is not the sender's";
    if (why.empty()) why = self->game_->shake(seat, f.PutCard, {f.Card1, f.Card2, f.Card3});
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: PutCardShake of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, codes::kPutCardShake, {}, codes::kRefused);
      return;
    }
    self->broadcast(codes::kPutCardShake,
                    net::join_fields({id_text(self->game_->unique_of(seat)), std::to_string(f.PutCard),
                                      std::to_string(f.Card1), std::to_string(f.Card2), std::to_string(f.Card3)}));
    self->rearm();
  });
}

void Room::ninth_month(std::shared_ptr<Session> session, net::PlayerDecisionFields f) {
  post([self = shared_from_this(), session, f] {
    int target = -1;
    const int seat = self->acting_seat(*session, f.Unique, target);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "9CardMove")) return;
    std::string why;
    if (!self->game_ || !self->game_open_) why = "no game is being played";
    else if (target < 0) why = "the sender may not answer for that player";
    else if (f.nType != 0 && f.nType != 1) why = "the answer is neither 0 nor 1";
    else why = self->game_->ninth_month(target, f.nType == 1);
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: 9CardMove of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, codes::k9CardMove, {}, codes::kRefused);
      return;
    }
    self->broadcast(codes::k9CardMove, net::join_fields({id_text(f.Unique), std::to_string(f.nType)}));
    self->after_action();
  });
}

void Room::go_stop(std::shared_ptr<Session> session, net::PlayerDecisionFields f) {
  post([self = shared_from_this(), session, f] {
    int target = -1;
    const int seat = self->acting_seat(*session, f.Unique, target);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "GoStop")) return;
    std::string why;
    if (!self->game_ || !self->game_open_) why = "no game is being played";
    else if (target < 0) why = "the sender may not decide for that player";
    else if (f.nType != 0 && f.nType != 1) why = "the decision is neither 0 nor 1";
    else why = self->game_->go_stop(target, f.nType == 1);
    if (!why.empty()) {
      self->ctx_.log->warn("room {}: GoStop of seat {} refused: {}", self->number_, seat + 1, why);
      self->send(seat, codes::kGoStop, {}, codes::kRefused);
      return;
    }
    self->broadcast(codes::kGoStop, net::join_fields({id_text(f.Unique), std::to_string(f.nType)}));
    self->after_action();
  });
}

void Room::turn_end(std::shared_ptr<Session> session, net::SeatFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "TurnEnd")) return;
    if (!self->game_ || self->game_->phase() != GamePhase::awaiting_turn_end || f.nMySeat != seat + 1) {
      self->ctx_.log->debug("room {}: turn end of seat {} outside a turn's end ignored", self->number_, seat + 1);
      return;
    }
    self->turn_end_seen_[static_cast<std::size_t>(seat)] = true;
    self->check_turn_end();
  });
}

void Room::check_turn_end() {
  if (!game_ || game_->phase() != GamePhase::awaiting_turn_end) return;
  for (int s = 0; s < 2; ++s) {
    if (!turn_end_seen_[static_cast<std::size_t>(s)] && !players_[static_cast<std::size_t>(s)].absent) {
      rearm();
      return;
    }
  }
  const int next = game_->next_turn();
  if (!game_->over() && game_->phase() == GamePhase::awaiting_play) {
    broadcast(codes::kSetTurn, net::join_fields({id_text(game_->unique_of(next))}));
  }
  after_action();
}

void Room::after_action() {
  if (!game_) return;
  if (game_->over()) {
    finish_game();
    return;
  }
  if (game_->phase() == GamePhase::awaiting_turn_end) turn_end_seen_ = {false, false};
  const int actor = game_->actor();
  if (players_[static_cast<std::size_t>(actor)].absent) act_for_absent(actor);
  if (game_ && !game_->over()) rearm();
}

void Room::rearm() {
  for (int s = 0; s < 2; ++s) ++timer_gen_[static_cast<std::size_t>(s)];
  if (state_ != State::playing || !game_ || !game_open_ || game_->over()) return;
  const int silence = ctx_.settings.silence_timeout_ms;
  auto silent = [this](int s) {
    return [this, s] {
      mark_absent(s, "silent for " + std::to_string(ctx_.settings.silence_timeout_ms / 1000) + " s");
    };
  };
  const int actor = game_->actor();
  switch (game_->phase()) {
    case GamePhase::four_card_choice:
      arm(actor, ctx_.settings.four_card_timeout_ms, [this, actor] {
        Opening next;
        if (!game_ || !game_->four_card_answer(actor, false, next).empty()) return;
        ctx_.log->info("room {}: seat {} did not answer the four-card question: stop", number_, actor + 1);
        broadcast(codes::k4CardChoice, net::join_fields({id_text(game_->unique_of(actor))}));
        after_action();
      });
      return;
    case GamePhase::awaiting_turn_end:
      for (int s = 0; s < 2; ++s) {
        if (!turn_end_seen_[static_cast<std::size_t>(s)] && !players_[static_cast<std::size_t>(s)].absent) {
          arm(s, silence, silent(s));
        }
      }
      return;
    case GamePhase::over:
      return;
    default: {
      // The actor's own connection answers, or the opponent's when the actor is gone.
      const int responsible = players_[static_cast<std::size_t>(actor)].absent ? 1 - actor : actor;
      if (!players_[static_cast<std::size_t>(responsible)].absent) arm(responsible, silence, silent(responsible));
      return;
    }
  }
}

void Room::act_for_absent(int seat) {
  if (!game_ || game_->over() || game_->actor() != seat) return;
  switch (game_->phase()) {
    case GamePhase::four_card_choice: {
      Opening next;
      if (!game_open_ || !game_->four_card_answer(seat, false, next).empty()) return;
      broadcast(codes::k4CardChoice, net::join_fields({id_text(game_->unique_of(seat))}));
      finish_game();
      return;
    }
    case GamePhase::choice_pending: {
      // The opponent's client answers only choices that arise after it took the absent player over.
      const auto candidates = game_->pending_candidates();
      if (candidates.empty()) return;
      match::PutCardMessage m;
      MatchGame::PlayRequest r;
      r.CardBoard = candidates.front();
      if (!game_->play(seat, r, true, m).empty()) return;
      broadcast(codes::kPutCard, match::put_card_text(m) + "|");
      after_action();
      return;
    }
    default:
      return;
  }
}

void Room::mark_absent(int seat, const std::string& why) {
  RoomPlayer& p = players_[static_cast<std::size_t>(seat)];
  if (p.absent) return;
  p.absent = true;
  ctx_.log->info("room {}: account {} is gone ({}) in game {}; the opponent's client plays for it", number_,
                 p.account, why, game_no_);
  if (!p.settling) {
    ctx_.online.begin_settlement(p.account);
    p.settling = true;
  }
  if (p.session && !p.session->closed()) p.session->close();
  const int other = 1 - seat;
  if (players_[static_cast<std::size_t>(other)].absent) {
    if (game_ && state_ == State::playing) {
      game_->void_game("both players gone");
    }
    ctx_.log->warn("room {}: game {} voided: both players are gone; no money moves", number_, game_no_);
    if (game_ && state_ == State::playing) {
      finish_game();
    } else {
      remove_everyone();
    }
    return;
  }
  // During the deal's animation the hand goes out when the cards have landed (open_game).
  if (state_ != State::playing || game_open_) send(other, codes::kDisconnectUser, hand_text(seat));
  if (state_ == State::picking) {
    if (pick_ && !pick_->picked(seat)) pick(seat, pick_->free_slot(*random_));
    return;
  }
  if (!game_ || !game_open_) return;
  if (game_->phase() == GamePhase::awaiting_turn_end) {
    check_turn_end();
    return;
  }
  after_action();
}

void Room::finish_game() {
  if (!game_ || !game_->end()) return;
  if (state_ != State::playing) return;
  state_ = State::result;
  cancel_timers();
  const GameEnd& e = *game_->end();
  ctx_.log->info("room {}: game {} over ({}): winner seat {}, score {}; table {}", number_, game_no_, e.reason,
                 e.winner + 1, e.score, match::snapshot(game_->table()));
  if (e.kind == GameEndKind::voided) {
    remove_everyone();
    return;
  }
  nagari_ = e.kind == GameEndKind::nagari ? e.nagari_after : 0;
  if (e.winner < 0) {
    depart_after_game({std::nullopt, std::nullopt});
    return;
  }
  GameSettlementRequest request;
  request.key = "game:" + game_key();
  request.winner = game_accounts_[static_cast<std::size_t>(e.winner)];
  request.loser = game_accounts_[static_cast<std::size_t>(1 - e.winner)];
  request.score = e.score;
  request.stake = stake_;
  request.now = ctx_.now();
  const std::int64_t game_no = game_no_;
  asio::post(ctx_.workers, [self = shared_from_this(), request, game_no] {
    GameSettlementResult result;
    std::string failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
      try {
        result = settle_game(self->ctx_.storage, request);
        failure.clear();
        break;
      } catch (const std::exception& ex) {
        failure = ex.what();
      }
    }
    self->post([self, result, failure, game_no] { self->settled(game_no, result, failure); });
  });
}

void Room::settled(std::int64_t game_no, const GameSettlementResult& r, const std::string& failure) {
  if (!failure.empty()) {
    ctx_.log->error("room {}: settlement of game {} failed: {}", number_, game_no, failure);
  } else if (r.outcome == MoveOutcome::Applied) {
    ctx_.log->info("room {}: game {} settled: the loser pays {}, the winner receives {}, the house keeps {}", number_,
                   game_no, r.amounts.amount, r.amounts.winner_gain, r.amounts.house_share);
  } else {
    ctx_.log->error("room {}: settlement of game {} not applied (outcome {})", number_, game_no,
                    static_cast<int>(r.outcome));
  }
  // The room may have moved on (a player left and a new pairing started) while the database worked.
  if (game_no != game_no_ || !game_ || !game_->end() || state_ != State::result) return;
  if (failure.empty()) settlement_ = r;
  compare_claims();
  // Only the game's own players hear of its money.
  for (int s = 0; s < static_cast<int>(players_.size()); ++s) {
    const auto account = players_[static_cast<std::size_t>(s)].account;
    if (account == game_accounts_[0] || account == game_accounts_[1]) {
      send(s, codes::kResultMoney, {}, failure.empty() ? codes::kOk : codes::kDatabase);
    }
  }
  std::array<std::optional<std::int64_t>, 2> money;
  if (failure.empty()) {
    const std::size_t w = static_cast<std::size_t>(game_->end()->winner);
    money[w] = r.winner_money;
    money[1 - w] = r.loser_money;
  }
  depart_after_game(money);
}

void Room::result_money(std::shared_ptr<Session> session, net::ResultMoneyFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "ResultMoney")) return;
    if (!self->game_ || !self->game_->over()) {
      self->ctx_.log->warn("room {}: result claim of seat {} while no game has ended; ignored", self->number_, seat + 1);
      return;
    }
    self->claims_.push_back(Claim{self->players_[static_cast<std::size_t>(seat)].account, f});
    if (self->settlement_ || self->game_->end()->winner < 0) self->compare_claims();
  });
}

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

void Room::depart_after_game(std::array<std::optional<std::int64_t>, 2> money) {
  // A player who left while the settlement ran may have been replaced: that pairing starts afresh.
  if (state_ != State::result) return;
  // Gone players, reserved exits and players who can no longer afford the room leave now.
  std::vector<std::int64_t> leaving;
  for (std::size_t s = 0; s < players_.size(); ++s) {
    const RoomPlayer& p = players_[s];
    const auto known = p.account == game_accounts_[0] ? money[0] : p.account == game_accounts_[1] ? money[1] : std::nullopt;
    const bool broke = known && *known < min_money_;
    if (p.absent || p.exit_reserved || broke) {
      if (broke) ctx_.log->info("room {}: account {} holds {}, below the room's {}; it leaves", number_, p.account, *known, min_money_);
      leaving.push_back(p.account);
    }
  }
  for (std::int64_t account : leaving) {
    const int seat = seat_of_account(account);
    if (seat < 0) continue;
    const bool absent = players_[static_cast<std::size_t>(seat)].absent;
    auto session = absent ? nullptr : players_[static_cast<std::size_t>(seat)].session;
    leave(seat);
    announce_departure(account, session);
  }
  if (players_.size() == 2) {
    arm_step(ctx_.settings.next_game_delay_ms, [this] {
      if (state_ == State::result && players_.size() == 2) start_game();
    });
  }
}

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
    int target = -1;
    if (self->game_) {
      for (int s = 0; s < 2; ++s) {
        if (self->game_->unique_of(s) == f.UserUnique) target = s;
      }
    }
    if (!self->game_ || !self->game_->over() || target < 0) {
      self->ctx_.log->warn("room {}: hand of {} asked by seat {} while it is not revealed; refused", self->number_,
                           f.UserUnique, seat + 1);
      self->send(seat, codes::kResultCard, {}, codes::kRefused);
      return;
    }
    self->send(seat, codes::kResultCard, serials_text(self->game_->revealed_hand(target)));
  });
}

void Room::money_steal(std::shared_ptr<Session> session, net::MoneyStealFields f) {
  post([self = shared_from_this(), session, f] {
    const int seat = self->seat_of(*session);
    if (seat < 0 || !self->room_matches(f.strRoomNo, *session, "MoneySteal")) return;
    if (!self->game_ || f.nMySeat != seat + 1) {
      self->send(seat, codes::kMoneySteal, {}, codes::kRefused);
      return;
    }
    auto& events = self->game_->steal_events();
    std::size_t index = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].seat != seat || events[i].claimed) continue;
      if (index == events.size() || events[i].amount == f.Money) index = i;
      if (events[i].amount == f.Money) break;
    }
    if (index == events.size()) {
      self->ctx_.log->warn("room {}: money steal of {} claimed by seat {} without its event on the server's table; "
                           "refused", self->number_, f.Money, seat + 1);
      self->send(seat, codes::kMoneySteal, {}, codes::kRefused);
      return;
    }
    StealEvent& ev = events[index];
    ev.claimed = true;
    if (ev.amount != f.Money) {
      self->ctx_.log->warn("room {}: seat {} claims a money steal of {}; its event is worth {}", self->number_,
                           seat + 1, f.Money, ev.amount);
    }
    StealPaymentRequest request;
    request.key = "steal:" + self->game_key() + ":" + std::to_string(index);
    request.receiver = self->game_accounts_[static_cast<std::size_t>(seat)];
    request.payer = self->game_accounts_[static_cast<std::size_t>(1 - seat)];
    request.amount = ev.amount;
    request.now = self->ctx_.now();
    asio::post(self->ctx_.workers, [self, request, seat] {
      StealPaymentResult result;
      bool failed = false;
      try {
        result = pay_money_steal(self->ctx_.storage, request);
      } catch (const std::exception& ex) {
        self->ctx_.log->error("room {}: money steal {} failed: {}", self->number_, request.key, ex.what());
        failed = true;
      }
      self->post([self, result, failed, seat, request] {
        if (failed || result.outcome != MoveOutcome::Applied) {
          self->send(seat, codes::kMoneySteal, {}, codes::kDatabase);
          return;
        }
        self->ctx_.log->info("room {}: money steal {}: account {} pays {} to account {}", self->number_, request.key,
                             request.payer, result.moved, request.receiver);
        self->broadcast(codes::kMoneySteal,
                        net::join_fields({std::to_string(request.receiver), std::to_string(result.moved)}));
      });
    });
  });
}

}  // namespace gostop::server
