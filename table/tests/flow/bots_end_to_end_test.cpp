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
#include "testing/test_certificates.h"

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
  }
  // Starts the server with `extra` arguments on top of the test's own.
  void start_server(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--port", "0", "--gateway-port", "0", "--db", (dir / "server.db").string(),
                                     "--adult-check", "off", "--hash-cost", "minimum", "--seed", "11", "--log-level",
                                     "warn"};
    args.insert(args.end(), extra.begin(), extra.end());
    server = std::make_unique<gostop::testing::ServerProgram>(ChildSetup{.args = args, .output = dir / "server.txt"});
    gateway = server->gateway_port();
    ASSERT_GT(gateway, 0) << server->program().tail(10);
  }
  void TearDown() override {
    server.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::unique_ptr<ChildProgram> bot(const std::string& name, int games, const std::vector<std::string>& extra = {}) {
    fs::create_directories(dir / name);
    std::vector<std::string> args = {"--headless", "--auto", "--bot", "--gateway", "127.0.0.1:" + std::to_string(gateway),
                            "--id", name, "--pwd", "pw-" + name + "-2026", "--register", "--room", "2", "--games",
                            std::to_string(games), "--trace", (dir / (name + ".trace")).string(), "--speed", "4",
                            "--data-dir", (dir / name).string(), "--log", (dir / (name + ".log")).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ChildProgram>(our_program("gostop"), ChildSetup{.args = args, .output = dir / (name + ".out")});
  }

  fs::path dir;
  std::unique_ptr<gostop::testing::ServerProgram> server;
  int gateway = 0;
};

TEST_F(BotsEndToEnd, TwoBotsPlayWholeGamesWhoseTablesAndMoneyAgree) {
  start_server();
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

// The same over TLS: the server takes TLS only, with a throw-away certificate; the bots check it
// against the throw-away authority that signed it, on the gateway and on the main server.
TEST_F(BotsEndToEnd, TwoBotsPlayAWholeGameOverTls) {
  if (!gostop::testing::openssl_available()) GTEST_SKIP() << "needs the openssl program";
  const auto authority = gostop::testing::make_authority(dir, "authority");
  const auto certificate = gostop::testing::issue_server_certificate(dir, authority, "server", "IP:127.0.0.1");
  start_server({"--tls", "on", "--tls-certificate", certificate.certificate.string(), "--tls-private-key",
                certificate.key.string()});
  const std::vector<std::string> tls = {"--tls", "on", "--tls-ca", authority.certificate.string()};
  auto a = bot("botalpha", 1, tls);
  auto b = bot("botbravo", 1, tls);
  EXPECT_EQ(a->wait(200), 0) << "botalpha did not end; see " << (dir / "botalpha.log");
  EXPECT_EQ(b->wait(60), 0) << "botbravo did not end";
  const auto ra = result_lines(*a);
  const auto rb = result_lines(*b);
  ASSERT_EQ(ra.size(), 1u) << a->tail(10);
  ASSERT_EQ(rb.size(), 1u) << b->tail(10);
  EXPECT_EQ(ra[0]["winner"], rb[0]["winner"]);
  EXPECT_EQ(ra[0]["score"], rb[0]["score"]);

  // The same bot without TLS is turned away: the game above could only have been played over TLS.
  auto plain = bot("botplain", 1, {"--tls", "off", "--seconds", "10"});
  plain->wait(60);
  EXPECT_TRUE(result_lines(*plain).empty());
}

}  // namespace
}  // namespace gostop::table::flow::testing
