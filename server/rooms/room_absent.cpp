// Absent seats: a player whose connection closed, or who stayed silent while the game waited on it, is
// gone for the rest of the game. The server plays that seat itself with the fixed automatic choices the
// opponent's client uses for a lost opponent (the first card of the hand list it was given, the first
// of two board cards, the first candidate of a choice, Stop, no ninth-month move, stop on four of a
// month) and takes no request for it from anyone. When both players are gone the server plays both
// seats to the game's end, and the game is settled as any other.
#include "match/autoplay/auto_choice.h"
#include "match/table/table_model.h"
#include "net/codec/replies/room_replies.h"
#include "server/rooms/room.h"

namespace gostop::server {

using net::Msg;

namespace {

match::Side side_of_seat(int seat) { return seat == 0 ? match::Side::local : match::Side::opponent; }

}  // namespace

void Room::note_absent_hand(int seat) {
  if (!game_) return;
  absent_hands_[static_cast<std::size_t>(seat)] = game_->table().hand(side_of_seat(seat));
}

void Room::mark_absent(int seat, const std::string& why) {
  RoomPlayer& p = players_[static_cast<std::size_t>(seat)];
  if (p.absent) return;
  p.absent = true;
  const int other = 1 - seat;
  const bool both = players_[static_cast<std::size_t>(other)].absent;
  ctx_.log->info("room {}: account {} is gone ({}) in game {}; the server plays its seat{}", number_, p.account, why,
                 game_no_, both ? " (both players are gone: the server plays both seats to the end)" : "");
  if (!p.settling) {
    ctx_.online.begin_settlement(p.account);
    p.settling = true;
  }
  if (p.session && !p.session->closed()) {
    flush_replies();  // what was already said to it goes out before the close
    p.session->close();
  }
  if (state_ == State::playing && game_open_) note_absent_hand(seat);
  // During the deal's animation the hand goes out when the cards have landed (open_game).
  if (state_ != State::playing || game_open_) send(other, disconnect_reply(seat));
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

void Room::play_absent_seat(int seat) {
  if (!in_play() || game_->actor() != seat || !players_[static_cast<std::size_t>(seat)].absent) return;
  const std::int64_t unique = game_->unique_of(seat);
  switch (game_->phase()) {
    case GamePhase::four_card_choice: {
      Opening next;
      if (!game_->four_card_answer(seat, false, next).empty()) return;
      ctx_.log->info("room {}: the server answers the four-card question of absent seat {}: stop", number_, seat + 1);
      broadcast(net::build_player_reply(Msg::FourCardChoice, {unique}));
      after_action();
      return;
    }
    case GamePhase::awaiting_play:
    case GamePhase::shaken:
      play_absent_card(seat);
      return;
    case GamePhase::choice_pending: {
      const auto candidates = game_->pending_candidates();
      match::PutCardMessage m;
      MatchGame::PlayRequest r;
      r.CardBoard = candidates.empty() ? match::kNoCard : candidates.front();
      if (std::string refused = game_->play(seat, r, true, m); !refused.empty()) {
        return cannot_play_absent(seat, "its board choice: " + refused);
      }
      broadcast(Msg::PutCard, match::put_card_text(m) + "|");
      after_action();
      return;
    }
    case GamePhase::go_stop:
      if (std::string refused = game_->go_stop(seat, false); !refused.empty()) {
        return cannot_play_absent(seat, "its Stop: " + refused);
      }
      ctx_.log->info("room {}: the server stops for absent seat {}", number_, seat + 1);
      broadcast(net::build_decision_reply(Msg::GoStop, {unique, false}));
      after_action();
      return;
    case GamePhase::ninth_question:
      if (std::string refused = game_->ninth_month(seat, false); !refused.empty()) {
        return cannot_play_absent(seat, "its ninth-month answer: " + refused);
      }
      broadcast(net::build_decision_reply(Msg::NineCardMove, {unique, false}));
      after_action();
      return;
    case GamePhase::awaiting_turn_end:
    case GamePhase::over:
      return;
  }
}

void Room::play_absent_card(int seat) {
  auto& list = absent_hands_[static_cast<std::size_t>(seat)];
  match::PutCardMessage m;
  bool played = false;
  // The opponent's client plays the front of the list it was given; the server keeps the same list.
  if (auto choice = match::AutoUser(list, game_->table())) {
    const MatchGame::PlayRequest r{choice->CardPut, match::kNoCard, match::kNoCard, choice->CardBoard};
    played = game_->play(seat, r, true, m).empty();
  }
  if (!played) {
    // The list and the table disagree: the first card of the hand that the table takes instead.
    ctx_.log->warn("room {}: the hand list of absent seat {} does not match its hand; the server plays its first "
                   "playable card", number_, seat + 1);
    const std::vector<match::Serial> hand = game_->table().hand(side_of_seat(seat));
    for (match::Serial card : hand) {
      MatchGame::PlayRequest r{card, match::kNoCard, match::kNoCard, match::kNoCard};
      if (match::is_month_card(card)) {
        const auto board = match::board_cards_of_month(game_->table(), card / 4);
        if (board.size() == 2) r.CardBoard = board[0];
      }
      if (game_->play(seat, r, true, m).empty()) {
        played = true;
        break;
      }
    }
    if (!played) return cannot_play_absent(seat, "no card of its hand");
  }
  // A played bonus card draws its replacement into the hand; the client's list takes it at the end.
  if (match::is_bonus_card(m.CardPut) && m.TurnCard[0] != match::kNoCard) list.push_back(m.TurnCard[0]);
  broadcast(Msg::PutCard, match::put_card_text(m) + "|");
  after_action();
}

void Room::cannot_play_absent(int seat, const std::string& what) {
  // The server's own table refused its own automatic move: it cannot go on with this game.
  ctx_.log->error("room {}: game {} voided: the server's table refused {} for absent seat {}; no money moves",
                  number_, game_no_, what, seat + 1);
  game_->void_game("the server could not play an absent seat");
  finish_game();
}

}  // namespace gostop::server
