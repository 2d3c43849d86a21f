// Two headless clients in auto mode play each other through the relay server: their turn traces
// agree line by line (each with the other's hand face down), both show the same result, and the
// money each table shows won is the money the other shows lost, less the tenth kept back.
#include <gtest/gtest.h>

#include "match/result/result_money.h"
#include "table/flow/bot/game_trace.h"
#include "testing/flow/relay_server.h"

namespace gostop::table::flow::testing {
namespace {

struct Seat {
  FlowFixture client;
  std::vector<std::string> trace;
  std::vector<GameOutcome> outcomes;
  Seat(std::int64_t me, std::int64_t other, const char* login, const char* other_login)
      : client(me, other, login, other_login) {}
  void watch() {
    GameObservers& o = client.gm().observers;
    o.turn_settled = [this](GameManager& gm) { trace.push_back(turn_trace_line(gm, 1, gm.nTurn)); };
    o.game_finished = [this](GameManager&, const GameOutcome& g) { outcomes.push_back(g); };
  }
};

class TwoClients : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(TwoClients, TracesResultsAndMoneyAgree) {
  Seat a(1001, 2002, "alpha", "bravo");
  Seat b(2002, 1001, "bravo", "alpha");
  for (Seat* s : {&a, &b}) {
    s->client.seat_both();
    s->client.gm().OnAutoMode();
    s->watch();
  }
  RelayServer server(a.client, b.client);
  std::uint64_t seed = GetParam();
  while (!server.deal(seed, static_cast<int>(seed % 2))) ++seed;
  ASSERT_EQ(server.play(), "") << "seed " << seed;

  ASSERT_EQ(a.outcomes.size(), 1u);
  ASSERT_EQ(b.outcomes.size(), 1u);
  EXPECT_EQ(a.outcomes[0].winner, b.outcomes[0].winner);
  EXPECT_EQ(a.outcomes[0].score, b.outcomes[0].score);
  EXPECT_EQ(a.client.gm().nMyResultMoney, b.client.gm().nYourResultMoney);
  EXPECT_EQ(a.client.gm().nYourResultMoney, b.client.gm().nMyResultMoney);
  // Without money steals the winner's gain is the loser's loss less the tenth kept back.
  if (!a.outcomes[0].nagari && a.client.gm().game_events.count("money_steal") == 0) {
    const bool alpha_won = a.outcomes[0].winner == 1001;
    const std::int64_t won = alpha_won ? a.outcomes[0].result_money : b.outcomes[0].result_money;
    const std::int64_t lost = alpha_won ? b.outcomes[0].result_money : a.outcomes[0].result_money;
    EXPECT_EQ(won, match::winner_share(-lost));
  }
  ASSERT_FALSE(a.trace.empty());
  ASSERT_EQ(a.trace.size(), b.trace.size());
  for (std::size_t i = 0; i < a.trace.size(); ++i) ASSERT_EQ(a.trace[i], b.trace[i]) << "turn line " << i + 1;
}

TEST_P(TwoClients, RemainingClientPlaysForTheDisconnectedOpponentAndReportsOnce) {
  Seat a(1001, 2002, "alpha", "bravo");
  Seat b(2002, 1001, "bravo", "alpha");
  for (Seat* s : {&a, &b}) {
    s->client.seat_both();
    s->client.gm().OnAutoMode();
    s->watch();
  }
  RelayServer server(a.client, b.client);
  server.disconnect_seat1_at_turn(4);
  std::uint64_t seed = GetParam();
  while (!server.deal(seed, static_cast<int>(seed % 2))) ++seed;
  ASSERT_EQ(server.play(), "") << "seed " << seed;
  EXPECT_EQ(a.client.table().main.sprYourAvatar->sprite_name(), GameManager::kClientPlayedAvatar);
  ASSERT_EQ(a.outcomes.size(), 1u);
  if (!a.outcomes[0].nagari) {
    ASSERT_EQ(server.money_reports().size(), 1u);
    // The report names the winner, whichever side this client played it for.
    EXPECT_EQ(server.money_reports()[0].rfind("ResultMoney " + std::to_string(a.outcomes[0].winner) + " ", 0), 0u)
        << server.money_reports()[0];
  }
  EXPECT_GT(server.plays_for_absent(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoClients, ::testing::Values(3u, 17u, 101u, 555u));

}  // namespace
}  // namespace gostop::table::flow::testing
