// The attendance event on the real server: one paid check-in a server day, the calendar and the streak,
// with the server's clock moved a day at a time by its test setting and restarts in between.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "net/codec/replies/attendance_replies.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/attendance_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "server/storage/sqlite_storage.h"
#include "server/tests/server_fixture.h"
#include "testing/server_program.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ChildSetup;
using gostop::testing::ServerProgram;

// The database, settings path and registered flag outlive each server, so a test can stop one,
// start the next on a later day and find the same account.
class AttendanceFlow : public ::testing::Test {
 protected:
  // The server with its clock `days` days ahead of the system clock.
  ServerProgram start(int days, const std::string& adult_check = "off") {
    // Opening the file again replaces the previous offset, and the temporary stream closes before
    // the server reads it. Three days give 3 * 86400 = 259200 seconds.
    std::ofstream(config) << nlohmann::json{{"clock_offset_seconds", std::int64_t{days} * 86400}}.dump();
    return ServerProgram(ChildSetup{.args = {"--db", db, "--hash-cost", "minimum", "--adult-check", adult_check,
                                             "--config", config.string()}});
  }

  std::int64_t join(std::uint16_t port, TestClient& client) {
    // The account stays in the database across restarts, so it is registered once, while the login
    // is repeated for each new server. The flag is set after a successful reply, so a failed
    // registration isn't taken as done.
    if (!registered) {
      TestClient registration(port);
      net::RegisterFields r;
      r.strID = "alice";
      r.strPwd = "pass1234";
      auto reply = registration.call(*net::req_Register(r));
      if (!reply || reply->result != 0) return 0;
      registered = true;
    }
    net::LoginFields f;
    f.strID = "alice";
    f.strPwd = "pass1234";
    f.m_strMainVersion = "108";
    auto reply = client.call(*net::req_Login(f));
    if (!reply || reply->result != 0) return 0;
    return net::parse_int64(reply->fields.at(0)).value_or(0);
  }

  TempDir dir;
  std::string db = (dir.path() / "server.db").string();
  std::filesystem::path config = dir.path() / "server.json";
  bool registered = false;
};

TEST_F(AttendanceFlow, ACheckInPaysOnceADayAndTheCalendarAndStreakFollowTheServersDays) {
  struct Day {
    int offset;           // days ahead of today
    int marked;           // the calendar day the check-in marks
    int streak;           // after it
  };
  // Today, tomorrow, then a day missed: the calendar goes on, the streak starts again.
  const Day days[] = {{0, 1, 1}, {1, 2, 2}, {3, 3, 1}};
  std::int64_t id = 0;
  std::int64_t money = 0;
  for (const auto& d : days) {
    // Local to the loop body, so this server is gone before the next one opens the same database.
    ServerProgram server = start(d.offset);
    ASSERT_TRUE(server.started());
    TestClient client(server.port());
    id = join(server.port(), client);
    ASSERT_GT(id, 0);
    // Read on the first pass, before any check-in, and from then on kept by adding the rewards. A
    // balance lost in a restart would therefore show on the following day.
    if (money == 0) money = net::parse_int64(client.call(net::req_TavroMoney(id))->fields.at(0)).value_or(0);

    auto info = client.call(net::req_AttendanceInfo(id));
    ASSERT_TRUE(info);
    auto calendar = net::parse_AttendanceInfo_reply(info->text);
    ASSERT_TRUE(calendar) << info->text;
    EXPECT_FALSE(calendar->bToday) << "day +" << d.offset;
    // Before the check-in the calendar still stands at the previous mark: on day +3 it shows 2,
    // although day +2 was missed.
    EXPECT_EQ(calendar->nMarked, d.marked - 1);
    EXPECT_EQ(calendar->rewards, std::vector<std::int64_t>(net::kAttendanceDays, 100000));

    auto check = client.call(net::req_AttendanceCheck(id));
    ASSERT_TRUE(check);
    ASSERT_EQ(check->result, 0) << "day +" << d.offset;
    auto paid = net::parse_AttendanceCheck_reply(check->text);
    ASSERT_TRUE(paid);
    money += 100000;
    // Calendar day, reward, streak and new balance. On day +3 that is 3, 100000, 1 and the
    // starting money plus 300000.
    EXPECT_EQ(*paid, (net::AttendanceCheckReply{d.marked, 100000, d.streak, money})) << "day +" << d.offset;

    auto again = client.call(net::req_AttendanceCheck(id));
    ASSERT_TRUE(again);
    // A second check-in on the same day is refused, and the balance read next must not have moved.
    EXPECT_EQ(again->result, net::kAttendanceAlreadyChecked);
    EXPECT_EQ(net::parse_int64(client.call(net::req_TavroMoney(id))->fields.at(0)).value_or(0), money);

    calendar = net::parse_AttendanceInfo_reply(client.call(net::req_AttendanceInfo(id))->text);
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(calendar->bToday);
    EXPECT_EQ(calendar->nMarked, d.marked);
    EXPECT_EQ(calendar->nStreak, d.streak);
  }
  // Opened directly once the last server has gone out of scope. Three entries for six check-in
  // requests show that the refused ones left no trace in the ledger.
  SqliteStorage storage(db);
  int paid_days = 0;
  for (const auto& entry : storage.ledger(id)) {
    if (entry.kind == "attendance") {
      ++paid_days;
      EXPECT_EQ(entry.amount, 100000);
    }
  }
  EXPECT_EQ(paid_days, 3);
}

// The unverified account can still log in and read its calendar; it is the check-in that is
// refused, and the day stays unmarked.
TEST_F(AttendanceFlow, WithTheAdultCheckOnAnUnverifiedAccountIsNotPaid) {
  ServerProgram server = start(0, "on");
  ASSERT_TRUE(server.started());
  TestClient client(server.port());
  const std::int64_t id = join(server.port(), client);
  ASSERT_GT(id, 0);
  auto check = client.call(net::req_AttendanceCheck(id));
  ASSERT_TRUE(check);
  EXPECT_EQ(check->result, 4);
  auto calendar = net::parse_AttendanceInfo_reply(client.call(net::req_AttendanceInfo(id))->text);
  ASSERT_TRUE(calendar);
  EXPECT_EQ(calendar->nMarked, 0);
}

}  // namespace
}  // namespace gostop::server::testing
