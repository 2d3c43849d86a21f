// The client context: scenes, per-scene services, independence of two clients, and the program itself.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/client.h"
#include "platform/ui/ui_dump.h"

namespace gostop::client {
namespace {

namespace fs = std::filesystem;

// The destructor removes the whole tree. The tests here declare the folder before their clients,
// so it is destroyed after them and no client loses its files while it still lives. mkdtemp writes
// the generated name over the XXXXXX in place, which is why the pattern is a mutable local string
// and not a literal.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "gostop-client-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

ClientOptions headless_in(const fs::path& dir) {
  ClientOptions options;
  options.headless = true;
  options.data_dir = dir;
  return options;
}

// The dump is walked as a flat list, so a node's place in the tree shows only in its "path" text.
// An entry without a path reads as "" and can match only an empty suffix. The size test comes
// first because the subtraction is unsigned: a path of 3 characters against "/Login" (6) would
// otherwise wrap around to a huge start position.
bool dump_has_path_ending(const nlohmann::json& dump, const std::string& suffix) {
  for (const auto& node : dump) {
    const std::string path = node.value("path", "");
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  }
  return false;
}

TEST(Client, StartsInTheLoginSceneWithItsDialogs) {
  TempDir dir;
  Client client(headless_in(dir.path));
  client.advance(0.1);
  EXPECT_EQ(client.runtime().scenes().current_name(), Client::kLogin);
  ASSERT_NE(client.screen(), nullptr);
  EXPECT_EQ(client.screen()->scene(), Client::kLogin);
}

// The change goes through the loading scene, where screen() is null, before the lobby gets
// services of its own. A pointer taken from screen() must therefore not be kept across a scene
// change.
TEST(Client, SceneChangeReplacesTheScreenServices) {
  TempDir dir;
  Client client(headless_in(dir.path));
  client.advance(0.1);
  client.app().control.call_load_scene(Client::kLobby);
  client.advance(0.1);
  EXPECT_EQ(client.runtime().scenes().current_name(), Client::kLoading);
  EXPECT_EQ(client.screen(), nullptr);
  client.advance(3.0);
  EXPECT_EQ(client.runtime().scenes().current_name(), Client::kLobby);
  ASSERT_NE(client.screen(), nullptr);
  EXPECT_EQ(client.screen()->scene(), Client::kLobby);
}

// Both clients are alive at once and are advanced by different amounts, so a shared global, scene
// or clock would show up in one of the paired checks.
TEST(Client, TwoClientsInOneProcessKeepTheirOwnState) {
  TempDir a_dir, b_dir;
  Client a(headless_in(a_dir.path));
  Client b(headless_in(b_dir.path));
  a.app().globals.nUniqueID = 11;
  b.app().globals.nUniqueID = 22;
  a.app().control.call_load_scene(Client::kLobby);
  a.advance(3.0);
  b.advance(0.1);
  EXPECT_EQ(a.runtime().scenes().current_name(), Client::kLobby);
  EXPECT_EQ(b.runtime().scenes().current_name(), Client::kLogin);
  EXPECT_EQ(a.app().globals.nUniqueID, 11);
  EXPECT_EQ(b.app().globals.nUniqueID, 22);
  // Frames come from the advanced time alone, not from real time. Both counts fit 35 frames a
  // second: 3.0 s is 105 frames, and 0.1 s is 3.5, which becomes 4.
  EXPECT_EQ(a.runtime().frame(), 105);
  EXPECT_EQ(b.runtime().frame(), 4);
}

// The inner scope destroys the first client before the second one opens the same folder, so the 40
// can reach the second client only through what was saved there.
TEST(Client, SettingsPersistInTheDataDirectory) {
  TempDir dir;
  {
    Client client(headless_in(dir.path));
    client.app().config.setInt(app::CONFIGIDX::BGM, 40);
  }
  Client again(headless_in(dir.path));
  EXPECT_EQ(again.app().config.getInt(app::CONFIGIDX::BGM), 40);
}

TEST(Client, QuitFromTheDialogActionEndsTheRun) {
  TempDir dir;
  Client client(headless_in(dir.path));
  client.advance(0.1);
  client.app().control.call_end_app();
  // Quitting is already set when call_end_app returns, with no frame in between. The run below has
  // no time limit and depends on that.
  EXPECT_TRUE(client.quitting());
  client.run(std::nullopt);  // returns at once instead of running forever
}

// The program runs through the shell in its own process, so it is judged only by its exit status
// and the files it leaves. The parse throws on a missing or incomplete dump, which fails the test
// as well.
TEST(GostopProgram, HeadlessRunDumpsTheLoginSceneAndExits) {
  TempDir dir;
  const fs::path dump = dir.path / "ui.json";
  const fs::path log = dir.path / "debug.log";
  const std::string command = std::string(GOSTOP_BIN_DIR) + "/gostop --headless --seconds 0.3 --data-dir " +
                              (dir.path / "data").string() + " --log " + log.string() + " --dump-ui " +
                              dump.string() + " > " + (dir.path / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dump);
  nlohmann::json tree = nlohmann::json::parse(in);
  EXPECT_TRUE(dump_has_path_ending(tree, "/Login"));
  EXPECT_TRUE(dump_has_path_ending(tree, "/btn_OK"));
  EXPECT_TRUE(dump_has_path_ending(tree, "/m_panelMain"));
  EXPECT_TRUE(fs::exists(log));
}

TEST(GostopProgram, ScreenshotWritesAPictureWithoutADisplay) {
  TempDir dir;
  const fs::path shot = dir.path / "login.png";
  // Both display variables are removed from the child's environment, so the picture has to be
  // drawn without a window even when the test runs on a desktop.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(GOSTOP_BIN_DIR) +
                              "/gostop --screenshot " + shot.string() + " --at 0.5 --data-dir " +
                              (dir.path / "data").string() + " > " + (dir.path / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(shot, std::ios::binary);
  // The buffer starts as eight zero bytes, so a missing or short file fails the comparison with
  // the eight-byte PNG signature.
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(GostopProgram, AWindowWithoutADisplaySaysHowToTakeScreenshots) {
  TempDir dir;
  const fs::path out = dir.path / "out.txt";
  // Forcing the x11 driver keeps SDL from choosing a driver that needs no display. Without DISPLAY
  // the window cannot open, and the program has to end with a failure status and name the option
  // that works.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(GOSTOP_BIN_DIR) +
                              "/gostop --seconds 0.1 --data-dir " + (dir.path / "data").string() + " > " +
                              out.string() + " 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("--screenshot"), std::string::npos) << text;
}

// Empty options mean the program should end with exit_code: 0 after help, 2 after a bad value.
// Help text goes to the first stream and complaints to the second.
TEST(GostopProgram, HelpAndBadOptions) {
  std::ostringstream out, err;
  ParsedOptions help = parse_client_options({"--help"}, out, err);
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(out.str().find("--dump-ui"), std::string::npos);

  ParsedOptions bad = parse_client_options({"--seconds", "soon"}, out, err);
  EXPECT_FALSE(bad.options);
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(err.str().find("--seconds"), std::string::npos);

  ParsedOptions ok = parse_client_options({"--headless", "--seconds", "1.5", "--data-dir", "/tmp/x"}, out, err);
  // This has to be an ASSERT, because the lines below dereference the options.
  ASSERT_TRUE(ok.options);
  EXPECT_TRUE(ok.options->headless);
  EXPECT_DOUBLE_EQ(*ok.options->seconds, 1.5);
  EXPECT_EQ(*ok.options->data_dir, fs::path("/tmp/x"));
}

}  // namespace
}  // namespace gostop::client
