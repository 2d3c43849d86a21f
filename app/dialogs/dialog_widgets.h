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

// The shade a dialog lays over the whole screen behind it while it is open: a dark veil whose
// picture the touch rules treat as a solid dialog layer, so nothing under it takes a touch. Drawn
// first in the dialog's panel. Put away at the popups' hidden x, it lies wholly off the screen.
platform::Sprite& add_shade(platform::Node& popup);

// A dialog's title across the top of its 640 x 360 background, in gold.
platform::Label& add_title_label(platform::Node& parent, const std::string& text);

// A message label sized for a popup's text area.
platform::Label& add_message_label(platform::Node& parent, const std::string& name, float y);

// A button with its caption as a child label "lb_Text", the click sound of the screens, at (x, y).
platform::Button& add_caption_button(platform::Node& parent, const std::string& name, const std::string& sprite,
                                     const std::string& caption, float x, float y);

}  // namespace gostop::app
