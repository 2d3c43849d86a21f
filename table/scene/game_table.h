// The game table of one "Game" scene: the object that owns the table's controllers and wires each to
// the few collaborators it works with, and the per-frame step that drives their timed events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/screen_services.h"
#include "match/play/hand_marks.h"
#include "match/play/turn_state.h"
#include "match/score/piles.h"
#include "match/table/table_model.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/ui/node.h"
#include "table/capture/capture_routines.h"
#include "table/cards/card_manager.h"
#include "table/dialogs/popup.h"
#include "table/dialogs/result_dialog.h"
#include "table/effects/animation_manager.h"
#include "table/scene/scene_controller.h"
#include "table/scene/table_context.h"
#include "table/scene/table_requests.h"

namespace gostop::table {

// Everything of one game table. Built on a scene's ui root; the match controller (GameManager)
// drives it through the controllers' operations and fills `requests` in. No controller holds the
// table: each gets the shared TableContext and references to its collaborators.
class GameTable {
 public:
  // Order of the table's per-frame step among the runtime's update hooks.
  static constexpr int kUpdateOrder = 0;

  // Builds the game ui under `scene_ui` (a node named "Game_UI"), then the controllers, and runs
  // the per-frame step on `runtime`. `services` may be null (tests without the app's dialogs).
  GameTable(app::AppContext& app, platform::Runtime& runtime, platform::Node& scene_ui,
            platform::RoutineOwner& routines, app::ScreenServices* services = nullptr);
  ~GameTable();
  GameTable(const GameTable&) = delete;
  GameTable& operator=(const GameTable&) = delete;

  // Binds the match controller's model: the capture step and the score routines read it.
  void bind_model(match::Table& model, match::TurnState& state) { context.bind_model(model, state); }
  match::Table* model() { return context.model(); }
  match::TurnState* state() { return context.state(); }

  // --- what the match controller drives ---
  // One step of the match flow: every move registered and started, then the re-layouts they need
  // (bDivide for the deal, whose local hand is sorted once the deal has settled).
  void run_moves(const std::vector<match::stCARDMOVE>& moves, bool bDivide = false);
  // The start of a turn: signs, and for the local player the hand's marks (one per card of the
  // sorted hand) with the cards accepting touches; the turn timer of `seconds` starts.
  void start_turn(bool local, const std::vector<match::HandMarks>& marks, std::int32_t seconds = 10);
  // The result dialog for the local player's win or loss with the final score.
  void show_result(bool win, std::int32_t score, std::int32_t ms = 5000);

  // The table reset (the presentation part of GameClear): selection cards destroyed, effects,
  // dialogs, counters and missions cleared, the 51 cards recreated. `bSun` (a new room or a
  // first-player selection) hides the first-player signs; without it, before a deal, every card is
  // stacked face down in the deck.
  void GameClear(bool bSun);

  // Score routine: after fDelay seconds (real time) the player's score from the bound model's
  // piles; with bCheckResult its lines join the result dialog's score label.
  void SetMyScore(float fDelay, bool bCheckResult);
  void SetYouScore(float fDelay, bool bCheckResult);
  std::int32_t nMyNowScore = 0;
  std::int32_t nYouNowScore = 0;

  double now() const { return context.now(); }
  double real_now() const { return context.real_now(); }
  bool is_local(std::int64_t unique) const { return context.is_local(unique); }
  // Plays a voice call on channel 3 in the user's voice set.
  void voice(app::SOUNDIDX idx, float delay = 0) { context.voice(idx, delay); }
  // Vibrates when the vibration setting is on.
  void vibrate() { context.vibrate(); }
  int random_int(int min, int max_exclusive) { return context.random_int(min, max_exclusive); }

  // Checks that every card object is in exactly one place, at rest where its group puts it, and
  // that the lists agree with the bound model. Empty when all is well, else what is wrong.
  std::string check_settled() const;

  app::AppContext& app;
  platform::Runtime& runtime;
  platform::RoutineOwner& routines;
  app::ScreenServices* services;
  TableContext context;
  TableRequests& requests;  // the context's
  platform::Node& ui;
  GameMain main;
  CardManager cards;
  Animation_Manager ani;
  POPUP popup;
  P_RESULT result;
  CaptureRoutines capture;

 private:
  platform::Routine score_routine(bool mine, double delay, bool bCheckResult);
  void update();

  platform::UpdateHooks::Registration hook_;
};

// Builds the "Game" scene's table as one of the scene's objects (the client's scene factory calls
// it after the scene's screen services).
GameTable& build_game_scene(app::AppContext& app, platform::Scene& scene, app::ScreenServices& services);

}  // namespace gostop::table
