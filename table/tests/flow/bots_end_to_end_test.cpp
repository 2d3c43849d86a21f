// Two bots on the real gostop-server (seeded deals): both log in, enter the same room and play whole
// games against each other. Their turn traces agree line by line, both result lines of every game
// name the same winner and score, and the money the server settled moved exactly what each table
// showed. Runs when the client program carries the bot mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "testing/child_program.h"
#include "testing/server_program.h"

namespace gostop::table::flow::testing {
namespace {

namespace fs = std::filesystem;
using gostop::testing::ChildProgram;
using gostop::testing::ChildSetup;
using gostop::testing::our_program;

bool client_has_bot_mode(const fs::path& dir) {
  ChildProgram help(our_program("gostop"), {.args = {"--help"}, .output = dir / "help.txt"});
  if (!help.started() || help.wait(20) < 0) return false;
  for (const std::string& line : help.lines()) {
    if (line.find("--bot") != std::string::npos) return true;
  }
  return false;
}

// Whether a program file holds `text` (a program linked without the rooms of the server lacks their
// log texts).
bool program_holds(const fs::path& program, const std::string& text) {
  std::ifstream in(program, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.find(text) != std::string::npos;
}

std::vector<nlohmann::json> result_lines(const ChildProgram& bot) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : bot.lines()) {
    if (line.empty() || line[0] != '{') continue;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.contains("money_after")) out.push_back(j);
  }
  return out;
}

std::vector<std::string> file_lines(const fs::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class BotsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gostop-bots-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    dir = made;
    const fs::path server_program = fs::path(GOSTOP_BIN_DIR) / "gostop-server";
    if (!fs::exists(server_program) || !program_holds(server_program, "RoomEntryStay with malformed fields") ||
        !client_has_bot_mode(dir)) {
      GTEST_SKIP() << "needs a gostop-server with its rooms and a gostop program with the bot mode";
    }
    server = std::make_unique<gostop::testing::ServerProgram>(
        ChildSetup{.args = {"--port", "0", "--gateway-port", "0", "--db", (dir / "server.db").string(), "--adult-check",
                            "off", "--hash-cost", "minimum", "--seed", "11", "--log-level", "warn"},
                   .output = dir / "server.txt"});
    gateway = server->gateway_port();
    ASSERT_GT(gateway, 0) << server->program().tail(10);
  }
  void TearDown() override {
    server.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::unique_ptr<ChildProgram> bot(const std::string& name, int games) {
    fs::create_directories(dir / name);
    return std::make_unique<ChildProgram>(
        our_program("gostop"),
        ChildSetup{.args = {"--headless", "--auto", "--bot", "--gateway", "127.0.0.1:" + std::to_string(gateway),
                            "--id", name, "--pwd", "pw-" + name + "-2026", "--register", "--room", "2", "--games",
                            std::to_string(games), "--trace", (dir / (name + ".trace")).string(), "--speed", "4",
                            "--data-dir", (dir / name).string(), "--log", (dir / (name + ".log")).string()},
                   .output = dir / (name + ".out")});
  }

  fs::path dir;
  std::unique_ptr<gostop::testing::ServerProgram> server;
  int gateway = 0;
};

TEST_F(BotsEndToEnd, TwoBotsPlayWholeGamesWhoseTablesAndMoneyAgree) {
  constexpr int kGames = 3;
  auto a = bot("botalpha", kGames);
  auto b = bot("botbravo", kGames);
  EXPECT_EQ(a->wait(280), 0) << "botalpha did not end; see " << (dir / "botalpha.log");
  EXPECT_EQ(b->wait(60), 0) << "botbravo did not end";

  const auto ra = result_lines(*a);
  const auto rb = result_lines(*b);
  ASSERT_EQ(ra.size(), static_cast<std::size_t>(kGames));
  ASSERT_EQ(rb.size(), static_cast<std::size_t>(kGames));
  for (int g = 0; g < kGames; ++g) {
    const auto& x = ra[static_cast<std::size_t>(g)];
    const auto& y = rb[static_cast<std::size_t>(g)];
    EXPECT_EQ(x["winner"], y["winner"]) << "game " << g + 1;
    EXPECT_EQ(x["score"], y["score"]) << "game " << g + 1;
    for (const auto* r : {&x, &y}) {
      const std::int64_t moved = (*r)["money_after"].get<std::int64_t>() - (*r)["money_before"].get<std::int64_t>();
      EXPECT_EQ(moved, (*r)["result_money"].get<std::int64_t>()) << "game " << g + 1 << ": " << r->dump();
    }
  }
  const auto ta = file_lines(dir / "botalpha.trace");
  const auto tb = file_lines(dir / "botbravo.trace");
  ASSERT_FALSE(ta.empty());
  ASSERT_EQ(ta.size(), tb.size());
  for (std::size_t i = 0; i < ta.size(); ++i) ASSERT_EQ(ta[i], tb[i]) << "trace line " << i + 1;
}

}  // namespace
}  // namespace gostop::table::flow::testing
