// The match controller: construction, the game ui it adds, seating and the players' panels.
#include "table/flow/game_manager.h"

#include "app/sound/sound_idx.h"
#include "match/rooms/room_table.h"
#include "table/flow/grades.h"
#include "table/scene/table_layout.h"

namespace gostop::table::flow {

// Connects the table with the server requests and with this controller by filling the table's
// callbacks. They capture this and the destructor takes them back, so the table must outlive the
// controller. The services pointer may be null, and each use of it is guarded.
GameManager::GameManager(app::AppContext& app, GameTable& table, MatchRequests& requests, ProtocolFlags& flags,
                         app::ScreenServices* services)
    : app_(app), table_(table), requests_(requests), flags_(flags), services_(services) {
  model_.set_journal(true);
  table_.bind_model(model_.table(), model_.state());
  build_widgets();

  auto& r = table_.requests;
  r.put_card = [this](std::int64_t u, match::Serial a, match::Serial b, match::Serial c, match::Serial d) {
    requests_.req_PutCard(u, a, b, c, d);
  };
  r.put_card_shake = [this](match::Serial p, match::Serial a, match::Serial b, match::Serial c) {
    requests_.req_PutCardShake(p, a, b, c);
  };
  r.four_card_choice = [this](int v) { requests_.req_4CardChoice(v); };
  r.go_stop = [this](std::int64_t u, int v) {
    app_.sound.stop(1);  // the Go/Stop loop ends with the answer
    requests_.req_GoStop(u, v);
  };
  r.ninth_card_move = [this](std::int64_t u, int v) { requests_.req_9CardMove(u, v); };
  r.room_out = [this] {
    if (services_) services_->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
    requests_.req_RoomOut();
  };
  r.money_steal = [this](std::int64_t amount) { requests_.req_MoneySteal(amount); };
  r.hand_card_touched = [this](BtnCard& card) { hand_card_touched(card); };
  r.turn_timed_out = [this] { turn_timed_out(); };
  r.vibrate = [this] { app_.log.line("Vibrate"); };
  // An id of -1 means the opponent's seat is empty; UserEnter fills it and UserOut puts -1 back.
  r.opponent_seated = [this] { return nYou_Unique != -1; };
  table_.capture.mission_check = [this](std::int64_t u, float d, match::Serial s) { show_noted_mission(u, d, s); };
  table_.capture.steal = [this](std::int64_t u, std::int64_t ms, const std::string& list, bool zoker) {
    if (!noted_steal_) {
      SetSteal(u, ms, list, zoker);
      return;
    }
    // The note is moved out and cleared before it is shown, so it serves one steal and a later one
    // without a note goes to SetSteal.
    NotedSteal noted = std::move(*noted_steal_);
    noted_steal_.reset();
    show_steal(u, ms, std::move(noted), zoker);
  };
  table_.main.on_countdown_done = [this] { SetSunCard(); };
  if (services_) services_->msg.actions().add("OnAutoSun", [this](app::ActionDialog& d) {
    OnAutoSun();
    d.close();
  });
  // One place after kUpdateOrder, so pause_step comes after the hooks of that order in the same
  // frame.
  pause_hook_ = table_.runtime.hooks().add(GameTable::kUpdateOrder + 1, [this] { pause_step(); });
}

// The dialog action is removed under the same name it was added with; left in place, it would call
// into a destroyed controller.
GameManager::~GameManager() {
  if (services_) services_->msg.actions().remove("OnAutoSun");
  table_.requests = TableRequests{};
  table_.capture.mission_check = nullptr;
  table_.capture.steal = nullptr;
  table_.main.on_countdown_done = nullptr;
}

// Adds the widgets under the table's ui node and keeps pointers to them. Apart from the auto
// button, they start hidden.
void GameManager::build_widgets() {
  platform::Node& ui = table_.ui;
  btn_Practice = &ui.add<platform::Button>("btn_Practice");
  btn_Practice->set_sprite_name("img_button_practice");
  btn_Practice->set_size(160, 60);
  btn_Practice->set_position(layout::kBoardX, layout::kBoardY - 40);
  btn_Practice->set_depth(300);
  btn_Practice->add_handler("OnPractice", [this] { open_dialog(kPracticeSoon, "OnExit"); });
  btn_Practice->set_active(false);
  obj_Practice = &ui.add<platform::Sprite>("obj_Practice");
  obj_Practice->as<platform::Sprite>()->set_sprite_name("img_practice_deco");
  obj_Practice->set_position(layout::kBoardX, layout::kBoardY - 10);
  obj_Practice->as<platform::Sprite>()->set_size(380, 150);
  obj_Practice->set_depth(299);
  obj_Practice->set_active(false);

  obj_Block = &ui.add<platform::Sprite>("obj_Block");
  obj_Block->as<platform::Sprite>()->set_sprite_name("img_block");
  obj_Block->as<platform::Sprite>()->set_size(1280, 720);
  // Almost transparent, so the full-screen block hardly changes the picture. Its depth of 400 lies
  // between the practice widgets at 299 and 300 and the auto button and message at 401 and 402.
  obj_Block->set_alpha(0.01f);
  obj_Block->set_depth(400);
  obj_Block->set_active(false);
  btn_Auto = &ui.add<platform::Button>("btn_Auto");
  btn_Auto->set_sprite_name("img_button_autoOn");
  btn_Auto->set_size(110, 50);
  btn_Auto->set_position(layout::kAutoButtonX, layout::kAutoButtonY);
  btn_Auto->set_depth(401);
  btn_Auto->add_handler("OnAutoMode", [this] { OnAutoMode(); });
  // A second pointer to the same button, so a change made through either one shows on both.
  spr_Auto = btn_Auto;
  obj_MSG = &ui.add<platform::Sprite>("obj_MSG");
  obj_MSG->as<platform::Sprite>()->set_sprite_name("img_popup_bg");
  obj_MSG->set_position(layout::kBoardX, layout::kBoardY);
  obj_MSG->as<platform::Sprite>()->set_size(480, 90);
  obj_MSG->set_depth(402);
  obj_MSG->set_active(false);
  obj_MSG->add<platform::Label>("lb_MSG", "자동 진행 중에는 해제할 수 없습니다.");
  obj_Mission_Zelt = &ui.add<platform::Sprite>("obj_Mission_Zelt");
  obj_Mission_Zelt->as<platform::Sprite>()->set_sprite_name("img_mission_zelt");
  obj_Mission_Zelt->set_position(layout::kBoardX, 200);
  obj_Mission_Zelt->as<platform::Sprite>()->set_size(600, 44);
  obj_Mission_Zelt->set_depth(120);
  obj_Mission_Zelt->set_active(false);
  lb_Misson = &obj_Mission_Zelt->add<platform::Label>("lb_Misson");
  lb_Misson->set_font_size(20);
}

void GameManager::show_practice(bool on) {
  btn_Practice->set_active(on);
  obj_Practice->set_active(on);
}

// The text is logged even when there are no services to show it.
void GameManager::open_dialog(const std::string& text, const std::string& action) {
  if (services_) services_->msg.EnablePOP(true, text, action);
  app_.log.line("Dialog: " + text);
}

app::SOUNDIDX GameManager::random_voice(app::SOUNDIDX a, app::SOUNDIDX b, app::SOUNDIDX c) {
  // Both bounds are included, so each of the three voices has one chance in three.
  std::uniform_int_distribution<int> d(0, 2);
  const int i = d(rng_);
  return i == 0 ? a : (i == 1 ? b : c);
}

// The function is taken by value so that it lives in the coroutine's own frame during the wait; a
// reference could dangle by the time it is called.
platform::Routine GameManager::delayed(double seconds, std::function<void()> f) {
  co_await platform::wait_realtime(seconds);
  f();
}

platform::Routine GameManager::delayed_game(double seconds, std::function<void()> f) {
  co_await platform::wait(seconds);
  f();
}

// The routine belongs to the table's routines, so whatever the function captures must still exist
// when the wait is over.
void GameManager::after(double seconds, std::function<void()> f) {
  table_.routines.start(delayed(seconds, std::move(f)));
}

void GameManager::after_game(double seconds, std::function<void()> f) {
  table_.routines.start(delayed_game(seconds, std::move(f)));
}

// Chooses one of three ways: back to the lobby, into the room with an opponent already there, or
// waiting alone with the practice widgets shown. Observers are told first, so they hear of the
// start on each way, before any request goes out.
void GameManager::Start() {
  if (observers.started) observers.started(*this);
  if (flags_.bLobbyGo) {
    // Cleared before the scene changes, so one request to go to the lobby is used once.
    flags_.bLobbyGo = false;
    app_.control.call_load_scene("Lobby");
    return;
  }
  if (app_.globals.bCheckYouEntry) {
    if (services_) services_->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
    requests_.req_RoomEntrySuc();
    return;
  }
  GameClear(true);
  show_practice(true);
  if (services_) services_->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
  requests_.req_RoomUserInfo();
}

// Sends the same request as Start does for an opponent already present, but from the waiting
// state, so the practice widgets have to go too.
void GameManager::EnteredWithOpponent() {
  if (services_) services_->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
  requests_.req_RoomEntrySuc();
  show_practice(false);
}

void GameManager::set_panel_result_labels() { table_.main.show_result_money(nMyResultMoney, nYourResultMoney); }

void GameManager::UserEnter(std::int64_t Unique, std::int32_t Avatar, const std::string& ID) {
  auto& m = table_.main;
  const std::string avatar = "Avatar" + std::to_string(Avatar);
  if (is_local(Unique)) {
    m.show_local_player(avatar, ID);
    strMyLoginID = ID;
  } else {
    app_.sound.play(app::SOUNDIDX::NS_ENTER, 0.0f, false);
    // The nagari count belongs to the games with the previous opponent and does not carry over to
    // a new one.
    turn_.set_nagari(0);
    m.hide_nagari();
    nYou_Unique = Unique;
    m.show_opponent(avatar, masked_login_id(ID));
    // The panel shows a masked id, while the full one is kept here for the keys that player_key
    // gives.
    strYourLoginID = ID;
  }
  // Either player's entry resets the result money of both.
  nMyResultMoney = nYourResultMoney = 0;
  m.reset_result_money();
}

// Type 2 takes the mark of a booked exit away, 1 sets it and 0 is the exit itself; other values
// change nothing.
void GameManager::UserOut(std::int64_t Unique, std::int32_t Type) {
  auto& m = table_.main;
  const bool mine = is_local(Unique);
  switch (Type) {
    case 2:
      m.show_exit_booked(mine, false);
      break;
    case 1:
      m.show_exit_booked(mine, true);
      break;
    case 0:
      // The local player's own exit changes the scene and returns, leaving the opponent's data
      // untouched.
      if (mine) {
        app_.control.call_load_scene("Lobby");
        return;
      }
      nYou_Unique = -1;
      m.clear_opponent_panel();
      // With this flag off, a later Start takes the waiting way instead of expecting an opponent.
      app_.globals.bCheckYouEntry = false;
      lYourHandCard.clear();
      GameClear(true);
      show_practice(true);
      break;
    default:
      break;
  }
}

void GameManager::NewMoney(std::int64_t Unique, std::int64_t Money) {
  const bool mine = is_local(Unique);
  (mine ? nMyMoney : nYourMoney) = Money;
  table_.main.show_money(mine, app::ConvertGameMoney(Money, 0));
  // Called after the amount is stored, so an observer that reads the controller sees the new
  // money.
  if (observers.money_reported) observers.money_reported(*this, Unique, Money);
}

void GameManager::SetGrade(std::int64_t Unique, std::int64_t money) {
  const std::int32_t grade = grade_for_money(money);
  const GradeSize size = grade_size(grade);
  table_.main.show_grade(is_local(Unique), grade_sprite(grade), size.width, size.height);
  // Grade 12 is the one grade that also asks the server about the player's rank.
  if (grade == 12) requests_.req_Ranker(Unique);
}

void GameManager::SetMySeat(std::int32_t seat) { table_.main.nMySeat = seat; }

bool GameManager::opponent_client_played() const {
  // The shown avatar is itself the state; no separate flag exists. DisconnectUser sets it, and
  // showing another avatar ends it.
  return table_.main.opponent_avatar() == kClientPlayedAvatar;
}

// Lets this client go on for an opponent who has disconnected. The fields list the opponent's
// hand, which replaces lYourHandCard; with only a separator the game is cleared instead.
void GameManager::DisconnectUser(const std::vector<std::string>& fields, bool only_separator) {
  if (only_separator) {
    GameClear(true);
  } else {
    lYourHandCard.clear();
    const std::size_t held = model_.table().hand(match::Side::opponent).size();
    // Reads no more fields than the model says the opponent holds. With two cards held and the
    // fields "-1", "x", "3", the list gets a bomb dummy, "x" is logged and skipped, and "3" is not
    // read.
    for (std::size_t i = 0; i < held && i < fields.size(); ++i) {
      try {
        const int v = std::stoi(fields[i]);
        if (v == -1) {
          lYourHandCard.push_back(match::kBombDummy);
        } else if (match::is_real_card(v)) {
          lYourHandCard.push_back(v);
        } else {
          app_.log.line("DisconnectUser: card out of range: " + fields[i]);
        }
      } catch (const std::exception&) {
        // std::stoi throws for text that is no number or does not fit an int; catching it per
        // field keeps the remaining cards.
        app_.log.line("DisconnectUser: not a card: " + fields[i]);
      }
    }
  }
  // Set before the turn is handled, so opponent_client_played already answers true when AutoUser
  // runs.
  table_.main.show_opponent_avatar(kClientPlayedAvatar);
  const bool your_turn = table_.main.opponent_turn_shown();
  // On the opponent's turn one pending step is taken over: the turn itself while bCheckPutTurn is
  // off, otherwise an open Go/Stop or ninth-month question, answered with 0. Without this the game
  // would wait for an answer from a client that is gone.
  if (your_turn && !flags_.bCheckPutTurn) {
    AutoUser(0);
  } else if (your_turn && table_.popup.waiting_go_stop()) {
    requests_.req_GoStop(nYou_Unique, 0);
  } else if (your_turn && table_.popup.waiting_ninth_month()) {
    requests_.req_9CardMove(nYou_Unique, 0);
  }
}

}  // namespace gostop::table::flow
