// One room row of the lobby and the entry rule it applies.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/geometry.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

namespace gostop::lobby {

// StringToLong: the money text without "," as a 64-bit number; nullopt when it is not a number.
std::optional<std::int64_t> StringToLong(const std::string& userMoney);

// isEntrance: the money text (commas allowed) against a room's limits by its entry rule: money at least
// the minimum for rooms 1, 12, 13 and 14, within minimum and maximum for the others. False for an
// unreadable text or an unknown room type.
bool isEntrance(const std::string& userMoney, std::int64_t minMoney, std::int64_t maxMoney, int type);

// RoomInfo: a room row. Its limits come from the room table the server also uses; both buttons enter
// the room, and both are disabled (with the lock mark shown) when the player may not enter.
class RoomInfo {
 public:
  using EntryHandler = std::function<void(int nRoomType)>;
  using MoneyText = std::function<std::string()>;

  // The row's size and parts, in its own units around its centre.
  static constexpr float kRowWidth = 612;
  static constexpr float kRowHeight = 64;
  static constexpr float kRoomWidth = 516;
  static constexpr float kRoomX = -kRowWidth / 2 + kRoomWidth / 2;
  static constexpr float kEntranceWidth = 88;
  static constexpr float kEntranceX = kRowWidth / 2 - kEntranceWidth / 2 - 2;

  // Builds "Room<NN>/{btn_Room/..., btn_Entrance, spr_UnLock, spr_Wait, Lb_*}" under `parent`.
  RoomInfo(platform::Node& parent, int row, MoneyText money, EntryHandler on_entry);

  void Init(int type);
  void EntryCheck();
  void LabelColorInit(bool entrance);
  void OnEntry();
  bool enterable() const { return btn_Room.enabled(); }

  int nRoomType = 0;
  std::int64_t l_MinMoney = 0;
  std::int64_t l_MaxMoney = 0;
  platform::Node& row;
  platform::Button& btn_Room;
  platform::Button& btn_Entrance;
  platform::Sprite& spr_UnLock;
  platform::Sprite& spr_Wait;
  platform::Label& Lb_Title;
  platform::Label& Lb_Point;
  platform::Label& Lb_Money;
  platform::Label& Lb_Unit;

  platform::Colour color_Title_Entry{1.0f, 0.93f, 0.62f, 1};
  platform::Colour color_OutLine_Title_Entry{0.35f, 0.16f, 0.02f, 1};
  platform::Colour color_OutLine_Entry{0.25f, 0.12f, 0.02f, 1};
  platform::Colour color_Title_NonEntry{0.6f, 0.6f, 0.6f, 1};
  platform::Colour color_OutLine_Title_NonEntry{0.2f, 0.2f, 0.2f, 1};
  platform::Colour color_OutLine_NonEntry{0.15f, 0.15f, 0.15f, 1};

 private:
  MoneyText money_;
  EntryHandler on_entry_;
};

}  // namespace gostop::lobby
