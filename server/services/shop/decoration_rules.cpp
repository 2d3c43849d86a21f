/*
 * Turns a decoration's kind into the rule the storage applies when it is equipped, and folds a
 * player's equipped decorations into one look. Both work from their arguments alone and read no
 * storage.
 */
#include "server/services/shop/decoration_rules.h"

namespace gostop::server {

bool is_default_profile(std::int32_t idx) {
  return idx == shop::kDefaultProfileMale || idx == shop::kDefaultProfileFemale;
}

std::optional<EquipRule> equip_rule(shop::ItemKind kind, std::int32_t idx) {
  using shop::ItemKind;
  switch (kind) {
    case ItemKind::ProfileImage:
      // Only for this kind does ownership depend on the item number: the two default images need
      // no purchase.
      return EquipRule{.single = true, .max_equipped = 1, .may_take_off = false, .always_owned = is_default_profile(idx)};
    case ItemKind::Voice:
      return EquipRule{.single = true, .max_equipped = 1, .may_take_off = false, .always_owned = false};
    case ItemKind::Outline:
    case ItemKind::EntranceEffect:
      return EquipRule{.single = true, .max_equipped = 1, .may_take_off = true, .always_owned = false};
    case ItemKind::Emoticon:
      return EquipRule{.single = false, .max_equipped = shop::kMaxEquippedEmoticons, .may_take_off = true,
                       .always_owned = false};
    case ItemKind::PiggyBank:
    case ItemKind::Money:
      return std::nullopt;
  }
  // Reached by a value outside the enumerators, which counts as not worn.
  return std::nullopt;
}

net::UserLookReply look_of(std::int64_t account_id, const std::vector<OwnedDecoration>& equipped) {
  net::UserLookReply look;
  look.Unique = account_id;
  // Stays when no profile image is among the equipped items.
  look.nProfile = shop::kDefaultProfileMale;
  for (const auto& d : equipped) {
    switch (static_cast<shop::ItemKind>(d.kind)) {
      case shop::ItemKind::ProfileImage:
        look.nProfile = d.idx;
        break;
      case shop::ItemKind::Outline:
        look.nOutline = d.idx;
        break;
      case shop::ItemKind::EntranceEffect:
        look.nEntrance = d.idx;
        break;
      case shop::ItemKind::Voice:
        look.nVoice = d.idx;
        break;
      // Emoticons can be worn too but are not part of the look.
      default:
        break;
    }
  }
  return look;
}

}  // namespace gostop::server
