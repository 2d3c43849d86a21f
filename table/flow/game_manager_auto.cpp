// The match controller's automatic play: the auto button, turn time-outs and the forced auto mode,
// and the panel that counts down while waiting for a disconnected opponent.
#include "match/autoplay/auto_choice.h"
#include "table/flow/game_manager.h"

namespace gostop::table::flow {

void GameManager::OnAutoMode() {
  if (bAbsence) {
    obj_MSG->set_active(true);
    after(2.0, [this] { obj_MSG->set_active(false); });
    return;
  }
  auto& m = table_.main;
  m.bMyAutoMode = !m.bMyAutoMode;
  obj_Block->set_active(m.bMyAutoMode);
  spr_Auto->set_sprite_name(m.bMyAutoMode ? "img_button_수동" : "img_button_autoOn");
  if (!m.bMyAutoMode) return;
  // Switched on during the local turn, the automatic choice takes over the turn at once; a decision
  // dialog already open gets the answer auto mode gives.
  if (m.turnSign == 0 && !flags_.bCheckPutTurn) m.AutoMode(1.0f);
  answer_open_dialog();
}

void GameManager::answer_open_dialog() {
  POPUP& p = table_.popup;
  if (p.objDUWGET->active_self()) {
    const match::Serial left = p.objDUWGET_CardIndex1;
    const bool take_left = match::auto_capture_choice(left, p.objDUWGET_CardIndex2) == left;
    p.SetCallback([&p, take_left] {
      if (!p.objDUWGET->active_self()) return;
      if (take_left) {
        p.ONLEFTCARD();
      } else {
        p.ONRIGHTCARD();
      }
    }, 0.5f);
  } else if (p.objDUWGO->active_self()) {
    p.SetCallback([&p] { if (p.objDUWGO->active_self()) p.ONSTOP(); }, 0.5f);
  } else if (p.objDUW9P->active_self()) {
    p.SetCallback([&p] { if (p.objDUW9P->active_self()) p.ON9PEEYES(); }, 0.5f);
  } else if (p.objDUWKEEPGOING->active_self()) {
    p.SetCallback([&p] { if (p.objDUWKEEPGOING->active_self()) p.ONKEEPGOINGSTOP(); }, 0.5f);
  } else if (p.objDUWSHAKE->active_self()) {
    p.SetCallback([&p] { if (p.objDUWSHAKE->active_self()) p.ONSHAKEYES(); }, 0.5f);
  }
}

// Only an expiry of the local player's own turn counts as an absence: the table calls this for
// those alone, so slow turns of the opponent never force the local player into auto mode.
void GameManager::turn_timed_out() {
  if (table_.main.turnSign != 0) return;
  ++nAbsence;
  if (nAbsence >= 2 && !bAbsence) {
    if (!table_.main.bMyAutoMode) OnAutoMode();
    bAbsence = true;
  }
}

void GameManager::SetPasue() {
  fPauseTime = 0;
  nPause = 15;
  lb_Pause->set_text(std::string(kPauseText1) + std::to_string(nPause) + kPauseText2);
  table_.ani.obj_Pause->set_active(true);
}

void GameManager::pause_step() {
  if (!table_.ani.obj_Pause->active_self()) return;
  fPauseTime += table_.runtime.game_clock().delta();
  if (fPauseTime + 1e-9 < 1.0) return;
  fPauseTime = 0;
  --nPause;
  lb_Pause->set_text(std::string(kPauseText1) + std::to_string(nPause) + kPauseText2);
  if (nPause <= 0) table_.ani.obj_Pause->set_active(false);
}

}  // namespace gostop::table::flow
