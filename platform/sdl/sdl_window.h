// The game window: draws a runtime's ui tree every frame and feeds mouse, touch, keys and text
// input back into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/ui_renderer.h"
#include "platform/ui/scroll_view.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace gostop::platform::sdl {

struct WindowOptions {
  std::string title = "고스톱";
  int width = 1280;   // first size of the window in pixels; the picture is letterboxed into it
  int height = 720;
  bool software = false;  // the software renderer instead of an accelerated one
  FontFiles fonts;
  TouchRules touch;
};

// A resizable window showing the 1280 x 720 logical screen letterboxed. Created on a runtime, it
// adds two hooks to it.
//
// The last of the frame's update hooks handles the pending SDL events: a click runs the topmost
// enabled button under it and a click on an input focuses it; the wheel scrolls the scroll view
// under the mouse, and so does dragging inside it (a drag is no click); typed and composed text go
// to the focused input, Backspace deletes in it; Escape and Tab reach the runtime's keys; Enter
// submits the focused input, or reaches the runtime's keys when no input has focus, never both.
//
// A frame-end hook draws the tree, after the frame's routines, so each picture shows everything its
// frame changed. When the frame loop catches up on missed frames, frames that follow the last
// picture within a few milliseconds are not drawn.
//
// Closing the window calls the close handler (by default it asks the runtime to quit). Throws
// std::runtime_error when SDL cannot open a window (no display: use SDL_VIDEODRIVER=dummy or the
// Screenshotter).
class SdlWindow {
 public:
  using LogSink = std::function<void(const std::string&)>;

  explicit SdlWindow(Runtime& runtime, WindowOptions options = {}, LogSink log = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void set_close_handler(std::function<void()> handler) { on_close_ = std::move(handler); }

  // One frame's work outside the hook (tests, or a loop of one's own).
  void handle_events();
  void draw();
  // Handles one event as the hook would.
  void handle_event(const SDL_Event& event);

  // The input that has the keyboard, if any (the focused input that is active).
  Input* focused_input();
  const std::string& composition() const { return composition_; }
  const std::set<std::string>& placeholder_sprites() const { return ui_->placeholder_sprites(); }
  // The painters, empty at first: the game's art adds its rules here before the first frame.
  PainterRegistry& painters() { return painters_; }

 private:
  void handle_key(bool down, std::int32_t key, bool repeat);
  void press(Point screen_point);
  void release(Point screen_point);
  void drag(Point screen_point);
  void focus(Input* input);
  void sync_text_input();
  void update_screen_info();

  Runtime& runtime_;
  WindowOptions options_;
  LogSink log_;
  SdlLibraries libraries_;
  FontSet fonts_;
  PainterRegistry painters_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<UiRenderer> ui_;
  UpdateHooks::Registration hook_;       // the events, last of the frame's update hooks
  UpdateHooks::Registration draw_hook_;  // the picture, at the frame's end
  std::function<void()> on_close_;
  Point last_mouse_{};        // logical screen units
  Node* pressed_ = nullptr;
  // A press inside a scroll view may become a drag of its content, which then takes no click.
  ScrollView* drag_view_ = nullptr;
  Point drag_from_{};
  bool dragging_ = false;  // what the button-down reached, checked again on release
  std::string composition_;
  bool text_input_on_ = false;
  bool enter_in_input_ = false;  // the Enter key that is down was taken by an input
  const Input* ime_input_ = nullptr;  // the input the IME's window was last placed under
  std::uint64_t last_present_ms_ = 0;
  bool presented_ = false;
  float pixel_scale_ = 1;
};

}  // namespace gostop::platform::sdl
