/*
 * Computes screen layout from plain numbers, with no state kept between calls. `measure_screen`
 * reduces a size to its aspect, and `ui_root_scaling` takes that result and asks `IsPad` before it
 * looks at the platform. The iPhone frame, the render set-up and the diagonal are independent of
 * that chain and of each other.
 */
#include "app/scenes/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace gostop::app {

int greatest_common_divisor(int a, int b) {
  a = std::max(a, 0);
  b = std::max(b, 0);
  // For 1280 and 720 the remainders are 560, 160, 80 and 0, which leaves 80. When `a` is the
  // smaller, the first pass merely swaps the two.
  while (b != 0) {
    const int r = a % b;
    a = b;
    b = r;
  }
  return a;
}

ScreenAspect measure_screen(int width, int height) {
  ScreenAspect aspect;
  aspect.width = std::max(width, 0);
  aspect.height = std::max(height, 0);
  aspect.gcd = greatest_common_divisor(aspect.width, aspect.height);
  // The divisor is 0 only when both sides are 0; the reduced numbers then stay 0 and no division
  // by zero happens.
  if (aspect.gcd > 0) {
    aspect.war = aspect.width / aspect.gcd;
    aspect.har = aspect.height / aspect.gcd;
  }
  return aspect;
}

// 1024 x 768 reduces by 256 to 4:3 and matches; the same screen upright gives 3:4 and does not.
bool IsPad(const ScreenAspect& aspect) { return aspect.war == 4 && aspect.har == 3; }

UiRootScaling ui_root_scaling(ScreenPlatform platform, const ScreenAspect& aspect) {
  UiRootScaling scaling;
  if (IsPad(aspect)) {
    scaling.mode = UiRootScaling::Mode::constrained;
    scaling.manual_width = 1600;
    scaling.manual_height = 900;
    scaling.fit_width = true;
    scaling.fit_height = true;
  } else if (platform == ScreenPlatform::android && aspect.width > 0) {
    scaling.mode = UiRootScaling::Mode::flexible;
    // 64-bit product: a large screen must not overflow before the division.
    const long long scaled = static_cast<long long>(aspect.height) * 1280 / aspect.width;
    // 1920 x 1080 gives 1080 x 1280 / 1920 = 720; a squarer screen such as 1280 x 1024 would give
    // 1024 and is capped at 900, so the minimum never exceeds the maximum.
    scaling.minimum_height = static_cast<int>(std::min<long long>(900, scaled));
    scaling.maximum_height = 900;
  }
  return scaling;
}

FrameFit iphone_frame_fit(int width, int height) {
  FrameFit fit;
  const bool wide = width == 1136 || width == 1334 || width == 1920;
  fit.frame_war = wide ? 16 : 3;
  fit.frame_har = wide ? 9 : 2;
  // A size without area keeps the full viewport and no bars, and avoids dividing by zero below.
  if (width <= 0 || height <= 0) return fit;
  const double frame_aspect = static_cast<double>(fit.frame_war) / fit.frame_har;
  // Compared in integers so that a screen of exactly the frame's proportions keeps its viewports.
  const long long screen_side = static_cast<long long>(width) * fit.frame_har;
  const long long frame_side = static_cast<long long>(height) * fit.frame_war;
  // Screen wider than the frame: 2000 x 1000 with a 3:2 frame compares 4000 with 3000, so the
  // frame is 1500 / 2000 = 0.75 wide, with bars of 0.125 at x = 0 and x = 0.875.
  if (screen_side > frame_side) {
    const float w = static_cast<float>(height * frame_aspect / width);
    const float bar = (1 - w) / 2;
    fit.frame = {bar, 0, w, 1};
    fit.bars = {{0, 0, bar, 1}, {bar + w, 0, bar, 1}};
  } else if (screen_side < frame_side) {
    const float h = static_cast<float>(width / frame_aspect / height);
    const float bar = (1 - h) / 2;
    fit.frame = {0, bar, 1, h};
    fit.bars = {{0, 0, 1, bar}, {0, bar + h, 1, bar}};
  }
  return fit;
}

RenderSetup render_setup(ScreenPlatform platform) {
  RenderSetup setup;
  // The braces fill `RenderSetup` by position, so reordering its fields would change these values'
  // meaning, with the neighbouring booleans still compiling.
  switch (platform) {
    case ScreenPlatform::android:
      setup = {1280, 720, true, 35, false, true};
      break;
    case ScreenPlatform::iphone:
      setup = {0, 0, true, 35, false, true};
      break;
    case ScreenPlatform::desktop:
      setup = {1280, 720, false, 35, true, true};
      break;
  }
  return setup;
}

float DeviceDiagonalSizeInInches(int width, int height, float dpi) {
  // Also rejects a NaN dpi. For valid input, 1200 x 900 at 300 dpi is 4 by 3 inches, hence 5.
  if (!(dpi > 0)) return 0;
  const double w = width / static_cast<double>(dpi);
  const double h = height / static_cast<double>(dpi);
  return static_cast<float>(std::sqrt(w * w + h * h));
}

}  // namespace gostop::app
