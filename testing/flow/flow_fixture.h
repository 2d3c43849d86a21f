// One headless client's match flow on a manual clock: the "Lobby" and "Game" scenes with their
// screen services, the match controller, a recording of every request it sends, and a scripted
// server that hands replies to the reply handlers by command code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/runtime/runtime.h"
#include "table/flow/match_flow.h"

namespace gostop::table::flow::testing {

// The numbers of a request line recorded below, after its name ("PutCard 1001 5 -1 0 0" gives
// 1001 5 -1 0 0).
inline std::vector<std::int64_t> numbers_of(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  std::vector<std::int64_t> out;
  std::int64_t v = 0;
  while (in >> v) out.push_back(v);
  return out;
}

// Records each request as one line: its name and its arguments.
class RecordingRequests : public MatchRequests {
 public:
  std::vector<std::string> sent;

  void req_RoomEntryStay(std::int32_t t) override { add("RoomEntryStay " + std::to_string(t)); }
  void req_RoomEntrySuc() override { add("RoomEntrySuc"); }
  void req_RoomUserInfo() override { add("RoomUserInfo"); }
  void req_UserMoney(std::int64_t u) override { add("UserMoney " + std::to_string(u)); }
  void req_RoomEntryCancel() override { add("RoomEntryCancel"); }
  void req_RoomOut() override { add("RoomOut"); }
  void req_SelectSunCard(std::int32_t i) override { add("SelectSunCard " + std::to_string(i)); }
  void req_4CardChoice(std::int32_t t) override { add("4CardChoice " + std::to_string(t)); }
  void req_TurnEnd() override { add("TurnEnd"); }
  void req_PutCard(std::int64_t u, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override {
    add("PutCard " + std::to_string(u) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
        " " + std::to_string(d));
  }
  void req_PutCardSelect() override { add("PutCardSelect"); }
  void req_PutCardShake(std::int32_t p, std::int32_t a, std::int32_t b, std::int32_t c) override {
    add("PutCardShake " + std::to_string(p) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
        std::to_string(c));
  }
  void req_GoStop(std::int64_t u, std::int32_t t) override { add("GoStop " + std::to_string(u) + " " + std::to_string(t)); }
  void req_9CardMove(std::int64_t u, std::int32_t t) override {
    add("9CardMove " + std::to_string(u) + " " + std::to_string(t));
  }
  void req_Nagari() override { add("Nagari"); }
  void req_ResultCard(std::int64_t u) override { add("ResultCard " + std::to_string(u)); }
  void req_ResultMoney(std::int64_t u, std::int64_t m, std::int32_t s, bool z) override {
    add("ResultMoney " + std::to_string(u) + " " + std::to_string(m) + " " + std::to_string(s) + " " +
        std::to_string(z ? 1 : 0));
  }
  void req_MoneySteal(std::int64_t m) override { add("MoneySteal " + std::to_string(m)); }
  void req_Ranker(std::int64_t u) override { add("Ranker " + std::to_string(u)); }

  // Takes every line sent so far.
  std::vector<std::string> take() { return std::exchange(sent, {}); }
  bool contains(const std::string& line) const;
  // Lines starting with `prefix`.
  std::vector<std::string> starting(const std::string& prefix) const;

 private:
  void add(std::string line) { sent.push_back(std::move(line)); }
};

class FlowFixture {
 public:
  static constexpr std::int64_t kLocal = 1001;
  static constexpr std::int64_t kOpponent = 2002;

  // `me` is the local player's id, `other` the opponent's.
  explicit FlowFixture(std::int64_t me = kLocal, std::int64_t other = kOpponent, std::string my_login = "me",
                       std::string other_login = "abcd");
  ~FlowFixture();

  // The scripted server: hands one reply to the handler of `code`.
  void reply(const std::string& code, int result, const std::string& text = "");
  void advance(double seconds) { runtime.advance(seconds); }

  // Loads a scene and lets the change happen.
  void enter_scene(const std::string& name);
  // The game scene seated with an opponent, both players' money known, seat 1.
  void seat_both(std::int64_t my_money = 1'000'000, std::int64_t your_money = 1'000'000);

  GameManager& gm() { return *flow->g_Instance; }
  GameTable& table() { return flow->g_Instance->table(); }
  app::ScreenServices* screen() { return app::current_screen_services(runtime); }
  // The open message dialog's text, or empty.
  std::string dialog_text();
  std::string scene() { return runtime.scenes().current_name(); }

  std::int64_t me;
  std::int64_t other;
  std::string my_login;
  std::string other_login;
  platform::Runtime runtime{[](const std::string&) {}};
  platform::RecordingAudioDevice audio{[this] { return runtime.game_clock().time(); }};
  app::AppContext app;
  RecordingRequests requests;
  std::unique_ptr<MatchFlow> flow;
  std::map<std::string, MatchFlow::Handler> handlers;
};

}  // namespace gostop::table::flow::testing
