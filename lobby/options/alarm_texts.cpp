/*
 * Looks up the message of an alarm key and puts the given local time in front of it.
 */
#include "lobby/options/alarm_texts.h"

#include <array>
#include <cstdio>

namespace gostop::lobby {

namespace {

struct AlarmMessage {
  app::CONFIGIDX key;
  const char* consent;
  const char* refusal;
};

// Each message begins with a space because the stamp is joined to it directly.
constexpr std::array<AlarmMessage, 6> kMessages{{
    {app::CONFIGIDX::NIGHT, " 야간 PUSH 알림 수신에 동의하셨습니다.", " 야간 PUSH 알림 수신에 거부하셨습니다."},
    {app::CONFIGIDX::ALLALARM, " PUSH 전체 알림 수신에 동의하셨습니다.", " PUSH 전체 알림 수신에 거부하셨습니다."},
    {app::CONFIGIDX::EVENTALARM, " 이벤트 관련 알림 수신에 동의하셨습니다.", " 이벤트 관련 알림 수신에 거부하셨습니다."},
    {app::CONFIGIDX::LASTDATEALARM, " 만료 기간 관련 알림 수신에 동의하셨습니다.",
     " 만료 기간 관련 알림 수신에 거부하셨습니다."},
    {app::CONFIGIDX::NOTICEALARM, " 공지 관련 알림 수신에 동의하셨습니다.", " 공지 관련 알림 수신에 거부하셨습니다."},
    {app::CONFIGIDX::ETCALARM, " 기타 관련 알림 수신에 동의하셨습니다.", " 기타 관련 알림 수신에 거부하셨습니다."},
}};

}  // namespace

std::string alarm_confirmation(app::CONFIGIDX key, bool consent, const LocalTime& now) {
  for (const AlarmMessage& m : kMessages) {
    if (m.key != key) continue;
    char stamp[64];
    // Month, day, hour and minute are padded to two digits and the year is not. A usual stamp
    // takes 25 bytes in UTF-8, as each Korean syllable needs three, and snprintf cuts at the
    // buffer's size.
    std::snprintf(stamp, sizeof stamp, "%d년 %02d월 %02d일 %02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute);
    return std::string(stamp) + (consent ? m.consent : m.refusal);
  }
  return {};
}

}  // namespace gostop::lobby
