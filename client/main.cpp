// The gostop program: one client, in a window or headless.
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_mixer_audio_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui/ui_dump.h"

namespace {

// The one piece of process-wide state: a signal handler can only reach a flag like this. The frame
// loop polls it and ends the client cleanly.
volatile std::sig_atomic_t g_stop_signal = 0;

void on_stop_signal(int) { g_stop_signal = 1; }

// Where the sound clips are: next to the program's checkout (tools/make-sounds writes them there).
const char* asset_folder() { return GOSTOP_ASSET_DIR; }

}  // namespace

int main(int argc, char** argv) {
  using namespace gostop;
  std::vector<std::string> args(argv + 1, argv + argc);
  client::ParsedOptions parsed = client::parse_client_options(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exit_code;
  const client::ClientOptions& options = *parsed.options;
  const bool window_wanted = !options.headless && !options.screenshot;

  if (window_wanted) {
    if (std::string why = platform::sdl::video_problem(); !why.empty()) {
      std::cerr << "gostop: no game window can be opened here (" << why << ").\n"
                << "gostop: run with --headless, or take a picture of any moment with\n"
                << "        gostop --screenshot FILE.png --at SECONDS [other options]\n";
      return 1;
    }
  }

  std::signal(SIGINT, on_stop_signal);
  std::signal(SIGTERM, on_stop_signal);
  try {
    client::ClientSetup setup;
    setup.report = [](const std::string& line) { std::cout << "gostop: " << line << std::endl; };
    setup.record_audio = false;
    std::unique_ptr<platform::sdl::SdlMixerAudioDevice> mixer;
    if (window_wanted) {
      mixer = std::make_unique<platform::sdl::SdlMixerAudioDevice>(asset_folder());
      if (!mixer->problem().empty()) std::cerr << "gostop: no sound: " << mixer->problem() << "\n";
      setup.audio_device = mixer.get();
    }
    client::Client client(options, setup);
    if (!client.storage_problem().empty()) std::cerr << "gostop: " << client.storage_problem() << "\n";
    auto signal_hook = client.runtime().hooks().add(1000, [&client] {
      if (g_stop_signal) client.quit();
    });

    if (options.screenshot) {
      client.run(options.screenshot_at);
      std::string error;
      if (!platform::sdl::save_screenshot(client.runtime().ui_root(), *options.screenshot, error)) {
        std::cerr << "gostop: screenshot failed: " << error << "\n";
        return 1;
      }
      std::cout << "gostop: screenshot written to " << options.screenshot->string() << "\n";
    } else if (window_wanted) {
      platform::sdl::SdlWindow window(client.runtime(), {},
                                      [&client](const std::string& line) { client.app().log.line(line); });
      window.set_close_handler([&client] { client.quit(); });
      client.run(options.seconds);
    } else {
      client.run(options.seconds);
    }
    if (options.dump_ui) platform::write_ui_dump(client.runtime().ui_root(), *options.dump_ui);
  } catch (const std::exception& e) {
    std::cerr << "gostop: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
