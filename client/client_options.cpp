#include "client/client_options.h"

#include <CLI/CLI.hpp>

namespace gostop::client {

ParsedOptions parse_client_options(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App cli{"gostop: the Go-Stop client"};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  ClientOptions options;
  double seconds = 0;
  std::string data_dir, log_file, dump_ui;
  cli.add_flag("--headless", options.headless, "Run without a window");
  auto* seconds_opt = cli.add_option("--seconds", seconds, "Run this many seconds of frames, then exit")
                          ->check(CLI::NonNegativeNumber);
  auto* data_opt = cli.add_option("--data-dir", data_dir, "Folder for settings and credentials");
  auto* log_opt = cli.add_option("--log", log_file, "Write the debug lines to this file");
  auto* dump_opt = cli.add_option("--dump-ui", dump_ui, "At exit, write the ui tree as JSON to this file");

  // CLI11 wants argv-style input with the program name first and the arguments in reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "gostop: " << e.what() << "\n" << "Run 'gostop --help' for the options.\n";
    return {std::nullopt, 2};
  }
  if (*seconds_opt) options.seconds = seconds;
  if (*data_opt) options.data_dir = data_dir;
  if (*log_opt) options.log_file = log_file;
  if (*dump_opt) options.dump_ui = dump_ui;
  return {options, 0};
}

}  // namespace gostop::client
