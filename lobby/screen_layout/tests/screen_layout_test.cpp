// The login and lobby screens as a player sees them at 1280 x 720: pictures taken headless with the
// software renderer, then measured with the painters' sizes and the text rasteriser. No two shown
// buttons overlap, no two texts overlap, no text leaves the screen, every caption stays on its button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "art/game_painters.h"
#include "lobby/options/option_dialog.h"
#include "lobby/screen_layout/tests/screens_fixture.h"
#include "lobby/shop/shop_manager.h"
#include "lobby/tutorial/tutorial_dialog.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/tests/screen_layout.h"
#include "platform/sdl/screenshot.h"

namespace gostop::lobby::testing {
namespace {

namespace sdl = platform::sdl;

// One screen to picture and measure. `name` ends up both in the test's name and in the picture's
// file name, so it has to be unique and made of letters and digits. `arrange` runs after the scene
// has loaded and its opening has run out, and it leaves the screen in the state to be measured.
struct ScreenCase {
  const char* name;
  const char* scene;
  std::function<void(ScreensFixture&)> arrange;
};

// Puts each problem on an indented line of its own: "a" and "b" become "\n  a\n  b", and an empty
// list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// A picture a person would call a screen: more than a few colours on it.
bool looks_drawn(const sdl::RgbaImage& image) {
  // Compares a pixel with its left neighbour at every 97th pixel, about 9,500 samples at 1280 x
  // 720. As 97 does not divide the row width, the sampled columns shift from row to row. Only the
  // first two channels are compared, so a change in blue alone does not count.
  std::size_t changes = 0;
  // Starts at the second pixel, because the loop reads four bytes back.
  for (std::size_t i = 4; i + 3 < image.pixels.size(); i += 4 * 97) {
    if (image.pixels[i] != image.pixels[i - 4] || image.pixels[i + 1] != image.pixels[i - 3]) ++changes;
  }
  return changes > 50;
}

// The base state of most lobby cases: long figures, a long account name and a long notice, so that
// the overlap checks run against wide texts. Needs the Lobby scene to be loaded, since `f.lobby()`
// dereferences its instance.
void open_lobby_with_figures(ScreensFixture& f) {
  LobbyManager& m = f.lobby().manager;
  // The amount is set in the globals as well as on the labels, so code that reads the globals
  // finds the same figure as the lobby shows.
  f.app().globals.nGameMoney = 12'345'678'900;
  m.show_money(12'345'678'900, 1'234'567);
  m.show_record("1234", "987");
  m.Lb_UserID.set_text("gostopmaster99");
  m.notice_line.Show("매일 무료충전 이벤트 진행중! 보관함을 확인해 주세요. 즐거운 게임 되세요.");
  m.BankState(true, true);
  f.lobby().marketing.EnablePOP(false);
  f.lobby().screen.loading.StopLoading();
  // The clock is manual: nothing moves or fades until a case advances it.
  f.runtime.advance(1);
}

// The page found is dereferenced at once, so this and `tutorial_of` are for use only while the
// lobby and its pages exist.
P_OPTION& options_of(ScreensFixture& f) { return *f.lobby().pages.find<P_OPTION>(); }
Tutorial& tutorial_of(ScreensFixture& f) { return *f.lobby().pages.find<Tutorial>(); }
void open_my_info(ScreensFixture& f) {
  open_lobby_with_figures(f);
  // Written before `OnMyInfo`, so the login id is already in the configuration when the page
  // opens.
  f.app().config.setString(app::CONFIGIDX::LOGIN_ID, "gostopmaster99");
  f.lobby().manager.OnMyInfo();
  f.runtime.advance(1);
}

// The shop open on the rich lobby, then `then` (a tab, a page, a dialog).
std::function<void(ScreensFixture&)> shop_with(std::function<void(ShopManager&)> then) {
  // `then` is captured by value: the table's entries outlive the temporary function they were
  // built from, and this one runs only when its test does.
  return [then](ScreensFixture& f) {
    open_lobby_with_figures(f);
    f.lobby().manager.OnShop();
    then(*f.lobby().pages.find<ShopManager>());
    f.runtime.advance(0.5);
  };
}

// Picks an item by the same kind and number that `describe_item` works with: (3, 4) is the outline
// whose picture is "Outline4", and (7, 24) is an animated emoticon.
void confirm(ShopManager& shop, int type, int idx) {
  ItemInfo* item = shop.find_item(type, idx);
  // ASSERT needs a function returning void and leaves only this helper. A missing item is recorded
  // as a failure, for example "7/24", and the test body then carries on with the shop as it
  // stands.
  ASSERT_NE(item, nullptr) << type << "/" << idx;
  item->OnBuy();
}

// Each entry is run on a fixture of its own, so no case depends on what another left behind. To
// cover a new screen, add an entry; the checks themselves are shared.
const ScreenCase kCases[] = {
    {"Login", "Login", [](ScreensFixture&) {}},
    {"LoginAutoLoginTicked", "Login",
     [](ScreensFixture& f) {
       f.login().login.sp_Check.set_active(true);
       f.login().login.input_Id.set_text("gostopmaster99");
       f.login().login.input_Pwd.set_text("secret1234");
     }},
    {"LoginRegistration", "Login",
     [](ScreensFixture& f) {
       f.login().reg.EnablePOP(true);
       f.runtime.advance(1);
     }},
    {"LoginRegistrationPutAway", "Login",
     [](ScreensFixture& f) {
       f.login().reg.EnablePOP(true);
       f.login().reg.EnablePOP(false);
       // The clock is not advanced in this case, so the step that follows the animation is called
       // directly and the screen is measured after it.
       f.login().reg.AfterAnimation();
     }},
    {"LoginMembership", "Login",
     [](ScreensFixture& f) {
       f.login().membership.EnablePOP(true);
       f.login().membership.Ip_UserID.set_text("gostopmaster99");
       f.login().membership.Ip_PWD.set_text("secret1234");
       f.runtime.advance(1);
     }},
    {"LoginTerms", "Login",
     [](ScreensFixture& f) {
       f.login().terms.EnablePOP(true, 0);
       f.runtime.advance(1);
     }},
    {"LoginAdultVerification", "Login",
     [](ScreensFixture& f) {
       f.login().adult.EnablePOP(true);
       f.runtime.advance(1);
     }},
    {"LobbyMarketingConsent", "Lobby",
     [](ScreensFixture& f) {
       // `marketing.EnablePOP(false)` is left out here, unlike in the other lobby cases, so the
       // consent dialog is not put away before the picture.
       f.lobby().screen.loading.StopLoading();
       f.runtime.advance(1);
     }},
    {"LobbyRich", "Lobby", open_lobby_with_figures},
    {"LobbyNewPlayer", "Lobby",
     [](ScreensFixture& f) {
       // The opposite of `open_lobby_with_figures`: small amounts, with zero as the second one.
       f.app().globals.nGameMoney = 1'000'000;
       f.lobby().manager.show_money(1'000'000, 0);
       f.lobby().manager.show_waiting({"1", "0", "1", "1", "0", "0", "1", "0", "0", "0", "0", "1", "0", "1"});
       f.lobby().marketing.EnablePOP(false);
       f.lobby().screen.loading.StopLoading();
       f.runtime.advance(1);
     }},
    {"LobbyOptionsGame", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       f.lobby().manager.OnOption();
       options_of(f).sli_Effect.set_value(0.6f);
       f.runtime.advance(0.5);
     }},
    {"LobbyOptionsAlarms", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       f.lobby().manager.OnOption();
       P_OPTION& o = options_of(f);
       // The alarm page is opened first, and the switches are then worked through their buttons,
       // so their real handlers run. Entry 3 is clicked after `btn_All`, so its own change comes
       // last.
       o.btn_AlarmSetting.click();
       o.btn_Night.click();
       o.ETCList[1].btn_ETC->click();
       o.btn_All.click();
       o.ETCList[3].btn_ETC->click();
       f.runtime.advance(0.5);
     }},
    {"LobbyTutorialList", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       f.lobby().manager.OnTutorial();
       f.runtime.advance(0.5);
     }},
    {"LobbyTutorialReader", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       f.lobby().manager.OnTutorial();
       tutorial_of(f).btn_List[3]->click();
       f.runtime.advance(0.5);
     }},
    {"LobbyTutorialReaderScrolled", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       f.lobby().manager.OnTutorial();
       tutorial_of(f).btn_List[1]->click();
       // The offset is set after the click, once the reader has its page, so the text is measured
       // in a scrolled position.
       tutorial_of(f).reader.SV.set_offset({0, 300, 0});
       f.runtime.advance(0.5);
     }},
    {"LobbyLogOut", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       f.lobby().manager.btn_LogOut.click();
       f.runtime.advance(0.5);
     }},
    {"LobbyMyInfoGameInfo", "Lobby",
     [](ScreensFixture& f) {
       open_my_info(f);
       f.lobby().myinfo.show_stats({{12, 27, 4'560'000, 1'200'000}, {1'234, 98, 12'345'670'000, 987'650'000}, 0, ""});
       f.runtime.advance(1);
     }},
    {"LobbyMyInfoMembership", "Lobby",
     [](ScreensFixture& f) {
       open_my_info(f);
       f.lobby().myinfo.OnMembership();
       f.runtime.advance(1);
     }},
    {"LobbyMyInfoEmoticons", "Lobby",
     [](ScreensFixture& f) {
       open_my_info(f);
       f.lobby().myinfo.OnEmoticon();
       f.lobby().myinfo.OnEquipEmoticon(1);
       f.lobby().myinfo.OnEquipEmoticon(4);
       f.runtime.advance(1);
     }},
    {"LobbyMyInfoLimits", "Lobby",
     [](ScreensFixture& f) {
       open_my_info(f);
       f.lobby().myinfo.OnLimit();
       // Called after `OnLimit`, so these values are the last ones written to the page.
       f.lobby().myinfo.show_limits({1, 2, 5, 0, "2026.12.27", ""}, false);
       f.runtime.advance(1);
     }},
    {"LobbyMyInfoBanQuestion", "Lobby",
     [](ScreensFixture& f) {
       open_my_info(f);
       f.lobby().myinfo.OnLimit();
       f.lobby().myinfo.OnLimitPlay(3);
       f.runtime.advance(1);
     }},
    {"LobbyMyInfoLevelList", "Lobby",
     [](ScreensFixture& f) {
       open_my_info(f);
       f.lobby().myinfo.OnLevelList();
       f.runtime.advance(1);
     }},
    {"LobbyLimitMessage", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       // The date passed is the day after the fixture's fixed lobby clock.
       f.lobby().limit_msg.Show(20, "2026.12.26");
       f.runtime.advance(1);
     }},
    {"ShopMoney", "Lobby", shop_with([](ShopManager&) {})},
    {"ShopPiggyBanks", "Lobby", shop_with([](ShopManager& s) { s.TapList[1]->OnTap(); })},
    {"ShopProfileImages", "Lobby", shop_with([](ShopManager& s) { s.OnProfile(); })},
    {"ShopOutlines", "Lobby", shop_with([](ShopManager& s) {
       s.OnProfile();
       // `TapList` is one list for the whole shop: the index counts across the groups and does not
       // restart at zero within the profile or decoration group.
       s.TapList[5]->OnTap();
     })},
    {"ShopEntranceEffects", "Lobby", shop_with([](ShopManager& s) { s.OnDecorate(); })},
    {"ShopEntranceEffectsPage2", "Lobby", shop_with([](ShopManager& s) {
       s.OnDecorate();
       s.OnNextPage();
     })},
    {"ShopEmoticons", "Lobby", shop_with([](ShopManager& s) {
       s.OnDecorate();
       s.TapList[7]->OnTap();
     })},
    {"ShopEmoticonsLastPage", "Lobby", shop_with([](ShopManager& s) {
       s.OnDecorate();
       s.TapList[7]->OnTap();
       // The last page is reached by a fixed five steps, so a catalogue with more emoticon pages
       // needs a larger count here.
       for (int i = 0; i < 5; ++i) s.OnNextPage();
     })},
    {"ShopVoices", "Lobby", shop_with([](ShopManager& s) {
       s.OnDecorate();
       s.TapList[8]->OnTap();
     })},
    {"ShopConfirmPiggyBank", "Lobby", shop_with([](ShopManager& s) { confirm(s, 0, 2); })},
    {"ShopConfirmOutline", "Lobby", shop_with([](ShopManager& s) { confirm(s, 3, 4); })},
    {"ShopConfirmProfileImage", "Lobby", shop_with([](ShopManager& s) { confirm(s, 4, 3); })},
    {"ShopConfirmEntranceEffect", "Lobby", shop_with([](ShopManager& s) { confirm(s, 6, 5); })},
    {"ShopConfirmEmoticon", "Lobby", shop_with([](ShopManager& s) { confirm(s, 7, 7); })},
    {"ShopConfirmAnimatedEmoticon", "Lobby", shop_with([](ShopManager& s) { confirm(s, 7, 24); })},
    {"ShopStoreSheet", "Lobby", shop_with([](ShopManager& s) {
       // `BuyProductID` opens the sheet only when a store is initialised, so this case fills the
       // labels and opens the panel itself.
       s.purchaser.lb_SheetName.set_text("3,300만냥");
       s.purchaser.lb_SheetPrice.set_text("￦ 3,300");
       s.screen().popups.EnablePOP(true, s.purchaser.p_Sheet);
     })},
    {"LobbyNoticeHalfway", "Lobby",
     [](ScreensFixture& f) {
       open_lobby_with_figures(f);
       // With the second already spent in `open_lobby_with_figures`, the notice is pictured seven
       // seconds after it was shown.
       f.runtime.advance(6);
     }},
};

