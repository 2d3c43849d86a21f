// Children run by the tests: one that keeps printing after its ready line must keep running until
// it is stopped, and one that ignores SIGTERM must still be ended and reaped by stop().
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

#include "testing/child_program.h"

namespace gostop::testing {
namespace {

// Whether `pid` is no longer a child of this process: it was reaped, no zombie is left.
bool reaped(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST(ChildProgram, AChildPrintingManyLinesAfterItsReadyLineKeepsRunningAndStopsOnSigterm) {
  constexpr int kLines = 20000;
  const std::string script =
      "echo \"ready $GREETING $1\"; i=0; while [ $i -lt " + std::to_string(kLines) +
      " ]; do echo \"line $i of the chatter\"; i=$((i+1)); done; echo 'printed all'; exec sleep 600";
  ChildProgram child("/bin/sh", {.args = {"-c", script, "sh", "world"}, .env = {"GREETING=hello"}});
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.wait_for_line("ready", 20), "ready hello world") << child.tail(5);
  ASSERT_EQ(child.wait_for_line("printed all", 120), "printed all") << child.tail(5);
  EXPECT_FALSE(child.ended());
  EXPECT_EQ(child.lines().size(), static_cast<std::size_t>(kLines + 2));

  const pid_t pid = child.pid();
  EXPECT_EQ(child.stop(SIGTERM), 128 + SIGTERM);
  EXPECT_TRUE(reaped(pid));
}

TEST(ChildProgram, StoppingAChildThatIgnoresSigtermKillsAndReapsIt) {
  ChildProgram child("/bin/sh", {.args = {"-c", "trap '' TERM; echo ready; exec sleep 600"}});
  ASSERT_TRUE(child.started());
  ASSERT_EQ(child.wait_for_line("ready", 20), "ready") << child.tail(5);

  const pid_t pid = child.pid();
  EXPECT_EQ(child.stop(SIGTERM, 0.5), 128 + SIGKILL);
  EXPECT_TRUE(child.ended());
  EXPECT_TRUE(reaped(pid));
}

}  // namespace
}  // namespace gostop::testing
