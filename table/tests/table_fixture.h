// A game table on a headless runtime with a manual clock, the app frame in memory and a recording
// audio device; requests recorded as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "match/table/card_move.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/runtime/runtime.h"
#include "table/scene/game_table.h"

namespace gostop::table::testing {

// The fixed seed keeps the settings the same from run to run.
inline app::AppOptions fixture_options() {
  app::AppOptions o;
  o.settings_seed = 7;
  o.log_in_memory = true;
  return o;
}

// Time moves only through advance(), so a test queues moves, advances and then looks at the table,
// the recorded sounds or `sent`. The callbacks and clocks capture `this`, so a fixture has to stay
// where it was constructed.
class TableFixture {
 public:
  TableFixture() {
    app.attach(runtime);
    app.globals.nUniqueID = kLocal;
    app.globals.nPanMoney = 1000;
    // Built in the body rather than as a member initializer, so that the app is already attached
    // and knows the local player's id.
    table = std::make_unique<GameTable>(app, runtime, runtime.ui_root(), routines);
    // Each callback only appends a line, the name and then the arguments in order, such as "GoStop
    // 1001 1". Nothing answers a request, so a test has to bring about itself whatever a server's
    // reply would cause.
    auto& r = table->requests;
    r.put_card = [this](std::int64_t u, int a, int b, int c, int d) {
      sent.push_back("PutCard " + std::to_string(u) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                     std::to_string(c) + " " + std::to_string(d));
    };
    r.put_card_shake = [this](int a, int b, int c, int d) {
      sent.push_back("PutCardShake " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                     std::to_string(d));
    };
    r.four_card_choice = [this](int v) { sent.push_back("4CardChoice " + std::to_string(v)); };
    r.go_stop = [this](std::int64_t u, int v) { sent.push_back("GoStop " + std::to_string(u) + " " + std::to_string(v)); };
    r.ninth_card_move = [this](std::int64_t u, int v) {
      sent.push_back("9CardMove " + std::to_string(u) + " " + std::to_string(v));
    };
    r.room_out = [this] { sent.push_back("RoomOut"); };
    r.money_steal = [this](std::int64_t amount) { sent.push_back("MoneySteal " + std::to_string(amount)); };
    r.vibrate = [this] { sent.push_back("vibrate"); };
  }

  GameTable& t() { return *table; }
  CardManager& cm() { return table->cards; }
  GameMain& gm() { return table->main; }

  // Runs frames covering `seconds`.
  void advance(double seconds) { runtime.advance(seconds); }
  double now() { return runtime.game_clock().time(); }

  // Registers and starts one move.
  void move(match::Serial card, std::int32_t from, std::int32_t to, match::CARD_MOVE type, std::int64_t start,
            std::int64_t playing, std::int32_t slot = 0) {
    table->main.queue_move(match::make_move(card, from, to, type, start, playing, slot));
  }

  // Stacks the deck and deals `cards` from it into group `to` (plain moves, then a settle).
  void give(std::int32_t to, std::vector<match::Serial> serials, std::int32_t slot = 0) {
    // All cards start at 0 instead of one after another, so the settling time below does not
    // depend on how many are given.
    for (match::Serial s : serials) move(s, match::CARDPOS_DECK, to, match::CARDMOVE_MOVE, 0, 200, slot);
    advance(0.3);
  }

  BtnCard* card_of(match::Serial serial) {
    // Gives the first match, or null when no card object has the serial, so callers must check
    // before using it.
    for (BtnCard* c : cm().all_objects()) {
      if (c->cardSerial == serial) return c;
    }
    return nullptr;
  }

  std::vector<std::string> plays_on(int channel) const {
    // Clips keep the order of playing, and one played twice is listed twice.
    std::vector<std::string> out;
    for (const auto& p : audio.plays()) {
      if (p.channel == channel) out.push_back(p.clip);
    }
    return out;
  }

  // The constructor gives this id to the app as its own.
  static constexpr std::int64_t kLocal = 1001;
  static constexpr std::int64_t kOpponent = 2002;

  // Declared first because the audio device, the app and the routines below all use its clock or
  // scheduler. Members are destroyed in reverse order, so it also outlives them.
  platform::Runtime runtime{[](const std::string&) {}};
  platform::RecordingAudioDevice audio{[this] { return runtime.game_clock().time(); }};
  app::AppContext app{audio, [this] { return runtime.game_clock().time(); }, fixture_options()};
  platform::RoutineOwner routines{runtime.scheduler()};
  // Declared after everything it is built from, so it is destroyed before them.
  std::unique_ptr<GameTable> table;
  std::vector<std::string> sent;
};

}  // namespace gostop::table::testing
