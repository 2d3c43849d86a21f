// Screen fitting as pure functions: the reduced aspect of a screen, the interface root's scaling, the
// iPhone frame with its black bars, the render set-up of each platform, the screen's diagonal.
#pragma once

#include <vector>

namespace gostop::app {

enum class ScreenPlatform { desktop, android, iphone };

// A measured screen: its size, the greatest common divisor and the reduced aspect numbers.
struct ScreenAspect {
  int width = 0;
  int height = 0;
  int gcd = 0;
  int war = 0;  // reduced width
  int har = 0;  // reduced height
};

// Euclid's greatest common divisor; 0 when both are 0. Negative sizes count as 0.
int greatest_common_divisor(int a, int b);
ScreenAspect measure_screen(int width, int height);
// The reduced aspect is exactly 4:3.
bool IsPad(const ScreenAspect& aspect);

// How the interface root of a scene is scaled.
struct UiRootScaling {
  enum class Mode { keep, constrained, flexible };
  Mode mode = Mode::keep;
  int manual_width = 0;    // constrained: design size
  int manual_height = 0;
  bool fit_width = false;  // constrained: fits both
  bool fit_height = false;
  int minimum_height = 0;  // flexible
  int maximum_height = 0;
  bool operator==(const UiRootScaling&) const = default;
};

// 4:3 on any platform: constrained 1600 x 900 fitting both sides; otherwise on Android flexible with
// minimum height min(900, height x 1280 / width) and maximum 900; otherwise the scene's own settings.
UiRootScaling ui_root_scaling(ScreenPlatform platform, const ScreenAspect& aspect);

// A rectangle in normalised screen coordinates (0..1, origin bottom left).
struct Viewport {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
  bool operator==(const Viewport&) const = default;
};

// The iPhone frame: 16:9 for screens 1136, 1334 or 1920 pixels wide, 3:2 otherwise; the cameras draw
// in `frame`, the black bars cover `bars` (left and right, or bottom and top; none when the screen has
// the frame's proportions).
struct FrameFit {
  int frame_war = 0;
  int frame_har = 0;
  Viewport frame;
  std::vector<Viewport> bars;
};
FrameFit iphone_frame_fit(int width, int height);

// What the screen manager sets when it starts.
struct RenderSetup {
  int width = 0;           // 0: the screen's own size (iPhone)
  int height = 0;
  bool fullscreen = false;
  int target_fps = 35;
  bool vsync = true;
  bool never_sleep = true;
};
RenderSetup render_setup(ScreenPlatform platform);

// The screen diagonal in inches: sqrt((width / dpi)^2 + (height / dpi)^2); 0 for a dpi of 0 or less.
float DeviceDiagonalSizeInInches(int width, int height, float dpi);

}  // namespace gostop::app
