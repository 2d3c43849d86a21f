// The names of the user's settings. A setting is stored under its member name exactly as written here.
#pragma once

#include <cstdint>
#include <string_view>

namespace gostop::app {

// Integer settings are numbered below INTTYPE_MAX, text settings between INTTYPE_MAX and C_MAX.
enum class CONFIGIDX : std::int32_t {
  AUTO_LOGIN = 0,  // 0 = log in automatically at start, 1 = do not (the default: off)
  OPTION_VIB = 1,
  BGM = 2,
  SOUND = 3,
  VOICE = 4,
  TIMER_SOUND = 5,
  NIGHT = 6,
  ALLALARM = 7,
  EVENTALARM = 8,
  LASTDATEALARM = 9,
  NOTICEALARM = 10,
  ETCALARM = 11,
  NIGHTALARM = 12,
  FIRST_MARKETING = 13,
  FIRST_TOU = 14,
  INTTYPE_MAX = 15,
  LOGIN_ID = 16,
  LOGIN_PWD = 17,
  C_MAX = 18,
};

// The stored name of a setting ("AUTO_LOGIN"); the empty text for the bounds and for values outside
// the enumeration.
std::string_view config_name(CONFIGIDX idx);

// Whether `idx` is one of the integer settings (0 to 14).
bool is_int_setting(CONFIGIDX idx);

// The default of an integer setting; 0 for anything else.
std::int32_t config_default(CONFIGIDX idx);

}  // namespace gostop::app
