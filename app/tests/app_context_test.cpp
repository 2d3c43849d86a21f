/*
 * Builds whole client contexts on a recording audio device and checks what they keep, share and
 * refuse. Persistence is checked by destroying one context and building a second on the same
 * directory, and by reading the raw files in between. The other cases cover the order of quitting,
 * the separation of two clients and a log file that cannot be opened.
 */
#include "app/app_context.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/audio/recording_audio_device.h"

namespace gostop::app {
namespace {

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("gostop-app-context-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since old settings would
    // change the results.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  AppOptions options() const {
    AppOptions o;
    o.data_dir = dir;
    o.log_file = dir / "debug.log";
    o.log_in_memory = true;
    o.settings_seed = 9;
    o.globals.gateway_host = "gate.local";
    return o;
  }

  std::filesystem::path dir;
  // The clock stands still at 0, as nothing here depends on time passing.
  platform::RecordingAudioDevice audio{[] { return 0.0; }};
};

TEST_F(AppContextTest, SettingsPersistInTheDataDirAndThePasswordStaysOutOfThePlainFile) {
  {
    AppContext app(audio, [] { return 0.0; }, options());
    EXPECT_EQ(app.globals.m_GateWay, "gate.local");
    app.config.setString(CONFIGIDX::LOGIN_ID, "player1");
    app.config.setString(CONFIGIDX::LOGIN_PWD, "hunter2-secret");
    app.config.setInt(CONFIGIDX::BGM, 55);
    app.log.line("Main Server Out");
  }
  // Read after the first context has been destroyed and before the second exists, so the text is
  // what the first one left behind.
  const std::string settings = read_file(dir / "settings.json");
  // Finding the id shows that the file really holds the settings, which gives the password's
  // absence on the next line its meaning.
  EXPECT_NE(settings.find("player1"), std::string::npos);
  EXPECT_EQ(settings.find("hunter2-secret"), std::string::npos);
  EXPECT_EQ(read_file(dir / "debug.log").find("hunter2-secret"), std::string::npos);

  AppContext again(audio, [] { return 0.0; }, options());
  EXPECT_EQ(again.config.getString(CONFIGIDX::LOGIN_ID), "player1");
  EXPECT_EQ(again.config.getString(CONFIGIDX::LOGIN_PWD), "hunter2-secret");
  EXPECT_EQ(again.config.getInt(CONFIGIDX::BGM), 55);
  // The second context has been built on the same log file by now, so the exact match also shows
  // that this neither emptied the file nor added to it.
  EXPECT_EQ(read_file(dir / "debug.log"), "Main Server Out\n");
}

TEST_F(AppContextTest, QuitDisconnectsFirstThenEnds) {
  AppContext app(audio, [] { return 0.0; }, options());
  std::vector<std::string> calls;
  app.control.disconnect = [&] { calls.push_back("disconnect"); };
  app.control.end_app = [&] { calls.push_back("end"); };
  // Both callbacks append to one list, so the comparison checks their order and that each ran
  // once.
  app.globals.ApplicationQuit();
  EXPECT_EQ(calls, (std::vector<std::string>{"disconnect", "end"}));
}

TEST_F(AppContextTest, TwoClientsInOneProcessShareNothing) {
  AppOptions in_memory;
  in_memory.settings_seed = 1;
  AppContext a(audio, [] { return 0.0; }, in_memory);
  AppContext b(audio, [] { return 0.0; }, in_memory);
  a.config.setInt(CONFIGIDX::AUTO_LOGIN, 0);
  a.globals.nUniqueID = 42;
  // The default is 1, so the 0 written through the other client would show here if the settings
  // were shared.
  EXPECT_EQ(b.config.getInt(CONFIGIDX::AUTO_LOGIN), 1);
  EXPECT_EQ(b.globals.nUniqueID, 0);
}

TEST_F(AppContextTest, AnUnwritableLogFileIsAClearError) {
  AppOptions o;
  // SetUp has just emptied the directory, so the parent folder of this log file does not exist.
  o.log_file = dir / "missing-folder" / "debug.log";
  EXPECT_THROW(AppContext(audio, [] { return 0.0; }, o), std::runtime_error);
}

}  // namespace
}  // namespace gostop::app
