// The in-game decision dialogs, the table's notices and the app's dialogs as a player sees them over a
// dealt game table at 1280 x 720: pictures taken headless with the software renderer, each dialog
// opened the way the match flow opens it. Nothing drawn as a placeholder, no two texts or buttons
// overlapping, every text and button inside the dialog's frame, every button taking a touch at its
// centre, and, under a dialog that waits for an answer, a dimmed table that takes no touch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/game_painters.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/tests/screen_layout.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "table/tests/sprite_names.h"
#include "table/tests/flow/scripted_game.h"

namespace gostop::table::flow::testing {
namespace {

namespace sdl = platform::sdl;

class DialogLook : public FlowFixture {
 public:
  // A seated game with both hands and the board dealt, in the first turn of `first` (the mission
  // announcement of the deal closes when a turn starts).
  void start_game(std::int64_t first = kLocal, std::int64_t my_money = 1'000'000,
                  std::int64_t your_money = 1'000'000) {
    seat_both(my_money, your_money);
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
      game = std::make_unique<ScriptedGame>(*this, seed);
      if (game->deal(0)) {
        gm().SetTurn(first);
        return;
      }
    }
    throw std::logic_error("no seed dealt");
  }
  match::Table& model() { return gm().model().table(); }
  POPUP& popup() { return table().popup; }
  // The local player holds brights 0, 8, 28 and the godori 4, 12, 29 (8 points) and is asked Go or Stop.
  void offer_go_stop() {
    model().pile(match::CARDPOS_P1_KWANG) = {0, 8, 28};
    model().pile(match::CARDPOS_P1_KWANG + 2) = {4, 12, 29};
    gm().CheckGoStop(kLocal, 0);
    advance(0.1);
  }

