// What each effect shows, hides, fills and speaks at which step (one step is 0.1 s of game time).
#include "table/effects/effect_table.h"

#include <array>

namespace gostop::table {
namespace {

using A = EffectAction;
using S = app::SOUNDIDX;
using Parts = std::span<const std::string_view>;

constexpr EffectRow at(int step, A action) { return {.step = step, .action = action}; }
constexpr EffectRow show(int step, std::string_view part) { return {.step = step, .action = A::Show, .part = part}; }
constexpr EffectRow hide(int step, std::string_view part) { return {.step = step, .action = A::Hide, .part = part}; }
constexpr EffectRow fill(int step, std::string_view part, float amount) {
  return {.step = step, .action = A::Fill, .part = part, .x = amount};
}
constexpr EffectRow frame(int step, std::string_view part, int number) {
  return {.step = step, .action = A::Frame, .part = part, .limit = number};
}
constexpr EffectRow end(int step, Parts hidden = {}) { return {.step = step, .action = A::End, .parts = hidden}; }
constexpr EffectRow cycle(std::string_view part, std::string_view digits, std::string_view prefix = {}) {
  return {.action = A::CycleFrames, .part = part, .sprite = prefix, .cycle = digits};
}

// The chance banners: the pad and text fill in halves, then three stars.
constexpr std::string_view kStars[] = {"_star1", "_star2", "_star3"};
constexpr EffectRow kChance[] = {
    at(1, A::Voice), at(1, A::Open), fill(1, "_Pad", 0), fill(1, "_text", 0),
    fill(2, "_Pad", 0.5f), fill(2, "_text", 0.5f),
    fill(3, "_Pad", 1), fill(3, "_text", 1), show(3, "_star1"),
    show(4, "_star2"),
    show(5, "_star3"),
    end(15, kStars),
};

// The warning banners: the same fill, then the warning sign and its light.
constexpr std::string_view kWarningParts[] = {"_Warning", "_Light"};
constexpr EffectRow kWarning[] = {
    at(1, A::Voice), at(1, A::Open), fill(1, "_Pad", 0), fill(1, "_text", 0),
    fill(2, "_Pad", 0.5f), fill(2, "_text", 0.5f),
    fill(3, "_Pad", 1), fill(3, "_text", 1), show(3, "_Warning"), show(3, "_Light"),
    end(15, kWarningParts),
};

// The three ribbon sets: the character runs through its five frames.
constexpr EffectRow kRibbons[] = {
    at(1, A::Voice), at(1, A::Open), frame(1, "_Char", 1),
    at(3, A::DelayOn),
    at(16, A::DelayOff), end(16),
    {.action = A::CountFrames, .part = "_Char", .x = 1, .y = 0, .limit = 5},
};

// Godori: three birds fly in and out while the word appears syllable by syllable.
constexpr std::string_view kGodoriTexts[] = {"_Text1", "_Text2", "_Text3"};
constexpr EffectRow kGodori[] = {
    at(1, A::Voice), at(1, A::DelayOn), at(1, A::Open), show(1, "_Bird1"),
    show(2, "_Text1"),
    show(4, "_Text2"),
    show(5, "_Bird2"),
    show(6, "_Text3"),
    show(7, "_Bird3"),
    hide(9, "_Bird1"),
    hide(13, "_Bird2"),
    hide(15, "_Bird3"),
    at(16, A::DelayOff),
    end(20, kGodoriTexts),
    cycle("_Char", "2211", "img_anigodori_char_"),
    {.action = A::CycleFramesIfShown, .part = "_Bird1", .sprite = "img_anigodori_Rbird_", .cycle = "21"},
    {.action = A::CycleFramesIfShown, .part = "_Bird2", .sprite = "img_anigodori_Gbird_", .cycle = "21"},
    {.action = A::CycleFramesIfShown, .part = "_Bird3", .sprite = "img_anigodori_Ybird_", .cycle = "21"},
};

// The penalty marks stay shown until the table is reset.
constexpr EffectRow kPenalty[] = {at(1, A::Open), at(1, A::LeaveQueue)};

constexpr EffectRow kMungdda[] = {at(1, A::Voice), at(1, A::Open), end(15)};

// Three, four and five brights: the shade, the bright card, then one light per bright.
constexpr std::string_view kThreeBrightParts[] = {"_Shade", "_Gwang", "_Light1", "_Light2", "_Light3"};
constexpr EffectRow kThreeBrights[] = {
    at(1, A::Voice), at(1, A::Open), show(1, "_Shade"),
    show(4, "_Gwang"),
    show(7, "_Light1"), show(8, "_Light2"), show(9, "_Light3"),
    end(19, kThreeBrightParts),
};
constexpr std::string_view kFourBrightParts[] = {"_Shade",  "_Gwang",  "_Light1",   "_Light2",
                                                 "_Light3", "_Light4", "_Backlight"};
constexpr EffectRow kFourBrights[] = {
    at(1, A::Voice), at(1, A::Open), show(1, "_Shade"),
    show(4, "_Gwang"),
    show(7, "_Light1"), show(8, "_Light2"), show(9, "_Light3"),
    show(10, "_Light4"), show(10, "_Backlight"),
    end(20, kFourBrightParts),
};
constexpr std::string_view kFiveBrightParts[] = {"_Shade",   "_Gwang",  "_Light1",    "_Light2", "_Light3",
                                                 "_Light4", "_Light5", "_Backlight", "_Circle"};
constexpr EffectRow kFiveBrights[] = {
    at(1, A::Voice), at(1, A::Open), show(1, "_Shade"),
    show(4, "_Gwang"),
    show(7, "_Light1"), show(8, "_Light2"), show(9, "_Light3"), show(10, "_Light4"), show(11, "_Light5"),
    show(12, "_Backlight"), show(12, "_Circle"),
    end(22, kFiveBrightParts),
};

// A Go call: the count's pictures at every step, the shade flashing once.
constexpr std::string_view kGoParts[] = {"_Shade"};
constexpr EffectRow kGo[] = {
    {.action = A::GoFrame, .part = "_Go", .sprite = "go_1"},
    {.action = A::GoFrame, .part = "_Shade", .sprite = "go_2"},
    at(1, A::GoVoice), at(1, A::Open),
    show(4, "_Shade"),
    hide(6, "_Shade"),
    end(15, kGoParts),
};

// A clean board: the character swings between its two frames.
constexpr EffectRow kClean[] = {
    at(1, A::Voice), at(1, A::Open),
    at(3, A::DelayOn),
    at(22, A::DelayOff),
    end(26),
    cycle("_Char", "1122"),
};

constexpr EffectRow kDdadak[] = {
    at(1, A::TakeTurn), at(1, A::DelayOn), at(1, A::Voice), at(1, A::Open),
    at(9, A::DelayOff),
    end(14), at(14, A::MoneySteal),
    {.action = A::CountFrames, .part = "_Char", .x = 3, .y = 1, .limit = 1 << 30},
};

// The first ppuk: its own object, the coins flying to the player.
constexpr EffectRow kFirstPpuk[] = {
    at(1, A::TakeTurn), at(1, A::Vibrate), at(1, A::FirstPpukVoice), at(1, A::DelayOn), at(1, A::Open),
    at(1, A::Coins),
    at(6, A::DelayOff),
    end(15), at(15, A::MoneySteal),
    cycle("spr_FirstBbuck", "12345"),
};

constexpr EffectRow kSecondPpuk[] = {
    at(1, A::TakeTurn), at(1, A::Vibrate), at(1, A::Voice), at(1, A::DelayOn), at(1, A::Open),
    at(6, A::DelayOff),
    end(15), at(15, A::MoneySteal),
    cycle("_Char", "12345"),
};

constexpr EffectRow kThirdPpuk[] = {
    at(1, A::Vibrate), at(1, A::Voice), at(1, A::DelayOn), at(1, A::Open),
    at(6, A::DelayOff),
    end(15),
    cycle("_Char", "12345"),
};

// A ppuk taken: the character turns from side to side under its word.
constexpr EffectRow kPpukTaken[] = {
    at(1, A::Voice), at(1, A::DelayOn), at(1, A::Open),
    at(19, A::DelayOff),
    end(23),
    {.action = A::CycleMirror, .part = "_Char", .cycle = "000111"},
    cycle("_Text", "111222"),
};

constexpr EffectRow kZzok[] = {
    at(1, A::TakeTurn), at(1, A::Vibrate), at(1, A::Voice), at(1, A::Open), frame(1, "_Char", 1),
    frame(6, "_Char", 2),
    frame(8, "_Char", 1),
    frame(12, "_Char", 4),
    end(26), at(26, A::MoneySteal),
};

// The bomb flies in from the hand, bursts into fire, then smoke.
constexpr std::string_view kBombParts[] = {"_Fire", "_Smoke"};
constexpr EffectRow kBomb[] = {
    at(1, A::Vibrate), at(1, A::Voice), at(1, A::Open),
    {.step = 1, .action = A::ThrowBomb, .part = "_Bomb", .x = -476.85f, .y = 323.3189f},
    show(8, "_Fire"),
    hide(10, "_Bomb"), show(10, "_Smoke"),
    end(18, kBombParts), show(18, "_Bomb"),
};

// Nagari: the sweat drop runs, the banner fills in halves.
constexpr std::string_view kNagariParts[] = {"_Banner", "_Sweat", "_Text"};
constexpr EffectRow kNagari[] = {
    at(1, A::Voice), at(1, A::Open), show(1, "_Sweat"), show(1, "_Text"),
    {.step = 3, .action = A::PlayFrames, .part = "_Sweat"},
    show(8, "_Banner"), fill(8, "_Banner", 0),
    fill(9, "_Banner", 0.5f),
    fill(10, "_Banner", 1),
    {.step = 25, .action = A::Place, .part = "_Sweat", .x = 117.7729f, .y = 205.1929f}, end(25, kNagariParts),
};

constexpr EffectRow kTimer[] = {at(kEveryStep, A::Timer)};

// The mission marks draw in halves and stay. The fill follows the effect's own steps: another
// effect clearing the shared flag must not leave a mark half drawn and the effect queued for ever.
constexpr EffectRow kMissionDone[] = {
    at(1, A::Voice), at(1, A::Open), fill(1, "_O", 0), at(1, A::DelayOn),
    {.action = A::FillByStep, .part = "_O", .x = 0.5f, .limit = 11},
};
constexpr std::string_view kCrossParts[] = {"_X1", "_X2"};
constexpr EffectRow kMissionFailed[] = {
    at(1, A::Open), fill(1, "_X1", 0), fill(1, "_X2", 0), at(1, A::DelayOn),
    {.action = A::FillTwoByStep, .x = 0.5f, .limit = 11, .parts = kCrossParts},
};

using M = match::Collection_Animation;

constexpr std::array<EffectScript, 40> kScripts{{
    {M::ANI_HONGDANCHANCE, kChance, S::GS_CHANCE_HONGDAN_W},
    {M::ANI_CHUNGDANCHANCE, kChance, S::GS_CHANCE_CHUNGDAN_W},
    {M::ANI_CHODANCHANCE, kChance, S::GS_CHANCE_CHODAN_W},
    {M::ANI_GODORICHANCE, kChance, S::GS_CHANCE_GODORI_W},
    {M::ANI_HONGDANWARNING, kWarning, S::GS_WARN_HONGDAN_W},
    {M::ANI_CHUNGDANWARNING, kWarning, S::GS_WARN_CHUNGDAN_W},
    {M::ANI_CHODANWARNING, kWarning, S::GS_WARN_CHODAN_W},
    {M::ANI_GODORIWARNING, kWarning, S::GS_WARN_GODORI_W},
    {M::ANI_HONGDAN, kRibbons, S::GS_HONGDAN_W, "img_aniHongdan_"},
    {M::ANI_CHUNGDAN, kRibbons, S::GS_CHUNGDAN_W, "img_aniChungdan_"},
    {M::ANI_CHODAN, kRibbons, S::GS_CHODAN_W, "img_aniChodan_"},
    {M::ANI_GODORI, kGodori, S::GS_GODORI_W},
    {M::ANI_GWANGBAK, kPenalty},
    {M::ANI_PEEBAK, kPenalty},
    {M::ANI_GOBAK, kPenalty},
    {M::ANI_MUNGDDA, kMungdda, S::GS_MEONGDDA_W},
    {M::ANI_TGWANG, kThreeBrights, S::GS_3KWANG_W},
    {M::ANI_FGWANG, kFourBrights, S::GS_4KWANG_W},
    {M::ANI_OGWANG, kFiveBrights, S::GS_5KWANG_W},
    {M::ANI_GO1, kGo},
    {M::ANI_GO2, kGo},
    {M::ANI_GO3, kGo},
    {M::ANI_GO4, kGo},
    {M::ANI_GO5, kGo},
    {M::ANI_GO6, kGo},
    {M::ANI_GO7, kGo},
    {M::ANI_GO8, kGo},
    {M::ANI_GO9, kGo},
    {M::ANI_CLEAN, kClean, S::GS_PANSL_W, "img_aniClean_"},
    {M::ANI_DDADAK, kDdadak, S::GS_DDADDAK_W, "img_ani_ddadak_"},
    {M::ANI_BBUCK1, kFirstPpuk, std::nullopt, "img_ani_newbbuck_"},
    {M::ANI_BBUCK2, kSecondPpuk, S::GS_BBUCK_W, "img_anibbuck_"},
    {M::ANI_BBUCK3, kThirdPpuk, S::GS_3BBUCK_W, "img_anibbuck_"},
    {M::ANI_BBUCKGET, kPpukTaken, S::GS_WOW_W, "img_aniGet_assa_"},
    {M::ANI_ZZOK, kZzok, S::GS_JJOK_W, "img_anizzok_char_"},
    {M::ANI_BOMB, kBomb, S::GS_BOMB_W},
    {M::ANI_NAGARI, kNagari, S::GS_NAGARI_W},
    {M::ANI_TIMER, kTimer},
    {M::ANI_MISSION_O, kMissionDone, S::GS_MISSION_W},
    {M::ANI_MISSION_X, kMissionFailed},
}};

}  // namespace

std::span<const EffectScript> effect_scripts() { return kScripts; }

}  // namespace gostop::table
