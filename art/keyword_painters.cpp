/*
 * Paints sprites in code and picks the painter by words found in the sprite's name. The small
 * drawing functions at the top each draw one motif on a Canvas; any_size and fixed join such
 * drawing code with a natural size into a Painter, and add_keyword_painters registers the results
 * on the RuleSheet. Since an earlier rule wins over a later one, the order of the calls there is
 * part of the behaviour: narrow words come first, and catch-alls such as "btn" and "bg" come after
 * them. Painters keep no state between calls; a frame or picture number is read from the name each
 * time.
 */
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "art/family_painters.h"
#include "art/palette.h"
#include "art/name_numbers.h"
#include "art/shapes.h"

namespace gostop::art {
namespace {

constexpr float kPi = 3.14159265f;

std::string lower(std::string_view name) {
  std::string out(name);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and the bytes of UTF-8 text are negative where char is signed.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The number at the end of a name ("img_light_3" -> 3), or `otherwise`.
int trailing_number(std::string_view name, int otherwise) {
  // Walks back from the end over ASCII digits, so start stops on the first digit of the last run:
  // for "img_light_12" that is the 1, and "12" gets parsed. Digits followed by anything else do
  // not count, so "grade_3_on" gives `otherwise`.
  std::size_t start = name.size();
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  if (start == name.size()) return otherwise;
  // Digits that parse_number cannot turn into a value also end in `otherwise`. A minus sign is not
  // part of the run, so "x-3" gives 3.
  return parse_number(name.substr(start)).value_or(otherwise);
}

// Letter size, outline and width limit all derive from the canvas: on an 80 by 40 tag with size
// 0.55 the letters are 22 high, the outline is 1.6 and the width limit is 73.6.
void centred_word(Canvas& c, std::string_view word, Colour fill, Colour outline, float size = 0.5f) {
  c.text(word, c.width() / 2, c.height() / 2,
         {.size = c.height() * size, .colour = fill, .bold = true, .outline = c.height() * 0.04f,
          .outline_colour = outline, .max_width = c.width() * 0.92f});
}

void round_tag(Canvas& c, std::string_view word, Colour fill) {
  // The face is inset by one pixel on each side, and the border follows the same rectangle and
  // radius. The max below keeps that border at least one pixel wide on canvases under 20 high,
  // where 5% of the height would be thinner.
  c.fill_round_rect(1, 1, c.width() - 2, c.height() - 2, c.height() * 0.35f, fill);
  c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 2, c.height() * 0.35f, std::max(1.0f, c.height() * 0.05f),
                      rgb(0xFFFFFF, 0.7f));
  centred_word(c, word, kWhite, rgb(0x000000, 0.4f), 0.55f);
}

void glow(Canvas& c, Colour colour) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  const float r = std::min(cx, cy);
  // Ten nested ellipses of the same faint colour build the falloff: the rim is covered once, the
  // middle ten times. With ordinary alpha blending and a colour alpha of 0.9, each layer has alpha
  // 0.108, so opacity rises from about 0.11 at the rim to about 0.68 near the centre, before the
  // stronger core goes on top.
  for (int i = 10; i >= 1; --i) {
    c.fill_ellipse(cx, cy, c.width() / 2 * static_cast<float>(i) / 10, c.height() / 2 * static_cast<float>(i) / 10, 0,
                   {colour.r, colour.g, colour.b, colour.a * 0.12f});
  }
  c.fill_circle(cx, cy, r * 0.15f, {colour.r, colour.g, colour.b, colour.a * 0.6f});
}

void padlock(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  // The shackle ring has to be drawn before the body: the body's top edge lies at the height of
  // the ring's centre and covers the lower half of it.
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
  // Each frame turns the hand by 30 degrees, and the quarter turn taken off makes frame 0 point
  // up. Frame 3 gives angle 0, a hand to the right; y grows downwards, so rising frames run
  // clockwise. Frames above 12 wrap by themselves through cos and sin.
  const float a = static_cast<float>(frame) * kPi / 6 - kPi / 2;
  c.line(cx, cy, cx + std::cos(a) * r * 0.7f, cy + std::sin(a) * r * 0.7f, r * 0.1f, kInk);
  c.fill_circle(cx, cy, r * 0.1f, kInk);
}

void bomb(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  // The ball's radius follows the shorter side while positions follow width and height separately,
  // so it stays round on an oblong canvas. Both the 30 pixel "mark_bomb" and the 120 pixel "bomb"
  // are drawn here.
  const float r = std::min(w, h) * 0.33f;
  c.fill_circle(w * 0.45f, h * 0.58f, r, rgb(0x212121));
  c.fill_circle(w * 0.38f, h * 0.5f, r * 0.25f, rgb(0xFFFFFF, 0.25f));
  c.line(w * 0.62f, h * 0.32f, w * 0.75f, h * 0.15f, r * 0.15f, rgb(0x8D6E63));
  star(c, w * 0.78f, h * 0.12f, r * 0.35f, 6, rgb(0xFFB300));
}

void flame(Canvas& c, int frame) {
  const float w = c.width();
  const float h = c.height();
  // Odd frames lean the tip to the right and even ones to the left, by 4% of the width. Both
  // polygons use the same sway, which keeps the inner flame inside the outer one, and the base
  // does not move.
  const float sway = (frame % 2 ? 0.04f : -0.04f) * w;
  c.fill_polygon({{w * 0.2f, h * 0.95f}, {w * 0.5f + sway, h * 0.05f}, {w * 0.8f, h * 0.95f}}, rgb(0xFF6F00));
  c.fill_polygon({{w * 0.33f, h * 0.95f}, {w * 0.5f + sway, h * 0.35f}, {w * 0.67f, h * 0.95f}}, rgb(0xFFD54F));
}

void smoke(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  const float r = std::min(w, h) * 0.22f;
  // The circles overlap and are partly transparent, so the places where they meet come out denser.
  for (auto [x, y] : {std::pair{0.3f, 0.6f}, std::pair{0.55f, 0.45f}, std::pair{0.7f, 0.65f}, std::pair{0.45f, 0.7f}}) {
    c.fill_circle(w * x, h * y, r, rgb(0x9E9E9E, 0.7f));
  }
}

void mark_o(Canvas& c) {
  const float r = std::min(c.width(), c.height()) / 2 - 2;
  c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.22f, rgb(0xE53935));
}

