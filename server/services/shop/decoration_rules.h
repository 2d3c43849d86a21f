// How each kind of decoration is worn, and a player's look (the equipped profile image, outline,
// entrance effect and voice set) as the opponent is told it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "net/codec/replies/shop_replies.h"
#include "server/storage/storage.h"
#include "shop/catalogue/catalogue.h"

namespace gostop::server {

// The rule of a kind for item `idx`; nullopt for kinds that are not worn (piggy banks, money).
// Profile image and voice: one worn, never taken off (another one replaces it); the two default
// profile images owned by everyone. Outline and entrance effect: one worn, may be taken off.
// Emoticons: up to eight worn together.
std::optional<EquipRule> equip_rule(shop::ItemKind kind, std::int32_t idx);

// Whether `idx` is one of the default profile images.
bool is_default_profile(std::int32_t idx);

// The look of an account from its equipped decorations (the male default image when none is worn).
net::UserLookReply look_of(std::int64_t account_id, const std::vector<OwnedDecoration>& equipped);

}  // namespace gostop::server
