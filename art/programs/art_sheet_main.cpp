// gostop-art-sheet: draws every card and a sample of each painted family into one PNG, to look at
// the art without starting the game. With --scale N the 48 month cards alone are painted N times
// finer (--months A-B limits them to a few months), to judge each picture closely.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/game_painters.h"
#include "match/cards.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace {

using gostop::platform::Label;
using gostop::platform::Node;
using gostop::platform::Sprite;

// The one string serves both as the node's name and as the sprite name its picture is looked up
// by.
void add_sprite(Node& root, const std::string& name, float x, float y, float w, float h) {
  auto& s = root.add<Sprite>(name);
  s.set_sprite_name(name);
  s.set_size(w, h);
  s.set_position(x, y);
}

// The whole text must be one number: from_chars stops at the first other character, so "4x" fails
// on the end check and empty text fails with an error. A leading minus is accepted, so callers
// check the range themselves.
std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The month cards of months first..last, one column a month and one row a card, painted `scale`
// times finer than their natural 85 x 130 units.
int card_sheet(const std::string& out, int scale, int first, int last) {
  namespace sdl = gostop::platform::sdl;
  constexpr int kCardW = 85, kCardH = 130, kGap = 6;
  // Locals are destroyed in reverse order, so being declared first keeps this object alive until
  // the fonts and canvases below are gone.
  sdl::SdlLibraries libraries(0);
  sdl::FontSet fonts;
  const gostop::platform::sdl::PainterRegistry painters = gostop::art::game_painters();
  const int columns = last - first + 1;
  // Each cell is a card plus one gap, with one more gap to close the far edge: twelve months take
  // 12 * 91 + 6 = 1098 units across and four rows 4 * 136 + 6 = 550 down, before scaling.
  sdl::Canvas sheet(static_cast<float>(columns * (kCardW + kGap) + kGap), static_cast<float>(4 * (kCardH + kGap) + kGap),
                    static_cast<float>(scale), &fonts);
  sheet.clear({0.1f, 0.3f, 0.15f, 1});
  for (int month = first; month <= last; ++month) {
    for (int position = 0; position < 4; ++position) {
      // Serials count from 0, four to a month, so month 3 at position 2 is serial 10.
      const std::string name = gostop::match::card_picture((month - 1) * 4 + position);
      const auto* painter = painters.find(name);
      if (!painter) {
        std::cerr << "gostop-art-sheet: no painter for " << name << "\n";
        return 1;
      }
      sdl::Canvas card(kCardW, kCardH, static_cast<float>(scale), &fonts);
      painter->paint(card, name);
      // The card has its own canvas at the sheet's scale, so its pixels need no resizing. The
      // offsets are in pixels, hence the factor: at scale 2 with first = 1, month 2 at position 1
      // lands at (97 * 2, 142 * 2) = (194, 284).
      sheet.composite(card.image(), (kGap + (month - first) * (kCardW + kGap)) * scale,
                      (kGap + position * (kCardH + kGap)) * scale);
    }
  }
  std::string error;
  if (!sdl::write_png_file(sheet.image(), out, error)) {
    std::cerr << "gostop-art-sheet: " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << out << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "art-sheet.png";
  // Zero means that no --scale was given and selects the full sheet.
  int scale = 0;
  int first = 1, last = 12;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that comes last without its value fails this test and ends in the usage message.
    if (arg == "--scale" && i + 1 < argc) {
      const auto value = number(argv[++i]);
      if (!value || *value < 1 || *value > 8) {
        std::cerr << "gostop-art-sheet: --scale takes 1 to 8\n";
        return 2;
      }
      scale = *value;
    } else if (arg == "--months" && i + 1 < argc) {
      const std::string_view range = argv[++i];
      const std::size_t dash = range.find('-');
      const auto a = number(range.substr(0, dash));
      // Without a dash the single number is both ends, so "3" means 3-3. For "-3" the part before
      // the dash is empty and the range is refused.
      const auto b = dash == std::string_view::npos ? a : number(range.substr(dash + 1));
      // Both values are tested before they are read. With a at least 1, b at most 12 and a not
      // above b, both ends lie within 1 to 12.
      if (!a || !b || *a < 1 || *b > 12 || *a > *b) {
        std::cerr << "gostop-art-sheet: --months takes A-B within 1-12\n";
        return 2;
      }
      first = *a;
      last = *b;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "usage: gostop-art-sheet [FILE.png] [--scale N [--months A-B]]\n";
      return 2;
    } else {
      out = std::string(arg);
    }
  }
  // The month range is used on this path alone.
  if (scale > 0) return card_sheet(out, scale, first, last);
  Node root("UI");
  // Four rows of twelve months, then the special cards.
  for (int serial = 0; serial < gostop::match::kMonthCardCount; ++serial) {
    // Serial 13 is month index 3 at position 1, which puts it at x = -600 + 276 + 40 = -284 and y
    // = 300 - 136 = 164.
    const int month = serial / 4;
    const int position = serial % 4;
    add_sprite(root, gostop::match::card_picture(serial), -600 + 92 * static_cast<float>(month) + 40,
               300 - 136 * static_cast<float>(position), 85, 130);
  }
  const char* specials[] = {"img_card_0_1", "img_card_0_2", "img_card_0_3", "img_card_0_4", "img_card_0_5"};
  for (int i = 0; i < 5; ++i) add_sprite(root, specials[i], -560 + 92 * static_cast<float>(i), -260, 85, 130);
  const std::vector<std::string> others{"img_text_win", "img_3go_1", "img_aniHongdan_2", "Avatar1001", "Avatar0",
                                        "등급7", "img_timer_7", "img_x2", "img_num_score_5", "btn_OK",
                                        "Loading_Circle", "unknown_sprite", "기본이모티콘_001", "이모티콘_004", "Money_4", "checkon",
                                        "나가기예약버튼", "img_aniGet_assa_1"};
  for (std::size_t i = 0; i < others.size(); ++i) {
    const float x = -100 + 120 * static_cast<float>(i % 6);
    // Six samples fill a row; i / 6 is a whole division made before the cast, so index 7 goes to x
    // = 20, y = -230.
    const float y = -160 - 70 * static_cast<float>(i / 6);
    add_sprite(root, others[i], x, y, 110, 64);
  }
  auto& label = root.add<Label>("lb", "[FFD54F]고스톱[-] 화투 [4FC3F7]1,000냥[-]");
  label.set_position(-350, -320);
  label.set_font_size(32);
  label.set_outline(true);
  std::string error;
  gostop::platform::sdl::Screenshotter shooter([](const std::string& line) { std::cerr << line << "\n"; }, {},
                                               gostop::art::game_painters());
  if (!shooter.save(root, out, error)) {
    std::cerr << "gostop-art-sheet: " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << out << "\n";
  return 0;
}
