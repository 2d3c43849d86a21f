/*
 * Holds the game screen together: it builds the ui and the managers for cards, effects, dialogs
 * and results, and passes them a common time each frame. Calls from the match flow become card
 * moves, turn marks, scores and results, mostly by handing them to those managers. Scores are
 * counted from the bound match model, not from the card objects on screen. check_settled compares
 * the screen with that model once all movement has ended.
 */
#include "table/scene/game_table.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "app/sound/sound_settings.h"
#include "match/score/score_rules.h"
#include "match/table/layout.h"
#include "platform/ui/button.h"
#include "table/scene/game_ui.h"

namespace gostop::table {

namespace {

// Every button of the game screen clicks with the app's button sound.
void give_click_sound(platform::Node& node) {
  if (auto* b = node.as<platform::Button>()) b->set_click_sound(std::string(app::kButtonClickClip));
  for (const auto& child : node.children()) give_click_sound(*child);
}

}  // namespace

// The managers hold references to each other, and main and cards each take the other, so one is
// built before the other exists. Their constructors may keep these references but must not call
// through them.
GameTable::GameTable(app::AppContext& app_, platform::Runtime& runtime_, platform::Node& scene_ui,
                     platform::RoutineOwner& routines_, app::ScreenServices* services_)
    : app(app_),
      runtime(runtime_),
      routines(routines_),
      services(services_),
      context(app_, runtime_, routines_),
      requests(context.requests),
      ui(build_game_ui(scene_ui)),
      main(context, cards, ani, popup, ui),
      cards(context, main, ani, ui),
      ani(context, main, cards, ui),
      popup(context, main, ani, result, ui),
      result(context, ui),
      capture(context, main, cards, ani) {
  // The game plays no music; every button clicks at the effect volume.
  app.sound.stop(app::SOUND::kMusic);
  // Reaches only buttons that exist now; one added to the ui later gets no click sound from here.
  give_click_sound(ui);
  apply_sound_settings(app.sound, app.config);
  main.show_stake();
  // Added last, so the first update finds everything built. The hook captures this, so the table
  // must stay at its address while the hook is registered.
  hook_ = runtime.hooks().add(kUpdateOrder, [this] { update(); });
}

GameTable::~GameTable() = default;

void GameTable::update() {
  // The time is read once, so all four managers work with the same moment within a frame.
  const double t = now();
  cards.update(t);
  ani.update(t);
  popup.update(t);
  result.update(t);
}

// Brings the table back to its state before a deal. With bSun set, the deck's initialisation is
// skipped, and clear_signs is told of it too.
void GameTable::GameClear(bool bSun) {
  // The objects are destroyed while the list still points to them; the lists are cleared right
  // after, so no dead pointer stays behind.
  for (auto* s : cards.suncard) cards.container().destroy_child(*s);
  cards.suncard.clear();
  cards.suncard_boardnum.clear();
  main.clear_signs(bSun);
  ani.reset();
  popup.InitPOPUP();
  main.clear_counters();
  nMyNowScore = nYouNowScore = 0;
  cards.pos.clear();
  cards.InitCard();
  cards.cardSet();
  if (!bSun) cards.dackCardInit();
  cards.myboard_Sort();
  cards.yourboard_Sort();
}

void GameTable::run_moves(const std::vector<match::stCARDMOVE>& moves, bool bDivide) {
  // All moves are queued before DelaySort receives the same list.
  for (const auto& m : moves) main.queue_move(m);
  main.DelaySort(moves, bDivide);
}

void GameTable::start_turn(bool local, const std::vector<match::HandMarks>& marks, std::int32_t seconds) {
  // turnUser takes no argument, so the sign has to be set before the call: 0 for the local player,
  // 1 for the opponent.
  main.turnSign = local ? 0 : 1;
  main.turnUser();
  if (local) {
    // A card without marks of its own shows none.
    std::vector<match::HandMarks> every = marks;
    // Also cuts a list that is too long: 10 marks for a hand of 7 cards leave the first 7.
    every.resize(cards.myhand.size());
    main.show_hand_marks(every);
  }
  ani.SetTimer(seconds);
}

void GameTable::show_result(bool win, std::int32_t score, std::int32_t ms) {
  // ResultSet is not given the score, so it must be stored first.
  result.nScore = score;
  result.ResultSet(ms, win);
}

// Returns at once; the score is counted and shown after fDelay.
void GameTable::SetMyScore(float fDelay, bool bCheckResult) { routines.start(score_routine(true, fDelay, bCheckResult)); }

void GameTable::SetYouScore(float fDelay, bool bCheckResult) {
  routines.start(score_routine(false, fDelay, bCheckResult));
}

platform::Routine GameTable::score_routine(bool mine, double delay, bool bCheckResult) {
  co_await platform::wait_realtime(delay);
  // The model is fetched after the wait, so the score counts the piles as they are then. If no
  // model is bound by that time, the routine ends and the old score stays.
  const match::Table* bound = context.model();
  if (!bound) co_return;
  const match::Side s = mine ? match::Side::local : match::Side::opponent;
  const match::PilesView piles{bound->pile(s, match::Kind::bright), bound->pile(s, match::Kind::animal),
                               bound->pile(s, match::Kind::ribbon), bound->pile(s, match::Kind::junk)};
  const match::PileScore score = match::score_of(piles);
  // The lines are appended to the result, so asking for them twice in one match would list them
  // twice unless the result is emptied between.
  if (bCheckResult) result.append_score_lines(match::dialog_label(score.lines));
  main.show_score(mine, score.points);
  (mine ? nMyNowScore : nYouNowScore) = score.points;
}

namespace {

std::vector<match::Serial> serials_of(const std::vector<BtnCard*>& list) {
  std::vector<match::Serial> out;
  for (auto* c : list) out.push_back(c->cardSerial);
  return out;
}

std::string join(const std::vector<match::Serial>& v) {
  std::ostringstream o;
  for (std::size_t i = 0; i < v.size(); ++i) o << (i ? "," : "") << v[i];
  return o.str();
}

bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

// Returns one text listing every mismatch found, or an empty one if the screen agrees with itself
// and the model. It changes nothing, and a card still moving counts as a mismatch.
std::string GameTable::check_settled() const {
  std::ostringstream err;
  const CardManager& cm = cards;
  // Every object in exactly one list; every list entry a living object.
  std::map<const BtnCard*, int> seen;
  for (std::int32_t p = 0; p <= 10; ++p) {
    for (BtnCard* c : *cm.group(p)) ++seen[c];
  }
  // The board is not one of groups 0 to 10, so it is counted separately.
  for (BtnCard* c : cm.board) ++seen[c];
  const auto objects = cm.all_objects();
  for (BtnCard* c : objects) {
    // Testing with count first matters: seen[c] alone would insert a missing card and spoil the
    // size comparison below. A result of 0 means the card is in no list, 2 that it is in two.
    const int n = seen.count(c) ? seen[c] : 0;
    if (n != 1) err << c->node().name() << " is in " << n << " lists; ";
    if (c->busy()) err << c->node().name() << " is still moving; ";
  }
  if (seen.size() != objects.size()) err << "a list holds an object that does not exist; ";
  std::size_t in_slots = 0;
  for (int s = 0; s < 12; ++s) {
    const auto& slot = cm.BoardSlot[static_cast<std::size_t>(s)];
    in_slots += slot.lCard.size();
    for (std::size_t i = 0; i < slot.lCard.size(); ++i) {
      BtnCard* c = slot.lCard[i];
      if (std::find(cm.board.begin(), cm.board.end(), c) == cm.board.end()) err << "slot card not on the board; ";
      if (c->boardnum != s) err << "card in slot " << s << " says slot " << c->boardnum << "; ";
      const platform::Vec3 at = c->node().position();
      // Cards in a slot are fanned 17 to the right each, so the third card must lie 34 from the
      // slot's x.
      if (!near(at.x, slot.fSlotPosX + 17.0f * static_cast<float>(i)) || !near(at.y, slot.fSlotPosY)) {
        err << "card " << c->cardSerial << " of slot " << s << " at (" << at.x << ", " << at.y << "); ";
      }
    }
  }
  if (in_slots != cm.board.size()) err << "board and slots differ; ";
  // Places of the hands, the piles and the deck.
  for (std::int32_t p = 0; p <= 10; ++p) {
    const auto& list = *cm.group(p);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto place = match::relayout_place(p, static_cast<int>(i), static_cast<int>(list.size()));
      const platform::Vec3 at = list[i]->node().position();
      // A group place that relayout_place does not supply is not checked.
      if (place && (!near(at.x, place->x) || !near(at.y, place->y))) {
        err << "card " << list[i]->cardSerial << " of group " << p << " at (" << at.x << ", " << at.y
            << ") instead of (" << place->x << ", " << place->y << "); ";
      }
    }
  }
  // Faces and sizes: the local hand, the piles and the board face up, the opponent's hand and the
  // deck face down; each group at its drawn size.
  const auto check_look = [&](const std::vector<BtnCard*>& list, bool face_up, float width, const char* group) {
    for (BtnCard* c : list) {
      const std::string want = match::card_picture(face_up ? c->cardSerial : match::kFaceDown);
      if (c->part("card").sprite_name() != want) {
        err << group << " card " << c->cardSerial << " shows " << c->part("card").sprite_name() << "; ";
      }
      // Width is the scale times 85, so a board card 60 wide needs a scale of about 0.706.
      if (!near(c->node().scale().x * 85.0f, width)) {
        err << group << " card " << c->cardSerial << " drawn " << c->node().scale().x * 85.0f << " wide; ";
      }
    }
  };
  check_look(cm.myhand, true, 110, "local hand");
  check_look(cm.yourhand, false, 23, "opponent hand");
  check_look(cm.center, false, 60, "deck");
  check_look(cm.board, true, 60, "board");
  for (std::int32_t p = 2; p <= 9; ++p) check_look(*cm.group(p), true, 48, "pile");
  const match::Table* bound = context.model();
  // Without a bound model only the checks of the screen itself apply.
  if (bound) {
    std::vector<match::Serial> myhand = serials_of(cm.myhand);
    // The comparison includes order: the same cards in another order are reported. The opponent's
    // hand and the deck are compared by number of cards only.
    if (myhand != bound->hand(match::Side::local)) {
      err << "local hand " << join(myhand) << " but the model holds " << join(bound->hand(match::Side::local))
          << "; ";
    }
    if (cm.yourhand.size() != bound->hand(match::Side::opponent).size()) err << "opponent hand size differs; ";
    for (std::int32_t p = 2; p <= 9; ++p) {
      auto pile = serials_of(*cm.group(p));
      if (pile != bound->pile(p)) err << "pile " << p << " " << join(pile) << " but the model holds " << join(bound->pile(p)) << "; ";
    }
    for (int s = 0; s < 12; ++s) {
      auto slot = serials_of(cm.BoardSlot[static_cast<std::size_t>(s)].lCard);
      if (slot != bound->slots[static_cast<std::size_t>(s)]) {
        err << "slot " << s << " " << join(slot) << " but the model holds "
            << join(bound->slots[static_cast<std::size_t>(s)]) << "; ";
      }
    }
    if (cm.center.size() != bound->deck.size()) err << "deck size differs; ";
  }
  return err.str();
}

GameTable& build_game_scene(app::AppContext& app, platform::Scene& scene, app::ScreenServices& services) {
  // The table is built inside the scene with the scene's own runtime, ui and routines, and the
  // caller gets a reference to it.
  return scene.emplace<GameTable>(app, scene.runtime(), scene.ui(), scene.routines(), &services);
}

}  // namespace gostop::table
