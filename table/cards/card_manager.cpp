/*
 * Creates and owns the table's card objects, sorts them into groups and lays each group out.
 * `_cards` and the two dummy lists hold the objects; the group lists only borrow pointers, so they
 * must be emptied whenever the owners are. A layout request is queued, waits in a routine, and
 * then `sort` picks the group's layout, which takes places from the rules core and hands them to
 * the cards as moves. Those moves finish only while `update` passes the clock on to every card
 * each frame.
 */
#include "table/cards/card_manager.h"

#include <algorithm>
#include <stdexcept>

#include "match/table/layout.h"
#include "table/scene/bind.h"
#include "table/scene/scene_controller.h"
#include "table/scene/table_context.h"

namespace gostop::table {

namespace {

template <class T = platform::Node>
T* bind(platform::Node& ui, const char* name) {
  return bind_node<T>(ui, name);
}

std::string count_digit(int d) { return "img_num_count_" + std::to_string(d); }

}  // namespace

CardManager::CardManager(TableContext& ctx, GameMain& main, Animation_Manager& ani, platform::Node& ui)
    : ctx_(ctx), main_(main), ani_(ani) {
  cards_ = bind(ui, "CARDS");
  cardCount1 = bind(ui, "cardCount1");
  cardCount2 = bind(ui, "cardCount2");
  cardCount3 = bind(ui, "cardCount3");
  sprcardCount1 = bind<platform::Sprite>(ui, "sprcardCount1");
  sprcardCount2 = bind<platform::Sprite>(ui, "sprcardCount2");
  sprcardCount3_1 = bind<platform::Sprite>(ui, "sprcardCount3_1");
  sprcardCount3_2 = bind<platform::Sprite>(ui, "sprcardCount3_2");
  bg1 = bind(ui, "bg1");
  bg2 = bind(ui, "bg2");
  yourcardCount1 = bind(ui, "yourcardCount1");
  yourcardCount2 = bind(ui, "yourcardCount2");
  yourcardCount3 = bind(ui, "yourcardCount3");
  spryourcardCount1 = bind<platform::Sprite>(ui, "spryourcardCount1");
  spryourcardCount2 = bind<platform::Sprite>(ui, "spryourcardCount2");
  spryourcardCount3_1 = bind<platform::Sprite>(ui, "spryourcardCount3_1");
  spryourcardCount3_2 = bind<platform::Sprite>(ui, "spryourcardCount3_2");
  yourbg1 = bind(ui, "yourbg1");
  yourbg2 = bind(ui, "yourbg2");
  // No animal pile reaches ten, so the animal counters have no second digit; the ribbon counters
  // have their own (a shared one could not show two players' tens at once).
  tmpSpr = nullptr;
  sprcardCount2_2 = bind<platform::Sprite>(ui, "sprcardCount2_2");
  spryourcardCount2_2 = bind<platform::Sprite>(ui, "spryourcardCount2_2");
  for (int i = 0; i < 12; ++i) {
    BoardSlot.emplace_back(ctx, main, ani);
    const auto p = match::slot_position(i);
    BoardSlot.back().set_SlotPos(p->x, p->y);
  }
  // Has to come after "CARDS" is bound, since each card builds its node under it.
  cardSet();
}

CardManager::~CardManager() = default;

// The pair (0, 2) makes a bomb dummy; other values make a face-down card. The returned reference
// stays valid when ownership moves to another list, because only the unique_ptr moves and not the
// card.
BtnCard& CardManager::_Load(std::int32_t num, std::int32_t type) {
  // The counter is not reset by `InitCard`, so names are not reused when a new set of cards is
  // made.
  auto card = std::make_unique<BtnCard>(ctx_, main_, ani_, *this, *cards_, "card_" + std::to_string(next_name_++));
  card->node().set_position(170, 100);
  card->node().set_scale(1);
  if (num == 0 && type == 2) {
    card->cardSerial = match::kBombDummy;
    card->show_picture(match::kBombDummy);
  } else {
    card->cardSerial = match::kFaceDown;
    card->show_picture(match::kFaceDown);
  }
  BtnCard& ref = *card;
  if (num == 0 && type == 2) {
    // Parked here until `bombCard` moves it to a player's list. Loading a second dummy before that
    // would destroy the first.
    dummy_pending_ = std::move(card);
  } else {
    _cards.push_back(std::move(card));
  }
  return ref;
}

// Adds to `_cards` without emptying it, so a fresh set needs `InitCard` first.
void CardManager::cardSet() {
  for (int i = 0; i < match::kRealCardCount; ++i) _Load(0, 1);
}

// Destroys the cards and dummies together with their nodes, then drops the borrowed pointers,
// which dangle from the first clear on and must not be read in between. The selection cards' nodes
// are not destroyed here, only forgotten. No new cards are made; that is left to `cardSet`.
void CardManager::InitCard() {
  _cards.clear();
  mybombcard.clear();
  yourbombcard.clear();
  for (auto* g : {&myhand, &yourhand, &mygwang, &yourgwang, &myanimal, &youranimal, &mybelt, &yourbelt, &myblood,
                  &yourblood, &center, &board, &waitcard}) {
    g->clear();
  }
  suncard.clear();
  suncard_boardnum.clear();
  for (auto& s : BoardSlot) {
    s.lCard.clear();
    s.Gcard = nullptr;
  }
}

// Turns every real card into a face-down deck card, in the order of `_cards`. Bomb dummies are not
// in that list and take no part, and of the groups only `center` is rebuilt.
void CardManager::dackCardInit() {
  center.clear();
  for (auto& c : _cards) {
    c->cardSerial = match::kFaceDown;
    setPos(*c, POS_CENTER);
    c->set_touchable(false);
  }
  center_Sort();
}

void CardManager::bombCard(bool myuser) {
  _Load(0, 2);
  (myuser ? mybombcard : yourbombcard).push_back(std::move(dummy_pending_));
}

void CardManager::destroy_dummy(BtnCard& dummy, bool myuser) {
  auto& list = myuser ? mybombcard : yourbombcard;
  // Looked up by address; a dummy that is not in this player's list is left alone. After the erase
  // the caller's reference is dead.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &dummy; });
  if (it != list.end()) list.erase(it);
}

void CardManager::hide_hand_marks() {
  for (BtnCard* c : myhand) {
    c->hide_hand_marks();
    c->part("shadow").set_active(false);
  }
}

void CardManager::reveal_opponent_card(std::size_t index, match::Serial serial) {
  if (index >= yourhand.size()) return;
  // The serial must be set before `TurnCard`, which draws the face from it. A later layout of the
  // opponent's hand can cover the card again, but the serial remains.
  yourhand[index]->cardSerial = serial;
  yourhand[index]->TurnCard();
}

// Changes only the picture. The serial is kept, which is how `returnCard` can bring the face back.
void CardManager::backCard(BtnCard& card) { card.show_picture(match::kFaceDown); }

void CardManager::returnCard(BtnCard& card) { card.TurnCard(); }

// Hands and deck scale from the card's present size, while the pile cases start from a fixed 60 by
// 90 and shrink to 48 by 72. The delay is the head of the scene controller's list, or 0 when that
// is empty; it is read but not removed. All cases that scale pass false for the shadow, so it goes
// off when the scaling ends. SIZE_BOARD does nothing.
void CardManager::setSize(BtnCard& card, SIZE size) {
  auto& m = main_;
  const auto front = [](const std::deque<float>& d) { return d.empty() ? 0.0f : d.front(); };
  const platform::Vec3 s = card.node().scale();
  switch (size) {
    case SIZE_MYHAND:
      card.MoveToScale(s.x, s.y, GameMain::changeSizeX(110), GameMain::changeSizeY(168), myhand_cardAnidelay,
                       front(m.fMyhandDelay), false);
      break;
    case SIZE_YOURHAND:
      card.MoveToScale(s.x, s.y, GameMain::changeSizeX(23), GameMain::changeSizeY(36), yourhand_cardAnidelay,
                       front(m.fYourhandDelay), false);
      break;
    case SIZE_MYBOARD:
      card.MoveToScale(GameMain::changeSizeX(60), GameMain::changeSizeY(90), GameMain::changeSizeX(48),
                       GameMain::changeSizeY(72), myboard_cardAnidelay, front(m.fMyBoardDelay), false);
      break;
    case SIZE_YOURBOARD:
      card.MoveToScale(GameMain::changeSizeX(60), GameMain::changeSizeY(90), GameMain::changeSizeX(48),
                       GameMain::changeSizeY(72), yourboard_cardAnidelay, front(m.fYourBoardDelay), false);
      break;
    case SIZE_CENTER:
      card.MoveToScale(s.x, s.y, GameMain::changeSizeX(60), GameMain::changeSizeY(90), 0, 0, false);
      break;
    case SIZE_BOARD:
      break;
  }
}

// Only POS_CENTER has an effect; other values are ignored.
void CardManager::setPos(BtnCard& card, POS p) {
  if (p == POS_CENTER) center.push_back(&card);
}

// The position is queued now but taken from the front when a wait ends, so layouts run in the
// order of the calls, not tied to their own delays. After (0, 0.5) and (1, 0.2), position 0 is
// laid out at 0.2 s and position 1 at 0.5 s.
void CardManager::sorting(std::int32_t Pos, float fDelay) {
  pos.push_back(Pos);
  // The lambda captures nothing and gets its data as parameters: those live in the coroutine's
  // frame, whereas captures would vanish with the temporary lambda at the first wait. The manager
  // is held by reference and must still exist when the wait ends.
  ctx_.routines.start([](CardManager& self, double delay) -> platform::Routine {
    co_await platform::wait(delay);
    self.sort();
  }(*this, fDelay));
}

void CardManager::sort() {
  if (pos.empty()) return;
  const std::int32_t p = pos.front();
  pos.pop_front();
  switch (p) {
    case 0: myhand_Sort(); break;
    case 1: yourhand_Sort(); break;
    // A position of one pile lays out all four piles of that player.
    case 2: case 4: case 6: case 8: myboard_Sort(); break;
    case 3: case 5: case 7: case 9: yourboard_Sort(); break;
    case 10: center_Sort(); break;
    default: break;
  }
}

// The node's present position serves as start only for a card that has not moved yet; otherwise
// `MoveToPosition` goes on from its last target.
void CardManager::place(BtnCard& card, float x, float y, float duration, std::int32_t depth, bool turn) {
  const platform::Vec3 at = card.node().position();
  card.MoveToPosition(at.x, at.y, x, y, duration, 0, turn, depth, false);
}

void CardManager::myhand_Sort() {
  // Repeated exchange: on the first later card with a smaller serial the two change places and the
  // scan starts again.
  bool swapped = true;
  // Serials 9, 4, 7 become 4, 9, 7, then 4, 7, 9, and a last scan without an exchange ends the
  // loop. Equal serials are not exchanged, which keeps it from running forever.
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i < myhand.size() && !swapped; ++i) {
      for (std::size_t j = i + 1; j < myhand.size(); ++j) {
        if (myhand[j]->cardSerial < myhand[i]->cardSerial) {
          swap(myhand, i, j);
          swapped = true;
          break;
        }
      }
    }
  }
  const int n = static_cast<int>(myhand.size());
  for (int i = 0; i < n; ++i) {
    BtnCard& c = *myhand[static_cast<std::size_t>(i)];
    returnCard(c);
    const auto p = match::relayout_place(match::CARDPOS_P1_HAND, i, n);
    place(c, p->x, p->y, 100, 120, true);
  }
}

