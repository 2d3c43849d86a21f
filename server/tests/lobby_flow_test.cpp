// The lobby services end to end: money, win/loss, ranker, points, exchange, free refill, inventory
// list and pay-out over several replies, notices and room info.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "net/codec/records/inventory_record.h"
#include "net/codec/records/notice_record.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/notice_requests.h"
#include "server/tests/server_fixture.h"

namespace gostop::server::testing {
namespace {

// Drives the lobby requests over a real client connection and checks both the replies and what the
// server's storage holds afterwards. SetUp changes the configuration before it starts the server,
// then registers and logs in one account whose id the tests send. Balances are prepared straight
// through storage with give(), so that a test can reach a limit without playing. Lists arrive as
// several replies, which read_list() gathers until the closing one.
class LobbyFlow : public ServerFixture {
 protected:
  bool start_in_set_up() const override { return false; }
  void SetUp() override {
    ServerFixture::SetUp();
    // The small limits bring the edges within reach: five entries no longer fit one list reply, a
    // locked database is given up after 100 ms, and the third refill of a day is one too many.
    config.list_chunk = 2;
    config.busy_timeout_ms = 100;
    config.refills_per_day = 2;
    config.refill_amount = 10000;
    start_server();
    client = std::make_unique<TestClient>(server->port());
    id = register_and_login(*client, "alice");
    // An id of 0 means the login failed; a fatal failure in SetUp keeps the test body from
    // running.
    ASSERT_NE(id, 0);
  }
  void give(Currency currency, std::int64_t amount) {
    const Movement m[] = {{id, currency, amount}};
    // The counter makes a new operation key for each grant, so two grants in one test stay
    // separate movements. A failed ASSERT returns from this helper only; the test itself goes on.
    ASSERT_EQ(server->storage().apply_movements("grant:" + std::to_string(++grants), "test", m, now), MoveOutcome::Applied);
  }
  // Reads list replies until the closing result 2; returns the records' payloads and the reply count.
  std::pair<std::vector<net::Bytes>, int> read_list(const std::string& code) {
    std::vector<net::Bytes> payloads;
    int replies = 0;
    for (;;) {
      auto reply = client->receive();
      // ASSERT cannot be used in a function that returns a value, so a missing reply is recorded
      // as a failure and the loop ends with what has come so far.
      if (!reply) {
        ADD_FAILURE() << "the list did not close";
        break;
      }
      if (reply->code != code) continue;
      ++replies;
      if (reply->count > 0) payloads.push_back(reply->payload);
      if (reply->result == 2) break;
      EXPECT_EQ(reply->result, 0);
    }
    return {payloads, replies};
  }

