// The play limits and the statistics on the real gostop-server program: a loss limit reached in real
// games refuses the next room entry, a ban survives a restart and refuses the login with its last day,
// a loosening holds only from the next server day, and the statistics equal the server's ledger.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "net/codec/replies/profile_replies.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/profile_requests.h"
#include "net/codec/requests/room_requests.h"
#include "net/codec/wire.h"
#include "server/game/settlement.h"
#include "server/limits/play_limits.h"
#include "server/storage/sqlite_storage.h"
#include "server/tests/server_fixture.h"
#include "testing/loopback/table_bot.h"
#include "testing/server_program.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ServerProgram;

// Starts the real server program on a temporary database and plays against it over the network
// with bots. A test starts a server, logs players in, and pumps the bots until a condition holds
// or time runs out. It then reads the server's replies, or its ledger once the server has stopped.
// Restarts and later days are played by starting another program on the same database with its
// clock moved forward. The port for registrations is shared state that must be set before login is
// called.
constexpr int kOffset = 9;  // the server's default day offset
constexpr std::int64_t kDay = 24 * 3600;
constexpr int kBigRoom = 8;  // stake 100,000: one lost game passes the smallest loss limit

std::string today(std::int64_t shift = 0) {
  // The date is formatted with the server's day offset, not the machine's time zone, so it can be
  // compared with dates in replies. The shift is in seconds: today(kDay) is tomorrow.
  return limits::date_text(static_cast<std::int64_t>(std::time(nullptr)) + shift, kOffset);
}

class PlayLimitsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary, so the file is closed before any server reads it. The start money
    // is large enough for several lost games at the big stake, and the short delays keep the games
    // quick.
    std::ofstream(config) << R"({"start_money": 50000000, "seed": 7, "rooms": {"pick_timeout_ms": 3000,
      "deal_delay_ms": 0, "deal_settle_ms": 0, "four_card_timeout_ms": 500, "silence_timeout_ms": 3000,
      "next_game_delay_ms": 50, "disconnect_poll_ms": 50}})";
  }

  std::unique_ptr<ServerProgram> start(std::int64_t clock_offset = 0) {
    // Each start uses the same database path, so limits, bans and accounts carry over from one
    // server to the next within a test. The clock offset is in seconds.
    auto server = std::make_unique<ServerProgram>(std::vector<std::string>{
        "--db", db, "--hash-cost", "minimum", "--adult-check", "off", "--config", config, "--clock-offset",
        std::to_string(clock_offset)});
    // EXPECT rather than ASSERT, because an ASSERT needs a function that returns void.
    EXPECT_TRUE(server->started());
    return server;
  }

  static net::LoginFields login_fields(const std::string& id) {
    net::LoginFields f;
    f.strID = id;
    f.strPwd = "pass1234";
    f.m_strMainVersion = "108";
    return f;
  }

  // Registers (once) and logs in; the id, 0 on failure.
  static std::int64_t login(TestClient& client, const std::string& id) {
    net::RegisterFields r;
    r.strID = id;
    r.strPwd = "pass1234";
    {
      // Registration uses a connection of its own and its reply is ignored. An id already
      // registered before a restart therefore just goes on to log in with the same password.
      TestClient registration(client_port);
      (void)registration.call(*net::req_Register(r));
    }
    auto reply = client.call(*net::req_Login(login_fields(id)));
    if (!reply || reply->result != 0) return 0;
    // A reply whose first field is no number also ends as 0, the value callers take as failure.
    return net::parse_int64(reply->fields.at(0)).value_or(0);
  }

  std::unique_ptr<TableBot> player(std::uint16_t port, const std::string& id, std::uint64_t seed) {
    // Must come before login, which opens its registration connection on this port.
    client_port = port;
    auto client = std::make_unique<TestClient>(port);
    const std::int64_t unique = login(*client, id);
    EXPECT_NE(unique, 0) << id;
    return std::make_unique<TableBot>(std::move(client), unique, seed);
  }

  static bool run(const std::vector<TableBot*>& bots, const std::function<bool()>& done, double seconds = 30) {
    // The steady clock keeps the time limit right even if the system's time is changed during a
    // run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      for (TableBot* b : bots) b->pump(2);
    }
    // Asked once more after the deadline, so a condition met by the last pump still counts.
    return done();
  }

  // Both players sit down in the big room, reserve their exit once the first turn starts and play that
  // one game; true once both have left the room again.
  static bool play_one_game(TableBot& a, TableBot& b) {
    // The bots keep their counters and exit lists from one game to the next, so the values before
    // this game are remembered and compared.
    const int finished = a.games_finished;
    const std::size_t outs_a = a.user_outs.size();
    a.enter(kBigRoom);
    // The second player enters only after the first has a room number.
    if (!run({&a}, [&] { return !a.room_no.empty(); })) return false;
    b.enter(kBigRoom);
    // 201600 is the turn message. The unchanged count of finished games makes sure the exit is
    // reserved while this game is still running.
    if (!run({&a, &b}, [&] { return a.received["201600"] > 0 && a.games_finished == finished; })) return false;
    for (TableBot* p : {&a, &b}) {
      for (const auto& r : net::room_out_requests(p->id(), p->room_no)) p->client().send(r);
    }
    auto left = [](TableBot& p, std::size_t from) {
      for (std::size_t i = from; i < p.user_outs.size(); ++i) {
        // The list can also name the other player, so the bot's own id has to match. The search
        // starts at the remembered index, since an exit from an earlier game would otherwise
        // count.
        if (p.user_outs[i] == std::make_pair(p.id(), 0)) return true;
      }
      return false;
    };
    const std::size_t outs_b = b.user_outs.size();
    if (!run({&a, &b}, [&] { return left(a, outs_a) && left(b, outs_b); })) return false;
    // Without this reset the next call would see the old room number and the old turn message and
    // go on before the new game has begun.
    a.room_no.clear();
    b.room_no.clear();
    a.received["201600"] = 0;
    return true;
  }

  TempDir dir;
  // Built from dir, as is the config path, so dir must stay declared before both.
  std::string db = (dir.path() / "server.db").string();
  std::string config = (dir.path() / "server.json").string();
  // Static because login is static. player sets it, and a test that calls login directly with a
  // new id sets it itself.
  static inline std::uint16_t client_port = 0;
};