void mark_x(Canvas& c) {
  // Works in a square of the shorter side, centred on the canvas, so the cross keeps equal arms on
  // an oblong one. On 60 by 60 both strokes run between 9 and 51.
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
  // The two strokes meet at 40% and 75% of the square, and the joint stays closed only while those
  // figures match in both calls. On 44 by 44 the path is (6.6, 22), (17.6, 33), (37.4, 8.8).
  c.line(x + s * 0.15f, y + s * 0.5f, x + s * 0.4f, y + s * 0.75f, s * 0.14f, rgb(0x43A047));
  c.line(x + s * 0.4f, y + s * 0.75f, x + s * 0.85f, y + s * 0.2f, s * 0.14f, rgb(0x43A047));
}

void warning_notice(Canvas& c) {
  panel_face(c, rgb(0xFAFAFA), rgb(0xE0E0E0), rgb(0xC62828));
  const float r = std::min(c.width(), c.height()) * 0.16f;
  c.fill_circle(c.width() / 2, c.height() * 0.3f, r, rgb(0xC62828));
  // The number is sized from the disc's radius, not from the canvas, so it keeps its proportion to
  // the disc at any picture size.
  c.text("18", c.width() / 2, c.height() * 0.3f, {.size = r * 1.1f, .colour = kWhite, .bold = true});
}

// A picture drawn at the size the sprite asks for, and one of a fixed shape.
Painter any_size(PictureSize size, std::function<void(Canvas&, std::string_view)> paint) {
  return fixed_painter(size, std::move(paint), true);
}
Painter fixed(PictureSize size, std::function<void(Canvas&, std::string_view)> paint) {
  return fixed_painter(size, std::move(paint), false);
}

// Captions of the table's own buttons, by a word of their names.
struct ButtonWord {
  // Registered only together with "btn" or "button", so the word alone does not select an entry.
  const char* word;
  // Painted only for names starting with "img_"; an empty caption leaves the face without text
  // there too.
  const char* caption;
  std::uint32_t top;
  std::uint32_t bottom;
};
// Entries are registered in this order, so for a button whose name holds two of these words the
// upper entry decides: with both "stop" and "go" it becomes the stop button. The array size is
// written out, so adding an entry means raising the count as well.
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