  std::unique_ptr<TestClient> client;
  std::int64_t id = 0;
  int grants = 0;
};

TEST_F(LobbyFlow, MoneyWinLoseAndPoints) {
  give(Currency::Dia, 7);
  give(Currency::Points, 40);
  give(Currency::Exchangeable, 1500);
  server->storage().add_results(id, 3, 2);
  EXPECT_EQ(client->call(net::req_TavroMoney(id))->fields, (std::vector<std::string>{"1000000", "7"}));
  EXPECT_EQ(client->call(net::req_WinLose(id))->fields, (std::vector<std::string>{"3", "2"}));
  auto points = client->call(net::req_NewMoney(id));
  ASSERT_EQ(points->fields.size(), 5u);
  EXPECT_EQ(points->fields[0], "40");
  EXPECT_EQ(points->fields[4], "1500");
}

TEST_F(LobbyFlow, RankerGivesTheRankAmongTheRichestThreeAboveOneBillion) {
  give(Currency::GameMoney, 5'000'000'000);
  std::vector<std::int64_t> others;
  // With the 1'000'000 an account starts with, these become 9'001'000'000, 2'001'000'000 and
  // exactly 1'000'000'000, against 5'001'000'000 for alice. The order is therefore others[0],
  // alice, others[1]; others[2] is fourth and not above one billion, so it gets 0.
  const std::int64_t amounts[] = {9'000'000'000, 2'000'000'000, 999'000'000};
  for (std::int64_t amount : amounts) {
    TestClient c(server->port());
    const auto other = register_and_login(c, "rich" + std::to_string(others.size()));
    const Movement m[] = {{other, Currency::GameMoney, amount}};
    server->storage().apply_movements("rich:" + std::to_string(other), "test", m, now);
    others.push_back(other);
  }
  EXPECT_EQ(client->call(net::req_Ranker(id, others[0]))->fields, (std::vector<std::string>{std::to_string(others[0]), "1"}));
  EXPECT_EQ(client->call(net::req_Ranker(id, id))->fields, (std::vector<std::string>{std::to_string(id), "2"}));
  EXPECT_EQ(client->call(net::req_Ranker(id, others[1]))->fields, (std::vector<std::string>{std::to_string(others[1]), "3"}));
  EXPECT_EQ(client->call(net::req_Ranker(id, others[2]))->fields, (std::vector<std::string>{std::to_string(others[2]), "0"}));
  EXPECT_EQ(client->call(net::req_Ranker(id, 999999))->result, 1);
}

TEST_F(LobbyFlow, ExchangeMovesBothBalancesInOneStepAndNeverGoesNegative) {
  give(Currency::Exchangeable, 1500);
  // One unit buys 100 game money, so 150'100 needs 1501 units and only 1500 are there: result 13
  // is a short balance, while 11 below is an amount that is not a positive multiple of 100.
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, 150'100))->result, 13);  // 1501 units wanted
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, 0))->result, 11);
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, -100))->result, 11);
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, 150))->result, 11);     // not whole units
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, 150'000))->result, 0);
  const auto wallet = *server->storage().wallet(id);
  EXPECT_EQ(wallet.exchangeable, 0);
  EXPECT_EQ(wallet.game_money, 1'000'000 + 150'000);
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, 100))->result, 13);
}

TEST_F(LobbyFlow, FreeRefillCountsTheDayAndPaysTheConfiguredAmountIntoTheInventory) {
  EXPECT_EQ(client->call(net::req_FreeRefillSet(id))->fields, (std::vector<std::string>{"2", "10000"}));
  EXPECT_EQ(client->call(net::req_FreeRefill(id, 99'999'999))->result, 0);  // the client's figure is not paid
  EXPECT_EQ(client->call(net::req_FreeRefill(id, 10000))->result, 0);
  EXPECT_EQ(client->call(net::req_FreeRefill(id, 10000))->result, 1);
  EXPECT_EQ(client->call(net::req_FreeRefillSet(id))->fields, (std::vector<std::string>{"0", "10000"}));
  const auto entries = server->storage().inventory(id, now);
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& e : entries) EXPECT_EQ(e.amount, 10000);
  EXPECT_EQ(server->storage().wallet(id)->game_money, 1'000'000);  // nothing paid until collected
  // A full day on the test's clock lands on the next day whatever hour it stood at, so the count
  // starts afresh.
  now += 86400;
  EXPECT_EQ(client->call(net::req_FreeRefillSet(id))->fields, (std::vector<std::string>{"2", "10000"}));
}