// The list is not sorted here, so an index into `yourhand`, as `reveal_opponent_card` takes, also
// tells the card's place in the row.
void CardManager::yourhand_Sort() {
  const int n = static_cast<int>(yourhand.size());
  for (int i = 0; i < n; ++i) {
    BtnCard& c = *yourhand[static_cast<std::size_t>(i)];
    if (c.cardNum == 0 && c.cardType == 2) {
      returnCard(c);
    } else {
      backCard(c);
    }
    const auto p = match::relayout_place(match::CARDPOS_P2_HAND, i, n);
    // Not turned: the opponent's cards stay face down when the re-layout ends.
    place(c, p->x, p->y, yourhand_cardAnidelay, 120, false);
  }
}

void CardManager::pile_sort(bool mine) {
  const std::int32_t base = mine ? 2 : 3;
  for (std::int32_t k = 0; k < 4; ++k) {
    // Steps through the player's positions as `group` numbers them: 2, 4, 6, 8 for the local
    // player and 3, 5, 7, 9 for the opponent. `group` has a list for each of these, so the result
    // is not null.
    const std::int32_t p = base + 2 * k;
    auto& pile = *group(p);
    const int n = static_cast<int>(pile.size());
    for (int i = 0; i < n; ++i) {
      BtnCard& c = *pile[static_cast<std::size_t>(i)];
      returnCard(c);
      const auto pl = match::relayout_place(p, i, n);
      // Although the duration is 0, the depth and the second face refresh are timed events and
      // take effect only at the card's next `update`.
      place(c, pl->x, pl->y, 0, pl->depth, true);
    }
  }
  auto& animal = mine ? myanimal : youranimal;
  auto& belt = mine ? mybelt : yourbelt;
  (mine ? cardCount1 : yourcardCount1)->set_active(!animal.empty());
  (mine ? cardCount2 : yourcardCount2)->set_active(!belt.empty());
  // `tmpSpr` is null, so `GetCount` writes only the units digit for animals.
  GetCount(static_cast<int>(animal.size()), mine ? sprcardCount1 : spryourcardCount1, tmpSpr);
  GetCount(static_cast<int>(belt.size()), mine ? sprcardCount2 : spryourcardCount2,
           mine ? sprcardCount2_2 : spryourcardCount2_2);
  refresh_junk_counters();
}

