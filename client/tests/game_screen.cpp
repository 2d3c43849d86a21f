/*
 * Works out, from what a client shows at the moment, which button a player would click next, and
 * describes the screen in words for messages. next_click deals with dialogs common to all scenes
 * first, then hands over to the lobby or the table. Its answer has three forms: a button with the
 * reason for it, a problem when something must be clicked and cannot be, or an empty result when
 * there is nothing to do but wait. Nothing here clicks or runs frames; the caller does that and
 * asks again, since buttons belong to the current scene.
 */
#include "client/tests/game_screen.h"

#include "client/tests/window_mouse.h"
#include "lobby/lobby_screen.h"
#include "table/flow/game_manager.h"

namespace gostop::client::testing {

namespace {

// A decision dialog of the table and the action of the button the player takes in it.
struct Decision {
  // A pointer to a member, not to a node: the table can be a compile-time constant and is applied
  // to the popup of whichever game is running.
  platform::Node* table::POPUP::*dialog;
  const char* action;
  const char* what;
};

// The order counts: in_game answers the first entry whose dialog shows and leaves any other for a
// later call. The action must match the button's handler exactly, including upper and lower case.
constexpr Decision kDecisions[] = {
    {&table::POPUP::objDUWGO, "ONSTOP", "Go/Stop: stop"},
    {&table::POPUP::objDUWGET, "ONLEFTCARD", "capture choice: the left card"},
    {&table::POPUP::objDUW9P, "ON9PEEYES", "ninth month: yes"},
    {&table::POPUP::objDUWKEEPGOING, "ONKEEPGOINGSTOP", "four cards: stop"},
    {&table::POPUP::objDUWSHAKE, "ONSHAKEYES", "shake: yes"},
};

// Notices are only mentioned in the description; no click is ever derived from them.
constexpr const char* kNotices[] = {"objSHAKED", "objMISSION", "objPWCGOSTOP", "objPWCPEE", "objPWCGET", "obj_4Card"};

// Searches the node itself and then its children depth first, so the first match in tree order
// wins. Hidden buttons are found too; clickable sorts those out. Returns null if no handler
// carries the action.
const platform::Button* button_with_action(const platform::Node& node, const std::string& action) {
  if (const auto* b = node.as<platform::Button>()) {
    for (const platform::ClickHandler& h : b->handlers()) {
      if (h.action == action) return b;
    }
  }
  for (const auto& child : node.children()) {
    if (const platform::Button* found = button_with_action(*child, action)) return found;
  }
  return nullptr;
}

// Null counts as not shown, so results of child or find can be passed in unchecked.
bool shown(const platform::Node* node) { return node && node->active_in_hierarchy(); }

// Something must be clicked and cannot be.
NextClick stuck(std::string problem) {
  NextClick next;
  next.problem = std::move(problem);
  return next;
}

// The button to click if it shows; else the problem.
NextClick clickable(const platform::Button* button, std::string why) {
  // The reason is moved only when the button is usable; otherwise it becomes the start of the
  // problem text. A missing button for the shake dialog gives "shake: yes: no such button".
  NextClick next;
  if (button && WindowMouse::shown_rect(*button)) {
    next.button = button;
    next.why = std::move(why);
  } else {
    next.problem = why + ": " + (button ? button->path() + " shows nowhere on the screen" : "no such button");
  }
  return next;
}

// Dialogs the lobby opens by itself, and the button the player answers each with.
struct LobbyDialog {
  const char* name;
  const char* action;
  const char* what;
};

// A dialog that opens by itself in the lobby needs a row here; without one, in_lobby reports it as
// a problem instead of answering it.
constexpr LobbyDialog kLobbyDialogs[] = {
    {"P_MARKETING", "OnStart", "marketing consent: agree to the chosen ones (none)"},
};

// Dialogs come before rooms because they cover the list. The first row of the wanted type decides:
// while it is locked the answer is to wait, and only a type without any row is a problem.
NextClick in_lobby(Client& client, app::ScreenServices& screen, int room_type) {
  lobby::LobbyScreen* lobby = client.lobby().g_Instance;
  if (!lobby) return {};
  if (const platform::Node* top = screen.popups.topmost()) {
    for (const LobbyDialog& d : kLobbyDialogs) {
      // The topmost node may be the dialog itself or a direct child of it, so the name is also
      // compared one level up.
      if (top->name() == d.name || (top->parent() && top->parent()->name() == d.name)) {
        return clickable(button_with_action(*top, d.action), d.what);
      }
    }
    return stuck("an unexpected dialog covers the lobby: " + top->path());
  }
  for (const auto& row : lobby->manager.RoomList) {
    if (row->nRoomType != room_type) continue;
    // The rows unlock once the lobby knows the money (the deadline tells a room that never does).
    if (!row->enterable()) return {};
    return clickable(&row->btn_Room, "room " + std::to_string(room_type));
  }
  return stuck("the lobby lists no room " + std::to_string(room_type));
}

// The checks run from what blocks the table to what is optional: a shown result ends the clicking,
// an open decision comes before any card, and a hand card is considered only when no first-player
// pick is pending.
NextClick in_game(table::flow::GameManager& gm) {
  table::GameTable& t = gm.table();
  if (t.result.shown()) return {};
  for (const Decision& d : kDecisions) {
    const platform::Node* dialog = t.popup.*(d.dialog);
    if (!shown(dialog)) continue;
    return clickable(button_with_action(*dialog, d.action), d.what);
  }
  // The first-player pick: while the selection runs (its timer shows) and this player has not picked.
  const auto& sun = t.cards.suncard;
  if (!sun.empty() && shown(t.ani.TIMER)) {
    bool picked = false;
    // One marked card is enough to count this player's pick as made; after that the code falls
    // through to the turn check.
    for (const platform::Button* card : sun) picked = picked || shown(card->child("myPickCard"));
    if (!picked) {
      NextClick next;
      for (std::size_t i = 0; i < sun.size(); ++i) {
        // Disabled cards and the one the opponent took are left out. The first free card becomes
        // the suggestion and all free ones go into choices: with card 0 taken and 1 and 2 free,
        // the button is card 1 and the choices are 1 and 2.
        if (!sun[i]->enabled() || shown(sun[i]->child("yourPickCard"))) continue;
        if (next.choices.empty()) next = clickable(sun[i], "selection card " + std::to_string(t.cards.suncard_boardnum[i]));
        next.choices.push_back(sun[i]);
      }
      if (!next.choices.empty()) return next;
    }
  }
  // Zero is the only value treated as this player's turn.
  if (t.main.turnSign != 0) return {};
  // A card at rest: first one the table marks as taking a board card, else any.
  std::vector<const platform::Button*> choices;
  table::BtnCard* chosen = nullptr;
  for (table::BtnCard* card : t.cards.myhand) {
    if (!card->touchable() || card->busy()) continue;
    choices.push_back(&card->node());
    // The first usable card is the fallback and gives way only to a marked one; a marked card is
    // never replaced. In a hand of plain, marked, marked, the second card is chosen.
    if (!chosen || (card->mark_shown("livecard") && !chosen->mark_shown("livecard"))) chosen = card;
  }
  if (!chosen) return {};
  NextClick next = clickable(&chosen->node(), "hand card " + std::to_string(chosen->cardSerial));
  // Set after clickable, which returns a fresh result. The list includes the chosen card, so a
  // caller may pick any usable card instead.
  next.choices = std::move(choices);
  return next;
}

}  // namespace

NextClick next_click(Client& client, int room_type) {
  app::ScreenServices* screen = client.screen();
  if (!screen) return {};  // between scenes
  const std::string& scene = client.runtime().scenes().current_name();
  if (scene == Client::kLogin) return {};  // the scripted player of --id logs in
  // Checked before the loading overlay, so a message is answered even while a request is still
  // waiting.
  if (screen->msg.is_open()) return clickable(&screen->msg.btn_OK, "message \"" + screen->msg.lb_Msg.text() + "\": OK");
  if (screen->choice.is_open()) return stuck("an unexpected question: \"" + screen->choice.lb_Msg.text() + "\"");
  if (screen->loading.IsLoadingActive()) return {};  // a request waits for its answer
  if (scene == Client::kLobby) return in_lobby(client, *screen, room_type);
  if (scene == Client::kGame && client.match().g_Instance) return in_game(*client.match().g_Instance);
  return {};
}

bool result_dialog_shown(Client& client) {
  if (client.runtime().scenes().current_name() != Client::kGame) return false;
  table::flow::GameManager* gm = client.match().g_Instance;
  return gm && gm->table().result.shown();
}

// Tells whether the selection is running at all. Unlike in_game, it stays true after this player
// has picked, as long as the cards and the timer are there.
bool first_player_pick_open(Client& client) {
  if (client.runtime().scenes().current_name() != Client::kGame) return false;
  table::flow::GameManager* gm = client.match().g_Instance;
  return gm && !gm->table().cards.suncard.empty() && shown(gm->table().ani.TIMER);
}

// Callable in any scene, also between scenes when there are no screen services. Table details are
// added only in the game scene with a live game; otherwise the text ends after the dialogs.
std::string describe_screen(Client& client) {
  std::string text = "scene \"" + client.runtime().scenes().current_name() + "\"";
  if (app::ScreenServices* screen = client.screen()) {
    if (screen->loading.IsLoadingActive()) text += "; the loading overlay shows";
    if (screen->msg.is_open()) text += "; message dialog \"" + screen->msg.lb_Msg.text() + "\"";
    if (screen->choice.is_open()) text += "; choice dialog \"" + screen->choice.lb_Msg.text() + "\"";
    if (const platform::Node* top = screen->popups.topmost()) text += "; topmost dialog " + top->path();
  }
  table::flow::GameManager* gm = client.match().g_Instance;
  if (client.runtime().scenes().current_name() != Client::kGame || !gm) return text;
  table::GameTable& t = gm->table();
  int touchable = 0;
  for (const table::BtnCard* card : t.cards.myhand) touchable += card->touchable() ? 1 : 0;
  text += "; opponent " + std::to_string(gm->nYou_Unique) + ", turn sign " + std::to_string(t.main.turnSign) +
          ", turns " + std::to_string(gm->nTurn) + ", hand " + std::to_string(t.cards.myhand.size()) + " (" +
          std::to_string(touchable) + " touchable), opponent's hand " + std::to_string(t.cards.yourhand.size()) +
          ", board " + std::to_string(t.cards.board.size()) + ", deck " + std::to_string(t.cards.center.size()) +
          ", selection cards " + std::to_string(t.cards.suncard.size());
  if (shown(t.ani.TIMER)) text += ", the turn timer shows";
  if (t.main.bMyAutoMode) text += ", auto mode is on";
  for (const Decision& d : kDecisions) {
    if (shown(t.popup.*(d.dialog))) text += "; dialog " + (t.popup.*(d.dialog))->path();
  }
  for (const char* notice : kNotices) {
    if (const platform::Node* n = t.ui.find(notice); shown(n)) text += "; notice " + n->path();
  }
  if (t.result.shown()) text += "; the result dialog shows \"" + t.result.lb_Money->text() + "\"";
  return text;
}

}  // namespace gostop::client::testing
