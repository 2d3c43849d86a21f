/*
 * Chooses a drawing for a sprite by the words inside its name, for names that no exact or prefix
 * painter has taken. art_for() lowers the name, reads the number at its end and runs through an
 * ordered list of tests; the first that matches gives the natural size, the sizing rule and a
 * closure that draws. The small helpers above it do the drawing and scale to the canvas they get.
 * add_keyword_painters() hooks this into the registry as two fallbacks, which run art_for() afresh
 * for the size and for the painting, so nothing is kept between calls.
 */
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/sdl/art/family_painters.h"
#include "platform/sdl/art/palette.h"
#include "platform/sdl/art/shapes.h"
#include "platform/sdl/art/sprite_names.h"

namespace gostop::platform::sdl {
namespace {

constexpr float kPi = 3.14159265f;

std::string lower(std::string_view name) {
  std::string out(name);
  // The cast to unsigned char is required: tolower() is undefined for negative values, which the
  // bytes of a non-ASCII name can be where char is signed.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// Matches the word anywhere in the name, even inside a longer word, so the order of the tests in
// art_for() decides which drawing a name gets when several words occur in it.
bool has(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

// The number at the end of a name ("img_light_3" -> 3), or `otherwise`.
int trailing_number(std::string_view name, int otherwise) {
  // Walks back over the digits, so start ends at the first of them. "img_light_3" stops with start
  // on the 3; "img_3_light" does not move and gives `otherwise`, as does a run of digits for which
  // parse_number() returns no value.
  std::size_t start = name.size();
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  if (start == name.size()) return otherwise;
  return parse_number(name.substr(start)).value_or(otherwise);
}

void centred_word(Canvas& c, std::string_view word, Colour fill, Colour outline, float size = 0.5f) {
  // The size is a share of the canvas height: 0.75 on a canvas 80 high asks for letters of 60.
  // Canvas::text() then shrinks a word that would pass 92% of the width, so long captions come out
  // smaller.
  c.text(word, c.width() / 2, c.height() / 2,
         {.size = c.height() * size, .colour = fill, .bold = true, .outline = c.height() * 0.04f,
          .outline_colour = outline, .max_width = c.width() * 0.92f});
}

void round_tag(Canvas& c, std::string_view word, Colour fill) {
  c.fill_round_rect(1, 1, c.width() - 2, c.height() - 2, c.height() * 0.35f, fill);
  c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 2, c.height() * 0.35f, std::max(1.0f, c.height() * 0.05f),
                      rgb(0xFFFFFF, 0.7f));
  centred_word(c, word, kWhite, rgb(0x000000, 0.4f), 0.55f);
}

void glow(Canvas& c, Colour colour) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  const float r = std::min(cx, cy);
  // Ten ellipses of falling size lie on top of one another, so the opacity builds up towards the
  // middle. With a colour alpha of 0.9 each adds 0.108: the rim has that one layer, the centre has
  // all ten, about 1 - 0.892^10 = 0.68, before the small bright core is laid over it.
  for (int i = 10; i >= 1; --i) {
    c.fill_ellipse(cx, cy, c.width() / 2 * static_cast<float>(i) / 10, c.height() / 2 * static_cast<float>(i) / 10, 0,
                   {colour.r, colour.g, colour.b, colour.a * 0.12f});
  }
  c.fill_circle(cx, cy, r * 0.15f, {colour.r, colour.g, colour.b, colour.a * 0.6f});
}

void padlock(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  // The shackle is a full ring; the body must be drawn after it, because it starts at the ring's
  // centre line and hides the lower half.
  c.stroke_circle(w / 2, h * 0.42f, w * 0.24f, w * 0.08f, rgb(0xB0BEC5));
  c.fill_round_rect(w * 0.18f, h * 0.42f, w * 0.64f, h * 0.48f, w * 0.08f, kGold);
  c.fill_circle(w / 2, h * 0.6f, w * 0.07f, rgb(0x5D4037));
  c.fill_rect(w * 0.47f, h * 0.62f, w * 0.06f, h * 0.16f, rgb(0x5D4037));
}

void clock(Canvas& c, int frame) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  const float r = std::min(cx, cy) - 1;
  c.fill_circle(cx, cy, r, kWhite);
  c.stroke_circle(cx, cy, r, r * 0.12f, rgb(0xC62828));
  // One frame is a twelfth of a turn, and the quarter turn taken off puts frame 0 at the top. With
  // y growing downwards, frame 3 gives angle 0, to the right, and frame 6 points down.
  const float a = static_cast<float>(frame) * kPi / 6 - kPi / 2;
  c.line(cx, cy, cx + std::cos(a) * r * 0.7f, cy + std::sin(a) * r * 0.7f, r * 0.1f, kInk);
  c.fill_circle(cx, cy, r * 0.1f, kInk);
}

void bomb(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  const float r = std::min(w, h) * 0.33f;
  c.fill_circle(w * 0.45f, h * 0.58f, r, rgb(0x212121));
  c.fill_circle(w * 0.38f, h * 0.5f, r * 0.25f, rgb(0xFFFFFF, 0.25f));
  c.line(w * 0.62f, h * 0.32f, w * 0.75f, h * 0.15f, r * 0.15f, rgb(0x8D6E63));
  star(c, w * 0.78f, h * 0.12f, r * 0.35f, 6, rgb(0xFFB300));
}

void flame(Canvas& c, int frame) {
  const float w = c.width();
  const float h = c.height();
  // Odd frames lean the tip right and even ones left, by 4% of the width. Both layers share the
  // sway, which keeps the inner flame inside the outer one.
  const float sway = (frame % 2 ? 0.04f : -0.04f) * w;
  c.fill_polygon({{w * 0.2f, h * 0.95f}, {w * 0.5f + sway, h * 0.05f}, {w * 0.8f, h * 0.95f}}, rgb(0xFF6F00));
  c.fill_polygon({{w * 0.33f, h * 0.95f}, {w * 0.5f + sway, h * 0.35f}, {w * 0.67f, h * 0.95f}}, rgb(0xFFD54F));
}

void smoke(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  const float r = std::min(w, h) * 0.22f;
  for (auto [x, y] : {std::pair{0.3f, 0.6f}, std::pair{0.55f, 0.45f}, std::pair{0.7f, 0.65f}, std::pair{0.45f, 0.7f}}) {
    c.fill_circle(w * x, h * y, r, rgb(0x9E9E9E, 0.7f));
  }
}

void mark_o(Canvas& c) {
  // Leaves two units of margin around the ring; on a canvas of four units or less the radius is
  // not positive and stroke_circle() draws nothing.
  const float r = std::min(c.width(), c.height()) / 2 - 2;
  c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.22f, rgb(0xE53935));
}

