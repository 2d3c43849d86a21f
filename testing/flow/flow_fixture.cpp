/*
 * Wires one client's match flow to a runtime without a server and plays the server's part by hand.
 * The constructor sets the player's id and table money, creates the flow, copies its reply
 * handlers into a map and registers the two scenes. After that a test enters a scene, passes
 * replies in by command code and reads the requests the flow made in response. seat_both() runs
 * the usual entry sequence, so that a test can begin at a seated table.
 */
#include "testing/flow/flow_fixture.h"

#include <stdexcept>

namespace gostop::table::flow::testing {

namespace {

app::AppOptions options() {
  app::AppOptions o;
  o.settings_seed = 7;
  o.log_in_memory = true;
  return o;
}

}  // namespace

bool RecordingRequests::contains(const std::string& line) const {
  for (const auto& s : sent) {
    if (s == line) return true;
  }
  return false;
}

// A plain prefix test: "PutCard" also finds PutCardShake and PutCardSelect, while "PutCard " with
// the space finds only the plays.
std::vector<std::string> RecordingRequests::starting(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& s : sent) {
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  }
  return out;
}

FlowFixture::FlowFixture(std::int64_t me_, std::int64_t other_, std::string my_login_, std::string other_login_)
    : me(me_),
      other(other_),
      my_login(std::move(my_login_)),
      other_login(std::move(other_login_)),
      app(audio, [this] { return runtime.game_clock().time(); }, options()) {
  app.attach(runtime);
  app.globals.nUniqueID = me;
  app.globals.nPanMoney = 1000;
  app.control.load_scene = [this](const std::string& name) { runtime.scenes().load_scene(name); };
  flow = std::make_unique<MatchFlow>(app, runtime, requests, [this] { return screen(); });
  // Keyed by command code, so reply() can call a handler directly without any connection.
  for (auto& [code, h] : flow->handlers()) handlers[code] = h;
  runtime.scenes().register_scene("Lobby", [this](platform::Scene& s) { app::add_screen_services(app, s); });
  runtime.scenes().register_scene("Game", [this](platform::Scene& s) {
    // The services come first because building the game scene needs them.
    auto& services = app::add_screen_services(app, s);
    flow->build_game_scene(s, services);
  });
}

// Scenes are shut down here, while the flow, the requests and the app they refer to still exist.
FlowFixture::~FlowFixture() { runtime.scenes().shutdown(); }

void FlowFixture::reply(const std::string& code, int result, const std::string& text) {
  auto it = handlers.find(code);
  // A mistyped or unhandled code fails the test at once instead of being silently dropped.
  if (it == handlers.end()) throw std::logic_error("no reply handler for " + code);
  it->second(result, 1, text);
}

void FlowFixture::enter_scene(const std::string& name) {
  runtime.scenes().load_scene(name);
  advance(0.05);
}

void FlowFixture::seat_both(std::int64_t my_money, std::int64_t your_money) {
  app.globals.bCheckYouEntry = true;
  app.globals.strRoomNo = "7";
  enter_scene("Game");
  reply("153100", 0, std::to_string(me) + "|0|" + my_login + "|");
  reply("153100", 0, std::to_string(other) + "|0|" + other_login + "|");
  reply("110500", 0, std::to_string(me) + "|" + std::to_string(my_money) + "|");
  reply("110500", 0, std::to_string(other) + "|" + std::to_string(your_money) + "|");
  // The lower id gets "1|": with the default ids 1001 and 2002 the local player does, and with the
  // ids swapped it is "2|".
  reply("200100", 0, me < other ? "1|" : "2|");
  // Drops the requests made while entering, so the test sees only its own.
  requests.take();
}

std::string FlowFixture::dialog_text() {
  app::ScreenServices* s = screen();
  if (!s || !s->msg.is_open()) return {};
  return s->msg.lb_Msg.text();
}

}  // namespace gostop::table::flow::testing
