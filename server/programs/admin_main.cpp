// gostop-admin: the operator's tool. Talks to a running gostop-server through its admin endpoint on
// 127.0.0.1 and prints tables (or the endpoint's JSON with --json). The token comes from a file
// (--token-file) or GOSTOP_ADMIN_TOKEN, never from the command line, where every user of the machine
// could read it. Exit status: 0 done, 1 refused by the server, 2 bad usage, 3 no answer.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/admin/admin_table.h"

namespace {

using Json = nlohmann::json;
using gostop::server::format_table;

// A given file wins: the environment variable is not consulted then, even when the file's first
// line is empty. Trailing spaces and carriage returns are cut, so a file with CRLF line ends gives
// the same token as one with LF. An unreadable file or an empty result throws, which main turns
// into exit status 2.
std::string read_token(const std::string& file) {
  std::string token;
  if (!file.empty()) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the token file " + file);
    std::getline(in, token);
  } else if (const char* env = std::getenv("GOSTOP_ADMIN_TOKEN")) {
    token = env;
  }
  while (!token.empty() && (token.back() == '\r' || token.back() == ' ')) token.pop_back();
  if (token.empty()) throw std::runtime_error("no admin token: give --token-file FILE or set GOSTOP_ADMIN_TOKEN");
  return token;
}

// Strings are taken out bare because dump() would quote and escape them, and null becomes an empty
// cell. Numbers, arrays and objects fall through to their JSON form.
std::string text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
  if (value.is_null()) return "";
  return value.dump();
}

// The table of a list of objects, with these keys as its columns.
std::string table_of(const Json& list, const std::vector<std::string>& keys) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : list) {
    std::vector<std::string> row;
    // The contains() test must come first: item is const, and operator[] on a const object may not
    // be asked for a key it lacks. A missing key gives an empty cell, so every row keeps one cell
    // per column.
    for (const auto& key : keys) row.push_back(item.contains(key) ? text(item[key]) : "");
    rows.push_back(std::move(row));
  }
  return format_table(keys, rows);
}

// What a person reads for an answer: a table for lists, "key: value" lines for one object.
std::string for_people(const Json& body) {
  // The answer's own keys choose the layout, not the subcommand that was run, so a new kind of
  // list needs its own branch here or it is printed as raw JSON after its key.
  if (body.contains("notices")) return table_of(body["notices"], {"id", "category", "posted", "lobby", "title"});
  if (body.contains("enquiries")) {
    return table_of(body["enquiries"], {"id", "login", "category", "title", "body", "answered", "answer"});
  }
  if (body.contains("ledger")) {
    return table_of(body["ledger"], {"id", "kind", "currency", "amount", "balance_after", "op_key", "note"});
  }
  std::string out;
  for (const auto& [key, value] : body.items()) out += key + ": " + text(value) + "\n";
  return out;
}

}  // namespace