void mark_x(Canvas& c) {
  const float s = std::min(c.width(), c.height());
  const float x0 = (c.width() - s) / 2 + s * 0.15f;
  const float y0 = (c.height() - s) / 2 + s * 0.15f;
  c.line(x0, y0, x0 + s * 0.7f, y0 + s * 0.7f, s * 0.16f, rgb(0x1E88E5));
  c.line(x0 + s * 0.7f, y0, x0, y0 + s * 0.7f, s * 0.16f, rgb(0x1E88E5));
}

void tick(Canvas& c) {
  const float s = std::min(c.width(), c.height());
  const float x = (c.width() - s) / 2;
  const float y = (c.height() - s) / 2;
  c.line(x + s * 0.15f, y + s * 0.5f, x + s * 0.4f, y + s * 0.75f, s * 0.14f, rgb(0x43A047));
  c.line(x + s * 0.4f, y + s * 0.75f, x + s * 0.85f, y + s * 0.2f, s * 0.14f, rgb(0x43A047));
}

void warning_notice(Canvas& c) {
  panel_face(c, rgb(0xFAFAFA), rgb(0xE0E0E0), rgb(0xC62828));
  const float r = std::min(c.width(), c.height()) * 0.16f;
  c.fill_circle(c.width() / 2, c.height() * 0.3f, r, rgb(0xC62828));
  c.text("18", c.width() / 2, c.height() * 0.3f, {.size = r * 1.1f, .colour = kWhite, .bold = true});
}

// Captions of the table's own buttons, by a word of their names.
struct ButtonWord {
  const char* word;
  const char* caption;
  std::uint32_t top;
  std::uint32_t bottom;
};
// The first word found in the name wins, so the order counts: a name with both "stop" and "go" in
// it, such as "gostop", becomes the stop button. An empty caption leaves the face without a word.
constexpr std::array<ButtonWord, 10> kButtonWords{{
    {"viewboard", "판 보기", 0x5C6BC0, 0x283593},
    {"detail", "상세보기", 0x5C6BC0, 0x283593},
    {"stop", "스톱", 0x1E88E5, 0x0D47A1},
    {"go", "고", 0xE53935, 0xB71C1C},
    {"yes", "예", 0x43A047, 0x1B5E20},
    {"no", "아니오", 0x78909C, 0x37474F},
    {"ok", "확인", 0x43A047, 0x1B5E20},
    {"exit", "나가기", 0x78909C, 0x37474F},
    {"close", "", 0x78909C, 0x37474F},
    {"link", "", 0x3949AB, 0x1A237E},
}};

