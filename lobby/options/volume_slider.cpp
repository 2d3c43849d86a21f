/*
 * Draws a volume as a filled bar with a knob and turns clicks into values. Clicks and code both go
 * through set_value, which stores the value, redraws and then runs the change handler, so the
 * handler already reads the new value.
 */
#include "lobby/options/volume_slider.h"

#include <algorithm>

namespace gostop::lobby {

namespace {
platform::Sprite& add_bar(platform::Node& parent, const std::string& name, const std::string& sprite, float width,
                          float height, int depth) {
  auto& s = parent.add<platform::Sprite>(name);
  s.set_sprite_name(sprite);
  s.set_size(width, height);
  s.set_depth(depth);
  return s;
}
}  // namespace

VolumeSlider::VolumeSlider(platform::Node& parent, const std::string& name, float x, float y)
    : root(parent.add<platform::Node>(name)),
      track(add_bar(root, "spr_Track", "Option_slider_bar", kWidth, kHeight, 1)),
      fill(add_bar(root, "spr_Fill", "Option_slider_fill", kWidth, kHeight, 2)),
      thumb(add_bar(root, "spr_Thumb", "Option_slider_thumb", 36, 36, 3)) {
  root.set_position(x, y);
  fill.set_fill_direction(platform::FillDirection::horizontal);
  const float zone_width = kWidth / kZones;
  for (int i = 0; i < kZones; ++i) {
    auto& zone = root.add<platform::Button>("btn_Step" + std::to_string(i + 1));
    zone.set_sprite_name("blank");  // a touch zone with no picture of its own
    zone.set_size(zone_width, 40);
    zone.set_position(-kWidth / 2 + zone_width * (static_cast<float>(i) + 0.5f), 0);
    zone.set_depth(4);
    const float step = static_cast<float>(i + 1) / kZones;
    // The handler keeps this slider's address, so the slider must stay where it was built while
    // its buttons live. Zones are 36 wide: the first is centred at -162 and sets 0.1.
    zone.add_handler("OnStep", [this, step] { set_value(step); });
    zones.push_back(&zone);
  }
  show();
}

void VolumeSlider::set_value(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  // Clamping comes first, so 1.3 on a full slider counts as no change and the handler stays quiet.
  if (value == value_) return;
  value_ = value;
  show();
  if (on_change_) on_change_();
}

void VolumeSlider::show() {
  fill.set_fill_amount(value_);
  thumb.set_position(-kWidth / 2 + kWidth * value_, 0);
}

}  // namespace gostop::lobby
