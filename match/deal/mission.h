#pragma once
// Missions: the cards whose capture multiplies the winner's score, the reward table of
// reward missions, and the mission strip that records who captured which mission card.

#include <cstdint>
#include <string>
#include <vector>

#include "match/table/table_model.h"

namespace gostop::match {

// Cards of a mission type (empty for the text missions 31, 32 and unknown types).
std::vector<Serial> mission_cards(int type);
// Multiplier of a mission type; 0 for unknown types.
int mission_multiplier(int type);
bool is_reward_mission(int type);  // types 33..37
bool is_text_mission(int type);    // types 31, 32
// Reward of a reward mission in points, by the room's stake; 0 outside the table.
std::int64_t SetZeltMission(std::int64_t stake, int type);
// "※ 미션 클리어 후 승리시 젤트 지급 (" + reward in grouped digits + "P 상당)".
std::string reward_text(std::int64_t stake, int type);
// Digits grouped by thousands with ",".
std::string grouped_digits(std::int64_t value);

// The table's mission strip and its marks.
struct MissionCard {
  Serial serial = kNoCard;
  bool blank = false;  // captured
  bool down = false;   // captured by the local side
  bool up = false;     // captured by the opponent
};

enum class MissionEffect { none, success, failure };

struct MissionStrip {
  int type = 0;
  int multiplier = 0;
  std::vector<MissionCard> cards;
  bool success_shown = false;  // MISSION_O
  bool failure_shown = false;  // ANI_MISSION_X played

  bool contains(Serial s) const;
  std::vector<Serial> serials() const;
};

// The strip of a mission type, and the bonus cards already in a junk pile that count as
// captured at once (SetMission step 4), each with its owner.
struct MissionSetup {
  MissionStrip strip;
  std::vector<std::pair<Side, Serial>> already_captured;
};
MissionSetup SetMission(const Table& t, int type);

// Board cards (board order) that show the mission mark (CheckMissionCard).
std::vector<Serial> board_mission_cards(const Table& t, const MissionStrip& strip);

// Marks the capture of `serial` by `by` and returns the effect that starts (CheckMissionUser).
// A strip without cards never succeeds.
MissionEffect CheckMissionUser(MissionStrip& strip, Side by, Serial serial);

}  // namespace gostop::match
