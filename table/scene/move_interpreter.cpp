// The move interpreter of GameMain: one card-move record taken out of its source group, put into its
// destination group and animated there; and the bookkeeping that pairs moves with their timing.
#include <algorithm>

#include "app/sound/sound_idx.h"
#include "match/table/layout.h"
#include "table/cards/card_manager.h"
#include "table/scene/scene_controller.h"
#include "table/scene/table_context.h"

namespace gostop::table {

namespace {

// An empty queue yields 0, so a move with no registered delay starts at once instead of failing.
float pop_front(std::deque<float>& d) {
  if (d.empty()) return 0;
  const float v = d.front();
  d.pop_front();
  return v;
}

// Reads the next delay without consuming it; the caller pops it after the animation has been
// started.
float front(const std::deque<float>& d) { return d.empty() ? 0.0f : d.front(); }

// Unlinks the first card with this serial. The list holds plain pointers, so erasing leaves the
// card object alive for the caller to put into another group.
BtnCard* take(std::vector<BtnCard*>& list, match::Serial serial) {
  auto it = std::find_if(list.begin(), list.end(), [&](BtnCard* c) { return c->cardSerial == serial; });
  if (it == list.end()) return nullptr;
  BtnCard* c = *it;
  list.erase(it);
  return c;
}

}  // namespace

// Finds the moved card by its serial and unlinks it from its group's list. Null means the group
// has no such card, or the position is not one handled here; moveCard then logs and drops the
// move.
BtnCard* GameMain::take_from_source(const match::stCARDMOVE& move) {
  auto& cm = cards_;
  const match::Serial serial = move.serial();
  switch (move.nFROM_POS) {
    case match::CARDPOS_P1_HAND: {
      BtnCard* c = take(cm.myhand, serial);
      if (c) c->hide_hand_marks();
      return c;
    }
    case match::CARDPOS_P2_HAND: {
      // The opponent's cards are face down: the serial goes into the last card that is not a dummy
      // (looking at most three cards back).
      auto& hand = cm.yourhand;
      // If all the cards looked at are dummies, nothing is renamed, and take below succeeds only
      // if some card already carries the serial.
      for (std::size_t back = 1; back <= 3 && back <= hand.size(); ++back) {
        BtnCard* c = hand[hand.size() - back];
        if (c->cardSerial != match::kBombDummy) {
          c->cardSerial = serial;
          break;
        }
      }
      BtnCard* c = take(hand, serial);
      if (c) {
        // This hand closes its gap at once. The local hand is not re-sorted here; DelaySort
        // schedules that for after the move.
        cm.returnCard(*c);
        cm.yourhand_Sort();
      }
      return c;
    }
    case match::CARDPOS_DECK: {
      auto& deck = cm.center;
      // A face-down deck card has no identity yet, so the one nearest the back is given the move's
      // serial before the search. A move that is itself face down skips this and takes the last
      // face-down card as it is.
      if (serial != match::kFaceDown) {
        for (auto it = deck.rbegin(); it != deck.rend(); ++it) {
          if ((*it)->cardSerial == match::kFaceDown) {
            (*it)->cardSerial = serial;
            break;
          }
        }
      }
      for (auto it = deck.rbegin(); it != deck.rend(); ++it) {
        if ((*it)->cardSerial == serial) {
          BtnCard* c = *it;
          // A reverse iterator's base() lies one past its element, hence the next(). With 3 cards
          // and the match at rbegin(), base() is end() and next(it).base() is index 2, the card
          // itself.
          deck.erase(std::next(it).base());
          return c;
        }
      }
      return nullptr;
    }
    case match::CARDPOS_SLOT: {
      BtnCard* c = take(cm.board, serial);
      if (!c) return nullptr;
      // The slot keeps its own record of its cards, so it must be told too. boardnum is left
      // unchanged on the card, because DelaySort later reads it to find the slot to re-sort.
      if (c->boardnum >= 0 && c->boardnum < 12) {
        cm.BoardSlot[static_cast<std::size_t>(c->boardnum)].get_Card(serial, move);
      }
      return c;
    }
    default:
      if (match::is_pile_pos(move.nFROM_POS)) return take(*cm.group(move.nFROM_POS), serial);
      return nullptr;
  }
}

// Appends the card to its destination's list and, for hands and piles, starts the animation from
// where it now stands. Delays are taken in queue order, so DelayCardSet must have registered the
// moves in the order they are carried out.
void GameMain::land_in_group(BtnCard& card, const match::stCARDMOVE& move) {
  auto& cm = cards_;
  const std::int32_t to = move.nTO_POS;
  const platform::Vec3 at = card.node().position();
  if (to == match::CARDPOS_P1_HAND || to == match::CARDPOS_P2_HAND) {
    const bool mine = to == match::CARDPOS_P1_HAND;
    auto& hand = mine ? cm.myhand : cm.yourhand;
    auto& delays = mine ? fMyhandDelay : fYourhandDelay;
    // The card joins the list before the landing place is computed, since the place depends on the
    // size including it: the first card of an empty hand asks for place 1.
    hand.push_back(&card);
    cm.setSize(card, mine ? SIZE_MYHAND : SIZE_YOURHAND);
    const auto p = match::landing_place(to, static_cast<int>(hand.size()));
    card.MoveToPosition(at.x, at.y, p->x, p->y, mine ? cm.myhand_cardAnidelay : cm.yourhand_cardAnidelay,
                        front(delays), true, 120, false);
    pop_front(delays);
  } else if (match::is_pile_pos(to)) {
    // Even pile positions belong to the local player and odd ones to the opponent; DelayCardSet
    // and DelaySort rely on the same parity.
    const bool mine = to % 2 == 0;
    auto& pile = *cm.group(to);
    auto& delays = mine ? fMyBoardDelay : fYourBoardDelay;
    pile.push_back(&card);
    cm.setSize(card, mine ? SIZE_MYBOARD : SIZE_YOURBOARD);
    const int n = static_cast<int>(pile.size());
    const auto p = match::landing_place(to, n);
    card.MoveToPosition(at.x, at.y, p->x, p->y, mine ? cm.myboard_cardAnidelay : cm.yourboard_cardAnidelay,
                        front(delays), true, n + 50, false);
    pop_front(delays);
  } else if (to == match::CARDPOS_DECK) {
    // A deck card only joins the list here; its placing is left to the sort that DelaySort
    // schedules.
    cm.center.push_back(&card);
  } else if (to == match::CARDPOS_SLOT) {
    cm.board.push_back(&card);
    // moveCard has already limited the index to 0..11, so it can be used on BoardSlot unchecked.
    card.boardnum = move.nBOARDINDEX;
    cm.BoardSlot[static_cast<std::size_t>(move.nBOARDINDEX)].add_Card(card, move);
  }
}

// Carries out one move: checks, sound, then either the dummy-card branch or take_from_source
// followed by land_in_group, and last the follow-ups that depend on the source and destination.
void GameMain::moveCard(const match::stCARDMOVE& move) {
  auto& cm = cards_;
  auto& log = ctx_.app.log;
  const std::int32_t type = move.nMOVETYPE;
  if (move.nFROM_POS < 0 || move.nFROM_POS > 11) {
    log.line("moveCard: source " + std::to_string(move.nFROM_POS) + " is not carried out");
    return;
  }
  // Checked before anything is taken, so a bad slot number leaves the card in its source group.
  if (move.nTO_POS == match::CARDPOS_SLOT && (move.nBOARDINDEX < 0 || move.nBOARDINDEX > 11)) {
    log.line("moveCard: board slot " + std::to_string(move.nBOARDINDEX) + " is not carried out");
    return;
  }
  const float start_s = static_cast<float>(move.nSTARTDELAY) / 1000.0f;
  auto& sound = ctx_.app.sound;
  // The sound is scheduled with the move's start delay in seconds, so 300 ms becomes 0.3. Dealing
  // moves make no sound here.
  if (type == match::CARDMOVE_TURN || type == match::CARDMOVE_TURN_BBUCK || type == match::CARDMOVE_TURN_THROW) {
    sound.play(1, app::SOUNDIDX::NS_CARD_TURN, start_s, false, -1);
  } else if (type != match::CARDMOVE_DIVIDE) {
    sound.play(1, app::SOUNDIDX::NS_CARD_MOVE, start_s, false, -1);
  }

  if (type == match::CARDMOVE_DELETE || type == match::CARDMOVE_CREATE) {
    // Dummy cards come from no source group, so turnSign decides whose hand changes: 0 the local
    // player's, 1 the opponent's.
    if (turnSign != 0 && turnSign != 1) return;
    const bool mine = turnSign == 0;
    auto& hand = mine ? cm.myhand : cm.yourhand;
    auto& dummies = mine ? cm.mybombcard : cm.yourbombcard;
    auto& delays = mine ? fMyhandDelay : fYourhandDelay;
    if (type == match::CARDMOVE_DELETE) {
      if (dummies.empty()) return;
      BtnCard* dummy = dummies.back().get();
      // The hand holds a plain pointer to the dummy, so it is removed and the hand re-sorted
      // before destroy_dummy runs; otherwise the hand would still refer to it.
      std::erase(hand, dummy);
      if (mine) {
        cm.myhand_Sort();
      } else {
        cm.yourhand_Sort();
      }
      cm.destroy_dummy(*dummy, mine);
    } else {
      cm.bombCard(mine);
      // bombCard appends the new dummy to this list, so the last element is the one to add to the
      // hand.
      BtnCard& dummy = *dummies.back();
      cm.setSize(dummy, mine ? SIZE_MYHAND : SIZE_YOURHAND);
      hand.push_back(&dummy);
      if (mine) {
        cm.myhand_Sort();
      } else {
        cm.yourhand_Sort();
      }
    }
    // This branch never reaches land_in_group, so the hand's front delay is dropped here to keep
    // it from being applied to a later card.
    pop_front(delays);
    return;
  }

  BtnCard* card = take_from_source(move);
  if (!card) {
    log.line("moveCard: card " + std::to_string(move.serial()) + " is not in group " +
             std::to_string(move.nFROM_POS));
    return;
  }
  land_in_group(*card, move);

  const std::int32_t from = move.nFROM_POS;
  const std::int32_t to = move.nTO_POS;
  if ((from == match::CARDPOS_P1_10 && to == match::CARDPOS_P1_P) ||
      (from == match::CARDPOS_P2_10 && to == match::CARDPOS_P2_P)) {
    card->set_face_depth(150);
  }
  // Start plus playing time, in seconds: 300 ms and 500 ms give 0.8, the moment the card arrives.
  const float settle = static_cast<float>(move.nSTARTDELAY + move.nPLAYINGTIME) / 1000.0f;
  // A card passing between the players leaves a gap on the giving side. DelaySort re-sorts piles
  // only for the receiving side, so the giver's are sorted here on arrival.
  if (from == match::CARDPOS_P1_P && to == match::CARDPOS_P2_P) {
    ctx_.routines.start(sort_after(settle, 0));
    card->set_face_depth(150);
  } else if (from == match::CARDPOS_P2_P && to == match::CARDPOS_P1_P) {
    ctx_.routines.start(sort_after(settle, 1));
    card->set_face_depth(150);
  }
  if (from == match::CARDPOS_P1_10 || from == match::CARDPOS_P2_10 || from == match::CARDPOS_P1_P ||
      from == match::CARDPOS_P2_P) {
    cm.refresh_junk_counters();
  }
}

// The arguments are taken by value and so survive the wait, but cards_ is reached through this
// object, which must still exist when the routine resumes.
platform::Routine GameMain::sort_after(double seconds, int what) {
  co_await platform::wait(seconds);
  if (what == 0) {
    cards_.myboard_Sort();
  } else {
    cards_.yourboard_Sort();
  }
}

// Registers a move's timing by destination for land_in_group to use. Start delays are queued per
// move in milliseconds, while the playing time is a single value per group that each later
// registration overwrites.
void GameMain::DelayCardSet(const match::stCARDMOVE& move) {
  auto& cm = cards_;
  const float start = static_cast<float>(move.nSTARTDELAY);
  const float playing = static_cast<float>(move.nPLAYINGTIME);
  switch (move.nTO_POS) {
    case match::CARDPOS_P1_HAND:
      fMyhandDelay.push_back(start);
      cm.myhand_cardAnidelay = playing;
      break;
    case match::CARDPOS_P2_HAND:
      fYourhandDelay.push_back(start);
      cm.yourhand_cardAnidelay = playing;
      break;
    case match::CARDPOS_SLOT:
      // No start delay is queued for slots, because add_Card receives the whole move.
      cm.board_cardAnidelay = playing;
      break;
    case match::CARDPOS_DECK:
      fCenterDelay.push_back(start);
      break;
    case match::CARDPOS_WAIT:
      fWaitDelay.push_back(start);
      break;
    default:
      if (match::is_pile_pos(move.nTO_POS)) {
        if (move.nTO_POS % 2 == 0) {
          fMyBoardDelay.push_back(start);
          cm.myboard_cardAnidelay = playing;
        } else {
          fYourBoardDelay.push_back(start);
          cm.yourboard_cardAnidelay = playing;
        }
      }
      break;
  }
}

// Schedules the re-layouts a batch of moves needs, each timed by the last matching move in list
// order, not by the one that ends latest. Groups the batch does not touch are left alone.
void GameMain::DelaySort(const std::vector<match::stCARDMOVE>& moves, bool bDivide) {
  auto& cm = cards_;
  const auto last = [&](auto pred) -> const match::stCARDMOVE* {
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
      if (pred(*it)) return &*it;
    }
    return nullptr;
  };
  const auto end_s = [](const match::stCARDMOVE& m) {
    return static_cast<float>(m.nSTARTDELAY + m.nPLAYINGTIME) / 1000.0f;
  };
  if (!bDivide) {
    if (auto* m = last([](const auto& x) { return x.nTO_POS == match::CARDPOS_P1_HAND; })) {
      cm.sorting(match::CARDPOS_P1_HAND, end_s(*m) + 0.2f);
    }
  }
  // The extra 0.2 s lets the move finish first: a start of 300 ms and a playing time of 500 ms
  // sort the hand after 1.0 s.
  if (auto* m = last([](const auto& x) { return x.nFROM_POS == match::CARDPOS_P1_HAND; })) {
    cm.sorting(match::CARDPOS_P1_HAND, end_s(*m) + 0.2f);
  }
  if (auto* m = last([](const auto& x) { return x.nTO_POS == match::CARDPOS_P2_HAND; })) {
    cm.sorting(match::CARDPOS_P2_HAND, end_s(*m));
  }
  if (auto* m = last([](const auto& x) { return x.nTO_POS == match::CARDPOS_DECK; })) {
    cm.sorting(match::CARDPOS_DECK, end_s(*m));
  }
  if (auto* m = last([](const auto& x) { return match::is_pile_pos(x.nTO_POS) && x.nTO_POS % 2 == 0; })) {
    // One call stands for the whole side, whichever of its piles received the card.
    cm.sorting(match::CARDPOS_P1_KWANG, end_s(*m));
  }
  if (auto* m = last([](const auto& x) { return match::is_pile_pos(x.nTO_POS) && x.nTO_POS % 2 == 1; })) {
    cm.sorting(match::CARDPOS_P2_KWANG, end_s(*m));
  }
  // The search covers every card object rather than the board list, since moveCard may already
  // have moved the card elsewhere. Only the slot of the last departing card is re-sorted.
  if (auto* m = last([](const auto& x) { return x.nFROM_POS == match::CARDPOS_SLOT; })) {
    // The slot the card left: the card object keeps the number of the slot it lay in.
    for (BtnCard* c : cm.all_objects()) {
      if (c->cardSerial == m->serial()) {
        if (c->boardnum >= 0 && c->boardnum < 12) {
          // The slot's sort takes milliseconds, unlike cm.sorting, so the seconds are scaled back.
          cm.BoardSlot[static_cast<std::size_t>(c->boardnum)].sort(1000.0f * end_s(*m));
        }
        break;
      }
    }
  }
  if (auto* m = last([](const auto& x) { return x.nTO_POS == match::CARDPOS_SLOT; })) {
    // An arrival re-sorts all the slots, not just the one that received the card.
    for (auto& s : cm.BoardSlot) s.sort(1000.0f * end_s(*m));
  }
}

}  // namespace gostop::table