// Single-word marks and effects of the table.
struct Word {
  const char* key;
  const char* text;
  // Fills the whole tag for kMarks, but colours only the rays, at half opacity, for kBursts.
  std::uint32_t colour;
};
constexpr Word kMarks[] = {
    {"sign_first", "선", 0xC62828},     {"sign_turn", "차례", 0x1565C0}, {"exit_book", "예약", 0xE65100},
    {"allin", "올인", 0xC62828},         {"overflow", "초과", 0x6A1B9A},  {"nagari_mark", "나가리", 0x455A64},
    {"label_go", "고", 0xC62828},       {"label_score", "점", 0x2E7D32}, {"label_shake", "흔듦", 0x6A1B9A},
    {"label_bbuk", "뻑", 0x5D4037},     {"room_wait", "대기", 0x00897B}, {"mark_result", "판", 0x455A64},
    {"gostop_state", "고/스톱", 0xC62828}};
constexpr Word kBursts[] = {
    {"gwangbak", "광박", 0xFFB300}, {"peebak", "피박", 0x8D6E63}, {"gobak", "고박", 0xE53935},
    {"mungdda", "멍따", 0x6D4C41},  {"gwang", "광", 0xFFB300},    {"win_animation", "승리", 0xFFCA28},
    {"lose_animation", "패배", 0x78909C}, {"banner", "나가리", 0x546E7A}, {"warning", "주의", 0xFF7043}};

// The syllables of "고도리" for "img_text_1" to "img_text_3", the number itself after them.
Painter text_part() {
  return {.size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
            // Returning no size is how this rule declines a name that holds its words but has no
            // number after them. The name is lowered first because the prefix searched for is in
            // lower case.
            if (!number_after(lower(sprite), "img_text_")) return std::nullopt;
            return PictureSize{80, 80};
          },
          .paint =
              [](Canvas& c, std::string_view sprite) {
                static constexpr std::string_view kSyllables[] = {"고", "도", "리"};
                // Parts 1 to 3 are shifted down to array indexes, so 2 gives "도", while 5 is drawn
                // as "5". The fallback 0 fails the range test below, so it can never index in
                // front of the array.
                const int part = number_after(lower(sprite), "img_text_").value_or(0);
                const std::string word =
                    part >= 1 && part <= 3 ? std::string(kSyllables[part - 1]) : std::to_string(part);
                centred_word(c, word, rgb(0xFFEB3B), rgb(0xC62828), 0.75f);
              },
          .fits_any_size = false};
}

}  // namespace

