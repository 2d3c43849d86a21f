/*
 * Answers the lobby's requests about balances, scores, ranking, exchange, refills, alarm consents
 * and room marks. Handlers that take input parse and check it first, then queue a Database job
 * that does the storage work and sends the reply; the room marks are answered at once. Balances
 * are changed only through storage calls that take the whole operation, so the handlers keep no
 * state between requests. A free refill does not touch the wallet here: it becomes an inventory
 * entry with an expiry time.
 */
#include "server/services/lobby_service.h"

#include <algorithm>

#include "net/codec/replies/lobby_replies.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/lobby_requests.h"

namespace gostop::server {

using net::Msg;

namespace {

// Exchange results.
constexpr std::uint8_t kExchangeAbnormal = 11;
constexpr std::uint8_t kExchangeNoAccount = 12;
constexpr std::uint8_t kExchangeShort = 13;

}  // namespace

void LobbyService::add_handlers(HandlerTable& table) {
  // Wraps a member function pointer as a table handler, so each row below only names its method.
  // The handlers capture this, so the service must outlive the table.
  auto bind = [this](auto member) {
    return [this, member](const std::shared_ptr<Session>& s, const ClientMessage& m) { (this->*member)(s, m); };
  };
  table.add({Msg::TavroMoney, "TavroMoney", true, std::uint8_t{1}, bind(&LobbyService::on_money)});
  table.add({Msg::WinLose, "WinLose", true, std::uint8_t{1}, bind(&LobbyService::on_win_lose)});
  table.add({Msg::Ranker, "Ranker", true, std::uint8_t{1}, bind(&LobbyService::on_ranker)});
  table.add({Msg::NewMoney, "NewMoney", true, std::nullopt, bind(&LobbyService::on_points)});
  table.add({Msg::ChangeGameMoney, "ChangeGameMoney", true, kExchangeAbnormal, bind(&LobbyService::on_exchange)});
  table.add({Msg::FreeRefillSet, "FreeRefillSet", true, std::nullopt, bind(&LobbyService::on_refill_state)});
  table.add({Msg::FreeRefill, "FreeRefill", true, std::nullopt, bind(&LobbyService::on_refill)});
  table.add({Msg::RoomInfo, "RoomInfo", true, std::nullopt, bind(&LobbyService::on_room_info)});
  table.add({Msg::AlarmConsent, "AlarmConsent", true, std::uint8_t{1}, bind(&LobbyService::on_alarm_consent)});
}

void LobbyService::on_money(const std::shared_ptr<Session>& session, const ClientMessage&) {
  // Read before the job is queued, so the job works for the account that made the request. The
  // other jobs here that act on the session's own account do the same.
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::TavroMoney, [this, session, id] {
    auto wallet = ctx_.storage.wallet(id);
    if (!wallet) {
      session->reply(Msg::TavroMoney, 1);
      return;
    }
    // The client reads the dia count as a 32-bit number.
    const auto dia = static_cast<std::int32_t>(std::clamp<std::int64_t>(wallet->dia, INT32_MIN, INT32_MAX));
    session->reply(net::build_TavroMoney_reply({wallet->game_money, dia}));
  });
}

void LobbyService::on_alarm_consent(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_AlarmConsent(message.text);
  if (!fields) {
    ctx_.log->info("session {}: alarm consent with malformed fields", session->serial());
    session->reply(Msg::AlarmConsent, 1);
    return;
  }
  // The consents belong to the account of this session, whatever id the body names.
  const std::int64_t id = session->account_id();
  // Filled by position, so the order must follow the fields of AlarmConsent; swapped flags would
  // still compile. The time is that of the request, not of the job, and is 0 when no clock is set.
  AlarmConsent consent{fields->bNight, fields->bAll,    fields->bEvent, fields->bLastDate,
                       fields->bNotice, fields->bEtc, ctx_.now ? ctx_.now() : 0};
  run_job(ctx_, session, Session::Pool::Database, Msg::AlarmConsent, [this, session, id, consent] {
    // Storage reports success as true, while the client expects 0 for success, hence the
    // inversion.
    session->reply(Msg::AlarmConsent, ctx_.storage.set_alarm_consent(id, consent) ? 0 : 1);
  });
}

void LobbyService::on_win_lose(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::WinLose, [this, session, id] {
    auto wallet = ctx_.storage.wallet(id);
    if (!wallet) {
      session->reply(Msg::WinLose, 1);
      return;
    }
    session->reply(net::build_WinLose_reply({wallet->wins, wallet->losses}));
  });
}

void LobbyService::on_ranker(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_Ranker(message.text);
  if (!fields) {
    ctx_.log->info("session {}: ranker request with malformed fields", session->serial());
    session->reply(Msg::Ranker, 1);
    return;
  }
  // This is the account the client asks about, which need not be its own.
  const std::int64_t target = fields->Unique;
  run_job(ctx_, session, Session::Pool::Database, Msg::Ranker, [this, session, target] {
    // The wallet is read only to learn whether the account exists. An unknown id gets result 1,
    // while a known but unranked one gets a normal reply with rank 0.
    if (!ctx_.storage.wallet(target)) {
      session->reply(Msg::Ranker, 1);
      return;
    }
    const auto top = ctx_.storage.top_by_money(kRankerMinMoney, kRankerCount);
    // The rank is the position in the list plus one. With top = {7, 12, 5}, target 12 is found at
    // index 1 and gets rank 2; target 9 is not found and gets 0.
    auto it = std::find(top.begin(), top.end(), target);
    // Rank 0: not among the ranked players; the client changes nothing for it.
    const std::int64_t rank = it == top.end() ? 0 : (it - top.begin()) + 1;
    session->reply(net::build_Ranker_reply({target, rank}));
  });
}

