/*
 * Keeps the cards lying on one board slot and choreographs their arrival and departure. add_Card
 * appends a card, lets put_Card or turn_Card queue the scaling of a played or turned card, then
 * queues the slide to its place and the landing sound; get_Card takes a card out and sort closes
 * the gaps. All tweens of one landing share the move's start delay S and playing time P, split
 * into fractions that end together at S + P. put_Card also records whose turn it is, and the sound
 * choice afterwards depends on that.
 */
#include "table/cards/slot.h"

#include <algorithm>

#include "app/sound/sound_idx.h"
#include "table/cards/btn_card.h"
#include "table/scene/game_table.h"
#include "table/scene/scene_controller.h"

namespace gostop::table {

namespace {

// The card sizes below go through GameMain's size conversion, while the 17-unit card spacing and
// the lift offsets are used as they are.
float sx(float w) { return GameMain::changeSizeX(w); }
float sy(float h) { return GameMain::changeSizeY(h); }

}  // namespace

// Places cards by their index in lCard, so the order of the vector is both the left-to-right order
// and the depth order: index 2 goes to fSlotPosX + 34 at depth 52.
void Slot::sort(float fDelay) {
  const int n = static_cast<int>(lCard.size());
  for (int i = 0; i < n; ++i) {
    BtnCard& c = *lCard[static_cast<std::size_t>(i)];
    const platform::Vec3 at = c.node().position();
    c.MoveToPosition(at.x, at.y, fSlotPosX + 17.0f * static_cast<float>(i), fSlotPosY, 0.1f, fDelay, true, 50 + i,
                     false);
  }
}

BtnCard* Slot::get_Card(std::int32_t nIdx, const match::stCARDMOVE& move) {
  auto it = std::find_if(lCard.begin(), lCard.end(), [&](BtnCard* c) { return c->cardSerial == nIdx; });
  if (it == lCard.end()) return nullptr;
  BtnCard* card = *it;
  // Erasing invalidates the iterator, so the pointer is copied out first. Only the first match
  // leaves the slot, and the remaining cards keep their positions until sort runs.
  lCard.erase(it);
  // Serials 48 and 49 are raised to depth 161 without a move; other cards get depth 100 after the
  // start delay. In both cases the shadow sits one below its card.
  if (nIdx == 48 || nIdx == 49) {
    card->set_face_depth(161);
    card->set_shadow_depth(160);
  } else {
    card->MoveToPosition(-1, -1, -1, -1, 0, static_cast<float>(move.nSTARTDELAY), true, 100, false);
    card->set_shadow_depth(99);
  }
  return card;
}

void Slot::add_Card(BtnCard& card, const match::stCARDMOVE& move) {
  // The card is added before n is read, so n counts it and its own index is n - 1. The x formula
  // below then matches sort: a third card lands at fSlotPosX + 34.
  lCard.push_back(&card);
  Gcard = &card;
  const int n = static_cast<int>(lCard.size());
  const float S = static_cast<float>(move.nSTARTDELAY);
  const float P = static_cast<float>(move.nPLAYINGTIME);
  const float x = fSlotPosX + 17.0f * static_cast<float>(n - 1);
  const float y = fSlotPosY;
  const std::int32_t type = move.nMOVETYPE;
  // Only cards dealt off the deck outside a divide get this delayed depth. With n = 2 a bonus card
  // gets 2 and another card 7. DelayDepth, setTurn and the sound take seconds, hence the division
  // by 1000; the Move calls take S and P undivided.
  if (move.nFROM_POS == match::CARDPOS_DECK && type != match::CARDMOVE_DIVIDE) {
    card.DelayDepth(S / 1000.0f, match::is_bonus_card(card.cardSerial) ? n : n + 5);
  }
  // Read before put_Card queues its lift, so the final slide starts from where the card lies now.
  const platform::Vec3 at = card.node().position();
  switch (type) {
    case match::CARDMOVE_PUT:
    case match::CARDMOVE_PUT_BOMB:
    case match::CARDMOVE_PUT_BBUCK:
    case match::CARDMOVE_THROW:
      put_Card(card, move);
      card.setEffect();
      // The slide fills the last 40% of the move, alongside the shrink in put_Card. With S = 100
      // and P = 500 it starts at 400, lasts 200 and ends at 600, which is S + P.
      card.MoveToPosition(at.x, at.y, x, y, 0.4f * P, S + 0.6f * P, true, -1, n > 1);
      break;
    case match::CARDMOVE_TURN:
    case match::CARDMOVE_TURN_BBUCK:
    case match::CARDMOVE_TURN_THROW:
      card.setEffect();
      turn_Card(card, move);
      card.MoveToPosition(at.x, at.y, x, y, 0.2f * P, S + 0.8f * P, true, -1, n > 1);
      // Half way through P is the moment turn_Card has squeezed the width to 0.01, so the face
      // changes while the card is edge-on.
      card.setTurn((S + 0.5f * P) / 1000.0f);
      break;
    default:
      card.MoveToPosition(at.x, at.y, x, y, P, S, true, n + 50, false);
      break;
  }
  auto& sound = ctx_->app.sound;
  const float down = (S + P) / 1000.0f;
  switch (type) {
    case match::CARDMOVE_PUT:
    case match::CARDMOVE_TURN:
    case match::CARDMOVE_PUT_BOMB:
    case match::CARDMOVE_PUT_BBUCK:
    case match::CARDMOVE_TURN_BBUCK: {
      // put_Card has already updated turnSign for a card from either hand, so this switch must
      // stay after the one above. The Go count of that side picks the hit sound: 0 to 2, 3 to 5, 6
      // to 8, and none above 8.
      const int turn = (*main_).turnSign;
      const int go = turn == 0 ? ani_->nMyGo : ani_->nYourGO;
      if (go <= 2) {
        sound.play(2, app::SOUNDIDX::NS_CARD_HIT1, down, false, -1);
      } else if (go <= 5) {
        sound.play(2, app::SOUNDIDX::NS_CARD_HIT2, down, false, -1);
      } else if (go <= 8) {
        sound.play(2, app::SOUNDIDX::NS_CARD_HIT3, down, false, -1);
      }
      break;
    }
    case match::CARDMOVE_THROW:
    case match::CARDMOVE_TURN_THROW:
      sound.play(1, app::SOUNDIDX::NS_CARD_DOWN, down, false, -1);
      break;
    default:
      break;
  }
}

// Enlarges the card during the first 30% of P, holds it until 60%, then shrinks it to 60 by 90 for
// the board. The source position gives the starting size; one not listed starts from zero. Only
// the two hand positions change turnSign.
void Slot::put_Card(BtnCard& card, const match::stCARDMOVE& move) {
  const float S = static_cast<float>(move.nSTARTDELAY);
  const float P = static_cast<float>(move.nPLAYINGTIME);
  auto& main = (*main_);
  float w = 0;
  float h = 0;
  switch (move.nFROM_POS) {
    case match::CARDPOS_P1_HAND:
      w = sx(85), h = sy(130);
      main.turnSign = 0;
      break;
    case match::CARDPOS_P2_HAND:
      w = sx(23), h = sy(36);
      main.turnSign = 1;
      break;
    case match::CARDPOS_DECK:
      w = sx(60), h = sy(90);
      break;
    case match::CARDPOS_WAIT:
      w = sx(150), h = sy(210);
      break;
    default:
      break;
  }
  card.MoveToScale(w, h, sx(150), sy(210), 0.3f * P, S, true);
  card.MoveToScale(sx(150), sy(210), sx(60), sy(90), 0.4f * P, S + 0.6f * P, false);
  card.set_touchable(false);
  const float A = main.turnSign == 0 ? 35.0f : (main.turnSign == 1 ? -60.0f : 0.0f);
  const platform::Vec3 at = card.node().position();
  // A target of exactly (0, 0) counts as unset, and the node's current position is used instead.
  const float px = (card.fTargetX == 0 && card.fTargetY == 0) ? at.x : card.fTargetX;
  const float py = (card.fTargetX == 0 && card.fTargetY == 0) ? at.y : card.fTargetY;
  card.MoveToPosition(px, py, px, py, 0, S, false, 122, false);
  card.MoveToPosition(px, py, px, py + A, 0.3f * P, S, false, 122, false);
  fPutCard = A;
}

// The phases follow one another over P: grow to 40%, collapse to 50%, widen to 60%, hold to 80%,
// shrink to 100%. add_Card times setTurn and the slide by these fractions, so they must change
// together.
void Slot::turn_Card(BtnCard& card, const match::stCARDMOVE& move) {
  const float S = static_cast<float>(move.nSTARTDELAY);
  const float P = static_cast<float>(move.nPLAYINGTIME);
  const bool from_wait = move.nFROM_POS == match::CARDPOS_WAIT;
  const float w0 = from_wait ? sx(150) : sx(60);
  const float h0 = from_wait ? sy(210) : sy(90);
  card.MoveToScale(w0, h0, sx(150), sy(210), 0.4f * P, S, true);
  // The width collapses and comes back: the card turning over. The shadow stays as it is.
  card.MoveToScale(sx(150), sy(210), 0.01f, sy(210), 0.1f * P, S + 0.4f * P, true);
  card.MoveToScale(0.01f, sy(210), sx(150), sy(210), 0.1f * P, S + 0.5f * P, true);
  card.MoveToScale(sx(150), sy(210), sx(60), sy(90), 0.2f * P, S + 0.8f * P, false);
  card.set_touchable(false);
}

}  // namespace gostop::table
