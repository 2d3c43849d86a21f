/*
 * Feeds hand-made SDL events to an SdlWindow and checks what comes out in the nodes and in the
 * Runtime behind it. The helpers build the events, handle_event() passes them on, and the
 * fixture's handlers note button clicks and submitted texts in two vectors. Keys meant for the
 * runtime and the drawing done in its hooks are checked after advance_frames(), so those tests
 * advance a frame between an event and its check. Mouse coordinates are screen pixels from the top
 * left, while nodes are placed from the centre with y upwards.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "art/game_painters.h"
#include "platform/sdl/tests/headless_sdl.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {
namespace {

// For button events only: it fills the button member of the event union. Motion and wheel events
// have members of their own and are built where they are needed.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The event starts zeroed, so its repeat count is 0 and it stands for a fresh press; repeated()
// makes the held-down kind.
SDL_Event key(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

// Committed text and text in composition live in different members of the union, so the type
// decides which one is filled. SDL_strlcpy cuts the text to the event's fixed array and ends it
// with a zero, so the strings here have to be short.
SDL_Event text(const char* utf8, Uint32 type = SDL_TEXTINPUT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT) {
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  } else {
    SDL_strlcpy(e.edit.text, utf8, sizeof e.edit.text);
  }
  return e;
}

WindowOptions software_window() {
  WindowOptions options;
  options.software = true;
  return options;
}

// Every test starts with three buttons and one input field. The members are constructed in the
// order they are declared, and runtime stands before window because the window is built from it.
class Window : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::use_headless_drivers(); }

  Window() {
    art::add_game_painters(window.painters());
    // OK at screen (640, 360); Cancel at (940, 360), over a second button that is disabled.
    auto add = [this](const char* name, float x, int depth) -> Button& {
      auto& b = runtime.ui_root().add<Button>(name);
      b.set_sprite_name("btn_OK");
      b.set_size(200, 72);
      b.set_position(x, 0);
      b.set_depth(depth);
      // The handler keeps the bare pointer to the name, which holds because the names passed in
      // below are string literals.
      b.add_handler("", [this, name] { clicks.push_back(name); });
      return b;
    };
    add("ok", 0, 1);
    add("cancel", 300, 1);
    // It lies exactly over "cancel" and one depth higher, so a click there reaches "cancel" only
    // if disabled buttons are passed over.
    add("greyed", 300, 2).set_enabled(false);
    auto& field = runtime.ui_root().add<Input>("input_ID");
    field.set_position(0, -200);  // screen (640, 560)
    field.add_submit_handler([this](const std::string& t) { submitted.push_back(t); });
  }

  Runtime runtime{[](const std::string&) {}};
  SdlWindow window{runtime, software_window()};
  std::vector<std::string> clicks;
  std::vector<std::string> submitted;
  // Dereferences the result of the search unchecked: it relies on the constructor having added
  // "input_ID" and on no test removing it.
  Input& field() { return *runtime.ui_root().find_as<Input>("input_ID"); }
};

TEST_F(Window, AClickRunsTheTopmostEnabledButtonUnderIt) {
  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
  // The release is 10 pixels away from the press but still on the button, which covers x 540..740
  // and y 324..396, so it counts as a click.
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 650, 370));
  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 940, 360));
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(Window, APressThatLeavesTheButtonIsNoClick) {
  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
  // Press and release are each on a button, but not on the same one, so neither may run. The
  // second pair touches no button at all.
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 940, 360));
  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 20, 20));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Window, TypedAndComposedKoreanGoesToTheFocusedInput) {
  window.handle_event(text("무시"));  // nothing focused yet
  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 640, 560));
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 640, 560));
  ASSERT_TRUE(field().focused());
  window.handle_event(text("고스"));
  window.handle_event(text("토", SDL_TEXTEDITING));
  EXPECT_EQ(window.composition(), "토");
  window.handle_event(key(SDL_KEYDOWN, SDLK_BACKSPACE));  // the IME is composing: left to it
  EXPECT_EQ(field().text(), "고스");
  // Committed text ends the composition, so the unfinished syllable is replaced by the finished
  // one and does not appear twice.
  window.handle_event(text("톱"));
  EXPECT_EQ(window.composition(), "");
  EXPECT_EQ(field().text(), "고스톱");
  // With no composition left the key belongs to the field again, and one press takes away a whole
  // syllable, not one of its three UTF-8 bytes.
  window.handle_event(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  EXPECT_EQ(field().text(), "고스");
  window.handle_event(key(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_EQ(submitted, std::vector<std::string>{"고스"});
  window.draw();  // the focused field with its caret draws
  // A press on something other than the field takes the focus away from it.
  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 640, 360));
  EXPECT_FALSE(field().focused());
}

// No input has focus here, so Enter goes to the runtime's keys and is not taken as a submit. Press
// and release are each followed by a frame of their own, after which was_pressed() and
// was_released() are read.
TEST_F(Window, EscapeTabAndEnterReachTheRuntimesKeys) {
  struct Case {
    SDL_Keycode code;
    Key key;
  } cases[] = {{SDLK_ESCAPE, Key::back}, {SDLK_AC_BACK, Key::back}, {SDLK_TAB, Key::tab},
               {SDLK_RETURN, Key::enter}, {SDLK_KP_ENTER, Key::enter}};
  for (const Case& c : cases) {
    window.handle_event(key(SDL_KEYDOWN, c.code));
    runtime.advance_frames(1);
    EXPECT_TRUE(runtime.keys().was_pressed(c.key)) << c.code;
    window.handle_event(key(SDL_KEYUP, c.code));
    runtime.advance_frames(1);
    EXPECT_TRUE(runtime.keys().was_released(c.key)) << c.code;
    EXPECT_FALSE(runtime.keys().is_down(c.key)) << c.code;
  }
}

// Marks a key event as the automatic repeat that SDL sends while a key is held down.
SDL_Event repeated(SDL_Event e) {
  e.key.repeat = 1;
  return e;
}

// A screen that listens to Enter both ways, as the login does: the field's submit and the runtime's
// key while the field has focus. Each Enter press must reach it once.
TEST_F(Window, OneEnterPressDoesOneThing) {
  struct Case {
    const char* what;
    bool focused;
    const char* composing;  // the IME's unfinished text, if any
    int submits;            // expected
    int key_presses;        // expected
  } cases[] = {
      {"nothing focused: the runtime's key", false, "", 0, 1},
      {"a focused input: its submit alone", true, "", 1, 0},
      {"an input in composition: the IME's, nothing else", true, "토", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int key_presses = 0;
    int key_actions = 0;
    // Reads the key from inside a frame, as a screen would. It refers to the counters of this
    // pass, so it must not outlive them; key_actions counts the presses that were seen although
    // the field had focus.
    auto hook = runtime.hooks().add(0, [&] {
      if (!runtime.keys().was_pressed(Key::enter)) return;
      ++key_presses;
      if (field().focused()) ++key_actions;
    });
    submitted.clear();
    field().set_text("pw");
    // A click on the field at (640, 560) gives it the focus, and a click on the empty corner at
    // (20, 20) takes away what the pass before may have left.
    window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, c.focused ? 640 : 20, c.focused ? 560 : 20));
    window.handle_event(mouse(SDL_MOUSEBUTTONUP, c.focused ? 640 : 20, c.focused ? 560 : 20));
    ASSERT_EQ(field().focused(), c.focused);
    // Sent only when the text is not empty; the first two cases must not begin a composition.
    if (*c.composing) window.handle_event(text(c.composing, SDL_TEXTEDITING));
    // Both Enter keys go through the same steps, which is why the expected counts below are
    // doubled.
    for (SDL_Keycode code : {SDLK_RETURN, SDLK_KP_ENTER}) {
      window.handle_event(key(SDL_KEYDOWN, code));
      window.handle_event(repeated(key(SDL_KEYDOWN, code)));  // held down: still the one press
      runtime.advance_frames(1);
      window.handle_event(key(SDL_KEYUP, code));
      // The frames after the release let it pass through the runtime, so the second Enter key
      // starts from a key that is up.
      runtime.advance_frames(2);
      EXPECT_FALSE(runtime.keys().is_down(Key::enter));
    }
    EXPECT_EQ(static_cast<int>(submitted.size()), 2 * c.submits);
    EXPECT_EQ(key_presses, 2 * c.key_presses);
    EXPECT_EQ(key_actions, 0) << "a focused field also saw the key";
    window.handle_event(text(""));  // ends any composition
  }
}

TEST_F(Window, AnEnterReleasedAfterTheFocusChangedGoesWhereItsPressWent) {
  // Pressed with nothing focused, released in a field: the runtime's key is released.
  window.handle_event(key(SDL_KEYDOWN, SDLK_RETURN));
  runtime.advance_frames(1);
  // Moves the focus while the key is still held, so the release arrives under another focus than
  // the press did.
  field().set_focus(true);
  window.handle_event(key(SDL_KEYUP, SDLK_RETURN));
  runtime.advance_frames(1);
  EXPECT_TRUE(runtime.keys().was_released(Key::enter));
  EXPECT_FALSE(runtime.keys().is_down(Key::enter));
  // Pressed in the field (which submits and lets go of the focus), released with nothing focused:
  // the runtime never hears of it.
  field().add_submit_handler([this](const std::string&) { field().set_focus(false); });
  window.handle_event(key(SDL_KEYDOWN, SDLK_RETURN));
  // Both events come before the next frame, so that one frame would show a press or a release if
  // either had leaked to the runtime.
  window.handle_event(key(SDL_KEYUP, SDLK_RETURN));
  runtime.advance_frames(1);
  // The fixture's handler still runs beside the one added here. The first press does not count, as
  // no field had focus then.
  EXPECT_EQ(submitted.size(), 1u);
  EXPECT_FALSE(runtime.keys().was_pressed(Key::enter));
  EXPECT_FALSE(runtime.keys().was_released(Key::enter));
}

TEST_F(Window, ClosingTheWindowAsksTheRuntimeToQuitOrCallsTheHandler) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window.handle_event(quit);
  EXPECT_TRUE(runtime.quit_requested());
  int closed = 0;
  // Once a handler is set, closing the window goes to it; the same event is sent again to show the
  // difference.
  window.set_close_handler([&] { ++closed; });
  window.handle_event(quit);
  EXPECT_EQ(closed, 1);
}

TEST_F(Window, TheWheelScrollsTheListUnderTheMouse) {
  auto& list = runtime.ui_root().add<ScrollView>("list");
  list.set_position(-400, 0);  // screen x 240
  auto& row = list.add<Sprite>("row");
  row.set_sprite_name("room_row");
  row.set_size(300, 400);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 240;
  move.motion.y = 360;
  // The wheel event built here carries no position, so the window has to remember the mouse from
  // this motion event.
  window.handle_event(move);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;  // towards the reader: the list moves on
  window.handle_event(wheel);
  // Two wheel steps move the list by 80, which makes 40 units a step; a negative step raises the
  // offset.
  EXPECT_EQ(list.offset().y, 80);
  move.motion.x = 900;  // off the list
  window.handle_event(move);
  window.handle_event(wheel);
  EXPECT_EQ(list.offset().y, 80);
}

TEST_F(Window, DraggingAListMovesItAndClicksNothing) {
  auto& list = runtime.ui_root().add<ScrollView>("list");
  list.set_position(-400, 0);  // screen x 240
  auto& row = list.add<Button>("row");
  row.set_sprite_name("room_row");
  row.set_size(300, 400);
  row.add_handler("", [this] { clicks.push_back("row"); });
  auto drag = [this](int y) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // Says that the left button is held during the motion, which tells a drag from plain movement.
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 240;
    move.motion.y = y;
    window.handle_event(move);
  };
  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 240, 400));
  drag(395);  // a tremble is still a click
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 240, 395));
  EXPECT_EQ(clicks, std::vector<std::string>{"row"});
  EXPECT_EQ(list.offset().y, 0);

  window.handle_event(mouse(SDL_MOUSEBUTTONDOWN, 240, 400));
  drag(380);
  drag(300);  // the finger went 100 up: so does the content
  window.handle_event(mouse(SDL_MOUSEBUTTONUP, 240, 300));
  // The offset counts from the press at y 400, so the first 20 pixels that turned the press into a
  // drag are not lost.
  EXPECT_EQ(list.offset().y, 100);
  // The one click is from the first press; the release that ends the drag adds none.
  EXPECT_EQ(clicks.size(), 1u);
}

// Nothing here calls draw(), so the recorded name can only come from drawing done within the
// runtime's frames.
TEST_F(Window, EveryFrameDrawsThroughTheRuntimesHooks) {
  auto& odd = runtime.ui_root().add<Sprite>("odd");
  odd.set_sprite_name("no_painter_here");
  odd.set_size(50, 50);
  runtime.advance_frames(2);
  EXPECT_EQ(window.placeholder_sprites(), std::set<std::string>{"no_painter_here"});
  EXPECT_EQ(runtime.screen().width, 1280);
}

TEST_F(Window, APictureShowsWhatTheRoutinesOfItsFrameChanged) {
  auto& sprite = runtime.ui_root().add<Sprite>("changing");
  sprite.set_sprite_name("btn_OK");
  sprite.set_size(50, 50);
  // A coroutine lambda reaches its captures through the closure object, so body has to stay alive
  // for as long as the routine runs.
  auto body = [&]() -> Routine {
    co_await next_frame();
    sprite.set_sprite_name("named_by_a_routine");  // no painter: the picture records it
  };
  runtime.routines().start(body());
  runtime.advance_frames(1);  // the first frame of a window is always drawn
  // The first name has a painter and would leave the set empty. Finding the second one shows that
  // the frame was drawn after its routines had run.
  EXPECT_EQ(window.placeholder_sprites(), std::set<std::string>{"named_by_a_routine"});
}

}  // namespace
}  // namespace gostop::platform::sdl
