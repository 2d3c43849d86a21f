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

namespace {

// The arrow on a captured mission card: down when the local player took it, up for the opponent; it
// sits over the card's lower right corner.
void mission_arrow(platform::Sprite& card, bool down) {
  auto& arrow = card.add<platform::Sprite>(down ? "sprDownArrow" : "sprUpArrow");
  arrow.set_sprite_name(down ? "img_arrow_down" : "img_arrow_up");
  arrow.set_size(28, 28);
  arrow.set_position(12, -22);
}

}  // namespace

void GameManager::GameClear(bool bSun) {
  const int first = table_.main.firstSign;
  model_.reset();
  model_.clear_journal();
  go_count_ = {};
  nMyTargetScore = nYouTargetScore = match::kStartTarget;
  bCheck9PChoice = false;
  bCheckZeltMisson = false;
  isZeltMission = false;
  if (obj_Mission_Zelt) obj_Mission_Zelt->set_active(false);
  game_over_ = false;
  turn_traced_ = false;
  pending_tidy_.reset();
  remembered_put_ = match::kNoCard;
  nTurn = 0;
  game_result = 0;
  game_events.clear();
  strDivideZoker.clear();
  table_.GameClear(bSun);
  table_.ani.nGo = table_.ani.nMyGo = table_.ani.nYourGO = 0;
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

void GameManager::SetSunCard() {
  app_.sound.play(2, SOUNDIDX::NS_SELECTBOSS, 0.0f, false, -1);
  table_.voice(SOUNDIDX::GS_SUNCHOICE_W);
  table_.main.SunText->set_active(true);
  table_.ani.TIMER->set_position(-365, -132);
  table_.ani.SetTimer(kTurnSeconds);
  for (std::int32_t slot = 0; slot < 12; ++slot) {
    platform::Button& b = table_.main.suncard_Load(slot);
    auto& my = b.add<platform::Sprite>("myNum");
    my.set_active(false);
    auto& your = b.add<platform::Sprite>("yourNum");
    your.set_active(false);
    b.add_handler("ONSUNCARD", [this, slot] { ONSUNCARD(slot); });
  }
  table_.cards.suncard_sort();
}

void GameManager::ONSUNCARD(std::int32_t boardnum) {
  if (!table_.ani.TIMER->active_self()) return;
  if (services_) services_->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
  requests_.req_SelectSunCard(boardnum);
}

void GameManager::SetSunTurnCard(std::int64_t Unique, std::int32_t BoardSlot, match::Serial Card) {
  auto& cm = table_.cards;
  platform::Button* card = nullptr;
  for (std::size_t i = 0; i < cm.suncard.size(); ++i) {
    if (cm.suncard_boardnum[i] == BoardSlot) card = cm.suncard[i];
  }
  if (!card) return;
  const int month = match::month_of(Card);
  card->set_sprite_name("img_card_" + std::to_string(month) + "_" + std::to_string(match::position_of(Card)));
  card->set_enabled(false);
  const bool mine = is_local(Unique);
  card->child(mine ? "myPickCard" : "yourPickCard")->set_active(true);
  auto* num = card->child(mine ? "myNum" : "yourNum")->as<platform::Sprite>();
  num->set_sprite_name((mine ? "img_text_monthB_" : "img_text_monthR_") + std::to_string(month));
  num->set_active(true);
}

void GameManager::ResultSunCard(std::int64_t Unique) {
  table_.ani.remove_timer();
  app_.sound.play(1, SOUNDIDX::NS_SELECTBOSSRESULT, 0.0f, false, -1);
  const bool mine = is_local(Unique);
  table_.main.firstSign = mine ? 0 : 1;
  table_.main.firstUser();
  table_.main.SunText->set_active(false);  // the question is answered
  (mine ? table_.main.MySun : table_.main.YourSun)->set_active(true);
  table_.voice(mine ? SOUNDIDX::GS_SUNCHOICE_WIN_W : SOUNDIDX::GS_SUNCHOICE_LOSE_W);
  table_.ani.lAnimation.clear();
  table_.ani.lAniDelay.clear();
}

void GameManager::SetSun(std::int64_t Unique) {
  table_.main.firstSign = is_local(Unique) ? 0 : 1;
  table_.main.firstUser();
}

void GameManager::OnAutoSun() {
  if (!table_.main.bMyAutoMode) return;
  auto& cm = table_.cards;
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < cm.suncard.size(); ++i) {
    if (!cm.suncard[i]->child("yourPickCard")->active_self()) free.push_back(i);
  }
  if (free.empty()) return;
  std::uniform_int_distribution<std::size_t> d(0, free.size() - 1);
  const std::int32_t slot = cm.suncard_boardnum[free[d(rng_)]];
  table_.popup.SetCallback(
      [this, slot] {
        auto& list = table_.cards.suncard_boardnum;
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (list[i] == slot) table_.cards.suncard[i]->click();
        }
      },
      0.5f);
}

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
  const bool local_first = table_.main.sprMySignFirst->active_self();
  if (!model_.deal(*cards, local_first)) app_.log.line("DivideCard: a deal move could not be carried out");
  for (const auto& entry : model_.journal()) {
    const auto end = static_cast<float>(entry.move.nSTARTDELAY + entry.move.nPLAYINGTIME) / 1000.0f;
    app_.sound.play(1, SOUNDIDX::NS_CARD_MOVE, end, false, -1);
  }
  animate_journal(true);
  pending_tidy_ = PendingTidy{local_first, replacements};
  after_game(static_cast<double>(match::kDealSettleMs) / 1000.0, [this] { finish_deal(); });
}