// Holds no state: the `ScreensFixture` is built in the test body, so its scenes are shut down when
// the case ends.
class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

// Runs one case: load the scene, arrange it, draw it, measure the same node tree, then try a touch
// on the buttons. Drawing and measuring happen without advancing the clock in between, so both see
// the same moment.
TEST_P(ScreenLayoutTest, NothingOverlapsAndEveryTextIsOnTheScreen) {
  const ScreenCase& c = GetParam();
  ScreensFixture f;
  f.show(c.scene);
  // Has to stop the test here: the `arrange` functions dereference the login or lobby instance,
  // which exists only once the right scene is up.
  ASSERT_EQ(f.runtime.scenes().current_name(), c.scene);
  c.arrange(f);

  if (std::getenv("DEBUG_ORDER")) {
    for (const platform::Node* n : platform::draw_order(f.runtime.ui_root())) {
      if (n->path().find("Tutorial") != std::string::npos && n->path().find("TutorialPop") == std::string::npos)
        std::printf("%s depth %d x %.0f\n", n->path().c_str(), n->depth(), n->world_position().x);
    }
  }
  sdl::Screenshotter shooter{{}, {}, art::game_painters()};
  const platform::Node& ui = f.runtime.ui_root();
  const sdl::RgbaImage picture = shooter.render(ui);
  EXPECT_TRUE(looks_drawn(picture));
  // Pictures are kept only when this variable names a directory; the case "ShopMoney" is then
  // written as ShopMoney.png.
  if (const char* keep = std::getenv("GOSTOP_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(sdl::write_png_file(picture, std::filesystem::path(keep) / (std::string(c.name) + ".png"), error))
        << error;
  }
  // Asked after `render`, which is what meets the sprites. Comparing with an empty set makes a
  // failure list the names that were drawn as placeholders.
  EXPECT_EQ(shooter.placeholder_sprites(), std::set<std::string>{});

  sdl::FontSet fonts;
  // Measures with the shooter's own painters, so the sizes checked are those of the picture.
  const sdl::ScreenLayout layout = sdl::measure_layout(ui, fonts, shooter.painters());
  // Without these two checks, a screen with nothing on it would have no overlaps and pass.
  EXPECT_FALSE(layout.buttons.empty());
  EXPECT_FALSE(layout.labels.empty());
  const std::vector<std::string> problems = sdl::layout_problems(layout);
  EXPECT_TRUE(problems.empty()) << c.name << ":" << joined(problems);

  // Every shown button that no dialog covers takes a touch at its centre.
  for (const sdl::ShownNode& button : layout.buttons) {
    const sdl::Point centre{(button.rect.left + button.rect.right) / 2, (button.rect.top + button.rect.bottom) / 2};
    bool covered = false;
    for (const sdl::ShownNode& layer : layout.layers) {
      // A layer covers the button only if it lies above it in the order and contains its centre,
      // given here as a rectangle of no size. A dialog that hides just the button's edge does not
      // excuse it from the touch check.
      covered = covered || (layer.order > button.order && layer.rect.contains({centre.x, centre.y, centre.x, centre.y}));
    }
    if (covered || !button.node->as<platform::Button>()->enabled()) continue;
    // The centre is in screen coordinates and is converted before the hit test. EXPECT lets the
    // loop go on, so one run reports every button that misses its touch.
    EXPECT_EQ(sdl::touch_target(f.runtime.ui_root(), sdl::screen_to_ui(centre)), button.node) << button.path;
  }
}

// Names each test after its case instead of its index, as in
// Screens/ScreenLayoutTest.NothingOverlapsAndEveryTextIsOnTheScreen/ShopMoney, so a single screen
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::lobby::testing
