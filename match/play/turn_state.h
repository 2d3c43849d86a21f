#pragma once
// The match controller's fields that card plays and the capture step read and write
// during a game. One per table model; reset with the table before every deal.

#include <array>
#include <cstdint>

#include "match/table/table_model.h"

namespace gostop::match {

struct TurnState {
  Serial BoardPutCard = kNoCard;     // the card played this turn
  Serial BoardTurnCard = kNoCard;    // the last non-bonus card flipped this turn
  Serial BoardSlectCard1 = kNoCard;  // board card chosen for the played card
  Serial BoardSlectCard2 = kNoCard;  // board card chosen for the flipped card
  std::int32_t nBombCard = 0;        // 0, 1 (dummy played, bonus flipped first), 2 (landing in slot 0)
  std::int32_t nFirst4Card = 0;      // matches made this turn
  std::array<bool, kMonthCount> arCheckMonth{};        // month captured or ppuk'd this game
  std::array<std::int32_t, kMonthCount> arCheckBbuk{};  // 1 local ppuk, 2 opponent ppuk
  std::array<int, 2> ppuk_count{};   // the ppuk counters, by side
  std::array<int, 2> shake_count{};  // shakes and bombs, by side
  std::array<bool, 2> first_ppuk{};  // bMyFirstBbuck, bYourFirstBbuck
  bool bMungdda = false;             // the seven-animal effect has played this game

  int& ppuk(Side s) { return ppuk_count[static_cast<size_t>(index_of(s))]; }
  int& shakes(Side s) { return shake_count[static_cast<size_t>(index_of(s))]; }
  int ppuk(Side s) const { return ppuk_count[static_cast<size_t>(index_of(s))]; }
  int shakes(Side s) const { return shake_count[static_cast<size_t>(index_of(s))]; }
  bool operator==(const TurnState&) const = default;
};

}  // namespace gostop::match
