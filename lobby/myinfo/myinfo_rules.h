// The my-info dialog's rules that need no widget: the win rate, the membership title, the statistics'
// texts, the choice groups of the play limits and their captions, and the texts of the limit dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gostop::lobby::myinfo {

// wins ÷ (wins + losses) × 100 with one decimal and "%"; "0.0%" with no games or unreadable counts.
std::string GetWinRate(std::string_view win, std::string_view lose);

// 0 "없음", 1 "VIP", 2 "VVIP"; any other level the empty text.
std::string GetMemberShip(int lv);

// The statistics' texts: "12회", "27점", and money in 만 ("45만", "1억 2000만"; below 10,000 the digits).
std::string games_text(std::int64_t games);
std::string score_text(std::int64_t score);
std::string stats_money_text(std::int64_t money);

// A toggling choice group (daily loss and time limits): pressing the chosen option clears the choice,
// pressing another chooses it.
int toggle_choice(int current, int pressed);

// The check mark of position p (from 1) of a group whose choice is `type`.
const char* check_sprite(int type, int p);

// The captions of each group's options (the loss limit's unit shown in every caption).
std::string loss_caption(int choice);  // "10만" .. "50만"; "없음" for 0
std::string time_caption(int choice);  // "6시간" .. "24시간"; "없음" for 0
int SetDayLabel(int type);             // the ban's days: 3, 7, 14, 30; 0 for another type

// P_LIMIT_PLAY's content: "기간설정" + days + "일".
std::string ban_content(int type);

// The limit message's heading for a refusal result (20 loss, 21 time, 22 ban) and its date line.
std::string limit_reason(int result);
std::string limit_date_line(std::string_view date);

}  // namespace gostop::lobby::myinfo
