// The confirmation texts of the alarm settings, stamped with the local date and time.
#pragma once

#include <string>

#include "app/settings/config_idx.h"
#include "lobby/lobby_context.h"

namespace gostop::lobby {

// "2021년 03월 03일 09:05" followed by the key's message for consent or refusal
// (" 야간 PUSH 알림 수신에 동의하셨습니다.", ...); the empty text for a key other than NIGHT to
// ETCALARM (6 to 11).
std::string alarm_confirmation(app::CONFIGIDX key, bool consent, const LocalTime& now);

}  // namespace gostop::lobby
