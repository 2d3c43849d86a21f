// The bot on one headless client against the scripted server: it enters the room it was given from
// the lobby, plays in auto mode, writes a result line with the settled money and a trace line per
// settled turn, and leaves the room after the games asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "table/flow/bot/match_bot.h"
#include "table/tests/flow/scripted_game.h"

namespace gostop::table::flow::testing {
namespace {

class MatchBotTest : public FlowFixture, public ::testing::Test {
 protected:
  MatchBotTest() { trace_path = std::filesystem::temp_directory_path() / ("bot-trace-" + std::to_string(::getpid())); }
  ~MatchBotTest() override { std::filesystem::remove(trace_path); }

  std::unique_ptr<MatchBot> make_bot(std::optional<int> room, int games) {
    BotOptions o;
    o.room = room;
    o.games = games;
    o.trace = trace_path;
    BotHooks hooks;
    hooks.waiting_rooms = [this] { return waiting; };
    hooks.quit = [this] { quit = true; };
    hooks.refresh_rooms = [this] { ++refreshes; };
    return std::make_unique<MatchBot>(o, app, runtime, *flow, requests, out, hooks);
  }

  std::filesystem::path trace_path;
  std::ostringstream out;
  std::vector<int> waiting;
  bool quit = false;
  int refreshes = 0;
};

TEST_F(MatchBotTest, EntersItsRoomPlaysAGameWritesItsLinesAndLeaves) {
  app.globals.nGameMoney = 1'000'000;
  auto bot = make_bot(2, 1);
  enter_scene("Lobby");
  advance(1.0);
  EXPECT_TRUE(requests.take().empty());
  advance(0.6);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"RoomEntryStay 2"});
  EXPECT_EQ(app.globals.nPanMoney, 1000);

  reply("151000", 0, "9|2|");
  advance(0.05);
  ASSERT_EQ(scene(), "Game");
  EXPECT_TRUE(table().main.bMyAutoMode);
  reply("153100", 0, "1001|0|me|");
  reply("153100", 0, "2002|0|abcd|");
  reply("110500", 0, "1001|1000000|");
  reply("110500", 0, "2002|1000000|");
  reply("200100", 0, "1|");
  requests.take();

  ScriptedGame game(*this, 1);
  ASSERT_TRUE(game.deal(0));
  const ScriptedGame::Result r = game.play();
  ASSERT_EQ(r.problem, "");
  EXPECT_TRUE(out.str().empty());  // the line waits for the settled money
  const std::int64_t shown = gm().nMyResultMoney;
  reply("205000", 0);
  reply("110500", 0, "1001|" + std::to_string(1'000'000 + shown) + "|");

  const auto line = nlohmann::json::parse(out.str());
  EXPECT_EQ(line["game"], 1);
  EXPECT_EQ(line["winner"], r.winner == kLocal ? "me" : "abcd");
  EXPECT_EQ(line["money_before"], 1'000'000);
  EXPECT_EQ(line["money_after"], 1'000'000 + shown);
  EXPECT_EQ(line["result_money"], shown);
  EXPECT_TRUE(requests.contains("RoomOut"));

  std::ifstream trace(trace_path);
  int lines = 0;
  for (std::string t; std::getline(trace, t); ++lines) {
    const auto j = nlohmann::json::parse(t);
    EXPECT_EQ(j["game"], 1);
    EXPECT_EQ(j["board"].size(), 12u);
    EXPECT_TRUE(j["players"].contains("me"));
    EXPECT_TRUE(j["players"].contains("abcd"));
    EXPECT_EQ(j["players"]["me"]["piles"].size(), 4u);
  }
  EXPECT_EQ(lines, r.turns);

  reply("154000", 0, "1001|0|");
  advance(0.1);
  EXPECT_EQ(scene(), "Lobby");
  EXPECT_TRUE(quit);
}

TEST_F(MatchBotTest, WithoutARoomJoinsWhereAPlayerWaitsAndTheMoneyAllows) {
  app.globals.nGameMoney = 600'000;
  waiting = {8, 4};  // room 8 needs more money than the bot holds
  auto bot = make_bot(std::nullopt, 1);
  enter_scene("Lobby");
  advance(1.6);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"RoomEntryStay 4"});
  EXPECT_EQ(app.globals.nPanMoney, 5000);
}

TEST_F(MatchBotTest, WithoutAWaitingPlayerKeepsLookingBeforeOpeningARoom) {
  app.globals.nGameMoney = 200'000;
  auto bot = make_bot(std::nullopt, 1);
  enter_scene("Lobby");
  advance(1.6);
  EXPECT_TRUE(requests.take().empty());
  // Meanwhile it keeps asking for the marks: a player may sit down in a room at any moment.
  advance(1.1);
  EXPECT_GE(refreshes, 2);
  EXPECT_TRUE(requests.take().empty());
  waiting = {2};
  advance(0.1);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"RoomEntryStay 2"});  // before its own room would open
}

TEST_F(MatchBotTest, AfterWaitingInVainOpensTheCheapestRoomItMayEnter) {
  app.globals.nGameMoney = 200'000;
  auto bot = make_bot(std::nullopt, 1);
  enter_scene("Lobby");
  advance(1.6 + MatchBot::kWaitForPartner);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"RoomEntryStay 2"});
}

}  // namespace
}  // namespace gostop::table::flow::testing
