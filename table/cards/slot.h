// One board slot: its ordered cards, its place, and the landing, lift, flip and pick-up sequences of
// the cards that come and go.
#pragma once

#include <cstdint>
#include <vector>

#include "match/table/card_move.h"

namespace gostop::table {

class BtnCard;
class Animation_Manager;
class GameMain;
class TableContext;

// A board slot of the table.
class Slot {
 public:
  // A landing reads and sets the turn sign and sounds by the Go count.
  Slot(TableContext& ctx, GameMain& main, const Animation_Manager& ani) : ctx_(&ctx), main_(&main), ani_(&ani) {}

  void set_SlotPos(float x, float y) {
    fSlotPosX = x;
    fSlotPosY = y;
  }
  // Re-lays out the slot's cards after `fDelay` milliseconds.
  void sort(float fDelay);
  // Takes the first card with serial nIdx out of the slot (null when there is none).
  BtnCard* get_Card(std::int32_t nIdx, const match::stCARDMOVE& move);
  // Lands `card` in the slot.
  void add_Card(BtnCard& card, const match::stCARDMOVE& move);
  void put_Card(BtnCard& card, const match::stCARDMOVE& move);
  void turn_Card(BtnCard& card, const match::stCARDMOVE& move);

  std::vector<BtnCard*> lCard;
  BtnCard* Gcard = nullptr;
  float fSlotPosX = 0;
  float fSlotPosY = 0;
  float fPutCard = 0;

 private:
  TableContext* ctx_;
  GameMain* main_;
  const Animation_Manager* ani_;
};

}  // namespace gostop::table
