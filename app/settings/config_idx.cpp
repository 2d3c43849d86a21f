/*
 * Looks up a setting's stored name and default by using its number as the position in one constant
 * table. Numbers outside the table, or of the wrong kind, give an empty name or 0 instead of an
 * error.
 */
#include "app/settings/config_idx.h"

#include <array>

namespace gostop::app {
namespace {

struct Entry {
  std::string_view name;
  std::int32_t default_value;
};

// A row's position must equal its CONFIGIDX value. The nameless row at 15 keeps LOGIN_ID at 16 and
// LOGIN_PWD at 17.
constexpr std::array<Entry, 18> kEntries{{
    {"AUTO_LOGIN", 1},
    {"OPTION_VIB", 1},
    {"BGM", 100},
    {"SOUND", 100},
    {"VOICE", 100},
    {"TIMER_SOUND", 1},
    {"NIGHT", 0},
    {"ALLALARM", 0},
    {"EVENTALARM", 0},
    {"LASTDATEALARM", 0},
    {"NOTICEALARM", 0},
    {"ETCALARM", 0},
    {"NIGHTALARM", 0},
    {"FIRST_MARKETING", 0},
    {"FIRST_TOU", 0},
    {"", 0},  // INTTYPE_MAX
    {"LOGIN_ID", 0},
    {"LOGIN_PWD", 0},
}};

}  // namespace

std::string_view config_name(CONFIGIDX idx) {
  const auto i = static_cast<std::int32_t>(idx);
  if (i < 0 || i >= static_cast<std::int32_t>(kEntries.size())) return {};
  return kEntries[static_cast<std::size_t>(i)].name;
}

bool is_int_setting(CONFIGIDX idx) {
  const auto i = static_cast<std::int32_t>(idx);
  return i >= 0 && i < static_cast<std::int32_t>(CONFIGIDX::INTTYPE_MAX);
}

std::int32_t config_default(CONFIGIDX idx) {
  // Text settings stop here, so the zeros in their rows are never returned.
  if (!is_int_setting(idx)) return 0;
  return kEntries[static_cast<std::size_t>(idx)].default_value;
}

}  // namespace gostop::app
