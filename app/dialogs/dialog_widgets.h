// The widget nodes the app frame's dialogs are made of.
#pragma once

#include <string>

#include "app/sound/sound_idx.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::app {

inline constexpr const char* kCommonAtlas = "Common";
inline constexpr const char* kButtonClickSound = kButtonClickClip.data();  // null-terminated: a literal

// A background sprite of the common atlas.
platform::Sprite& add_background(platform::Node& parent, const std::string& name, const std::string& sprite,
                                 float width, float height);

// A message label sized for a popup's text area.
platform::Label& add_message_label(platform::Node& parent, const std::string& name, float y);

// A button with its caption as a child label "lb_Text", the click sound of the screens, at (x, y).
platform::Button& add_caption_button(platform::Node& parent, const std::string& name, const std::string& sprite,
                                     const std::string& caption, float x, float y);

}  // namespace gostop::app
