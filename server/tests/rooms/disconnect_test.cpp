// Players who leave or fall silent: in each phase of a room's life the other player is told, a game
// in play goes on with the server playing the absent seat (refusing the opponent's requests for it) and
// is settled, also when the remaining player goes too; only a server shutdown voids a game. A returning
// player is not seated back.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/result_requests.h"
#include "server/game/settlement.h"
#include "server/game/settlement_journal.h"
#include "server/rooms/room.h"
#include "server/tests/rooms/rooms_fixture.h"
#include "server/tests/rooms/seat_view_check.h"

namespace gostop::server::testing {
namespace {

class Disconnects : public RoomsFixture {
 protected:
  void seat_both(int type = 5) {
    a = player("alice", 5'000'000, 31);
    b = player("bob", 5'000'000, 32);
    a->enter(type);
    ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
    b->enter(type);
  }
  int game_entries(std::int64_t id) {
    const auto ledger = server->storage().ledger(id);
    return static_cast<int>(std::count_if(ledger.begin(), ledger.end(), [](const LedgerEntry& e) {
      return e.kind == kLedgerGame;
    }));
  }
  std::uint8_t login_result(const std::string& login) {
    TestClient c(server->port());
    net::LoginFields f;
    f.strID = login;
    f.strPwd = "pass1234";
    f.m_strMainVersion = config.version;
    auto reply = c.call(*net::req_Login(f));
    return reply ? reply->result : 255;
  }
  // The first game ended in a nagari (no settlement is due).
  bool nagari() { return logged("both hands empty below the target"); }
  // Both players' money and the house's share add up to what they started with.
  void expect_money_kept() {
    EXPECT_EQ(money_of(a->id()) + money_of(b->id()) + server->storage().house_total(), 10'000'000);
  }
  bool saw_user_out(const TableBot& bot, std::int64_t who, int kind) {
    return std::find(bot.user_outs.begin(), bot.user_outs.end(), std::make_pair(who, kind)) != bot.user_outs.end();
  }

  std::unique_ptr<TableBot> a, b;
};

TEST_F(Disconnects, WhileWaitingAloneTheRoomCloses) {
  start_rooms();
  a = player("alice", 5'000'000);
  a->enter(5);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  a->disconnect();
  ASSERT_TRUE(run({}, [&] { return rooms->directory().room_count() == 0; }, 5));
  EXPECT_FALSE(server->rooms().waiting()[4]);
}

TEST_F(Disconnects, BeforeTheFirstGameTheOtherWaitsAlone) {
  start_rooms();
  seat_both();
  b->silent = true;  // b does not confirm, so no game starts
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return b->received["151000"] >= 1; }));
  b->silent = false;
  a->disconnect();
  ASSERT_TRUE(run({b.get()}, [&] { return saw_user_out(*b, a->id(), 0); }, 5));
  EXPECT_EQ(b->last_text["155000"].size(), 0u) << "DisconnectUser carries only \"|\" when no game runs";
  EXPECT_TRUE(server->rooms().waiting()[4]);
}

// Disconnects while a game runs: the game ends, the ledger settles it, the gone player leaves after it.
struct InGameCase {
  const char* phase;
  const char* after_code;  // alice goes once she has received this message
  int after_plays;         // and seen this many card plays of the first game
};

class DisconnectInGame : public Disconnects, public ::testing::WithParamInterface<InGameCase> {};

