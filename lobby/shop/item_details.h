// What the shop's confirmation dialog shows for one item: its description, notice, picture, the frame
// animation on the picture and the picture's scale, by the item's kind and number.
#pragma once

#include <cstdint>
#include <string>

namespace gostop::lobby {

struct ItemDetails {
  std::string info;          // the description (a kind without details keeps the previous one)
  std::string notice;
  std::string picture;       // the picture's sprite (kept from before for a kind without one)
  int atlas = 0;             // 0 general items, 1 still emoticons, 2 animated emoticons, 3 entrance effects
  bool animated = false;
  std::string frame_prefix;  // the animation's frame names, "<prefix>1", "<prefix>2", ...
  float scale = 1;
};

inline constexpr const char* kNoRefundNotice = "※ 구매한 아이템은 환불되지 않습니다.";
inline constexpr const char* kBankNotice = "\n※ 기간 소진 시 보관된 재화는 보관함으로 돌아갑니다.";

// The price as the entries and the dialog print it: a comma every three digits, "￦ " before a store
// price.
std::string price_text(std::int64_t price, bool store);
// The bonus label of a money entry: "구매시 +<amount as money text> 즉시 지급".
std::string bonus_text(std::int64_t bonus);

// Fills the dialog's details for item `idx` of kind `type` called `name`; `previous` is what the dialog
// showed before (kinds without details, unknown bank names and unknown entrance numbers keep parts of it).
ItemDetails describe_item(int idx, const std::string& name, int type, const ItemDetails& previous);

// The picture and frame prefix of entrance effect 1 to 13; empty texts for another number.
std::pair<std::string, std::string> entrance_picture(int idx);

}  // namespace gostop::lobby
