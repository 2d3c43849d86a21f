// The shade of the app's dialogs: while a dialog is open it covers the whole 1280 x 720 screen under
// the dialog's background; while the dialog is put away it lies wholly off the screen, so a closed
// dialog darkens nothing and takes no touch.
#include <gtest/gtest.h>

#include <functional>

#include "app/tests/dialog_fixture.h"
#include "platform/ui/sprite.h"

namespace gostop::app {
namespace {

struct ShadeCase {
  const char* name;
  std::function<platform::Node&(ScreenServices&)> popup;
  std::function<void(ScreenServices&, bool)> show;
};

const ShadeCase kCases[] = {
    {"Message", [](ScreenServices& s) -> platform::Node& { return s.msg.p_Pop; },
     [](ScreenServices& s, bool on) { s.msg.EnablePOP(on, "알림", "OnExit"); }},
    {"Choice", [](ScreenServices& s) -> platform::Node& { return s.choice.p_Pop; },
     [](ScreenServices& s, bool on) { s.choice.EnablePOP(on, "로그아웃 하시겠습니까?", "OnLogOut"); }},
    {"LogOut", [](ScreenServices& s) -> platform::Node& { return s.logout.p_PopPanel; },
     [](ScreenServices& s, bool on) { s.logout.EnablePOP(on); }},
};

// The part of the ui (centre origin, y up) a sprite covers.
struct Extent {
  float left, right, bottom, top;
};
Extent extent_of(const platform::Sprite& s) {
  const platform::Vec3 at = s.world_position();
  const platform::Vec3 scale = s.world_scale();
  const float hw = s.width() * scale.x / 2;
  const float hh = s.height() * scale.y / 2;
  return {at.x - hw, at.x + hw, at.y - hh, at.y + hh};
}

class DialogShade : public ::testing::TestWithParam<ShadeCase>, public ScreenFixture {};

TEST_P(DialogShade, CoversTheScreenOnlyWhileItsDialogIsOpen) {
  const ShadeCase& c = GetParam();
  platform::Node& popup = c.popup(*services);
  const auto* shade = popup.find_as<platform::Sprite>("spr_Shade");
  const auto* background = popup.find_as<platform::Sprite>("spr_Bg");
  ASSERT_NE(shade, nullptr);
  ASSERT_NE(background, nullptr);
  // Drawn first in the dialog's panel: under the background, the text and the buttons.
  EXPECT_LT(shade->depth(), background->depth());

  const auto off_screen = [&] {
    const Extent e = extent_of(*shade);
    return e.right < -640 || e.left > 640 || e.top < -360 || e.bottom > 360;
  };
  EXPECT_TRUE(off_screen()) << "before the dialog first opens";
  c.show(*services, true);
  const Extent open = extent_of(*shade);
  EXPECT_LE(open.left, -640);
  EXPECT_GE(open.right, 640);
  EXPECT_LE(open.bottom, -360);
  EXPECT_GE(open.top, 360);
  EXPECT_TRUE(shade->active_in_hierarchy());
  c.show(*services, false);
  EXPECT_TRUE(off_screen()) << "after the dialog closed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogShade, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShadeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::app
