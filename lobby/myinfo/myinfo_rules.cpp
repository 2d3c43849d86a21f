/*
 * Holds the calculations and wording behind the my-info and limit dialogs as functions without
 * state, so each result depends on the arguments alone. Choice numbers start at 1 and 0 means no
 * choice, a convention shared by the toggle, the check marks and the captions.
 */
#include "lobby/myinfo/myinfo_rules.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "app/text/money_text.h"
#include "lobby/myinfo/myinfo_texts.h"
#include "net/codec/replies/profile_replies.h"
#include "text/digit_grouping.h"

namespace gostop::lobby::myinfo {

namespace {

// The whole text must be a number from 0 up: "", "12a", "-3" and a value too large for 64 bits all
// give -1, which GetWinRate treats as unreadable.
std::int64_t count_of(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return -1;
  return value;
}

// Index 0 is a filler in both tables, so a choice counted from 1 indexes directly: time choice 2
// is 12 hours, ban type 2 is 7 days.
constexpr std::array<int, 5> kHours = {0, 6, 12, 18, 24};
constexpr std::array<int, 5> kBanDays = {0, 3, 7, 14, 30};

}  // namespace

// Example: 1 win and 15 losses are 6.25%, computed as (2000 + 16) / 32 = 63 tenths, so "6.3%". The
// zero test on the sum also guards the division.
std::string GetWinRate(std::string_view win, std::string_view lose) {
  const std::int64_t w = count_of(win);
  const std::int64_t l = count_of(lose);
  if (w < 0 || l < 0 || w + l == 0) return "0.0%";
  // Tenths of a percent, rounded half up, in integers so the text never depends on float printing.
  const std::int64_t tenths = (w * 2000 + (w + l)) / ((w + l) * 2);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

std::string GetMemberShip(int lv) {
  switch (lv) {
    case 0: return texts::kNoMembership;
    case 1: return "VIP";
    case 2: return "VVIP";
    default: return {};
  }
}

std::string games_text(std::int64_t games) { return text::group_digits(games) + "회"; }
std::string score_text(std::int64_t score) { return text::group_digits(score) + "점"; }

std::string stats_money_text(std::int64_t money) {
  if (money == 0) return "0만";
  return app::ConvertGameMoney(money, app::kMoneyPlain);
}

int toggle_choice(int current, int pressed) { return current == pressed ? 0 : pressed; }

// The test for 0 keeps a group without a choice from marking anything, even for p = 0.
const char* check_sprite(int type, int p) { return type != 0 && type == p ? "Limit_check02" : "Limit_check01"; }

std::string loss_caption(int choice) {
  if (choice < 1 || choice > 5) return texts::kNoMembership;
  return std::to_string(choice * 10) + "만";
}

std::string time_caption(int choice) {
  if (choice < 1 || choice > 4) return texts::kNoMembership;
  return std::to_string(kHours[static_cast<std::size_t>(choice)]) + "시간";
}

int SetDayLabel(int type) { return type >= 1 && type <= 4 ? kBanDays[static_cast<std::size_t>(type)] : 0; }

std::string ban_content(int type) { return "기간설정" + std::to_string(SetDayLabel(type)) + "일"; }

// The default branch serves the ban and also any result code without a case of its own.
std::string limit_reason(int result) {
  switch (result) {
    case net::kLimitLossReached: return texts::kLossReached;
    case net::kLimitTimeReached: return texts::kTimeReached;
    default: return texts::kBanned;
  }
}

std::string limit_date_line(std::string_view date) { return std::string(date) + texts::kUntil; }

}  // namespace gostop::lobby::myinfo
