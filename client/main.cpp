// The gostop program: one client, in a window or headless.
#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "client/client.h"
#include "platform/ui/ui_dump.h"

namespace {

// The one piece of process-wide state: a signal handler can only reach a flag like this. The frame
// loop polls it and ends the client cleanly.
volatile std::sig_atomic_t g_stop_signal = 0;

void on_stop_signal(int) { g_stop_signal = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  gostop::client::ParsedOptions parsed = gostop::client::parse_client_options(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exit_code;
  const gostop::client::ClientOptions& options = *parsed.options;

  std::signal(SIGINT, on_stop_signal);
  std::signal(SIGTERM, on_stop_signal);
  try {
    gostop::client::ClientSetup setup;
    setup.report = [](const std::string& line) { std::cout << "gostop: " << line << std::endl; };
    gostop::client::Client client(options, setup);
    if (!client.storage_problem().empty()) std::cerr << "gostop: " << client.storage_problem() << "\n";
    if (!options.headless) {
      std::cout << "gostop: the game window is not built yet; running headless instead.\n";
    }
    auto signal_hook = client.runtime().hooks().add(1000, [&client] {
      if (g_stop_signal) client.quit();
    });
    client.run(options.seconds);
    if (options.dump_ui) gostop::platform::write_ui_dump(client.runtime().ui_root(), *options.dump_ui);
  } catch (const std::exception& e) {
    std::cerr << "gostop: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