TEST_P(DisconnectInGame, TheServerPlaysTheAbsentSeatAndTheGameIsSettled) {
  const InGameCase c = GetParam();
  start_rooms();
  seat_both();
  a->picks = std::string(c.phase) != "pick";
  ASSERT_TRUE(run({a.get(), b.get()}, [&] {
    return a->received[c.after_code] >= 1 && a->plays_this_game >= c.after_plays && a->games_finished == 0;
  })) << c.phase;
  a->disconnect();
  ASSERT_TRUE(run({b.get()}, [&] { return b->received["155000"] >= 1; }, 5)) << c.phase;
  // While the game runs her account is held: a new login waits for the game's end.
  EXPECT_EQ(login_result("alice"), 7) << c.phase;
  ASSERT_TRUE(run({b.get()}, [&] { return b->games_finished >= 1; }, 30)) << c.phase;
  EXPECT_TRUE(b->errors.empty()) << c.phase << ": " << (b->errors.empty() ? "" : b->errors.front());
  // The server's plays for the absent seat kept bob's table equal to its own.
  inspect(b->id(), [&](const Room& room) {
    ASSERT_NE(room.game(), nullptr);
    EXPECT_EQ(compare_seat_view(room.game()->table(), b->view().table(), b->seat - 1), "") << c.phase;
  });
  ASSERT_TRUE(run({b.get()}, [&] { return saw_user_out(*b, a->id(), 0); }, 5)) << c.phase;
  EXPECT_EQ(rooms->directory().room_number_of(a->id()), 0) << "she is not seated back";
  EXPECT_EQ(game_entries(a->id()), b->last_winner == 0 ? 0 : 1) << c.phase;
  EXPECT_NE(login_result("alice"), 7) << c.phase;
  EXPECT_TRUE(server->rooms().waiting()[4]) << "bob waits alone again";
}

INSTANTIATE_TEST_SUITE_P(Phases, DisconnectInGame,
                         ::testing::Values(InGameCase{"pick", "200500", 0}, InGameCase{"deal", "201000", 0},
                                           InGameCase{"first turn", "201600", 0},
                                           InGameCase{"mid game", "201600", 5},
                                           InGameCase{"late game", "201600", 8}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(Disconnects, AfterAGameBeforeTheNextTheOtherWaitsAlone) {
  room_settings.next_game_delay_ms = 3'000;
  start_rooms();
  seat_both();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->games_finished >= 1 && b->games_finished >= 1; }, 30));
  a->disconnect();
  ASSERT_TRUE(run({b.get()}, [&] { return saw_user_out(*b, a->id(), 0); }, 5));
  EXPECT_EQ(b->received["200500"], 1) << "no next game starts";
}

TEST_F(Disconnects, ASilentPlayerCountsAsGone) {
  room_settings.silence_timeout_ms = 1'500;
  start_rooms();
  seat_both();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["210000"] >= 2; }));
  a->silent = true;
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return b->received["155000"] >= 1; }, 10));
  EXPECT_TRUE(a->client().closed_by_peer()) << "the server closes the silent connection";
  ASSERT_TRUE(run({b.get()}, [&] { return b->games_finished >= 1; }, 30));
  EXPECT_TRUE(b->errors.empty()) << (b->errors.empty() ? "" : b->errors.front());
}

TEST_F(Disconnects, ARequestForTheAbsentSeatIsRefusedAndTheServerFinishesTheGame) {
  start_rooms();
  seat_both();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["201600"] >= 1 && a->games_finished == 0; }));
  a->disconnect();
  // Bob's client plays for the absent alice as the client does; the server takes none of it.
  ASSERT_TRUE(run({b.get()}, [&] { return b->games_finished >= 1; }, 30));
  EXPECT_NE(std::find(b->refusals.begin(), b->refusals.end(), "210000"), b->refusals.end())
      << "bob's card plays for alice are refused";
  EXPECT_TRUE(logged("the server plays the absent player's seat; a request for it is not taken"));
  EXPECT_TRUE(b->errors.empty()) << (b->errors.empty() ? "" : b->errors.front());
  inspect(b->id(), [&](const Room& room) {
    ASSERT_NE(room.game(), nullptr);
    EXPECT_EQ(compare_seat_view(room.game()->table(), b->view().table(), b->seat - 1), "");
  });
  ASSERT_TRUE(run({b.get()}, [&] { return saw_user_out(*b, a->id(), 0); }, 5)) << "alice leaves after the settlement";
  EXPECT_EQ(game_entries(b->id()), nagari() ? 0 : 1);
  expect_money_kept();
}