  std::unique_ptr<ScriptedGame> game;
};

// What a dialog does to the table behind it.
enum class Behind {
  shaded,   // waits for an answer: the table is dimmed and takes no touch
  guarded,  // put aside to show the board: the table is in plain view and still takes no touch
  open,     // a notice: the table is in plain view and takes touches
};

struct LookCase {
  const char* name;
  // The node of the dialog and the sprite of its frame: every text and button lies inside the frame.
  const char* dialog;
  const char* frame;
  // The card pictures it shows.
  int cards;
  std::function<void(DialogLook&)> open;
  Behind behind = Behind::shaded;
};

const LookCase kCases[] = {
    {"GoStop", "objDUWGO", "obj_GoStop_Frame", 0, [](DialogLook& f) {
       f.start_game();
       f.offer_go_stop();
     }},
    {"GoStopOpponentAllIn", "objDUWGO", "obj_GoStop_Frame", 0, [](DialogLook& f) {
       f.start_game(FlowFixture::kLocal, 1'000'000, 3'000);
       f.offer_go_stop();
     }},
    {"GoStopOverTheLimit", "objDUWGO", "obj_GoStop_Frame", 0, [](DialogLook& f) {
       f.start_game(FlowFixture::kLocal, 2'000, 1'000'000);
       f.offer_go_stop();
     }},
    {"GoStopBoardView", "objDUWGO", "obj_GoStop_Bar", 0, [](DialogLook& f) {
       f.start_game();
       f.offer_go_stop();
       f.popup().OnViewBoard();
     },
     Behind::guarded},
    {"CaptureChoice", "objDUWGET", "objDUWGET_Frame", 2, [](DialogLook& f) {
       f.start_game();
       f.gm().SetPChoice(FlowFixture::kLocal, 0, 1);
     }},
    {"NinthMonth", "objDUW9P", "objDUW9P_Frame", 1, [](DialogLook& f) {
       f.start_game();
       f.model().pile(match::CARDPOS_P1_KWANG + 2) = {4, 12, 29, 32};
       f.gm().CheckGoStop(FlowFixture::kLocal, 0);
       f.advance(0.1);
     }},
    {"Shake", "objDUWSHAKE", "objDUWSHAKE_Frame", 3, [](DialogLook& f) {
       f.start_game();
       f.popup().nPutCard = 20;
       f.popup().open_shake(20, 21, 22, 10000);
     }},
    {"FourCards", "objDUWKEEPGOING", "objDUWKEEPGOING_Frame", 4, [](DialogLook& f) {
       f.start_game();
       f.gm().Set4CardPopup(FlowFixture::kLocal, 16, 17, 18, 19);
     }},
    {"FourCardsNoneFound", "objDUWKEEPGOING", "objDUWKEEPGOING_Frame", 4, [](DialogLook& f) {
       // The question arrives but the hand holds no month of four: the dialog still opens.
       f.start_game();
       f.reply("201300", 0, "1001|1|");
     }},
    {"FourCardsBoardView", "objDUWKEEPGOING", "objDUWKEEPGOING_Bar", 0, [](DialogLook& f) {
       f.start_game();
       f.gm().Set4CardPopup(FlowFixture::kLocal, 16, 17, 18, 19);
       f.popup().On4CardViewBoard();
     },
     Behind::guarded},
    {"ShakeAnnouncement", "objSHAKED", "objSHAKED_Frame", 3, [](DialogLook& f) {
       f.start_game();
       f.reply("212000", 0, "2002|9|8|9|10|");
     }},
    {"MissionOfTwoCards", "objMISSION", "objMISSION_Frame", 2, [](DialogLook& f) {
       f.start_game();
       f.reply("201400", 0, "25|");
     }},
    {"MissionOfFiveCards", "objMISSION", "objMISSION_Frame", 5, [](DialogLook& f) {
       f.start_game();
       f.reply("201400", 0, "33|");
     }},
    {"MissionOfText", "objMISSION", "objMISSION_Frame", 0, [](DialogLook& f) {
       f.start_game();
       f.reply("201400", 0, "31|");
     }},
    {"OpponentDecidesGoStop", "objPWCGOSTOP", "objPWCGOSTOP_Frame", 0,
     [](DialogLook& f) {
       f.start_game(FlowFixture::kOpponent);
       f.model().pile(match::CARDPOS_P2_KWANG) = {0, 8, 28};
       f.model().pile(match::CARDPOS_P2_KWANG + 2) = {4, 12, 29};
       f.gm().CheckGoStop(FlowFixture::kOpponent, 0);
       f.advance(0.1);
     },
     Behind::open},
    {"OpponentChooses", "objPWCGET", "objPWCGET_Frame", 0,
     [](DialogLook& f) {
       f.start_game(FlowFixture::kOpponent);
       f.reply("211000", 0, "2002|");
     },
     Behind::open},
    {"Message", "P_Msg", "spr_Bg", 0, [](DialogLook& f) {
       f.start_game();
       f.screen()->msg.EnablePOP(true, "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)", "OnExit");
     }},
    {"Choice", "P_ChoiceMsg", "spr_Bg", 0, [](DialogLook& f) {
       f.start_game();
       f.screen()->choice.EnablePOP(true, "로그아웃 하시겠습니까?", "OnLogOut");
     }},
    {"LogOut", "LogOut", "spr_Bg", 0, [](DialogLook& f) {
       f.start_game();
       f.screen()->logout.EnablePOP(true);
     }},
    {"Loading", "PANEL_Loading", nullptr, 0, [](DialogLook& f) {
       f.start_game();
       f.screen()->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::LOADING, true, "잠시만 기다려 주세요.");
     }},
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

sdl::ScreenRect rect_of(const platform::Node& sprite) {
  return sdl::screen_rect_of(sdl::node_to_ui(sprite), sdl::sprite_box(sprite));
}

// The mean brightness (0..255) of the picture's pixels outside `keep_out`, every fourth one.
double brightness_beside(const sdl::RgbaImage& image, const sdl::ScreenRect& keep_out) {
  double sum = 0;
  std::size_t n = 0;
  for (int y = 0; y < image.height; y += 4) {
    for (int x = 0; x < image.width; x += 4) {
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(y);
      if (fx >= keep_out.left && fx <= keep_out.right && fy >= keep_out.top && fy <= keep_out.bottom) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)) * 4;
      sum += (image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]) / 3.0;
      ++n;
    }
  }
  return n ? sum / static_cast<double>(n) : 0;
}

bool inside_of(const platform::Node& node, const platform::Node& ancestor) {
  for (const platform::Node* n = &node; n; n = n->parent()) {
    if (n == &ancestor) return true;
  }
  return false;
}

void collect_card_pictures(const platform::Node& node, std::vector<const platform::Sprite*>& out) {
  if (!node.active_self()) return;
  if (const auto* s = node.as<platform::Sprite>(); s && is_card_picture(s->sprite_name())) out.push_back(s);
  for (const auto& child : node.children()) collect_card_pictures(*child, out);
}

class DecisionDialogLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(DecisionDialogLook, IsReadableInsideItsFrameOverTheTable) {
  const LookCase& c = GetParam();
  DialogLook f;
  c.open(f);
  f.advance(0.3);  // a dialog grows into place as it opens
  platform::Node& ui = f.runtime.ui_root();
  platform::Node* dialog = ui.find(c.dialog);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->active_in_hierarchy());
  const platform::Node* frame = c.frame ? dialog->find(c.frame) : nullptr;
  ASSERT_TRUE(!c.frame || frame);
  // The loading overlay has no frame: all of the screen is beside it.
  const sdl::ScreenRect inside = frame ? rect_of(*frame) : sdl::ScreenRect{};

  sdl::Screenshotter shooter{{}, {}, art::game_painters()};
  const sdl::RgbaImage picture = shooter.render(ui);
  if (const char* keep = std::getenv("GOSTOP_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(sdl::write_png_file(picture, std::filesystem::path(keep) / (std::string("Dialog") + c.name + ".png"),
                                    error))
        << error;
  }
  EXPECT_EQ(shooter.placeholder_sprites(), std::set<std::string>{});

  // Texts and buttons: none overlapping, all inside the frame, every button taking a touch at its centre.
  sdl::FontSet fonts;
  const sdl::ScreenLayout layout = sdl::measure_layout(*dialog, fonts, shooter.painters());
  EXPECT_FALSE(layout.labels.empty() && layout.buttons.empty());
  EXPECT_TRUE(sdl::layout_problems(layout).empty()) << c.name << ":" << joined(sdl::layout_problems(layout));
  for (const auto* shown : {&layout.labels, &layout.buttons}) {
    for (const sdl::ShownNode& n : *shown) {
      EXPECT_TRUE(!frame || inside.contains(n.rect, 1)) << n.path << " leaves the frame";
    }
  }
  for (const sdl::ShownNode& button : layout.buttons) {
    const sdl::Point centre{(button.rect.left + button.rect.right) / 2, (button.rect.top + button.rect.bottom) / 2};
    EXPECT_EQ(sdl::touch_target(ui, sdl::screen_to_ui(centre)), button.node) << button.path;
  }
  // Cards large enough to tell apart.
  std::vector<const platform::Sprite*> cards;
  collect_card_pictures(*dialog, cards);
  EXPECT_EQ(cards.size(), static_cast<std::size_t>(c.cards));
  for (const platform::Sprite* card : cards) EXPECT_GE(rect_of(*card).height(), 110) << card->path();

  // Beside the frame: dimmed or not, and whether a touch there reaches the table.
  const bool was_active = dialog->active_self();
  dialog->set_active(false);
  const sdl::RgbaImage bare = shooter.render(ui);
  dialog->set_active(was_active);
  const double dimmed = brightness_beside(picture, inside);
  const double plain = brightness_beside(bare, inside);
  int reached = 0;
  for (float y = 20; y < 720; y += 40) {
    for (float x = 20; x < 1280; x += 40) {
      if (x >= inside.left && x <= inside.right && y >= inside.top && y <= inside.bottom) continue;
      const platform::Node* target = sdl::touch_target(ui, sdl::screen_to_ui({x, y}));
      if (target && !inside_of(*target, *dialog)) {
        ++reached;
        if (c.behind != Behind::open) ADD_FAILURE() << "a touch at (" << x << ", " << y << ") beside the dialog reaches " << target->path();
      }
    }
  }
  if (c.behind == Behind::shaded) {
    EXPECT_LT(dimmed, plain * 0.8) << "the table behind is not dimmed";
  } else {
    EXPECT_NEAR(dimmed, plain, plain * 0.02) << "the table behind is dimmed";
  }
  if (c.behind == Behind::open) {
    EXPECT_GT(reached, 0) << "a notice takes the touches meant for the table";
  }
}

// The colour under a point of the screen.
struct Rgb {
  int r, g, b;
};
Rgb pixel_at(const sdl::RgbaImage& image, sdl::Point p) {
  const std::size_t i = (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(p.x)) * 4;
  return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

TEST(DecisionGauge, TurnsRedWhenTheTimeRunsLow) {
  DialogLook f;
  f.start_game();
  f.gm().SetPChoice(FlowFixture::kLocal, 0, 1);
  platform::Sprite& gauge = *f.popup().sprobjDUWGET;
  sdl::Screenshotter shooter{{}, {}, art::game_painters()};
  f.advance(1);
  // A point near the gauge's left end, which stays filled until the end.
  const sdl::ScreenRect bar = rect_of(gauge);
  const sdl::Point left{bar.left + 12, (bar.top + bar.bottom) / 2};
  const Rgb early = pixel_at(shooter.render(f.runtime.ui_root()), left);
  EXPECT_GT(early.g, early.r / 2) << "gold while there is time";
  f.advance(3);
  ASSERT_TRUE(f.popup().objDUWGET->active_self());
  const Rgb late = pixel_at(shooter.render(f.runtime.ui_root()), left);
  EXPECT_LT(late.g, late.r / 2) << "red in the last second";
}

INSTANTIATE_TEST_SUITE_P(Look, DecisionDialogLook, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gostop::table::flow::testing
