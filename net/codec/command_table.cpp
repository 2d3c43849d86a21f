// The command table.
#include "net/codec/command_table.h"

#include <algorithm>
#include <array>

namespace gostop::net {
namespace {

using D = Direction;
using P = ReplyPayload;

// Requests are compressed except the ping, the pause report and the gateway question.
constexpr std::array<CommandInfo, 47> kCommands{{
    {"000000", D::out, "", "Ping", false, P::none, false},
    {"000002", D::out, "", "Pause", false, P::none, false},
    {"001000", D::both, "GetIP", "GetIP", false, P::text, false},
    {"100000", D::both, "Login", "Login", true, P::text, false},
    {"100100", D::both, "AdultCheck", "AdultCheck", true, P::text, false},
    {"100200", D::both, "AdultSuc", "AdultSuc", true, P::none, false},
    {"110000", D::both, "TavroMoney", "TavroMoney", true, P::text, false},
    {"110500", D::both, "UserMoney", "UserMoney", true, P::text, false},
    {"111000", D::both, "WinLose", "WinLose", true, P::text, false},
    {"111600", D::both, "ChangeGameMoney", "ChangeGameMoney", true, P::none, false},
    {"112000", D::both, "Ranker", "Ranker", true, P::text, false},
    {"120000", D::both, "InventoryList", "InventoryList", true, P::records, true},
    {"121000", D::both, "InventoryItemGet", "InventoryItemGet", true, P::text, false},
    {"130000", D::both, "NoticeList", "NoitceList", true, P::records, true},
    {"131000", D::both, "NoticeItemView", "NoticeItemView", true, P::text, false},
    {"132000", D::both, "NoticeLobbySet", "NoticeLobbySet", true, P::text, false},
    {"140000", D::both, "FreeRefillSet", "FreeRefillSet", true, P::text, false},
    {"141000", D::both, "FreeRefill", "FreeRefill", true, P::none, false},
    {"150000", D::both, "RoomEntryStay", "RoomEntryStay", true, P::text, false},
    {"151000", D::in, "RoomEntry", "", false, P::text, false},
    {"152000", D::both, "RoomEntryCancel", "RoomEntryCancel", true, P::none, false},
    {"153000", D::both, "RoomEntrySuc", "RoomEntrySuc", true, P::none, false},
    // Received as the opponent's entry, sent to ask for the opponent's details.
    {"153100", D::both, "UserEntry", "RoomUserInfo", true, P::text, false},
    {"154000", D::both, "RoomOut", "RoomOut", true, P::text, false},
    {"155000", D::in, "DisconnectUser", "", false, P::text, false},
    {"156000", D::both, "RoomInfo", "RoomInfo", true, P::text, false},
    {"200100", D::in, "MySeat", "", false, P::text, false},
    {"200500", D::in, "SunCardSetting", "", false, P::none, false},
    {"200600", D::both, "SelectSunCard", "SelectSunCard", true, P::text, false},
    {"200700", D::in, "SunCardResult", "", false, P::text, false},
    {"201000", D::in, "DivideCard", "", false, P::text, false},
    {"201200", D::in, "BoardCard4Card", "", false, P::text, false},
    {"201300", D::in, "UserCard4Card", "", false, P::text, false},
    {"201400", D::in, "SetMission", "", false, P::text, false},
    {"201500", D::both, "4CardChoice", "4CardChoice", true, P::text, false},
    // Received as the start of a turn, sent as the end of the player's turn.
    {"201600", D::both, "SetTurn", "TurnEnd", true, P::text, false},
    {"202000", D::both, "ResultCard", "ResultCard", true, P::text, false},
    {"205000", D::both, "ResultMoney", "ResultMoney", true, P::none, false},
    {"210000", D::both, "PutCard", "PutCard", true, P::text, false},
    {"211000", D::both, "PutCardSelect", "PutCardSelect", true, P::text, false},
    {"212000", D::both, "PutCardShake", "PutCardShake", true, P::text, false},
    {"213000", D::both, "9CardMove", "9CardMove", true, P::text, false},
    {"214000", D::both, "GoStop", "GoStop", true, P::text, false},
    {"215000", D::out, "", "Nagari", true, P::none, false},
    {"216000", D::both, "MoneySteal", "MoneySteal", true, P::text, false},
    {"950000", D::both, "Register", "Register", true, P::none, false},
    {"952000", D::both, "NewMoney", "NewMoney", true, P::text, false},
}};

constexpr bool sorted_by_code() {
  for (std::size_t i = 1; i < kCommands.size(); ++i) {
    if (!(kCommands[i - 1].code < kCommands[i].code)) return false;
  }
  return true;
}
static_assert(sorted_by_code(), "the command table is looked up by binary search");

}  // namespace

std::string CommandInfo::header() const {
  std::string h(code);
  h.push_back(compressed ? '1' : '0');
  return h;
}

std::span<const CommandInfo> all_commands() { return kCommands; }

const CommandInfo* find_command(std::string_view code) {
  const auto it = std::lower_bound(kCommands.begin(), kCommands.end(), code,
                                   [](const CommandInfo& c, std::string_view k) { return c.code < k; });
  if (it == kCommands.end() || it->code != code) return nullptr;
  return &*it;
}

std::string outbound_header(std::string_view code) {
  const CommandInfo* info = find_command(code);
  if (info == nullptr || !info->outbound()) return {};
  return info->header();
}

}  // namespace gostop::net
