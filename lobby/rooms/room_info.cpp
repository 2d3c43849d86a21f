/*
 * Builds a room row and decides whether the player may enter it. Init takes the limits and texts
 * for a room type from the room table, then EntryCheck reads the player's money text and runs it
 * through isEntrance. That one result drives the buttons, the lock and the colours. A click on
 * either enabled button ends in OnEntry, which hands the room type to the owner's handler.
 */
#include "lobby/rooms/room_info.h"

#include "app/dialogs/dialog_widgets.h"
#include "app/text/money_text.h"
#include "match/rooms/room_table.h"
#include "net/codec/wire.h"

namespace gostop::lobby {

// Commas are dropped wherever they stand, without checking the grouping: "1,234,567" is parsed as
// "1234567".
std::optional<std::int64_t> StringToLong(const std::string& userMoney) {
  std::string digits;
  for (char c : userMoney) {
    if (c != ',') digits.push_back(c);
  }
  return net::parse_int64(digits);
}

bool isEntrance(const std::string& userMoney, std::int64_t minMoney, std::int64_t maxMoney, int type) {
  const std::optional<std::int64_t> money = StringToLong(userMoney);
  const std::optional<match::RoomType> room = match::room_type(type);
  if (!money || !room) return false;
  // The table supplies only the rule, while the limits are the caller's. Here maxMoney is ignored;
  // in the other case both ends count as inside, so "1,000" passes for 1000 to 5000.
  if (room->rule == match::EntryRule::AtLeastMinimum) return *money >= minMoney;
  return minMoney <= *money && *money <= maxMoney;
}

namespace {

// Row numbers start at 1 and are padded to two digits: row 0 gives "Room01", row 11 gives
// "Room12".
std::string row_name(int row) {
  std::string digits = std::to_string(row + 1);
  if (digits.size() < 2) digits = "0" + digits;
  return "Room" + digits;
}

// A label of the row set from its pivot point, so texts of any length keep their column.
platform::Label& add_label(platform::Node& parent, const std::string& name, float x, float y, int font_size,
                           platform::Pivot pivot) {
  auto& label = parent.add<platform::Label>(name);
  label.set_position(x, y);
  label.set_outline(true);
  label.set_font_size(font_size);
  label.set_pivot(pivot);
  label.set_align(pivot == platform::Pivot::right ? platform::TextAlign::right : platform::TextAlign::left);
  return label;
}

}  // namespace

// The row, 612 units wide and 64 high, centred on its position: the room button on the left with the
// lock, the title over the stake and the money limits on the right; the entry button at the right
// end, beside the room button rather than on it.
RoomInfo::RoomInfo(platform::Node& parent, int index, MoneyText money, EntryHandler on_entry)
    : row(parent.add<platform::Node>(row_name(index))),
      btn_Room(row.add<platform::Button>("btn_Room")),
      btn_Entrance(app::add_caption_button(row, "btn_Entrance", "btn_entrance", "입장", kEntranceX, 0)),
      spr_UnLock(row.add<platform::Sprite>("spr_UnLock")),
      spr_Wait(row.add<platform::Sprite>("spr_Wait")),
      Lb_Title(add_label(btn_Room, "Lb_Title", -216, 14, 22, platform::Pivot::left)),
      Lb_Point(add_label(btn_Room, "Lb_Point", -216, -17, 18, platform::Pivot::left)),
      Lb_Money(add_label(btn_Room, "Lb_Money", 174, 0, 20, platform::Pivot::right)),
      Lb_Unit(add_label(btn_Room, "Lb_Unit", 202, 0, 20, platform::Pivot::right)),
      money_(std::move(money)),
      on_entry_(std::move(on_entry)) {
  btn_Room.set_sprite_name("room_row");
  btn_Room.set_size(kRoomWidth, kRowHeight);
  btn_Room.set_position(kRoomX, 0);
  btn_Room.set_click_sound(app::kButtonClickSound);
  btn_Entrance.set_size(kEntranceWidth, 52);
  if (auto* caption = btn_Entrance.find_as<platform::Label>("lb_Text")) {
    caption->set_font_size(24);
    caption->set_colour({0.28f, 0.14f, 0.02f, 1});
  }
  spr_UnLock.set_sprite_name("lock");
  spr_UnLock.set_size(24, 28);
  // The lock is a child of the row, not of the button, so its place is worked out from the
  // button's left edge: -48 - 258 + 22 = -284. The waiting mark below is set from the right edge
  // in the same way, at 184.
  spr_UnLock.set_position(kRoomX - kRoomWidth / 2 + 22, 0);
  spr_UnLock.set_depth(1);
  spr_Wait.set_sprite_name("room_wait");
  spr_Wait.set_size(44, 24);
  spr_Wait.set_position(kRoomX + kRoomWidth / 2 - 26, 0);
  spr_Wait.set_depth(1);
  spr_Wait.set_active(false);
  // Both handlers hold this object's address, so a RoomInfo must not be moved or destroyed while
  // its buttons can still be clicked.
  btn_Room.add_handler("OnEntry", [this] { OnEntry(); });
  btn_Entrance.add_handler("OnEntry", [this] { OnEntry(); });
}

// An unknown type leaves the earlier limits and texts in place, but the row still locks, because
// isEntrance refuses a type the table lacks. EntryCheck has to come last, as it uses the type and
// limits set here.
void RoomInfo::Init(int type) {
  nRoomType = type;
  const std::optional<match::RoomType> room = match::room_type(type);
  if (room) {
    l_MinMoney = room->min_money;
    l_MaxMoney = room->max_money;
    Lb_Title.set_text(app::ConvertGameMoney(room->stake, app::kMoneyPlain) + "방");
    Lb_Point.set_text("점당 " + app::ConvertGameMoney(room->stake, app::kMoneyWithUnit));
    Lb_Money.set_text(room->rule == match::EntryRule::AtLeastMinimum
                          ? app::ConvertGameMoney(room->min_money, app::kMoneyPlain) + " 이상"
                          : app::ConvertGameMoney(room->min_money, app::kMoneyPlain) + " ~ " +
                                app::ConvertGameMoney(room->max_money, app::kMoneyPlain));
    Lb_Unit.set_text("냥");
  }
  EntryCheck();
}

void RoomInfo::EntryCheck() {
  // The money text is fetched anew on each call, so call this again whenever the money changes.
  // Without a provider the player counts as having "0".
  const bool entrance = isEntrance(money_ ? money_() : std::string("0"), l_MinMoney, l_MaxMoney, nRoomType);
  btn_Room.set_enabled(entrance);
  btn_Entrance.set_enabled(entrance);
  spr_UnLock.set_active(!entrance);
  // A room the player may not enter looks it: its entry button greyed, its row dimmed.
  btn_Entrance.set_colour(entrance ? platform::Colour{1, 1, 1, 1} : platform::Colour{0.45f, 0.45f, 0.45f, 1});
  btn_Room.set_colour(entrance ? platform::Colour{1, 1, 1, 1} : platform::Colour{0.75f, 0.75f, 0.75f, 1});
  LabelColorInit(entrance);
}

void RoomInfo::LabelColorInit(bool entrance) {
  Lb_Title.set_colour(entrance ? color_Title_Entry : color_Title_NonEntry);
  Lb_Title.set_outline(true, entrance ? color_OutLine_Title_Entry : color_OutLine_Title_NonEntry);
  // These three change only their outline; the title changes its text colour as well.
  for (platform::Label* label : {&Lb_Point, &Lb_Money, &Lb_Unit}) {
    label->set_outline(true, entrance ? color_OutLine_Entry : color_OutLine_NonEntry);
  }
}

void RoomInfo::OnEntry() {
  // The type is read at the click, so a row given another type by Init enters the new room.
  if (on_entry_) on_entry_(nRoomType);
}

}  // namespace gostop::lobby