void CardManager::refresh_junk_counters() {
  for (bool mine : {true, false}) {
    auto& junk = mine ? myblood : yourblood;
    std::vector<match::Serial> serials;
    for (auto* c : junk) serials.push_back(c->cardSerial);
    (mine ? cardCount3 : yourcardCount3)->set_active(!junk.empty());
    // The number comes from the rules core's count over the serials, not from the size of the
    // pile; only the counter's visibility depends on whether the pile is empty.
    GetPCount(match::junk_count(serials), mine ? sprcardCount3_1 : spryourcardCount3_1,
              mine ? sprcardCount3_2 : spryourcardCount3_2, mine ? bg1 : yourbg1, mine ? bg2 : yourbg2);
  }
}

void CardManager::myboard_Sort() { pile_sort(true); }
void CardManager::yourboard_Sort() { pile_sort(false); }

// Sets size and place with duration 0. The cards are not turned, so each keeps the picture it
// shows.
void CardManager::center_Sort() {
  const int n = static_cast<int>(center.size());
  for (int i = 0; i < n; ++i) {
    BtnCard& c = *center[static_cast<std::size_t>(i)];
    setSize(c, SIZE_CENTER);
    const auto p = match::relayout_place(match::CARDPOS_DECK, i, n);
    place(c, p->x, p->y, 0, p->depth, false);
  }
}

