/*
 * Lists an account's inventory and pays out single entries of it. Both handlers run their storage
 * work in a Database job and reply from there, with the account id taken from the session and
 * never from the message. The list turns storage entries into wire records and sends them in
 * chunks; a pay-out is one storage call whose outcome is translated into a result code.
 */
#include "server/services/inventory_service.h"

#include <algorithm>
#include <limits>

#include "net/codec/records/inventory_record.h"
#include "net/codec/replies/lobby_replies.h"
#include "net/codec/requests/item_requests.h"
#include "server/services/record_replies.h"

namespace gostop::server {

using net::Msg;

namespace {

constexpr std::uint8_t kPayOutNoItem = 1;
constexpr std::uint8_t kPayOutAbnormal = 11;
constexpr std::uint8_t kPayOutNoAccount = 14;

net::records::stINVENTORYITEM to_record(const InventoryEntry& entry, std::int64_t now) {
  net::records::stINVENTORYITEM record;
  record.nUniqueID = entry.id;
  // The client gets the seconds left, not the expiry time. An entry with expires_at 1000 read at
  // 1600 would give -600, which is raised to 0.
  const std::int64_t left = std::max<std::int64_t>(0, entry.expires_at - now);
  // Capped before the cast, because a span above 2147483647 seconds does not fit the 32-bit field.
  record.nDeleteTime = static_cast<std::int32_t>(std::min<std::int64_t>(left, std::numeric_limits<std::int32_t>::max()));
  record.arTitle = entry.title;
  record.nItemType = static_cast<std::int16_t>(entry.item_type);
  // A double holds whole amounts exactly up to 2^53; larger ones may be rounded.
  record.fValue = static_cast<double>(entry.amount);
  return record;
}

}  // namespace

void InventoryService::add_handlers(HandlerTable& table) {
  table.add({Msg::InventoryList, "InventoryList", true, std::nullopt,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_list(s, m); }});
  table.add({Msg::InventoryItemGet, "InventoryItemGet", true, kPayOutAbnormal,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_pay_out(s, m); }});
}

void InventoryService::on_list(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::InventoryList, [this, session, id] {
    // One clock reading serves both the storage query and the time left in each record, so the two
    // cannot disagree.
    const std::int64_t now = ctx_.now();
    std::vector<net::records::stINVENTORYITEM> records;
    for (const auto& entry : ctx_.storage.inventory(id, now)) records.push_back(to_record(entry, now));
    send_record_list(*session, Msg::InventoryList, records, chunk_size(ctx_.config, net::records::kInventoryRecordsPerReply),
                     [](const auto& items) { return net::records::write_inventory_records(items); });
  });
}

void InventoryService::on_pay_out(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_InventoryItemGet(message.text);
  if (!fields) {
    ctx_.log->info("session {}: pay-out request with malformed fields", session->serial());
    session->reply(Msg::InventoryItemGet, kPayOutAbnormal);
    return;
  }
  const std::int64_t id = session->account_id();
  // Copied out of the parsed fields because those are local to this handler, while the job works
  // from its own captures.
  const std::int64_t entry = fields->nIdx;
  run_job(ctx_, session, Session::Pool::Database, Msg::InventoryItemGet, [this, session, id, entry] {
    // The entry number is the client's choice, so it is passed together with the session's own
    // account id.
    switch (ctx_.storage.pay_out(id, entry, ctx_.now())) {
      case PayOutOutcome::Paid:
        ctx_.log->info("session {}: account {} collected inventory entry {}", session->serial(), id, entry);
        session->reply(net::build_InventoryItemGet_reply({entry}));
        break;
      case PayOutOutcome::NoSuchEntry:
        session->reply(Msg::InventoryItemGet, kPayOutNoItem);
        break;
      case PayOutOutcome::NoAccount:
        session->reply(Msg::InventoryItemGet, kPayOutNoAccount);
        break;
      // The client sees the same code as for a malformed request; the error log names the entry so
      // that it can be looked up.
      case PayOutOutcome::UnknownKind:
      case PayOutOutcome::Overflow:
        ctx_.log->error("session {}: inventory entry {} cannot be paid out", session->serial(), entry);
        session->reply(Msg::InventoryItemGet, kPayOutAbnormal);
        break;
    }
  });
}

}  // namespace gostop::server