TEST_F(LobbyFlow, InventoryListComesInSeveralRepliesClosedByResult2AndPaysOutOnce) {
  for (int i = 0; i < 5; ++i) {
    // Entries 0 to 3 hold game money worth 1000 to 1003 and entry 4 holds points worth 1004; each
    // expires an hour from now.
    server->storage().add_inventory_entry({id, "보상 " + std::to_string(i), i == 4 ? kItemPoints : kItemGameMoney,
                                           1000 + i, now + 3600, "test:" + std::to_string(i)});
  }
  client->send(net::req_InventoryList(id));
  auto [payloads, replies] = read_list("120000");
  EXPECT_EQ(replies, 4);  // 2 + 2 + 1 records, then the closing reply
  std::vector<net::records::stINVENTORYITEM> items;
  for (const auto& p : payloads) {
    EXPECT_EQ(p.size() % net::records::kInventoryRecordSize, 0u);
    // A record is 102 bytes, so the payload's size gives the number of records; the check above
    // makes sure no part of a record is left over.
    auto list = net::records::read_inventory_records(p, static_cast<std::int32_t>(p.size() / 102));
    EXPECT_TRUE(list.well_formed);
    items.insert(items.end(), list.records.begin(), list.records.end());
  }
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].arTitle, "보상 0");
  // The reply carries the seconds left, not the stored time: now + 3600 comes back as 3600.
  EXPECT_EQ(items[0].nDeleteTime, 3600);
  EXPECT_EQ(items[4].nItemType, 2);
  EXPECT_EQ(items[4].fValue, 1004.0);

  // Entry 1 is worth 1001 game money, so one payment gives 1'001'001; a second one would show in
  // the balance check below.
  const auto entry = items[1].nUniqueID;
  auto paid = client->call(net::req_InventoryItemGet(id, entry));
  EXPECT_EQ(paid->result, 0);
  EXPECT_EQ(paid->fields, std::vector<std::string>{std::to_string(entry)});
  EXPECT_EQ(client->call(net::req_InventoryItemGet(id, entry))->result, 1);
  EXPECT_EQ(client->call(net::req_InventoryItemGet(id, 987654))->result, 1);
  EXPECT_EQ(server->storage().wallet(id)->game_money, 1'000'000 + 1001);

  // Another player cannot collect it, even naming their own id.
  TestClient bob(server->port());
  const auto bob_id = register_and_login(bob, "bob");
  // items[2] has not been collected yet, so the refusal comes from its owner being someone else.
  EXPECT_EQ(bob.call(net::req_InventoryItemGet(bob_id, items[2].nUniqueID))->result, 1);
}

TEST_F(LobbyFlow, EmptyInventoryIsOneClosingReply) {
  client->send(net::req_InventoryList(id));
  auto [payloads, replies] = read_list("120000");
  EXPECT_TRUE(payloads.empty());
  EXPECT_EQ(replies, 1);
}

TEST_F(LobbyFlow, NoticesByTypeTextAndReadMark) {
  // Reads one list to its closing reply before returning, so replies of successive calls do not
  // mix. Type 0 asks for all notices, 1 and 2 for one category.
  auto all = [&](int type) {
    client->send(net::req_NoitceList(id, type));
    std::vector<net::records::stNOTICEITEM> notices;
    for (const auto& p : read_list("130000").first) {
      auto list = net::records::read_notice_records(p, static_cast<std::int32_t>(p.size() / 140));
      EXPECT_TRUE(list.well_formed);
      notices.insert(notices.end(), list.records.begin(), list.records.end());
    }
    return notices;
  };
  const auto everything = all(0);
  const auto notices = all(1);
  const auto updates = all(2);
  ASSERT_FALSE(notices.empty());
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(everything.size(), notices.size() + updates.size());
  for (const auto& n : notices) EXPECT_EQ(n.nKategorie, 1);
  for (const auto& n : updates) EXPECT_EQ(n.nKategorie, 2);
  EXPECT_FALSE(everything[0].bView);
  EXPECT_EQ(everything[0].arDate.size(), 16u);  // "YYYY-MM-DD HH:MM"

  auto text = client->call(net::req_NoticeItemView(id, everything[0].nUniqueID));
  ASSERT_EQ(text->result, 0);
  ASSERT_EQ(text->fields.size(), 2u);
  EXPECT_EQ(text->fields[0], std::to_string(everything[0].nUniqueID));
  EXPECT_FALSE(text->fields[1].empty());
  EXPECT_TRUE(all(0)[0].bView);
  EXPECT_EQ(client->call(net::req_NoticeItemView(id, 424242))->result, 1);

  auto line = client->call(net::req_NoticeLobbySet(id));
  ASSERT_EQ(line->result, 0);
  ASSERT_EQ(line->fields.size(), 1u);
  EXPECT_FALSE(line->fields[0].empty());
}