void GameManager::finish_deal() {
  if (!pending_tidy_) return;
  const PendingTidy tidy = *pending_tidy_;
  pending_tidy_.reset();
  table_.cards.myhand_Sort();
  model_.tidy_opening_board(tidy.local_first, tidy.replacements);
  strDivideZoker.clear();
  animate_journal(false);
}

void GameManager::ShowFourCardWait(bool on) { table_.popup.obj_4Card->set_active(on); }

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
  const auto four = match::four_card_of_hand(model_.table().hand(match::Side::local));
  Set4CardPopup(Unique, four[0], four[1], four[2], four[3]);
}

void GameManager::Set4CardPopup(std::int64_t Unique, match::Serial Card1, match::Serial Card2, match::Serial Card3,
                                match::Serial Card4) {
  if (!is_local(Unique)) return;
  app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  table_.popup.open_four_cards(Card1, Card2, Card3, Card4, 5000);
  if (table_.main.bMyAutoMode) {
    table_.popup.SetCallback(
        [this] {
          if (table_.popup.objDUWKEEPGOING->active_self()) table_.popup.ONKEEPGOINGSTOP();
        },
        0.5f);
  }
}

namespace {

void light_mark(P_RESULT& result, const char* name) {
  for (auto* m : result.marks) {
    if (m->name() == name) m->set_alpha(1);
  }
}

}  // namespace

void GameManager::FourCardWin(std::int64_t winner) {
  finish_deal();
  app_.sound.play(1, SOUNDIDX::NS_POPUP, 0.0f, false, -1);
  table_.voice(SOUNDIDX::GS_CHONGTONG_W);
  table_.vibrate();
  light_mark(table_.result, "spr_4Card");
  table_.result.lb_Result->set_text("7점 X 1배");
  table_.result.lb_Score->set_text("총통 7점");
  count_event("four_of_a_month");
  if (is_local(winner)) {
    SetWin(match::kFourCardScore);
  } else {
    SetLose(match::kFourCardScore);
  }
}

void GameManager::SetMission(std::int32_t nType) {
  finish_deal();
  ShowFourCardWait(false);
  table_.main.clear_missions();  // one mission a game: a second announcement replaces the first
  model_.set_mission(nType);
  const match::MissionStrip& strip = model_.strip();
  auto& m = table_.main;
  auto& p = table_.popup;
  isZeltMission = nType > 32;
  // A reward mission says what it pays; the other missions hide the panel.
  obj_Mission_Zelt->set_active(false);
  if (match::is_reward_mission(nType)) SetZeltMission(nType);
  m.Mission->set_active(true);
  p.objMISSION->set_active(true);
  app_.sound.play(1, SOUNDIDX::NS_NOTIFY_MISSION, 0.0f, false, -1);
  p.missionSet(strip.multiplier);
  m.muitiple->set_sprite_name("img_x" + std::to_string(strip.multiplier));
  const bool text = match::is_text_mission(nType);
  p.objMISSION_name1->set_active(text);
  p.lb_Mission->set_active(text);
  for (const match::MissionCard& c : strip.cards) {
    int num = match::month_of(c.serial);
    int type = match::position_of(c.serial);
    if (match::is_bonus_card(c.serial)) {
      num = 0;
      type = c.serial == 48 ? 3 : (c.serial == 49 ? 5 : 4);
    }
    platform::Sprite& s = m.missioncard_Load(num, type, c.serial);
    m.P_missioncard_Load(num, type);
    if (c.blank) {
      s.child("blank")->set_active(true);
      mission_arrow(s, c.down);
    }
  }
  m.missioncard_Sort();
  m.P_missioncard_Sort();
  refresh_board_mission_marks();
}

void GameManager::SetZeltMission(std::int32_t nType) {
  lb_Misson->set_text(match::reward_text(app_.globals.nPanMoney, nType));
  obj_Mission_Zelt->set_active(true);
}

void GameManager::refresh_board_mission_marks() {
  const auto marked = match::board_mission_cards(model_.table(), model_.strip());
  for (BtnCard* c : table_.cards.board) {
    const bool on = std::find(marked.begin(), marked.end(), c->cardSerial) != marked.end();
    c->show_mark("mission", on);
  }
}

void GameManager::mission_check(std::int64_t Unique, float fDelay, match::Serial serial) {
  // The model marks the capture; the effect is what its marks newly show.
  const bool success_before = model_.strip().success_shown;
  const bool failure_before = model_.strip().failure_shown;
  model_.mission_capture(seat_of(Unique), serial);
  match::MissionEffect effect = match::MissionEffect::none;
  if (!success_before && model_.strip().success_shown) effect = match::MissionEffect::success;
  if (!failure_before && model_.strip().failure_shown) effect = match::MissionEffect::failure;
  after(fDelay, [this, Unique, serial, effect] {
    auto& m = table_.main;
    for (std::size_t i = 0; i < m.missioncard.size() && i < m.missioncard_serial.size(); ++i) {
      if (m.missioncard_serial[i] != serial) continue;
      platform::Sprite& s = *m.missioncard[i];
      s.child("blank")->set_active(true);
      const bool mine = is_local(Unique);
      if (!s.child("sprDownArrow") && !s.child("sprUpArrow")) {
        mission_arrow(s, mine);
      }
    }
    apply_mission_effect(Unique, static_cast<int>(effect));
  });
}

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