TEST_F(Disconnects, AForgedDecisionForTheAbsentSeatIsRefused) {
  start_rooms();
  seat_both();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["210000"] >= 2 && a->games_finished == 0; }));
  b->hold_turns = true;  // bob's own turns wait, so the game is still running when the forgeries arrive
  a->disconnect();
  ASSERT_TRUE(run({b.get()}, [&] { return b->received["155000"] >= 1; }, 5));
  const std::size_t before = b->refusals.size();
  b->client().send(net::req_GoStop(b->id(), a->id(), b->room_no, 1));
  b->client().send(net::req_9CardMove(b->id(), a->id(), b->room_no, 1));
  auto refused_since = [&](const char* code) {
    return std::find(b->refusals.begin() + static_cast<std::ptrdiff_t>(before), b->refusals.end(), code) !=
           b->refusals.end();
  };
  EXPECT_TRUE(run({b.get()}, [&] { return refused_since("214000") && refused_since("213000"); }, 5));
  EXPECT_TRUE(logged("GoStop of seat " + std::to_string(b->seat) + " refused: the server plays the absent"));
  EXPECT_TRUE(logged("9CardMove of seat " + std::to_string(b->seat) + " refused: the server plays the absent"));
  b->hold_turns = false;
  b->act();
  ASSERT_TRUE(run({b.get()}, [&] { return b->games_finished >= 1; }, 30));
  inspect(b->id(), [&](const Room& room) { EXPECT_EQ(room.game()->go_counts()[0] + room.game()->go_counts()[1], 0); });
}

TEST_F(Disconnects, ASilentRemainingPlayerIsPlayedToTheEndAndTheGameIsSettled) {
  room_settings.silence_timeout_ms = 1'500;
  start_rooms();
  seat_both();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["210000"] >= 2 && a->games_finished == 0; }));
  a->disconnect();
  ASSERT_TRUE(run({b.get()}, [&] { return b->received["155000"] >= 1; }, 5));
  // Bob, now losing or not, goes silent: that must not erase the game.
  b->silent = true;
  ASSERT_TRUE(run({b.get()}, [&] { return rooms->directory().room_count() == 0; }, 40));
  EXPECT_TRUE(b->client().closed_by_peer()) << "the server closes the silent connection";
  EXPECT_FALSE(logged("voided"));
  EXPECT_TRUE(logged("room 1: game 1 over"));
  EXPECT_EQ(game_entries(a->id()), nagari() ? 0 : 1);
  EXPECT_EQ(game_entries(b->id()), nagari() ? 0 : 1);
  expect_money_kept();
  EXPECT_NE(login_result("alice"), 7);
  EXPECT_NE(login_result("bob"), 7);
}

TEST_F(Disconnects, BothGoneTheServerPlaysTheGameToItsEndAndSettlesIt) {
  start_rooms();
  seat_both();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["210000"] >= 3 && a->games_finished == 0; }));
  a->disconnect();
  b->disconnect();
  ASSERT_TRUE(run({}, [&] { return rooms->directory().room_count() == 0; }, 20));
  EXPECT_FALSE(logged("voided"));
  EXPECT_TRUE(logged("room 1: game 1 over"));
  EXPECT_EQ(game_entries(a->id()), nagari() ? 0 : 1);
  EXPECT_EQ(game_entries(b->id()), nagari() ? 0 : 1);
  expect_money_kept();
  EXPECT_NE(login_result("alice"), 7);
  EXPECT_NE(login_result("bob"), 7);
}

TEST_F(Disconnects, AServerShutdownVoidsTheRunningGameAndSettlesNothing) {
  start_rooms();
  seat_both();
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return a->received["210000"] >= 3 && a->games_finished == 0; }));
  a->disconnect();  // an absent seat does not keep the server from stopping either
  server->stop();
  EXPECT_TRUE(logged("game 1 voided: the server stopped; no money moves"));
  EXPECT_EQ(game_entries(a->id()), 0);
  EXPECT_EQ(game_entries(b->id()), 0);
  EXPECT_EQ(money_of(a->id()) + money_of(b->id()), 10'000'000);
  EXPECT_EQ(server->storage().house_total(), 0);
  const auto journal = settlement_journal_path(config.db_path);
  EXPECT_TRUE(!std::filesystem::exists(journal) || std::filesystem::file_size(journal) == 0)
      << "nothing is left pending for the next start";
}

}  // namespace
}  // namespace gostop::server::testing
