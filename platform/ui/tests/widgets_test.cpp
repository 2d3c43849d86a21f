/*
 * Exercises the widgets through their public calls: clicks on buttons, text limits of input
 * fields, grid placement, numbered sprite animation and the fill range of sprites. Click handlers
 * and observers append to local lists, so the order of calls can be compared as well as their
 * effect. Animations move only when the test calls advance_animations on the root, which keeps
 * their timing independent of the real clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui.h"

namespace gostop::platform {
namespace {

// One frame of a 35 per second loop, the same on both clocks, so an animation's time base makes no
// difference here.
constexpr FrameDelta kStep{1.0 / 35, 1.0 / 35};

TEST(ButtonClick, RunsHandlersOnlyWhenEnabledAndShown) {
  Node root("UI");
  Node& holder = root.add<Node>("holder");
  Button& b = holder.add<Button>("btn");
  std::vector<std::string> calls;
  b.add_handler("first", [&] { calls.push_back("first"); });
  b.add_handler("second", [&] { calls.push_back("second"); });
  root.set_click_observer([&](const Button& clicked) { calls.push_back("sound:" + clicked.name()); });

  // The observer sits on the root, two levels above the button, and is told before the first
  // handler runs.
  EXPECT_TRUE(b.click());
  EXPECT_EQ(calls, (std::vector<std::string>{"sound:btn", "first", "second"}));
  calls.clear();
  b.set_enabled(false);
  EXPECT_FALSE(b.click());
  b.set_enabled(true);
  // The button's own active flag stays set; hiding its parent is enough to refuse the click.
  holder.set_active(false);
  EXPECT_FALSE(b.click());
  EXPECT_TRUE(calls.empty());
}

TEST(ButtonClick, HandlerMayDestroyTheButton) {
  Node root("UI");
  Button& b = root.add<Button>("btn");
  int later = 0;
  // The first handler destroys the button whose click is still running, yet the second must still
  // run. After the click `b` dangles, so the checks below use only `later` and the root.
  b.add_handler("close", [&] { root.destroy_children(); });
  b.add_handler("after", [&] { ++later; });
  EXPECT_TRUE(b.click());
  EXPECT_EQ(later, 1);
  EXPECT_EQ(root.child_count(), 0u);
}

TEST(InputField, CutsToMaxCharactersAndReportsChanges) {
  Input in("input_ID");
  std::vector<std::string> changes;
  in.add_change_handler([&](const std::string& t) { changes.push_back(t); });
  in.set_max_length(3);
  in.set_text("가나다라");  // four Korean characters, three bytes each
  EXPECT_EQ(in.text(), "가나다");
  in.set_text("가나다");  // unchanged: no report
  in.set_text("ab");
  EXPECT_EQ(changes, (std::vector<std::string>{"가나다", "ab"}));
  std::string submitted;
  in.add_submit_handler([&](const std::string& t) { submitted = t; });
  in.submit();
  EXPECT_EQ(submitted, "ab");
}

TEST(InputField, CutNeverSplitsACharacter) {
  EXPECT_EQ(cut_to_characters("a가b", 2), "a가");
  // A limit of 0 means no limit, not an empty result.
  EXPECT_EQ(cut_to_characters("a가b", 0), "a가b");
  EXPECT_EQ(cut_to_characters("\x80\x80x", 1), "\x80\x80x");  // stray continuation bytes stay whole
}

TEST(GridLayout, PlacesActiveChildrenInCells) {
  Grid grid("grid");
  grid.set_cell_size(100, 50);
  grid.set_max_per_line(2);
  for (int i = 0; i < 4; ++i) grid.add<Node>("item" + std::to_string(i)).set_position(0, 0, 7);
  grid.child_at(1)->set_active(false);
  grid.reposition();
  // The hidden item1 takes no cell, so items 0, 2 and 3 fill the first three. With two per line,
  // item3 opens the second line at y = -50. The z of 7 must survive.
  EXPECT_EQ(grid.child_at(0)->position(), (Vec3{0, 0, 7}));
  EXPECT_EQ(grid.child_at(2)->position(), (Vec3{100, 0, 7}));
  EXPECT_EQ(grid.child_at(3)->position(), (Vec3{0, -50, 7}));
  grid.set_arrangement(Grid::Arrangement::vertical);
  grid.reposition();
  // Vertical fills downwards first: item2 now lies below item0, and item3 starts the next column
  // at x = 100.
  EXPECT_EQ(grid.child_at(2)->position(), (Vec3{0, -50, 7}));
  EXPECT_EQ(grid.child_at(3)->position(), (Vec3{100, 0, 7}));
}

TEST(FrameAnimationPlay, StepsThroughNumberedSprites) {
  Node root("UI");
  FrameAnimation& anim = root.add<FrameAnimation>("BBUCK_Char");
  anim.set_frames("img_anibbuck_", 3);
  anim.set_fps(35.0f / 2);  // a frame every 2 frames of the loop
  anim.set_loop(false);
  anim.play();
  EXPECT_EQ(anim.sprite_name(), "img_anibbuck_1");
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    root.advance_animations(kStep);
    seen.push_back(anim.sprite_name());
  }
  // At 17.5 frames per second a sprite lasts two steps, so the name changes on steps 2 and 4.
  // Without looping the last sprite then stays.
  EXPECT_EQ(seen, (std::vector<std::string>{"img_anibbuck_1", "img_anibbuck_2", "img_anibbuck_2", "img_anibbuck_3",
                                            "img_anibbuck_3", "img_anibbuck_3", "img_anibbuck_3", "img_anibbuck_3"}));
  EXPECT_FALSE(anim.playing());
}

TEST(FrameAnimationPlay, LoopsBackToTheFirstFrame) {
  Node root("UI");
  FrameAnimation& anim = root.add<FrameAnimation>("anim");
  anim.set_frames("f", 2);
  anim.set_fps(35);
  anim.play();
  root.advance_animations(kStep);
  EXPECT_EQ(anim.current_sprite_name(), "f2");
  // Each sprite lasts one step, so the second step passes the end and wraps to the first.
  root.advance_animations(kStep);
  EXPECT_EQ(anim.current_sprite_name(), "f1");
  EXPECT_TRUE(anim.playing());
}

TEST(SpriteFill, StaysWithinRange) {
  Sprite s("spr_Gage");
  s.set_fill_amount(1.5f);
  EXPECT_EQ(s.fill_amount(), 1.0f);
  s.set_fill_amount(-0.5f);
  EXPECT_EQ(s.fill_amount(), 0.0f);
  // NaN compares false with every bound, so it needs its own case; the expected result is an empty
  // fill.
  s.set_fill_amount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.fill_amount(), 0.0f);
}

}  // namespace
}  // namespace gostop::platform
