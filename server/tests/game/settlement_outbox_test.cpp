// The settlement outbox and its journal: a settlement the database refuses stays pending and is paid
// exactly once when a later try works, also when the try comes from a new outbox reading the journal
// after a restart, and also when the ledger already took it before the crash. The journal skips torn
// and unreadable lines.
#include "server/game/settlement_outbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <spdlog/sinks/null_sink.h>

#include "server/storage/sqlite_storage.h"
#include "server/tests/failing_storage.h"
#include "server/tests/server_fixture.h"

namespace gostop::server {
namespace {

// Drives settlements through an outbox over a file-backed SQLite database whose writes a test can
// switch off. A submit that the database refuses leaves the request pending in the journal, and a
// later retry pays it and reports the result to the caller's callback. A restart is played by
// building another outbox on the same storage and journal path, so what it knows of earlier runs
// comes from that file. The ledger's row count and the two wallets then show how often money
// really moved. The journal tests leave the outbox out and read hand-written lines.
class Outbox : public ::testing::Test {
 protected:
  void SetUp() override {
    // The accounts are created while writes still work, so a test sets fail_writes only after
    // this.
    auto inner = std::make_unique<SqliteStorage>((dir.path() / "s.db").string());
    storage = std::make_unique<testing::FailingStorage>(std::move(inner));
    winner = make("winner", 1'000'000);
    loser = make("loser", 50'000);
  }
  std::int64_t make(const std::string& login, std::int64_t money) {
    NewAccount a;
    a.login_id = login;
    a.password_hash = "x";
    a.start_money = money;
    return storage->create_account(a).account_id;
  }
  std::unique_ptr<SettlementOutbox> outbox() {
    // A new outbox per call, sharing the storage and the journal. Used as a temporary it is gone
    // at the end of the statement, and what it left pending lives on in the journal alone.
    return std::make_unique<SettlementOutbox>(*storage, journal, std::make_shared<spdlog::logger>("t", sink));
  }
  int game_rows() {
    int n = 0;
    for (std::int64_t id : {winner, loser}) {
      const auto l = storage->ledger(id);
      // A settlement writes one row of this kind for each of the two players, so one paid game
      // counts 2 and two games count 4. A double payment would show as extra rows.
      n += static_cast<int>(std::count_if(l.begin(), l.end(), [](const LedgerEntry& e) { return e.kind == kLedgerGame; }));
    }
    return n;
  }
  std::int64_t money(std::int64_t id) { return storage->wallet(id)->game_money; }
  // Score 10 at stake 1,000 moves 10,000: the loser pays it all, the winner gains nine tenths,
  // 9,000.
  GameSettlementRequest request(const std::string& key) { return {key, winner, loser, 10, 1'000, 5}; }

  testing::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // declaration.
  std::filesystem::path journal = dir.path() / "s.db.outbox";
  std::shared_ptr<spdlog::sinks::null_sink_mt> sink = std::make_shared<spdlog::sinks::null_sink_mt>();
  std::unique_ptr<testing::FailingStorage> storage;
  std::int64_t winner = 0, loser = 0;
};

TEST_F(Outbox, ASettlementTheDatabaseRefusesIsPaidOnceWhenItWorksAgain) {
  auto box = outbox();
  storage->fail_writes = true;
  int called = 0;
  GameSettlementResult seen;
  // A refused submit returns no result. The callback is kept and runs when a retry gets the
  // settlement through.
  EXPECT_FALSE(box->submit(request("game:r:1:1"), [&](const GameSettlementResult& r) {
    ++called;
    seen = r;
  }));
  EXPECT_TRUE(box->is_pending("game:r:1:1"));
  // retry returns how many settlements are still pending, not how many it paid.
  EXPECT_EQ(box->retry(), 1u) << "still refused";
  EXPECT_EQ(called, 0);
  storage->fail_writes = false;
  EXPECT_EQ(box->retry(), 0u);
  ASSERT_EQ(called, 1);
  EXPECT_EQ(seen.outcome, MoveOutcome::Applied);
  EXPECT_EQ(seen.amounts.amount, 10'000);
  // Another retry finds nothing to do, so neither the callback nor the money moves a second time.
  EXPECT_EQ(box->retry(), 0u);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(game_rows(), 2);
  EXPECT_EQ(money(winner), 1'009'000);
  EXPECT_EQ(money(loser), 40'000);
  EXPECT_EQ(std::filesystem::file_size(journal), 0u) << "nothing pending: the journal is emptied";
}

TEST_F(Outbox, AWorkingDatabaseSettlesAtOnce) {
  auto box = outbox();
  // No callback is needed here, as the result comes back from submit itself.
  const auto r = box->submit(request("game:r:1:2"), nullptr);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->outcome, MoveOutcome::Applied);
  EXPECT_EQ(box->pending(), 0u);
  EXPECT_EQ(game_rows(), 2);
}

TEST_F(Outbox, APendingSettlementSurvivesARestartAndIsPaidOnce) {
  storage->fail_writes = true;
  outbox()->submit(request("game:r:2:1"), nullptr);
  outbox()->submit(request("game:r:2:2"), nullptr);  // a second run, also refused, reads the first
  storage->fail_writes = false;
  auto next = outbox();
  EXPECT_EQ(next->pending(), 2u);
  EXPECT_EQ(next->retry(), 0u);
  EXPECT_EQ(game_rows(), 4);
  EXPECT_EQ(outbox()->pending(), 0u) << "a later start finds nothing pending";
  EXPECT_EQ(game_rows(), 4);
}

TEST_F(Outbox, ASettlementTheLedgerTookBeforeACrashIsNotPaidAgain) {
  ASSERT_TRUE(outbox()->submit(request("game:r:3:1"), nullptr));
  // Taken after the first payment, so the difference checked at the end holds just what came
  // later.
  const std::int64_t paid = money(winner);
  // A crash after the ledger's commit and before the done line: the journal still says pending.
  {
    std::ofstream out(journal, std::ios::app);
    // The same key and numbers as the paid request, in the journal's order: key, winner, loser,
    // score, stake, time.
    out << "pending game:r:3:1 " << winner << " " << loser << " 10 1000 5\n";
  }
  auto box = outbox();
  EXPECT_EQ(box->pending(), 1u);
  box->submit(request("game:r:3:9"), nullptr);
  // The stale line is settled under a key the ledger already has, which clears it without moving
  // money.
  EXPECT_EQ(box->retry(), 0u);
  EXPECT_EQ(game_rows(), 4) << "game:r:3:1 once, game:r:3:9 once";
  EXPECT_EQ(money(winner) - paid, 9'000) << "only the new game's gain";
}

TEST_F(Outbox, TheJournalSkipsTornAndUnreadableLines) {
  {
    std::ofstream out(journal, std::ios::binary);
    out << "pending game:a 1 2 7 100 9\n"
        << "pending game:b 1 2 7 100 9\n"
        << "done game:a\n"
        << "pending game:c 1 2 x 100 9\n"
        << "pending game:d 1 2 7 100 9 extra\n"
        << "whatever\n"
        << "pending game:e 1 2 7 100 9\n"
        << "pending game:f 1 2";
  }
  SettlementJournal j(journal);
  const auto c = j.read();
  // game:a is cancelled by its done line, which leaves b and e in the order they were written.
  ASSERT_EQ(c.pending.size(), 2u);
  EXPECT_EQ(c.pending[0].key, "game:b");
  EXPECT_EQ(c.pending[0].score, 7);
  EXPECT_EQ(c.pending[0].stake, 100);
  EXPECT_EQ(c.pending[1].key, "game:e");
  // The four are c with a score that is no number, d with a word too many, the unknown line, and
  // f, cut off before its score.
  EXPECT_EQ(c.skipped, 4);
  // Fields are parted by spaces, so a key with a space could not be read back and is refused
  // before it is written.
  EXPECT_THROW(j.append_pending({"game:with space", 1, 2, 3, 4, 5}), std::invalid_argument);
  j.clear();
  EXPECT_TRUE(j.read().pending.empty());
}

TEST_F(Outbox, TheJournalKeepsTheGamesStartAndReadsLinesWrittenWithoutIt) {
  {
    SettlementJournal j(journal);
    GameSettlementRequest r{"game:new", 1, 2, 7, 100, 900};
    // The start is set apart from the settlement's time, 900, so the test can tell which of the
    // two is read back.
    r.started_at = 840;
    j.append_pending(r);
  }
  {
    std::ofstream out(journal, std::ios::app);
    // The first line has no start, and the second has one number more than a line with a start.
    out << "pending game:old 1 2 7 100 950\n"
        << "pending game:bad 1 2 7 100 950 12 13\n";
  }
  SettlementJournal j(journal);
  const auto c = j.read();
  ASSERT_EQ(c.pending.size(), 2u);
  EXPECT_EQ(c.pending[0].started_at, 840);
  EXPECT_EQ(c.pending[1].key, "game:old");
  EXPECT_EQ(c.pending[1].started_at, 950) << "an older line takes the settlement's time";
  EXPECT_EQ(c.skipped, 1);
}

TEST(SettlementJournalPath, BesideTheDatabaseFileAndNoneInMemory) {
  EXPECT_EQ(settlement_journal_path("/data/server.db"), std::filesystem::path("/data/server.db.outbox"));
  EXPECT_TRUE(settlement_journal_path(":memory:").empty());
  EXPECT_TRUE(settlement_journal_path("").empty());
}

}  // namespace
}  // namespace gostop::server
