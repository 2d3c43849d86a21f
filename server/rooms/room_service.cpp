/*
 * Runs the room side of the server: it checks client requests, finds the sender's room and passes
 * them on, and it owns the threads on which rooms and their database work run. A request enters
 * through the handler table; entry and money requests go on to a worker for the storage reads,
 * while the rest are handed to the room that the directory finds by account. Settlements that
 * could not be written are retried by a timer that rearms itself. Construction starts the threads
 * last, and stop() takes things down in a fixed order: rooms, workers, then the io threads. Both
 * stopping_ and the directory are read from several threads.
 */
#include "server/rooms/room_service.h"

#include "match/rooms/room_table.h"
#include "net/codec/replies/lobby_replies.h"
#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/result_requests.h"
#include "net/codec/requests/room_requests.h"
#include "server/rooms/room.h"
#include "server/rooms/room_codes.h"
#include "server/rooms/room_settings_json.h"
#include "server/services/shop/decoration_rules.h"

#include <nlohmann/json.hpp>

namespace gostop::server {

namespace codes = room_codes;
using net::Msg;

namespace {

// Lets the constructor validate inside its initializer list. settings_ is declared before
// workers_, so a bad worker_threads throws before the pool is built from it.
const RoomSettings& checked(const RoomSettings& s) {
  validate(s);
  return s;
}

}  // namespace

// Seed and day offset come from the configuration itself and are written after the JSON. An empty
// rooms_json leaves the defaults of RoomSettings in place, and they are validated later, in the
// constructor.
RoomSettings room_settings_for(const ServerConfig& config) {
  RoomSettings s;
  if (!config.rooms_json.empty()) apply_room_json(s, nlohmann::json::parse(config.rooms_json));
  s.seed = config.seed;
  s.day_offset_hours = config.day_offset_hours;
  return s;
}

// Members are built in the order the header declares them, not in the order written here. The
// directory's factory uses room_ctx_, which is built after directory_, so the factory must not run
// before construction has got past that member.
RoomService::RoomService(ServiceContext& ctx, RoomSettings settings)
    : ctx_(ctx),
      settings_(checked(settings)),
      work_(asio::make_work_guard(io_)),
      workers_(static_cast<std::size_t>(settings_.worker_threads)),
      retry_timer_(io_),
      outbox_(ctx.storage, settlement_journal_path(ctx.config.db_path), ctx.log),
      directory_(ctx.rooms, settings_.max_rooms,
                 [this](int number, int type) {
                   // Room relies on shared_from_this(), which works only once a shared_ptr owns
                   // the object, so start() has to follow make_shared.
                   auto room = std::make_shared<Room>(room_ctx_, number, type);
                   room->start();
                   return room;
                 }),
      room_ctx_{io_, workers_, ctx.storage, outbox_, ctx.online, directory_, settings_, ctx.log, ctx.now, random_operation_id()} {
  // The default seed of -1 gives no warning; 0 already counts as a fixed seed.
  if (settings_.seed >= 0) ctx_.log->warn("rooms deal from seed {}: for tests only", settings_.seed);
  ctx_.log->info("rooms: the ledger keys of this run's games are game:{}:<room>:<game>", room_ctx_.instance);
  // The threads start once every member they touch exists. The guard in work_ keeps run() from
  // returning while no room has anything queued.
  for (int i = 0; i < settings_.io_threads; ++i) threads_.emplace_back([this] { io_.run(); });
  // Settlements an earlier run could not write are tried at once, then with the others.
  retry_settlements();
}

// Runs first on the constructing thread and afterwards on an io thread, each pass arming the next.
// The database work goes to a worker so that the io threads, which also serve the rooms, are not
// held up.
void RoomService::retry_settlements() {
  if (stopping_) return;
  // pending() must be tested first: if the flag were set with nothing to post, no task would clear
  // it and retries would end for good. The flag allows one retry task at a time. With an interval
  // of 1000 ms and a task taking 2500 ms, the ticks at about 1000 and 2000 ms post nothing and the
  // one at 3000 ms posts again.
  if (outbox_.pending() > 0 && !retrying_.exchange(true)) {
    asio::post(workers_, [this] {
      if (!stopping_) outbox_.retry();
      retrying_ = false;
    });
  }
  retry_timer_.expires_after(std::chrono::milliseconds(settings_.settlement_retry_ms));
  // A cancelled wait arrives with an error code and ends the chain.
  retry_timer_.async_wait([this](std::error_code ec) {
    if (!ec) retry_settlements();
  });
}

// The threads must be joined before the members go: destroying a joinable std::thread ends the
// process, and the tasks use this object.
RoomService::~RoomService() { stop(); }

// The order of the steps matters, as each one needs what the later ones take down. stopped_ is a
// plain bool, so calls must not overlap, and none may come from an io or worker thread, which
// would then wait for itself.
void RoomService::stop() {
  if (stopped_) return;
  stopped_ = true;
  stopping_ = true;  // requests arriving from now on are dropped
  std::vector<std::future<void>> closing;
  // All rooms are told to close before the first wait, so they close side by side. The io threads
  // must still be running here, since the rooms do their work on them.
  for (auto& room : directory_.all_rooms()) closing.push_back(room->shut_down());
  for (auto& f : closing) f.wait();
  // join() without a stop() lets tasks already queued finish, including database work the closing
  // rooms have posted.
  workers_.join();
  outbox_.forget_callbacks();
  if (const std::size_t left = outbox_.pending(); left > 0) {
    ctx_.log->warn("{} settlements are still pending; the next start tries them again", left);
  }
  // Dropping the guard alone would not end run() while timers such as retry_timer_ are pending;
  // stop() makes it return regardless.
  work_.reset();
  io_.stop();
  for (auto& t : threads_) t.join();
  threads_.clear();
  // Whatever was queued meanwhile runs now against closed rooms, so nothing holding a connection
  // outlives this call.
  io_.restart();
  // Runs on the calling thread. Without the restart() a stopped context would run nothing, and
  // poll() takes only handlers that are ready, so timers not yet due are not waited for.
  io_.poll();
}

// An account id of 0 is treated as a session without an account, which can hold no seat.
void RoomService::on_session_closed(const std::shared_ptr<Session>& session) {
  if (stopping_ || session->account_id() == 0) return;
  if (auto room = directory_.room_of(session->account_id())) room->session_closed(session);
}

// Returns null both while stopping, silently, and when the account has no room, with a log line,
// so callers must test the result. The shared_ptr keeps the room alive for the length of the call.
std::shared_ptr<Room> RoomService::room_for(const Session& session, const char* what) {
  if (stopping_) return nullptr;
  auto room = directory_.room_of(session.account_id());
  if (!room) ctx_.log->info("session {}: {} from account {} outside any room; ignored", session.serial(), what,
                            session.account_id());
  return room;
}

// Works in two halves: checks that need no database run on the calling thread, then a worker reads
// storage and seats the player. The session is captured as a shared_ptr, so it is still there for
// the reply if the connection closes in between.
void RoomService::on_entry_stay(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const auto fields = net::parse_RoomEntryStay(message.text);
  if (!fields) {
    ctx_.log->info("session {}: RoomEntryStay with malformed fields ignored", session->serial());
    return;
  }
  const int type = fields->nRoomType;
  if (!match::room_type(type)) {
    ctx_.log->warn("session {}: RoomEntryStay for room type {} refused", session->serial(), type);
    session->reply(Msg::RoomEntryStay, codes::kNotEnoughMoney);
    return;
  }
  if (stopping_) return;
  const std::int64_t account = session->account_id();
  // An early answer only. Two requests of one account can both pass here before either is seated;
  // place() then reports the second as already_seated, with the same reply code.
  if (directory_.room_number_of(account) != 0) {
    ctx_.log->warn("session {}: account {} asks for a room while seated in room {}; refused", session->serial(),
                   account, directory_.room_number_of(account));
    session->reply(Msg::RoomEntryStay, codes::kServerFull);
    return;
  }
  asio::post(workers_, [this, session, account, type] {
    std::optional<Wallet> wallet;
    std::optional<Account> details;
    std::vector<OwnedDecoration> worn;
    try {
      wallet = ctx_.storage.wallet(account);
      details = ctx_.storage.find_account(account);
      worn = ctx_.storage.equipped_decorations(account);
    } catch (const std::exception& e) {
      ctx_.log->error("session {}: RoomEntryStay failed in the database: {}", session->serial(), e.what());
      session->reply(Msg::RoomEntryStay, codes::kDatabase);
      return;
    }
    // A missing wallet or account is no exception but an empty optional; both are dereferenced
    // below.
    if (!wallet || !details) {
      session->reply(Msg::RoomEntryStay, codes::kDatabase);
      return;
    }
    if (!match::can_enter_room(type, wallet->game_money)) {
      ctx_.log->info("session {}: account {} with {} may not enter room type {}", session->serial(), account,
                     wallet->game_money, type);
      session->reply(Msg::RoomEntryStay, codes::kNotEnoughMoney);
      return;
    }
    // Sends its own reply, so nothing is added here. It has to come before place(), or a refused
    // account would already hold a seat.
    if (refuse_limited_entry(*session, account)) return;
    auto placement = directory_.place(account, type);
    switch (placement.kind) {
      case RoomDirectory::Placement::Kind::full:
        ctx_.log->warn("session {}: no room left for account {} ({} rooms)", session->serial(), account,
                       settings_.max_rooms);
        session->reply(Msg::RoomEntryStay, codes::kServerFull);
        return;
      case RoomDirectory::Placement::Kind::already_seated:
        session->reply(Msg::RoomEntryStay, codes::kServerFull);
        return;
      // Joining and creating need the same steps, because the factory has already started a new
      // room. No reply is sent from here on success; the room receives the session along with the
      // player.
      case RoomDirectory::Placement::Kind::joined:
      case RoomDirectory::Placement::Kind::created: {
        RoomPlayer player;
        player.account = account;
        player.login_id = details->login_id;
        player.look = look_of(account, worn);
        player.session = session;
        placement.room->join(std::move(player));
        return;
      }
    }
  });
}

// Answers for the sender's own account, or for another account seated in the same room.
void RoomService::on_user_money(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const auto fields = net::parse_UserMoney(message.text);
  if (!fields) {
    ctx_.log->info("session {}: UserMoney with malformed fields ignored", session->serial());
    return;
  }
  if (stopping_) return;
  const std::int64_t own = session->account_id();
  const std::int64_t asked = fields->nSelectUnique;
  const int room = directory_.room_number_of(own);
  // The test for room 0 is needed because 0 means unseated: for two accounts outside any room the
  // comparison would be 0 against 0 and the request would pass.
  if (asked != own && (room == 0 || directory_.room_number_of(asked) != room)) {
    ctx_.log->warn("session {}: account {} asks the money of {}, who is not in its room; refused", session->serial(),
                   own, asked);
    session->reply(Msg::UserMoney, codes::kRefused);
    return;
  }
  asio::post(workers_, [this, session, asked] {
    try {
      const auto wallet = ctx_.storage.wallet(asked);
      if (!wallet) {
        session->reply(Msg::UserMoney, codes::kRefused);
        return;
      }
      session->reply(net::build_UserMoney_reply({asked, wallet->game_money}));
    } catch (const std::exception& e) {
      ctx_.log->error("session {}: UserMoney failed in the database: {}", session->serial(), e.what());
      session->reply(Msg::UserMoney, codes::kDatabase);
    }
  });
}

// The handlers capture this, so the service must outlive any use of the table.
void RoomService::add_handlers(HandlerTable& table) {
  using SessionPtr = std::shared_ptr<Session>;
  table.add({Msg::RoomEntryStay, "RoomEntryStay", true, std::nullopt,
             [this](const SessionPtr& s, const ClientMessage& m) { on_entry_stay(s, m); }});
  table.add({Msg::UserMoney, "UserMoney", true, std::nullopt,
             [this](const SessionPtr& s, const ClientMessage& m) { on_user_money(s, m); }});

  // A room request: parsed strictly, then handed to the sender's room.
  auto room_request = [this](const char* name, auto parse, auto call) {
    // parse and call are copied into the handler, since the parameters of the outer lambda are
    // gone when the table calls it. The name is kept as a pointer, which holds because the callers
    // pass string literals.
    return [this, name, parse, call](const SessionPtr& s, const ClientMessage& m) {
      const auto fields = parse(m.text);
      if (!fields) {
        ctx_.log->info("session {}: {} with malformed fields ignored", s->serial(), name);
        return;
      }
      if (auto room = room_for(*s, name)) call(*room, s, *fields);
    };
  };
  // Not built with room_request, because room_for() would drop the request of an unseated player,
  // and this one is owed an answer.
  table.add({Msg::RoomEntryCancel, "RoomEntryCancel", true, std::nullopt,
             [this](const SessionPtr& s, const ClientMessage& m) {
               if (!net::parse_RoomEntryCancel(m.text)) {
                 ctx_.log->info("session {}: RoomEntryCancel with malformed fields ignored", s->serial());
                 return;
               }
               // Outside any room there is nothing to cancel: the answer lets the client return to the lobby.
               if (stopping_) return;
               if (auto room = directory_.room_of(s->account_id())) {
                 room->cancel(s);
               } else {
                 s->reply(Msg::RoomEntryCancel, codes::kOk);
               }
             }});
  // For RoomEntrySuc, RoomUserInfo and RoomOut the fields serve only to prove the text well
  // formed. The room is found by the sender's account and is given just the session.
  table.add({Msg::RoomEntrySuc, "RoomEntrySuc", true, std::nullopt,
             room_request("RoomEntrySuc", net::parse_RoomEntrySuc,
                          [](Room& r, const SessionPtr& s, const net::RoomFields&) { r.entry_confirmed(s); })});
  table.add({Msg::RoomUserInfo, "RoomUserInfo", true, std::nullopt,
             room_request("RoomUserInfo", net::parse_RoomUserInfo,
                          [](Room& r, const SessionPtr& s, const net::UserFields&) { r.user_info(s); })});
  table.add({Msg::RoomOut, "RoomOut", true, std::nullopt,
             room_request("RoomOut", net::parse_RoomOut,
                          [](Room& r, const SessionPtr& s, const net::RoomFields&) { r.out(s); })});
  table.add({Msg::SelectSunCard, "SelectSunCard", true, std::nullopt,
             room_request("SelectSunCard", net::parse_SelectSunCard,
                          [](Room& r, const SessionPtr& s, const net::SelectSunCardFields& f) { r.select_sun_card(s, f); })});
  table.add({Msg::FourCardChoice, "4CardChoice", true, std::nullopt,
             room_request("4CardChoice", net::parse_4CardChoice,
                          [](Room& r, const SessionPtr& s, const net::FourCardChoiceFields& f) { r.four_card_choice(s, f); })});
  table.add({Msg::TurnEnd, "TurnEnd", true, std::nullopt,
             room_request("TurnEnd", net::parse_TurnEnd,
                          [](Room& r, const SessionPtr& s, const net::SeatFields& f) { r.turn_end(s, f); })});
  table.add({Msg::ResultCard, "ResultCard", true, std::nullopt,
             room_request("ResultCard", net::parse_ResultCard,
                          [](Room& r, const SessionPtr& s, const net::ResultCardFields& f) { r.result_card(s, f); })});
  table.add({Msg::ResultMoney, "ResultMoney", true, std::nullopt,
             room_request("ResultMoney", net::parse_ResultMoney,
                          [](Room& r, const SessionPtr& s, const net::ResultMoneyFields& f) { r.result_money(s, f); })});
  // Room::put_card and the methods behind the entries for select, shake, 9CardMove, GoStop and
  // TurnEnd only post their work, so a handler returns before the request has been checked or
  // answered.
  table.add({Msg::PutCard, "PutCard", true, std::nullopt,
             room_request("PutCard", net::parse_PutCard,
                          [](Room& r, const SessionPtr& s, const net::PutCardFields& f) { r.put_card(s, f); })});
  table.add({Msg::PutCardSelect, "PutCardSelect", true, std::nullopt,
             room_request("PutCardSelect", net::parse_PutCardSelect,
                          [](Room& r, const SessionPtr& s, const net::SeatFields& f) { r.put_card_select(s, f); })});
  table.add({Msg::PutCardShake, "PutCardShake", true, std::nullopt,
             room_request("PutCardShake", net::parse_PutCardShake,
                          [](Room& r, const SessionPtr& s, const net::PutCardShakeFields& f) { r.put_card_shake(s, f); })});
  table.add({Msg::NineCardMove, "9CardMove", true, std::nullopt,
             room_request("9CardMove", net::parse_9CardMove,
                          [](Room& r, const SessionPtr& s, const net::PlayerDecisionFields& f) { r.ninth_month(s, f); })});
  table.add({Msg::GoStop, "GoStop", true, std::nullopt,
             room_request("GoStop", net::parse_GoStop,
                          [](Room& r, const SessionPtr& s, const net::PlayerDecisionFields& f) { r.go_stop(s, f); })});
  table.add({Msg::Nagari, "Nagari", true, std::nullopt,
             room_request("Nagari", net::parse_Nagari,
                          [](Room& r, const SessionPtr& s, const net::RoomFields& f) { r.nagari(s, f); })});
  table.add({Msg::MoneySteal, "MoneySteal", true, std::nullopt,
             room_request("MoneySteal", net::parse_MoneySteal,
                          [](Room& r, const SessionPtr& s, const net::MoneyStealFields& f) { r.money_steal(s, f); })});
}

}  // namespace gostop::server
