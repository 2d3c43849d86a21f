// The money of a game: W limited by both players' money, the winner's nine tenths, the house's rest;
// the settlement is applied once per key and a money steal is limited by the payer's money.
#include "server/game/settlement.h"

#include <gtest/gtest.h>

#include "server/storage/sqlite_storage.h"
#include "server/tests/server_fixture.h"

namespace gostop::server {
namespace {

// Checks the amount a game moves, first as plain arithmetic over a table and then through a real
// SQLite database. The table feeds game_amounts and compares the moved amount, the winner's gain
// and the house's share. The storage tests send the same request twice under one key and look at
// the wallets, so the second try must report AlreadyApplied and change nothing.
struct AmountCase {
  std::int64_t score, stake, winner_money, loser_money;
  std::int64_t amount, gain;
};

class GameAmountsTable : public ::testing::TestWithParam<AmountCase> {};

TEST_P(GameAmountsTable, ScoreTimesStakeWithinBothPlayersMoney) {
  const AmountCase c = GetParam();
  const GameAmounts a = game_amounts(c.score, c.stake, c.winner_money, c.loser_money);
  EXPECT_EQ(a.amount, c.amount);
  EXPECT_EQ(a.winner_gain, c.gain);
  // The house takes whatever the winner does not, so rounding never loses or creates money.
  EXPECT_EQ(a.house_share, c.amount - c.gain);
}

// The order of rounding shows in the case of 2,999: a tenth is 299 after rounding down, and nine
// of them give 2,691, with 308 for the house. Multiplying first would give 2,699. In the third
// case 15 times 10,000 is 150,000, cut to the winner's own 100,000.
INSTANTIATE_TEST_SUITE_P(Cases, GameAmountsTable,
                         ::testing::Values(AmountCase{7, 1000, 1'000'000, 1'000'000, 7000, 6300},
                                           AmountCase{7, 1000, 1'000'000, 5000, 5000, 4500},  // the loser's money
                                           AmountCase{15, 10000, 100'000, 10'000'000, 100'000, 90'000},  // the winner's
                                           AmountCase{3, 1000, 1'000'000, 2999, 2999, 2691},  // tenths rounded down
                                           AmountCase{7, 1000, 1'000'000, 0, 0, 0}));

class SettlementStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    storage = std::make_unique<SqliteStorage>((dir.path() / "s.db").string());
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
  testing::TempDir dir;
  std::unique_ptr<SqliteStorage> storage;
  std::int64_t winner = 0, loser = 0;
};

TEST_F(SettlementStorage, AGameIsSettledOnceUnderItsKey) {
  // 10 times 10,000 asks for 100,000, but the loser has 50,000. That is the amount, and the winner
  // gains 45,000 of it.
  const GameSettlementRequest r{"game:test:1:1", winner, loser, 10, 10'000, 5};
  const GameSettlementResult first = settle_game(*storage, r);
  ASSERT_EQ(first.outcome, MoveOutcome::Applied);
  EXPECT_EQ(first.amounts.amount, 50'000);
  EXPECT_EQ(first.loser_money, 0);
  EXPECT_EQ(first.winner_money, 1'045'000);
  const GameSettlementResult again = settle_game(*storage, r);
  EXPECT_EQ(again.outcome, MoveOutcome::AlreadyApplied);
  EXPECT_EQ(storage->wallet(winner)->game_money, 1'045'000);
  // The win and the loss are counted under the same key as the money, so the repeat leaves them at
  // 1.
  EXPECT_EQ(storage->wallet(winner)->wins, 1);
  EXPECT_EQ(storage->wallet(loser)->losses, 1);
}

TEST_F(SettlementStorage, AMoneyStealIsLimitedByThePayersMoneyAndPaidOnce) {
  // The payer comes first, here the loser. Of the 80,000 asked, the 50,000 the payer has are
  // moved, and the receiver gets them whole, with no house share.
  const StealPaymentRequest r{"steal:test:1:1:0", loser, winner, 80'000, 5};
  const StealPaymentResult paid = pay_money_steal(*storage, r);
  ASSERT_EQ(paid.outcome, MoveOutcome::Applied);
  EXPECT_EQ(paid.moved, 50'000);
  EXPECT_EQ(pay_money_steal(*storage, r).outcome, MoveOutcome::AlreadyApplied);
  EXPECT_EQ(storage->wallet(loser)->game_money, 0);
  EXPECT_EQ(storage->wallet(winner)->game_money, 1'050'000);
}

}  // namespace
}  // namespace gostop::server
