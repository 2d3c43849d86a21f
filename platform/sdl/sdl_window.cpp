#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/sdl/scroll_input.h"
#include "platform/ui/button.h"

namespace gostop::platform::sdl {
namespace {

// The window's events are handled after every other update hook of the frame, so a click acts on
// what the hooks made of it; the picture is drawn at the frame's end, after the routines.
constexpr int kWindowHookOrder = 1'000'000;
// Frames are 28.6 ms apart when paced; ones closer than this are a catch-up burst.
constexpr std::uint64_t kMinPresentGapMs = 8;
// How far a press must move, in logical units, before it drags a list instead of clicking.
constexpr float kDragThreshold = 12;

Input* find_focused(Node& node) {
  if (!node.active_self()) return nullptr;
  if (Input* input = node.as<Input>(); input && input->focused()) return input;
  for (const auto& child : node.children()) {
    if (Input* found = find_focused(*child)) return found;
  }
  return nullptr;
}

void unfocus_all(Node& node, const Input* keep) {
  if (Input* input = node.as<Input>(); input && input != keep) input->set_focus(false);
  for (const auto& child : node.children()) unfocus_all(*child, keep);
}

// The text without its last character (UTF-8).
std::string drop_last_character(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0) {
    --end;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) break;
  }
  return text.substr(0, end);
}

}  // namespace

SdlWindow::SdlWindow(Runtime& runtime, WindowOptions options, LogSink log)
    : runtime_(runtime),
      options_(std::move(options)),
      log_(std::move(log)),
      libraries_(SDL_INIT_VIDEO),
      fonts_(options_.fonts) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(320, options_.width), std::max(180, options_.height),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("cannot open the game window: ") + SDL_GetError());
  if (!options_.software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot draw in the game window: " + why);
  }
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
  ui_ = std::make_unique<UiRenderer>(renderer_, fonts_, painters_, log_);
  if (!fonts_.font(24, false) && log_) log_(fonts_.problem());
  SDL_StopTextInput();
  update_screen_info();
  on_close_ = [this] { runtime_.request_quit(); };
  hook_ = runtime_.hooks().add(kWindowHookOrder, [this] { handle_events(); });
  draw_hook_ = runtime_.frame_end_hooks().add(0, [this] {
    // Frames run back to back while the loop catches up: only the last of them needs a picture.
    // This reads the clock for the presentation alone; game time never depends on it.
    const std::uint64_t now = SDL_GetTicks64();
    if (!presented_ || now - last_present_ms_ >= kMinPresentGapMs) draw();
  });
}

