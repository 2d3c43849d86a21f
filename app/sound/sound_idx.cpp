/*
 * Maps a sound id to the resource path of its clip through one constant table indexed by the id.
 * An id outside the table, or the bound between the two groups, yields an empty path, which
 * callers must treat as no clip.
 */
#include "app/sound/sound_idx.h"

#include <array>

namespace gostop::app {
namespace {

// A row's position is the id, so 44 (GS_GO1_W) gives "Sound/w_GO1". The order must follow
// SOUNDIDX: a forgotten row still compiles, shifts the later clips down by one and leaves the last
// entry empty.
constexpr std::array<std::string_view, kSoundCount> kClips{
    "Sound/bgm4 로그인",
    "Sound/bgm3 배경",
    "Sound/Card_Down",
    "Sound/Card_Hit1",
    "Sound/Card_Hit2",
    "Sound/Card_Hit3",
    "Sound/Card_Move",
    "Sound/Card_Turn",
    "Sound/dding",
    "Sound/SelectGoStop",
    "Sound/exitroom",
    "Sound/game_start",
    "Sound/SelectBoss",
    "Sound/SelectBossResult",
    "Sound/enter",
    "Sound/myturn",
    "Sound/notify_mission",
    "Sound/popup",
    "",  // NS_MAX
    "Sound/V_F_first_Bbuk",
    "Sound/V_F_Bbuk",
    "Sound/w_3bbuck",
    "Sound/w_get",
    "Sound/w_2get",
    "Sound/w_3kwang",
    "Sound/w_4kwang",
    "Sound/w_5kwang",
    "Sound/w_bomb",
    "Sound/w_chodan",
    "Sound/w_chungdan",
    "Sound/w_hongdan",
    "Sound/w_godori",
    "Sound/w_warn_chodan",
    "Sound/w_warn_chungdan",
    "Sound/w_warn_godori",
    "Sound/w_warn_hongdan",
    "Sound/w_chongtong",
    "Sound/w_ddaddak",
    "Sound/w_jjok",
    "Sound/w_MeongDda",
    "Sound/w_nagari",
    "Sound/w_pansl",
    "Sound/w_shake",
    "Sound/w_stop",
    "Sound/w_GO1",
    "Sound/w_GO2",
    "Sound/w_GO3",
    "Sound/w_GO4",
    "Sound/w_GO5",
    "Sound/w_GO6",
    "Sound/w_GO7",
    "Sound/w_GO8",
    "Sound/w_GO9",
    "Sound/w_mission",
    "Sound/V_F_jjok1",
    "Sound/w_chance_chodan",
    "Sound/w_chance_chungdan",
    "Sound/w_chance_godori",
    "Sound/w_chance_hongdan",
    "Sound/w_first_getfour",
    "Sound/w_result_winner1",
    "Sound/w_result_winner2",
    "Sound/w_result_winner3",
    "Sound/w_result_loser1",
    "Sound/w_result_loser2",
    "Sound/w_result_loser3",
    "Sound/w_choice_boss",
    "Sound/w_first_player",
    "Sound/w_last_player",
    "Sound/w_game_start",
};

}  // namespace

std::string_view sound_clip_path(std::int32_t id) {
  // The upper check is against S_CNT, so 69 is the last id that reaches the table.
  if (id < 0 || id >= kSoundCount) return {};
  return kClips[static_cast<std::size_t>(id)];
}

}  // namespace gostop::app
