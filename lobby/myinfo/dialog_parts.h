// The parts the my-info dialogs share: a framed popup panel and the texts in it.
#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/panel.h"

namespace gostop::lobby::myinfo {

inline constexpr platform::Colour kGold{0.98f, 0.84f, 0.42f, 1};
inline constexpr platform::Colour kText{0.92f, 0.94f, 0.92f, 1};
inline constexpr platform::Colour kDim{0.70f, 0.76f, 0.74f, 1};

// A popup panel `name` under `root`, put away at the popups' hidden x, with its shade, a background of
// `width` x `height` and the title across its top.
platform::Panel& add_popup(platform::Node& root, const std::string& name, float width, float height,
                           const std::string& title);
// A label at (x, y); `left` aligns it on its left end.
platform::Label& add_text(platform::Node& parent, const std::string& name, const std::string& text, float x, float y,
                          int size, platform::Colour colour = kText, bool left = false);
// A caption button of `width` x `height`.
platform::Button& add_button(platform::Node& parent, const std::string& name, const std::string& sprite,
                             const std::string& caption, float x, float y, float width, float height, int size = 24);

}  // namespace gostop::lobby::myinfo
