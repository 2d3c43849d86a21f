/*
 * Plays whole games automatically and tests the table rules along the way. One model holds the
 * full table and serves as the reference; up to two more hold what each seat sees. A step is
 * carried out on each model in use, then check tests the invariants and compares the views with
 * the reference. After the deal, play_turn picks a message, applies it, takes captures and steals,
 * and lets end_of_turn decide. Both deal and play_turn return false for a finished game as well as
 * for a failure; the report's ok field tells which.
 */
#include "match/sim/game_engine.h"

#include <algorithm>

#include "match/autoplay/auto_choice.h"
#include "match/capture/capture_step.h"
#include "match/deal/deal_message.h"
#include "match/deal/four_of_a_month.h"
#include "match/deal/opening_board.h"
#include "match/play/hand_marks.h"
#include "match/play/touch.h"
#include "match/score/combination_check.h"
#include "match/score/go_stop.h"
#include "match/score/mission_bonus.h"
#include "match/score/score_rules.h"
#include "match/score/turn_check.h"
#include "match/steal/junk_steal.h"
#include "match/table/invariants.h"
#include "match/table/piles_of.h"
#include "match/table/snapshot.h"
#include "match/model/match_model.h"

namespace gostop::match {

namespace {

// Both seats hold this much, so the money limits stay out of play for ordinary results: score 7 at
// stake 100 needs only 700.
constexpr std::int64_t kRichMoney = 1'000'000'000'000;
// Bounds the play_turn calls of one game, so a turn that keeps cycling ends in a failed report
// instead of a hang.
constexpr int kTurnGuard = 400;

int seat_of(Side s) { return s == Side::local ? 0 : 1; }

// The pile position of the full table (seat 0 local) that a seat's view names `pos`.
std::int32_t full_pile_pos(int view_seat, std::int32_t pos) {
  // Seat 1 sees itself as the local player, so its positions swap within each pair: 4 becomes 5
  // and 5 becomes 4. This needs each pair to start at an even number.
  if (view_seat == 0) return pos;
  return pos % 2 == 0 ? pos + 1 : pos - 1;
}

std::vector<Serial> sorted_copy(std::vector<Serial> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The same cards, in any order (sorting copies only when the orders differ).
bool same_cards(const std::vector<Serial>& a, const std::vector<Serial>& b) {
  // Repeated cards count: 3, 3, 5 and 3, 5, 5 have equal sizes but still differ once sorted.
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  return sorted_copy(a) == sorted_copy(b);
}

// Empty when a seat's view shows what the full table holds for that seat.
std::string compare_view(const MatchModel& full, const MatchModel& view) {
  const Table& f = full.table();
  const Table& v = view.table();
  const int seat = view.local_seat();
  auto who = [seat] { return " in seat " + std::to_string(seat) + "'s view"; };
  if (v.slots != f.slots) return "board slots differ" + who();
  if (v.board != f.board) return "board order differs" + who();
  // Piles must agree in order too, unlike the hands below.
  for (std::int32_t p = CARDPOS_P1_KWANG; p <= CARDPOS_P2_P; ++p) {
    if (v.pile(p) != f.pile(full_pile_pos(seat, p))) return "pile " + std::to_string(p) + " differs" + who();
  }
  const Side own = full.side_of(seat);
  const Side other = other_side(own);
  // The seat's own hand must match card for card in any order. The opponent's hand and the deck
  // are compared by size, since a view need not know those serials.
  if (!same_cards(v.hand(Side::local), f.hand(own))) return "own hand differs" + who();
  if (v.hand(Side::opponent).size() != f.hand(other).size() || v.dummies(Side::opponent) != f.dummies(other)) {
    return "opponent hand size differs" + who();
  }
  if (v.deck.size() != f.deck.size()) return "deck size differs" + who();

  // The controller's fields agree, each side's counters under its own name.
  const TurnState& fs = full.state();
  const TurnState& vs = view.state();
  // Owner codes are relative to the model's local side, so seat 1 expects 2 where the full table
  // has 1, and the reverse; 0 stays 0.
  auto owner_code = [&](std::int32_t code) {
    if (seat == 0 || code == 0) return code;
    return code == 1 ? 2 : 1;
  };
  bool same = vs.arCheckMonth == fs.arCheckMonth && vs.ppuk(Side::local) == fs.ppuk(own) &&
              vs.ppuk(Side::opponent) == fs.ppuk(other) && vs.shakes(Side::local) == fs.shakes(own) &&
              vs.shakes(Side::opponent) == fs.shakes(other) && vs.bMungdda == fs.bMungdda &&
              vs.BoardPutCard == fs.BoardPutCard && vs.BoardTurnCard == fs.BoardTurnCard &&
              vs.nBombCard == fs.nBombCard;
  for (int m = 0; same && m < kMonthCount; ++m) {
    same = vs.arCheckBbuk[static_cast<size_t>(m)] == owner_code(fs.arCheckBbuk[static_cast<size_t>(m)]);
  }
  if (!same) return "turn fields differ" + who();
  if (view.strip().success_shown != full.strip().success_shown ||
      view.strip().failure_shown != full.strip().failure_shown) {
    return "mission marks differ" + who();
  }
  return {};
}

// Tables equal but for the order of the cards in each hand.
bool same_but_hand_order(const Table& a, const Table& b) {
  if (a.knowledge != b.knowledge || a.piles != b.piles || a.deck != b.deck || a.board != b.board ||
      a.slots != b.slots || a.selection != b.selection) {
    return false;
  }
  for (size_t i = 0; i < a.hands.size(); ++i) {
    if (!same_cards(a.hands[i], b.hands[i])) return false;
  }
  return true;
}

}  // namespace

// The other methods rely on this order: index 0 is the reference, and each index above 0 is a view
// compared against it.
GameEngine::GameEngine(std::uint64_t seed, EngineOptions options) : rng_(seed), options_(options) {
  models_[0] = MatchModel(Knowledge::full, 0);
  models_[1] = MatchModel(Knowledge::seat_view, 0);
  models_[2] = MatchModel(Knowledge::seat_view, 1);
}

// Applies one model's journal to a copy of its table from the previous check, testing the
// invariants after each record. That exposes a bad state between two records which the finished
// table would no longer show.
bool GameEngine::replay(GameReport& r, int model, const std::string& step) {
  MatchModel& m = models_[static_cast<size_t>(model)];
  Table& copy = replay_[static_cast<size_t>(model)];
  for (const auto& entry : m.journal()) {
    apply_move(copy, entry.move, entry.turn);
    if (trace_ && model == 0) {
      const auto& mv = entry.move;
      *trace_ << "  move " << mv.serial() << ' ' << mv.nFROM_POS << "->" << mv.nTO_POS;
      if (mv.nTO_POS == CARDPOS_SLOT) *trace_ << '[' << mv.nBOARDINDEX << ']';
      *trace_ << " type " << mv.nMOVETYPE << " at " << mv.nSTARTDELAY << ": " << snapshot(copy) << '\n';
    }
    std::string e = check_invariants(copy);
    if (!e.empty()) {
      r.ok = false;
      r.error = step + ", record by record: " + e + " | " + snapshot(copy);
      return false;
    }
  }
  m.clear_journal();
  // The records describe the whole change: only the order of a hand may differ (hands are
  // sorted by their re-layout, not by a record).
  if (!same_but_hand_order(copy, m.table())) {
    r.ok = false;
    r.error = step + ": the records do not bring the table to its state | " + snapshot(copy) + " | model: " +
              snapshot(m.table());
    return false;
  }
  // Adopting the model's table also takes over its hand order, which the records do not carry, so
  // the next replay starts from the exact state.
  copy = m.table();
  return true;
}

bool GameEngine::check(GameReport& r, const std::string& step) {
  // The replay comes first, so a fault inside a step is reported with the record that caused it,
  // before the finished tables are examined.
  if (options_.check_invariants && options_.check_each_move) {
    for (int i = 0; i < model_count_; ++i) {
      if (!replay(r, i, step)) return false;
    }
  }
  if (trace_) *trace_ << step << ": " << snapshot(models_[0].table()) << '\n';
  if (!options_.check_invariants) return true;
  for (int i = 0; i < model_count_; ++i) {
    const MatchModel& m = models_[static_cast<size_t>(i)];
    std::string e = check_invariants(m.table());
    // A view is compared with the reference only when its own invariants hold, so the error names
    // the more basic fault.
    if (e.empty() && i > 0) e = compare_view(models_[0], m);
    if (!e.empty()) {
      r.ok = false;
      r.error = step + ": " + e + " | " + snapshot(m.table());
      if (i > 0) r.error += " | full: " + snapshot(models_[0].table());
      return false;
    }
  }
  return true;
}

void GameEngine::finish(GameReport& r, int winner, std::int64_t score) {
  r.winner = winner;
  r.score = score;
  r.go_counts = turn_.go_counts();
  // A win ends the run of nagari games. For a nagari the winner is -1, and the caller stores the
  // raised multiplier after this call.
  if (winner >= 0) r.nagari_after = 0;
  const MatchModel& full = models_[0];
  for (int seat = 0; seat < 2; ++seat) {
    r.final_junk_value[static_cast<size_t>(seat)] = junk_count(full.table().pile(full.side_of(seat), Kind::junk));
  }
}

bool GameEngine::deal(GameReport& r, int first_seat) {
  model_count_ = options_.check_views ? 3 : 1;
  const bool journal = options_.check_invariants && options_.check_each_move;
  for (int i = 0; i < model_count_; ++i) {
    MatchModel& m = models_[static_cast<size_t>(i)];
    m.reset();
    m.set_journal(journal);
    m.clear_journal();
  }
  MatchModel& full = models_[0];
  // Only the reference deck is shuffled; the views learn their cards through the deal.
  rng_.shuffle(full.table().deck);
  if (journal) {
    // The copies must be taken after the shuffle and before the first deal move, or the replay
    // would start from a different deck than the model did.
    for (int i = 0; i < model_count_; ++i) replay_[static_cast<size_t>(i)] = models_[static_cast<size_t>(i)].table();
  }

  // The cards are fixed once from the full deck, and each view receives its own form of them, so
  // all models carry out the same deal.
  const DealCards full_deal = deal_from_top(full.table(), first_seat == 0);
  for (int i = 0; i < model_count_; ++i) {
    MatchModel& m = models_[static_cast<size_t>(i)];
    const DealCards d =
        m.table().knowledge == Knowledge::seat_view ? seat_deal(full_deal, m.local_seat() == 0) : full_deal;
    if (!m.deal(d, first_seat == m.local_seat())) {
      r.ok = false;
      r.error = "a deal move could not be carried out";
      return false;
    }
  }
  if (!check(r, "deal")) return false;

  // Worked out once on the full table and handed to each model, so a view needs no knowledge of
  // the deck.
  const std::vector<Serial> replacements = replacements_needed(full.table(), first_seat == 0, opening_scratch_);
  for (int i = 0; i < model_count_; ++i) {
    MatchModel& m = models_[static_cast<size_t>(i)];
    m.tidy_opening_board(first_seat == m.local_seat(), replacements);
  }
  if (!check(r, "opening board")) return false;

  // Four cards of a month: on the board the first player wins; in a hand the holder stops
  // and takes the win (the automatic answer of the four-card question).
  const int second_seat = 1 - first_seat;
  // The value -1 means no winner. The tests run board, first hand, second hand, so the first seat
  // wins if both hands hold four.
  int four_winner = -1;
  if (board_four_of_a_month(full.table())) {
    four_winner = first_seat;
  } else if (has_four_of_a_month(full.table().hand(full.side_of(first_seat)))) {
    four_winner = first_seat;
  } else if (has_four_of_a_month(full.table().hand(full.side_of(second_seat)))) {
    four_winner = second_seat;
  }
  if (four_winner >= 0) {
    r.four_of_a_month = true;
    finish(r, four_winner, kFourCardScore);
    return false;
  }

  turn_.begin_turns();
  // Drawn after the four-card test, so a game that ends there takes no mission number from the
  // generator. Moving this line would change later games of the same seed.
  r.mission_type = rng_.uniform(1, 38);
  for (int i = 0; i < model_count_; ++i) models_[static_cast<size_t>(i)].set_mission(r.mission_type);
  mission_serials_ = full.strip().serials();
  return true;
}

bool GameEngine::apply_message(GameReport& r, int seat, const PutCardMessage& m, CardPlay& full_result) {
  ++r.messages;
  for (int i = 0; i < model_count_; ++i) {
    MatchModel& model = models_[static_cast<size_t>(i)];
    // The reference writes into the caller's play, which the rest of the turn reads. The views
    // write into buffers that serve only the comparison below, so index 0 must run first.
    CardPlay& play = i == 0 ? full_result : view_plays_[static_cast<size_t>(i)];
    model.play(seat, m, play);
    if (play.outcome == PlayOutcome::rejected) {
      r.ok = false;
      r.error = "model " + std::to_string(i) + " rejected " + put_card_text(m) + ": " + play.error + " | " +
                snapshot(model.table());
      return false;
    }
    // Only the number of moves is compared, because seat 1's view names the pile positions from
    // its own side.
    if (i > 0 && (play.outcome != full_result.outcome || play.moves.size() != full_result.moves.size() ||
               play.events != full_result.events)) {
      r.ok = false;
      r.error = "seat " + std::to_string(model.local_seat()) + "'s view played " + put_card_text(m) + " differently";
      return false;
    }
  }
  if (full_result.ppuk) ++r.ppuks;
  if (full_result.first_ppuk) ++r.first_ppuks;
  if (full_result.ddadak) ++r.ddadaks;
  if (full_result.zzok) ++r.zzoks;
  if (full_result.bomb) ++r.bombs;
  // The message text is built only for a trace, which spares that work on each play of an untraced
  // run.
  return check(r, trace_ ? "play " + put_card_text(m) : std::string("play"));
}

bool GameEngine::steal(GameReport& r, int seat, int count) {
  ++r.steals;
  for (int i = 0; i < model_count_; ++i) models_[static_cast<size_t>(i)].steal(seat, count, stolen_buffer_);
  return check(r, "steal");
}

bool GameEngine::capture(GameReport& r, int seat, const CardPlay& play) {
  int count = -1;
  for (int i = 0; i < model_count_; ++i) {
    MatchModel& m = models_[static_cast<size_t>(i)];
    CaptureResult& c = captures_[static_cast<size_t>(i)];
    // Each model works out its captures and steal entries from its own table; the reference sets
    // the count that the views must match.
    m.capture(seat, play, c);
    const int n = steal_count(c.steal_entries);
    if (i == 0) {
      count = n;
      if (c.board_cleared) ++r.board_clears;
    } else if (n != count) {
      r.ok = false;
      r.error = "seat " + std::to_string(m.local_seat()) + "'s view earned a different steal";
      return false;
    }
  }
  if (!check(r, "capture")) return false;
  // A count of zero is a success with nothing to steal. The check above has already passed, so a
  // later failure belongs to the steal.
  return count <= 0 || steal(r, seat, count);
}

// Repeats the check until an outcome ends the turn or the game, because a moved ninth-month card
// or a Go changes what the next round finds. Returns false only on failure; a finished game
// returns true with game_over set.
bool GameEngine::end_of_turn(GameReport& r, int seat, bool& game_over) {
  game_over = false;
  const MatchModel& full = models_[0];
  CheckTerms terms;
  terms.money = {kRichMoney, kRichMoney};
  terms.stake = options_.stake;
  terms.score_text = false;  // the engine reads the figures and marks only
  // A question, a Go and the turn end take three rounds, so sixteen leave room while still
  // stopping an outcome that keeps coming back.
  for (int round = 0; round < 16; ++round) {
    const TurnOutcome o = turn_.end_of_turn(full, seat, terms);
    const int decider = seat_of(o.decider);
    switch (o.result) {
      case TurnResult::three_ppuk_win:
      case TurnResult::three_ppuk_loss:
        r.three_ppuk = true;
        finish(r, decider, o.score);
        game_over = true;
        return true;
      case TurnResult::win:
      case TurnResult::loss:
        if (o.final_score) {
          r.gwang_bak = o.final_score->marks.gwang_bak;
          r.pi_bak = o.final_score->marks.pi_bak;
          r.go_bak = o.final_score->marks.go_bak;
          r.mungdda = o.final_score->marks.mungdda;
        }
        finish(r, decider, o.score);
        game_over = true;
        return true;
      // Keeping the card leaves the table as it was, so the next round depends on turn_ not asking
      // again.
      case TurnResult::ninth_month_question:
        // Auto mode moves the ninth-month animal to the junk pile; a client-played seat keeps it.
        if (decider == 1 && options_.seat1_client_played) continue;
        ++r.ninth_month_moves;
        for (int i = 0; i < model_count_; ++i) models_[static_cast<size_t>(i)].move_ninth_month(decider);
        if (!check(r, "ninth month")) return false;
        continue;
      case TurnResult::go_stop_offer:
      case TurnResult::opponent_go_stop: {
        const bool stops = decider == 1 && options_.seat1_client_played;
        // A rate of 0.3 calls Go on a draw of 0.25 and stops on 0.3. No random number is drawn for
        // a client-played seat or a rate of 0, which keeps the generator's sequence unchanged
        // there.
        if (!stops && options_.go_rate > 0 && rng_.unit() < options_.go_rate) {
          turn_.go(full, decider);
          continue;
        }
        // The dereference relies on a Stop being a settled result, which carries a final score.
        const FinalScore fs = *turn_.stop(full, decider, terms).final_score;
        r.gwang_bak = fs.marks.gwang_bak;
        r.pi_bak = fs.marks.pi_bak;
        r.go_bak = fs.marks.go_bak;
        r.mungdda = fs.marks.mungdda;
        finish(r, decider, fs.score);
        game_over = true;
        return true;
      }
      case TurnResult::turn_end:
        return true;
      case TurnResult::nagari:
        finish(r, -1, 0);
        r.nagari_after = o.nagari;
        game_over = true;
        return true;
    }
  }
  r.ok = false;
  r.error = "the end-of-turn check did not settle";
  return false;
}

// Returns true only when another turn follows, and next_seat has meaning only then.
bool GameEngine::play_turn(GameReport& r, int seat, int& next_seat) {
  const MatchModel& full = models_[0];
  const Side player = full.side_of(seat);
  next_seat = 1 - seat;
  // With no card to play there is no message, but the check must still run, as it may find a win
  // or a nagari.
  if (full.table().hand(player).empty()) {
    bool over = false;
    if (!end_of_turn(r, seat, over)) return false;
    return !over;
  }

  PutCardMessage m;
  m.unique = unique_of(seat);
  const bool client_played = seat == 1 && options_.seat1_client_played;
  if (client_played) {
    // Played by the other client: the first card of its hand list, the first of two board cards.
    std::vector<Serial>& list = hand_buffer_;
    list = full.table().hand(player);
    const auto p = AutoUser(list, full.table());
    m.CardPut = p->CardPut;
    m.CardBoard = p->CardBoard;
  } else {
    std::vector<Serial>& hand = hand_buffer_;
    hand = full.table().hand(player);
    // Sorting a copy leaves the model's hand alone. The marks and the chosen index refer to
    // positions in this sorted list, so it must not be reordered before the card is read.
    sort_hand(hand);
    std::vector<HandMarks>& marks = marks_buffer_;
    SetCardState(hand, full.table(), full.state().arCheckMonth, mission_serials_, marks);
    const size_t idx = AutoMode(hand, marks);
    m.CardPut = hand[idx];
    const TouchAction a = touch_hand_card(hand, full.table(), m.CardPut, marks[idx]);
    switch (a.kind) {
      case TouchAction::Kind::shake:
        // The automatic answer to the shake question is yes; the card is then played as it is.
        ++r.shakes;
        for (int i = 0; i < model_count_; ++i) models_[static_cast<size_t>(i)].shake(seat);
        break;
      case TouchAction::Kind::capture_choice: {
        Serial c = SetPChoice(a.choice1, a.choice2);
        // When SetPChoice names no card, the automatic choice between the same two candidates
        // fills in.
        if (c == kNoCard) c = auto_capture_choice(a.choice1, a.choice2);
        m.CardBoard = c;
        break;
      }
      case TouchAction::Kind::put:
        m.CardPut2 = a.CardPut2;
        m.CardPut3 = a.CardPut3;
        break;
    }
  }
  const Serial card = m.CardPut;
  // Taken from the full table before any model plays, so each model receives the same flipped
  // cards.
  m.TurnCard = flips_from_deck(full.table(), card);

  CardPlay& play = play_buffer_;
  if (!apply_message(r, seat, m, play)) return false;
  AfterPlay next = turn_.after_play(seat, play, full.table().hand(player).size());

  if (next.choice) {
    ++r.choices;
    Serial c = kNoCard;
    if (client_played) {
      c = AutoSelectCard(play.candidate1, play.candidate2);
    } else {
      c = SetPChoice(play.candidate1, play.candidate2);
      if (c == kNoCard) c = auto_capture_choice(play.candidate1, play.candidate2);
    }
    PutCardMessage second;
    second.unique = unique_of(seat);
    second.CardBoard = c;
    // The play paused on a flipped card that the state still holds; the second message sends it
    // again with the chosen board card.
    second.TurnCard[0] = full.state().BoardTurnCard;
    if (!apply_message(r, seat, second, play)) return false;
    next = turn_.after_play(seat, play, full.table().hand(player).size());
    // One choice must be enough. A play that still has no capture to make is reported as a failure
    // instead of asking again.
    if (!next.capture) {
      r.ok = false;
      r.error = "the choice did not complete the play";
      return false;
    }
  }

  if (next.bonus) {
    ++r.bonus_played;
    for (int i = 0; i < model_count_; ++i) models_[static_cast<size_t>(i)].mission_capture(seat, card);
    if (next.bonus_steal > 0 && !steal(r, seat, next.bonus_steal)) return false;
    // The same seat continues at once, skipping both the capture and the end-of-turn check.
    if (next.plays_again) {
      next_seat = seat;
      return true;
    }
  }
  // Captured and stolen cards must be in the piles before the check below counts the scores.
  if (next.capture && !capture(r, seat, play)) return false;
  bool over = false;
  if (!end_of_turn(r, seat, over)) return false;
  if (!over) next_seat = turn_.next_turn();
  return !over;
}

// The generator carries on from game to game, so a result depends on the seed and on the games
// played before it. The nagari multiplier comes from the caller and goes back through the report.
GameReport GameEngine::play_game(int first_seat, int nagari, std::ostream* trace) {
  GameReport r;
  trace_ = trace;
  r.first_seat = first_seat;
  turn_.start_game(first_seat, nagari);
  if (!deal(r, first_seat)) return r;
  int seat = first_seat;
  for (int guard = 0; guard < kTurnGuard; ++guard) {
    int next = seat;
    if (!play_turn(r, seat, next)) return r;
    seat = next;
  }
  r.ok = false;
  r.error = "the game did not end";
  return r;
}

}  // namespace gostop::match