SdlWindow::~SdlWindow() {
  hook_.reset();
  draw_hook_.reset();
  if (text_input_on_) SDL_StopTextInput();
  ui_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::update_screen_info() {
  int w = kLogicalWidth;
  int h = kLogicalHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  pixel_scale_ = std::max(0.25f, std::min(static_cast<float>(w) / kLogicalWidth, static_cast<float>(h) / kLogicalHeight));
  ScreenInfo info = runtime_.screen();
  info.width = w;
  info.height = h;
  runtime_.set_screen(info);
}

Input* SdlWindow::focused_input() { return find_focused(runtime_.ui_root()); }

void SdlWindow::focus(Input* input) {
  unfocus_all(runtime_.ui_root(), input);
  if (input) input->set_focus(true);
  composition_.clear();
  sync_text_input();
}

void SdlWindow::sync_text_input() {
  Input* input = focused_input();
  if (input && !text_input_on_) {
    SDL_StartTextInput();
    text_input_on_ = true;
  } else if (!input && text_input_on_) {
    SDL_StopTextInput();
    text_input_on_ = false;
    composition_.clear();
  }
  if (input && input != ime_input_) {
    // The IME's candidate window opens under the field.
    const Box box = input_box(*input);
    const Affine m = node_to_ui(*input);
    const Point tl = ui_to_screen(m.apply({box.left, box.top}));
    const Point br = ui_to_screen(m.apply({box.right, box.bottom}));
    if (std::isfinite(tl.x) && std::isfinite(tl.y) && std::isfinite(br.x) && std::isfinite(br.y)) {
      // The IME wants window coordinates, not the letterboxed logical ones.
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      SDL_RenderLogicalToWindow(renderer_, std::clamp(tl.x, -1e4f, 1e4f), std::clamp(tl.y, -1e4f, 1e4f), &x0, &y0);
      SDL_RenderLogicalToWindow(renderer_, std::clamp(br.x, -1e4f, 1e4f), std::clamp(br.y, -1e4f, 1e4f), &x1, &y1);
      SDL_Rect rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
      SDL_SetTextInputRect(&rect);
    }
  }
  ime_input_ = input;
}

void SdlWindow::press(Point screen_point) {
  pressed_ = touch_target(runtime_.ui_root(), screen_to_ui(screen_point), options_.touch);
  drag_view_ = scroll_target(runtime_.ui_root(), screen_to_ui(screen_point));
  drag_from_ = screen_point;
  dragging_ = false;
}

void SdlWindow::drag(Point screen_point) {
  if (!drag_view_) return;
  // A view may have gone since the press: only one still in the tree is moved.
  ScrollView* view = scroll_target(runtime_.ui_root(), screen_to_ui(drag_from_));
  if (view != drag_view_) {
    view = scroll_target(runtime_.ui_root(), screen_to_ui(screen_point));
    if (view != drag_view_) return;
  }
  const Point delta{screen_point.x - drag_from_.x, drag_from_.y - screen_point.y};  // in ui units, y up
  if (!dragging_ && std::hypot(delta.x, delta.y) < kDragThreshold) return;
  dragging_ = true;
  pressed_ = nullptr;
  scroll_by_drag(*view, delta);
  drag_from_ = screen_point;
}

void SdlWindow::release(Point screen_point) {
  drag_view_ = nullptr;
  if (dragging_) {
    dragging_ = false;
    pressed_ = nullptr;
    return;
  }
  Node* target = touch_target(runtime_.ui_root(), screen_to_ui(screen_point), options_.touch);
  const bool same = target && target == pressed_;
  pressed_ = nullptr;
  if (!same) return;
  if (Input* input = target->as<Input>()) {
    focus(input);
    return;
  }
  focus(nullptr);
  if (Button* button = target->as<Button>()) button->click();
}

void SdlWindow::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (on_close_) on_close_();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (on_close_) on_close_();
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        update_screen_info();
      }
      break;
    // Touches arrive as mouse events too (SDL turns a finger into the left button), in logical units.
    case SDL_MOUSEBUTTONDOWN:
      last_mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      if (event.button.button == SDL_BUTTON_LEFT) press(last_mouse_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        release({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      last_mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      if (event.motion.state & SDL_BUTTON_LMASK) drag(last_mouse_);
      break;
    case SDL_MOUSEWHEEL: {
      const float notches = static_cast<float>(event.wheel.y) *
                            (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      if (ScrollView* view = scroll_target(runtime_.ui_root(), screen_to_ui(last_mouse_))) {
        scroll_by_wheel(*view, notches);
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (Input* input = focused_input()) {
        composition_.clear();
        input->set_text(input->text() + event.text.text);
      }
      break;
    case SDL_TEXTEDITING:
      if (focused_input()) composition_ = event.edit.text;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handle_key(event.type == SDL_KEYDOWN, event.key.keysym.sym, event.key.repeat != 0);
      break;
    default:
      break;
  }
}

void SdlWindow::handle_key(bool down, SDL_Keycode key, bool repeat) {
  std::optional<Key> mapped;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) mapped = Key::back;
  if (key == SDLK_TAB) mapped = Key::tab;
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) mapped = Key::enter;
  Input* input = focused_input();
  if (mapped == Key::enter) {
    // One press of Enter does one thing. With an input focused it belongs to the input: it submits
    // the text, or only ends the IME's composition while one is under way. Otherwise it is the
    // runtime's key. Its release goes where its press went, so the key never stays down.
    if (repeat) return;
    if (down) {
      enter_in_input_ = input != nullptr;
      if (!input) {
        runtime_.keys().press(Key::enter);
      } else if (composition_.empty()) {
        input->submit();
      }
    } else if (enter_in_input_) {
      enter_in_input_ = false;
    } else {
      runtime_.keys().release(Key::enter);
    }
    return;
  }
  if (mapped && !repeat) {
    if (down) {
      runtime_.keys().press(*mapped);
    } else {
      runtime_.keys().release(*mapped);
    }
  }
  if (!down || !input || !composition_.empty()) return;
  if (key == SDLK_BACKSPACE && !input->text().empty()) input->set_text(drop_last_character(input->text()));
}

void SdlWindow::handle_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
  sync_text_input();
}

void SdlWindow::draw() {
  TextEntryView entry;
  entry.composing = focused_input();
  entry.composition = composition_;
  entry.caret_on = (runtime_.frame() / 18) % 2 == 0;
  ui_->draw(runtime_.ui_root(), pixel_scale_, entry);
  SDL_RenderPresent(renderer_);
  last_present_ms_ = SDL_GetTicks64();
  presented_ = true;
}

}  // namespace gostop::platform::sdl
