/*
 * Rasterises short texts at 20 font pixels and checks the size of the resulting picture rather
 * than its pixels, since glyph shapes depend on the font in use. Text passes through
 * parse_colour_marks and then rasterise_label with a layout built by the fixture. A final test
 * gives FontSet files that do not exist and expects null fonts, a reason and no picture.
 */
#include "platform/sdl/label_raster.h"

#include <gtest/gtest.h>

#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_libraries.h"

namespace gostop::platform::sdl {
namespace {

class LabelRaster : public ::testing::Test {
 protected:
  // Declared before fonts, so it is built first and destroyed last.
  SdlLibraries libraries{0};
  FontSet fonts;

  RgbaImage set(const std::string& text, int wrap = 0, int outline = 0) {
    LabelLayout layout;
    layout.font_pixels = 20;
    layout.wrap_pixels = wrap;
    layout.outline_pixels = outline;
    return rasterise_label(fonts, parse_colour_marks(text, {1, 1, 1, 1}), layout);
  }
};

TEST_F(LabelRaster, LinesBreakAtNewlinesAndAtTheWrapWidth) {
  const RgbaImage one = set("광 2점");
  const RgbaImage two = set("광 2점\n피 3점");
  const RgbaImage wrapped = set("통신이 원활하지 않아 잠시후에 다시 시도해주세요.", 120);
  ASSERT_TRUE(one.valid());
  EXPECT_GE(two.height, one.height * 2 - 2);
  EXPECT_LE(wrapped.width, 120);
  EXPECT_GE(wrapped.height, one.height * 3 - 3);
}

TEST_F(LabelRaster, AnOutlineWidensThePicture) {
  const RgbaImage plain = set("고스톱");
  const RgbaImage outlined = set("고스톱", 0, 3);
  // Three pixels of outline on both the left and the right add 6.
  EXPECT_EQ(outlined.width, plain.width + 6);
}

TEST_F(LabelRaster, EmptyTextOrMarksAloneGiveNoPicture) {
  EXPECT_FALSE(set("").valid());
  EXPECT_FALSE(set("[FF0000][-]").valid());
}

TEST_F(LabelRaster, AWordWiderThanTheWrapIsCutBetweenCharacters) {
  // The text has no space, so only cuts inside the word can keep it within 60.
  const RgbaImage cut = set("가나다라마바사아자차카타파하", 60);
  ASSERT_TRUE(cut.valid());
  EXPECT_LE(cut.width, 60);
}

}  // namespace
}  // namespace gostop::platform::sdl

namespace gostop::platform::sdl {
namespace {

TEST(FontSet, AMissingFontFileGivesNoFontAndSaysWhy) {
  SdlLibraries libraries(0);
  FontSet fonts(FontFiles{"/nonexistent/NoSuchFont.ttf", "/nonexistent/NoSuchFontBold.ttf"});
  EXPECT_EQ(fonts.font(24, false), nullptr);
  EXPECT_EQ(fonts.font(24, true, 2), nullptr);
  EXPECT_NE(fonts.problem().find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
  LabelLayout layout;
  EXPECT_FALSE(rasterise_label(fonts, parse_colour_marks("글자", {1, 1, 1, 1}), layout).valid());
}

}  // namespace
}  // namespace gostop::platform::sdl
