/*
 * Defines the missions by type number and tracks their progress during a match. SetMission builds
 * a strip from the card and multiplier tables, and CheckMissionUser then marks captures on it and
 * reports when the mission is won or lost. The strip carries the state between calls, including
 * the flags that keep an effect from starting twice. Reward lookup and its text depend only on
 * stake and type.
 */
#include "match/deal/mission.h"

#include <algorithm>
#include <array>

namespace gostop::match {

std::vector<Serial> mission_cards(int type) {
  if (type >= 1 && type <= 12) {
    // Each month type covers four consecutive serials: type 3 gives b = 8 and the cards 8 to 11.
    const Serial b = 4 * (type - 1);
    return {b, b + 1, b + 2, b + 3};
  }
  // The first two cards of a month: type 19 gives 0 and 1, type 30 gives 44 and 45.
  if (type >= 19 && type <= 30) return {4 * type - 76, 4 * type - 75};
  switch (type) {
    case 13: return {4, 12, 29};
    case 14: return {21, 33, 37};
    case 15: return {1, 5, 9};
    case 16: return {13, 17, 25};
    case 17: return {32, 41, 47};
    case 18: return {0, 8, 28};
    case 33: return {0, 8, 28, 40, 44};
    case 34: return {4, 12, 29, 45};
    case 35: return {16, 20, 24, 36, 45};
    case 36: return {13, 17, 25, 46};
    case 37: return {41, 47, 48, 50, 49};
    default: return {};
  }
}

int mission_multiplier(int type) {
  if (type >= 1 && type <= 12) return 4;
  if (type >= 13 && type <= 17) return 2;
  if (type >= 19 && type <= 30) return 2;
  switch (type) {
    case 18: return 3;
    case 31: return 3;
    case 32: return 4;
    case 33: return 5;
    case 34: return 3;
    case 35: return 4;
    case 36: return 4;
    case 37: return 5;
    default: return 0;
  }
}

bool is_reward_mission(int type) { return type >= 33 && type <= 37; }
bool is_text_mission(int type) { return type == 31 || type == 32; }

std::int64_t SetZeltMission(std::int64_t stake, int type) {
  struct Row {
    std::int64_t stake;
    std::array<std::int64_t, 4> reward;  // 33, 34, 35/36, 37
  };
  static constexpr std::array<Row, 14> kRows{{{1000, {100, 40, 60, 80}},
                                              {3000, {300, 120, 180, 240}},
                                              {5000, {500, 200, 300, 400}},
                                              {10000, {700, 280, 420, 560}},
                                              {20000, {900, 360, 540, 720}},
                                              {30000, {1100, 440, 660, 880}},
                                              {50000, {1300, 520, 780, 1040}},
                                              {100000, {1600, 640, 960, 1280}},
                                              {300000, {2000, 800, 1200, 1600}},
                                              {500000, {3000, 1200, 1800, 2400}},
                                              {1000000, {4000, 1600, 2400, 3200}},
                                              {3000000, {5000, 2000, 3000, 4000}},
                                              {5000000, {7000, 2800, 4200, 5600}},
                                              {10000000, {10000, 4000, 6000, 8000}}}};
  if (!is_reward_mission(type)) return 0;
  // Types 35 and 36 share column 2. The check above has already ruled out types outside 33..37, so
  // the last branch catches just those two.
  const size_t col = type == 33 ? 0 : type == 34 ? 1 : type == 37 ? 3 : 2;
  for (const auto& r : kRows) {
    // The stake must equal a row exactly; there is no rounding to a nearby row, so 40000 yields 0.
    if (r.stake == stake) return r.reward[col];
  }
  return 0;
}

std::string grouped_digits(std::int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  // The sign is taken off first so that it doesn't count as a digit in the grouping; it is put
  // back at the end.
  if (negative) digits.erase(0, 1);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    // Commas depend on the digits still to come: in 1234567 there are 6 left after the 1 and 3
    // left after the 4, giving 1,234,567.
    const size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return negative ? "-" + out : out;
}

std::string reward_text(std::int64_t stake, int type) {
  return "※ 미션 클리어 후 승리시 젤트 지급 (" + grouped_digits(SetZeltMission(stake, type)) + "P 상당)";
}

bool MissionStrip::contains(Serial s) const {
  return std::any_of(cards.begin(), cards.end(), [s](const MissionCard& c) { return c.serial == s; });
}

std::vector<Serial> MissionStrip::serials() const {
  std::vector<Serial> out;
  for (const auto& c : cards) out.push_back(c.serial);
  return out;
}

MissionSetup SetMission(const Table& t, int type) {
  MissionSetup setup;
  setup.strip.type = type;
  setup.strip.multiplier = mission_multiplier(type);
  for (Serial s : mission_cards(type)) {
    setup.strip.cards.push_back({s});
    // Only bonus cards are looked up in the junk piles. A hit is reported in already_captured but
    // not marked on the strip, so the marks still have to come from CheckMissionUser.
    if (!is_bonus_card(s)) continue;
    for (Side side : {Side::local, Side::opponent}) {
      const auto& junk = t.pile(junk_pos(side));
      if (std::find(junk.begin(), junk.end(), s) != junk.end()) setup.already_captured.emplace_back(side, s);
    }
  }
  return setup;
}

std::vector<Serial> board_mission_cards(const Table& t, const MissionStrip& strip) {
  std::vector<Serial> out;
  for (const auto& c : t.board) {
    if (strip.contains(c.serial)) out.push_back(c.serial);
  }
  return out;
}

MissionEffect CheckMissionUser(MissionStrip& strip, Side by, Serial serial) {
  for (auto& c : strip.cards) {
    if (c.serial != serial) continue;
    c.blank = true;
    if (by == Side::local) {
      c.down = true;
    } else {
      c.up = true;
    }
    break;
  }
  // The marks are evaluated even when the serial is not on the strip, since the result depends on
  // the whole strip.
  bool any_up = false;
  bool any_down = false;
  bool all_marked = true;
  for (const MissionCard& c : strip.cards) {
    any_up = any_up || c.up;
    any_down = any_down || c.down;
    all_marked = all_marked && (c.up || c.down);
  }
  // Once both sides hold a mission card, neither can collect them all. The flag makes the failure
  // effect start once; later calls return none while it stays set.
  if (any_up && any_down) {
    strip.success_shown = false;
    if (strip.failure_shown) return MissionEffect::none;
    strip.failure_shown = true;
    return MissionEffect::failure;
  }
  strip.failure_shown = false;
  // Mixed ownership has already returned, so all cards marked means one side has them all. For
  // type 13 (4, 12, 29), local captures of 4 and 12 return none and 29 returns success. The empty
  // check is needed because all_marked stays true when there are no cards.
  if (!strip.cards.empty() && all_marked && !strip.success_shown && !is_text_mission(strip.type)) {
    strip.success_shown = true;
    return MissionEffect::success;
  }
  return MissionEffect::none;
}

}  // namespace gostop::match
