/*
 * Turns the owned emoticon numbers into display rows and keeps the equipped count in step with the
 * rows' flags. The constructor builds the rows at once, and later toggles address them by
 * position, not by emoticon number.
 */
#include "lobby/myinfo/emoticon_collection.h"

#include <cstdio>

namespace gostop::lobby::myinfo {

namespace {

std::string padded(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

}  // namespace

std::string emoticon_title(int nIdx) {
  if (nIdx >= 1 && nIdx <= 6) return "기본이모티콘_" + padded(nIdx, 2);
  // Numbering restarts after the six defaults, so 7 becomes "이모티콘_1".
  return "이모티콘_" + std::to_string(nIdx - 6);
}

std::string emoticon_sprite(int nIdx) {
  if (nIdx >= 1 && nIdx <= 6) return "기본이모티콘_" + padded(nIdx, 3);
  // These three have pictures with names of their own, while their titles still follow the general
  // rule: 28 is titled "이모티콘_22".
  if (nIdx == 28) return "리트리_권투01";
  if (nIdx == 29) return "리트리_대박01";
  if (nIdx == 30) return "리트리_신난다01";
  return "이모티콘_" + padded(nIdx - 6, 3);
}

float emoticon_scale(int nIdx) {
  if (nIdx <= 6) return 1.0f;
  if (nIdx <= 30) return 0.5f;
  return 0.8f;
}

std::vector<int> default_emoticons() { return {1, 2, 3, 4, 5, 6}; }

EmoticonCollection::EmoticonCollection(std::vector<int> owned) : owned_(std::move(owned)) { rebuild(); }

void EmoticonCollection::rebuild() {
  rows_.clear();
  for (int idx : owned_) rows_.push_back({idx, emoticon_title(idx), emoticon_sprite(idx), emoticon_scale(idx), false});
  nEquipCount = 0;
}

EmoticonCollection::Equip EmoticonCollection::OnEquipEmoticon(std::size_t row) {
  if (row >= rows_.size()) return Equip::refused;
  EmoticonRow& r = rows_[row];
  // Taking off is tested before the limit, otherwise a full set of eight could never be changed.
  if (r.isEquip) {
    r.isEquip = false;
    --nEquipCount;
    return Equip::unequipped;
  }
  if (nEquipCount >= kMaxEquip) return Equip::refused;
  r.isEquip = true;
  ++nEquipCount;
  return Equip::equipped;
}

std::string EmoticonCollection::count_text() const { return std::to_string(nEquipCount) + " / " + std::to_string(kMaxEquip); }

}  // namespace gostop::lobby::myinfo
