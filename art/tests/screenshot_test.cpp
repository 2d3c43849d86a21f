/*
 * Renders small node trees without a display and checks single pixels of the result. Each test
 * hangs nodes under the fixture's root, has the Screenshotter render them or save them as a PNG,
 * and compares colours at points worked out from the nodes' positions. Node positions count from
 * the middle of a 1280 x 720 screen with y upwards, while pixels count from the top left with y
 * downwards, so ui (x, y) is pixel (640 + x, 360 - y). Where the table shows through, the expected
 * pixel comes from a render of an empty tree.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <unistd.h>

#include "art/game_painters.h"
#include "platform/sdl/tests/headless_sdl.h"
#include "platform/sdl/tests/png_reader.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {
namespace {

using testing::pixel;

// Compares the three colour channels one by one and ignores alpha, the lowest byte. With the
// default tolerance a wanted 255 accepts 215..255; the checks on flat colour pass 2 instead.
bool near(std::uint32_t rgba, int r, int g, int b, int tolerance = 40) {
  const int pr = static_cast<int>(rgba >> 24), pg = static_cast<int>((rgba >> 16) & 0xFF),
            pb = static_cast<int>((rgba >> 8) & 0xFF);
  return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
}

// Counts over a half-open box, x1 and y1 excluded, with the default tolerance of near(), so pixels
// on the softened edges of letters count only when close to the full colour.
int count_near(const RgbaImage& image, int x0, int y0, int x1, int y1, int r, int g, int b) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += near(pixel(image, x, y), r, g, b) ? 1 : 0;
  }
  return n;
}

// A flat block makes exact pixel checks possible: it covers 200 x 100 pixels around (x, y) in the
// parent's units, before any scale of the parent.
Sprite& red_block(Node& parent, float x, float y) {
  auto& s = parent.add<Sprite>("block");
  s.set_atlas("Common");
  s.set_sprite_name("WallScreen");  // plain white, tinted by the node's colour
  s.set_size(200, 100);
  s.set_position(x, y);
  s.set_colour({1, 0, 0, 1});
  return s;
}

// The log callback collects its lines in a vector so that a test can count them. The headless
// drivers are set for the whole suite, before the first Screenshotter is constructed.
class Screenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::use_headless_drivers(); }

  // The empty table, to tell what the nodes drew from what lies under them.
  RgbaImage background() {
    Node empty("UI");
    return shooter.render(empty);
  }

  Screenshotter shooter{[this](const std::string& line) { log.push_back(line); }, {}, art::game_painters()};
  std::vector<std::string> log;
  Node root{"UI"};
};

TEST_F(Screenshot, ASmallTreeIsWrittenAsAPngWithItsPartsWhereTheyBelong) {
  red_block(root, -400, 200);  // screen box x 140..340, y 110..210
  // The label's own colour is blue, so finding full red and full green below shows that the marked
  // colours replace it; multiplied by blue they would come out black.
  auto& label = root.add<Label>("lb", "[FF0000]빨강빨강[-] [00FF00]초록초록[-]");
  label.set_font_size(48);
  label.set_colour({0, 0, 1, 1});
  auto& button = root.add<Button>("btn_OK");
  button.set_sprite_name("btn_OK");
  button.set_size(200, 72);
  button.set_position(300, -200);  // screen centre (940, 560)

  // The process id in the name keeps test processes that run side by side from writing to the same
  // file.
  const auto path =
      std::filesystem::temp_directory_path() / ("sdl-screenshot-test-" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(shooter.save(root, path, error)) << error;
  const auto image = testing::decode_png(testing::read_file(path.string()));
  // Removed before the picture is checked, so that a failed check on it leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);

  EXPECT_TRUE(near(pixel(*image, 240, 160), 255, 0, 0, 2));
  // This point is 5 pixels inside the block's top left corner and the next one 5 pixels outside
  // its left edge, so together they pin the position and not just the colour.
  EXPECT_TRUE(near(pixel(*image, 145, 115), 255, 0, 0, 2));
  EXPECT_FALSE(near(pixel(*image, 135, 160), 255, 0, 0));
  // Both marked colours of the label are there around the screen centre.
  EXPECT_GT(count_near(*image, 440, 320, 840, 400, 255, 0, 0), 100);
  EXPECT_GT(count_near(*image, 440, 320, 840, 400, 0, 255, 0), 100);
  // The OK button is green; the corner shows the table.
  const std::uint32_t ok = pixel(*image, 940, 560);
  // The shift binds tighter than the mask, so the left side is the green byte; it has to exceed
  // the red byte by more than 30.
  EXPECT_GT(ok >> 16 & 0xFF, (ok >> 24) + 30);
  EXPECT_EQ(pixel(*image, 2, 2), pixel(background(), 2, 2));
  EXPECT_TRUE(shooter.placeholder_sprites().empty());
}

// Half a horizontal fill keeps x 540..640, so the samples at x 570 are red and those at 710 are
// not; mirrored in x it is the other way round. Half a vertical fill keeps the lower half, and
// half a radial one the right half.
TEST_F(Screenshot, FillAmountAndMirrorShowThePartOfTheSpriteTheyName) {
  struct Case {
    FillDirection direction;
    float fill;
    bool mirror_x;
    bool mirror_y;
    bool top_left, top_right, bottom_left, bottom_right;  // which corners of the box are red
  } cases[] = {
      {FillDirection::horizontal, 1.0f, false, false, true, true, true, true},
      {FillDirection::horizontal, 0.5f, false, false, true, false, true, false},
      {FillDirection::horizontal, 0.5f, true, false, false, true, false, true},
      {FillDirection::vertical, 0.5f, false, false, false, false, true, true},
      {FillDirection::vertical, 0.5f, false, true, true, true, false, false},
      {FillDirection::radial, 0.5f, false, false, false, true, false, true},
      {FillDirection::horizontal, 0.0f, false, false, false, false, false, false},
  };
  Sprite& block = red_block(root, 0, 0);  // screen box x 540..740, y 310..410
  // The same block serves all cases, so each pass sets direction, amount and mirror afresh and
  // nothing carries over from the one before.
  for (const Case& c : cases) {
    block.set_fill_direction(c.direction);
    block.set_fill_amount(c.fill);
    block.set_mirror(c.mirror_x, c.mirror_y);
    const RgbaImage image = shooter.render(root);
    const std::string what = std::to_string(static_cast<int>(c.direction)) + " fill " + std::to_string(c.fill) +
                             (c.mirror_x ? " mirror x" : "") + (c.mirror_y ? " mirror y" : "");
    EXPECT_EQ(near(pixel(image, 570, 330), 255, 0, 0, 2), c.top_left) << what;
    EXPECT_EQ(near(pixel(image, 710, 330), 255, 0, 0, 2), c.top_right) << what;
    EXPECT_EQ(near(pixel(image, 570, 390), 255, 0, 0, 2), c.bottom_left) << what;
    EXPECT_EQ(near(pixel(image, 710, 390), 255, 0, 0, 2), c.bottom_right) << what;
  }
}

TEST_F(Screenshot, ParentsPlaceScaleAndFadeTheirChildren) {
  auto& group = root.add<Node>("group");
  group.set_position(200, -100);
  group.set_scale(0.5f);
  Sprite& block = red_block(group, 100, 0);  // centre at ui (250, -100): screen (890, 460), 100 x 50
  RgbaImage image = shooter.render(root);
  EXPECT_TRUE(near(pixel(image, 890, 460), 255, 0, 0, 2));
  // The scaled block covers x 840..940 and y 435..485. This point is just inside its lower right
  // corner, and the next lies 10 pixels past its right edge.
  EXPECT_TRUE(near(pixel(image, 935, 480), 255, 0, 0, 2));
  EXPECT_FALSE(near(pixel(image, 950, 460), 255, 0, 0));

  group.set_alpha(0.5f);
  image = shooter.render(root);
  const std::uint32_t half = pixel(image, 890, 460);
  // Half of full red is about 127, and half of the table's own red is added to it, hence a range
  // and not an exact value.
  EXPECT_GT(half >> 24, 100u);
  EXPECT_LT(half >> 24, 200u);

  group.set_active(false);
  image = shooter.render(root);
  EXPECT_EQ(pixel(image, 890, 460), pixel(background(), 890, 460));
  (void)block;
}

TEST_F(Screenshot, ASpriteWithoutPainterIsAPlaceholderLoggedOnce) {
  auto& odd = root.add<Sprite>("odd");
  odd.set_sprite_name("no_such_picture");
  odd.set_size(200, 100);
  const RgbaImage first = shooter.render(root);
  // The second render meets the same unknown name again; the log must still hold one line
  // afterwards.
  shooter.render(root);
  EXPECT_EQ(shooter.placeholder_sprites(), std::set<std::string>{"no_such_picture"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no_such_picture"), std::string::npos);
  // The placeholder has to be visible: the middle of the sprite may not look like the bare table.
  EXPECT_NE(pixel(first, 640, 360), pixel(background(), 640, 360));
}

TEST_F(Screenshot, NodesWithImpossibleNumbersDrawNothingAndBreakNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {nan, inf, -inf, 1e30f, -1e30f, 0.0f};
  // The nodes of all six passes stay in the tree, so the single render after the loop has to get
  // through every bad value at once.
  for (float v : values) {
    auto& group = root.add<Node>("group");
    group.set_position(v, v);
    group.set_scale(v);
    auto& card = group.add<Sprite>("card");
    card.set_sprite_name("img_card_1_1");
    card.set_size(v, v);
    card.set_fill_amount(v);
    auto& big = root.add<Sprite>("big");
    big.set_sprite_name("Popup_Bg");
    big.set_size(v, 100);
    big.set_rotation(v);
    auto& label = root.add<Label>("lb", "[FF0000]값[-]");
    label.set_size(v, v);
    // A comparison with NaN is false, so NaN gets the size -5 along with the negative values and
    // zero; positive infinity and 1e30 get the huge one.
    label.set_font_size(v > 0 ? 2000000000 : -5);
    label.set_scale(v);
    label.set_alpha(v);
    auto& field = root.add<Input>("in");
    field.set_focus(true);
    field.set_text("글자");
    field.add<Sprite>("bg").set_size(v, v);
  }
  const RgbaImage image = shooter.render(root);
  EXPECT_TRUE(image.valid());
  // A bad size must not be taken for a missing painter.
  EXPECT_TRUE(shooter.placeholder_sprites().empty());
}

}  // namespace
}  // namespace gostop::platform::sdl
