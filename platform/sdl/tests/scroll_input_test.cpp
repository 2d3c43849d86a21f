/*
 * Checks how the mouse wheel finds a scroll view and moves it: scroll_target picks the view whose
 * content lies under a point, and scroll_by_wheel shifts a view's offset within its content. The
 * tests share one fixture tree, built anew for each test, so an offset set in one does not reach
 * the next.
 */
#include "platform/sdl/scroll_input.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {
namespace {

// A vertical list at the left of the screen: three 300 x 100 rows from y 100 down to -100, and a
// horizontal strip at the right with a long label.
class Scrolling : public ::testing::Test {
 protected:
  Scrolling() {
    list.set_position(-300, 0);
    for (int i = 0; i < 3; ++i) {
      auto& row = list.add<Sprite>("row");
      row.set_sprite_name("room_row");
      row.set_size(300, 100);
      // Positions are row centres relative to the list, so in root units the rows cover x -450 to
      // -150 and y 150 to -150.
      row.set_position(0, 100 - 100.0f * static_cast<float>(i));
    }
    strip.set_horizontal(true);
    strip.set_position(300, 0);
    strip.add<Label>("text", "약관").set_size(600, 200);
  }

  Node root{"UI"};
  ScrollView& list = root.add<ScrollView>("list");
  ScrollView& strip = root.add<ScrollView>("strip");
};

TEST_F(Scrolling, TheWheelReachesTheViewUnderTheMouse) {
  EXPECT_EQ(scroll_target(root, {-300, 0}), &list);
  EXPECT_EQ(scroll_target(root, {-300, 140}), &list);
  EXPECT_EQ(scroll_target(root, {300, 90}), &strip);
  // In the gap between the list's right edge at -150 and the strip's left edge at 0.
  EXPECT_EQ(scroll_target(root, {-75, 0}), nullptr);
  EXPECT_EQ(scroll_target(root, {-300, 200}), nullptr);
  list.set_active(false);
  EXPECT_EQ(scroll_target(root, {-300, 0}), nullptr);
}

TEST_F(Scrolling, TheContentFollowsItsOffset) {
  list.set_offset({0, 150, 0});  // moved up by 150: rows now from y 300 down to 0
  EXPECT_EQ(scroll_target(root, {-300, 280}), &list);
  EXPECT_EQ(scroll_target(root, {-300, -100}), nullptr);
}

TEST_F(Scrolling, WheelNotchesMoveWithinTheContent) {
  // A notch is worth 40 units, and negative notches raise a vertical offset: 280 with -2 would
  // give 360 and stops at 300.
  struct Case {
    float start;
    float notches;
    float expected;
  } vertical[] = {{0, -1, 40}, {0, 1, 0}, {100, 2, 20}, {280, -2, 300}, {0, -100, 300}};
  for (const Case& c : vertical) {
    list.set_offset({0, c.start, 0});
    scroll_by_wheel(list, c.notches);
    EXPECT_EQ(list.offset().y, c.expected) << c.start << " " << c.notches;
  }
  strip.set_offset({});
  scroll_by_wheel(strip, -3);
  // Horizontally the offset runs the other way, from 0 down to -600.
  EXPECT_EQ(strip.offset().x, -120);
  scroll_by_wheel(strip, -100);
  EXPECT_EQ(strip.offset().x, -600);
  scroll_by_wheel(strip, 100);
  EXPECT_EQ(strip.offset().x, 0);
  scroll_by_wheel(strip, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(strip.offset().x, 0);
}

}  // namespace
}  // namespace gostop::platform::sdl
