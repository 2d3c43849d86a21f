#pragma once
// Table effects the rules core asks for (combination check, final score, Go, nagari, card play).
// The numbers are the effect controller's ids; the presentation maps each to its animation.

#include <cstdint>

namespace gostop::match {

enum Collection_Animation : std::int32_t {
  ANI_HONGDANCHANCE = 0,
  ANI_CHUNGDANCHANCE = 1,
  ANI_CHODANCHANCE = 2,
  ANI_GODORICHANCE = 3,
  ANI_HONGDANWARNING = 4,
  ANI_CHUNGDANWARNING = 5,
  ANI_CHODANWARNING = 6,
  ANI_GODORIWARNING = 7,
  ANI_HONGDAN = 8,
  ANI_CHUNGDAN = 9,
  ANI_CHODAN = 10,
  ANI_GODORI = 11,
  ANI_GWANGBAK = 12,
  ANI_PEEBAK = 13,
  ANI_GOBAK = 14,
  ANI_MUNGDDA = 15,
  ANI_TGWANG = 16,
  ANI_FGWANG = 17,
  ANI_OGWANG = 18,
  ANI_GO1 = 19,
  ANI_GO2 = 20,
  ANI_GO3 = 21,
  ANI_GO4 = 22,
  ANI_GO5 = 23,
  ANI_GO6 = 24,
  ANI_GO7 = 25,
  ANI_GO8 = 26,
  ANI_GO9 = 27,
  ANI_CLEAN = 28,
  ANI_DDADAK = 29,
  ANI_BBUCK1 = 30,
  ANI_BBUCK2 = 31,
  ANI_BBUCK3 = 32,
  ANI_BBUCKGET = 33,
  ANI_ZZOK = 34,
  ANI_BOMB = 35,
  ANI_NAGARI = 36,
  ANI_TIMER = 37,
  ANI_MISSION_O = 38,
  ANI_MISSION_X = 39,
};

}  // namespace gostop::match
