// The match controller before the first turn: the table reset, the first-player pick, the deal with
// the opening board, four cards of one month and the mission.
#include <algorithm>

#include "app/sound/sound_idx.h"
#include "match/autoplay/auto_choice.h"
#include "match/deal/deal_message.h"
#include "match/deal/four_of_a_month.h"
#include "match/deal/mission.h"
#include "table/flow/game_manager.h"

namespace gostop::table::flow {

using app::SOUNDIDX;

void GameManager::GameClear(bool bSun) {
  // Kept aside before the table is reset, because a deal has to go on with the first player
  // already picked. Only the value 1 starts the opponent's seat; anything else starts the local
  // one.
  const int first = table_.main.firstSign;
  model_.reset();
  model_.clear_journal();
  turn_.start_game(first == 1 ? 1 : 0, turn_.nagari());  // the nagari multiplier is carried over
  bCheckZeltMisson = false;
  isZeltMission = false;
  if (obj_Mission_Zelt) obj_Mission_Zelt->set_active(false);
  game_over_ = false;
  turn_traced_ = false;
  // Leftovers of the previous game must go: an old tidy would move cards on the new table, and an
  // old mission note could be matched to the same card serial in show_noted_mission.
  pending_tidy_.reset();
  noted_missions_.clear();
  noted_steal_.reset();
  remembered_put_ = match::kNoCard;
  nTurn = 0;
  game_result = 0;
  game_events.clear();
  strDivideZoker.clear();
  table_.GameClear(bSun);  // the effects' Go counts start at 0 again
  if (!bSun) {
    // The deal keeps the first player the pick named.
    table_.main.firstSign = first;
    table_.main.firstUser();
  }
}

void GameManager::SetGameStartMent(std::int32_t GameCount) {
  GameClear(true);
  table_.main.start_countdown(GameCount);
}

// The timer is more than a display: ONSUNCARD accepts a choice only while it is shown, so it has
// to be set for the pick to work.
void GameManager::SetSunCard() {
  app_.sound.play(2, SOUNDIDX::NS_SELECTBOSS, 0.0f, false, -1);
  table_.voice(SOUNDIDX::GS_SUNCHOICE_W);
  table_.ani.place_timer_for_first_pick();
  table_.ani.SetTimer(kTurnSeconds);
  table_.main.lay_pick_cards([this](std::int32_t slot) { ONSUNCARD(slot); });
}

void GameManager::ONSUNCARD(std::int32_t boardnum) {
  if (!table_.ani.timer_shown()) return;
  if (services_) services_->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
  requests_.req_SelectSunCard(boardnum);
}

void GameManager::SetSunTurnCard(std::int64_t Unique, std::int32_t BoardSlot, match::Serial Card) {
  table_.main.show_pick(BoardSlot, Card, is_local(Unique));
}

void GameManager::ResultSunCard(std::int64_t Unique) {
  // Removing the timer also closes the pick, since ONSUNCARD ignores touches from here on.
  table_.ani.remove_timer();
  app_.sound.play(1, SOUNDIDX::NS_SELECTBOSSRESULT, 0.0f, false, -1);
  const bool mine = is_local(Unique);
  table_.main.show_first_player(mine);
  table_.main.announce_pick_winner(mine);
  table_.voice(mine ? SOUNDIDX::GS_SUNCHOICE_WIN_W : SOUNDIDX::GS_SUNCHOICE_LOSE_W);
  table_.ani.clear_queue();
}

void GameManager::SetSun(std::int64_t Unique) {
  table_.main.show_first_player(is_local(Unique));
}

void GameManager::OnAutoSun() {
  if (!table_.main.bMyAutoMode) return;
  const std::vector<std::int32_t> free = table_.main.free_pick_slots();
  // Guards the range below: the distribution includes both ends, so ten free slots give 0 to 9,
  // while an empty list would wrap size() - 1 round to a huge number.
  if (free.empty()) return;
  std::uniform_int_distribution<std::size_t> d(0, free.size() - 1);
  const std::int32_t slot = free[d(rng_)];
  // The slot is drawn now and clicked half a second later through the same path as a touch on the
  // table.
  table_.popup.SetCallback([this, slot] { table_.main.click_pick(slot); }, 0.5f);
}

// Passes the moves the model has already carried out to the table, first one by one and then as a
// batch for sorting. The journal is emptied afterwards so that no move is shown twice.
void GameManager::animate_journal(bool divide) {
  std::vector<match::stCARDMOVE> batch;
  for (const auto& entry : model_.journal()) {
    table_.main.queue_move(entry.move);
    batch.push_back(entry.move);
  }
  model_.clear_journal();
  if (!batch.empty()) table_.main.DelaySort(batch, divide);
}

void GameManager::SetDivideCard(const std::string& ServerCard) {
  std::string error;
  const auto cards = match::parse_divide_card(ServerCard, &error);
  // A message that cannot be parsed is dropped before GameClear, so the table and the model stay
  // as they were.
  if (!cards) {
    app_.log.line("DivideCard refused: " + error);
    return;
  }
  strDivideZoker.clear();
  std::vector<match::Serial> replacements;
  for (match::Serial s : cards->replacements) {
    strDivideZoker += std::to_string(s) + "|";
    if (s != match::kNoCard) replacements.push_back(s);
  }
  GameClear(false);
  app_.sound.play(2, SOUNDIDX::NS_GAMESTART, 0.0f, false, -1);
  table_.voice(SOUNDIDX::GS_GAMESTART);
  // Read after GameClear, which has put the picked first player back on the table; the deal and
  // the tidy both depend on this order.
  const bool local_first = table_.main.local_first_shown();
  if (!model_.deal(*cards, local_first)) app_.log.line("DivideCard: a deal move could not be carried out");
  for (const auto& entry : model_.journal()) {
    // The card sound is timed to the end of the move, converted from milliseconds: a start delay
    // of 300 and a playing time of 200 give 0.5 seconds.
    const auto end = static_cast<float>(entry.move.nSTARTDELAY + entry.move.nPLAYINGTIME) / 1000.0f;
    app_.sound.play(1, SOUNDIDX::NS_CARD_MOVE, end, false, -1);
  }
  // Has to empty the journal before the tidy below, so that the tidy's moves are collected on
  // their own and can be held back.
  animate_journal(true);
  // The model tidies the opening board with the deal; the table shows it once the deal has settled.
  model_.tidy_opening_board(local_first, replacements);
  std::vector<match::stCARDMOVE> tidy;
  for (const auto& entry : model_.journal()) tidy.push_back(entry.move);
  model_.clear_journal();
  pending_tidy_ = std::move(tidy);
  // The timer is only the latest moment for the tidy. UserCard4Card, FourCardWin and SetMission
  // call finish_deal themselves, and whoever comes first shows it.
  after_game(static_cast<double>(match::kDealSettleMs) / 1000.0, [this] { finish_deal(); });
}

void GameManager::finish_deal() {
  if (!pending_tidy_) return;
  const std::vector<match::stCARDMOVE> tidy = std::move(*pending_tidy_);
  // A moved-from optional still holds a value, so it is reset explicitly; this is what makes every
  // later call return at the top.
  pending_tidy_.reset();
  table_.cards.myhand_Sort();
  strDivideZoker.clear();
  for (const auto& move : tidy) table_.main.queue_move(move);
  if (!tidy.empty()) table_.main.DelaySort(tidy, false);
}

void GameManager::ShowFourCardWait(bool on) { table_.popup.show_wait_four_cards(on); }

// Kind 2 ends the game at once and kind 1 leaves the choice to the holder: the local player gets
// the dialog, for the opponent a waiting notice appears. Any other kind merely finishes the deal.
void GameManager::UserCard4Card(std::int64_t Unique, std::int32_t kind) {
  finish_deal();
  if (kind == 2) {
    FourCardWin(Unique);
    return;
  }
  if (kind != 1) return;
  if (!is_local(Unique)) {
    ShowFourCardWait(true);
    return;
  }
  // The four cards are looked up in the model's local hand, since the message brings only the
  // player and the kind.
  const auto four = match::four_card_of_hand(model_.table().hand(match::Side::local));
  Set4CardPopup(Unique, four[0], four[1], four[2], four[3]);
}

void GameManager::Set4CardPopup(std::int64_t Unique, match::Serial Card1, match::Serial Card2, match::Serial Card3,
                                match::Serial Card4) {
  if (!is_local(Unique)) return;
  app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  table_.popup.open_four_cards(Card1, Card2, Card3, Card4, 5000);
  // In auto mode the dialog still opens and is then answered by itself, as with the ninth-month
  // question.
  if (table_.main.bMyAutoMode) table_.popup.auto_answer_four_cards();
}

void GameManager::FourCardWin(std::int64_t winner) {
  // Does nothing when UserCard4Card has already finished the deal, but is needed when this is
  // called directly.
  finish_deal();
  app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  table_.voice(SOUNDIDX::GS_CHONGTONG_W);
  table_.vibrate();
  table_.result.light_mark("spr_4Card");
  // The score is fixed and no final score is worked out for it, so the result lines are written
  // here.
  table_.result.set_lines("7점 X 1배", "총통 7점");
  count_event("four_of_a_month");
  if (is_local(winner)) {
    SetWin(match::kFourCardScore);
  } else {
    SetLose(match::kFourCardScore);
  }
}

void GameManager::SetMission(std::int32_t nType) {
  // The opening tidy has to reach the table first, because the mission marks at the end are put on
  // the board cards the table holds.
  finish_deal();
  ShowFourCardWait(false);
  table_.main.clear_missions();  // one mission a game: a second announcement replaces the first
  model_.set_mission(nType);
  const match::MissionStrip& strip = model_.strip();
  isZeltMission = nType > 32;
  // A reward mission says what it pays; the other missions hide the panel.
  obj_Mission_Zelt->set_active(false);
  if (match::is_reward_mission(nType)) SetZeltMission(nType);
  table_.popup.show_mission_notice(strip.multiplier, match::is_text_mission(nType));
  app_.sound.play(1, SOUNDIDX::NS_NOTIFY_MISSION, 0.0f, false, -1);
  table_.main.show_mission_strip(strip);
  refresh_board_mission_marks();
}

void GameManager::SetZeltMission(std::int32_t nType) {
  lb_Misson->set_text(match::reward_text(app_.globals.nPanMoney, nType));
  obj_Mission_Zelt->set_active(true);
}

void GameManager::refresh_board_mission_marks() {
  show_board_mission_marks(match::board_mission_cards(model_.table(), model_.strip()));
}

// Sets the mark off as well as on, so marks left from a replaced mission disappear. The model says
// which cards count; only cards lying on the table's board can show it.
void GameManager::show_board_mission_marks(const std::vector<match::Serial>& marked) {
  for (BtnCard* c : table_.cards.board) {
    const bool on = std::find(marked.begin(), marked.end(), c->cardSerial) != marked.end();
    c->show_mark("mission", on);
  }
}

void GameManager::mission_check(std::int64_t Unique, float fDelay, match::Serial serial) {
  // The model is marked immediately and only the display waits for fDelay, so rules that read the
  // strip never lag behind the animation.
  show_mission(Unique, fDelay, serial, note_mission(Unique, serial));
}

match::MissionEffect GameManager::note_mission(std::int64_t Unique, match::Serial serial) {
  // The model marks the capture; the effect is what its marks newly show.
  const bool success_before = model_.strip().success_shown;
  const bool failure_before = model_.strip().failure_shown;
  model_.mission_capture(seat_of(Unique), serial);
  match::MissionEffect effect = match::MissionEffect::none;
  if (!success_before && model_.strip().success_shown) effect = match::MissionEffect::success;
  if (!failure_before && model_.strip().failure_shown) effect = match::MissionEffect::failure;
  return effect;
}

void GameManager::show_noted_mission(std::int64_t Unique, float fDelay, match::Serial serial) {
  for (auto it = noted_missions_.begin(); it != noted_missions_.end(); ++it) {
    if (it->first != serial) continue;
    const match::MissionEffect effect = it->second;
    // Each note is used once. The effect is copied first because erasing invalidates the iterator,
    // and the loop is left straight away for the same reason.
    noted_missions_.erase(it);
    show_mission(Unique, fDelay, serial, effect);
    return;
  }
  // Without a note the capture has not been marked through this list, so it is marked on the model
  // now.
  mission_check(Unique, fDelay, serial);
}

void GameManager::show_mission(std::int64_t Unique, float fDelay, match::Serial serial, match::MissionEffect effect) {
  // The captured mark is set even when the effect is none; only a newly shown success or failure
  // adds an animation.
  after(fDelay, [this, Unique, serial, effect] {
    table_.main.mark_mission_captured(serial, is_local(Unique));
    apply_mission_effect(Unique, static_cast<int>(effect));
  });
}

// Only a success is counted as a game event; a failure is just animated, and none does nothing.
void GameManager::apply_mission_effect(std::int64_t Unique, int effect) {
  const auto e = static_cast<match::MissionEffect>(effect);
  if (e == match::MissionEffect::success) {
    table_.main.aniStarting(Unique, match::ANI_MISSION_O, 0);
    count_event("mission");
  } else if (e == match::MissionEffect::failure) {
    table_.main.aniStarting(Unique, match::ANI_MISSION_X, 0);
  }
}

}  // namespace gostop::table::flow
