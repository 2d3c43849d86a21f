/*
 * Works out how much money changes hands and has the storage move it under the caller's key. Both
 * operations read the wallets, compute the amounts and submit the movements, starting over with
 * fresh balances when the storage reports too little money. Other outcomes go straight back to the
 * caller.
 */
#include "server/game/settlement.h"

#include <algorithm>

#include "match/result/result_money.h"

namespace gostop::server {

namespace {

// A wallet may change between its reading and the movement (a lobby refill on another connection);
// the settlement then reads again.
constexpr int kAttempts = 3;

}  // namespace

// Negative balances count as 0 and W is kept at 0 or more, so the loser's movement cannot turn
// into a gain.
GameAmounts game_amounts(std::int64_t score, std::int64_t stake, std::int64_t winner_money, std::int64_t loser_money) {
  const match::GameMoney m = match::win_money(score, stake, std::max<std::int64_t>(winner_money, 0),
                                              std::max<std::int64_t>(loser_money, 0));
  GameAmounts a;
  a.amount = std::max<std::int64_t>(m.amount, 0);
  a.winner_gain = match::winner_share(a.amount);
  // Taken as the remainder, so the winner's gain and the house's share add up to exactly W
  // whatever the rounding.
  a.house_share = a.amount - a.winner_gain;
  return a;
}

GameSettlementResult settle_game(Storage& storage, const GameSettlementRequest& r) {
  GameSettlementResult out;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto winner = storage.wallet(r.winner);
    const auto loser = storage.wallet(r.loser);
    if (!winner || !loser) {
      out.outcome = MoveOutcome::NoAccount;
      return out;
    }
    out.amounts = game_amounts(r.score, r.stake, winner->game_money, loser->game_money);
    const Movement moves[] = {
        {r.loser, Currency::GameMoney, -out.amounts.amount},
        {r.winner, Currency::GameMoney, out.amounts.winner_gain},
    };
    out.outcome =
        storage.settle_game(r.key, kLedgerGame, moves, out.amounts.house_share, r.winner, r.loser, r.now,
                            GameFacts{r.score, r.started_at});
    // Insufficient means that a balance fell after it was read. If the last attempt fails too, the
    // loop ends and that outcome is returned.
    if (out.outcome == MoveOutcome::Insufficient) continue;
    break;
  }
  // Read again because the balances fetched above predate the movements.
  if (const auto w = storage.wallet(r.winner)) out.winner_money = w->game_money;
  if (const auto l = storage.wallet(r.loser)) out.loser_money = l->game_money;
  return out;
}

StealPaymentResult pay_money_steal(Storage& storage, const StealPaymentRequest& r) {
  StealPaymentResult out;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto payer = storage.wallet(r.payer);
    if (!payer || !storage.wallet(r.receiver)) {
      out.outcome = MoveOutcome::NoAccount;
      return out;
    }
    // With an event worth 500 and a payer holding 300, 300 moves; a negative amount moves 0.
    out.moved = std::clamp<std::int64_t>(r.amount, 0, payer->game_money);
    const Movement moves[] = {
        {r.payer, Currency::GameMoney, -out.moved},
        {r.receiver, Currency::GameMoney, out.moved},
    };
    out.outcome = storage.apply_movements(r.key, kLedgerMoneySteal, moves, r.now);
    if (out.outcome != MoveOutcome::Insufficient) break;
  }
  return out;
}

}  // namespace gostop::server
