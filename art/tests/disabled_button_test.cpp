// A disabled button is drawn greyed, caption included, so a player sees it cannot be pressed; a
// button that asks not to be, and one made only of layers (a card), keep their looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "art/game_painters.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/tests/headless_sdl.h"
#include "platform/sdl/tests/png_reader.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {
namespace {

using testing::pixel;

struct Box {
  int left, top, right, bottom;
};
// The button's box on screen, 200 x 72 around the centre, and the middle of its caption.
constexpr Box kButton{540, 324, 740, 396};
constexpr Box kCaption{610, 348, 670, 372};

struct Look {
  double saturation = 0;  // mean of max - min of the colour channels
  double difference = 0;  // mean distance from another picture
};

int channel(std::uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); }

Look look(const RgbaImage& image, const RgbaImage& other, Box box = kButton) {
  Look result;
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const std::uint32_t p = pixel(image, x, y);
      const std::uint32_t q = pixel(other, x, y);
      const int r = channel(p, 24), g = channel(p, 16), b = channel(p, 8);
      result.saturation += std::max({r, g, b}) - std::min({r, g, b});
      result.difference += std::abs(r - channel(q, 24)) + std::abs(g - channel(q, 16)) + std::abs(b - channel(q, 8));
      ++n;
    }
  }
  result.saturation /= n;
  result.difference /= n;
  return result;
}

class DisabledButton : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::use_headless_drivers(); }

  // A green OK button with a red caption at the screen centre; `layered` puts the picture on a
  // child instead of the button itself.
  Button& add_button(bool layered) {
    auto& button = root.add<Button>("btn");
    Sprite& picture = layered ? button.add<Sprite>("face") : button;
    picture.set_sprite_name("btn_OK");
    picture.set_size(200, 72);
    auto& caption = button.add<Label>("lb_Text", "확인");
    caption.set_font_size(30);
    caption.set_colour({1, 0.1f, 0.1f, 1});
    return button;
  }

  Screenshotter shooter{[](const std::string&) {}, {}, art::game_painters()};
  Node root{"UI"};
};

TEST_F(DisabledButton, IsGreyedWithItsCaptionUnlessItKeepsItsLook) {
  struct Case {
    const char* what;
    bool layered;
    bool greyed_when_disabled;
    bool greyed;  // expected
  } cases[] = {
      {"a disabled button", false, true, true},
      {"one that shows its disabled state itself", false, false, false},
      {"a frame of layers, like a card", true, true, false},
  };
  const RgbaImage table = shooter.render(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button& button = add_button(c.layered);
    button.set_greyed_when_disabled(c.greyed_when_disabled);
    const RgbaImage enabled = shooter.render(root);
    button.set_enabled(false);
    const RgbaImage disabled = shooter.render(root);
    const Look lit = look(enabled, table);
    const Look off = look(disabled, enabled);
    if (c.greyed) {
      EXPECT_LT(look(disabled, table).saturation, lit.saturation * 0.35);
      EXPECT_GT(look(disabled, table).difference, lit.difference * 0.3) << "greyed, yet still to be seen";
      EXPECT_GT(off.difference, 20);
      EXPECT_LT(look(disabled, table, kCaption).saturation, look(enabled, table, kCaption).saturation * 0.35)
          << "the caption is greyed with its button";
    } else {
      EXPECT_EQ(off.difference, 0);
    }
    button.set_enabled(true);
    EXPECT_EQ(look(shooter.render(root), enabled).difference, 0) << "enabled again, lit again";
    root.destroy_child(button);
  }
}

}  // namespace
}  // namespace gostop::platform::sdl