// Each subcommand's callback only describes a request while the command line is parsed; the one
// request is sent further down, and its outcome becomes the output and the exit status. A new
// subcommand therefore needs just its options and a callback that sets at least the method and
// path.
int main(int argc, char** argv) {
  CLI::App app{"gostop-admin: the operator's tool for a running gostop-server"};
  int port = 16012;
  std::string token_file;
  bool json = false;
  app.add_option("--port", port, "the admin endpoint's port on 127.0.0.1 (default 16012)")->check(CLI::Range(1, 65535));
  app.add_option("--token-file", token_file, "a file whose first line is the admin token (else GOSTOP_ADMIN_TOKEN)");
  app.add_flag("--json", json, "print the endpoint's JSON answer instead of a table");
  // Exactly one subcommand must be given, so one callback has run, and method and path are set, by
  // the time parsing succeeds.
  app.require_subcommand(1);

  // The callbacks write to these by reference. What a subcommand leaves alone stays empty: params
  // are sent with GET only, body with POST only.
  std::string method;
  std::string path;
  httplib::Params params;
  Json body;

  auto* notices = app.add_subcommand("notices", "list the notices");
  notices->callback([&] { method = "GET", path = "/v1/notices"; });

  auto* publish = app.add_subcommand("notice-publish", "publish a notice");
  std::string title, notice_body;
  bool update = false, lobby = false;
  publish->add_option("--title", title, "the title")->required();
  publish->add_option("--body", notice_body, "the text")->required();
  publish->add_flag("--update", update, "file it under the update notes (else under the notices)");
  publish->add_flag("--lobby", lobby, "show it on the lobby's notice line");
  publish->callback([&] {
    method = "POST", path = "/v1/notices";
    // A list of key and value pairs becomes a JSON object. With --update the category is 2,
    // without it 1; lobby is sent as a JSON boolean.
    body = {{"title", title}, {"body", notice_body}, {"category", update ? 2 : 1}, {"lobby", lobby}};
  });

  auto* withdraw = app.add_subcommand("notice-withdraw", "withdraw a notice");
  std::int64_t notice_id = 0;
  withdraw->add_option("id", notice_id, "the notice's id")->required()->check(CLI::PositiveNumber);
  // The id goes into the path, so 7 asks for DELETE /v1/notices/7; the check above has already
  // turned away zero and negative ids.
  withdraw->callback([&] { method = "DELETE", path = "/v1/notices/" + std::to_string(notice_id); });

  auto* banner = app.add_subcommand("banner", "scroll the emergency banner on every player online");
  std::string banner_text;
  banner->add_option("text", banner_text, "the banner's text")->required();
  banner->callback([&] { method = "POST", path = "/v1/banner", body = {{"text", banner_text}}; });

  auto* enquiries = app.add_subcommand("enquiries", "list the enquiries of the service center");
  bool open_only = false;
  enquiries->add_flag("--open", open_only, "only those without an answer");
  enquiries->callback([&] { method = "GET", path = "/v1/enquiries";
    // Without --open no parameter is sent at all, rather than open=0.
    if (open_only) params.emplace("open", "1"); });

  auto* reply = app.add_subcommand("enquiry-answer", "answer an enquiry (once)");
  std::int64_t enquiry_id = 0;
  std::string answer_text;
  reply->add_option("id", enquiry_id, "the enquiry's id")->required()->check(CLI::PositiveNumber);
  reply->add_option("text", answer_text, "the answer")->required();
  reply->callback([&] {
    method = "POST", path = "/v1/enquiries/" + std::to_string(enquiry_id) + "/answer", body = {{"text", answer_text}};
  });

  auto* money = app.add_subcommand("money", "grant (amount > 0) or take (amount < 0) money, with a reason");
  std::string login, reason, operation;
  std::int64_t amount = 0;
  bool dia = false;
  money->add_option("login", login, "the player's login id")->required();
  money->add_option("amount", amount, "the amount; negative takes")->required()->allow_extra_args(false);
  money->add_option("--reason", reason, "why, kept in the ledger beside the movement")->required();
  // Required instead of generated here: a fresh key on every run would make a retry after a lost
  // answer count as a new movement.
  money->add_option("--operation", operation,
                    "the operation's own key: running the command again with it moves the money once")
      ->required();
  money->add_flag("--dia", dia, "move dia instead of game money");
  money->callback([&] {
    method = "POST", path = "/v1/money";
    body = {{"login", login}, {"amount", amount}, {"reason", reason}, {"operation", operation},
            {"currency", dia ? "dia" : "game_money"}};
  });

  auto* ledger = app.add_subcommand("ledger", "show a player's ledger");
  std::string ledger_login;
  ledger->add_option("login", ledger_login, "the player's login id")->required();
  ledger->callback([&] { method = "GET", path = "/v1/ledger";
    // The login travels as a query parameter, which the HTTP library encodes, so characters such
    // as & or a space do not break the URL.
    params.emplace("login", ledger_login);
  });

  // Negative amounts are values, not options.
  app.allow_extras(false);
  // Runs the chosen callback. On a usage error or --help the macro returns from main, so nothing
  // below is reached.
  CLI11_PARSE(app, argc, argv);

  // Read only after parsing, so --help works without a token.
  std::string token;
  try {
    token = read_token(token_file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gostop-admin: %s\n", e.what());
    return 2;
  }

  httplib::Client client("127.0.0.1", port);
  // Both limits are in seconds; a server that accepts the connection but stays silent ends in exit
  // status 3 instead of a hang.
  client.set_connection_timeout(5);
  client.set_read_timeout(30);
  const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
  // Anything that is neither GET nor DELETE is sent as POST, so a callback using another method
  // needs a branch here.
  httplib::Result result = method == "GET"      ? client.Get(path, params, headers)
                           : method == "DELETE" ? client.Delete(path, headers)
                                                : client.Post(path, headers, body.dump(), "application/json");
  if (!result) {
    std::fprintf(stderr, "gostop-admin: no answer from 127.0.0.1:%d (%s)\n", port,
                 httplib::to_string(result.error()).c_str());
    return 3;
  }
  // With exceptions turned off, a malformed answer comes back as a discarded value, tested next,
  // instead of throwing.
  Json answer = Json::parse(result->body, nullptr, false);
  if (answer.is_discarded()) {
    std::fprintf(stderr, "gostop-admin: the endpoint answered %d with no JSON\n", result->status);
    return 3;
  }
  if (result->status >= 400) {
    // With --json a script still gets the refusal's full body on stdout; the short message goes to
    // stderr in both modes.
    if (json) std::cout << answer.dump(2) << "\n";
    std::fprintf(stderr, "gostop-admin: refused (%d): %s\n", result->status,
                 answer.contains("error") ? text(answer["error"]).c_str() : result->body.c_str());
    // A 404 gives 1 and a 503 gives 3: a failure inside the server counts as no answer, not as a
    // refusal.
    return result->status >= 500 ? 3 : 1;
  }
  std::cout << (json ? answer.dump(2) + "\n" : for_people(answer));
  return 0;
}
