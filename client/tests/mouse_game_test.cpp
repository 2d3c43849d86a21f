// A whole game against the bot, played with the mouse in the game window. The real gostop-server and
// a bot process run beside this client, which has a real SDL window (the dummy video driver: no
// display needed). The player acts only by SDL mouse events pushed at the window pixels where the
// ui tree shows what it clicks: room 2 in the lobby, a selection card, a hand card on every local
// turn, a button of every decision dialog that opens, until the result dialog shows. The window's
// own event handling and hit testing decide what each click reaches; a click that lands elsewhere
// fails the test with what covered its target. At the end the server's books must hold the game's
// settlement as the table showed it.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

#include "app/text/money_text.h"
#include "art/game_painters.h"
#include "client/tests/client_fixture.h"
#include "client/tests/game_screen.h"
#include "client/tests/server_books.h"
#include "client/tests/window_mouse.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/tests/headless_sdl.h"
#include "table/flow/game_manager.h"
#include "testing/child_program.h"
#include "testing/server_program.h"

namespace gostop::client::testing {
namespace {

constexpr int kRoomType = 2;
// The client and the bot both run up to three times as fast as real time.
constexpr double kSpeed = 3;
constexpr const char* kSpeedText = "3";
constexpr std::int64_t kFramesPerSecond = 35;
// Game time for everything from the login to the result dialog (a nagari adds a game).
constexpr std::int64_t kDeadlineFrames = 5 * 60 * kFramesPerSecond;
// Game time for the settlement to reach the server's books and the client's money after the result.
constexpr std::int64_t kSettleFrames = 30 * kFramesPerSecond;
// A person's next click comes about a quarter of a second after the last.
constexpr std::int64_t kClickGapFrames = 9;
// Clicks in a row that may fail to reach their target (it moved or was covered for a moment)
// before the test calls it a fault.
constexpr int kMissesAllowed = 3;
constexpr const char* kWindowTitle = "고스톱 (mouse game test)";

// Runs frames at up to `speed` times real time: ahead of that pace a frame waits for its moment,
// behind it (a slow machine, a sanitizer build) frames follow each other at once.
class FramePace {
 public:
  FramePace(platform::Runtime& runtime, double speed) : runtime_(runtime), speed_(speed) {}

  void frame() {
    runtime_.advance_frames(1);
    ++frames_;
    const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(static_cast<double>(frames_) /
                                                                (static_cast<double>(kFramesPerSecond) * speed_)));
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  }

 private:
  platform::Runtime& runtime_;
  double speed_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::int64_t frames_ = 0;
};

// The last lines of the client's debug log, for failure reports.
std::string log_tail(Client& client, std::size_t count = 25) {
  const std::vector<std::string>& lines = client.app().log.lines();
  std::string text;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
    text += "  " + lines[i] + "\n";
  }
  return text;
}

// The kind of a click, from what it was for ("hand card 14" -> "hand card").
std::string kind_of(const std::string& why) {
  const auto digit = why.find_first_of("0123456789");
  std::string kind = why.substr(0, digit == std::string::npos ? why.size() : digit);
  while (!kind.empty() && kind.back() == ' ') kind.pop_back();
  return kind;
}

std::string gm_money_text(Client& client) {
  return client.match().g_Instance ? client.match().g_Instance->table().result.lb_Money->text() : "";
}

class MouseGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::sdl::testing::use_headless_drivers(); }

  void SetUp() override {
    server = std::make_unique<gostop::testing::ServerProgram>(gostop::testing::ChildSetup{
        .args = {"--port", "0", "--gateway-port", "0", "--db", db().string(), "--adult-check", "off", "--hash-cost",
                 "minimum", "--log-level", "info"},
        .output = dir.path / "server.out",
        .merge_stderr = true});
    gateway = server->gateway_port();
    ASSERT_GT(gateway, 0) << server->program().tail(20);
    fs::create_directories(dir.path / "bot");
    bot = std::make_unique<gostop::testing::ChildProgram>(
        gostop::testing::our_program("gostop"),
        gostop::testing::ChildSetup{
            .args = {"--headless", "--auto", "--bot", "--gateway", "127.0.0.1:" + std::to_string(gateway), "--id",
                     "bot1", "--pwd", "bot1pass", "--register", "--data-dir", (dir.path / "bot").string(), "--room",
                     std::to_string(kRoomType), "--speed", kSpeedText, "--log", (dir.path / "bot.log").string()},
            .output = dir.path / "bot.out",
            .merge_stderr = true});
    ASSERT_TRUE(bot->started());
  }

  fs::path db() const { return dir.path / "server.db"; }

  std::string programs_report() const {
    return "server output:\n" + server->program().tail(15) + "bot output:\n" + bot->tail(15);
  }

  TempFolder dir;
  std::unique_ptr<gostop::testing::ServerProgram> server;
  std::unique_ptr<gostop::testing::ChildProgram> bot;
  int gateway = 0;
};

