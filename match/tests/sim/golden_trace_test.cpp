// The opening of five seeded games, step by step and record by record, against a recorded
// trace. A change in the deal, the opening board, a card play or the capture step shows here
// as the first differing line. The file is only rewritten on purpose:
//   GOSTOP_WRITE_GOLDEN=1 match_tests --gtest_filter=GoldenTrace.*

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "match/sim/game_engine.h"

namespace gostop::match {
namespace {

constexpr int kGames = 5;
constexpr size_t kLinesPerGame = 90;  // the deal, the opening board and the first turns

std::vector<std::string> opening_lines() {
  GameEngine engine(42, EngineOptions{});
  std::vector<std::string> lines;
  for (int g = 0; g < kGames; ++g) {
    std::ostringstream trace;
    engine.play_game(g % 2, 0, &trace);
    std::istringstream in(trace.str());
    std::string line;
    lines.push_back("game " + std::to_string(g));
    for (size_t n = 0; n < kLinesPerGame && std::getline(in, line); ++n) lines.push_back(line);
  }
  return lines;
}

TEST(GoldenTrace, OpeningsOfSeededGames) {
  const std::string path = std::string(GOSTOP_SOURCE_DIR) + "/match/tests/sim/golden/seed42_opening.trace";
  const std::vector<std::string> lines = opening_lines();
  if (std::getenv("GOSTOP_WRITE_GOLDEN")) {
    std::ofstream out(path);
    for (const auto& l : lines) out << l << '\n';
    GTEST_SKIP() << "golden trace written to " << path;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << "missing " << path;
  std::vector<std::string> golden;
  for (std::string l; std::getline(in, l);) golden.push_back(l);
  for (size_t i = 0; i < std::min(lines.size(), golden.size()); ++i) {
    ASSERT_EQ(lines[i], golden[i]) << "first difference at line " << i + 1;
  }
  EXPECT_EQ(lines.size(), golden.size());
}

}  // namespace
}  // namespace gostop::match
