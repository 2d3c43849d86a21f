/*
 * Turns a wish to click a button into SDL mouse events and finds out whether the window ran that
 * button's click. A click computes where the target's picture shows, converts its middle to a
 * window pixel, and queues a move and a press, then a release, with one frame run after each. An
 * observer hooked into the ui tree writes the buttons that ran into a record shared with this
 * class, and the click is judged by that record. When the target is missed, the report combines
 * the hit test's choice with the topmost picture drawn at the same point.
 */
#include "client/tests/window_mouse.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/sdl/clip_rects.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/ui_space.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/input_field.h"
#include "platform/ui/sprite.h"

namespace gostop::client::testing {

namespace sdl = platform::sdl;

namespace {

// SDL numbers its windows from 1 and has no list of them: the ids are tried in turn.
constexpr std::uint32_t kHighestWindowId = 4096;

// Ids not in use give null and are passed over. The first match wins, so two windows with one
// title could not be told apart.
SDL_Window* window_titled(const std::string& title) {
  for (std::uint32_t id = 1; id <= kHighestWindowId; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && title == SDL_GetWindowTitle(w)) return w;
  }
  return nullptr;
}

// An input field is touched on a box of its own; other nodes use their sprite's box.
sdl::Box touch_box(const platform::Node& node) {
  if (const auto* input = node.as<platform::Input>()) return sdl::input_box(*input);
  return sdl::sprite_box(node);
}

std::string rect_text(const sdl::ScreenRect& r) {
  char text[80];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", r.left, r.top, r.right, r.bottom);
  return text;
}

// Records each click, then hands it to the observer that was there before.
struct RecordingObserver {
  // Shared ownership keeps the record alive for an observer that stays in a scene's tree longer
  // than the WindowMouse.
  std::shared_ptr<ClickRecord> record;
  platform::Node::ClickObserver inner;

  // The path is stored as text while the button surely exists, because the click may destroy it.
  // The pointer is kept for comparing only.
  void operator()(const platform::Button& b) const {
    record->buttons.push_back(&b);
    record->paths.push_back(b.path());
    if (inner) inner(b);
  }
};

}  // namespace

WindowMouse::WindowMouse(platform::Runtime& runtime, const std::string& window_title,
                         const sdl::PainterRegistry& painters)
    : runtime_(runtime), painters_(painters) {
  window_ = window_titled(window_title);
  if (!window_) throw std::runtime_error("no window titled '" + window_title + "' is open");
  renderer_ = SDL_GetRenderer(window_);
  if (!renderer_) throw std::runtime_error("the window '" + window_title + "' has no renderer");
  window_id_ = SDL_GetWindowID(window_);
}

WindowMouse::~WindowMouse() = default;

// Puts the recorder where the target's click will find it, wrapping the observer that is there
// now. It runs before each click, as the target may lie under a different observer each time.
void WindowMouse::observe(const platform::Button& target) {
  // Wrapping a recorder in another would record one click twice, so a recorder already in place is
  // kept.
  const platform::Node::ClickObserver* nearest = target.nearest_click_observer();
  if (nearest && nearest->target<RecordingObserver>()) return;  // already in front
  // The node whose observer the target's click calls: the highest ancestor that still finds the
  // same one; with none anywhere, the root.
  platform::Node* holder = &runtime_.ui_root();
  // Climbs while the parent still finds the same observer. For a button in a panel in a screen
  // that holds the observer, it goes from button to panel to screen and stops there, so the other
  // buttons under that screen are recorded too.
  if (nearest) {
    holder = const_cast<platform::Button*>(&target);
    while (holder->parent() && holder->parent()->nearest_click_observer() == nearest) holder = holder->parent();
  }
  // The old observer is copied into the recorder before the call replaces it; `nearest` must not
  // be used afterwards.
  holder->set_click_observer(RecordingObserver{record_, nearest ? *nearest : platform::Node::ClickObserver{}});
}

namespace {

// Takes a box in the node's own space to the logical screen, then cuts it by the clipping panels
// and by the screen's edge. Emptiness is tested again at the end, since either cut can leave
// nothing.
std::optional<sdl::ScreenRect> on_screen(const platform::Node& node, const sdl::Box& box) {
  if (!node.active_in_hierarchy() || node.effective_alpha() * node.colour().a <= 0.002f) return std::nullopt;
  if (box.empty()) return std::nullopt;
  sdl::ScreenRect rect = sdl::screen_rect_of(sdl::node_to_ui(node), box);
  sdl::ClipRects clips;
  if (const std::optional<sdl::ScreenRect> clip = clips.clip_of(node)) rect = rect.intersect(*clip);
  rect = rect.intersect(sdl::kScreenRect);
  if (rect.empty()) return std::nullopt;
  return rect;
}

}  // namespace

std::optional<sdl::ScreenRect> WindowMouse::shown_rect(const platform::Node& node) {
  return on_screen(node, touch_box(node));
}

// Can differ from shown_rect, which uses the touch box: this is the picture a person sees and aims
// at.
std::optional<sdl::ScreenRect> WindowMouse::picture_rect(const platform::Node& node) const {
  const auto* sprite = node.as<platform::Sprite>();
  if (!sprite || sprite->sprite_name().empty()) return shown_rect(node);
  // 100 by 100 stands when the registry fills in no natural size for the sprite.
  sdl::PictureSize natural{100, 100};
  painters_.find(sprite->sprite_name(), &natural);
  // Each side falls back by itself: a sprite of width 0 and height 40 with a natural size of 64 by
  // 64 is taken as 64 by 40.
  const float w = sprite->width() > 0 ? sprite->width() : natural.width;
  const float h = sprite->height() > 0 ? sprite->height() : natural.height;
  // Written as !(w > 0) because a NaN fails every comparison and is thus turned away as well.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return std::nullopt;
  // The box is centred on the node's origin: 200 by 100 gives (-100,-50) to (100,50).
  return on_screen(node, {-w / 2, -h / 2, w / 2, h / 2});
}