void CardManager::suncard_sort() {
  for (std::size_t i = 0; i < suncard.size(); ++i) {
    // `suncard_boardnum` runs parallel to `suncard` and needs an entry for each card. A card whose
    // number has no position stays where it is.
    const auto p = match::selection_position(suncard_boardnum[i]);
    if (p) suncard[i]->set_position(p->x, p->y, suncard[i]->position().z);
  }
}

// Gives the lowest slot without cards, or -1 when all twelve are taken, so check the result before
// using it as an index.
std::int32_t CardManager::CheckNotCardBoard() const {
  for (std::int32_t i = 0; i < 12; ++i) {
    if (BoardSlot[static_cast<std::size_t>(i)].lCard.empty()) return i;
  }
  return -1;
}

// Shows 7 as a units digit with the tens hidden, and 10 as units 0 and tens 1. For 0 only the
// units digit is written; `pile_sort` hides the whole counter when the pile is empty. A negative
// number or a null units sprite changes nothing.
void CardManager::GetCount(int num, platform::Sprite* sznum1, platform::Sprite* sznum2) {
  if (num < 0 || !sznum1) return;
  if (num == 0) {
    sznum1->set_sprite_name(count_digit(0));
  } else if (num <= 9) {
    sznum1->set_sprite_name(count_digit(num));
    if (sznum2) sznum2->set_active(false);
  } else {
    sznum1->set_sprite_name(count_digit(num % 10));
    if (sznum2) {
      sznum2->set_active(true);
      sznum2->set_sprite_name(count_digit(num / 10 % 10));
    }
  }
}

