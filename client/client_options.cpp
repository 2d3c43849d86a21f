/*
 * Turns command-line arguments into a ClientOptions, or into an exit code when the program should
 * not go on. CLI11 parses into local variables and checks single values; afterwards only the
 * options actually given are copied into the optional fields, so "not given" stays distinct from
 * an empty or zero value. Rules that span several options are checked last. parse_endpoint serves
 * twice, as the check during parsing and as the conversion after it. screenshot_path is used
 * later, to name the picture for each requested time.
 */
#include "client/client_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>

#include "net/codec/wire.h"

namespace gostop::client {

// Splits at the last colon, so the host part may contain colons itself: "::1:5228" gives host
// "::1" and port 5228. A missing colon, an empty host, or a port that is not a number from 1 to
// 65535 gives nullopt, so "host:70000" is refused.
std::optional<Endpoint> parse_endpoint(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const std::optional<std::int32_t> port = net::parse_int32(std::string_view(text).substr(colon + 1));
  if (!port || *port < 1 || *port > 65535) return std::nullopt;
  return Endpoint{text.substr(0, colon), *port};
}

namespace {

CLI::Validator endpoint_check() {
  // CLI11 takes an empty string from a validator as success and any other text as the error
  // message.
  return CLI::Validator(
      [](std::string& value) { return parse_endpoint(value) ? std::string() : "expected HOST:PORT, got " + value; },
      "HOST:PORT");
}

}  // namespace

// With at most one time the base name is returned unchanged and index is ignored. With several,
// the time goes in front of the extension: "out/shot.png" with times 5, 20 and 40 gives
// "out/shot-20s.png" for index 1. An index past the end then throws std::out_of_range.
std::filesystem::path ClientOptions::screenshot_path(std::size_t index) const {
  const std::filesystem::path base = screenshot.value_or("screenshot.png");
  if (screenshot_at.size() <= 1) return base;
  std::ostringstream seconds;
  seconds << screenshot_at.at(index);
  // The name is put together with +=, which appends text without a separator. Using
  // replace_extension instead would damage fractional times, since in "shot-2.5s" it would take
  // ".5s" for the extension.
  std::filesystem::path name = base.stem();
  name += "-" + seconds.str() + "s";
  name += base.extension().empty() ? std::filesystem::path(".png") : base.extension();
  return base.parent_path() / name;
}

// Returns the options with code 0 on success. Without options, code 0 means help was printed to
// out and code 2 means the arguments were wrong and err says why.
ParsedOptions parse_client_options(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App cli{"gostop: the Go-Stop client"};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  ClientOptions options;
  double seconds = 0;
  // CLI11 keeps references to these variables and writes to them during parse, so they must live
  // until then. The option pointers collected below tell afterwards whether each was present.
  std::string data_dir, log_file, dump_ui, gateway, verify, store, catalogue, id, pwd, screenshot;
  cli.add_flag("--headless", options.headless, "Run without a window");
  auto* seconds_opt = cli.add_option("--seconds", seconds, "Run this many seconds of frames, then exit")
                          ->check(CLI::NonNegativeNumber);
  auto* data_opt = cli.add_option("--data-dir", data_dir, "Folder for settings and credentials");
  auto* log_opt = cli.add_option("--log", log_file, "Write the debug lines to this file");
  auto* dump_opt = cli.add_option("--dump-ui", dump_ui, "At exit, write the ui tree as JSON to this file");
  auto* gateway_opt = cli.add_option("--gateway", gateway, "The gateway server, HOST:PORT")->check(endpoint_check());
  auto* verify_opt =
      cli.add_option("--verify", verify, "The identity-verification web service, HOST:PORT")->check(endpoint_check());
  auto* store_opt =
      cli.add_option("--store", store, "The platform store's stand-in (gostop-store), HOST:PORT")->check(endpoint_check());
  auto* catalogue_opt = cli.add_option("--catalogue", catalogue, "The shop's catalogue file (catalogue.json)");
  // Bound straight to the options object, so when the argument is absent the default set in
  // ClientOptions remains. The flags and --speed work the same way.
  cli.add_option("--tls", options.tls,
                 "TLS to the gateway and main server: auto (for every host not on loopback), on, or off")
      ->check(CLI::IsMember({"auto", "on", "off"}));
  std::string tls_authority;
  auto* authority_opt = cli.add_option("--tls-ca", tls_authority,
                                       "PEM file of the authority that signs the server's certificate "
                                       "(default: the system's authorities)")
                            ->check(CLI::ExistingFile);
  auto* id_opt = cli.add_option("--id", id, "Log in as this account once the warning has faded");
  auto* pwd_opt = cli.add_option("--pwd", pwd, "The account's password");
  cli.add_flag("--register", options.register_first, "Register the account first (needs --id and --pwd)");
  cli.add_flag("--auto-login", options.auto_login, "Log in automatically with the saved id and password");
  cli.add_flag("--auto", options.auto_mode, "Play every game in auto mode");
  cli.add_flag("--bot", options.bot, "Enter a room and play game after game in auto mode (needs --id and --pwd)");
  int room = 0, games = 0;
  std::string trace;
  auto* room_opt = cli.add_option("--room", room, "The bot enters this room type (1 to 14) and waits there")
                       ->check(CLI::Range(1, 14));
  auto* games_opt = cli.add_option("--games", games, "The bot leaves the room and ends after this many games")
                        ->check(CLI::PositiveNumber);
  auto* trace_opt = cli.add_option("--trace", trace, "Write one JSON line per settled turn to this file");
  cli.add_option("--speed", options.speed, "Run game and real time this many times as fast (bots and tests)")
      ->check(CLI::Range(0.1, 50.0));
  auto* shot_opt = cli.add_option("--screenshot", screenshot,
                                  "Render the frame to this PNG file (no display needed), then exit");
  std::vector<double> at;
  cli.add_option("--at", at,
                 "Seconds of frames to run before the screenshot (default 0); several (--at 5 20 40) take one "
                 "picture each, named FILE-<seconds>s.png")
      ->check(CLI::NonNegativeNumber);

  // CLI11 wants argv-style input with the program name first and the arguments in reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself derived from ParseError, so its handler must stay ahead of the general
    // one; otherwise asking for help would end as an error with code 2.
    out << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "gostop: " << e.what() << "\n" << "Run 'gostop --help' for the options.\n";
    return {std::nullopt, 2};
  }
  // An option pointer converts to true when the option appeared on the command line. Testing the
  // value instead would confuse "--seconds 0" with no --seconds at all.
  if (*seconds_opt) options.seconds = seconds;
  if (*data_opt) options.data_dir = data_dir;
  if (*log_opt) options.log_file = log_file;
  if (*dump_opt) options.dump_ui = dump_ui;
  // The validator has already accepted this text, so the conversion cannot fail here and quietly
  // leave the gateway unset.
  if (*gateway_opt) options.gateway = parse_endpoint(gateway);
  if (*verify_opt) options.verify = parse_endpoint(verify);
  if (*store_opt) options.store = parse_endpoint(store);
  if (*catalogue_opt) options.catalogue = catalogue;
  if (*authority_opt) options.tls_authority = tls_authority;
  if (*id_opt) options.id = id;
  if (*pwd_opt) options.pwd = pwd;
  if (*shot_opt) options.screenshot = screenshot;
  if (!at.empty()) {
    // Sorting comes first because unique removes only neighbouring duplicates: 40 5 20 5 becomes 5
    // 20 40. Equal times would also share one file name. "--at 5 5" shrinks to a single time, for
    // which screenshot_path adds no suffix.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    options.screenshot_at = at;
  }
  if (*room_opt) options.room = room;
  if (*games_opt) options.games = games;
  if (*trace_opt) options.trace = trace;
  // Only the id is tested here; --bot with --id but no --pwd is caught by the pair check that
  // follows.
  if (options.bot && !options.id) {
    err << "gostop: --bot needs --id and --pwd.\n";
    return {std::nullopt, 2};
  }
  // The first comparison is true when exactly one of the two was given. Once it has passed, id and
  // pwd are both present or both absent, so testing id alone is enough for --register.
  if (options.id.has_value() != options.pwd.has_value() || (options.register_first && !options.id)) {
    err << "gostop: --id and --pwd go together, and --register needs both.\n";
    return {std::nullopt, 2};
  }
  return {options, 0};
}

}  // namespace gostop::client
