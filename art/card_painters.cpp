/*
 * Paints the cards whose sprite names have the form img_card_month_position, all at 85 by 130. The
 * registered rule parses the name twice, once to report the size and once to choose a painter, so
 * both steps accept the same names. Month 0 leads to the back, the bomb or a bonus card. Months 1
 * to 12 become a serial number, from which the kind, picture, marks and caption follow; these are
 * painted in layers, so the order of the drawing calls matters.
 */
#include <cmath>
#include <string>

#include "match/cards.h"
#include "art/card_scenes.h"
#include "art/family_painters.h"
#include "art/month_motifs.h"
#include "art/palette.h"
#include "art/name_numbers.h"

namespace gostop::art {
namespace {

constexpr PictureSize kCardSize{85, 130};
constexpr float kW = 85;
constexpr float kH = 130;

struct CardName {
  int month = 0;     // 0 for the special cards
  int position = 0;  // 1..4 (1..5 for month 0)
};

// Splits at the first underscore after the prefix: "img_card_12_4" gives month 12, position 4.
// Names such as "img_card_13_1", "img_card_1_5" and "img_card_0_6" are refused, and the painters
// below rely on these ranges.
std::optional<CardName> parse_card(std::string_view sprite) {
  auto rest = after_prefix(sprite, "img_card_");
  if (!rest) return std::nullopt;
  const std::size_t cut = rest->find('_');
  if (cut == std::string_view::npos) return std::nullopt;
  auto month = parse_number(rest->substr(0, cut));
  auto position = parse_number(rest->substr(cut + 1));
  if (!month || !position || *month > 12) return std::nullopt;
  if (*month == 0 ? (*position < 1 || *position > 5) : (*position < 1 || *position > 4)) return std::nullopt;
  return CardName{*month, *position};
}

bool contains(std::span<const match::Serial> set, match::Serial s) {
  for (match::Serial x : set) {
    if (x == s) return true;
  }
  return false;
}

void card_body(Canvas& c, Colour top, Colour bottom, Colour border) {
  // The border is a full shape underneath; the gradient, inset by 3 on each side, leaves a frame
  // of that width.
  c.fill_round_rect(0, 0, kW, kH, 8, border);
  c.fill_round_rect_gradient(3, 3, kW - 6, kH - 6, 6, top, bottom);
}

// A red disc with the bright's mark.
void bright_mark(Canvas& c, float cx, float cy) {
  c.fill_circle(cx, cy, 13, kCardRed);
  c.stroke_circle(cx, cy, 13, 1.5f, kGold);
  c.text("光", cx, cy, {.size = 17, .colour = kWhite, .bold = true});
}

void ribbon(Canvas& c, match::Serial serial) {
  const bool red_text = contains(match::kRedRibbons, serial);
  const bool blue = contains(match::kBlueRibbons, serial);
  // Serial 46 is month 12, position 3. It gets its own purple band and the gold stripes below;
  // ribbons outside the blue set are otherwise red.
  const Colour band = blue ? kRibbonBlue : (serial == 46 ? rgb(0x8E24AA) : kCardRed);
  c.fill_polygon({{22, 30}, {50, 30}, {58, 104}, {30, 104}}, band);
  c.fill_polygon({{22, 30}, {50, 30}, {51, 38}, {23, 38}}, rgb(0x000000, 0.18f));
  if (serial == 46) {
    for (int i = 0; i < 3; ++i) {
      const float y = 50 + 18 * static_cast<float>(i);
      // The band moves 8 to the right over its height of 74, about 0.11 for each step down. The
      // stripes use the same slope: at y = 50 the shift is 2.2, so the stripe starts at x = 26.2
      // and stays on the band.
      c.fill_polygon({{24 + (y - 30) * 0.11f, y}, {52 + (y - 30) * 0.11f, y}, {53 + (y - 30) * 0.11f, y + 5},
                      {25 + (y - 30) * 0.11f, y + 5}},
                     kGold);
    }
  }
  if (red_text) {
    c.text("홍", 40, 55, {.size = 14, .colour = kWhite, .bold = true});
    c.text("단", 42.5f, 75, {.size = 14, .colour = kWhite, .bold = true});
  }
}

void junk_marks(Canvas& c, match::Serial serial) {
  // Serials 41 and 47 are month 11, position 2 and month 12, position 4. The same pair is tested
  // in the caption and the footer, so a change here has to be made there too.
  if (serial == 41 || serial == 47) {
    c.fill_round_rect(52, 88, 26, 14, 4, kCardRed);
    c.text("쌍피", 65, 95, {.size = 10, .colour = kWhite, .bold = true});
  }
}

// The named sets are tested before the general kinds. With the switch first, a card of such a set
// would get only the plain caption of its kind.
std::string kind_caption(match::Serial serial, match::Kind kind) {
  if (serial == 44) return "비광";
  if (contains(match::kGodori, serial)) return "고도리";
  if (contains(match::kRedRibbons, serial)) return "홍단";
  if (contains(match::kBlueRibbons, serial)) return "청단";
  if (contains(match::kGrassRibbons, serial)) return "초단";
  if (serial == 41 || serial == 47) return "쌍피";
  switch (kind) {
    case match::Kind::bright: return "광";
    case match::Kind::animal: return "열끗";
    case match::Kind::ribbon: return "띠";
    case match::Kind::junk: return "피";
  }
  return {};
}

void month_card(Canvas& c, int month, int position) {
  // Serials count from 0 with four cards to a month: month 11, position 2 gives 10 * 4 + 1 = 41.
  // With the ranges kept by parse_card the result lies in 0 to 47.
  const match::Serial serial = (month - 1) * 4 + (position - 1);
  const match::Kind kind = match::kind_of(serial).value_or(match::Kind::junk);
  const Colour own = month_colour(month);
  card_body(c, kPaper, kPaperShade, rgb(0x3E2723));

  // Header: month number in the month's colour and the plant's name.
  c.fill_round_rect(5, 5, kW - 10, 21, 5, own);
  c.fill_circle(16, 15.5f, 9, kWhite);
  c.text(std::to_string(month), 16, 15.5f, {.size = 13, .colour = own, .bold = true});
  c.text(month_plant_name(month), 52, 15.5f, {.size = 12, .colour = kWhite, .bold = true, .max_width = 44});

  // Limits the picture to y = 27 to 107, between the header, which ends at 26, and the footer,
  // which starts at 107. The clip must be cleared before the footer is drawn.
  c.set_clip(3, 27, kW - 6, kH - 50);
  // The two plain junk cards of a month differ: the second shows its plant smaller and the other
  // way round.
  const bool second_junk = position == 4 && kind == match::Kind::junk;
  // The call both draws and reports: when it returns true the card already has its picture, and no
  // month plant is added.
  if (draw_card_scene(c, serial)) {
    // brights, animals and December's double junk show their own picture
  } else if (second_junk) {
    draw_month_motif(c, month, 14, 36, kW - 28, 66);
    // Flips what has just been drawn, so it has to follow the motif. The area leaves out the
    // header, whose text would otherwise be reversed.
    c.mirror_horizontally(3, 27, kW - 6, kH - 50);
  } else {
    draw_month_motif(c, month, 8, 28, kW - 16, 78);
  }
  c.clear_clip();
  // The marks come after the picture so that they lie on top of it.
  switch (kind) {
    case match::Kind::bright: bright_mark(c, 22, 44); break;
    case match::Kind::animal: break;
    case match::Kind::ribbon: ribbon(c, serial); break;
    case match::Kind::junk: junk_marks(c, serial); break;
  }

  // Footer: what the card counts as.
  const bool special = kind != match::Kind::junk || serial == 41 || serial == 47;
  // Plain junk gets a pale footer with dark text; all other cards, the two double junk cards
  // included, get gold on dark.
  c.fill_round_rect(5, kH - 23, kW - 10, 18, 5, special ? rgb(0x3E2723) : rgb(0xD7CCB6));
  c.text(kind_caption(serial, kind), kW / 2, kH - 14,
         {.size = 12, .colour = special ? kGold : rgb(0x4E342E), .bold = true, .max_width = 70});
}

void card_back(Canvas& c) {
  card_body(c, rgb(0xC62828), rgb(0x8E0000), rgb(0x4A0000));
  c.stroke_round_rect(9, 9, kW - 18, kH - 18, 5, 2, rgb(0xFFCDD2, 0.7f));
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 4; ++col) {
      const float x = 19 + 16 * static_cast<float>(col) + (row % 2 ? 8 : 0);
      const float y = 22 + 14.5f * static_cast<float>(row);
      // Odd rows are shifted by half a step, so their last diamond would sit at 19 + 48 + 8 = 75,
      // past the limit of 71. Those rows hold three diamonds and the even ones four.
      if (x > kW - 14) continue;
      c.fill_polygon({{x, y - 5}, {x + 5, y}, {x, y + 5}, {x - 5, y}}, rgb(0xFFEBEE, 0.35f));
    }
  }
  c.fill_circle(kW / 2, kH / 2, 17, rgb(0x8E0000));
  c.stroke_circle(kW / 2, kH / 2, 17, 2, kGold);
  c.text("花", kW / 2, kH / 2, {.size = 18, .colour = kGold, .bold = true});
}