// What a name is, by its words; each entry a size, whether it fits any size, and its drawing.
struct KeywordArt {
  PictureSize size;
  // Decides which of the two fallbacks answers for the name.
  bool fits_any_size;
  // Runs after art_for() has returned, so the closures hold what they need by value.
  std::function<void(Canvas&, std::string_view)> paint;
};

std::optional<KeywordArt> art_for(std::string_view sprite) {
  const std::string n = lower(sprite);
  const int number = trailing_number(sprite, 1);
  if (n == "fade_black") return KeywordArt{{16, 16}, true, [](Canvas& c, std::string_view) { c.clear(rgb(0x000000)); }};
  // Painting nothing is still an answer: the canvas starts out transparent, and the name counts as
  // known. The test is for the whole name, as "mission_blank" has a frame of its own further down.
  if (n == "blank") return KeywordArt{{16, 16}, true, [](Canvas&, std::string_view) {}};
  // Has to stand before the general "bg" test near the end, which would draw a dialog panel for
  // it. The low alpha only tints what lies behind.
  if (has(n, "table_bg")) {
    return KeywordArt{{1280, 720}, true, [](Canvas& c, std::string_view) {
      c.fill_rect(0, 0, c.width(), c.height(), rgb(0x1B5E3A, 0.35f));
      c.stroke_round_rect(12, 12, c.width() - 24, c.height() - 24, 30, 3, rgb(0xF2C14E, 0.25f));
    }};
  }
  // The layers of a card on the table: its shadow, the flash of a hit, and the hand marks.
  if (has(n, "card_shadow")) {
    return KeywordArt{{95, 140}, true, [](Canvas& c, std::string_view) {
      c.fill_round_rect(2, 4, c.width() - 4, c.height() - 4, 10, rgb(0x000000, 0.35f));
    }};
  }
  if (has(n, "card_flash")) {
    // A higher number gives a fainter flash: 0 is full strength, "card_flash_2" is 0.6, and 4 or
    // more stays at 0.2, so no step is invisible.
    const float strength = 1.0f - 0.2f * static_cast<float>(std::clamp(number, 0, 4));
    return KeywordArt{{85, 130}, true, [strength](Canvas& c, std::string_view) {
      for (int i = 0; i < 4; ++i) {
        const float inset = static_cast<float>(i) * 3;
        c.stroke_round_rect(inset, inset, c.width() - 2 * inset, c.height() - 2 * inset, 8, 3,
                            rgb(0xFFFDE7, strength * (0.9f - 0.2f * static_cast<float>(i))));
      }
      c.fill_round_rect(0, 0, c.width(), c.height(), 8, rgb(0xFFFFFF, strength * 0.25f));
    }};
  }
  if (has(n, "mark_livecard")) {
    return KeywordArt{{85, 130}, true, [](Canvas& c, std::string_view) {
      // Canvas strokes grow inwards from the edge, so a frame at the full canvas size is not cut
      // off.
      c.stroke_round_rect(0, 0, c.width(), c.height(), 8, 4, rgb(0xFFD54F));
    }};
  }
  if (has(n, "mark_deadcard")) {
    // "mark_deadcards" contains "mark_deadcard" too, so both arrive here; the plural gets the
    // darker veil.
    const float dim = has(n, "deadcards") ? 0.55f : 0.4f;
    return KeywordArt{{85, 130}, true, [dim](Canvas& c, std::string_view) {
      c.fill_round_rect(0, 0, c.width(), c.height(), 8, rgb(0x000000, dim));
    }};
  }
  if (has(n, "mark_bell")) {
    return KeywordArt{{30, 30}, false, [](Canvas& c, std::string_view) {
      const float w = c.width();
      const float h = c.height();
      c.fill_polygon({{w * 0.5f, h * 0.1f}, {w * 0.8f, h * 0.75f}, {w * 0.2f, h * 0.75f}}, kGold);
      c.fill_circle(w * 0.5f, h * 0.4f, w * 0.25f, kGold);
      c.fill_circle(w * 0.5f, h * 0.85f, w * 0.1f, kGoldDark);
    }};
  }
  // The small badge has to be tested before the plain "bomb" below, which has a natural size of
  // 120 units.
  if (has(n, "mark_bomb")) return KeywordArt{{30, 30}, false, [](Canvas& c, std::string_view) { bomb(c); }};
  if (has(n, "mark_mission")) {
    return KeywordArt{{30, 30}, false, [](Canvas& c, std::string_view) {
      star(c, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) / 2 - 1, 5, rgb(0xFF7043));
    }};
  }
  if (has(n, "mark_mypick") || has(n, "mark_yourpick")) {
    const bool mine = has(n, "mypick");
    return KeywordArt{{80, 36}, false, [mine](Canvas& c, std::string_view) {
      round_tag(c, mine ? "내 선택" : "상대 선택", mine ? rgb(0x1565C0) : rgb(0xC62828));
    }};
  }
  if (has(n, "firstbbuck")) {
    return KeywordArt{{260, 160}, false, [number](Canvas& c, std::string_view) {
      burst_word(c, "첫뻑", rgb(0xFFF59D), rgb(0x4E342E), rgb(0xFFB300, 0.5f), number);
    }};
  }
  // Numbered text parts of an effect: the syllables of "고도리" in turn, digits after them.
  if (auto part = number_after(n, "img_text_")) {
    static constexpr std::string_view kSyllables[] = {"고", "도", "리"};
    // The range test comes before the index, so 1 to 3 pick elements 0 to 2: 2 gives "도", while 4
    // gives "4" and 0 gives "0".
    const std::string word = *part >= 1 && *part <= 3 ? std::string(kSyllables[*part - 1]) : std::to_string(*part);
    return KeywordArt{{80, 80}, false, [word](Canvas& c, std::string_view) {
      centred_word(c, word, rgb(0xFFEB3B), rgb(0xC62828), 0.75f);
    }};
  }
  // Stands before the "warning" burst further down, which would match this name as well.
  if (has(n, "warning_notice")) return KeywordArt{{900, 420}, true, [](Canvas& c, std::string_view) { warning_notice(c); }};
  if (has(n, "gage") || has(n, "gauge")) {
    if (has(n, "bg")) {
      return KeywordArt{{600, 30}, true, [](Canvas& c, std::string_view) {
        c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x000000, 0.55f));
        c.stroke_round_rect(0, 0, c.width(), c.height(), c.height() / 2, 1.5f, rgb(0xFFFFFF, 0.4f));
      }};
    }
    return KeywordArt{{600, 30}, true, [](Canvas& c, std::string_view) {
      c.fill_round_rect_gradient(0, 0, c.width(), c.height(), c.height() / 2, rgb(0xFFE082), rgb(0xF57F17));
    }};
  }
  if (has(n, "light") || has(n, "glow")) {
    return KeywordArt{{128, 128}, false, [](Canvas& c, std::string_view) { glow(c, rgb(0xFFF8E1, 0.9f)); }};
  }
  if (has(n, "star")) {
    return KeywordArt{{64, 64}, false, [](Canvas& c, std::string_view) {
      star(c, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) / 2 - 1, 5, kGold);
    }};
  }
  if (has(n, "checkbox")) return KeywordArt{{44, 44}, true, [](Canvas& c, std::string_view) { check_box(c, false); }};
  if (n == "check") return KeywordArt{{44, 44}, false, [](Canvas& c, std::string_view) { tick(c); }};
  if (has(n, "lock")) return KeywordArt{{48, 56}, false, [](Canvas& c, std::string_view) { padlock(c); }};
  if (has(n, "coin")) {
    return KeywordArt{{48, 48}, false, [](Canvas& c, std::string_view) {
      const float r = std::min(c.width(), c.height()) / 2 - 1;
      // Three layers from back to front: the dark disc shows as a rim 15% of the radius wide, and
      // the square in the middle is 0.44 of the radius across.
      c.fill_circle(c.width() / 2, c.height() / 2, r, kGoldDark);
      c.fill_circle(c.width() / 2, c.height() / 2, r * 0.85f, kGold);
      c.fill_rect(c.width() / 2 - r * 0.22f, c.height() / 2 - r * 0.22f, r * 0.44f, r * 0.44f, kGoldDark);
    }};
  }
  if (has(n, "flower")) {
    return KeywordArt{{64, 64}, false, [](Canvas& c, std::string_view) {
      const float r = std::min(c.width(), c.height()) / 2;
      for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, the first at the top because of the quarter turn taken
        // off.
        const float a = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
        c.fill_circle(c.width() / 2 + std::cos(a) * r * 0.5f, c.height() / 2 + std::sin(a) * r * 0.5f, r * 0.42f,
                      rgb(0xF48FB1));
      }
      c.fill_circle(c.width() / 2, c.height() / 2, r * 0.25f, kGold);
    }};
  }
  if (has(n, "outline")) {
    return KeywordArt{{130, 130}, false, [](Canvas& c, std::string_view) {
      const float r = std::min(c.width(), c.height()) / 2 - 1;
      c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.12f, kGold);
    }};
  }
  if (has(n, "avatar") || has(n, "profile")) {
    // Picture 0 of a profile is "none chosen": the first portrait stands in.
    const int portrait = number == 0 ? 1 : number;
    return KeywordArt{{120, 120}, false, [portrait](Canvas& c, std::string_view) { avatar(c, portrait); }};
  }
  if (has(n, "grade")) {
    return KeywordArt{{42, 42}, false, [number](Canvas& c, std::string_view) {
      grade_badge(c, number >= 1 && number <= 12 ? number : 1);
    }};
  }
  if (has(n, "clock")) return KeywordArt{{60, 60}, false, [number](Canvas& c, std::string_view) { clock(c, number); }};
  if (has(n, "mission_o")) return KeywordArt{{60, 60}, false, [](Canvas& c, std::string_view) { mark_o(c); }};
  if (has(n, "mission_x")) return KeywordArt{{60, 60}, false, [](Canvas& c, std::string_view) { mark_x(c); }};
  if (has(n, "bird")) {
    return KeywordArt{{100, 60}, false, [](Canvas& c, std::string_view) {
      c.fill_ellipse(c.width() / 2, c.height() / 2, c.width() * 0.3f, c.height() * 0.2f, -8, kWhite);
      c.fill_polygon({{c.width() * 0.45f, c.height() * 0.45f}, {c.width() * 0.6f, c.height() * 0.05f},
                      {c.width() * 0.62f, c.height() * 0.5f}},
                     kWhite);
    }};
  }
  if (has(n, "sweat")) {
    return KeywordArt{{30, 40}, false, [](Canvas& c, std::string_view) {
      c.fill_circle(c.width() / 2, c.height() * 0.65f, std::min(c.width(), c.height() * 0.7f) * 0.35f, rgb(0x4FC3F7));
      c.fill_polygon({{c.width() * 0.5f, c.height() * 0.05f}, {c.width() * 0.78f, c.height() * 0.6f},
                      {c.width() * 0.22f, c.height() * 0.6f}},
                     rgb(0x4FC3F7));
    }};
  }
  // Single-word marks and effects of the table.
  struct Word {
    const char* key;
    const char* text;
    std::uint32_t colour;
  };
  static constexpr Word kMarks[] = {
      {"sign_first", "선", 0xC62828},     {"sign_turn", "차례", 0x1565C0}, {"exit_book", "예약", 0xE65100},
      {"allin", "올인", 0xC62828},         {"overflow", "초과", 0x6A1B9A},  {"nagari_mark", "나가리", 0x455A64},
      {"label_go", "고", 0xC62828},       {"label_score", "점", 0x2E7D32}, {"label_shake", "흔듦", 0x6A1B9A},
      {"label_bbuk", "뻑", 0x5D4037},     {"room_wait", "대기", 0x00897B}, {"mark_result", "판", 0x455A64},
      {"gostop_state", "고/스톱", 0xC62828}};
  for (const Word& w : kMarks) {
    if (has(n, w.key)) {
      const std::string text = w.text;
      const Colour colour = rgb(w.colour);
      return KeywordArt{{80, 40}, false, [text, colour](Canvas& c, std::string_view) { round_tag(c, text, colour); }};
    }
  }
  // "gwangbak" must stay ahead of "gwang", which is part of it, or that burst would show "광".
  static constexpr Word kBursts[] = {
      {"gwangbak", "광박", 0xFFB300}, {"peebak", "피박", 0x8D6E63}, {"gobak", "고박", 0xE53935},
      {"mungdda", "멍따", 0x6D4C41},  {"gwang", "광", 0xFFB300},    {"win_animation", "승리", 0xFFCA28},
      {"lose_animation", "패배", 0x78909C}, {"banner", "나가리", 0x546E7A}, {"warning", "주의", 0xFF7043}};
  for (const Word& w : kBursts) {
    if (has(n, w.key)) {
      const std::string text = w.text;
      const Colour rays = rgb(w.colour, 0.5f);
      return KeywordArt{{260, 160}, false, [text, rays, number](Canvas& c, std::string_view) {
        burst_word(c, text, kWhite, rgb(0x3E2723), rays, number);
      }};
    }
  }
  if (has(n, "bomb")) return KeywordArt{{120, 120}, false, [](Canvas& c, std::string_view) { bomb(c); }};
  if (has(n, "fire")) return KeywordArt{{80, 120}, false, [number](Canvas& c, std::string_view) { flame(c, number); }};
  if (has(n, "smoke")) return KeywordArt{{160, 120}, false, [](Canvas& c, std::string_view) { smoke(c); }};
  if (has(n, "circle")) {
    return KeywordArt{{160, 160}, false, [](Canvas& c, std::string_view) {
      const float r = std::min(c.width(), c.height()) / 2 - 1;
      c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.1f, rgb(0xFFF59D, 0.8f));
    }};
  }
  if (has(n, "shade") || has(n, "pad")) {
    return KeywordArt{{160, 80}, true, [](Canvas& c, std::string_view) {
      c.fill_ellipse(c.width() / 2, c.height() / 2, c.width() / 2, c.height() / 2, 0, rgb(0x000000, 0.35f));
    }};
  }
  if (has(n, "char")) {
    return KeywordArt{{160, 160}, false, [](Canvas& c, std::string_view) { avatar(c, 7); }};
  }
  // Buttons: the table's carry their caption in the picture; the others have a label of their own.
  if (has(n, "btn") || has(n, "button")) {
    for (const ButtonWord& b : kButtonWords) {
      if (!has(n, b.word)) continue;
      // rfind() with position 0 can match only at the start, so this asks whether the name begins
      // with "img_": "img_btn_go" gets "고", "btn_go" the same colours without a word.
      const bool captioned = n.rfind("img_", 0) == 0;
      const std::string caption = captioned ? b.caption : "";
      const Colour top = rgb(b.top);
      const Colour bottom = rgb(b.bottom);
      return KeywordArt{{160, 64}, true, [caption, top, bottom](Canvas& c, std::string_view) {
        button_face(c, top, bottom, caption);
      }};
    }
    return KeywordArt{{200, 72}, true, [](Canvas& c, std::string_view) {
      button_face(c, rgb(0x1E88E5), rgb(0x0D47A1), "");
    }};
  }
  if (has(n, "room_row")) {
    return KeywordArt{{560, 90}, true, [](Canvas& c, std::string_view) {
      panel_face(c, rgb(0x37474F), rgb(0x263238), rgb(0xF2C14E, 0.6f));
    }};
  }
  if (has(n, "count_bg")) {
    return KeywordArt{{40, 30}, true, [](Canvas& c, std::string_view) {
      c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x000000, 0.6f));
    }};
  }
  if (has(n, "frame") || has(n, "slot") || has(n, "mission_blank")) {
    return KeywordArt{{90, 136}, true, [](Canvas& c, std::string_view) {
      c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 2, 8, 2, rgb(0xF2C14E, 0.8f));
    }};
  }
  // The broadest words come last and catch what the tests above left over.
  if (has(n, "bg") || has(n, "panel") || has(n, "popup")) {
    return KeywordArt{{640, 360}, true, [](Canvas& c, std::string_view) {
      panel_face(c, rgb(0x2B3A4A), rgb(0x17212B), rgb(0xF2C14E));
    }};
  }
  // Makes size_of() refuse the name, so the registry goes on to its next fallback, and to null
  // after the last.
  return std::nullopt;
}

}  // namespace

void add_keyword_painters(PainterRegistry& registry) {
  // Two fallbacks: the pictures drawn at the size asked for, and those of a fixed shape.
  for (const bool any_size : {true, false}) {
    // Painter::fits_any_size holds for a whole painter, while here it depends on the name, hence
    // two registrations with the same drawing code. Each refuses the names of the other, so one
    // name is answered by just one of them and their order does not matter.
    registry.add_fallback({
        .size_of = [any_size](std::string_view sprite) -> std::optional<PictureSize> {
          auto art = art_for(sprite);
          if (!art || art->fits_any_size != any_size) return std::nullopt;
          return art->size;
        },
        .paint =
            [](Canvas& c, std::string_view sprite) {
              // Does not look at the sizing rule again; it relies on size_of() having accepted the
              // name first. A name without art leaves the canvas as it is.
              if (auto art = art_for(sprite)) art->paint(c, sprite);
            },
        .fits_any_size = any_size,
    });
  }
}

}  // namespace gostop::platform::sdl
