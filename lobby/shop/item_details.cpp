/*
 * Turns an item's kind, number and name into the texts and pictures the shop shows.
 * `describe_item` starts from the details shown before and overwrites what the kind defines,
 * taking entrance effects from the table in `entrance_picture`. The functions keep no state
 * between calls, so the caller has to hand the previous details back in.
 */
#include "lobby/shop/item_details.h"

#include <array>
#include <cstdio>

#include "app/text/money_text.h"
#include "text/digit_grouping.h"

namespace gostop::lobby {

// 3300 gives "￦ 3,300" for a store price and "3,300" otherwise.
std::string price_text(std::int64_t price, bool store) {
  return (store ? std::string("￦ ") : std::string()) + text::group_digits(price);
}

std::string bonus_text(std::int64_t bonus) {
  return "구매시 +" + app::ConvertGameMoney(bonus, app::kMoneyWithUnit) + " 즉시 지급";
}

// In each row the first text is the prefix followed by "1", so the still picture is the first
// frame of the animation.
std::pair<std::string, std::string> entrance_picture(int idx) {
  static const std::array<std::pair<const char*, const char*>, 13> kTable = {{
      {"입장_구름1", "입장_구름"},
      {"입장_꽃가루1", "입장_꽃가루"},
      {"입장_꽃잎1", "입장_꽃잎"},
      {"입장_단풍1", "입장_단풍"},
      {"입장_반짝이1_1", "입장_반짝이1_"},
      {"입장_반짝이2_1", "입장_반짝이2_"},
      {"입장_반짝이3_1", "입장_반짝이3_"},
      {"입장_번개1", "입장_번개"},
      {"입장_분산빛1", "입장_분산빛"},
      {"입장_불번짐1", "입장_불번짐"},
      {"입장_하트1", "입장_하트"},
      {"입장_회전빛1_1", "입장_회전빛1_"},
      {"입장_회전빛2_1", "입장_회전빛2_"},
  }};
  // Numbers start at 1 and the table at 0, so the range is checked before 1 is subtracted.
  if (idx < 1 || idx > 13) return {};
  return {kTable[static_cast<std::size_t>(idx - 1)].first, kTable[static_cast<std::size_t>(idx - 1)].second};
}

namespace {
std::string bank_info(int days) {
  return "구매 시, " + std::to_string(days) +
         "일 동안 사용하며 일정 금액을 보관할 수 있다.\n사용 기간이 남은 상태에서 재구매 시, 사용 기간이 증가합니다.";
}
}  // namespace

ItemDetails describe_item(int idx, const std::string& name, int type, const ItemDetails& previous) {
  // The notice, animation flag, prefix and scale are reset for each item; the description, picture
  // and atlas stay unless the kind sets them.
  ItemDetails d = previous;
  d.notice = kNoRefundNotice;
  d.animated = false;
  d.frame_prefix.clear();
  d.scale = 1;
  const std::string n = std::to_string(idx);
  switch (type) {
    case 0:
      d.atlas = 0;
      // The names are matched exactly. A bank with another name keeps the previous description but
      // still gets its own picture and notice.
      if (name == "저금통 7일") d.info = bank_info(7);
      if (name == "저금통 15일") d.info = bank_info(15);
      if (name == "저금통 30일") d.info = bank_info(30);
      d.picture = "pig0" + n;
      d.notice += kBankNotice;
      break;
    case 1:
      d.atlas = 0;
      d.info = "구매시 즉시 엽전 " + name + "을 획득한다.";
      d.picture = "Money_" + n;
      break;
    case 3:
      d.atlas = 0;
      d.info = "구매 시, " + name + "를 사용 해\n자신의 프로필의 테두리를 원하는 대로 변경할 수 있다.";
      d.picture = "Outline" + n;
      break;
    case 4:
      d.atlas = 0;
      d.info = "구매 시, " + name + "이미지를 사용 해\n자신의 프로필 화면의 이미지를 변경할 수 있다.";
      d.picture = "Avatar" + n;
      break;
    case 6: {
      d.atlas = 3;
      d.animated = true;
      const auto [picture, prefix] = entrance_picture(idx);
      // For an unknown number the old picture stays and the prefix remains empty, which
      // `SetItemInfo` takes as having no animation.
      if (!picture.empty()) {
        d.picture = picture;
        d.frame_prefix = prefix;
      }
      d.info = "구매 시, " + name + "를 사용 해\n게임 입장 시 나만의 개성으로 표현할 수 있다.";
      d.scale = 0.8f;
      break;
    }
    case 7: {
      static const std::array<const char*, 3> kAnimated = {"리트리_권투", "리트리_대박", "리트리_신난다"};
      // Numbers 22 to 24 index the three names: 22 gives "리트리_권투" and the picture "리트리_권투01".
      if (idx >= 22 && idx <= 24) {
        d.atlas = 2;
        d.animated = true;
        d.frame_prefix = kAnimated[static_cast<std::size_t>(idx - 22)];
        d.picture = d.frame_prefix + "01";
      } else {
        d.atlas = 1;
        char three[8];
        // The remainder keeps the number to three digits, so it fits the buffer: 7 gives
        // "이모티콘_007".
        std::snprintf(three, sizeof three, "%03d", idx % 1000);
        d.picture = std::string("이모티콘_") + three;
      }
      d.info = "구매 시, " + name + "이모티콘을 사용 해\n게임에서 감정을 표현할 수 있다.";
      // Numbers up to 24, the animated ones included, are shown at half size, and 25 onwards at
      // 0.8.
      d.scale = idx > 24 ? 0.8f : 0.5f;
      break;
    }
    default:
      break;
  }
  return d;
}

}  // namespace gostop::lobby
