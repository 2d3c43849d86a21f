// The ids of every piece of music, effect and spoken call, and the resource path of each clip.
#pragma once

#include <cstdint>
#include <string_view>

namespace gostop::app {

// Ids 0 to 17 form the basic group, 19 to 69 the game group (one voice set of 51 spoken calls);
// NS_MAX and S_CNT are bounds with no clip.
enum class SOUNDIDX : std::int32_t {
  BGM = 0,
  BGM_LOBBY,
  NS_CARD_DOWN,
  NS_CARD_HIT1,
  NS_CARD_HIT2,
  NS_CARD_HIT3,
  NS_CARD_MOVE,
  NS_CARD_TURN,
  NS_TIMER,
  NS_GOSTOP,
  NS_EXITROOM,
  NS_GAMESTART,
  NS_SELECTBOSS,
  NS_SELECTBOSSRESULT,
  NS_ENTER,
  NS_MYTURN,
  NS_NOTIFY_MISSION,
  NS_POPUP,
  NS_MAX,  // 18
  GS_1BBUCK_W,
  GS_BBUCK_W,
  GS_3BBUCK_W,
  GS_GET_W,
  GS_2GET_W,
  GS_3KWANG_W,
  GS_4KWANG_W,
  GS_5KWANG_W,
  GS_BOMB_W,
  GS_CHODAN_W,
  GS_CHUNGDAN_W,
  GS_HONGDAN_W,
  GS_GODORI_W,
  GS_WARN_CHODAN_W,
  GS_WARN_CHUNGDAN_W,
  GS_WARN_GODORI_W,
  GS_WARN_HONGDAN_W,
  GS_CHONGTONG_W,
  GS_DDADDAK_W,
  GS_JJOK_W,
  GS_MEONGDDA_W,
  GS_NAGARI_W,
  GS_PANSL_W,
  GS_SHAKE_W,  // 42
  GS_STOP_W,
  GS_GO1_W,  // 44
  GS_GO2_W,
  GS_GO3_W,
  GS_GO4_W,
  GS_GO5_W,
  GS_GO6_W,
  GS_GO7_W,
  GS_GO8_W,
  GS_GO9_W,  // 52
  GS_MISSION_W,
  GS_WOW_W,
  GS_CHANCE_CHODAN_W,
  GS_CHANCE_CHUNGDAN_W,
  GS_CHANCE_GODORI_W,
  GS_CHANCE_HONGDAN_W,
  GS_FIRST4CARD_W,
  GS_WIN1_W,
  GS_WIN2_W,
  GS_WIN3_W,
  GS_LOSE1_W,
  GS_LOSE2_W,
  GS_LOSE3_W,
  GS_SUNCHOICE_W,
  GS_SUNCHOICE_WIN_W,
  GS_SUNCHOICE_LOSE_W,
  GS_GAMESTART,  // 69
  S_CNT,         // 70, the table size
};

inline constexpr std::int32_t kSoundCount = static_cast<std::int32_t>(SOUNDIDX::S_CNT);
inline constexpr std::int32_t kBasicGroupEnd = static_cast<std::int32_t>(SOUNDIDX::NS_MAX);

// The resource path of an id's clip ("Sound/Card_Down"); the empty text for the bounds and for ids
// outside 0 to 69.
std::string_view sound_clip_path(std::int32_t id);

// The click sound every screen gives its buttons; not one of the ids.
inline constexpr std::string_view kButtonClickClip = "Sound/button";

}  // namespace gostop::app
