// gostop-art-sheet: draws every card and a sample of each painted family into one PNG, to look at
// the art without starting the game.
#include <iostream>
#include <string>
#include <vector>

#include "art/game_painters.h"
#include "match/cards.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace {

using gostop::platform::Label;
using gostop::platform::Node;
using gostop::platform::Sprite;

void add_sprite(Node& root, const std::string& name, float x, float y, float w, float h) {
  auto& s = root.add<Sprite>(name);
  s.set_sprite_name(name);
  s.set_size(w, h);
  s.set_position(x, y);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "art-sheet.png";
  Node root("UI");
  // Four rows of twelve months, then the special cards.
  for (int serial = 0; serial < gostop::match::kMonthCardCount; ++serial) {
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