void bomb_card(Canvas& c) {
  card_body(c, rgb(0x546E7A), rgb(0x263238), rgb(0x101518));
  c.fill_circle(kW / 2, 66, 20, rgb(0x111111));
  c.fill_circle(kW / 2 - 7, 59, 5, rgb(0xFFFFFF, 0.25f));
  c.line(kW / 2 + 12, 50, kW / 2 + 20, 36, 3, rgb(0x8D6E63));
  c.fill_circle(kW / 2 + 21, 34, 4, rgb(0xFFB300));
  c.text("폭탄", kW / 2, kH - 18, {.size = 15, .colour = kWhite, .bold = true});
}

// Expects position 3, 4 or 5. Position 3 counts as two junk cards and shows "2"; positions 4 and 5
// show "3" and differ only in colour.
void bonus_card(Canvas& c, int position) {
  const bool triple = position != 3;
  const Colour deep = position == 5 ? rgb(0x6A1B9A) : (triple ? rgb(0xC62828) : rgb(0x1565C0));
  card_body(c, rgb(0xFFF3C4), kGold, kGoldDark);
  c.fill_round_rect(5, 5, kW - 10, 21, 5, deep);
  c.text("보너스", kW / 2, 15.5f, {.size = 12, .colour = kWhite, .bold = true});
  // Eight rays, 45 degrees apart and 30 long. The disc of radius 22 drawn afterwards covers their
  // inner part, so only the outer 8 remain visible.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 4;
    c.line(kW / 2, 66, kW / 2 + std::cos(a) * 30, 66 + std::sin(a) * 30, 3, rgb(0xFFFFFF, 0.6f));
  }
  c.fill_circle(kW / 2, 66, 22, deep);
  c.text(triple ? "3" : "2", kW / 2, 66, {.size = 26, .colour = kWhite, .bold = true});
  c.fill_round_rect(5, kH - 23, kW - 10, 18, 5, deep);
  c.text(triple ? "쓰리피" : "쌍피", kW / 2, kH - 14, {.size = 12, .colour = kGold, .bold = true});
}

}  // namespace

void add_card_painters(RuleSheet& rules) {
  rules.prefix("img_card_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        // An unknown name reports no size instead of the card size, in line with paint, which
        // draws nothing for it.
        if (!parse_card(sprite)) return std::nullopt;
        return kCardSize;
      },
      .paint =
          [](Canvas& c, std::string_view sprite) {
            const auto card = parse_card(sprite);
            if (!card) return;
            // Month 0 has no serial, so it must not reach month_card: the formula there would give
            // a negative number. The last branch can only see positions 3 to 5, since parse_card
            // has refused the rest.
            if (card->month > 0) {
              month_card(c, card->month, card->position);
            } else if (card->position == 1) {
              card_back(c);
            } else if (card->position == 2) {
              bomb_card(c);
            } else {
              bonus_card(c, card->position);
            }
          },
      .fits_any_size = false,
  });
}

}  // namespace gostop::art
