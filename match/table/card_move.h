#pragma once
// Card-move records: the one description of every change of place on the table.
// The rules produce them; the client's table animates them and every model applies them.

#include <cstdint>

#include "match/cards.h"

namespace gostop::match {

// Move types of a card-move record.
enum CARD_MOVE : std::int32_t {
  CARDMOVE_PUT = 0,
  CARDMOVE_TURN = 1,
  CARDMOVE_MOVE = 2,
  CARDMOVE_NONE = 3,
  CARDMOVE_PUT_BOMB = 4,
  CARDMOVE_PUT_BBUCK = 5,
  CARDMOVE_TURN_BBUCK = 6,
  CARDMOVE_DIVIDE = 7,
  CARDMOVE_DELETE = 8,
  CARDMOVE_CREATE = 9,
  CARDMOVE_WAIT = 10,
  CARDMOVE_THROW = 11,
  CARDMOVE_TURN_THROW = 12,
  CARDMOVE_STEAL = 13,
};

// The card a record moves; nTYPE is carried but never read.
struct stCARD {
  std::int32_t nCARDIDX = 0;
  std::int32_t nTYPE = 0;
  bool operator==(const stCARD&) const = default;
};

// One card move: source and destination group, type, start delay and playing time in ms,
// and the destination slot when the destination is the board.
struct stCARDMOVE {
  stCARD stMOVECARD;
  std::int32_t nFROM_POS = 0;
  std::int32_t nTO_POS = 0;
  std::int32_t nMOVETYPE = 0;
  std::int64_t nSTARTDELAY = 0;
  std::int64_t nPLAYINGTIME = 0;
  std::int32_t nBOARDINDEX = 0;

  void clear() { *this = stCARDMOVE{}; }
  Serial serial() const { return stMOVECARD.nCARDIDX; }
  bool operator==(const stCARDMOVE&) const = default;
};

inline stCARDMOVE make_move(Serial card, std::int32_t from, std::int32_t to, CARD_MOVE type,
                            std::int64_t start_ms, std::int64_t playing_ms, std::int32_t slot = 0) {
  stCARDMOVE m;
  m.stMOVECARD.nCARDIDX = card;
  m.nFROM_POS = from;
  m.nTO_POS = to;
  m.nMOVETYPE = type;
  m.nSTARTDELAY = start_ms;
  m.nPLAYINGTIME = playing_ms;
  m.nBOARDINDEX = slot;
  return m;
}

}  // namespace gostop::match
