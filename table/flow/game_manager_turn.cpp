// The match controller during a turn: the turn start, the hand marks, what a touch sends, the card
// play with its moves and effects, capture choices, shakes and the junk steal.
#include "app/sound/sound_idx.h"
#include "match/autoplay/auto_choice.h"
#include "match/play/hand_marks.h"
#include "match/play/touch.h"
#include "match/steal/junk_steal.h"
#include "match/steal/steal_step.h"
#include "table/flow/game_manager.h"

namespace gostop::table::flow {

using app::SOUNDIDX;

namespace {

// The serials keep the order of the cards, so sorting a hand also changes the order handed to the
// match rules. Each pointer is dereferenced, so the list must hold no null.
std::vector<match::Serial> serials_of(const std::vector<BtnCard*>& cards) {
  std::vector<match::Serial> out;
  out.reserve(cards.size());
  for (const BtnCard* c : cards) out.push_back(c->cardSerial);
  return out;
}

// Null means the effect is not counted, and show_play_events tests for it. BBUCK2 and BBUCK3 share
// one name, while BBUCK1 has its own.
const char* effect_event_name(match::Collection_Animation e) {
  switch (e) {
    case match::ANI_DDADAK: return "ddadak";
    case match::ANI_BBUCK1: return "first_ppuk";
    case match::ANI_BBUCK2:
    case match::ANI_BBUCK3: return "ppuk";
    case match::ANI_BBUCKGET: return "ppuk_eaten";
    case match::ANI_ZZOK: return "zzok";
    case match::ANI_BOMB: return "bomb";
    default: return nullptr;
  }
}

}  // namespace

// Two sources meet here: shakes come from the match state by side, go counts from turn_ by seat
// index 0 and 1.
void GameManager::update_counters() {
  const auto& s = model_.state();
  table_.main.show_counters(s.shakes(match::Side::local), s.shakes(match::Side::opponent), turn_.go_count(0),
                            turn_.go_count(1));
}

// turnSign is 0 for the local player and 1 for the opponent. It is set before turnUser and the
// timer placement, which reads it below, and hand_card_touched later uses it to refuse touches
// outside the local turn.
void GameManager::SetTurn(std::int64_t Unique) {
  finish_deal();
  ++nTurn;
  turn_traced_ = false;
  auto& m = table_.main;
  table_.popup.hide_mission_notice();
  table_.popup.show_wait_ninth_month(false);
  table_.ani.remove_timer();
  if (is_local(Unique)) {
    app_.sound.play(1, SOUNDIDX::NS_MYTURN, 0.0f, false, -1);
    m.turnSign = 0;
    SetCardState();
    if (m.bMyAutoMode) m.AutoMode(1.0f);
  } else {
    m.turnSign = 1;
    // When this client also plays the opponent, the opponent's card is chosen and requested two
    // seconds later; otherwise the turn waits for a message.
    if (opponent_client_played()) AutoUser(2.0f);
    table_.cards.hide_hand_marks();
  }
  m.turnUser();
  table_.ani.place_timer_for_turn(m.turnSign == 0);
  table_.ani.SetTimer(kTurnSeconds);
}

// Marks are worked out from the hand, the table, arCheckMonth and the mission strip. They are more
// than decoration: hand_card_touched reads the bomb and bell marks back from the card, so they
// must be refreshed whenever the hand or table changes during the local turn.
void GameManager::SetCardState() {
  const std::vector<match::Serial> serials = serials_of(table_.cards.myhand);
  const std::vector<match::Serial> mission = model_.strip().serials();
  table_.main.show_hand_marks(match::SetCardState(serials, model_.table(), model_.state().arCheckMonth, mission));
}

// Turns a touch into one of three results: a shake popup, a capture choice, or a put request sent
// at once. Nothing is changed in the model here; that happens when SetCardPut receives the play.
void GameManager::hand_card_touched(BtnCard& card) {
  if (table_.main.turnSign != 0 || game_over_) return;
  const std::vector<match::Serial> hand = serials_of(table_.cards.myhand);
  match::HandMarks marks;
  marks.isbomb = card.mark_shown("bomb");
  marks.isshake = card.mark_shown("bell");
  const match::TouchAction a = match::touch_hand_card(hand, model_.table(), card.cardSerial, marks);
  const std::int64_t me = app_.globals.nUniqueID;
  switch (a.kind) {
    case match::TouchAction::Kind::shake:
      // The touched card is parked in the popup because no put request goes out until the shake
      // has been answered. The popup takes milliseconds, hence the factor of 1000 on the turn's
      // seconds.
      table_.popup.nPutCard = card.cardSerial;
      table_.popup.open_shake(a.shown[0], a.shown[1], a.shown[2], kTurnSeconds * 1000);
      break;
    case match::TouchAction::Kind::capture_choice:
      // This must be set before SetPChoice, which sends remembered_put_ as the played card.
      remembered_put_ = card.cardSerial;
      SetPChoice(me, a.choice1, a.choice2);
      break;
    case match::TouchAction::Kind::put:
      requests_.req_PutCard(me, card.cardSerial, a.CardPut2, a.CardPut3, match::kNoCard);
      break;
  }
}

// Reached in two ways. After a touch, remembered_put_ holds the hand card, so one request carries
// both the card and the choice. From after_choice_needed it is kNoCard, because the hand card has
// already been played and only the board choice is still owed.
void GameManager::SetPChoice(std::int64_t Unique, match::Serial Card1, match::Serial Card2) {
  if (!is_local(Unique)) return;
  // Anything other than kNoCard means the pair needs no question, so the answer is sent without
  // opening the popup.
  const match::Serial at_once = match::SetPChoice(Card1, Card2);
  if (at_once != match::kNoCard) {
    requests_.req_PutCard(Unique, remembered_put_, match::kNoCard, match::kNoCard, at_once);
    return;
  }
  app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  table_.popup.nPutCard = remembered_put_;
  table_.popup.open_capture_choice(Card1, Card2, 5000);
  requests_.req_PutCardSelect();
  if (table_.main.bMyAutoMode) table_.popup.auto_answer_capture_choice();
}

// The notice shown to the waiting player stays up until the next SetCardPut hides it. The local
// player is skipped because that side has the choice popup itself.
void GameManager::PutCardSelect(std::int64_t Unique) {
  if (is_local(Unique)) return;
  table_.ani.remove_timer();
  app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  table_.popup.show_wait_capture_choice(true);
}

// Applies a play to the model at once, then queues the moves and effects that show it. What
// follows depends on after_play: a choice still to be made, a bonus card, or a capture, tested in
// that order so that just one branch runs.
void GameManager::SetCardPut(const match::PutCardMessage& m) {
  if (game_over_) return;
  finish_deal();
  table_.ani.remove_timer();
  table_.popup.show_wait_capture_choice(false);
  const std::int64_t Unique = m.unique;
  match::PlayContext ctx;
  ctx.player = side_of(Unique);
  ctx.client_played = !is_local(Unique) && opponent_client_played();
  // The choice has to be in the state before match::SetCardPut is given that same state.
  match::store_choice(model_.state(), m);
  const match::CardPlay play = match::SetCardPut(model_.table(), model_.state(), ctx, m);
  // A play that does not fit is logged and ends here: no move is queued and no follow-up is
  // scheduled.
  if (play.outcome == match::PlayOutcome::rejected) {
    app_.log.line("PutCard does not fit the table: " + play.error);
    return;
  }
  // lYourHandCard is the hand AutoUser picks from, so a card gained by this play has to be added
  // before the next automatic play.
  if (play.append_to_client_hand != match::kNoCard) lYourHandCard.push_back(play.append_to_client_hand);
  table_.main.turnSign = is_local(Unique) ? 0 : 1;
  for (const auto& move : play.moves) table_.main.queue_move(move);
  table_.main.DelaySort(play.moves, false);
  show_play_events(Unique, play);
  // The hand size is read after the play, so it counts the cards that remain.
  const match::AfterPlay next =
      turn_.after_play(seat_of(Unique), play, model_.table().hand(side_of(Unique)).size());
  if (next.choice) {
    after_choice_needed(Unique, play);
  } else if (next.bonus) {
    after_bonus_played(Unique, play, next.bonus_steal);
  } else if (next.capture) {
    const double d = static_cast<double>(play.capture_delay_ms) / 1000.0;
    // The board's mission marks as the play left them, shown as the capture starts.
    after(d, [this, marked = match::board_mission_cards(model_.table(), model_.strip())] {
      show_board_mission_marks(marked);
    });
    // The model captures immediately and only the display waits: a delay of 1500 ms becomes d =
    // 1.5 seconds.
    capture_on_model(Unique, play);
    table_.capture.show_capture(Unique, static_cast<float>(d));
  }
}

// A negative slot leaves Board at its earlier value. Board is set before aniStarting so that the
// effect starts with its own slot. The start time is passed on in milliseconds, unlike the delays
// in seconds used elsewhere here.
void GameManager::show_play_events(std::int64_t Unique, const match::CardPlay& play) {
  for (const match::PlayEvent& e : play.events) {
    if (e.slot >= 0) table_.ani.Board = e.slot;
    table_.main.aniStarting(Unique, e.effect, static_cast<float>(e.at_ms));
    if (const char* name = effect_event_name(e.effect)) count_event(name);
  }
  if (play.first_ppuk) {
    // The amount is five times the stake: with nPanMoney at 100 it is 500, shown with a plus when
    // the local player made the play and a minus when the opponent did.
    const std::string money = app::ConvertGameMoney(5 * app_.globals.nPanMoney, 0);
    table_.ani.set_first_ppuk_money((is_local(Unique) ? "[00d2f3]+" : "[f32828]-") + money);
  }
  if (play.bomb) update_counters();
}

// A bonus card leaves the turn with the same player, so this ends by prompting another play
// instead of a go or stop check. With a steal, show_steal updates the scores and schedules
// AutoUser; without one, both are done here.
void GameManager::after_bonus_played(std::int64_t Unique, const match::CardPlay& play, int steal) {
  count_event("bonus_played");
  const bool mine = is_local(Unique);
  if (mine) {
    // The hand is sorted before the marks are computed. The turn is tested again when the delay
    // ends, since it may have passed on by then.
    after_game(0.8, [this] {
      table_.cards.myhand_Sort();
      if (table_.main.turnSign == 0) SetCardState();
    });
  }
  // The mission check needs a card, and front() on an empty list is undefined, so a play without
  // moves passes kNoCard.
  mission_check(Unique, 0.2f, play.moves.empty() ? match::kNoCard : play.moves.front().serial());
  if (steal == 0) {
    table_.SetMyScore(0.8f, false);
    table_.SetYouScore(0.8f, false);
    if (!mine && opponent_client_played()) AutoUser(2.0f);
  } else {
    SetSteal(Unique, 800, match::format_steal_list(std::vector<int>{match::kStealPlayedBonus}), true);
  }
  if (mine && table_.main.bMyAutoMode) table_.main.AutoMode(2.0f);
}

// The local player is asked and a client-played opponent answers automatically. For a remote
// opponent nothing is sent, as that choice belongs to the other client.
void GameManager::after_choice_needed(std::int64_t Unique, const match::CardPlay& play) {
  count_event("choice");
  const double delay = static_cast<double>(play.choice_delay_ms) / 1000.0;
  // Copied because play belongs to the caller and is gone by the time the delayed lambdas run.
  const match::Serial c1 = play.candidate1;
  const match::Serial c2 = play.candidate2;
  if (is_local(Unique)) {
    remembered_put_ = match::kNoCard;
    after(delay, [this, Unique, c1, c2] { SetPChoice(Unique, c1, c2); });
  } else if (opponent_client_played()) {
    after(delay, [this, Unique, c1, c2] {
      requests_.req_PutCard(Unique, match::kNoCard, match::kNoCard, match::kNoCard, match::AutoSelectCard(c1, c2));
    });
  }
}

// The shake is counted in the model at once, but the counters are redrawn two seconds later, when
// the popup closes. Only the shaking player's own client then sends the card, so it is not
// requested twice.
void GameManager::SetShake(std::int64_t Unique, match::Serial PutCard, match::Serial Card1, match::Serial Card2,
                           match::Serial Card3) {
  app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  table_.popup.show_shaken(Card1, Card2, Card3);
  table_.voice(SOUNDIDX::GS_SHAKE_W);
  count_event("shake");
  model_.shake(seat_of(Unique));
  after(2.0, [this, Unique, PutCard] {
    table_.popup.hide_shaken();
    if (is_local(Unique)) requests_.req_PutCard(Unique, PutCard, match::kNoCard, match::kNoCard, match::kNoCard);
    update_counters();
  });
}

// Missions and steals are recorded in the model now and kept in noted_missions_ and noted_steal_
// for the later display. Both are emptied first, so a capture that does not happen leaves no notes
// from the previous play.
void GameManager::capture_on_model(std::int64_t Unique, const match::CardPlay& play) {
  noted_missions_.clear();
  noted_steal_.reset();
  if (!table_.capture.capture_now(Unique, play.zzok, play.ddadak, play.first_double)) return;
  for (const match::stCARDMOVE& move : table_.capture.last.moves) {
    noted_missions_.emplace_back(move.serial(), note_mission(Unique, move.serial()));
  }
  noted_steal_ = steal_on_model(Unique, table_.capture.last.steal_list, false);
}

void GameManager::SetSteal(std::int64_t Unique, std::int64_t fDelayMs, std::string Cards, bool bZoker) {
  show_steal(Unique, fDelayMs, steal_on_model(Unique, Cards, bZoker), bZoker);
}

// missions[i] belongs to step.moves[i]; show_steal walks both lists with one index, so they must
// stay the same length and order.
GameManager::NotedSteal GameManager::steal_on_model(std::int64_t Unique, const std::string& Cards, bool bZoker) {
  NotedSteal noted;
  noted.step = match::SetSteal(model_.table(), side_of(Unique), Cards, bZoker);
  for (const auto& move : noted.step.moves) noted.missions.push_back(note_mission(Unique, move.serial()));
  return noted;
}

// The model already holds the steal, so a game that ends during the delay loses only the display.
// An empty step still refreshes the scores and carries the turn forward.
void GameManager::show_steal(std::int64_t Unique, std::int64_t fDelayMs, NotedSteal noted, bool bZoker) {
  after(static_cast<double>(fDelayMs) / 1000.0, [this, Unique, noted = std::move(noted), bZoker] {
    if (game_over_) return;
    const match::StealStep& step = noted.step;
    for (std::size_t i = 0; i < step.moves.size(); ++i) {
      table_.main.queue_move(step.moves[i]);
      show_mission(Unique, 0.2f, step.moves[i].serial(), noted.missions[i]);
    }
    if (!step.moves.empty()) {
      table_.main.DelaySort(step.moves, false);
      count_event("steal");
    }
    if (step.voice == "GS_2GET_W") {
      table_.voice(SOUNDIDX::GS_2GET_W);
    } else if (step.voice == "GS_GET_W") {
      table_.voice(SOUNDIDX::GS_GET_W);
    }
    const float step_s = static_cast<float>(step.step_ms) / 1000.0f;
    table_.SetMyScore(step_s, false);
    table_.SetYouScore(step_s, false);
    // After a bonus card the same turn goes on, so the timer restarts. Otherwise the go or stop
    // check follows, once the moves' time and the extra pause have passed.
    if (bZoker) {
      if (opponent_client_played() && table_.main.opponent_turn_shown()) AutoUser(2.0f);
      table_.ani.SetTimer(kTurnSeconds);
    } else {
      CheckGoStop(Unique, step_s + static_cast<float>(match::kAfterStealCheckMs) / 1000.0f);
    }
  });
}

// The conditions are tested when the delay ends, not when it starts, because the turn, the
// opponent or the game may have changed meanwhile. The chosen board card travels in the same
// request, and no request is sent if no play is found.
void GameManager::AutoUser(float fDelay) {
  after(fDelay, [this] {
    if (game_over_ || !opponent_client_played() || nYou_Unique == -1) return;
    if (!table_.main.opponent_turn_shown()) return;
    const auto play = match::AutoUser(lYourHandCard, model_.table());
    if (!play) return;
    requests_.req_PutCard(nYou_Unique, play->CardPut, match::kNoCard, match::kNoCard, play->CardBoard);
  });
}

}  // namespace gostop::table::flow
