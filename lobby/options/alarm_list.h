// The toasts that confirm a changed alarm setting while the options are on screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/routine.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"

namespace gostop::lobby {

// AlarmInfo: one toast, a white card with its text. It stays opaque for 2.5 s of real time, then its
// alpha drops by each frame's real duration (one second to nothing) and it stays in the list,
// invisible.
class AlarmInfo {
 public:
  static constexpr double kShown = 2.5;

  AlarmInfo(platform::Node& item, platform::RoutineOwner& routines, const platform::RealClock& clock);
  void SetContent(const std::string& content);
  bool fading_done() const { return done_; }

  platform::Node& item;
  platform::Label& lb_Content;
  platform::Sprite& t_BG;

 private:
  platform::Routine fade();

  platform::RoutineOwner& routines_;
  const platform::RealClock& clock_;
  bool done_ = false;
};

// P_ALARM: the list of toasts, newest last, in a scroll view on the options' alarm page.
class P_ALARM {
 public:
  static constexpr float kWidth = 420;
  static constexpr float kToastHeight = 64;
  static constexpr float kPitch = 70;

  P_ALARM(platform::Node& parent, platform::RoutineOwner& routines, const platform::RealClock& clock);

  void SetList(const std::string& content);
  void DestroyList();
  const std::vector<std::unique_ptr<AlarmInfo>>& AlarmList() const { return list_; }

  platform::Panel& root;
  platform::ScrollView& SV;
  platform::Grid& grid;

 private:
  platform::RoutineOwner& routines_;
  const platform::RealClock& clock_;
  std::vector<std::unique_ptr<AlarmInfo>> list_;
};

}  // namespace gostop::lobby