// The words of screen parts, asked in this order after the exact names and the prefix families;
// names are compared in lower case and the first rule whose words the name holds paints it (see
// art/README.md). A painter reads the number at the end of the name where it draws frames.
void add_keyword_painters(RuleSheet& rules) {
  rules.exact_any_case("fade_black", any_size({16, 16}, [](Canvas& c, std::string_view) { c.clear(rgb(0x000000)); }));
  // Exact rules compare the whole name, so "mission_blank" does not land here and is left to its
  // own rule further down. The empty painter makes no drawing call at all.
  rules.exact_any_case("blank", any_size({16, 16}, [](Canvas&, std::string_view) {}));
  rules.words("table_bg", any_size({1280, 720}, [](Canvas& c, std::string_view) {
    c.fill_rect(0, 0, c.width(), c.height(), rgb(0x1B5E3A, 0.35f));
    c.stroke_round_rect(12, 12, c.width() - 24, c.height() - 24, 30, 3, rgb(0xF2C14E, 0.25f));
  }));
  // The layers of a card on the table: its shadow, the flash of a hit, and the hand marks.
  rules.words("card_shadow", any_size({95, 140}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(2, 4, c.width() - 4, c.height() - 4, 10, rgb(0x000000, 0.35f));
  }));
  rules.words("card_flash", any_size({85, 130}, [](Canvas& c, std::string_view sprite) {
    // A higher number is a weaker flash: 0 gives 1.0, 1 gives 0.8, and 4 or more gives 0.2. The
    // clamp keeps the strength, and with it the alpha values below, above zero. A name without a
    // number counts as 1.
    const float strength = 1.0f - 0.2f * static_cast<float>(std::clamp(trailing_number(sprite, 1), 0, 4));
    // Four borders, each 3 pixels further in and fainter than the last, fade the flash towards the
    // middle of the card. At strength 0.6 their alphas are 0.54, 0.42, 0.30 and 0.18.
    for (int i = 0; i < 4; ++i) {
      const float inset = static_cast<float>(i) * 3;
      c.stroke_round_rect(inset, inset, c.width() - 2 * inset, c.height() - 2 * inset, 8, 3,
                          rgb(0xFFFDE7, strength * (0.9f - 0.2f * static_cast<float>(i))));
    }
    c.fill_round_rect(0, 0, c.width(), c.height(), 8, rgb(0xFFFFFF, strength * 0.25f));
  }));
  rules.words("mark_livecard", any_size({85, 130}, [](Canvas& c, std::string_view) {
    c.stroke_round_rect(0, 0, c.width(), c.height(), 8, 4, rgb(0xFFD54F));
  }));
  // The plural contains the text of the singular, so it is registered first to keep its darker
  // shade.
  for (const auto& [words, dim] : {std::pair{"mark_deadcards", 0.55f}, std::pair{"mark_deadcard", 0.4f}}) {
    // Each painter captures its own float by value, because it may run after this loop's variables
    // are gone.
    const float shade = dim;
    rules.words(words, any_size({85, 130}, [shade](Canvas& c, std::string_view) {
      c.fill_round_rect(0, 0, c.width(), c.height(), 8, rgb(0x000000, shade));
    }));
  }
  rules.words("mark_bell", fixed({30, 30}, [](Canvas& c, std::string_view) {
    const float w = c.width();
    const float h = c.height();
    c.fill_polygon({{w * 0.5f, h * 0.1f}, {w * 0.8f, h * 0.75f}, {w * 0.2f, h * 0.75f}}, kGold);
    c.fill_circle(w * 0.5f, h * 0.4f, w * 0.25f, kGold);
    c.fill_circle(w * 0.5f, h * 0.85f, w * 0.1f, kGoldDark);
  }));
  rules.words("mark_bomb", fixed({30, 30}, [](Canvas& c, std::string_view) { bomb(c); }));
  rules.words("mark_mission", fixed({30, 30}, [](Canvas& c, std::string_view) {
    star(c, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) / 2 - 1, 5, rgb(0xFF7043));
  }));
  rules.words("mark_mypick", fixed({80, 36}, [](Canvas& c, std::string_view) { round_tag(c, "내 선택", rgb(0x1565C0)); }));
  rules.words("mark_yourpick",
              fixed({80, 36}, [](Canvas& c, std::string_view) { round_tag(c, "상대 선택", rgb(0xC62828)); }));
  rules.words("firstbbuck", fixed({260, 160}, [](Canvas& c, std::string_view sprite) {
    burst_word(c, "첫뻑", rgb(0xFFF59D), rgb(0x4E342E), rgb(0xFFB300, 0.5f), trailing_number(sprite, 1));
  }));
  // Numbered text parts of an effect ("img_text_<n>"); other names holding the words go on.
  rules.words("img_text_", text_part());
  rules.words("warning_notice", any_size({900, 420}, [](Canvas& c, std::string_view) { warning_notice(c); }));
  // A gauge: its track ("..._bg") and its bar.
  const auto track = [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x000000, 0.55f));
    c.stroke_round_rect(0, 0, c.width(), c.height(), c.height() / 2, 1.5f, rgb(0xFFFFFF, 0.4f));
  };
  const auto bar = [](Canvas& c, std::string_view) {
    c.fill_round_rect_gradient(0, 0, c.width(), c.height(), c.height() / 2, rgb(0xFFE082), rgb(0xF57F17));
  };
  // A name with both "gage" and "bg" also satisfies the plain "gage" rule, so the tracks have to
  // be registered before the bars, and before the general "bg" rule at the end. Both spellings get
  // the same pictures.
  rules.words("gage bg", any_size({600, 30}, track));
  rules.words("gauge bg", any_size({600, 30}, track));
  rules.words("gage", any_size({600, 30}, bar));
  rules.words("gauge", any_size({600, 30}, bar));
  for (const char* words : {"light", "glow"}) {
    rules.words(words, fixed({128, 128}, [](Canvas& c, std::string_view) { glow(c, rgb(0xFFF8E1, 0.9f)); }));
  }
  rules.words("star", fixed({64, 64}, [](Canvas& c, std::string_view) {
    star(c, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) / 2 - 1, 5, kGold);
  }));
  rules.words("checkbox", any_size({44, 44}, [](Canvas& c, std::string_view) { check_box(c, false); }));
  // Matched as a whole name, so a longer name that merely contains "check" does not get the tick.
  rules.exact_any_case("check", fixed({44, 44}, [](Canvas& c, std::string_view) { tick(c); }));
  rules.words("lock", fixed({48, 56}, [](Canvas& c, std::string_view) { padlock(c); }));
  rules.words("coin", fixed({48, 48}, [](Canvas& c, std::string_view) {
    const float r = std::min(c.width(), c.height()) / 2 - 1;
    c.fill_circle(c.width() / 2, c.height() / 2, r, kGoldDark);
    c.fill_circle(c.width() / 2, c.height() / 2, r * 0.85f, kGold);
    // The square hole is centred by starting 0.22 r left of and above the middle and being 0.44 r
    // wide. On 48 by 48, r is 23 and the side about 10.
    c.fill_rect(c.width() / 2 - r * 0.22f, c.height() / 2 - r * 0.22f, r * 0.44f, r * 0.44f, kGoldDark);
  }));
  rules.words("flower", fixed({64, 64}, [](Canvas& c, std::string_view) {
    const float r = std::min(c.width(), c.height()) / 2;
    for (int i = 0; i < 5; ++i) {
      // Petals stand 72 degrees apart, and the quarter turn taken off puts the first one straight
      // above the centre.
      const float a = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
      c.fill_circle(c.width() / 2 + std::cos(a) * r * 0.5f, c.height() / 2 + std::sin(a) * r * 0.5f, r * 0.42f,
                    rgb(0xF48FB1));
    }
    c.fill_circle(c.width() / 2, c.height() / 2, r * 0.25f, kGold);
  }));
  rules.words("outline", fixed({130, 130}, [](Canvas& c, std::string_view) {
    const float r = std::min(c.width(), c.height()) / 2 - 1;
    c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.12f, kGold);
  }));
  for (const char* words : {"avatar", "profile"}) {
    // Picture 0 of a profile is "none chosen": the first portrait stands in.
    rules.words(words, fixed({120, 120}, [](Canvas& c, std::string_view sprite) {
      const int number = trailing_number(sprite, 1);
      // Only 0 is changed here: a name without a number already arrives as 1, and larger numbers
      // go to avatar as they are.
      avatar(c, number == 0 ? 1 : number);
    }));
  }
  rules.words("grade", fixed({42, 42}, [](Canvas& c, std::string_view sprite) {
    const int number = trailing_number(sprite, 1);
    // Numbers outside 1 to 12 fall back to grade 1, so "grade_13" and "grade_0" show the same
    // badge as "grade_1".
    grade_badge(c, number >= 1 && number <= 12 ? number : 1);
  }));
  rules.words("clock", fixed({60, 60}, [](Canvas& c, std::string_view sprite) { clock(c, trailing_number(sprite, 1)); }));
  rules.words("mission_o", fixed({60, 60}, [](Canvas& c, std::string_view) { mark_o(c); }));
  rules.words("mission_x", fixed({60, 60}, [](Canvas& c, std::string_view) { mark_x(c); }));
  rules.words("bird", fixed({100, 60}, [](Canvas& c, std::string_view) {
    c.fill_ellipse(c.width() / 2, c.height() / 2, c.width() * 0.3f, c.height() * 0.2f, -8, kWhite);
    c.fill_polygon({{c.width() * 0.45f, c.height() * 0.45f}, {c.width() * 0.6f, c.height() * 0.05f},
                    {c.width() * 0.62f, c.height() * 0.5f}},
                   kWhite);
  }));
  rules.words("sweat", fixed({30, 40}, [](Canvas& c, std::string_view) {
    // Circle and triangle overlap in one colour to form a single drop. On 30 by 40 the circle has
    // radius 9.8 around y 26, and the triangle's base at y 24 is a little narrower than the
    // circle, so its corners do not stick out.
    c.fill_circle(c.width() / 2, c.height() * 0.65f, std::min(c.width(), c.height() * 0.7f) * 0.35f, rgb(0x4FC3F7));
    c.fill_polygon({{c.width() * 0.5f, c.height() * 0.05f}, {c.width() * 0.78f, c.height() * 0.6f},
                    {c.width() * 0.22f, c.height() * 0.6f}},
                   rgb(0x4FC3F7));
  }));
  for (const Word& w : kMarks) {
    const std::string text = w.text;
    const Colour colour = rgb(w.colour);
    rules.words(w.key, fixed({80, 40}, [text, colour](Canvas& c, std::string_view) { round_tag(c, text, colour); }));
  }
  for (const Word& w : kBursts) {
    const std::string text = w.text;
    const Colour rays = rgb(w.colour, 0.5f);
    rules.words(w.key, fixed({260, 160}, [text, rays](Canvas& c, std::string_view sprite) {
      // The number ending the name goes to burst_word as its last argument, 1 when there is none,
      // so numbered names can differ in their picture while sharing one rule.
      burst_word(c, text, kWhite, rgb(0x3E2723), rays, trailing_number(sprite, 1));
    }));
  }
  // Comes after "mark_bomb" so that the small mark keeps its own rule and size.
  rules.words("bomb", fixed({120, 120}, [](Canvas& c, std::string_view) { bomb(c); }));
  rules.words("fire", fixed({80, 120}, [](Canvas& c, std::string_view sprite) { flame(c, trailing_number(sprite, 1)); }));
  rules.words("smoke", fixed({160, 120}, [](Canvas& c, std::string_view) { smoke(c); }));
  rules.words("circle", fixed({160, 160}, [](Canvas& c, std::string_view) {
    const float r = std::min(c.width(), c.height()) / 2 - 1;
    c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.1f, rgb(0xFFF59D, 0.8f));
  }));
  for (const char* words : {"shade", "pad"}) {
    rules.words(words, any_size({160, 80}, [](Canvas& c, std::string_view) {
      c.fill_ellipse(c.width() / 2, c.height() / 2, c.width() / 2, c.height() / 2, 0, rgb(0x000000, 0.35f));
    }));
  }
  // Portrait 7 is used for each of these names; a number in the name is not read.
  rules.words("char", fixed({160, 160}, [](Canvas& c, std::string_view) { avatar(c, 7); }));
  // Buttons by the first of their words: the table's ("img_...") carry their caption in the
  // picture; the others have a label of their own. Any other button is plain blue.
  for (const ButtonWord& b : kButtonWords) {
    const std::string caption = b.caption;
    const Colour top = rgb(b.top);
    const Colour bottom = rgb(b.bottom);
    // Each entry yields two rules, such as "btn stop" and "button stop". The trailing space
    // matters: the word is appended directly, and the space keeps the two as separate words.
    for (const char* kind : {"btn ", "button "}) {
      rules.words(kind + std::string(b.word), any_size({160, 64}, [caption, top, bottom](Canvas& c, std::string_view sprite) {
        // The name is lowered again because the rules ignore case but starts_with does not. So
        // "IMG_btn_go" gets its caption painted in, while "btn_go" gets the same colours and no
        // text.
        button_face(c, top, bottom, lower(sprite).starts_with("img_") ? caption : "");
      }));
    }
  }
  // This fallback has to follow the loop above; registered earlier, it would take those buttons
  // too and they would lose their colours and captions.
  for (const char* words : {"btn", "button"}) {
    rules.words(words, any_size({200, 72}, [](Canvas& c, std::string_view) {
      button_face(c, rgb(0x1E88E5), rgb(0x0D47A1), "");
    }));
  }
  rules.words("room_row", any_size({560, 90}, [](Canvas& c, std::string_view) {
    panel_face(c, rgb(0x37474F), rgb(0x263238), rgb(0xF2C14E, 0.6f));
  }));
  rules.words("count_bg", any_size({40, 30}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x000000, 0.6f));
  }));
  for (const char* words : {"frame", "slot", "mission_blank"}) {
    rules.words(words, any_size({90, 136}, [](Canvas& c, std::string_view) {
      c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 2, 8, 2, rgb(0xF2C14E, 0.8f));
    }));
  }
  // The most general words come last: "table_bg", "count_bg" and the gauge tracks hold "bg" as
  // well, and would turn into plain panels if this loop ran before their rules.
  for (const char* words : {"bg", "panel", "popup"}) {
    rules.words(words, any_size({640, 360}, [](Canvas& c, std::string_view) {
      panel_face(c, rgb(0x2B3A4A), rgb(0x17212B), rgb(0xF2C14E));
    }));
  }
}

}  // namespace gostop::art
