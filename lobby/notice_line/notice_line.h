// The lobby's scrolling notice line.
#pragma once

#include <string>

#include "platform/runtime/routine.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/ui/label.h"

namespace gostop::lobby {

// Moves the label left by 0.3 screen units per second of game time (the screen's height is 2 units,
// so 108 of our 720-unit tall layout); when it has passed -614 minus its width it starts again at
// local (630, 0, 0). Runs until the lobby ends.
class NoticeLine {
 public:
  static constexpr float kSpeed = 0.3f;
  static constexpr float kUnitsPerScreenUnit = 360.0f;
  static constexpr float kStartX = 630;
  static constexpr float kLeftEdge = -614;
  static constexpr const char* kPrefix = "[공지사항] ";

  NoticeLine(platform::Label& label, platform::RoutineOwner& routines, const platform::GameClock& clock);

  // Sets "[공지사항] " + notice, sizes the label for it and (re)starts the scroll.
  void Show(const std::string& notice);
  float left_limit() const { return kLeftEdge - label_.width(); }

 private:
  platform::Routine NoticeMove();

  platform::Label& label_;
  platform::RoutineOwner& routines_;
  const platform::GameClock& clock_;
  platform::RoutineId running_ = 0;
};

// A width for a text where no font is at hand (headless): full-width characters count one font
// size, the others half of one.
float estimated_text_width(const std::string& text, int font_size);

}  // namespace gostop::lobby