TEST_F(MouseGame, AWholeGameAgainstTheBotIsPlayedWithTheMouseToItsSettledResult) {
  ClientOptions options;
  options.data_dir = dir.path / "player";
  options.gateway = Endpoint{"127.0.0.1", gateway};
  options.id = "mouse1";
  options.pwd = "mouse1pass";
  options.register_first = true;
  ClientSetup setup;
  setup.log_in_memory = true;
  setup.record_audio = false;
  Client client(options, setup);
  // A window of another size than the logical screen, so every click goes through the letterbox.
  platform::sdl::WindowOptions window_options;
  window_options.title = kWindowTitle;
  window_options.width = 960;
  window_options.height = 540;
  window_options.software = true;
  platform::sdl::SdlWindow window(client.runtime(), window_options,
                                  [&client](const std::string& line) { client.app().log.line(line); });
  art::add_game_painters(window.painters());
  WindowMouse mouse(client.runtime(), kWindowTitle, window.painters());
  FramePace pace(client.runtime(), kSpeed);
  const auto frame = [&pace] { pace.frame(); };
  const std::int64_t first_frame = client.runtime().frame();
  const auto report = [&] {
    return "screen: " + describe_screen(client) + "\nclient log:\n" + log_tail(client) + programs_report();
  };

  ServerBooks books(db());
  std::int64_t me = 0;
  std::int64_t opponent = 0;
  std::int64_t my_money_before = 0;
  std::int64_t opponent_money_before = 0;
  std::int64_t opponent_shown_before = 0;  // the opponent's result sum the table showed then
  std::map<std::string, int> clicks;  // clicks that reached their target, by kind
  std::int64_t next_click_frame = 0;
  int misses = 0;
  std::vector<std::string> missed;  // every click that did not reach its target, described
  while (!result_dialog_shown(client)) {
    ASSERT_LT(client.runtime().frame() - first_frame, kDeadlineFrames) << "no result within the deadline\n" << report();
    ASSERT_FALSE(bot->ended()) << "the bot ended\n" << report();
    // Both wallets as the game begins: while the first player is picked no money of it has moved
    // (a nagari before it moved none either but its money steals, which this leaves out).
    table::flow::GameManager* gm = client.match().g_Instance;
    if (gm && gm->nYou_Unique > 0 && first_player_pick_open(client)) {
      me = client.app().globals.nUniqueID;
      opponent = gm->nYou_Unique;
      const auto mine = books.game_money(me);
      const auto theirs = books.game_money(opponent);
      ASSERT_TRUE(mine && theirs) << books.error();
      my_money_before = *mine;
      opponent_money_before = *theirs;
      opponent_shown_before = gm->nYourResultMoney;
    }
    const NextClick next = next_click(client, kRoomType);
    ASSERT_EQ(next.problem, "") << report();
    // The room is entered once: the lobby still shows it while it fades out to the game.
    const bool entered_already = kind_of(next.why) == "room" && clicks["room"] > 0;
    if (!next.button || entered_already || client.runtime().frame() < next_click_frame) {
      frame();
      continue;
    }
    // Any of the cards the player could take now must be within reach of the mouse, not only the
    // one it takes.
    for (const platform::Button* choice : next.choices) {
      const std::string problem = mouse.reach_problem(*choice);
      ASSERT_EQ(problem, "") << "a card the player may take cannot be clicked\n" << report();
    }
    const ClickOutcome click = mouse.click(*next.button, frame);
    next_click_frame = client.runtime().frame() + kClickGapFrames;
    if (click.reached) {
      misses = 0;
      ++clicks[kind_of(next.why)];
      continue;
    }
    missed.push_back(next.why + ": " + click.report);
    ASSERT_LT(++misses, kMissesAllowed) << "the mouse cannot click " << next.why << ": " << click.report << "\n"
                                        << report();
  }

  std::string played;
  for (const auto& [kind, count] : clicks) played += " " + kind + " x" + std::to_string(count) + ";";
  std::cout << "clicked:" << played << " result \"" << gm_money_text(client) << "\"" << std::endl;
  for (const std::string& miss : missed) std::cout << "missed once: " << miss << std::endl;
  // Every kind of action of a game went through the window.
  EXPECT_EQ(clicks["room"], 1) << report();
  EXPECT_GE(clicks["selection card"], 1) << report();
  // Every local turn was played by a click before its timer ran out (a game won on four cards of a
  // month ends before the first turn).
  if (client.match().g_Instance->nTurn > 0) {
    EXPECT_GE(clicks["hand card"], 1) << report();
  }
  EXPECT_EQ(client.match().g_Instance->nAbsence, 0) << "local turns that timed out\n" << report();
  table::flow::GameManager& gm = *client.match().g_Instance;
  EXPECT_FALSE(gm.table().main.bMyAutoMode) << "the client played by itself";
  ASSERT_GT(opponent, 0);

  // The result dialog: win or loss and its money.
  const table::P_RESULT& result = gm.table().result;
  const bool won = result.spr_WinLose->sprite_name() == "img_text_win";
  const std::string money_text = result.lb_Money->text();
  ASSERT_NE(money_text.find_first_of("0123456789"), std::string::npos) << "result money \"" << money_text << "\"";
  const std::int64_t shown_change = gm.game_result;
  const std::int64_t shown_opponent_change = gm.nYourResultMoney - opponent_shown_before;

  // The server settles the game in its books and answers the client's money questions.
  std::vector<LedgerRow> mine, theirs;
  std::optional<std::int64_t> my_money, opponent_money;
  const std::int64_t settle_deadline = client.runtime().frame() + kSettleFrames;
  while (client.runtime().frame() < settle_deadline) {
    for (int i = 0; i < static_cast<int>(kFramesPerSecond) / 2; ++i) frame();
    mine.clear();
    theirs.clear();
    for (const LedgerRow& row : books.ledger("game")) {
      if (row.account == me) mine.push_back(row);
      if (row.account == opponent) theirs.push_back(row);
    }
    my_money = books.game_money(me);
    opponent_money = books.game_money(opponent);
    if (!mine.empty() && !theirs.empty() && my_money && gm.nMyMoney == *my_money && opponent_money &&
        gm.nYourMoney == *opponent_money) {
      break;
    }
  }
  ASSERT_EQ(mine.size(), 1u) << "settlements of the player's game\n" << report();
  ASSERT_EQ(theirs.size(), 1u) << "settlements of the bot's game\n" << report();
  EXPECT_EQ(mine[0].op_key, theirs[0].op_key);
  const LedgerRow& winner = won ? mine[0] : theirs[0];
  const LedgerRow& loser = won ? theirs[0] : mine[0];
  EXPECT_GT(winner.amount, 0);
  EXPECT_LT(loser.amount, 0);
  // The loser pays W, the winner receives W / 10 × 9.
  EXPECT_EQ(winner.amount, -loser.amount / 10 * 9);
  // The dialog shows the game's money as the server settled it.
  if (won) {
    EXPECT_EQ(money_text, app::ConvertGameMoney(winner.amount, app::kMoneyWithUnit));
  } else {
    EXPECT_EQ(money_text, "-" + app::ConvertGameMoney(-loser.amount, app::kMoneyWithUnit));
  }
  // Each wallet moved by what the table showed for that player (money steals of the game included),
  // and the client's money figures are the server's after its next money answers.
  ASSERT_TRUE(my_money && opponent_money) << books.error();
  EXPECT_EQ(*my_money - my_money_before, shown_change);
  EXPECT_EQ(*opponent_money - opponent_money_before, shown_opponent_change);
  EXPECT_EQ(gm.nMyMoney, *my_money);
  EXPECT_EQ(gm.nYourMoney, *opponent_money);
}

}  // namespace
}  // namespace gostop::client::testing
