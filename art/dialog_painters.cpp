// Pictures of the in-game decision dialogs and the app's message dialogs: frames, shades, gauges.
#include <algorithm>
#include <string>

#include "art/family_painters.h"
#include "art/palette.h"

namespace gostop::art {
namespace {

// A dialog's frame over the whole canvas: a drop shadow, a slate body that darkens downwards with a
// faint sheen at the top, a gold rim and a thin inner rim. The body is opaque from edge to edge
// inside its rounded corners, so the same picture tinted black serves as a dark inset (a gauge's
// track, a money line's pill) or, larger than the screen, as the shade behind a dialog. Radii and
// margins shrink with small canvases, so thin strips stay solid.
void dialog_frame(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  const float s = std::min(w, h);
  const float r = std::min(22.0f, s * 0.3f);
  const float drop = std::min(6.0f, s * 0.06f);
  const float body = h - drop;
  c.fill_round_rect(drop * 0.5f, drop, w - drop, body, r, rgb(0x000000, 0.4f));
  c.fill_round_rect_gradient(0, 0, w, body, r, rgb(0x31465B), rgb(0x131C26));
  if (s > 40) {
    c.fill_round_rect_gradient(4, 4, w - 8, body * 0.4f, std::max(r - 4, 1.0f), rgb(0xFFFFFF, 0.07f),
                               rgb(0xFFFFFF, 0));
  }
  c.stroke_round_rect(0, 0, w, body, r, std::clamp(s * 0.012f, 1.0f, 3.0f), kGold);
  if (s > 60) c.stroke_round_rect(7, 7, w - 14, body - 14, std::max(r - 6, 2.0f), 1, rgb(0xF2C14E, 0.35f));
}

// A big glossy dialog button with its caption painted on: a bold word, readable at a glance.
void dialog_button(Canvas& c, Colour top, Colour bottom, std::string_view caption) {
  const float w = c.width();
  const float h = c.height();
  const float r = std::min(h * 0.3f, 20.0f);
  c.fill_round_rect(0, 3, w, h - 3, r, rgb(0x000000, 0.45f));
  c.fill_round_rect_gradient(0, 0, w, h - 4, r, top, bottom);
  c.fill_round_rect(4, 3, w - 8, (h - 4) * 0.45f, r * 0.8f, rgb(0xFFFFFF, 0.2f));
  c.stroke_round_rect(1, 1, w - 2, h - 6, r, 2, rgb(0xFFFFFF, 0.4f));
  c.text(caption, w / 2, (h - 4) / 2,
         {.size = std::min(h * 0.46f, 40.0f), .colour = kWhite, .bold = true, .outline = std::max(1.2f, h * 0.02f),
          .outline_colour = rgb(0x000000, 0.5f), .max_width = w * 0.86f});
}

struct DialogButton {
  const char* sprite;
  const char* caption;
  std::uint32_t top;
  std::uint32_t bottom;
};

constexpr DialogButton kButtons[] = {
    {"img_btn_go", "고", 0xEF5350, 0xB71C1C},      {"img_btn_stop", "스톱", 0x42A5F5, 0x0D47A1},
    {"img_btn_yes", "예", 0x66BB6A, 0x1B5E20},     {"img_btn_no", "아니오", 0x90A4AE, 0x37474F},
    {"img_btn_viewboard", "판 보기", 0x7986CB, 0x283593},
};

}  // namespace

void add_dialog_painters(RuleSheet& rules) {
  rules.exact("img_popup_bg",
                     fixed_painter({640, 360}, [](Canvas& c, std::string_view) { dialog_frame(c); }, true));
  for (const DialogButton& b : kButtons) {
    const std::string caption = b.caption;
    const Colour top = rgb(b.top);
    const Colour bottom = rgb(b.bottom);
    rules.exact(b.sprite, fixed_painter({200, 80}, [caption, top, bottom](Canvas& c, std::string_view) {
      dialog_button(c, top, bottom, caption);
    }, true));
  }
}

}  // namespace gostop::art
