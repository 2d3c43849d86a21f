/*
 * Answers the shop's requests in two stages. Checks that need only the message, the catalogue or
 * the store key run directly in the handler; whatever touches the storage is queued through
 * run_job on the database pool and replies from there. Prices and credited amounts come from the
 * catalogue, not from the client's message. Purchases and receipts carry a key or transaction id
 * by which the storage recognises a repeat. The catalogue and store key are set at construction
 * and only read by the handlers, while the refusal log budget is shared between threads under its
 * mutex.
 */
#include "server/services/shop/shop_service.h"

#include <stdexcept>

#include "net/codec/replies/shop_replies.h"
#include "net/codec/requests/shop_requests.h"
#include "server/services/shop/decoration_rules.h"

#ifndef GOSTOP_ASSET_DIR
// Used when the build defines no asset directory; the relative path then depends on the working
// directory.
#define GOSTOP_ASSET_DIR "assets"
#endif

namespace gostop::server {

using net::Msg;
namespace buy = net::buy_results;
namespace receipt = net::receipt_results;
namespace equip = net::equip_results;

shop::Catalogue catalogue_for(const ServerConfig& config) {
  return shop::load_catalogue(config.catalogue_path.empty() ? std::string(GOSTOP_ASSET_DIR) + "/shop/catalogue.json"
                                                            : config.catalogue_path);
}

ShopService::ShopService(ServiceContext& ctx, shop::Catalogue catalogue) : ctx_(ctx), catalogue_(std::move(catalogue)) {
  // An empty setting leaves store_key_ unset, and on_receipt then refuses every receipt. A
  // malformed key throws here, so the service is never constructed with it.
  if (!ctx_.config.store_public_key.empty()) {
    store_key_ = public_key_from_hex(ctx_.config.store_public_key);
    if (!store_key_) throw std::runtime_error("store_public_key must be 64 hexadecimal digits");
  }
}

void ShopService::add_handlers(HandlerTable& table) {
  // Wraps a member function as a table handler. The closure keeps a plain pointer to this service,
  // so the service must outlive the table's use of it.
  auto bind = [this](auto member) {
    return [this, member](const std::shared_ptr<Session>& s, const ClientMessage& m) { (this->*member)(s, m); };
  };
  table.add({Msg::BuyItem, "BuyItem", true, buy::kAbnormal, bind(&ShopService::on_buy)});
  table.add({Msg::StoreReceipt, "StoreReceipt", true, receipt::kAbnormal, bind(&ShopService::on_receipt)});
  table.add({Msg::OwnedItems, "OwnedItems", true, std::nullopt, bind(&ShopService::on_owned)});
  table.add({Msg::EquipItem, "EquipItem", true, equip::kAbnormal, bind(&ShopService::on_equip)});
}

// Reads the account from the storage unless the check is switched off, so it is called inside the
// database jobs and not in the handlers. An account that is not found counts as not allowed.
bool ShopService::money_allowed(std::int64_t account_id) {
  if (!ctx_.config.adult_check) return true;
  const auto account = ctx_.storage.find_account(account_id);
  return account && account->adult;
}

void ShopService::on_buy(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const auto fields = net::parse_BuyItem(message.text);
  if (!fields) {
    ctx_.log->info("session {}: BuyItem with malformed fields refused", session->serial());
    session->reply(Msg::BuyItem, buy::kAbnormal);
    return;
  }
  // An unknown kind number gives no kind, and item then stays null without a catalogue lookup.
  const auto kind = shop::item_kind(fields->nType);
  const shop::CatalogueItem* item = kind ? catalogue_.find(*kind, fields->nIdx) : nullptr;
  // Items sold through the store and money itself get the same answer as an unknown number: they
  // can only be gained by way of a receipt.
  if (item == nullptr || item->store || item->kind == shop::ItemKind::Money) {
    ctx_.log->info("session {}: BuyItem of kind {} number {}, which the shop does not sell for game money",
                   session->serial(), fields->nType, fields->nIdx);
    session->reply(Msg::BuyItem, buy::kNoSuchItem);
    return;
  }
  const std::int64_t id = session->account_id();
  Purchase purchase;
  purchase.account_id = id;
  // The account id is part of the key, so equal keys sent by two accounts do not collide: account
  // 7 sending "a1" gives "buy:7:a1".
  purchase.op_key = "buy:" + std::to_string(id) + ":" + fields->strOpKey;
  purchase.kind = static_cast<int>(item->kind);
  purchase.idx = item->idx;
  purchase.price = item->price;
  // Only a piggy bank runs for a number of days; other kinds pass 0.
  purchase.bank_days = item->kind == shop::ItemKind::PiggyBank ? item->days : 0;
  run_job(ctx_, session, Session::Pool::Database, Msg::BuyItem, [this, session, purchase, name = item->name] {
    if (!money_allowed(purchase.account_id)) {
      ctx_.log->info("session {}: account {} may not buy before the adult verification", session->serial(),
                     purchase.account_id);
      session->reply(Msg::BuyItem, buy::kNotVerified);
      return;
    }
    // The captured purchase is const inside the job, so a copy takes the time. The clock is read
    // when the job runs, not when it was queued.
    Purchase p = purchase;
    p.now = ctx_.now();
    const PurchaseResult result = ctx_.storage.buy_item(p);
    switch (result.outcome) {
      case PurchaseOutcome::Bought:
        ctx_.log->info("session {}: account {} bought {} for {}", session->serial(), p.account_id, name, p.price);
        session->reply(net::build_BuyItem_reply({result.game_money}));
        break;
      // A repeat under the same key is answered like the first success, with the balance, so a
      // client that lost the reply can send the request again.
      case PurchaseOutcome::AlreadyBought:
        session->reply(net::build_BuyItem_reply({result.game_money}));
        break;
      case PurchaseOutcome::AlreadyOwned:
        session->reply(Msg::BuyItem, buy::kAlreadyOwned);
        break;
      case PurchaseOutcome::Insufficient:
        session->reply(Msg::BuyItem, buy::kShort);
        break;
      case PurchaseOutcome::KeyReused:
        ctx_.log->warn("session {}: operation key {} reused for another item; refused", session->serial(), p.op_key);
        session->reply(Msg::BuyItem, buy::kAbnormal);
        break;
      case PurchaseOutcome::NoAccount:
        session->reply(Msg::BuyItem, buy::kAbnormal);
        break;
    }
  });
}

// Runs on the handler's thread for the early checks and on a database thread for a repeated
// transaction. The client is answered whether or not a line is logged.
void ShopService::refuse_receipt(Session& session, std::int64_t account, const std::string& why, std::uint8_t result) {
  bool write = false;
  std::size_t dropped = 0;
  {
    // The lock covers only the budget; logging and replying happen after it is released. The
    // suppressed count is fetched only when a line will carry it.
    std::lock_guard lock(refusal_mutex_);
    write = refusal_log_.take();
    if (write) dropped = refusal_log_.take_suppressed();
  }
  if (write) {
    ctx_.log->warn("session {}: store receipt of account {} refused: {}{}", session.serial(), account, why,
                   dropped > 0 ? " (" + std::to_string(dropped) + " refusals not logged before)" : std::string());
  }
  session.reply(Msg::StoreReceipt, result);
}

void ShopService::on_receipt(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const std::int64_t id = session->account_id();
  const auto fields = net::parse_StoreReceipt(message.text);
  if (!fields) {
    refuse_receipt(*session, id, "malformed fields");
    return;
  }
  if (!store_key_) {
    refuse_receipt(*session, id, "no store public key is set");
    return;
  }
  StoreReceipt r{fields->strTransaction, fields->strProduct, fields->nAccount, fields->nTime, fields->strSignature};
  // Comes before the account and product checks, so those look only at receipts whose signature
  // matched.
  if (!receipt_signed_by(r, *store_key_)) {
    refuse_receipt(*session, id, "bad signature (transaction " + r.transaction_id + ")");
    return;
  }
  // A receipt counts only for the account it names; another player who presents it is refused.
  if (r.account_id != id) {
    refuse_receipt(*session, id, "sold to account " + std::to_string(r.account_id));
    return;
  }
  const shop::CatalogueItem* item = catalogue_.find_product(r.product_id);
  if (item == nullptr) {
    refuse_receipt(*session, id, "unknown product " + r.product_id);
    return;
  }
  std::int64_t amount = 0;
  // The builtin reports a sum that does not fit 64 bits, where a plain signed addition would be
  // undefined. An amount of 1000 with a bonus of 100 credits 1100.
  if (__builtin_add_overflow(item->amount, item->bonus, &amount)) {
    refuse_receipt(*session, id, "product " + r.product_id + " pays beyond range");
    return;
  }
  // The last field is the time, left 0 until the job sets it.
  StoreCredit credit{r.transaction_id, id, r.product_id, amount, 0};
  run_job(ctx_, session, Session::Pool::Database, Msg::StoreReceipt, [this, session, credit] {
    if (!money_allowed(credit.account_id)) {
      session->reply(Msg::StoreReceipt, receipt::kNotVerified);
      return;
    }
    StoreCredit c = credit;
    c.now = ctx_.now();
    const CreditResult result = ctx_.storage.credit_store_receipt(c);
    switch (result.outcome) {
      case CreditOutcome::Credited:
        ctx_.log->info("session {}: account {} credited {} for store transaction {} ({})", session->serial(),
                       c.account_id, c.amount, c.transaction_id, c.product_id);
        session->reply(net::build_StoreReceipt_reply({result.game_money}));
        break;
      // Unlike a repeated purchase, a repeated receipt gets a result of its own, and its log line
      // counts against the refusal budget.
      case CreditOutcome::AlreadyCredited:
        refuse_receipt(*session, c.account_id, "transaction " + c.transaction_id + " was credited before",
                       receipt::kAlreadyCredited);
        break;
      // The signature was accepted but no money can be paid, so this is logged as an error outside
      // the refusal budget.
      case CreditOutcome::NoAccount:
      case CreditOutcome::Overflow:
        ctx_.log->error("session {}: store transaction {} cannot be credited", session->serial(), c.transaction_id);
        session->reply(Msg::StoreReceipt, receipt::kAbnormal);
        break;
    }
  });
}

void ShopService::on_owned(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::OwnedItems, [this, session, id] {
    const std::int64_t now = ctx_.now();
    net::OwnedItemsReply reply;
    // The end time may lie in the past: an end at 1000 seen at 1600 would give -600 and is
    // reported as 0.
    reply.nBankLeft = std::max<std::int64_t>(0, ctx_.storage.piggy_bank_until(id) - now);
    const auto owned = ctx_.storage.owned_decorations(id);
    const auto worn = ctx_.storage.equipped_decorations(id);
    const auto look = look_of(id, worn);
    const int profile = static_cast<int>(shop::ItemKind::ProfileImage);
    // Everyone owns the two default images, so they are listed without asking the storage. With no
    // profile image worn, look_of names the male one, which is then marked as worn.
    for (std::int32_t d : {shop::kDefaultProfileMale, shop::kDefaultProfileFemale}) {
      reply.items.push_back({profile, d, look.nProfile == d});
    }
    for (const auto& o : owned) reply.items.push_back({o.kind, o.idx, o.equipped});
    session->reply(net::build_OwnedItems_reply(reply));
  });
}