void CardManager::GetPCount(int num, platform::Sprite* sznum1, platform::Sprite* sznum2, platform::Node* b1,
                            platform::Node* b2) {
  // Everything is hidden first, so 0 shows no counter at all and a drop from 12 to 8 leaves no old
  // digit or background behind.
  for (platform::Node* n : {static_cast<platform::Node*>(sznum1), static_cast<platform::Node*>(sznum2), b1, b2}) {
    if (n) n->set_active(false);
  }
  // Two digits use the background `b2`, with units in `sznum1` and tens in `sznum2`: 14 shows 4
  // and 1. A single digit uses `b1` and goes into `sznum2`, not into the units sprite.
  if (num >= 10) {
    if (b2) b2->set_active(true);
    if (sznum1) {
      sznum1->set_active(true);
      sznum1->set_sprite_name(count_digit(num % 10));
    }
    if (sznum2) {
      sznum2->set_active(true);
      sznum2->set_sprite_name(count_digit(num / 10 % 10));
    }
  } else if (num >= 1) {
    if (b1) b1->set_active(true);
    if (sznum2) {
      sznum2->set_active(true);
      sznum2->set_sprite_name(count_digit(num));
    }
  }
}

void CardManager::swap(std::vector<BtnCard*>& lobj, std::size_t a, std::size_t b) {
  // An index past the end makes the call do nothing.
  if (a < lobj.size() && b < lobj.size()) std::swap(lobj[a], lobj[b]);
}

// Returns the member list itself, so changes made through the pointer move cards between the real
// groups. From 0 to 9 even values are the local player's and odd ones the opponent's.
std::vector<BtnCard*>* CardManager::group(std::int32_t p) {
  switch (p) {
    case 0: return &myhand;
    case 1: return &yourhand;
    case 2: return &mygwang;
    case 3: return &yourgwang;
    case 4: return &myanimal;
    case 5: return &youranimal;
    case 6: return &mybelt;
    case 7: return &yourbelt;
    case 8: return &myblood;
    case 9: return &yourblood;
    case 10: return &center;
    default: return nullptr;
  }
}

std::vector<BtnCard*> CardManager::all_objects() const {
  std::vector<BtnCard*> out;
  for (const auto& c : _cards) out.push_back(c.get());
  for (const auto& c : mybombcard) out.push_back(c.get());
  for (const auto& c : yourbombcard) out.push_back(c.get());
  return out;
}

void CardManager::update(double now) {
  // Walks a copy of the pointers, so the owning lists may grow meanwhile. A card must not be
  // destroyed from within an update, as its pointer could still be ahead in the copy.
  for (BtnCard* c : all_objects()) c->update(now);
}

}  // namespace gostop::table
