// The match controller at the end of a turn and of a game: the end-of-turn check with the ninth-month
// question, Go/Stop and nagari; wins, losses and their money; the revealed hand; money steals.
#include "app/sound/sound_idx.h"
#include "match/result/result_money.h"
#include "match/score/mission_bonus.h"
#include "match/score/ninth_month_move.h"
#include "match/score/score_rules.h"
#include "match/steal/money_steal.h"
#include "match/table/piles_of.h"
#include "table/flow/game_manager.h"

namespace gostop::table::flow {

using app::SOUNDIDX;

// Reads the balances, the stake and the client-played state at the moment of the call, so that
// run_check and GoStopReply each decide on current values and not on a stored copy.
match::CheckTerms GameManager::check_terms() const {
  match::CheckTerms terms;
  terms.money = {nMyMoney, nYourMoney};
  terms.stake = app_.globals.nPanMoney;
  terms.opponent_client_played = opponent_client_played();
  return terms;
}

// The wait runs on real time. The game may end in the meantime, which is why run_check tests
// game_over_ when it fires and not here.
void GameManager::CheckGoStop(std::int64_t Unique, float fDelay) {
  after(fDelay, [this, Unique] { run_check(Unique); });
}

void GameManager::run_check(std::int64_t Unique) {
  if (game_over_) return;
  table_.popup.show_wait_ninth_month(false);
  // One turn can be checked several times, since a Go and a ninth-month reply both come back
  // through CheckGoStop. The flag lets the observer hear of the turn once, until it is cleared
  // again as in GameClear.
  if (!turn_traced_) {
    turn_traced_ = true;
    if (observers.turn_settled) observers.turn_settled(*this);
  }
  // The sequencer gets the seat whose turn is being checked, but the outcome names its own
  // decider; the branches below that need a player's id take it from there.
  const match::TurnOutcome out = turn_.end_of_turn(model_, seat_of(Unique), check_terms());
  const std::int64_t decider = unique_of(out.decider);
  auto& popup = table_.popup;
  switch (out.result) {
    case match::TurnResult::three_ppuk_win:
    case match::TurnResult::three_ppuk_loss:
      // This ending does not pass through show_final_score, so its mark and its two text lines are
      // set here, before SetWin or SetLose shows the outcome.
      table_.result.light_mark("spr_3Bbuk");
      table_.result.set_lines(out.result_label, out.score_label);
      count_event("three_ppuk");
      if (out.result == match::TurnResult::three_ppuk_win) {
        SetWin(static_cast<std::int32_t>(out.score));
      } else {
        SetLose(static_cast<std::int32_t>(out.score));
      }
      break;
    case match::TurnResult::win:
    case match::TurnResult::loss:
      show_final_score(out);
      if (out.result == match::TurnResult::win) {
        SetWin(static_cast<std::int32_t>(out.score));
      } else {
        SetLose(static_cast<std::int32_t>(out.score));
      }
      break;
    // The turn stops here until NinthMonthReply schedules the next check. The local player gets
    // the dialog, which auto mode also opens and then answers itself; for an opponent played by
    // this client the reply is sent at once; otherwise only a waiting notice is shown.
    case match::TurnResult::ninth_month_question:
      if (is_local(decider)) {
        app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
        popup.open_ninth_month(5000);
        if (table_.main.bMyAutoMode) popup.auto_answer_ninth_month();
      } else if (opponent_client_played()) {
        requests_.req_9CardMove(nYou_Unique, 0);
      } else {
        app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
        popup.show_wait_ninth_month(true);
      }
      break;
    case match::TurnResult::go_stop_offer: {
      app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
      app_.sound.play(1, SOUNDIDX::NS_GOSTOP, 0.0f, true, -1);
      // An outcome without an offer falls back to a default one, because reading an empty optional
      // would be undefined.
      const match::GoStopOffer offer = out.offer.value_or(match::GoStopOffer{});
      popup.open_go_stop(offer.next_go, 10000);
      popup.set_go_stop_offer(offer.state_picture, offer.all_in, offer.overflow,
                              "스톱 시 + " + app::ConvertGameMoney(offer.stop_gain, 1) + " G 획득");
      if (table_.main.bMyAutoMode) popup.auto_answer_go_stop();
      break;
    }
    case match::TurnResult::opponent_go_stop:
      if (opponent_client_played()) {
        requests_.req_GoStop(nYou_Unique, 0);
      } else {
        app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
        // The notice stays up until SetGo or open_result takes it down, that is, until the
        // opponent's Go or the end of the game.
        popup.show_wait_go_stop(true);
      }
      break;
    // Only this result asks for the turn to end. The others either wait for a decision or finish
    // the game.
    case match::TurnResult::turn_end:
      requests_.req_TurnEnd();
      break;
    case match::TurnResult::nagari:
      table_.main.aniStarting(Unique, match::ANI_NAGARI, 0);
      // No money is booked and the multiplier is left standing, unlike in open_result, so the next
      // GameClear carries it into the following game. The winner -1 is what finish_game turns into
      // the nagari flag.
      table_.main.nagari(turn_.nagari());
      count_event("nagari");
      requests_.req_Nagari();
      finish_game(-1, 0);
      break;
  }
}

// Has to run before SetWin: it may set bCheckZeltMisson, which SetWin sends along with the result
// money. An outcome without a final score leaves the result panel as it is.
void GameManager::show_final_score(const match::TurnOutcome& outcome) {
  if (!outcome.final_score) return;
  const match::FinalScore& fs = *outcome.final_score;
  auto& r = table_.result;
  const bool local_scorer = outcome.decider == match::Side::local;
  r.show_final_score(fs);
  if (outcome.money_marks.all_in) r.light_mark("spr_AllIn");
  if (outcome.money_marks.overflow) r.light_mark("spr_OverflowMoney");
  table_.ani.Bak = local_scorer ? 1 : 0;
  const std::int64_t scorer = unique_of(outcome.decider);
  for (match::Collection_Animation e : fs.effects) table_.main.aniStarting(scorer, e, 0);
  if (local_scorer && match::reward_mission_won(model_.strip(), match::Side::local)) bCheckZeltMisson = true;
}

// A Go keeps the game running through SetGo. A stop has the sequencer work out the final score on
// fresh terms, then books it as a win or a loss depending on who stopped.
void GameManager::GoStopReply(std::int64_t Unique, bool go) {
  table_.popup.show_wait_ninth_month(false);
  if (go) {
    SetGo(Unique);
    return;
  }
  const match::TurnOutcome out = turn_.stop(model_, seat_of(Unique), check_terms());
  show_final_score(out);
  if (is_local(Unique)) {
    SetWin(static_cast<std::int32_t>(out.score));
  } else {
    SetLose(static_cast<std::int32_t>(out.score));
  }
}

void GameManager::SetGo(std::int64_t Unique) {
  table_.popup.show_wait_go_stop(false);
  const int idx = seat_of(Unique);
  const match::GoCall call = turn_.go(model_, idx);
  table_.ani.set_go(idx == 0, call.go_count);
  update_counters();
  if (call.effect) table_.main.aniStarting(Unique, *call.effect, 0);
  count_event("go");
  // The turn is not ended here. The check runs again after 1.5 seconds with the Go already
  // recorded, and its outcome decides how the game continues.
  CheckGoStop(Unique, 1.5f);
}

void GameManager::NinthMonthReply(std::int64_t Unique, bool move) {
  table_.popup.show_wait_ninth_month(false);
  if (move) {
    Set9PMove(Unique);
  } else {
    CheckGoStop(Unique, 0);
  }
}

// When there is nothing to move, the recount and the check are still scheduled; without them the
// turn would stay stuck at the question.
void GameManager::Set9PMove(std::int64_t Unique) {
  const auto move = match::Set9PMove(model_.table(), side_of(Unique));
  if (move) {
    table_.main.queue_move(*move);
    table_.main.DelaySort({*move}, false);
    count_event("ninth_month_move");
  }
  const float recount = static_cast<float>(match::kNinthRecountMs) / 1000.0f;
  if (is_local(Unique)) {
    table_.SetMyScore(recount, false);
  } else {
    table_.SetYouScore(recount, false);
  }
  CheckGoStop(Unique, static_cast<float>(match::kNinthCheckMs) / 1000.0f);
}

// The amounts are added to the running totals, not put in their place, because money steals during
// the game use this too: changes of +500 and then +3000 leave 3500.
void GameManager::SetResultMoney(std::int64_t MyResult, std::int64_t YouResult) {
  nMyResultMoney += MyResult;
  nYourResultMoney += YouResult;
  set_panel_result_labels();
}

void GameManager::open_result(const match::GameMoney& money, std::int32_t nScore) {
  table_.popup.show_wait_go_stop(false);
  table_.popup.show_wait_four_cards(false);
  table_.vibrate();
  // The caller has already fixed the score, so dropping the multiplier here affects only the next
  // game, which GameClear then starts with 0.
  turn_.set_nagari(0);
  table_.main.hide_nagari();
  SetResultMoney(money.local_change, money.opponent_change);
  table_.result.add_final_score(nScore);
}

void GameManager::close_result(const match::GameMoney& money, std::int64_t winner, std::int32_t nScore) {
  requests_.req_ResultCard(nYou_Unique);
  // Must come before finish_game, which copies game_result into the outcome given to the observer.
  // The request to leave the room goes out last, after the observer has been told.
  game_result += money.local_change;
  finish_game(winner, nScore);
  leave_when_forced();
}

void GameManager::SetWin(std::int32_t nScore) {
  // A second result for the same game would book its money twice; the flag is set by finish_game
  // at the end of the first.
  if (game_over_) return;
  const match::GameMoney money = match::win_money(nScore, app_.globals.nPanMoney, nMyMoney, nYourMoney);
  open_result(money, nScore);
  table_.result.show_outcome(true, app::ConvertGameMoney(money.local_change, 0), 5000);
  table_.voice(random_voice(SOUNDIDX::GS_WIN1_W, SOUNDIDX::GS_WIN2_W, SOUNDIDX::GS_WIN3_W));
  if (nYou_Unique != -1) requests_.req_ResultMoney(app_.globals.nUniqueID, money.reported, nScore, bCheckZeltMisson);
  close_result(money, app_.globals.nUniqueID, nScore);
}

void GameManager::SetLose(std::int32_t nScore) {
  if (game_over_) return;
  const match::GameMoney money = match::loss_money(nScore, app_.globals.nPanMoney, nMyMoney, nYourMoney);
  open_result(money, nScore);
  table_.result.show_outcome(false, "-" + app::ConvertGameMoney(money.amount, 0), 5000);
  table_.voice(random_voice(SOUNDIDX::GS_LOSE1_W, SOUNDIDX::GS_LOSE2_W, SOUNDIDX::GS_LOSE3_W));
  // The result is reported under the winner's id. After a local loss this client therefore reports
  // only when it is playing the opponent's side itself, and without the reward-mission flag.
  if (opponent_client_played() && nYou_Unique != -1) {
    requests_.req_ResultMoney(nYou_Unique, money.reported, nScore, false);
  }
  close_result(money, nYou_Unique, nScore);
}

void GameManager::finish_game(std::int64_t winner, std::int64_t score) {
  // Set before the observer is called, so that a check or result arriving from there on returns at
  // once.
  game_over_ = true;
  table_.ani.remove_timer();
  GameOutcome o;
  o.winner = winner;
  o.score = score;
  o.result_money = game_result;
  o.nagari = winner == -1;
  if (observers.game_finished) observers.game_finished(*this, o);
}

void GameManager::leave_when_forced() {
  // Both conditions are needed: bAbsence comes from the second missed turn in turn_timed_out, and
  // from then on OnAutoMode refuses to switch auto mode off.
  if (bAbsence && table_.main.bMyAutoMode) requests_.req_RoomOut();
}

// Fields match the shown hand by position, and surplus fields or cards are ignored. A "-1" or a
// number that is no real card leaves that card as it is; text that std::stoi rejects is logged and
// the loop goes on.
void GameManager::SetYouCard(const std::vector<std::string>& fields) {
  const std::size_t held = table_.cards.yourhand.size();
  for (std::size_t i = 0; i < held && i < fields.size(); ++i) {
    if (fields[i] == "-1") continue;
    try {
      const int v = std::stoi(fields[i]);
      if (!match::is_real_card(v)) continue;
      table_.cards.reveal_opponent_card(i, v);
    } catch (const std::exception&) {
      app_.log.line("ResultCard: not a card: " + fields[i]);
    }
  }
}

void GameManager::MoneySteal(std::int64_t receiver, std::int64_t amount) {
  const match::MoneyStealChanges c = match::money_steal_changes(side_of(receiver), amount, nMyMoney, nYourMoney);
  SetResultMoney(c.local_change, c.opponent_change);
  // A steal counts towards the game's result at once, so the outcome reported by finish_game holds
  // the steals as well as the final win or loss.
  game_result += c.local_change;
  count_event("money_steal");
  requests_.req_UserMoney(app_.globals.nUniqueID);
  if (nYou_Unique != -1) requests_.req_UserMoney(nYou_Unique);
}

void GameManager::ResultMoneyDone() {
  requests_.req_UserMoney(app_.globals.nUniqueID);
  // An id of -1 means no opponent is seated, so only the local balance is asked for.
  if (nYou_Unique != -1) requests_.req_UserMoney(nYou_Unique);
}

}  // namespace gostop::table::flow
