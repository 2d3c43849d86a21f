// The bot: a client in auto mode that, once logged in and in the lobby, enters a room (the one given,
// or one where a player waits and that its money allows), plays game after game, writes one result
// line per finished game and, with a trace file, one line per settled turn, and leaves the room and
// ends the client after the number of games asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "app/app_context.h"
#include "platform/runtime/runtime.h"
#include "table/flow/bot/game_trace.h"
#include "table/flow/match_flow.h"
#include "table/flow/match_requests.h"

namespace gostop::table::flow {

struct BotOptions {
  std::optional<int> room;                    // enter this room type and wait there
  std::optional<int> games;                   // leave and end after this many finished games
  std::optional<std::filesystem::path> trace; // one line per settled turn
};

// What the bot needs of the client around it.
struct BotHooks {
  // Room types where a player waits and the money allows entry, from the lobby's room state (empty
  // when unknown).
  std::function<std::vector<int>()> waiting_rooms;
  // Asks the server for the room-info marks again (the lobby asks once, when it starts).
  std::function<void()> refresh_rooms;
  // Ends the client.
  std::function<void()> quit;
};

class MatchBot {
 public:
  // Seconds in the lobby before the bot picks a room (the lobby's money and room marks arrive).
  static constexpr double kLobbySettle = 1.5;
  // Seconds without a waiting player seen before the bot opens a room of its own.
  static constexpr double kWaitForPartner = 4.0;
  // Seconds between two requests for the room-info marks while the bot looks for a partner.
  static constexpr double kRefreshRooms = 1.0;

  // Throws std::runtime_error when the trace file cannot be opened.
  MatchBot(BotOptions options, app::AppContext& app, platform::Runtime& runtime, MatchFlow& flow,
           MatchRequests& requests, std::ostream& out, BotHooks hooks);
  ~MatchBot();
  MatchBot(const MatchBot&) = delete;
  MatchBot& operator=(const MatchBot&) = delete;

  int finished_games() const { return finished_; }

 private:
  void update();
  void in_lobby();
  void choose_room();
  void on_finished(GameManager& gm, const GameOutcome& o);
  void on_money(GameManager& gm, std::int64_t unique, std::int64_t money);
  // Writes the result line of the finished game with the money the server settled.
  void write_pending(std::int64_t money_after);

  BotOptions options_;
  app::AppContext& app_;
  platform::Runtime& runtime_;
  MatchFlow& flow_;
  MatchRequests& requests_;
  std::ostream& out_;
  BotHooks hooks_;
  std::ofstream trace_;
  platform::UpdateHooks::Registration hook_;

  double lobby_since_ = -1;  // real time the lobby was entered; -1 outside it
  double refreshed_at_ = 0;  // real time of the last request for the room-info marks
  bool entry_sent_ = false;
  bool leaving_ = false;
  int finished_ = 0;
  std::optional<GameResultLine> pending_;  // a finished game waiting for the settled money
  std::int64_t money_before_ = 0;
  bool in_game_ = false;  // a game's turns have begun and it has not finished
};

// Runs the client's frames `speed` times as fast as real time (both clocks count frames) until
// `keep_running` answers false. For bots and tests.
void run_at_speed(platform::Runtime& runtime, double speed, const std::function<bool()>& keep_running);

}  // namespace gostop::table::flow
