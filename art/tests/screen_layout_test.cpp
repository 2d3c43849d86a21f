// The measured layout against what the renderer draws: label pivots, panel clips, and the faults
// the measurements report (overlapping buttons, texts off the screen, captions past their buttons,
// overlaps hidden under a dialog).
#include "platform/sdl/tests/screen_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/game_painters.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/tests/headless_sdl.h"
#include "platform/sdl/tests/png_reader.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace gostop::platform::sdl {
namespace {

using testing::pixel;

// The columns and rows of the picture where it differs from the empty screen.
ScreenRect changed_area(const RgbaImage& drawn, const RgbaImage& empty) {
  // The edges start inside out, so the first differing pixel sets all four. If nothing differs the
  // rectangle stays inverted, with left at 1e9 and right at -1e9.
  ScreenRect out{1e9f, 1e9f, -1e9f, -1e9f};
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (pixel(drawn, x, y) == pixel(empty, x, y)) continue;
      out.left = std::min(out.left, static_cast<float>(x));
      // Right and bottom are one past the last differing pixel, so a lone difference at (5, 7)
      // gives 5..6 by 7..8.
      out.right = std::max(out.right, static_cast<float>(x + 1));
      out.top = std::min(out.top, static_cast<float>(y));
      out.bottom = std::max(out.bottom, static_cast<float>(y + 1));
    }
  }
  return out;
}

// The position is the button's middle, measured from the parent's with y upwards. With the default
// size a button at (0, 0) under the root covers screen x 540..740 and y 324..396, which the
// overlap cases below count on.
Button& button_at(Node& parent, const std::string& name, float x, float y, float w = 200, float h = 72) {
  auto& b = parent.add<Button>(name);
  b.set_sprite_name("btn_OK");
  b.set_size(w, h);
  b.set_position(x, y);
  return b;
}

// The headless drivers are chosen in the suite's setup, which runs before the first fixture is
// built and so before its Screenshotter exists.
class ScreenLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::use_headless_drivers(); }

  // Takes the painters from the shooter, so the measurement and the picture work from the same
  // set. It measures the tree as it stands, so a test can add nodes and measure again.
  ScreenLayout measure() { return measure_layout(root, fonts, shooter.painters()); }
  RgbaImage empty() {
    Node nothing("UI");
    return shooter.render(nothing);
  }

  Screenshotter shooter{{}, {}, art::game_painters()};
  FontSet fonts;
  Node root{"UI"};
};

// For example Pivot::bottom_left goes with {-1, 1}: the left and bottom edges of the text lie on
// the position, so the text extends to the right and upwards from it.
struct PivotCase {
  Pivot pivot;
  // Which edges of the text lie on the position (screen centre 640, 360): -1 left/top, 1
  // right/bottom, 0 centred.
  int x_edge;
  int y_edge;
};

class PivotPlacement : public ScreenLayoutTest, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(PivotPlacement, TheTextIsDrawnWhereTheMeasurementPutsIt) {
  const PivotCase c = GetParam();
  auto& label = root.add<Label>("lb", "고스톱 Go-Stop");
  label.set_font_size(30);
  label.set_pivot(c.pivot);
  const ScreenLayout layout = measure();
  ASSERT_EQ(layout.labels.size(), 1u);
  const ScreenRect box = layout.labels[0].rect;
  // Only the edge or middle named by the case has to lie on the screen centre. How far the box
  // reaches the other way depends on the font, so it is not fixed here.
  const float expected_x = c.x_edge < 0 ? box.left : (c.x_edge > 0 ? box.right : (box.left + box.right) / 2);
  const float expected_y = c.y_edge < 0 ? box.top : (c.y_edge > 0 ? box.bottom : (box.top + box.bottom) / 2);
  EXPECT_NEAR(expected_x, 640, 1.0f);
  EXPECT_NEAR(expected_y, 360, 1.0f);
  // The ink lies inside the measured box.
  const ScreenRect ink = changed_area(shooter.render(root), empty());
  // A label that drew nothing would leave the inverted rectangle, and the containment check alone
  // would then say little about the text.
  EXPECT_FALSE(ink.empty());
  EXPECT_TRUE(box.contains(ink, 1.0f)) << ink.left << "," << ink.top << "-" << ink.right << "," << ink.bottom;
}

INSTANTIATE_TEST_SUITE_P(Pivots, PivotPlacement,
                         ::testing::Values(PivotCase{Pivot::centre, 0, 0}, PivotCase{Pivot::left, -1, 0},
                                           PivotCase{Pivot::right, 1, 0}, PivotCase{Pivot::top, 0, -1},
                                           PivotCase{Pivot::bottom_left, -1, 1},
                                           PivotCase{Pivot::top_right, 1, -1}));

