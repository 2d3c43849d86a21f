// The card objects of the game scene and the lists that say where each card is: hands, board and its
// twelve slots, piles, deck, selection cards and bomb dummies; their layouts and pile counters.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "match/cards.h"
#include "platform/ui/button.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"
#include "table/cards/btn_card.h"
#include "table/cards/slot.h"

namespace gostop::table {

class Animation_Manager;
class GameMain;
class TableContext;

enum SIZE : std::int32_t { SIZE_MYHAND = 0, SIZE_MYBOARD, SIZE_YOURHAND, SIZE_YOURBOARD, SIZE_BOARD, SIZE_CENTER };
enum POS : std::int32_t { POS_MYHAND = 0, POS_MYBOARD, POS_YOURHAND, POS_YOURBOARD, POS_BOARD, POS_CENTER };

// The owner of every card object of one game scene. The move interpreter (GameMain::moveCard) moves
// cards between its lists; the layouts here place whole groups.
class CardManager {
 public:
  // Binds the counters under `ui`, sets the slots and creates the 51 face-down cards.
  // The card moves read the delay lists and turn sign of the scene controller and the Go counts of the effects.
  CardManager(TableContext& ctx, GameMain& main, Animation_Manager& ani, platform::Node& ui);
  ~CardManager();
  CardManager(const CardManager&) = delete;
  CardManager& operator=(const CardManager&) = delete;

  BtnCard& _Load(std::int32_t num, std::int32_t type);
  void cardSet();
  void InitCard();
  void dackCardInit();
  void bombCard(bool myuser);
  // Destroys one dummy object (it must no longer be in any list but its dummy list).
  void destroy_dummy(BtnCard& dummy, bool myuser);
  void backCard(BtnCard& card);
  void returnCard(BtnCard& card);
  void setSize(BtnCard& card, SIZE size);
  void setPos(BtnCard& card, POS pos);
  // Queues `Pos` and lays it out after fDelay seconds (game time).
  void sorting(std::int32_t Pos, float fDelay);
  void sort();
  void myhand_Sort();
  void yourhand_Sort();
  void myboard_Sort();
  void yourboard_Sort();
  void center_Sort();
  void suncard_sort();
  std::int32_t CheckNotCardBoard() const;
  void GetCount(int num, platform::Sprite* sznum1, platform::Sprite* sznum2);
  void GetPCount(int num, platform::Sprite* sznum1, platform::Sprite* sznum2, platform::Node* bg1,
                 platform::Node* bg2);
  static void swap(std::vector<BtnCard*>& lobj, std::size_t a, std::size_t b);
  // The local hand's marks and shadows hidden (the opponent's turn).
  void hide_hand_marks();
  // The opponent's hand card at `index` shows `serial` face up (the hand revealed after a game).
  void reveal_opponent_card(std::size_t index, match::Serial serial);
  // The junk counters of both players, from their junk piles.
  void refresh_junk_counters();

  // The group list of a CARD_POS value 0..10 (null for the board and others).
  std::vector<BtnCard*>* group(std::int32_t pos);
  const std::vector<BtnCard*>* group(std::int32_t pos) const {
    return const_cast<CardManager*>(this)->group(pos);
  }
  // Every card object that exists (cards and dummies).
  std::vector<BtnCard*> all_objects() const;
  void update(double now);

  std::vector<std::unique_ptr<BtnCard>> _cards;
  std::vector<BtnCard*> myhand, yourhand, mygwang, yourgwang, myanimal, youranimal, mybelt, yourbelt, myblood,
      yourblood, center, board, waitcard;
  std::vector<std::unique_ptr<BtnCard>> mybombcard, yourbombcard;
  std::vector<platform::Button*> suncard;  // selection cards (ui nodes, see GameMain::suncard_Load)
  // Whether the first-player pick's cards are laid out.
  bool has_pick_cards() const { return !suncard.empty(); }
  std::vector<std::int32_t> suncard_boardnum;
  std::vector<Slot> BoardSlot;  // twelve
  float myhand_cardAnidelay = 200;
  float yourhand_cardAnidelay = 200;
  float myboard_cardAnidelay = 200;
  float yourboard_cardAnidelay = 200;
  float board_cardAnidelay = 200;
  std::deque<std::int32_t> pos;

  platform::Node* cardCount1 = nullptr;
  platform::Node* cardCount2 = nullptr;
  platform::Node* cardCount3 = nullptr;
  platform::Sprite* sprcardCount1 = nullptr;
  platform::Sprite* sprcardCount2 = nullptr;
  platform::Sprite* sprcardCount3_1 = nullptr;
  platform::Sprite* sprcardCount3_2 = nullptr;
  platform::Node* bg1 = nullptr;
  platform::Node* bg2 = nullptr;
  platform::Node* yourcardCount1 = nullptr;
  platform::Node* yourcardCount2 = nullptr;
  platform::Node* yourcardCount3 = nullptr;
  platform::Sprite* spryourcardCount1 = nullptr;
  platform::Sprite* spryourcardCount2 = nullptr;
  platform::Sprite* spryourcardCount3_1 = nullptr;
  platform::Sprite* spryourcardCount3_2 = nullptr;
  platform::Node* yourbg1 = nullptr;
  platform::Node* yourbg2 = nullptr;
  platform::Sprite* tmpSpr = nullptr;
  // The tens digits of the ribbon counters (ten ribbons can be taken; nine animals at most).
  platform::Sprite* sprcardCount2_2 = nullptr;
  platform::Sprite* spryourcardCount2_2 = nullptr;

  platform::Node& container() { return *cards_; }

 private:
  void pile_sort(bool mine);
  void place(BtnCard& card, float x, float y, float duration, std::int32_t depth, bool turn);

  TableContext& ctx_;
  GameMain& main_;
  Animation_Manager& ani_;
  platform::Node* cards_ = nullptr;  // "CARDS"
  std::unique_ptr<BtnCard> dummy_pending_;  // a dummy between _Load and its dummy list
  int next_name_ = 0;
};

}  // namespace gostop::table
