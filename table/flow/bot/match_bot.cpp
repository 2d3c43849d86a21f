/*
 * Works on two paths: an update hook that acts while the lobby is the current scene, and observers
 * that follow the games. In the lobby it sends one room entry request per stay. When a game ends,
 * its result line waits in pending_ until the local player's money is reported, or is written at
 * once after a nagari. Writing the last game asked for sets leaving_ and requests the way out of
 * the room, and the next lobby update then calls the quit hook.
 */
#include "table/flow/bot/match_bot.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "match/rooms/room_table.h"

namespace gostop::table::flow {

MatchBot::MatchBot(BotOptions options, app::AppContext& app, platform::Runtime& runtime, MatchFlow& flow,
                   MatchRequests& requests, std::ostream& out, BotHooks hooks)
    : options_(std::move(options)),
      app_(app),
      runtime_(runtime),
      flow_(flow),
      requests_(requests),
      out_(out),
      hooks_(std::move(hooks)) {
  if (options_.trace) {
    trace_.open(*options_.trace, std::ios::out | std::ios::trunc);
    if (!trace_) throw std::runtime_error("cannot write the trace file " + options_.trace->string());
  }
  GameObservers& o = flow_.observers;
  o.started = [](GameManager& gm) {
    if (!gm.table().main.bMyAutoMode) gm.OnAutoMode();
  };
  o.turn_settled = [this](GameManager& gm) {
    in_game_ = true;
    // finished_ counts the games already over, so the running game is finished_ + 1, the same
    // number its result line gets later.
    if (trace_.is_open()) trace_ << turn_trace_line(gm, finished_ + 1, gm.nTurn) << std::endl;
  };
  o.game_finished = [this](GameManager& gm, const GameOutcome& outcome) { on_finished(gm, outcome); };
  o.money_reported = [this](GameManager& gm, std::int64_t unique, std::int64_t money) { on_money(gm, unique, money); };
  hook_ = runtime_.hooks().add(600, [this] { update(); });
}

MatchBot::~MatchBot() {
  // The flow and a live controller each hold a set of callbacks into this bot, so both are emptied
  // before it goes.
  flow_.observers = GameObservers{};
  if (flow_.g_Instance) flow_.g_Instance->observers = GameObservers{};
}

void MatchBot::update() {
  const std::string& scene = runtime_.scenes().current_name();
  if (scene != "Lobby") {
    lobby_since_ = -1;
    return;
  }
  // The first frame of a lobby stay starts the settling time and allows one new entry request.
  if (lobby_since_ < 0) {
    lobby_since_ = runtime_.real_clock().time();
    entry_sent_ = false;
  }
  in_lobby();
}

void MatchBot::in_lobby() {
  // Reached on each lobby frame while leaving, so the quit hook may be called more than once.
  if (leaving_) {
    if (hooks_.quit) hooks_.quit();
    return;
  }
  if (entry_sent_) return;
  const double waited = runtime_.real_clock().time() - lobby_since_;
  if (waited < kLobbySettle) return;
  // Without a given room the bot looks for a partner from 1.5 s to 5.5 s after entering the lobby;
  // a given room goes to choose_room as soon as 1.5 s are over.
  if (!options_.room && waited < kLobbySettle + kWaitForPartner) {
    // A room where a player waits and that the money allows, as the lobby's room state holds it.
    const double now = runtime_.real_clock().time();
    if (hooks_.refresh_rooms && now - refreshed_at_ >= kRefreshRooms) {
      refreshed_at_ = now;
      hooks_.refresh_rooms();
    }
    const std::vector<int> waiting = hooks_.waiting_rooms ? hooks_.waiting_rooms() : std::vector<int>{};
    for (int type : waiting) {
      if (!match::can_enter_room(type, app_.globals.nGameMoney)) continue;
      if (const auto stake = match::stake_for_room(type)) app_.globals.nPanMoney = *stake;
      requests_.req_RoomEntryStay(type);
      entry_sent_ = true;
      return;
    }
    return;
  }
  choose_room();
}

void MatchBot::choose_room() {
  int type = options_.room.value_or(0);
  if (type == 0) {
    // No partner seen: the cheapest room the money allows, where another bot will find this one.
    std::int64_t best = -1;
    for (const match::RoomType& r : match::room_types()) {
      if (!match::can_enter_room(r.type, app_.globals.nGameMoney)) continue;
      // The strict comparison keeps the first of several rooms with the same stake.
      if (best < 0 || r.stake < best) {
        best = r.stake;
        type = r.type;
      }
    }
    if (type == 0) {
      app_.log.line("Bot: no room allows money " + std::to_string(app_.globals.nGameMoney));
      leaving_ = true;
      return;
    }
  }
  if (const auto stake = match::stake_for_room(type)) app_.globals.nPanMoney = *stake;
  requests_.req_RoomEntryStay(type);
  entry_sent_ = true;
}

void MatchBot::on_finished(GameManager& gm, const GameOutcome& o) {
  // A game the server started before the bot's leave took effect is played but not reported.
  if (options_.games && finished_ >= *options_.games) return;
  GameResultLine line;
  line.game = finished_ + 1;
  if (!o.nagari) line.winner = player_key(gm, gm.is_local(o.winner));
  line.score = o.score;
  line.money_before = money_before_;
  line.result_money = o.result_money;
  line.events = gm.game_events;
  pending_ = line;
  ++finished_;
  // Cleared before any settlement is reported, so that on_money takes the settled amount as the
  // next game's starting money.
  in_game_ = false;
  // No settlement follows a nagari: the money stays as it was.
  if (o.nagari) write_pending(gm.nMyMoney);
}

// Needs a value in pending_. The leaving_ test below keeps the request to leave the room from
// being sent twice.
void MatchBot::write_pending(std::int64_t money_after) {
  pending_->money_after = money_after;
  out_ << game_result_line(*pending_) << std::endl;
  pending_.reset();
  if (options_.games && finished_ >= *options_.games && !leaving_) {
    leaving_ = true;
    requests_.req_RoomOut();
  }
}

void MatchBot::on_money(GameManager& gm, std::int64_t unique, std::int64_t money) {
  if (!gm.is_local(unique)) return;
  app_.globals.nGameMoney = money;
  if (pending_) write_pending(money);
  // Money reported during a game, such as a steal, must not move the starting amount. The line was
  // given its own copy in on_finished, so a settlement from 10000 to 12000 writes both numbers,
  // and 12000 then starts the next game.
  if (!in_game_) money_before_ = money;
}

void run_at_speed(platform::Runtime& runtime, double speed, const std::function<bool()>& keep_running) {
  using clock = std::chrono::steady_clock;
  // Written as a negation so that NaN becomes 1 as well as zero and negative speeds.
  if (!(speed > 0)) speed = 1;
  const auto frame = std::chrono::duration<double>(platform::FrameLoop::kFrameSeconds);
  const auto start = clock::now();
  double owed = 0;  // frames due and not yet run
  std::int64_t ticks = 0;
  while (keep_running() && !runtime.quit_requested()) {
    // The fraction is carried over: at speed 2.5 the first tick runs 2 frames and keeps 0.5, the
    // second has 3.0 and runs 3.
    owed += speed;
    const auto whole = static_cast<std::int64_t>(owed);
    owed -= static_cast<double>(whole);
    for (std::int64_t i = 0; i < whole && keep_running(); ++i) runtime.advance_frames(1);
    ++ticks;
    // Each wake-up time is counted from the start, so late wake-ups do not add up; after a slow
    // tick the sleep returns at once until the loop has caught up.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<clock::duration>(frame * static_cast<double>(ticks)));
  }
}

}  // namespace gostop::table::flow