TEST_F(LobbyFlow, ALongNoticeTextIsCutToFitOneClientMessage) {
  std::string body;
  // In UTF-8 each of the 17142 syllables takes 3 bytes and each of the 2858 bars one, 54284 bytes
  // in all. The bar is also the separator between reply fields.
  for (int i = 0; i < 20000; ++i) body += (i % 7 == 0) ? "|" : "공";
  const auto notice = server->storage().add_notice({0, kNoticeNotice, "2026-12-23 09:00", "긴 공지", body, false, false});
  auto reply = client->call(net::req_NoticeItemView(id, notice));
  ASSERT_EQ(reply->result, 0);
  ASSERT_EQ(reply->fields.size(), 2u);  // a "|" inside the text never splits it
  EXPECT_LE(net::encode_reply_frame("131000", 0, 0, reply->text, false).size(), net::kMaxInboundMessage);
  EXPECT_GT(reply->fields[1].size(), 1000u);
}

TEST_F(LobbyFlow, ABusyDatabaseAnswers250AndTheConnectionGoesOn) {
  give(Currency::Exchangeable, 10);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(config.db_path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so the server's exchange cannot write until
  // the ROLLBACK. The grant above has to come before it, being a write too.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, 100))->result, 250);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(client->call(net::req_ChangeGameMoney(id, 100))->result, 0);
  EXPECT_EQ(server->storage().wallet(id)->exchangeable, 9);
}

TEST_F(LobbyFlow, RoomInfoHasOneMarkPerRoomType) {
  server->rooms().add_waiting(3);
  auto reply = client->call(net::req_RoomInfo(id));
  ASSERT_EQ(reply->result, 0);
  ASSERT_EQ(reply->fields.size(), 14u);
  // Room types count from 1 and fields from 0, so type 3 is marked in field 2.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(reply->fields[static_cast<std::size_t>(i)], i == 2 ? "1" : "0");
}

TEST_F(LobbyFlow, AlarmConsentsAreStoredForTheSendersAccountOnlyAndReplacedByTheNextReport) {
  EXPECT_EQ(server->storage().alarm_consent(id), std::nullopt);
  auto bob = std::make_unique<TestClient>(server->port());
  const std::int64_t bob_id = register_and_login(*bob, "bob");
  // A body naming another player's id is refused and stores nothing for either.
  EXPECT_EQ(bob->call(net::req_AlarmConsent({id, true, false, true, false, true, false}))->result, 1);
  EXPECT_EQ(server->storage().alarm_consent(id), std::nullopt);
  EXPECT_EQ(server->storage().alarm_consent(bob_id), std::nullopt);
  // The alternating values would expose two neighbouring fields being swapped on the way to
  // storage.
  ASSERT_EQ(bob->call(net::req_AlarmConsent({bob_id, true, false, true, false, true, false}))->result, 0);
  auto bobs = server->storage().alarm_consent(bob_id);
  ASSERT_TRUE(bobs);
  EXPECT_EQ((std::vector<bool>{bobs->night, bobs->all, bobs->event, bobs->last_date, bobs->notice, bobs->etc}),
            (std::vector<bool>{true, false, true, false, true, false}));
  // Turns night off and the rest on, so a report merged with the old one, rather than replacing
  // it, would show.
  ASSERT_EQ(bob->call(net::req_AlarmConsent({bob_id, false, true, true, true, true, true}))->result, 0);
  bobs = server->storage().alarm_consent(bob_id);
  EXPECT_FALSE(bobs->night);
  EXPECT_TRUE(bobs->all && bobs->event && bobs->last_date && bobs->notice && bobs->etc);
  // A malformed body answers 1 and changes nothing.
  const net::Request bad{"1570001", std::to_string(bob_id) + "|1|1|1|2|1|1|"};
  // The 2 is not a valid flag. The body also says night on, so night still being off afterwards
  // shows that the fields before the bad one were not stored.
  EXPECT_EQ(bob->call(bad)->result, 1);
  EXPECT_FALSE(server->storage().alarm_consent(bob_id)->night);
}

}  // namespace
}  // namespace gostop::server::testing
