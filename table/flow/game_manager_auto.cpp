// The match controller's automatic play: the auto button, turn time-outs and the forced auto mode,
// and the panel that counts down while waiting for a disconnected opponent.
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

void GameManager::answer_open_dialog() { table_.popup.answer_open_dialog(); }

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
  table_.ani.show_pause(std::string(kPauseText1) + std::to_string(nPause) + kPauseText2);
}

void GameManager::pause_step() {
  if (!table_.ani.pause_shown()) return;
  fPauseTime += table_.runtime.game_clock().delta();
  if (fPauseTime + 1e-9 < 1.0) return;
  fPauseTime = 0;
  --nPause;
  table_.ani.set_pause_text(std::string(kPauseText1) + std::to_string(nPause) + kPauseText2);
  if (nPause <= 0) table_.ani.hide_pause();
}

}  // namespace gostop::table::flow
