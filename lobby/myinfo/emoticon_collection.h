// The emoticon tab's collection: the emoticons the player owns, their titles and pictures, and the
// equip rule (at most eight equipped; at eight, an equipped one may still be taken off).
#pragma once

#include <string>
#include <vector>

namespace gostop::lobby::myinfo {

// One row of the emoticon tab (EmoticonInfo).
struct EmoticonRow {
  int nIdx = 0;  // 1 to 42
  std::string title;
  std::string sprite;
  float scale = 1;
  bool isEquip = false;
};

// "기본이모티콘_05" for 1 to 6, "이모티콘_<n - 6>" for the shop's emoticons (their shop names once the shop
// exists); the picture ("기본이모티콘_005", "이모티콘_025", "리트리_권투01" ...) and its scale.
std::string emoticon_title(int nIdx);
std::string emoticon_sprite(int nIdx);
float emoticon_scale(int nIdx);

// The six default emoticons every player owns (the only ones until the shop sells more).
std::vector<int> default_emoticons();

class EmoticonCollection {
 public:
  static constexpr int kMaxEquip = 8;
  enum class Equip { equipped, unequipped, refused };

  explicit EmoticonCollection(std::vector<int> owned = default_emoticons());

  // Every row again, none equipped, the counter at 0.
  void rebuild();
  // Toggles row `row` (from 0); refused (nothing changes) for a ninth.
  Equip OnEquipEmoticon(std::size_t row);
  // "<count> / 8".
  std::string count_text() const;

  const std::vector<EmoticonRow>& rows() const { return rows_; }
  int nEquipCount = 0;

 private:
  std::vector<int> owned_;
  std::vector<EmoticonRow> rows_;
};

}  // namespace gostop::lobby::myinfo