TEST_F(PlayLimitsProgram, ALossLimitReachedInRealGamesRefusesTheNextRoomEntry) {
  auto server = start();
  auto a = player(server->port(), "alice", 21);
  auto b = player(server->port(), "bob", 22);
  for (TableBot* p : {a.get(), b.get()}) {
    const auto set = p->client().call(net::req_SetDayLimit(p->id(), 1));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->result, 0);
    // The fields are the loss and time choices in force, then the two for the next day, then the
    // date of the change. That date is empty because nothing waits.
    EXPECT_EQ(set->fields, (std::vector<std::string>{"1", "0", "1", "0", "", ""})) << "a first limit holds at once";
  }
  // Games until one has a winner: its loser has lost at least one stake of 100,000 times the score.
  std::int64_t loser = 0;
  // A game can end without a winner, which moves no money, so up to six are played. The loop stops
  // at the first decided one, whose loser could not enter again.
  for (int game = 0; game < 6 && loser == 0; ++game) {
    ASSERT_TRUE(play_one_game(*a, *b)) << "game " << game;
    if (a->last_winner != 0) loser = a->last_winner == a->id() ? b->id() : a->id();
  }
  ASSERT_NE(loser, 0) << "no game of six had a winner";
  TableBot& lost = loser == a->id() ? *a : *b;
  TableBot& won = loser == a->id() ? *b : *a;
  // Asked directly rather than through the bot's enter, so the test can look at the refusal's code
  // and date.
  auto refused = lost.client().call(net::req_RoomEntryStay(lost.id(), kBigRoom));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, net::kLimitLossReached);
  EXPECT_EQ(refused->fields, std::vector<std::string>{today()});
  auto entered = won.client().call(net::req_RoomEntryStay(won.id(), kBigRoom));
  ASSERT_TRUE(entered);
  EXPECT_EQ(entered->result, 0) << "the winner is under its limit";
  // The program must end with exit code 0 on SIGTERM, not just disappear.
  EXPECT_EQ(server->stop(SIGTERM), 0);
}

