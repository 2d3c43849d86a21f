// The player-facing texts of the my-info dialog and the limit dialogs.
#pragma once

namespace gostop::lobby::myinfo::texts {

// The texts are inline constexpr pointers to literals, so files that include this header share one
// constant, and a caller can append one to a std::string as limit_date_line does.
inline constexpr const char* kTitle = "내 정보";
inline constexpr const char* kTabGameInfo = "게임정보";
inline constexpr const char* kTabMembership = "멤버십";
inline constexpr const char* kTabEmoticon = "이모티콘";
inline constexpr const char* kTabLimit = "이용제한";
// Also the caption that loss_caption and time_caption return for a choice outside their range, so
// a new wording here changes the limit page too.
inline constexpr const char* kNoMembership = "없음";
inline constexpr const char* kToday = "오늘";
inline constexpr const char* kTotal = "누적";
inline constexpr const char* kRowGames = "판수";
inline constexpr const char* kRowHighScore = "최고 점수";
inline constexpr const char* kRowGetGold = "획득 머니";
inline constexpr const char* kRowHighGold = "최고 획득";
inline constexpr const char* kLevelList = "등급표";
inline constexpr const char* kShop = "상점";
inline constexpr const char* kMembershipGrade = "멤버십 등급";
inline constexpr const char* kMembershipEnd = "만료일";
// The 8 is plain text: a different equip maximum needs this sentence edited by hand.
inline constexpr const char* kEmoticonInfo = "게임 중 사용할 이모티콘을 최대 8개까지 장착할 수 있습니다.";
inline constexpr const char* kMembershipInfo = "VIP · VVIP 멤버십은 상점에서 만나실 수 있습니다.";
inline constexpr const char* kEmoticonMore = "기본 이모티콘 외의 이모티콘은 상점에서 구입할 수 있습니다.";
inline constexpr const char* kEquip = "장착";
inline constexpr const char* kEquipped = "장착중";
inline constexpr const char* kTooMany = "장착 가능한 최대 개수를 초과했습니다.";
// Explains the unit of loss_caption, where "10만" stands for 100,000.
inline constexpr const char* kDayLimitTitle = "일일 손실 한도 (단위: 만 = 10,000)";
inline constexpr const char* kLimitTimeTitle = "일일 이용 시간 한도";
inline constexpr const char* kLimitPlayTitle = "이용 정지 (설정하면 게임이 종료되고 기간 동안 로그인할 수 없습니다)";
inline constexpr const char* kLimitRule = "한도를 줄이면 바로 적용되고, 늘리거나 해제하면 다음 날부터 적용됩니다.";
inline constexpr const char* kFromNextDay = "부터: ";  // "2026.12.27부터: 손실 50만 · 시간 없음"
// Tells the player that confirming closes the game; kSaved has the same first sentence without
// that announcement, so the two are not interchangeable.
inline constexpr const char* kDone = "정상적으로 처리되었습니다.\n확인을 누르시면 게임이 종료됩니다.";
inline constexpr const char* kSaved = "정상적으로 처리되었습니다.";
inline constexpr const char* kNotSaved = "이용 제한을 저장하지 못했습니다.\n잠시 후 다시 시도해 주세요.";
inline constexpr const char* kLimitPlayTitleBox = "이용 정지";
inline constexpr const char* kLimitPlayQuestion = "설정한 기간 동안 로그인할 수 없습니다.\n정말 설정하시겠습니까?";
inline constexpr const char* kConfirm = "확인";
inline constexpr const char* kClose = "닫기";
inline constexpr const char* kCancel = "취소";
inline constexpr const char* kLimitMsgTitle = "이용 제한 안내";
// This text and the next two are the headings limit_reason chooses from; kBanned is its fallback.
inline constexpr const char* kLossReached = "오늘의 손실 한도에 도달하여\n게임방에 입장할 수 없습니다.";
inline constexpr const char* kTimeReached = "오늘의 이용 시간 한도에 도달하여\n게임방에 입장할 수 없습니다.";
inline constexpr const char* kBanned = "직접 설정하신 이용 정지 기간입니다.";
// The leading space separates the text from the date: "2026.12.27" becomes "2026.12.27 까지 제한됩니다."
inline constexpr const char* kUntil = " 까지 제한됩니다.";
// Same wording as kLevelList but a separate constant, so renaming the table means changing both.
inline constexpr const char* kLevelListTitle = "등급표";
inline constexpr const char* kLevelColumn = "등급";
inline constexpr const char* kMoneyColumn = "보유 머니";

}  // namespace gostop::lobby::myinfo::texts
