/*
 * Plays whole games from the replies it receives: pump() reads them, handle() picks the reaction
 * by reply code, and the reaction updates the seat view or sends the next request. The bot does
 * not apply its own card when it sends it; view_ changes when the server's card reply comes back,
 * for both seats alike. From there on_put_card() settles the capture and end_of_turn() asks order_
 * what follows: a question, the end of the turn or the end of the game. While the opponent is
 * absent, the same path also produces the opponent's requests.
 */
#include "testing/loopback/table_bot.h"

#include <algorithm>

#include "match/autoplay/auto_choice.h"
#include "match/deal/deal_message.h"
#include "match/play/hand_marks.h"
#include "match/play/put_card_message.h"
#include "match/play/touch.h"
#include "match/rooms/room_table.h"
#include "match/score/go_stop.h"
#include "match/score/mission_bonus.h"
#include "match/score/score_rules.h"
#include "match/score/turn_check.h"
#include "match/steal/junk_steal.h"
#include "match/steal/money_steal.h"
#include "match/table/piles_of.h"
#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/result_requests.h"
#include "net/codec/requests/room_requests.h"

namespace gostop::server::testing {

using namespace gostop::match;

namespace {

std::int64_t field_int(const Reply& r, std::size_t i) {
  if (i >= r.fields.size()) return -1;
  return net::parse_int64(r.fields[i]).value_or(-1);
}

}  // namespace

TableBot::TableBot(std::uint16_t port, std::int64_t id, std::uint64_t seed)
    : TableBot(std::make_unique<TestClient>(port), id, seed) {}

TableBot::TableBot(std::unique_ptr<TestClient> client, std::int64_t id, std::uint64_t seed)
    : client_(std::move(client)), id_(id), rng_(seed) {}

void TableBot::send(const net::Request& r) {
  // The bot's own requests all leave through here, so `silent` stops the answers while the view
  // goes on following the replies.
  if (!client_ || silent) return;
  if (on_sent) on_sent(r);
  client_->send(r);
}

void TableBot::enter(int room_type) {
  stake_ = stake_for_room(room_type).value_or(0);
  send(net::req_RoomEntryStay(id_, room_type));
}

bool TableBot::pump(int ms) {
  if (!client_) return false;
  auto r = client_->receive(std::chrono::milliseconds(ms));
  while (r) {
    handle(*r);
    if (!client_) return false;
    // A zero wait takes only frames already queued, so one pump handles a whole burst.
    r = client_->receive(std::chrono::milliseconds(0));
  }
  return client_ != nullptr;
}

int TableBot::seat_index_of(std::int64_t id) const {
  if (id == id_) return own_index();
  if (id == opponent) return 1 - own_index();
  // Seat 2 has index 1, so its opponent has index 0; callers take -1 as an unknown player.
  return -1;
}

void TableBot::handle(const Reply& r) {
  if (on_received) on_received(r);
  ++received[r.code];
  last_text[r.code] = r.fields;
  last_result[r.code] = r.result;
  if (r.result != 0) {
    refusals.push_back(r.code);
    if (r.code == "200600" && r.result == 1 && in_game_) {
      // The opponent holds that slot: pick another one.
      taken_slots_.push_back(last_pick_);
      // Takes the lowest free slot: with 0, 1 and 3 taken this gives 2.
      int slot = 0;
      while (std::find(taken_slots_.begin(), taken_slots_.end(), slot) != taken_slots_.end()) ++slot;
      last_pick_ = slot;
      send(net::req_SelectSunCard(id_, room_no, seat, slot));
    }
    return;
  }
  const std::string& c = r.code;
  if (c == "150000") {
    room_no = r.fields.empty() ? "" : r.fields[0];
    send(net::req_RoomUserInfo(id_));
  } else if (c == "151000") {
    room_no = r.fields.empty() ? "" : r.fields[0];
    // The room type in the reply decides the stake; an unknown type keeps the one from enter().
    stake_ = stake_for_room(static_cast<int>(field_int(r, 1))).value_or(stake_);
    send(net::req_RoomEntrySuc(id_, room_no));
  } else if (c == "153100") {
    const std::int64_t who = field_int(r, 0);
    if (who != id_) {
      opponent = who;
      opponent_absent = false;
    }
    send(net::req_UserMoney(id_, who));
  } else if (c == "110500") {
    money[field_int(r, 0)] = field_int(r, 1);
  } else if (c == "200100") {
    seat = static_cast<int>(field_int(r, 0));
  } else if (c == "200500") {
    ++games_started;
    in_game_ = true;
    taken_slots_.clear();
    last_pick_ = static_cast<int>(rng_.uniform(0, 12));
    if (picks) send(net::req_SelectSunCard(id_, room_no, seat, last_pick_));
  } else if (c == "200600") {
    if (field_int(r, 0) != id_) taken_slots_.push_back(static_cast<int>(field_int(r, 1)));
  } else if (c == "200700") {
    first_ = field_int(r, 0);
  } else if (c == "201000") {
    on_deal(r.text);
  } else if (c == "201200" || c == "201500") {
    game_over(field_int(r, 0), 7);
  } else if (c == "201300") {
    if (field_int(r, 0) == id_ && field_int(r, 1) == 1 && answers_four_card) {
      send(net::req_4CardChoice(id_, room_no, seat, four_card_play_on ? 1 : 0));
    }
  } else if (c == "201400") {
    view_.set_mission(static_cast<int>(field_int(r, 0)));
  } else if (c == "201600") {
    on_turn(field_int(r, 0));
  } else if (c == "210000") {
    on_put_card(r);
  } else if (c == "212000") {
    const int s = seat_index_of(field_int(r, 0));
    // Shakes of both seats count in the view. The bot's own card follows only now, after the
    // server has answered the shake that play_own_card() asked for.
    if (s >= 0) view_.shake(s);
    if (field_int(r, 0) == id_) {
      send(net::req_PutCard(id_, id_, room_no, seat, static_cast<std::int32_t>(field_int(r, 1)), -1, -1, -1));
    }
  } else if (c == "213000") {
    const int s = seat_index_of(field_int(r, 0));
    pending_opponent_ninth_ = false;
    if (field_int(r, 1) == 1 && s >= 0) view_.move_ninth_month(s);
    // The question had interrupted the end-of-turn check, so the check runs again with the answer
    // in place.
    if (s >= 0) end_of_turn(s);
  } else if (c == "214000") {
    const int s = seat_index_of(field_int(r, 0));
    pending_opponent_go_stop_ = false;
    if (s < 0) return;
    if (field_int(r, 1) == 1) {
      order_.go(view_, s);
      end_of_turn(s);
    }
    // A Stop: the winner's final score follows from this side's own check.
    else {
      game_over(field_int(r, 0), order_.stop(view_, s, check_terms()).score);
    }
  } else if (c == "216000") {
    steals.emplace_back(field_int(r, 0), field_int(r, 1));
    // A steal changes the balances, and game_over() limits the prize by them.
    send(net::req_UserMoney(id_, id_));
    if (opponent != 0) send(net::req_UserMoney(id_, opponent));
  } else if (c == "154000") {
    const std::int64_t who = field_int(r, 0);
    const int kind = static_cast<int>(field_int(r, 1));
    user_outs.emplace_back(who, kind);
    if (kind == 0 && who == opponent) {
      opponent = 0;
      opponent_absent = false;
      in_game_ = false;
    }
    if (kind == 0 && who == id_) in_game_ = false;
  } else if (c == "155000") {
    opponent_absent = true;
    if (r.text == "|") {
      in_game_ = false;
      return;
    }
    for (const auto& f : r.fields) {
      const auto v = net::parse_int64(f);
      // A field of -1 becomes a bomb dummy; fields that are no number are skipped.
      if (v) opponent_hand_.push_back(*v == -1 ? kBombDummy : static_cast<Serial>(*v));
    }
    // The opponent may have left while it owed a card, a Go or Stop, or a ninth-month answer.
    // Whatever is open is made up here, and played_this_turn_ prevents a second card in the same
    // turn.
    if (turn_ == opponent && !played_this_turn_ && in_game_) play_for_opponent();
    if (pending_opponent_go_stop_) send(net::req_GoStop(id_, opponent, room_no, 0));
    if (pending_opponent_ninth_) send(net::req_9CardMove(id_, opponent, room_no, 0));
  } else if (c == "205000") {
    send(net::req_UserMoney(id_, id_));
    if (opponent != 0) send(net::req_UserMoney(id_, opponent));
  }
}

void TableBot::on_deal(const std::string& text) {
  last_deal_text = text;
  ++deals;
  plays_this_game = 0;
  std::string error;
  auto cards = parse_divide_card(text, &error);
  if (!cards) {
    errors.push_back("deal: " + error);
    return;
  }
  // Hides the opponent's cards from the view, so the bot's choices cannot depend on them.
  cards->opponent.fill(kFaceDown);
  view_ = MatchModel(Knowledge::seat_view, own_index());
  view_.reset();
  opponent_hand_.clear();
  played_this_turn_ = false;
  turn_ = 0;
  const bool local_first = first_ == id_;
  // The nagari multiplier is carried over from the game before; game_over() sets it to 0 once
  // there is a winner.
  order_.start_game(local_first ? own_index() : 1 - own_index(), order_.nagari());
  if (!view_.deal(*cards, local_first)) errors.push_back("a deal move could not be carried out");
  std::vector<Serial> replacements;
  for (Serial s : cards->replacements) {
    if (s != kNoCard) replacements.push_back(s);
  }
  view_.tidy_opening_board(local_first, replacements);
}

void TableBot::on_turn(std::int64_t who) {
  turn_ = who;
  played_this_turn_ = false;
  if (who == id_) {
    if (!hold_turns) {
      play_own_card();
    } else {
      ++turns_held;
    }
  } else if (who == opponent && opponent_absent) {
    play_for_opponent();
  }
}

void TableBot::play_own_card() {
  std::vector<Serial> hand = view_.table().hand(Side::local);
  if (hand.empty()) return;
  // Sorted before the marks are made, since hand and marks share the index AutoMode returns.
  sort_hand(hand);
  const auto marks = SetCardState(hand, view_.table(), view_.state().arCheckMonth, view_.strip().serials());
  const size_t idx = AutoMode(hand, marks);
  const Serial card = hand[idx];
  const TouchAction a = touch_hand_card(hand, view_.table(), card, marks[idx]);
  switch (a.kind) {
    case TouchAction::Kind::shake:
      // Only the shake goes out here; the card itself is sent when the 212000 reply arrives.
      send(net::req_PutCardShake(id_, room_no, seat, card, a.shown[0], a.shown[1], a.shown[2]));
      return;
    case TouchAction::Kind::capture_choice: {
      const Serial at_once = SetPChoice(a.choice1, a.choice2);
      // SetPChoice gives kNoCard when it leaves the choice open: the bot first announces that it
      // is choosing, then sends the automatic pick in the last field.
      if (at_once == kNoCard) send(net::req_PutCardSelect(id_, room_no, seat));
      const Serial pick = at_once == kNoCard ? auto_capture_choice(a.choice1, a.choice2) : at_once;
      send(net::req_PutCard(id_, id_, room_no, seat, card, -1, -1, pick));
      return;
    }
    case TouchAction::Kind::put:
      send(net::req_PutCard(id_, id_, room_no, seat, card, a.CardPut2, a.CardPut3, -1));
      return;
  }
}

void TableBot::play_for_opponent() {
  auto play = AutoUser(opponent_hand_, view_.table());
  if (!play) return;
  // Sent under the bot's own id but for the opponent; 3 - seat turns 1 into 2 and 2 into 1.
  send(net::req_PutCard(id_, opponent, room_no, 3 - seat, play->CardPut, -1, -1, play->CardBoard));
}

void TableBot::on_put_card(const Reply& r) {
  std::string error;
  auto m = parse_put_card(r.text, &error);
  if (!m) {
    errors.push_back("put card: " + error);
    return;
  }
  played_this_turn_ = true;
  ++plays_this_game;
  const int s = seat_index_of(m->unique);
  if (s < 0) {
    errors.push_back("a play of an unknown player");
    return;
  }
  const bool client_played = s != own_index() && opponent_absent;
  // A bonus card is replaced by a drawn one, which has to be added here because this side keeps
  // the absent player's hand.
  if (client_played && is_bonus_card(m->CardPut)) opponent_hand_.push_back(m->TurnCard[0]);
  const CardPlay p = view_.play(s, *m);
  switch (p.outcome) {
    case PlayOutcome::rejected:
      errors.push_back("the seat view rejected " + r.text + ": " + p.error);
      return;
    // The turn stays open: the pick goes out with -1 for the card, and the capture waits for the
    // next card reply. A connected opponent answers for itself.
    case PlayOutcome::choice_needed:
      if (s == own_index()) {
        const Serial at_once = SetPChoice(p.candidate1, p.candidate2);
        if (at_once == kNoCard) send(net::req_PutCardSelect(id_, room_no, seat));
        const Serial pick = at_once == kNoCard ? auto_capture_choice(p.candidate1, p.candidate2) : at_once;
        send(net::req_PutCard(id_, id_, room_no, seat, -1, -1, -1, pick));
      } else if (client_played) {
        send(net::req_PutCard(id_, opponent, room_no, 3 - seat, -1, -1, -1, AutoSelectCard(p.candidate1, p.candidate2)));
      }
      claim_steals(p.events, s);
      return;
    case PlayOutcome::bonus_played:
      view_.mission_capture(s, m->CardPut);
      if (!p.hand_was_empty) view_.steal(s, 1);
      // A bonus card does not use up the turn: the same seat plays again while it holds cards, and
      // only an empty hand leads to the end-of-turn check.
      if (!view_.table().hand(view_.side_of(s)).empty()) {
        if (s == own_index()) play_own_card();
        else if (client_played) play_for_opponent();
      } else {
        end_of_turn(s);
      }
      return;
    case PlayOutcome::capture: {
      claim_steals(p.events, s);
      // Capture and steal come before the check, so the score is taken from the final piles.
      const CaptureResult c = view_.capture(s, p);
      const int n = steal_count(c.steal_entries);
      if (n > 0) view_.steal(s, n);
      end_of_turn(s);
      return;
    }
  }
}

void TableBot::claim_steals(const std::vector<PlayEvent>& events, int played_seat) {
  // Only the bot's own plays are claimed, and none while the opponent is gone.
  if (played_seat != own_index() || !claim_money_steals || opponent_absent) return;
  for (const PlayEvent& e : events) {
    MoneyStealInput in;
    in.effect = e.effect;
    in.hand_size = static_cast<int>(view_.table().hand(Side::local).size());
    in.first_ppuk = view_.state().first_ppuk[0];
    in.stake = stake_;
    if (auto amount = first_turn_money_steal(in)) send(net::req_MoneySteal(id_, room_no, seat, *amount));
  }
}

CheckTerms TableBot::check_terms() const {
  CheckTerms terms;
  // Practically unlimited funds, so the balances do not limit this check; game_over() applies the
  // real ones.
  terms.money = {INT64_MAX / 4, INT64_MAX / 4};
  terms.stake = stake_;
  terms.opponent_client_played = opponent_absent;
  return terms;
}

void TableBot::end_of_turn(int played_seat) {
  const TurnOutcome o = order_.end_of_turn(view_, played_seat, check_terms());
  const bool mine = o.decider == Side::local;
  switch (o.result) {
    case TurnResult::three_ppuk_win:
    case TurnResult::three_ppuk_loss:
    case TurnResult::win:
    case TurnResult::loss:
      game_over(mine ? id_ : opponent, o.score);
      return;
    case TurnResult::ninth_month_question:
      if (mine) {
        send(net::req_9CardMove(id_, id_, room_no, 1));
      } else if (opponent_absent) {
        send(net::req_9CardMove(id_, opponent, room_no, 0));
      } else {
        // Remembered so that the question can be answered if the opponent drops out before it
        // does.
        pending_opponent_ninth_ = true;
      }
      return;
    case TurnResult::go_stop_offer:
      // No random number is drawn at a go_rate of 0, so the answer is then Stop and the rng
      // sequence is untouched.
      send(net::req_GoStop(id_, id_, room_no, go_rate > 0 && rng_.unit() < go_rate ? 1 : 0));
      return;
    case TurnResult::opponent_go_stop:
      if (opponent_absent) {
        send(net::req_GoStop(id_, opponent, room_no, 0));
      } else {
        pending_opponent_go_stop_ = true;
      }
      return;
    case TurnResult::turn_end:
      send(net::req_TurnEnd(id_, room_no, seat));
      return;
    case TurnResult::nagari:
      send(net::req_Nagari(id_, room_no));
      // Winner 0 keeps the nagari multiplier for the next deal.
      game_over(0, 0);
      return;
  }
}

void TableBot::game_over(std::int64_t winner, std::int64_t score) {
  // The same end can come from the local check and from a server reply; the first one counts.
  if (!in_game_) return;
  in_game_ = false;
  ++games_finished;
  last_winner = winner;
  last_score = score;
  if (winner != 0) order_.set_nagari(0);
  if (winner == 0) return;
  // The winner reports the money, and the bot does it for an absent winner.
  const bool reporter = winner == id_ || (winner == opponent && opponent_absent);
  if (reporter) {
    const std::int64_t mine = money.contains(id_) ? money[id_] : 0;
    const std::int64_t theirs = money.contains(opponent) ? money[opponent] : 0;
    // Limited by both balances: a score of 7 at stake 100 gives 700, a loser with 500 lowers it to
    // 500, and a winner with 300 lowers it to 300. A balance not yet received counts as 0.
    std::int64_t w = score * stake_;
    w = std::min(w, winner == id_ ? theirs : mine);
    w = std::min(w, winner == id_ ? mine : theirs);
    send(net::req_ResultMoney(id_, winner, room_no, w, static_cast<std::int32_t>(score), false));
  }
  send(net::req_ResultCard(id_, opponent, room_no));
}

}  // namespace gostop::server::testing
