/*
 * Converts the card-play reply between its text form and PutCardMessage, and files the chosen
 * board card in the turn state. parse_put_card splits and range-checks before it builds a message,
 * so a caller gets a complete message or nullopt with a reason. put_card_text writes the fields in
 * the order the parser reads them.
 */
#include "match/play/put_card_message.h"

#include <charconv>
#include <vector>

namespace gostop::match {

std::optional<PutCardMessage> parse_put_card(std::string_view text, std::string* error) {
  auto fail = [&](std::string msg) -> std::optional<PutCardMessage> {
    if (error) *error = std::move(msg);
    return std::nullopt;
  };
  std::vector<std::int64_t> f;
  size_t start = 0;
  while (start < text.size()) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    std::string_view field = text.substr(start, bar - start);
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // from_chars stops at the first character it can't use, so the end pointer must reach the
    // field's end: "12x" fails, as do an empty field and a number too large for 64 bits.
    if (field.empty() || ec != std::errc{} || ptr != field.data() + field.size()) {
      return fail("card-play field " + std::to_string(f.size()) + " is not a number");
    }
    f.push_back(v);
    start = bar + 1;
  }
  if (f.size() != 9) return fail("card-play reply has " + std::to_string(f.size()) + " fields, not 9");
  for (size_t i = 1; i < 9; ++i) {
    // Checked while the values are still 64-bit, so the casts to Serial below can't turn an
    // out-of-range number into a valid card. Field 0 is the player and has no card range.
    if (f[i] < kNoCard || f[i] > kFaceDown) return fail("card-play field " + std::to_string(i) + " is not a card");
  }
  PutCardMessage m;
  m.unique = f[0];
  m.CardPut = static_cast<Serial>(f[1]);
  m.CardPut2 = static_cast<Serial>(f[2]);
  m.CardPut3 = static_cast<Serial>(f[3]);
  m.CardBoard = static_cast<Serial>(f[4]);
  for (size_t i = 0; i < 4; ++i) m.TurnCard[i] = static_cast<Serial>(f[5 + i]);
  return m;
}

std::string put_card_text(const PutCardMessage& m) {
  std::string out = std::to_string(m.unique);
  for (Serial s : {m.CardPut, m.CardPut2, m.CardPut3, m.CardBoard, m.TurnCard[0], m.TurnCard[1], m.TurnCard[2],
                   m.TurnCard[3]}) {
    out += '|' + std::to_string(s);
  }
  return out;
}

void store_choice(TurnState& s, const PutCardMessage& m) {
  if (m.CardPut == kNoCard) {
    s.BoardSlectCard2 = m.CardBoard;
  } else {
    s.BoardSlectCard1 = m.CardBoard;
  }
}

}  // namespace gostop::match