TEST_F(PlayLimitsProgram, APlayerWhoseGameReachesTheLossLimitLeavesTheRoomAtItsEnd) {
  auto server = start();
  auto a = player(server->port(), "alice", 41);
  auto b = player(server->port(), "bob", 42);
  for (TableBot* p : {a.get(), b.get()}) ASSERT_EQ(p->client().call(net::req_SetDayLimit(p->id(), 1))->result, 0);
  a->enter(kBigRoom);
  ASSERT_TRUE(run({a.get()}, [&] { return !a->room_no.empty(); }));
  b->enter(kBigRoom);
  // Nobody reserves an exit: the room plays on until a game with a winner, whose loser it lets go.
  auto gone = [](TableBot& p) {
    // The whole list can be searched here, as each bot enters just one room in this test.
    return std::find(p.user_outs.begin(), p.user_outs.end(), std::make_pair(p.id(), 0)) != p.user_outs.end();
  };
  // Twice the usual time, since undecided games may come before the one that ends the wait.
  ASSERT_TRUE(run({a.get(), b.get()}, [&] { return gone(*a) || gone(*b); }, 60));
  // With no winner recorded, the choice below would take alice for the loser.
  ASSERT_NE(a->last_winner, 0);
  TableBot& lost = a->last_winner == a->id() ? *b : *a;
  TableBot& won = a->last_winner == a->id() ? *a : *b;
  EXPECT_TRUE(gone(lost));
  EXPECT_FALSE(gone(won)) << "the winner stays seated";
  auto refused = lost.client().call(net::req_RoomEntryStay(lost.id(), kBigRoom));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, net::kLimitLossReached);
  EXPECT_EQ(server->stop(SIGTERM), 0);
}

TEST_F(PlayLimitsProgram, StatisticsAfterRealGamesEqualTheServersLedger) {
  auto server = start();
  auto a = player(server->port(), "alice", 31);
  auto b = player(server->port(), "bob", 32);
  std::map<std::int64_t, std::int64_t> high_score;
  int decided = 0;
  for (int game = 0; game < 3; ++game) {
    ASSERT_TRUE(play_one_game(*a, *b)) << "game " << game;
    if (a->last_winner != 0) {
      ++decided;
      // Both players see the same result, so alice's view is enough to note the winner's best
      // score.
      high_score[a->last_winner] = std::max(high_score[a->last_winner], a->last_score);
    }
  }
  std::map<std::int64_t, net::MyInfoStatsReply> shown;
  for (TableBot* p : {a.get(), b.get()}) {
    auto reply = p->client().call(net::req_MyInfoStats(p->id()));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->result, 0);
    auto stats = net::parse_MyInfoStats_reply(reply->text);
    ASSERT_TRUE(stats) << reply->text;
    shown[p->id()] = *stats;
  }
  // The server is stopped before its database is opened here, so the ledger read is the final one.
  ASSERT_EQ(server->stop(SIGTERM), 0);
  SqliteStorage books(db, 1000);
  std::int64_t games = 0;
  for (TableBot* p : {a.get(), b.get()}) {
    net::PlayStats expected;
    for (const LedgerEntry& e : books.ledger(p->id())) {
      // Other ledger entries are no games and would spoil the count.
      if (e.kind != kLedgerGame || e.currency != Currency::GameMoney) continue;
      ++expected.nGames;
      // The loser's row is negative: it counts as a game played but adds nothing to the money won.
      // The winner's row holds the gain after the house's share.
      if (e.amount > 0) {
        expected.nGetGold += e.amount;
        expected.nHighGold = std::max(expected.nHighGold, e.amount);
      }
    }
    // A player who never won has no entry yet, and the map's index operator gives 0 for it.
    expected.nHighScore = high_score[p->id()];
    const net::MyInfoStatsReply& s = shown[p->id()];
    EXPECT_EQ(s.total, expected) << p->id();
    EXPECT_EQ(s.today, expected) << "every game was played today";
    EXPECT_EQ(s.nMemberShip, 0);
    games += s.total.nGames;
  }
  // Two decided games out of three would give 4 here, as an undecided game leaves no settlement to
  // count.
  EXPECT_EQ(games, 2 * decided) << "each settled game counts for both players";
}