std::pair<int, int> WindowMouse::window_pixel(sdl::Point logical) const {
  int x = 0;
  int y = 0;
  SDL_RenderLogicalToWindow(renderer_, logical.x, logical.y, &x, &y);
  return {x, y};
}

// Only queues the event; the window sees it when a frame runs. The relative motion is measured
// from the last pushed position, so going from (100,50) to (130,40) gives 30 and -10, and the
// first move counts from (0,0).
void WindowMouse::push_motion(int x, int y, std::uint32_t buttons) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window_id_;
  e.motion.which = 0;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = x - last_x_;
  e.motion.yrel = y - last_y_;
  last_x_ = x;
  last_y_ = y;
  SDL_PushEvent(&e);
}

// Does not move the mouse: push_motion to the same pixel must come first.
void WindowMouse::push_button(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window_id_;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// Asks the hit test directly and sends no event, so it changes nothing in the game. An empty
// string means the click would arrive.
std::string WindowMouse::reach_problem(const platform::Button& target) const {
  const std::optional<sdl::ScreenRect> rect = picture_rect(target);
  if (!rect) return target.path() + " shows nowhere on the screen";
  const sdl::Point middle{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
  if (sdl::touch_target(runtime_.ui_root(), sdl::screen_to_ui(middle)) == &target) return {};
  char where[64];
  std::snprintf(where, sizeof where, " at screen (%.0f,%.0f)", middle.x, middle.y);
  return "the middle of " + target.path() + ", drawn at " + rect_text(*rect) + where + ", meets " +
         describe_point(middle);
}

ClickOutcome WindowMouse::click(const platform::Button& target, const std::function<void()>& frame) {
  ClickOutcome out;
  const std::string path = target.path();
  const std::optional<sdl::ScreenRect> rect = picture_rect(target);
  if (!rect) {
    out.report = path + " shows nowhere on the screen";
    return out;
  }
  // Taken now: the frames may change the tree, even destroy the target.
  const std::optional<sdl::ScreenRect> touch = shown_rect(target);
  const sdl::Point middle{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
  const auto [x, y] = window_pixel(middle);
  // Described before the press, and again before the release, because the frame between them may
  // change the scene or what lies at that point.
  const std::string pressed_on = describe_point(middle);
  observe(target);
  record_->buttons.clear();
  push_motion(x, y, 0);
  // The press gets a frame of its own before the release, so the window handles the two in
  // separate frames.
  push_button(true, x, y);
  frame();
  const std::string released_on = "(scene \"" + runtime_.scenes().current_name() + "\") " + describe_point(middle);
  push_button(false, x, y);
  frame();
  // Compares addresses only: the target may be gone by now, so it must not be dereferenced after
  // the first frame.
  for (const platform::Node* n : record_->buttons) {
    if (n == &target) out.reached = true;
  }
  if (!out.reached) {
    char where[96];
    std::snprintf(where, sizeof where, " at window pixel (%d,%d), screen (%.0f,%.0f)", x, y, middle.x, middle.y);
    out.report = "a click on " + path + ", drawn at " + rect_text(*rect) + " and touched at " +
                 (touch ? rect_text(*touch) : std::string("no place")) + where +
                 ", did not reach it; the press met " + pressed_on + "; the release met " + released_on;
    // The paths are never cleared, but a button and its path are recorded together, so with a
    // button present the last path belongs to this click.
    if (!record_->buttons.empty()) out.report += "; the click ran " + record_->paths.back();
  }
  return out;
}

// Gives two views of one point, what the hit test picks and what is drawn on top. They differ
// when, for example, a picture that takes no touches covers a button.
std::string WindowMouse::describe_point(sdl::Point logical) const {
  platform::Node& root = runtime_.ui_root();
  const sdl::Point ui = sdl::screen_to_ui(logical);
  const platform::Node* hit = sdl::touch_target(root, ui);
  std::string text = hit ? "the hit test's choice " + hit->path() : std::string("no touchable node (the hit test's choice)");
  const std::vector<const platform::Node*> order = platform::draw_order(root);
  // Walks the draw order backwards, as what is drawn last lies on top; the first picture
  // containing the point ends the search.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const platform::Node& n = **it;
    const auto* sprite = n.as<platform::Sprite>();
    if (!sprite || sprite->sprite_name().empty() || n.effective_alpha() <= 0.002f) continue;
    const sdl::Box box = sdl::sprite_box(n);
    // The point is taken into the node's own space, so the test also holds for scaled or rotated
    // nodes. A transform without an inverse, such as a scale of 0, covers no area and is skipped.
    const auto to_local = sdl::node_to_ui(n).inverse();
    if (box.empty() || !to_local || !box.contains(to_local->apply(ui))) continue;
    text += ", drawn on top there " + n.path() + " (sprite \"" + sprite->sprite_name() + "\"" +
            (n.as<platform::Button>() ? std::string(", a button") : std::string()) + ")";
    break;
  }
  return text;
}

}  // namespace gostop::client::testing
