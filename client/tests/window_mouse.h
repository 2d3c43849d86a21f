// A person's mouse on the game window: where a node of the ui tree shows in the window, and a click
// on it made of the SDL events a real mouse sends (move, press, release at window pixels), which the
// window's own event handling and hit testing then turn into a click, or not. The buttons that clicks
// reached are recorded by a click observer placed in front of the one the target's screen already
// has (which plays the click sound, and is still called), so a click that lands elsewhere is seen
// and described.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/screen_rect.h"
#include "platform/ui/button.h"
#include "platform/ui/node.h"

struct SDL_Window;
struct SDL_Renderer;

namespace gostop::client::testing {

// What one click did.
struct ClickOutcome {
  bool reached = false;  // the window ran the target's click
  std::string report;    // where the click went and what lies there, when it did not reach the target
};

// The buttons clicks reached. Shared with the observers, which live in the scenes' trees.
struct ClickRecord {
  std::vector<const platform::Node*> buttons;  // since the current click began
  std::vector<std::string> paths;              // all of them, for reports
};

class WindowMouse {
 public:
  // The window opened with `window_title` (unique in the process) on `runtime`, drawing with
  // `painters`. Throws std::runtime_error when no such window is open.
  WindowMouse(platform::Runtime& runtime, const std::string& window_title,
              const platform::sdl::PainterRegistry& painters);
  ~WindowMouse();
  WindowMouse(const WindowMouse&) = delete;
  WindowMouse& operator=(const WindowMouse&) = delete;

  // Where the node shows on the 1280 x 720 logical screen: its box (the one touches are tested
  // against) under its transform, cut by the panels that clip it and by the screen's edge. Nullopt
  // when it is not shown (inactive, transparent) or nothing of it is on the screen.
  static std::optional<platform::sdl::ScreenRect> shown_rect(const platform::Node& node);

  // Where the node's picture shows: drawn at its size, or at its painter's natural size where it
  // asks for none (a node without a picture of its own: its touch box), clipped as above.
  std::optional<platform::sdl::ScreenRect> picture_rect(const platform::Node& node) const;

  // Clicks the middle of the target's picture, as a person aims at what they see: moves the mouse
  // there and presses the left button, runs one frame (`frame`), releases and runs another. Reached
  // when the window ran the target's click; otherwise the report says where the click went. Not
  // reached either when the target shows nowhere.
  ClickOutcome click(const platform::Button& target, const std::function<void()>& frame);

  // Whether a click at the middle of the node's picture would reach it, as the window's hit test
  // decides; empty when it would, else what it would meet there.
  std::string reach_problem(const platform::Button& target) const;

  // The window pixel of a logical screen point (the letterbox of the window's renderer).
  std::pair<int, int> window_pixel(platform::sdl::Point logical) const;
  // What a touch at a logical screen point meets, for reports: the node the hit test picks, and the
  // topmost thing drawn there.
  std::string describe_point(platform::sdl::Point logical) const;

 private:
  void observe(const platform::Button& target);
  void push_motion(int x, int y, std::uint32_t buttons);
  void push_button(bool down, int x, int y);

  platform::Runtime& runtime_;
  const platform::sdl::PainterRegistry& painters_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::uint32_t window_id_ = 0;
  int last_x_ = 0;
  int last_y_ = 0;
  std::shared_ptr<ClickRecord> record_ = std::make_shared<ClickRecord>();
};

}  // namespace gostop::client::testing
