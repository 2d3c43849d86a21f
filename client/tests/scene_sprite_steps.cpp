/*
 * Drives one client through login, lobby and game in small ordered steps so that its pictures come
 * on show, and lists the sprite names that are put together while it runs. A step carries a title,
 * its scene, an action and often a check that the action took effect. The steps share that one
 * client and build on each other: many close or finish what an earlier one opened, so they have to
 * run in list order. In the game scene, server answers are played by calling the registered reply
 * handlers directly, and some states are set on the game itself.
 */
#include "client/tests/scene_sprite_steps.h"

#include <gtest/gtest.h>

#include "account/login_screen.h"
#include "client/tests/client_fixture.h"
#include "lobby/level/level_table.h"
#include "lobby/lobby_screen.h"
#include "lobby/shop/shop_manager.h"
#include "match/cards.h"
#include "match/deal/mission.h"
#include "table/flow/grades.h"

namespace gostop::client::testing {
namespace {

using app::PANEL_Loading;

// The first game step stores kMe as the client's own unique ID, so replies that carry it concern
// the local player and those with kOther the opponent. The avatar family below repeats 1001 by
// hand and has to follow a change here.
constexpr std::int64_t kMe = 1001;
constexpr std::int64_t kOther = 2002;

// Hands the text to the first handler registered under the code, as if the server had answered, so
// the step needs no connection. An unknown code is a fatal test failure, but FAIL() returns only
// from this function and the step goes on.
void reply(Client& c, const std::string& code, const std::string& text) {
  for (auto& [name, handler] : c.match().handlers()) {
    if (name == code) {
      handler(0, 1, text);
      return;
    }
  }
  FAIL() << "no reply handler for " << code;
}

// g_Instance must already be set for these three, so a step may use them only while its scene is
// loaded.
table::flow::GameManager& game(Client& c) { return *c.match().g_Instance; }
account::LoginScreen& login(Client& c) { return *c.account().g_Instance; }
lobby::LobbyScreen& lobby_screen(Client& c) { return *c.lobby().g_Instance; }

// The dialogs every scene's screen services open: the message, the choice, the loading overlay in
// each of its forms and the logout question.
std::vector<SceneStep> app_dialogs(const std::string& scene) {
  // The steps form a chain: the choice closes the message, the overlay closes the choice, the
  // logout question stops the overlay, and the last step closes that question. Taking one out
  // leaves its neighbour's dialog open.
  std::vector<SceneStep> out;
  out.push_back({"message dialog", scene, [](Client& c) {
                   c.screen()->msg.EnablePOP(true, "통신이 원활하지 않아 잠시후에 다시 시도해주세요.", "OnExit");
                 }, [](Client& c) { return c.screen()->msg.is_open(); }});
  out.push_back({"choice dialog", scene, [](Client& c) {
                   c.screen()->msg.EnablePOP(false);
                   c.screen()->choice.EnablePOP(true, app::ScreenServices::kQuitGameQuestion, "OnQuitGame");
                 }, [](Client& c) { return c.screen()->choice.is_open(); }});
  for (auto type : {PANEL_Loading::LOADING_TYPE::BLOCK_INPUT, PANEL_Loading::LOADING_TYPE::CONNECTING,
                    PANEL_Loading::LOADING_TYPE::LOADING, PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE,
                    PANEL_Loading::LOADING_TYPE::MESSAGE_CIRCLE, PANEL_Loading::LOADING_TYPE::CHANNEL_LOADING,
                    PANEL_Loading::LOADING_TYPE::ADULT_LOADING}) {
    // type is captured by value, because the step runs after the loop variable is gone. The number
    // in the title tells the forms apart.
    out.push_back({"loading overlay " + std::to_string(static_cast<int>(type)), scene, [type](Client& c) {
                     c.screen()->choice.EnablePOP(false);
                     c.screen()->loading.EnableShow(type, true, "잠시만 기다려 주세요.");
                     c.advance(0.3);
                   }, [](Client& c) { return c.screen()->loading.IsLoadingActive(); }});
  }
  out.push_back({"logout dialog", scene, [](Client& c) {
                   c.screen()->loading.StopLoading();
                   c.screen()->logout.EnablePOP(true);
                 }, [](Client& c) { return c.screen()->logout.is_open(); }});
  out.push_back({"dialogs closed", scene, [](Client& c) {
                   c.screen()->logout.EnablePOP(false);
                   c.advance(0.5);
                 }});
  return out;
}

std::vector<SceneStep> login_steps() {
  std::vector<SceneStep> s = {
      {"warning", Client::kLogin, [](Client& c) { c.advance(0.5); }},
      {"login screen", Client::kLogin, [](Client& c) { c.advance(4); }},
      {"automatic login ticked", Client::kLogin,
       [](Client& c) { login(c).login.sp_Check.set_active(!login(c).login.sp_Check.active_self()); }},
      {"registration", Client::kLogin,
       [](Client& c) {
         login(c).reg.EnablePOP(true);
         c.advance(1);
       },
       [](Client& c) { return login(c).reg.is_open(); }},
      {"terms of use", Client::kLogin,
       [](Client& c) {
         login(c).reg.EnablePOP(false);
         login(c).reg.AfterAnimation();
         login(c).terms.EnablePOP(true, 0);
         c.advance(1);
       },
       [](Client& c) { return login(c).terms.is_open(); }},
      {"adult verification", Client::kLogin,
       [](Client& c) {
         login(c).terms.EnablePOP(false, -1);
         login(c).adult.EnablePOP(true);
         c.advance(1);
       },
       [](Client& c) { return login(c).adult.is_open(); }},
      {"adult verification ticked", Client::kLogin,
       [](Client& c) {
         // OnPrivacy() and OnUnique() flip their ticks, so the same two calls in the next step
         // take them off again. The woman and man calls differ because they choose one of two.
         login(c).adult.OnPrivacy();
         login(c).adult.OnUnique();
         login(c).adult.OnCheckWoman();
       }},
      {"adult verification unticked", Client::kLogin,
       [](Client& c) {
         login(c).adult.OnPrivacy();
         login(c).adult.OnUnique();
         login(c).adult.OnCheckMan();
       }},
  };
  for (SceneStep& d : app_dialogs(Client::kLogin)) s.push_back(std::move(d));
  return s;
}

std::vector<SceneStep> lobby_steps() {
  std::vector<SceneStep> s = {
      {"loading", Client::kLoading,
       [](Client& c) {
         c.app().control.call_load_scene(Client::kLobby);
         // Three frames are few enough to stay in "Loading", where its pictures can be collected;
         // the next step's three seconds carry the client on to the lobby.
         c.runtime().advance_frames(3);
       }},
      {"lobby with the marketing consent", Client::kLobby, [](Client& c) { c.advance(3); },
       [](Client& c) { return lobby_screen(c).marketing.is_open(); }},
      {"marketing consent unticked", Client::kLobby,
       [](Client& c) {
         // The consent opens with both boxes ticked, so these calls take the ticks off and the
         // same calls in the next step put them back.
         lobby_screen(c).marketing.OnAgree_Marketing();
         lobby_screen(c).marketing.OnAgree_Night();
       }},
      {"marketing consent ticked", Client::kLobby,
       [](Client& c) {
         lobby_screen(c).marketing.OnAgree_Marketing();
         lobby_screen(c).marketing.OnAgree_Night();
       }},
      {"lobby with figures", Client::kLobby,
       [](Client& c) {
         lobby::LobbyManager& m = lobby_screen(c).manager;
         lobby_screen(c).marketing.EnablePOP(false);
         // The figures are given to the manager directly, without a server. The waiting list has
         // fourteen entries that mix "0" and "1", so both values are covered.
         m.show_money(12'345'678'900, 1'234'567);
         m.show_record("1234", "987");
         m.show_rank("1");
         m.SetLevelImg();
         m.show_waiting({"1", "0", "1", "1", "0", "0", "1", "0", "0", "0", "0", "1", "0", "1"});
         m.BankState(true, true);
         m.notice_line.Show("매일 무료충전 이벤트 진행중! 보관함을 확인해 주세요.");
         c.advance(2);
       }},
      {"bank notice", Client::kLobby, [](Client& c) { lobby_screen(c).manager.OnBank(); }},
      {"shop, every sub-tab and page, each kind's confirmation and the store sheet", Client::kLobby,
       [](Client& c) {
         lobby::ShopManager& shop = *lobby_screen(c).pages.find<lobby::ShopManager>();
         shop.EnablePOP(true);
         for (auto& tap : shop.TapList) {
           for (int page = 0; page < tap->page_count(); ++page) tap->ShowPage(page);
         }
         // Goes by kind first and then through the tabs, so items of one kind reach the
         // confirmation together. Items with bInAPP set are left out; the purchaser's sheet is
         // opened by itself below.
         for (int type : {0, 1, 3, 4, 6, 7}) {
           for (auto& tap : shop.TapList) {
             for (auto& item : tap->items) {
               if (item->nType == type && !item->bInAPP) shop.item_dialog.SetItemInfo(item->nIdx, item->lb_Name.text(), item->nCost, type);
             }
           }
         }
         c.screen()->popups.EnablePOP(true, shop.item_dialog.p_Pop);
         c.screen()->popups.EnablePOP(true, shop.purchaser.p_Sheet);
         c.advance(1);
       },
       [](Client& c) { return lobby_screen(c).pages.find<lobby::ShopManager>()->is_open(); }},
  };
  for (SceneStep& d : app_dialogs(Client::kLobby)) s.push_back(std::move(d));
  return s;
}

std::vector<SceneStep> game_steps() {
  std::vector<SceneStep> s = {
      {"game scene", Client::kGame,
       [](Client& c) {
         c.app().globals.nUniqueID = kMe;
         c.app().globals.bCheckYouEntry = true;
         c.app().globals.strRoomNo = "7";
         c.app().control.call_load_scene(Client::kGame);
         c.advance(3);
       }},
      {"seated", Client::kGame,
       [](Client& c) {
         reply(c, "153100", std::to_string(kMe) + "|0|me|");
         reply(c, "153100", std::to_string(kOther) + "|0|abcd|");
         reply(c, "110500", std::to_string(kMe) + "|1000000|");
         reply(c, "110500", std::to_string(kOther) + "|1000000|");
         reply(c, "200100", "1|");
         c.advance(0.5);
       }},
      {"first-player pick", Client::kGame,
       [](Client& c) {
         reply(c, "200500", "");
         c.advance(2.2);
       },
       [](Client& c) { return game(c).table().cards.suncard.size() == 12; }},
      {"picks made", Client::kGame,
       [](Client& c) {
         // After the ID come the card's index and its month counted from 0: "4|11|" turns
         // suncard[4] into img_card_12_1, which is what the check expects.
         reply(c, "200600", std::to_string(kMe) + "|4|11|");
         reply(c, "200600", std::to_string(kOther) + "|7|3|");
         reply(c, "200700", std::to_string(kMe) + "|");
         c.advance(0.5);
       },
       [](Client& c) { return game(c).table().cards.suncard[4]->sprite_name() == "img_card_12_1"; }},
      {"capture choice", Client::kGame, [](Client& c) { game(c).SetPChoice(kMe, 0, 1); },
       [](Client& c) { return game(c).table().popup.objDUWGET->active_in_hierarchy(); }},
      {"opponent choosing", Client::kGame,
       [](Client& c) {
         // Answers the local choice that an earlier step left open, so that the opponent's can
         // show.
         game(c).table().popup.ONLEFTCARD();
         reply(c, "211000", std::to_string(kOther) + "|");
       },
       [](Client& c) { return game(c).table().popup.objPWCGET->active_in_hierarchy(); }},
      {"shake shown", Client::kGame,
       [](Client& c) {
         reply(c, "212000", std::to_string(kMe) + "|5|4|5|6|");
         c.advance(0.5);
       },
       [](Client& c) { return game(c).table().popup.objSHAKED->active_in_hierarchy(); }},
      {"four cards in the hand", Client::kGame,
       [](Client& c) {
         c.advance(2);
         reply(c, "201300", std::to_string(kMe) + "|1|");
       },
       [](Client& c) { return game(c).table().popup.objDUWKEEPGOING->active_in_hierarchy(); }},
      {"mission of cards", Client::kGame,
       [](Client& c) {
         // The longer wait lets the four-card notice run out before the mission appears. Mission
         // 25 shows two cards; the two steps after it put 31 and 33 in its place without waiting.
         c.advance(5.5);
         reply(c, "201400", "25|");
       },
       [](Client& c) { return game(c).table().main.missioncard.size() == 2; }},
      {"mission of words", Client::kGame, [](Client& c) { reply(c, "201400", "31|"); }},
      {"mission with a reward", Client::kGame, [](Client& c) { reply(c, "201400", "33|"); }},
      {"Go/Stop offer", Client::kGame,
       [](Client& c) {
         // Both hold cards still (the game goes on) and the local player has 8 points.
         match::Table& t = game(c).model().table();
         t.hand(match::Side::local) = {20, 24};
         t.hand(match::Side::opponent) = {21, 25};
         // Serials run four to a month, month = serial / 4 + 1, so 0, 8 and 28 are the brights of
         // months 1, 3 and 8, worth 3 points.
         t.pile(match::CARDPOS_P1_KWANG) = {0, 8, 28};
         // 4, 12 and 29 are the birds of months 2, 4 and 8, the godori, worth 5. With the three
         // brights that makes the 8 points.
         t.pile(match::CARDPOS_P1_KWANG + 2) = {4, 12, 29};
         game(c).CheckGoStop(kMe, 0);
         c.advance(0.3);
       },
       [](Client& c) { return game(c).table().popup.objDUWGO->active_in_hierarchy(); }},
      {"auto mode on", Client::kGame,
       [](Client& c) {
         // Switches the mode, so the same call in the next step turns it off again.
         game(c).OnAutoMode();
         c.advance(1);
       }},
      {"auto mode off", Client::kGame, [](Client& c) { game(c).OnAutoMode(); }},
      {"win", Client::kGame,
       [](Client& c) {
         game(c).SetWin(16);
         c.advance(1);
       },
       [](Client& c) { return game(c).table().result.shown(); }},
      {"loss", Client::kGame,
       [](Client& c) {
         // Six seconds let the win's effects end, and the table is cleared before the loss. The
         // check below is the same as for the win, so the old result must be gone for it to prove
         // anything.
         c.advance(6);
         game(c).GameClear(false);  // the next game
         game(c).SetLose(15);
         c.advance(1);
       },
       [](Client& c) { return game(c).table().result.shown(); }},
      {"exit reserved", Client::kGame,
       [](Client& c) {
         c.advance(6);
         // The second argument is 1 to reserve an exit, 2 to cancel it and 0 to leave. Only the
         // local reservation is cancelled below; the opponent's stands until that player leaves.
         game(c).UserOut(kMe, 1);
         game(c).UserOut(kOther, 1);
       }},
      {"exit cancelled", Client::kGame, [](Client& c) { game(c).UserOut(kMe, 2); }},
      {"grades", Client::kGame,
       [](Client& c) {
         game(c).SetGrade(kMe, 2'000'000'000);
         game(c).SetGrade(kOther, -3);
       }},
      {"opponent gone", Client::kGame, [](Client& c) { game(c).UserOut(kOther, 0); }},
  };
  for (SceneStep& d : app_dialogs(Client::kGame)) s.push_back(std::move(d));
  return s;
}

// Both ends count: range(1, 4) gives 1, 2, 3, 4. When from is above to, the result is empty.
std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

}  // namespace

// A family's names are prefix + number + suffix: "표시_", 3 and "고" give 표시_3고, and "img_", 2 and
// "go_1" give img_2go_1. The list is kept by hand, so a name newly built in the client must be
// added here to be covered.
std::vector<SpriteFamily> built_sprite_families() {
  std::vector<int> grades = range(1, 12);
  grades.insert(grades.end(), {100, 200, 300});
  std::vector<int> multipliers;
  // Keeps the multiplier of each mission type that has one above 0. A multiplier shared by several
  // types is added more than once, which does no harm, as the painter test gathers the names in a
  // set.
  for (int type = 1; type <= 37; ++type) {
    if (const int m = match::mission_multiplier(type); m > 0) multipliers.push_back(m);
  }
  return {
      {"pile counters", "img_num_count_", range(0, 9), ""},
      {"score digits", "img_num_score_", range(0, 9), ""},
      {"Go, ppuk and shake counters", "img_num_GoCount_", range(0, 9), ""},
      {"turn timer", "img_timer_", range(0, 9), ""},
      {"nagari multiplier", "img_muliple_", {2, 4, 8}, ""},
      {"mission multiplier", "img_x", multipliers, ""},
      {"result Go mark", "표시_", range(0, 12), "고"},
      {"selection card month, mine", "img_text_monthB_", range(1, 12), ""},
      {"selection card month, the opponent's", "img_text_monthR_", range(1, 12), ""},
      {"grade by money", "등급", grades, ""},
      {"avatars: a player, the client-played opponent", "Avatar", {1001, 0}, ""},
      {"Go effect", "img_", range(1, 9), "go_1"},
      {"Go effect shade", "img_", range(1, 9), "go_2"},
      {"red ribbons effect", "img_aniHongdan_", range(1, 5), ""},
      {"blue ribbons effect", "img_aniChungdan_", range(1, 5), ""},
      {"plain ribbons effect", "img_aniChodan_", range(1, 5), ""},
      {"godori effect", "img_anigodori_char_", {1, 2}, ""},
      {"godori red bird", "img_anigodori_Rbird_", {1, 2}, ""},
      {"godori green bird", "img_anigodori_Gbird_", {1, 2}, ""},
      {"godori yellow bird", "img_anigodori_Ybird_", {1, 2}, ""},
      {"clean board effect", "img_aniClean_", {1, 2}, ""},
      {"ddadak effect", "img_ani_ddadak_", range(1, 3), ""},
      {"first ppuk effect", "img_ani_newbbuck_", range(1, 5), ""},
      {"ppuk effect", "img_anibbuck_", range(1, 5), ""},
      {"ppuk taken effect", "img_aniGet_assa_", {1, 2}, ""},
      {"zzok effect", "img_anizzok_char_", {1, 2, 4}, ""},
      {"card speed line", "img_speedline_", {1, 2}, ""},
      {"card flash", "img_card_flash_a_", range(1, 4), ""},
      {"card flash", "img_card_flash_b_", range(1, 4), ""},
      {"result character, win", "img_char_win_", range(1, 4), ""},
      {"result character, loss", "img_char_lose", range(1, 4), ""},
      {"nagari sweat", "img_nagari_sweat_", range(1, 4), ""},
      {"turn clock", "img_timer_clock_", range(1, 4), ""},
  };
}

namespace {

// Names set whole while the client runs, not built from a number. Walking the scenes could miss
// one that is not on show when a step ends, so they are listed here as well.
const char* const kNames[] = {
    "img_button_수동", "img_button_autoOn",                             // auto mode button
    "플러스", "마이너스",                                              // money won or lost on the panels
    "나가기버튼", "나가기예약버튼",                                    // exit button, exit reserved
    "123",                                                             // the empty seat's avatar and grade
    "img_text_DUWgo", "img_text_상대올인", "img_text_획득가능초과",    // Go/Stop state
    "img_text_win", "img_text_lose",                                   // result title
    "img_arrow_down", "img_arrow_up",                                  // captured mission card
    "img_mission_blank", "img_mark_yourpick", "img_mark_mypick",       // mission and selection cards
    "checkon", "checkoff",                                             // marketing consent
    "Adult_btn05", "Adult_btn06",                                      // adult verification ticks
    "room_row", "lock", "room_wait",                                   // room list rows
    "icon_coin", "icon_dia", "icon_pearl",                             // lobby money chips
};

}  // namespace

// The order login, lobby, game is the client's own path, and the later lists begin by loading
// their scene from where the one before stopped.
std::vector<SceneStep> scene_steps() {
  std::vector<SceneStep> steps = login_steps();
  for (auto* more : {&lobby_steps, &game_steps}) {
    for (SceneStep& s : (*more)()) steps.push_back(std::move(s));
  }
  return steps;
}

// The span points into kNames, which lives as long as the program, so callers may keep it.
std::span<const char* const> built_sprite_names() { return kNames; }

}  // namespace gostop::client::testing
