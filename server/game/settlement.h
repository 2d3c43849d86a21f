// The money of a finished game and of a first-turn money steal, settled by the server from its own
// table: W = final score × stake limited by both players' money; the loser pays W, the winner receives
// W / 10 × 9 and the house keeps the rest. Each settlement is one ledger operation under a key of its
// own, so it happens exactly once however often it is asked for.
#pragma once

#include <cstdint>
#include <string>

#include "server/storage/storage.h"

namespace gostop::server {

// The amounts of one game's settlement.
struct GameAmounts {
  std::int64_t amount = 0;       // W
  std::int64_t winner_gain = 0;  // W / 10 × 9
  std::int64_t house_share = 0;  // W - winner_gain
};

// W from the score, the stake and both players' money (the same rule the clients show).
GameAmounts game_amounts(std::int64_t score, std::int64_t stake, std::int64_t winner_money, std::int64_t loser_money);

struct GameSettlementRequest {
  std::string key;  // unique per game, e.g. "game:<room>:<game>"
  std::int64_t winner = 0;
  std::int64_t loser = 0;
  std::int64_t score = 0;
  std::int64_t stake = 0;
  std::int64_t now = 0;
  std::int64_t started_at = 0;  // when the game began: its record's play time
};

struct GameSettlementResult {
  MoveOutcome outcome = MoveOutcome::Applied;  // AlreadyApplied: settled before, nothing moved now
  GameAmounts amounts;
  std::int64_t winner_money = 0;  // after the settlement
  std::int64_t loser_money = 0;
};

// Reads both wallets, works out W and settles the game through the storage: the movements, the house's
// share and the win/loss counts in one transaction. Blocking; throws StorageError when the database fails.
GameSettlementResult settle_game(Storage& storage, const GameSettlementRequest& request);

struct StealPaymentRequest {
  std::string key;  // unique per event, e.g. "steal:<room>:<game>:<event>"
  std::int64_t payer = 0;
  std::int64_t receiver = 0;
  std::int64_t amount = 0;  // what the event is worth before the payer's money limits it
  std::int64_t now = 0;
};

struct StealPaymentResult {
  MoveOutcome outcome = MoveOutcome::Applied;
  std::int64_t moved = 0;
};

// Moves min(amount, payer's money) from the payer to the receiver. Blocking; throws StorageError.
StealPaymentResult pay_money_steal(Storage& storage, const StealPaymentRequest& request);

// The ledger kinds these operations write.
inline constexpr const char* kLedgerGame = "game";
inline constexpr const char* kLedgerMoneySteal = "money_steal";

}  // namespace gostop::server
