#include <string>

#include "art/family_painters.h"
#include "art/palette.h"
#include "art/shapes.h"

namespace gostop::art {
namespace {

Painter any_size(PictureSize size, std::function<void(Canvas&, std::string_view)> paint) {
  return {.size_of = [size](std::string_view) -> std::optional<PictureSize> { return size; },
          .paint = std::move(paint),
          .fits_any_size = true};
}

// A dark glass tile with a thin gold rim: the lobby's menu and the quieter buttons.
void glass_face(Canvas& c, Colour rim) {
  const float r = std::min(c.height() * 0.28f, 14.0f);
  c.fill_round_rect(0, 2, c.width(), c.height() - 2, r, rgb(0x000000, 0.35f));
  c.fill_round_rect_gradient(0, 0, c.width(), c.height() - 3, r, rgb(0x2E4A3C), rgb(0x14261D));
  c.fill_round_rect(3, 2, c.width() - 6, (c.height() - 3) * 0.4f, r * 0.8f, rgb(0xFFFFFF, 0.07f));
  c.stroke_round_rect(0.75f, 0.75f, c.width() - 1.5f, c.height() - 4.5f, r, 1.5f, rim);
}

}  // namespace

void add_screen_button_painters(RuleSheet& rules) {
  // The login button: hwatu red with a gold rim, the one strong colour of the login card.
  rules.exact("btn_login", any_size({360, 64}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0xD9483B), rgb(0x8E1B1B), "");
    c.stroke_round_rect(0.75f, 0.75f, c.width() - 1.5f, c.height() - 4.5f, std::min(c.height() * 0.3f, 18.0f), 1.5f,
                        rgb(0xF2C14E, 0.8f));
  }));
  // Confirming buttons of the dialogs: green.
  rules.exact("btn_ok", any_size({200, 64}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x43A047), rgb(0x1B5E20), "");
  }));
  // Secondary buttons: slate glass with a soft gold rim.
  rules.exact("btn_small", any_size({176, 56}, [](Canvas& c, std::string_view) {
    glass_face(c, rgb(0xF2C14E, 0.55f));
  }));
  rules.exact("btn_close", any_size({120, 52}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x78909C), rgb(0x37474F), "");
  }));
  // A link: no face of its own, a thin underline under its caption.
  rules.exact("btn_link", any_size({160, 44}, [](Canvas& c, std::string_view) {
    c.fill_rect(c.width() * 0.1f, c.height() - 6, c.width() * 0.8f, 1.5f, rgb(0xF2C14E, 0.7f));
  }));
  // A check row: the check box is a child of its own; the row is a faint strip.
  rules.exact("btn_check", any_size({300, 52}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), 10, rgb(0xFFFFFF, 0.06f));
    c.stroke_round_rect(0.75f, 0.75f, c.width() - 1.5f, c.height() - 1.5f, 10, 1, rgb(0xFFFFFF, 0.18f));
  }));
  // The lobby's bottom menu: glass tiles with a gold rim.
  rules.exact("btn_menu", any_size({116, 64}, [](Canvas& c, std::string_view) { glass_face(c, kGold); }));
  // A room row's entry: gold, the lobby's call to action.
  rules.exact("btn_entrance", any_size({100, 56}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0xF7D26A), rgb(0xB8860B), "");
  }));
  rules.exact("btn_bank", any_size({120, 52}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0xA1673F), rgb(0x5D3A1A), "");
    c.stroke_round_rect(0.75f, 0.75f, c.width() - 1.5f, c.height() - 4.5f, std::min(c.height() * 0.3f, 18.0f), 1.5f,
                        rgb(0xF2C14E, 0.7f));
  }));
  // The login card and the lobby's top bar and notice strip.
  rules.exact("login_card", any_size({460, 420}, [](Canvas& c, std::string_view) {
    panel_face(c, rgb(0x163826, 0.92f), rgb(0x0C2016, 0.92f), rgb(0xF2C14E, 0.8f));
  }));
  rules.exact("lobby_top_bar", any_size({1280, 96}, [](Canvas& c, std::string_view) {
    c.fill_rect(0, 0, c.width(), c.height(), rgb(0x08140E, 0.78f));
    c.fill_rect(0, c.height() - 2, c.width(), 2, rgb(0xF2C14E, 0.7f));
  }));
  rules.exact("lobby_strip", any_size({1280, 36}, [](Canvas& c, std::string_view) {
    c.fill_rect(0, 0, c.width(), c.height(), rgb(0x000000, 0.4f));
  }));
  // The shade a dialog lays over the screen behind it (its name ends like a dialog background's, so
  // it also takes the touches meant for what it covers).
  rules.exact("dim_popup_bg", any_size({1280, 720}, [](Canvas& c, std::string_view) {
    c.fill_rect(0, 0, c.width(), c.height(), rgb(0x000000, 0.55f));
  }));
  // The frame of a scrolling text in a dialog.
  rules.exact("terms_box", any_size({540, 360}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), 12, rgb(0x000000, 0.35f));
    c.stroke_round_rect(0.75f, 0.75f, c.width() - 1.5f, c.height() - 1.5f, 12, 1.5f, rgb(0xF2C14E, 0.5f));
  }));
  // A room row of the lobby: dark felt with a gold rim.
  rules.exact("room_row", any_size({516, 64}, [](Canvas& c, std::string_view) {
    panel_face(c, rgb(0x1F4A33), rgb(0x10281C), rgb(0xF2C14E, 0.55f));
    c.fill_round_rect(4, 3, c.width() - 8, (c.height() - 4) * 0.42f, 12, rgb(0xFFFFFF, 0.05f));
  }));
  // The lobby's currency icons: a blue cut gem and a pearl.
  rules.exact("icon_dia", {.size_of = [](std::string_view) -> std::optional<PictureSize> { return PictureSize{40, 40}; },
                                  .paint = [](Canvas& c, std::string_view) {
                                    const float w = c.width();
                                    const float h = c.height();
                                    c.fill_polygon({{w * 0.25f, h * 0.15f}, {w * 0.75f, h * 0.15f}, {w * 0.95f, h * 0.4f},
                                                    {w * 0.5f, h * 0.92f}, {w * 0.05f, h * 0.4f}},
                                                   rgb(0x4FC3F7));
                                    c.fill_polygon({{w * 0.25f, h * 0.15f}, {w * 0.75f, h * 0.15f}, {w * 0.62f, h * 0.4f},
                                                    {w * 0.38f, h * 0.4f}},
                                                   rgb(0xB3E5FC));
                                    c.fill_polygon({{w * 0.38f, h * 0.4f}, {w * 0.62f, h * 0.4f}, {w * 0.5f, h * 0.92f}},
                                                   rgb(0x0288D1));
                                  },
                                  .fits_any_size = false});
  rules.exact("icon_pearl", {.size_of = [](std::string_view) -> std::optional<PictureSize> { return PictureSize{40, 40}; },
                                    .paint = [](Canvas& c, std::string_view) {
                                      const float r = std::min(c.width(), c.height()) / 2 - 2;
                                      c.fill_circle(c.width() / 2, c.height() / 2, r, rgb(0xECEFF1));
                                      c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.1f, rgb(0xB0BEC5));
                                      c.fill_circle(c.width() * 0.4f, c.height() * 0.38f, r * 0.3f, rgb(0xFFFFFF));
                                    },
                                    .fits_any_size = false});
  rules.exact("lobby_chip", any_size({200, 40}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x000000, 0.45f));
    c.stroke_round_rect(0.75f, 0.75f, c.width() - 1.5f, c.height() - 1.5f, c.height() / 2, 1, rgb(0xF2C14E, 0.5f));
  }));
}

}  // namespace gostop::art
