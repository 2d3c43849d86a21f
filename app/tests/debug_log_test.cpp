/*
 * Writes a few lines through the debug log and reads them back from its file and its in-memory
 * list, then checks an unasked log and an unopenable path.
 */
#include "app/log/debug_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace gostop::app {
namespace {

TEST(DebugLogTest, WritesOneEntryALineToFileAndMemory) {
  // The process id in the name keeps test runs side by side from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("gostop-log-" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(file);
  {
    DebugLog log;
    log.open_file(file);
    log.keep_in_memory(true);
    log.line("Req Main = 1000001");
    log.line("Rec = 100000");
    // The line break becomes a space, so three calls give three file lines and three entries.
    log.line("bad\nRec = 999999");
    EXPECT_TRUE(log.contains("Rec = 100000"));
    EXPECT_EQ(log.lines().size(), 3u);
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Req Main = 1000001\nRec = 100000\nbad Rec = 999999\n");
  std::filesystem::remove(file);
}

TEST(DebugLogTest, KeepsNothingUnlessAsked) {
  DebugLog log;
  log.line("Main Server Out");
  EXPECT_TRUE(log.lines().empty());
}

TEST(DebugLogTest, UnopenableFileIsAClearError) {
  DebugLog log;
  EXPECT_THROW(log.open_file("/nonexistent-dir/x/y.log"), std::runtime_error);
}

}  // namespace
}  // namespace gostop::app
