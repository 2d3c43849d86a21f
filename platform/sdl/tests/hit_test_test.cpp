/*
 * Pins down which node touch_target returns for a point: depth before tree order, panels before
 * the depths inside them, and no target where a dialog layer covers the rest. The fixture builds
 * two overlapping buttons afresh for each test, and the tests add panels, groups or inputs to the
 * same root. Boxes are centred on their positions, so the expected hits follow from half widths
 * and half heights.
 */
#include "platform/sdl/hit_test.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {
namespace {

Button& add_button(Node& parent, const std::string& name, float x, float y, int depth) {
  auto& b = parent.add<Button>(name);
  b.set_sprite_name("btn_OK");
  b.set_size(200, 80);
  b.set_position(x, y);
  b.set_depth(depth);
  return b;
}

// A miss becomes the empty string, so hits and misses compare as text; a node without a name would
// read as a miss.
std::string hit_name(Node& root, Point p) {
  Node* n = touch_target(root, p);
  return n ? n->name() : "";
}

// Two overlapping buttons: "low" at the centre, "high" 100 units right, drawn above it.
class HitTest : public ::testing::Test {
 protected:
  Node root{"UI"};
  Button& low = add_button(root, "low", 0, 0, 1);
  Button& high = add_button(root, "high", 100, 0, 2);
};

TEST_F(HitTest, TheTopmostButtonUnderThePointTakesIt) {
  // low spans x -100 to 100 and high 0 to 200, both y -40 to 40: x 50 lies in both, (-99, 39) just
  // inside low's corner, and y 45 outside both.
  struct Case {
    Point at;
    const char* expected;
  } cases[] = {{{-50, 0}, "low"}, {{50, 0}, "high"}, {{150, 30}, "high"}, {{-99, 39}, "low"}, {{0, 45}, ""},
               {{300, 0}, ""}};
  for (const Case& c : cases) EXPECT_EQ(hit_name(root, c.at), c.expected) << c.at.x << "," << c.at.y;
}

TEST_F(HitTest, DepthNotTreeOrderDecidesWhichIsOnTop) {
  low.set_depth(5);
  EXPECT_EQ(hit_name(root, {50, 0}), "low");
}

TEST_F(HitTest, DisabledAndInactiveButtonsLetTheTouchThrough) {
  high.set_enabled(false);
  EXPECT_EQ(hit_name(root, {50, 0}), "low");
  high.set_enabled(true);
  high.set_active(false);
  EXPECT_EQ(hit_name(root, {50, 0}), "low");
  low.set_active(false);
  EXPECT_EQ(hit_name(root, {50, 0}), "");
}

TEST_F(HitTest, PanelsAboveWinOverDepthsInside) {
  auto& dialog = root.add<Panel>("dialog");
  dialog.set_depth(300);
  // ok has depth 0, less than high's 2, yet wins at x 50 because its panel stands at 300.
  auto& ok = add_button(dialog, "ok", 40, 0, 0);
  EXPECT_EQ(hit_name(root, {50, 0}), "ok");
  dialog.set_position(-1500, 0);  // a closed dialog waits off screen
  EXPECT_EQ(hit_name(root, {50, 0}), "high");
  (void)ok;
}

TEST_F(HitTest, AWallScreenSwallowsTouchesToWhatLiesBelow) {
  auto& overlay = root.add<Panel>("overlay");
  overlay.set_depth(300);
  auto& wall = overlay.add<Sprite>("wall");
  wall.set_sprite_name("WallScreen");
  wall.set_size(1280, 720);
  EXPECT_EQ(touch_target(root, {50, 0}), nullptr);
  wall.set_active(false);
  EXPECT_EQ(hit_name(root, {50, 0}), "high");
}

TEST_F(HitTest, DialogBackgroundsOfEveryScreenAreSolid) {
  for (const char* name : {"Popup_Bg", "popup_bg", "img_popup_bg", "WallScreen", "img_block"}) {
    EXPECT_TRUE(TouchRules::is_dialog_layer(name)) << name;
  }
  for (const char* name : {"img_table_bg", "popup", "bg", "", "wallscreen", "Popup_Bg2"}) {
    EXPECT_FALSE(TouchRules::is_dialog_layer(name)) << name;
  }
  auto& dialog = root.add<Panel>("dialog");
  dialog.set_depth(200);
  auto& bg = dialog.add<Sprite>("spr_Bg");
  bg.set_sprite_name("popup_bg");
  bg.set_size(400, 300);
  auto& close = add_button(dialog, "btn_Close", 150, 100, 2);
  close.set_size(60, 60);
  EXPECT_EQ(touch_target(root, {50, 0}), nullptr);  // on the dialog, not on the button below it
  EXPECT_EQ(hit_name(root, {150, 100}), "btn_Close");
  // (150, 0) lies on the 400 x 300 background but outside the close button, which spans y 70 to
  // 130, so high below gets nothing.
  EXPECT_EQ(hit_name(root, {150, 0}), "");
  TouchRules let_through;
  // Without a blocking rule the background no longer stops the touch.
  let_through.blocks = nullptr;
  Node* under = touch_target(root, {50, 0}, let_through);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->name(), "high");
}

TEST_F(HitTest, ParentsMoveScaleAndTurnTheBox) {
  auto& group = root.add<Node>("group");
  group.set_position(400, 200);
  group.set_scale(0.5f);
  group.set_depth(10);
  auto& small = add_button(group, "small", 0, 0, 10);
  EXPECT_EQ(hit_name(root, {440, 200}), "small");  // 200 wide at half scale: x from 350 to 450
  EXPECT_EQ(hit_name(root, {460, 200}), "");
  small.set_rotation(90);  // now 40 wide and 100 high
  // y 240 was outside the unturned button, which reached only from 180 to 220.
  EXPECT_EQ(hit_name(root, {400, 240}), "small");
  EXPECT_EQ(hit_name(root, {430, 200}), "");
}

TEST_F(HitTest, InputsAreTouchedThroughTheirBackground) {
  auto& input = root.add<Input>("input_ID");
  input.set_position(0, -200);
  input.set_depth(3);
  // The input is given no size; the child sprite's width of 400 makes the touch box, x -200 to
  // 200.
  auto& bg = input.add<Sprite>("bg");
  bg.set_sprite_name("btn_field");
  bg.set_size(400, 60);
  EXPECT_EQ(hit_name(root, {190, -200}), "input_ID");
  EXPECT_EQ(hit_name(root, {210, -200}), "");
  auto& bare = root.add<Input>("bare");
  bare.set_position(0, 250);
  EXPECT_EQ(hit_name(root, {170, 250}), "bare");  // the default field is 360 x 56
}

}  // namespace
}  // namespace gostop::platform::sdl
