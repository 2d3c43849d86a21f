#pragma once
// The junk steal: how many junk a turn takes from the other player (the steal list), the order in
// which the victim's junk cards are offered, and which of them are taken.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "match/cards.h"

namespace gostop::match {

inline constexpr int kStealListLength = 8;

// Codes of the steal list besides the bonus serials 48 to 50.
inline constexpr int kStealPlayedBonus = 1;  // a played bonus card
inline constexpr int kStealPpukEaten = 2;
inline constexpr int kStealBoardCleared = 3;
inline constexpr int kStealZzok = 4;
inline constexpr int kStealDdadak = 5;

// The steal list as text: every entry followed by "|", padded with "-1|" to eight entries.
std::string format_steal_list(std::span<const int> entries);
// The same written into `out` (replacing its text, keeping its storage).
void format_steal_list(std::span<const int> entries, std::string& out);
// The number of junk a steal list asks for: the entries other than "-1" among the first eight.
int steal_count(std::string_view list_text);
int steal_count(std::span<const int> entries);

// The junk value a card counts for in a steal: 3 for 49, 2 for 32, 41, 47, 48 and 50, else 1.
int steal_value(Serial card);

// The victim's junk cards in the order they are offered, and their total junk value.
struct StealCandidates {
  std::vector<Serial> cards;
  int total_value = 0;
};
StealCandidates steal_candidates(std::span<const Serial> victim_junk);

// The cards taken for a steal of `count` junk from the victim's junk pile, in the order taken.
// The value taken is the least the pile can pay that covers the count (all of it when it holds
// less); among the ways to pay it, the one the candidate order gives first.
std::vector<Serial> select_stolen_junk(std::span<const Serial> victim_junk, int count);
// The same into `taken` (emptied first, its storage kept).
void select_stolen_junk(std::span<const Serial> victim_junk, int count, std::vector<Serial>& taken);

// The voice a steal plays: none when nothing moved, "GS_2GET_W" when more than one junk was asked
// for, else "GS_GET_W".
std::string_view steal_voice(int count, std::size_t moved);

}  // namespace gostop::match
