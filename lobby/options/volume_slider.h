// A volume slider of the options: a track with its filled part and a knob, value 0 to 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

namespace gostop::lobby {

// The window delivers clicks, not drags, so the track is cut into ten touch zones: a click on zone i
// (from the left, 0 to 9) sets the value (i + 1) / 10. Any value can be set by code. Like a slider of
// the phone's toolkit, setting a value that differs from the current one runs the change handler.
class VolumeSlider {
 public:
  static constexpr int kZones = 10;
  static constexpr float kWidth = 360;
  static constexpr float kHeight = 16;

  VolumeSlider(platform::Node& parent, const std::string& name, float x, float y);

  float value() const { return value_; }
  void set_value(float value);
  void set_on_change(std::function<void()> handler) { on_change_ = std::move(handler); }

  platform::Node& root;
  platform::Sprite& track;
  platform::Sprite& fill;
  platform::Sprite& thumb;
  std::vector<platform::Button*> zones;

 private:
  void show();

  float value_ = 0;
  std::function<void()> on_change_;
};

}  // namespace gostop::lobby
