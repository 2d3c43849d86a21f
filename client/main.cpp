// The gostop program: one client, in a window or headless.
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "art/game_painters.h"
#include "client/client.h"
#include "lobby/lobby_screen.h"
#include "net/codec/requests/lobby_requests.h"
#include "table/flow/bot/match_bot.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_mixer_audio_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui/ui_dump.h"

namespace {

// The one piece of process-wide state: a signal handler can only reach a flag like this. The frame
// loop polls it and ends the client cleanly.
volatile std::sig_atomic_t g_stop_signal = 0;

// The handler does nothing but store to the flag, because little else may be done inside a signal
// handler. The hook added in main reads it and calls quit from ordinary code.
void on_stop_signal(int) { g_stop_signal = 1; }

// Where the sound clips are: next to the program's checkout (tools/make-sounds writes them there).
const char* asset_folder() { return GOSTOP_ASSET_DIR; }

}  // namespace

int main(int argc, char** argv) {
  using namespace gostop;
  // Starting at argv + 1 leaves out the program's own name, so the parser sees arguments only.
  std::vector<std::string> args(argv + 1, argv + argc);
  client::ParsedOptions parsed = client::parse_client_options(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exit_code;
  const client::ClientOptions& options = *parsed.options;
  // A screenshot run counts as windowless, so it gets no browser command, no mixer and no
  // SdlWindow.
  const bool window_wanted = !options.headless && !options.screenshot;

  // Checked before the client exists, so a machine without a usable display gets exit code 1 with
  // nothing started.
  if (window_wanted) {
    if (std::string why = platform::sdl::video_problem(); !why.empty()) {
      std::cerr << "gostop: no game window can be opened here (" << why << ").\n"
                << "gostop: run with --headless, or take a picture of any moment with\n"
                << "        gostop --screenshot FILE.png --at SECONDS [other options]\n";
      return 1;
    }
  }

  // Installed before the client is built: a signal that comes during start-up stays in the flag
  // until the hook first looks at it.
  std::signal(SIGINT, on_stop_signal);
  std::signal(SIGTERM, on_stop_signal);
  try {
    client::ClientSetup setup;
    setup.report = [](const std::string& line) { std::cout << "gostop: " << line << std::endl; };
    setup.record_audio = false;
    // In the window, web pages open in the desktop's browser.
    if (window_wanted) setup.device.browser_command = "xdg-open";
    // Declared ahead of the client so that it is destroyed after it, since the setup carries only
    // a raw pointer. Without a window it stays null and audio_device keeps its default.
    std::unique_ptr<platform::sdl::SdlMixerAudioDevice> mixer;
    if (window_wanted) {
      mixer = std::make_unique<platform::sdl::SdlMixerAudioDevice>(asset_folder());
      // A sound problem is only reported; the game goes on, and the device is still handed over.
      if (!mixer->problem().empty()) std::cerr << "gostop: no sound: " << mixer->problem() << "\n";
      setup.audio_device = mixer.get();
    }
    client::Client client(options, setup);
    if (!client.storage_problem().empty()) std::cerr << "gostop: " << client.storage_problem() << "\n";
    auto signal_hook = client.runtime().hooks().add(1000, [&client] {
      if (g_stop_signal) client.quit();
    });

    // The bot: enters a room from the lobby, plays in auto mode and writes one line per game.
    std::unique_ptr<table::flow::MatchBot> bot;
    // The bot is given the client's own parts and hooks that capture the client by reference, so
    // it is declared after the client and destroyed before it.
    if (options.bot) {
      table::flow::BotOptions bot_options;
      bot_options.room = options.room;
      bot_options.games = options.games;
      bot_options.trace = options.trace;
      table::flow::BotHooks hooks;
      // The scene is looked up on every call, because scenes change while the bot lives. With no
      // scene, or one without a LobbyScreen, the answer is an empty list.
      hooks.waiting_rooms = [&client] {
        platform::Scene* scene = client.runtime().scenes().current();
        auto* lobby = scene ? scene->find_object<lobby::LobbyScreen>() : nullptr;
        return lobby ? lobby->manager.rooms.open_waiting_types() : std::vector<int>{};
      };
      hooks.refresh_rooms = [&client] { client.socket().SendMsg(net::req_RoomInfo(client.app().globals.nUniqueID)); };
      hooks.quit = [&client] { client.quit(); };
      bot = std::make_unique<table::flow::MatchBot>(bot_options, client.app(), client.runtime(), client.match(),
                                                    client.match_requests(), std::cout, hooks);
    }

    if (options.screenshot) {
      const platform::sdl::PainterRegistry painters = art::game_painters();
      // The moments count from the start, but each run needs only the time since the last picture:
      // moments 2 and 5 give spans of 2 and 3 seconds. This relies on the list being ascending.
      double ran = 0;
      for (std::size_t i = 0; i < options.screenshot_at.size(); ++i) {
        const double span = options.screenshot_at[i] - ran;
        ran = options.screenshot_at[i];
        if (options.speed != 1.0) {
          // Seconds become frames at 35 a second, and adding 0.5 rounds to the nearest: a span of
          // 1.5 gives 52.5, then 53 frames, counted from the current frame.
          const std::int64_t last_frame = client.runtime().frame() + static_cast<std::int64_t>(span * 35 + 0.5);
          table::flow::run_at_speed(client.runtime(), options.speed,
                                    [&] { return !client.quitting() && client.runtime().frame() < last_frame; });
        } else {
          client.run(span);
        }
        const std::filesystem::path path = options.screenshot_path(i);
        std::string error;
        // A failed picture ends the program with 1 at once, so later pictures and the ui dump are
        // skipped.
        if (!platform::sdl::save_screenshot(client.runtime().ui_root(), painters, path, error)) {
          std::cerr << "gostop: screenshot failed: " << error << "\n";
          return 1;
        }
        std::cout << "gostop: screenshot written to " << path.string() << std::endl;
        // Tested after saving, so a client that quits during the span still gets this picture, but
        // no further ones.
        if (client.quitting()) break;
      }
    } else if (window_wanted) {
      platform::sdl::SdlWindow window(client.runtime(), {},
                                      [&client](const std::string& line) { client.app().log.line(line); });
      art::add_game_painters(window.painters());
      window.set_close_handler([&client] { client.quit(); });
      client.run(options.seconds);
    } else if (options.speed != 1.0) {
      // Headless and sped up (bots and tests): both clocks run `speed` frames per frame of real time.
      const std::int64_t last_frame =
          options.seconds ? client.runtime().frame() + static_cast<std::int64_t>(*options.seconds * 35 + 0.5) : -1;
      // Without --seconds last_frame is -1 and only quitting ends the loop; with 2 seconds it ends
      // 70 frames on.
      table::flow::run_at_speed(client.runtime(), options.speed, [&] {
        return !client.quitting() && (last_frame < 0 || client.runtime().frame() < last_frame);
      });
    } else {
      client.run(options.seconds);
    }
    // Reached from all three ways of running, also after a quit, and while the client still owns
    // the tree.
    if (options.dump_ui) platform::write_ui_dump(client.runtime().ui_root(), *options.dump_ui);
  } catch (const std::exception& e) {
    std::cerr << "gostop: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
