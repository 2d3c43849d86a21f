// Screen fitting: reduced aspects, interface scaling per platform, the iPhone frame, render set-up.
#include <gtest/gtest.h>

#include "app/scenes/screen_fit.h"

namespace gostop::app {
namespace {

TEST(ScreenFit, ReducedAspects) {
  struct Case {
    int w, h, war, har;
    bool pad;
  };
  // The pairs are divided by their greatest common divisor: 2048 x 1536 by 512 gives 4:3, 1280 x
  // 1024 by 256 gives 5:4. Only the 4:3 sizes count as a pad here; 5:4 does not. An empty size
  // gives 0:0, and a negative width counts as 0, so -5 x 10 reduces to 0:1.
  for (const Case& c : {Case{2048, 1536, 4, 3, true}, Case{1280, 720, 16, 9, false}, Case{1280, 1024, 5, 4, false},
                        Case{1024, 768, 4, 3, true}, Case{0, 0, 0, 0, false}, Case{-5, 10, 0, 1, false}}) {
    const ScreenAspect a = measure_screen(c.w, c.h);
    EXPECT_EQ(a.war, c.war) << c.w << "x" << c.h;
    EXPECT_EQ(a.har, c.har) << c.w << "x" << c.h;
    EXPECT_EQ(IsPad(a), c.pad) << c.w << "x" << c.h;
  }
}

TEST(ScreenFit, InterfaceRootScaling) {
  const UiRootScaling pad = ui_root_scaling(ScreenPlatform::desktop, measure_screen(2048, 1536));
  EXPECT_EQ(pad.mode, UiRootScaling::Mode::constrained);
  EXPECT_EQ(pad.manual_width, 1600);
  EXPECT_EQ(pad.manual_height, 900);
  EXPECT_TRUE(pad.fit_width && pad.fit_height);
  const UiRootScaling wide = ui_root_scaling(ScreenPlatform::android, measure_screen(1280, 720));
  EXPECT_EQ(wide.mode, UiRootScaling::Mode::flexible);
  EXPECT_EQ(wide.minimum_height, 720);
  EXPECT_EQ(wide.maximum_height, 900);
  // 5:4 is squarer than 16:9, and the minimum height rises from 720 to 900.
  EXPECT_EQ(ui_root_scaling(ScreenPlatform::android, measure_screen(1280, 1024)).minimum_height, 900);
  // The same platform was constrained at 4:3 above, so the aspect decides the mode on desktop.
  EXPECT_EQ(ui_root_scaling(ScreenPlatform::desktop, measure_screen(1280, 720)).mode, UiRootScaling::Mode::keep);
  EXPECT_EQ(ui_root_scaling(ScreenPlatform::iphone, measure_screen(1334, 750)).mode, UiRootScaling::Mode::keep);
}

TEST(ScreenFit, IphoneFrameAndItsBars) {
  const FrameFit wide = iphone_frame_fit(1334, 750);
  EXPECT_EQ(wide.frame_war, 16);
  EXPECT_EQ(wide.frame_har, 9);
  // 1024 / 768 is about 1.33, below 1.5, so the frame stops at 3:2.
  const FrameFit narrow = iphone_frame_fit(1024, 768);
  EXPECT_EQ(narrow.frame_war, 3);
  EXPECT_EQ(narrow.frame_har, 2);
  // 1024 x 768 is taller than 3:2: bars at the bottom and the top.
  ASSERT_EQ(narrow.bars.size(), 2u);
  // Viewports are fractions of the screen: at full width a 3:2 frame is 1024 / 1.5 = 682.7 pixels
  // high, about 0.889 of 768.
  EXPECT_FLOAT_EQ(narrow.frame.height, (1024.0f / 1.5f) / 768.0f);
  EXPECT_FLOAT_EQ(narrow.bars[0].height + narrow.frame.height + narrow.bars[1].height, 1.0f);
  // Wider than 16:9: bars left and right.
  const FrameFit bars = iphone_frame_fit(1920, 800);
  ASSERT_EQ(bars.bars.size(), 2u);
  // At full height the 16:9 frame is 1422.2 pixels wide, about 0.741 of 1920.
  EXPECT_FLOAT_EQ(bars.frame.width, 800.0f * 16 / 9 / 1920.0f);
  // The first bar ends where the frame starts.
  EXPECT_FLOAT_EQ(bars.bars[0].width, bars.frame.x);
  // Exactly the frame's proportions: viewports unchanged.
  const FrameFit exact = iphone_frame_fit(1920, 1080);
  EXPECT_TRUE(exact.bars.empty());
  EXPECT_EQ(exact.frame, Viewport{});
}

TEST(ScreenFit, RenderSetupAndDiagonal) {
  EXPECT_EQ(render_setup(ScreenPlatform::android).width, 1280);
  EXPECT_TRUE(render_setup(ScreenPlatform::android).fullscreen);
  EXPECT_FALSE(render_setup(ScreenPlatform::android).vsync);
  EXPECT_FALSE(render_setup(ScreenPlatform::desktop).fullscreen);
  EXPECT_EQ(render_setup(ScreenPlatform::desktop).height, 720);
  EXPECT_EQ(render_setup(ScreenPlatform::desktop).target_fps, 35);
  // The diagonal of 1600 x 1200 is 2000 pixels, so 400 per inch gives 5 inches.
  EXPECT_NEAR(DeviceDiagonalSizeInInches(1600, 1200, 400), 5.0f, 1e-5f);
  // A density of zero yields 0 instead of a division by zero.
  EXPECT_EQ(DeviceDiagonalSizeInInches(1600, 1200, 0), 0.0f);
}

}  // namespace
}  // namespace gostop::app