void LobbyService::on_points(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::NewMoney, [this, session, id] {
    auto wallet = ctx_.storage.wallet(id);
    if (!wallet) {
      session->reply(Msg::NewMoney, 1);
      return;
    }
    // 1 points, 2 game money, 3 dia, 4 game money one exchange of the whole balance would give,
    // 5 the exchangeable balance.
    std::int64_t worth = 0;
    // A balance of 50 is worth 5000. Above 92233720368547758 the product no longer fits 64 bits,
    // so the largest value is shown instead of a wrapped one.
    if (__builtin_mul_overflow(wallet->exchangeable, kExchangeRate, &worth)) worth = INT64_MAX;
    session->reply(
        net::build_NewMoney_reply({wallet->points, wallet->game_money, wallet->dia, worth, wallet->exchangeable}));
  });
}

void LobbyService::on_exchange(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_ChangeGameMoney(message.text);
  // The amount is the game money wanted, not the balance to spend. 300 passes; 250 leaves a
  // remainder of 50 and is refused. Zero needs the sign test, since 0 % 100 is 0. The division in
  // the job relies on this check to be exact.
  if (!fields || fields->nCash <= 0 || fields->nCash % kExchangeRate != 0) {
    ctx_.log->warn("session {}: exchange of an amount that is not a positive multiple of {} refused",
                   session->serial(), kExchangeRate);
    session->reply(Msg::ChangeGameMoney, kExchangeAbnormal);
    return;
  }
  const std::int64_t id = session->account_id();
  const std::int64_t cash = fields->nCash;
  run_job(ctx_, session, Session::Pool::Database, Msg::ChangeGameMoney, [this, session, id, cash] {
    // For cash 5000 this takes 50 from the exchangeable balance and adds 5000 game money. Both
    // movements go into one call, so the debit and the credit belong to the same operation. The
    // balance is not checked beforehand; a shortage comes back as Insufficient.
    const Movement moves[] = {{id, Currency::Exchangeable, -(cash / kExchangeRate)}, {id, Currency::GameMoney, cash}};
    // The random part gives each request its own operation key. With the account id alone, a
    // second exchange would carry the key of the first.
    const auto outcome = ctx_.storage.apply_movements("exchange:" + std::to_string(id) + ":" + random_operation_id(),
                                                      "exchange", moves, ctx_.now());
    switch (outcome) {
      case MoveOutcome::Applied:
        ctx_.log->info("session {}: account {} exchanged {} into game money", session->serial(), id, cash);
        session->reply(Msg::ChangeGameMoney, 0);
        break;
      case MoveOutcome::NoAccount:
        session->reply(Msg::ChangeGameMoney, kExchangeNoAccount);
        break;
      case MoveOutcome::Insufficient:
        session->reply(Msg::ChangeGameMoney, kExchangeShort);
        break;
      case MoveOutcome::AlreadyApplied:
      case MoveOutcome::Overflow:
        session->reply(Msg::ChangeGameMoney, kExchangeAbnormal);
        break;
    }
  });
}

void LobbyService::on_refill_state(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::FreeRefillSet, [this, session, id] {
    const int used = ctx_.storage.refills_used(id, day_key(ctx_.now(), ctx_.config.day_offset_hours));
    // The limit can be lowered during a day: with 3 refills used and a limit of 2 the difference
    // is -1, which is shown as 0 left.
    const int left = std::max(0, ctx_.config.refills_per_day - used);
    session->reply(net::build_FreeRefillSet_reply({left, ctx_.config.refill_amount}));
  });
}

void LobbyService::on_refill(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_FreeRefill(message.text);
  if (!fields) {
    ctx_.log->info("session {}: refill request with malformed fields ignored", session->serial());
    return;
  }
  // The client's figure is only compared for the log. The entry below takes its amount from the
  // configuration, so a wrong claim changes nothing in what is granted.
  if (fields->nGold != ctx_.config.refill_amount) {
    ctx_.log->warn("session {}: refill claims {} but the refill is {}; paying the configured amount",
                   session->serial(), fields->nGold, ctx_.config.refill_amount);
  }
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::FreeRefill, [this, session, id] {
    const std::int64_t now = ctx_.now();
    NewInventoryEntry entry;
    entry.account_id = id;
    entry.title = "무료충전";
    entry.item_type = kItemGameMoney;
    entry.amount = ctx_.config.refill_amount;
    // Widened before multiplying, so that a large number of days cannot overflow 32 bits. Seven
    // days add 604800 seconds.
    entry.expires_at = now + static_cast<std::int64_t>(ctx_.config.refill_keep_days) * 86400;
    // The day key and the daily limit go in with the entry, so counting and granting happen in one
    // storage call. Reading refills_used here first would let two quick requests both see the last
    // refill as free.
    const auto grant = ctx_.storage.grant_refill(id, day_key(now, ctx_.config.day_offset_hours),
                                                 ctx_.config.refills_per_day, entry);
    if (grant.outcome == RefillOutcome::Granted) {
      ctx_.log->info("session {}: account {} got a free refill (entry {})", session->serial(), id, grant.entry_id);
      session->reply(Msg::FreeRefill, 0);
    } else {
      session->reply(Msg::FreeRefill, 1);
    }
  });
}

void LobbyService::on_room_info(const std::shared_ptr<Session>& session, const ClientMessage&) {
  // No job is needed, because this reads the rooms and not the storage.
  net::RoomInfoReply reply;
  // The marks carry no room number; their order in the reply is the order of waiting() and has to
  // be kept.
  for (bool waiting : ctx_.rooms.waiting()) reply.waiting.push_back(waiting);
  session->reply(net::build_RoomInfo_reply(reply));
}

}  // namespace gostop::server
