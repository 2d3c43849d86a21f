// What every controller of the game table may use: the app's services, the two clocks, the scene's
// routines, the requests the table sends, the match controller's model and the table's cosmetic
// randomness. It holds no controller: each controller gets this and the few collaborators it works
// with, so none of them holds the scene.
#pragma once

#include <cstdint>
#include <random>

#include "app/app_context.h"
#include "app/sound/sound_idx.h"
#include "match/play/turn_state.h"
#include "match/table/table_model.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "table/scene/table_requests.h"

namespace gostop::table {

class TableContext {
 public:
  TableContext(app::AppContext& app, platform::Runtime& runtime, platform::RoutineOwner& routines)
      : app(app), runtime(runtime), routines(routines) {}
  TableContext(const TableContext&) = delete;
  TableContext& operator=(const TableContext&) = delete;

  // The match controller's model: the capture step, the score routines and the money steals read it.
  void bind_model(match::Table& model, match::TurnState& state) {
    model_ = &model;
    state_ = &state;
  }
  match::Table* model() const { return model_; }
  match::TurnState* state() const { return state_; }

  double now() const { return runtime.game_clock().time(); }
  double real_now() const { return runtime.real_clock().time(); }
  bool is_local(std::int64_t unique) const { return unique == app.globals.nUniqueID; }
  // Plays a voice call on channel 3 in the user's voice set.
  void voice(app::SOUNDIDX idx, float delay = 0);
  // Vibrates when the vibration setting is on.
  void vibrate();
  int random_int(int min, int max_exclusive);

  app::AppContext& app;
  platform::Runtime& runtime;
  platform::RoutineOwner& routines;
  TableRequests requests;

 private:
  match::Table* model_ = nullptr;
  match::TurnState* state_ = nullptr;
  std::mt19937 rng_{std::random_device{}()};
};

}  // namespace gostop::table
