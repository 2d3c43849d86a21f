/*
 * Plays a whole match between two clients by standing in for the server. deal() sets up the cards
 * in a full model of the game, sends each client its view and starts the first turn. play() then
 * advances both clients in small steps and passes their requests to handle(), which applies them
 * to the model and relays them to both. A turn passes on when the connected clients have reported
 * its end, and the match is over when they have reported a result. One client can be dropped
 * midway, after which the other carries on alone.
 */
#include "testing/flow/relay_server.h"

#include "match/autoplay/random.h"
#include "match/deal/deal_message.h"
#include "match/deal/four_of_a_month.h"
#include "match/deal/opening_board.h"
#include "match/steal/junk_steal.h"

namespace gostop::table::flow::testing {

// A lost client gets nothing more; with absent_ at -1 both are served.
void RelayServer::both(const std::string& code, const std::string& text) {
  for (int i = 0; i < 2; ++i) {
    if (i != absent_) c_[i]->reply(code, 0, text);
  }
}

// Returns false when the seed gives four cards of one month to a hand or the board. Nothing has
// been sent to the clients by then, so the caller can simply try another seed.
bool RelayServer::deal(std::uint64_t seed, int first) {
  full_.reset();
  match::Random rng(seed);
  rng.shuffle(full_.table().deck);
  match::DealCards d = match::deal_from_top(full_.table(), first == 0);
  // The hands are checked on a copy, so the real model is dealt only once they pass.
  match::MatchModel probe = full_;
  probe.deal(d, first == 0);
  if (match::has_four_of_a_month(probe.table().hand(match::Side::local)) ||
      match::has_four_of_a_month(probe.table().hand(match::Side::opponent))) {
    return false;
  }
  full_.deal(d, first == 0);
  const auto replacements = match::replacements_needed(full_.table(), first == 0);
  // Unused places are filled with kNoCard, so the deal sent to the clients names exactly the
  // replacements the model used.
  for (std::size_t i = 0; i < d.replacements.size(); ++i) {
    d.replacements[i] = i < replacements.size() ? replacements[i] : match::kNoCard;
  }
  full_.tidy_opening_board(first == 0, replacements);
  if (match::board_four_of_a_month(full_.table())) return false;
  full_.clear_journal();
  both("200500", "");
  // Gives the clients time to work through this message before the next one arrives.
  for (FlowFixture* c : c_) c->advance(2.2);
  both("200700", std::to_string(c_[first]->me) + "|");
  c_[0]->reply("201000", 0, match::divide_card_payload(match::seat_deal(d, true)));
  c_[1]->reply("201000", 0, match::divide_card_payload(match::seat_deal(d, false)));
  for (FlowFixture* c : c_) c->advance(4.5);
  both("201400", "5|");
  full_.set_mission(5);
  // Requests made during the deal are dropped, so play() starts with those of the first turn.
  for (FlowFixture* c : c_) c->requests.take();
  over_ = false;
  results_ = 0;
  turns_ = 0;
  absent_ = -1;
  start_turn(first);
  return true;
}

void RelayServer::start_turn(int seat) {
  actor_ = seat;
  turn_ends_ = 0;
  both("201600", std::to_string(c_[seat]->me) + "|");
  // Counts from 1: with disconnect_at_ at 3, seat 1 is lost as the third turn starts, after both
  // were told whose turn it is. The remaining client then receives the lost player's hand.
  if (++turns_ == disconnect_at_ && absent_ < 0) {
    absent_ = 1;
    std::string hand;
    for (match::Serial s : full_.table().hand(match::Side::opponent)) {
      // A bomb dummy goes out as -1, so a hand of 5, a dummy and 12 becomes "5|-1|12|".
      hand += std::to_string(s == match::kBombDummy ? -1 : s) + "|";
    }
    c_[0]->reply("155000", 0, hand.empty() ? "|" : hand);
  }
}

void RelayServer::handle(int from, const std::string& line) {
  const auto n = numbers_of(line);
  const std::string id = std::to_string(c_[from]->me) + "|";
  // The space matters: without it this branch would also take PutCardShake and PutCardSelect.
  if (line.rfind("PutCard ", 0) == 0) {
    const int seat = seat_of(n[0]);
    // The seat comes from the id in the request, not from the sender, because the remaining client
    // also plays for the lost one.
    if (seat == absent_ && from != absent_) ++plays_for_absent_;
    match::PutCardMessage m;
    m.unique = n[0];
    m.CardPut = static_cast<match::Serial>(n[1]);
    m.CardPut2 = static_cast<match::Serial>(n[2]);
    m.CardPut3 = static_cast<match::Serial>(n[3]);
    m.CardBoard = static_cast<match::Serial>(n[4]);
    if (m.CardPut == match::kNoCard) {
      // With no card put down, the turned card is the one the model already holds, and no flip is
      // taken from the deck.
      m.TurnCard = {full_.state().BoardTurnCard, match::kNoCard, match::kNoCard, match::kNoCard};
    } else {
      m.TurnCard = match::flips_from_deck(full_.table(), m.CardPut);
    }
    const match::CardPlay play = full_.play(seat, m);
    if (play.outcome == match::PlayOutcome::rejected) {
      // A refused play is not relayed; setting problem_ makes play() stop.
      problem_ = "the server refused " + line + ": " + play.error;
      return;
    }
    // Only the play itself is sent. The captures and steals that follow are applied to the
    // server's model alone.
    both("210000", match::put_card_text(m) + "|");
    if (play.outcome == match::PlayOutcome::bonus_played) {
      if (!play.hand_was_empty) full_.steal(seat, 1);
    } else if (play.outcome == match::PlayOutcome::capture) {
      const match::CaptureResult cap = full_.capture(seat, play);
      if (const int k = match::steal_count(cap.steal_entries); k > 0) full_.steal(seat, k);
    }
    full_.clear_journal();
  } else if (line.rfind("PutCardShake", 0) == 0) {
    full_.shake(from);
    both("212000", id + std::to_string(n[0]) + "|" + std::to_string(n[1]) + "|" + std::to_string(n[2]) + "|" +
                       std::to_string(n[3]) + "|");
  } else if (line == "PutCardSelect") {
    both("211000", id);
  } else if (line == "TurnEnd") {
    // Two reports end a turn, or one once a client is lost. start_turn() resets the count, and 1 -
    // actor_ switches between seats 0 and 1.
    if (++turn_ends_ == (absent_ < 0 ? 2 : 1)) start_turn(1 - actor_);
  } else if (line.rfind("GoStop", 0) == 0) {
    both("214000", std::to_string(n[0]) + "|" + std::to_string(n[1]) + "|");
  } else if (line.rfind("9CardMove", 0) == 0) {
    // Only the answer 1 moves the card in the model, but either answer is relayed.
    if (n[1] == 1) full_.move_ninth_month(seat_of(n[0]));
    full_.clear_journal();
    both("213000", std::to_string(n[0]) + "|" + std::to_string(n[1]) + "|");
  } else if (line.rfind("MoneySteal", 0) == 0) {
    both("216000", id + std::to_string(n[0]) + "|");
  } else if (line.rfind("ResultMoney", 0) == 0) {
    money_reports_.push_back(line);
  } else if (line.rfind("ResultCard", 0) == 0 || line == "Nagari") {
    // The match ends at the second result, or at the first when only one client is left.
    if (++results_ == (absent_ < 0 ? 2 : 1)) over_ = true;
  }
}

std::string RelayServer::play(double max_seconds) {
  problem_.clear();
  for (double t = 0; t < max_seconds && !over_ && problem_.empty(); t += 0.1) {
    for (FlowFixture* c : c_) c->advance(0.1);
    for (int i = 0; i < 2 && problem_.empty(); ++i) {
      // Client 1's list is taken after client 0's lines were handled, so what those replies
      // trigger at once in client 1 is handled in the same step. The lost client's list is emptied
      // too, but thrown away.
      const auto lines = c_[i]->requests.take();
      if (i == absent_) continue;  // a lost connection delivers nothing
      for (const std::string& line : lines) handle(i, line);
    }
  }
  // Running out of time counts as a problem, so an empty return value means the match reached its
  // end.
  if (problem_.empty() && !over_) problem_ = "the game did not end";
  return problem_;
}

}  // namespace gostop::table::flow::testing
