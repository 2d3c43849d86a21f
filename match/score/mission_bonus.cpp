/*
 * Both public functions rest on one test of the mission strip, so a reward is reported only when
 * the multiplier also applies.
 */
#include "match/score/mission_bonus.h"

namespace gostop::match {
namespace {

bool applies(const MissionStrip& strip, Side scorer) {
  if (strip.multiplier <= 1) return false;
  if (is_text_mission(strip.type)) return true;
  // An empty strip is refused first because front() needs an element.
  if (!strip.success_shown || strip.cards.empty()) return false;
  const MissionCard& first = strip.cards.front();
  return scorer == Side::local ? first.down : first.up;
}

}  // namespace

int mission_multiplier_for(const MissionStrip& strip, Side scorer) {
  return applies(strip, scorer) ? strip.multiplier : 1;
}

bool reward_mission_won(const MissionStrip& strip, Side scorer) {
  return scorer == Side::local && is_reward_mission(strip.type) && applies(strip, scorer);
}

}  // namespace gostop::match