TEST_F(PlayLimitsProgram, ABanSurvivesARestartAndRefusesTheLoginWithItsLastDay) {
  std::string last_day;
  {
    auto server = start();
    client_port = server->port();
    TestClient client(server->port());
    const std::int64_t id = login(client, "alice");
    ASSERT_NE(id, 0);
    auto ban = client.call(net::req_SetLimitPlay(id, 1));
    ASSERT_TRUE(ban);
    ASSERT_EQ(ban->result, 0);
    // Kept outside the block, because the restarted server must name the very same day.
    last_day = ban->fields.at(0);
    const std::int64_t now = std::time(nullptr);
    // Choice 1 is a ban of three days: chosen on the 26th, its last day is the 29th.
    EXPECT_EQ(last_day, limits::date_text(limits::day_start(now + 3 * kDay, kOffset), kOffset));
    // The ban also holds on the connection that was already logged in when it was chosen.
    auto refused_room = client.call(net::req_RoomEntryStay(id, kBigRoom));
    ASSERT_TRUE(refused_room);
    EXPECT_EQ(refused_room->result, net::kLimitPlayBanned);
    EXPECT_EQ(server->stop(SIGTERM), 0);
  }
  {
    auto server = start();
    TestClient client(server->port());
    // The login helper would turn the refusal into 0, so the request is sent directly to see its
    // code and date.
    auto refused = client.call(*net::req_Login(login_fields("alice")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result, net::kLimitPlayBanned);
    EXPECT_EQ(refused->fields, std::vector<std::string>{last_day});
    EXPECT_EQ(server->stop(SIGTERM), 0);
  }
  {
    // Five days on: a ban chosen on the 26th has the 29th as its last day, and this clock shows
    // the 31st.
    auto server = start(4 * kDay + kDay);  // past the ban's last day
    TestClient client(server->port());
    auto admitted = client.call(*net::req_Login(login_fields("alice")));
    ASSERT_TRUE(admitted);
    EXPECT_EQ(admitted->result, 0);
    EXPECT_EQ(server->stop(SIGTERM), 0);
  }
}

TEST_F(PlayLimitsProgram, LooseningALimitTakesEffectOnTheNextDayOnly) {
  {
    auto server = start();
    client_port = server->port();
    TestClient client(server->port());
    const std::int64_t id = login(client, "alice");
    ASSERT_NE(id, 0);
    ASSERT_EQ(client.call(net::req_SetDayLimit(id, 1))->result, 0);
    ASSERT_EQ(client.call(net::req_SetLimitTime(id, 2))->result, 0);
    auto loosened = client.call(net::req_SetDayLimit(id, 5));
    ASSERT_TRUE(loosened);
    // The loss limit stays at choice 1 today and becomes 5 tomorrow, while the time limit is 2 on
    // both days.
    EXPECT_EQ(loosened->fields, (std::vector<std::string>{"1", "2", "5", "2", today(kDay), ""}));
    auto lifted = client.call(net::req_SetLimitTime(id, 0));
    ASSERT_TRUE(lifted);
    // Choice 0 lifts the time limit, but not before tomorrow. The loosened loss limit keeps
    // waiting beside it.
    EXPECT_EQ(lifted->fields, (std::vector<std::string>{"1", "2", "5", "0", today(kDay), ""}));
    // The loss choices end at 5, so 6 is refused as a bad choice.
    auto refused = client.call(net::req_SetDayLimit(id, 6));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result, net::kLimitBadChoice);
    EXPECT_EQ(client.call(net::req_PlayLimits(id))->fields, lifted->fields) << "a bad choice changes nothing";
    EXPECT_EQ(server->stop(SIGTERM), 0);
  }
  {
    auto server = start();  // the same day after a restart: still the stricter limits
    TestClient client(server->port());
    const std::int64_t id = login(client, "alice");
    EXPECT_EQ(client.call(net::req_PlayLimits(id))->fields,
              (std::vector<std::string>{"1", "2", "5", "0", today(kDay), ""}));
    EXPECT_EQ(server->stop(SIGTERM), 0);
  }
  {
    auto server = start(kDay);  // the next day
    TestClient client(server->port());
    const std::int64_t id = login(client, "alice");
    // The waiting values are now the ones in force, and the date is empty again because nothing
    // more waits.
    EXPECT_EQ(client.call(net::req_PlayLimits(id))->fields, (std::vector<std::string>{"5", "0", "5", "0", "", ""}));
    EXPECT_EQ(server->stop(SIGTERM), 0);
  }
}

}  // namespace
}  // namespace gostop::server::testing
