/*
 * Plays one whole game against a headless client, holding the full table and sending the replies a
 * server would send. deal() must return true before play() is called. play() then alternates the
 * two seats through seat_: a turn goes through serve_play() and after_play() and closes in
 * end_of_turn(). A play is carried out on full_ before its reply goes out, and compare() later
 * holds the client's model against full_. The first disagreement stays in Result::problem and
 * stops the game.
 */
#include "table/tests/flow/scripted_game.h"

#include <sstream>

#include "match/autoplay/auto_choice.h"
#include "match/autoplay/random.h"
#include "match/deal/deal_message.h"
#include "match/deal/four_of_a_month.h"
#include "match/deal/opening_board.h"
#include "match/play/hand_marks.h"
#include "match/play/touch.h"
#include "match/steal/junk_steal.h"

namespace gostop::table::flow::testing {

namespace {

std::string id(std::int64_t u) { return std::to_string(u) + "|"; }

}  // namespace

// Both checks for four cards of a month come before the first reply, so after false the client has
// seen nothing and the caller can try another seed. The next call resets full_ anyway.
bool ScriptedGame::deal(int first_seat, double settle) {
  settle_ = settle;
  full_.reset();
  match::Random rng(seed_);
  rng.shuffle(full_.table().deck);
  const bool local_first = first_seat == 0;
  match::DealCards d = match::deal_from_top(full_.table(), local_first);
  // The hands are checked on a copy, so full_ is dealt only once they have passed.
  match::MatchModel probe = full_;
  probe.deal(d, local_first);
  if (match::has_four_of_a_month(probe.table().hand(match::Side::local)) ||
      match::has_four_of_a_month(probe.table().hand(match::Side::opponent))) {
    return false;
  }
  full_.deal(d, local_first);
  const std::vector<match::Serial> replacements = match::replacements_needed(full_.table(), local_first);
  // The message has a fixed number of replacement places, so unused ones must say kNoCard. With
  // one replacement needed, place 0 gets the card and the rest are empty.
  for (std::size_t i = 0; i < d.replacements.size(); ++i) {
    d.replacements[i] = i < replacements.size() ? replacements[i] : match::kNoCard;
  }
  full_.tidy_opening_board(local_first, replacements);
  if (match::board_four_of_a_month(full_.table())) return false;
  full_.clear_journal();

  c_->reply("200500", 0);
  c_->advance(2.2);
  c_->reply("200700", 0, id(unique(first_seat)));
  c_->reply("201000", 0, match::divide_card_payload(match::seat_deal(d, true)));
  c_->advance(settle);
  c_->reply("201400", 0, "5|");
  // The model gets the same mission as the reply above, so both sides go on from equal state.
  full_.set_mission(5);
  seat_ = first_seat;
  // Drops what the client sent during the deal, or the first wait_requests() would take it for the
  // first turn's play.
  c_->requests.take();
  return true;
}

// Moves in steps of 0.1 seconds, so a wait of 6 seconds makes about 60 of them. An empty result
// means that the time ran out, which end_of_turn() reads as the client waiting for the opponent.
std::vector<std::string> ScriptedGame::wait_requests(double seconds) {
  const int steps = static_cast<int>(seconds / 0.1);
  for (int i = 0; i < steps; ++i) {
    c_->advance(0.1);
    if (!c_->requests.sent.empty()) {
      c_->advance(0.1);  // requests sent together arrive together
      return c_->requests.take();
    }
  }
  return {};
}

// Keeps only the first problem, as later differences usually follow from it. Only the size of the
// opponent's hand is compared, because the client does not know those cards. check_settled() also
// looks at the table shown, so call this once the moves have had time to finish.
void ScriptedGame::compare(Result& r, const std::string& step) {
  if (!r.problem.empty()) return;
  const match::Table& mine = c_->gm().model().table();
  const match::Table& all = full_.table();
  std::ostringstream err;
  if (mine.hand(match::Side::local) != all.hand(match::Side::local)) err << "local hand differs; ";
  if (mine.hand(match::Side::opponent).size() != all.hand(match::Side::opponent).size()) {
    err << "opponent hand size differs; ";
  }
  if (mine.piles != all.piles) err << "piles differ; ";
  if (mine.slots != all.slots) err << "board differs; ";
  if (mine.deck.size() != all.deck.size()) err << "deck size differs; ";
  const std::string settled = c_->table().check_settled();
  if (!settled.empty()) err << "table: " << settled;
  if (!err.str().empty()) r.problem = "after " + step + " (turn " + std::to_string(r.turns) + "): " + err.str();
}

// Adds the flipped cards, which the server decides, to the player's message. Without a hand card,
// as in the second message after a choice, the flip is the one already held in BoardTurnCard.
// Otherwise it is read from the deck before play() changes the table. A refused play sends nothing
// to the client.
bool ScriptedGame::serve_play(int seat, match::PutCardMessage m, match::CardPlay& play, Result& r) {
  if (m.CardPut == match::kNoCard) {
    m.TurnCard = {full_.state().BoardTurnCard, match::kNoCard, match::kNoCard, match::kNoCard};
  } else {
    m.TurnCard = match::flips_from_deck(full_.table(), m.CardPut);
  }
  play = full_.play(seat, m);
  full_.clear_journal();
  if (play.outcome == match::PlayOutcome::rejected) {
    r.problem = "server refused " + match::put_card_text(m) + ": " + play.error;
    return false;
  }
  c_->reply("210000", 0, match::put_card_text(m) + "|");
  return true;
}

// Finishes an accepted play on full_ and sets again when the same player must play another card. A
// bonus card steals one junk card unless the hand was already empty, and the turn goes on only
// while cards remain in hand. Other plays capture first, since the number to steal comes from the
// capture's entries.
bool ScriptedGame::after_play(int seat, match::CardPlay play, Result& r, bool& again) {
  again = false;
  if (play.outcome == match::PlayOutcome::bonus_played) {
    if (!play.hand_was_empty) full_.steal(seat, 1);
    full_.clear_journal();
    again = !full_.table().hand(full_.side_of(seat)).empty();
    return true;
  }
  const match::CaptureResult cap = full_.capture(seat, play);
  if (const int n = match::steal_count(cap.steal_entries); n > 0) full_.steal(seat, n);
  full_.clear_journal();
  (void)r;
  return true;
}

// Gives the client the turn and answers its requests until a play completes. Shakes, selections
// and choices each need another round, and the limit of 8 keeps a client that repeats itself from
// hanging the test.
bool ScriptedGame::local_turn(Result& r) {
  c_->reply("201600", 0, id(unique(0)));
  for (int guard = 0; guard < 8; ++guard) {
    const auto sent = wait_requests(15);
    if (sent.empty()) {
      r.problem = "the client did not play its turn " + std::to_string(r.turns);
      return false;
    }
    for (const std::string& line : sent) {
      const auto n = numbers_of(line);
      // These names share a beginning, so the plain play below is matched with its trailing space,
      // which keeps PutCardShake and PutCardSelect out.
      if (line.rfind("PutCardShake", 0) == 0) {
        full_.shake(0);
        c_->reply("212000", 0, id(unique(0)) + std::to_string(n[0]) + "|" + std::to_string(n[1]) + "|" +
                                  std::to_string(n[2]) + "|" + std::to_string(n[3]) + "|");
      } else if (line == "PutCardSelect") {
        c_->reply("211000", 0, id(unique(0)));
      } else if (line.rfind("PutCard ", 0) == 0) {
        match::PutCardMessage m;
        m.unique = n[0];
        m.CardPut = static_cast<match::Serial>(n[1]);
        m.CardPut2 = static_cast<match::Serial>(n[2]);
        m.CardPut3 = static_cast<match::Serial>(n[3]);
        m.CardBoard = static_cast<match::Serial>(n[4]);
        match::CardPlay play;
        if (!serve_play(0, m, play, r)) return false;
        // The play is only half done, so nothing is captured yet. The next round waits for the
        // client's message with the chosen board card.
        if (play.outcome == match::PlayOutcome::choice_needed) break;
        bool again = false;
        after_play(0, play, r, again);
        if (again) {
          c_->advance(1.5);
          compare(r, "bonus card");
          break;
        }
        return end_of_turn(0, r);
      }
    }
  }
  r.problem = "turn " + std::to_string(r.turns) + " did not end";
  return false;
}

bool ScriptedGame::opponent_turn(Result& r) {
  c_->reply("201600", 0, id(unique(1)));
  c_->advance(0.3);
  for (int guard = 0; guard < 8; ++guard) {
    std::vector<match::Serial> hand = full_.table().hand(match::Side::opponent);
    // Sort before the marks are made: idx points into both hand and marks, so they must keep the
    // same order.
    match::sort_hand(hand);
    const auto marks = match::SetCardState(hand, full_.table(), full_.state().arCheckMonth, {});
    const std::size_t idx = match::AutoMode(hand, marks);
    match::PutCardMessage m;
    m.unique = unique(1);
    m.CardPut = hand[idx];
    const match::TouchAction a = match::touch_hand_card(hand, full_.table(), m.CardPut, marks[idx]);
    if (a.kind == match::TouchAction::Kind::capture_choice) {
      // SetPChoice() may settle the choice by itself. On kNoCard the automatic choice picks
      // between the two board cards.
      const match::Serial at_once = match::SetPChoice(a.choice1, a.choice2);
      m.CardBoard = at_once == match::kNoCard ? match::auto_capture_choice(a.choice1, a.choice2) : at_once;
    } else if (a.kind == match::TouchAction::Kind::put) {
      m.CardPut2 = a.CardPut2;
      m.CardPut3 = a.CardPut3;
    }
    match::CardPlay play;
    if (!serve_play(1, m, play, r)) return false;
    // The flipped card matches two board cards, so a second message follows with only the chosen
    // one. Its empty CardPut makes serve_play() reuse the card already flipped.
    if (play.outcome == match::PlayOutcome::choice_needed) {
      c_->advance(1.0);
      match::PutCardMessage second;
      second.unique = unique(1);
      second.CardBoard = match::auto_capture_choice(play.candidate1, play.candidate2);
      if (!serve_play(1, second, play, r)) return false;
    }
    bool again = false;
    after_play(1, play, r, again);
    if (!again) return end_of_turn(1, r);
    // Gives the bonus card's moves time to end, as compare() would report an unsettled table.
    c_->advance(1.5);
    compare(r, "opponent's bonus card");
  }
  r.problem = "the opponent's turn did not end";
  return false;
}

// Each answer may lead the client to ask for something else, so this loops until TurnEnd, Nagari
// or ResultCard arrives. False covers both a finished game and a failure, and r.problem tells them
// apart.
bool ScriptedGame::end_of_turn(int seat, Result& r) {
  for (int guard = 0; guard < 12; ++guard) {
    auto sent = wait_requests(6);
    compare(r, "turn");
    auto& popup = c_->table().popup;
    if (sent.empty()) {
      // Nothing sent: the client waits for the opponent's decision.
      if (popup.objPWCGOSTOP->active_self()) {
        // The 0 means Stop, so the opponent wins. The loop goes on to let the client report its
        // result.
        c_->reply("214000", 0, id(unique(1)) + "0|");
        r.winner = unique(1);
        continue;
      }
      if (popup.objPWCPEE->active_self()) {
        c_->reply("213000", 0, id(unique(1)) + "0|");
        continue;
      }
      // Once someone has stopped, silence from the client ends the game and is no problem.
      if (r.winner != -1) return false;
      r.problem = "the client sent nothing at the end of turn " + std::to_string(r.turns);
      return false;
    }
    bool next = false;
    for (const std::string& line : sent) {
      const auto n = numbers_of(line);
      if (line == "TurnEnd") {
        next = true;
      } else if (line.rfind("GoStop", 0) == 0) {
        c_->reply("214000", 0, id(n[0]) + std::to_string(n[1]) + "|");
        if (n[1] == 0) r.winner = n[0];
      } else if (line.rfind("9CardMove", 0) == 0) {
        // A 1 moves the card, and full_ must follow before the next compare(). A 0 leaves the
        // piles as they are.
        if (n[1] == 1) full_.move_ninth_month(seat);
        full_.clear_journal();
        c_->reply("213000", 0, id(n[0]) + std::to_string(n[1]) + "|");
      } else if (line == "Nagari") {
        r.nagari = true;
        return false;
      } else if (line.rfind("ResultCard", 0) == 0) {
        const bool won = c_->table().result.spr_WinLose->sprite_name() == "img_text_win";
        // A winner known from a Stop is kept. Without one, the result sign on the client's table
        // decides.
        if (r.winner == -1) r.winner = unique(won ? 0 : 1);
        return false;
      }
    }
    // The turn passes only after the whole batch is handled, since other requests may come with
    // TurnEnd.
    if (next) {
      seat_ = 1 - seat;
      return true;
    }
  }
  r.problem = "the end of turn " + std::to_string(r.turns) + " never came";
  return false;
}

ScriptedGame::Result ScriptedGame::play() {
  Result r;
  // With a short settle the deal's cards are still flying; the first turn compares them.
  if (settle_ >= 4.0) compare(r, "deal");
  for (int guard = 0; guard < 40 && r.problem.empty(); ++guard) {
    const match::Table& t = full_.table();
    // With both hands empty there is nothing left to play, so the loop ends even if no result was
    // reported.
    if (t.hand(match::Side::local).empty() && t.hand(match::Side::opponent).empty()) break;
    ++r.turns;
    const bool go_on = seat_ == 0 ? local_turn(r) : opponent_turn(r);
    if (!go_on) break;
  }
  r.finished = r.problem.empty();
  return r;
}

}  // namespace gostop::table::flow::testing
