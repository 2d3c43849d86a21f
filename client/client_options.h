// The gostop program's command line, in one place: later features add their flags here.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gostop::client {

// A host and port given as "HOST:PORT".
struct Endpoint {
  std::string host;
  int port = 0;
  bool operator==(const Endpoint&) const = default;
};

// "HOST:PORT" with a port of 1 to 65535 (the last ":" separates them); nullopt otherwise.
std::optional<Endpoint> parse_endpoint(const std::string& text);

struct ClientOptions {
  bool headless = false;                           // no window
  std::optional<double> seconds;                   // run this many seconds of frames, then exit
  std::optional<std::filesystem::path> data_dir;   // settings and credentials live here
  std::optional<std::filesystem::path> log_file;   // the client's debug lines, one a line
  std::optional<std::filesystem::path> dump_ui;    // at exit, the ui tree as JSON
  std::optional<Endpoint> gateway;                 // the gateway; otherwise the build setting
  std::optional<Endpoint> verify;                  // the verification web service (port 5227 by default)
  std::optional<Endpoint> store;                   // the platform store's stand-in (port 5228 by default)
  std::optional<std::filesystem::path> catalogue;  // the shop's catalogue; otherwise the build's assets
  std::string tls = "auto";                        // auto (TLS for every host not on loopback), on, off
  std::optional<std::filesystem::path> tls_authority;  // PEM authorities for the server's certificate
  std::optional<std::string> id;                   // log in as this account, as a player would
  std::optional<std::string> pwd;                  // with this password
  bool register_first = false;                     // register the account first
  bool auto_login = false;                         // log in with the saved credentials
  bool auto_mode = false;                          // play every game in auto mode
  bool bot = false;                                // enter a room, play, print one result line per game
  std::optional<int> room;                         // the bot enters this room type and waits there
  std::optional<int> games;                        // the bot leaves and ends after this many games
  std::optional<std::filesystem::path> trace;      // one line per settled turn
  double speed = 1;                                // game and real time sped up (bots and tests)
  std::optional<std::filesystem::path> screenshot; // render the frames at `screenshot_at` to PNG, then exit
  std::vector<double> screenshot_at{0};            // seconds of frames before each screenshot, ascending

  // Where the picture taken at `screenshot_at[index]` goes: the --screenshot path itself for a single
  // moment, "<stem>-<seconds>s.png" beside it when several moments are asked for.
  std::filesystem::path screenshot_path(std::size_t index) const;
};

// What parsing the command line gave: options to run with, or an exit code after --help or an error
// (the text for the user has then been written to `out` or `err`).
struct ParsedOptions {
  std::optional<ClientOptions> options;
  int exit_code = 0;
};

ParsedOptions parse_client_options(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gostop::client