TEST_F(ScreenLayoutTest, APanelsClipCutsWhatItHoldsInTheMeasurementAndThePicture) {
  auto& strip = root.add<Panel>("strip");
  strip.set_position(0, 200);
  // The panel's middle is at screen (640, 160), so the clip covers x 440..840 and y 140..180, the
  // bounds checked below.
  strip.set_clip_size(400, 40);
  auto& line = strip.add<Label>("line", "아주 긴 공지사항이 화면 끝까지 흘러갑니다 아주 긴 공지사항이 화면 끝까지");
  line.set_pivot(Pivot::left);
  line.set_position(-100, 0);
  const ScreenLayout layout = measure();
  ASSERT_EQ(layout.labels.size(), 1u);
  // The text begins at 640 - 100 = 540, inside the clip, and is longer than the 300 pixels left
  // there, so its right edge is the clip's.
  EXPECT_NEAR(layout.labels[0].rect.right, 840, 0.5f);
  EXPECT_NEAR(layout.labels[0].rect.left, 540, 1.0f);
  EXPECT_EQ(layout_problems(layout), std::vector<std::string>{});
  const ScreenRect ink = changed_area(shooter.render(root), empty());
  EXPECT_GE(ink.left, 540 - 1);
  EXPECT_LE(ink.right, 840);
  EXPECT_GE(ink.top, 140);
  EXPECT_LE(ink.bottom, 180);
}

TEST_F(ScreenLayoutTest, ReportsOverlappingButtonsTextsOffTheScreenAndCaptionsPastTheirButton) {
  button_at(root, "a", 0, 0);
  button_at(root, "b", 150, 0);           // overlaps a
  button_at(root, "c", 0, -200);          // clear of both
  // This button covers x 190..290 and y 540..580, clear of the others, so the caption is its only
  // fault.
  auto& caption = button_at(root, "d", -400, -200, 100, 40).add<Label>("lb_Text", "아주 긴 버튼 글자");
  caption.set_font_size(28);
  auto& corner = root.add<Label>("version", "Server - 108");
  corner.set_position(-640, -340);        // centred on the edge: half of it off the screen
  const std::vector<std::string> problems = layout_problems(measure());
  using ::testing::Contains;
  using ::testing::HasSubstr;
  // The exact count matters as much as the three matches: it shows that "c", and each pair of
  // buttons that does not touch, goes unreported.
  EXPECT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
  // The space after each path ends the match there, so a longer path that begins with "UI/a" would
  // not pass for it.
  EXPECT_THAT(problems, Contains(AllOf(HasSubstr("buttons overlap: UI/a "), HasSubstr(" and UI/b "))));
  EXPECT_THAT(problems, Contains(HasSubstr("text off the screen: UI/version ")));
  EXPECT_THAT(problems, Contains(HasSubstr("caption past its button: UI/d/lb_Text ")));
}

TEST_F(ScreenLayoutTest, WhatADialogCoversIsNotAnOverlapButTwoButtonsInTheDialogAre) {
  button_at(root, "under", 0, 0);
  auto& dialog = root.add<Panel>("dialog");
  dialog.set_depth(10);
  auto& bg = dialog.add<Sprite>("bg");
  bg.set_sprite_name("popup_bg");
  bg.set_size(600, 400);
  // "ok" covers x 590..790 and so lies over "under" at 540..740, but the dialog's 600 x 400
  // background is between them and no overlap is reported.
  button_at(dialog, "ok", 50, 0);
  EXPECT_EQ(layout_problems(measure()), std::vector<std::string>{});
  // "cancel" covers x 690..890 and shares 690..790 with "ok". Both lie above the background, so
  // this pair is the one problem.
  button_at(dialog, "cancel", 150, 0);
  const std::vector<std::string> problems = layout_problems(measure());
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("UI/dialog/ok"), std::string::npos);
  EXPECT_NE(problems[0].find("UI/dialog/cancel"), std::string::npos);
}

TEST_F(ScreenLayoutTest, HiddenTransparentAndOffScreenNodesAreNotShown) {
  button_at(root, "shown", 0, 0);
  // At offsets of 10 and 20 the next two would lie almost wholly over "shown", yet neither may be
  // listed.
  button_at(root, "inactive", 10, 0).set_active(false);
  button_at(root, "clear", 20, 0).set_alpha(0);
  // The middle lands at screen x 640 - 1500 = -860, so the whole button is left of the screen.
  button_at(root, "away", -1500, 0);
  const ScreenLayout layout = measure();
  ASSERT_EQ(layout.buttons.size(), 1u);
  EXPECT_EQ(layout.buttons[0].path, "UI/shown");
}

}  // namespace
}  // namespace gostop::platform::sdl