void ShopService::on_equip(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  const auto fields = net::parse_EquipItem(message.text);
  if (!fields) {
    ctx_.log->info("session {}: EquipItem with malformed fields refused", session->serial());
    session->reply(Msg::EquipItem, equip::kAbnormal);
    return;
  }
  const auto kind = shop::item_kind(fields->nType);
  // No rule comes back for an unknown kind or for one that is not worn; both get the same answer.
  const auto rule = kind ? equip_rule(*kind, fields->nIdx) : std::nullopt;
  if (!rule) {
    session->reply(Msg::EquipItem, equip::kNotEquippable);
    return;
  }
  // Default images skip the catalogue lookup. For the rest this only rules out unknown items;
  // whether the player owns the item is decided by the storage in the job.
  if (!rule->always_owned && catalogue_.find(*kind, fields->nIdx) == nullptr) {
    session->reply(Msg::EquipItem, equip::kNotOwned);
    return;
  }
  const std::int64_t id = session->account_id();
  const net::EquipItemFields f = *fields;
  run_job(ctx_, session, Session::Pool::Database, Msg::EquipItem, [this, session, id, f, rule = *rule] {
    switch (ctx_.storage.equip(id, f.nType, f.nIdx, f.bOn, rule)) {
      case EquipOutcome::Done:
        session->reply(net::build_EquipItem_reply({f.nType, f.nIdx, f.bOn}));
        break;
      case EquipOutcome::NotOwned:
        session->reply(Msg::EquipItem, equip::kNotOwned);
        break;
      case EquipOutcome::Full:
        session->reply(Msg::EquipItem, equip::kTooManyEmoticons);
        break;
      case EquipOutcome::MayNotTakeOff:
        session->reply(Msg::EquipItem, equip::kNotEquippable);
        break;
    }
  });
}

}  // namespace gostop::server
