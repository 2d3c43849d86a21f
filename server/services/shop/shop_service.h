// The shop's requests: buying a game item (160000) at the catalogue's price under the buyer's
// operation key, crediting a signed store receipt (161000) once per transaction, the owned decorations
// (162000) and equipping one (163000). Money requests of accounts without the adult verification are
// refused while the server checks it.
#pragma once

#include <mutex>
#include <optional>

#include "net/codec/replies/shop_replies.h"
#include "server/net/handler_table.h"
#include "server/net/line_budget.h"
#include "server/services/service_context.h"
#include "server/store/store_receipt.h"
#include "shop/catalogue/catalogue.h"

namespace gostop::server {

class ShopService {
 public:
  // Throws std::runtime_error for a store public key that is not 64 hexadecimal digits.
  ShopService(ServiceContext& ctx, shop::Catalogue catalogue);
  void add_handlers(HandlerTable& table);
  const shop::Catalogue& catalogue() const { return catalogue_; }

 private:
  void on_buy(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_receipt(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_owned(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_equip(const std::shared_ptr<Session>& session, const ClientMessage& message);
  // Whether the account may move money (verified adult, or the check switched off).
  bool money_allowed(std::int64_t account_id);
  // Answers a refused receipt, logging why within the log budget.
  void refuse_receipt(Session& session, std::int64_t account, const std::string& why,
                      std::uint8_t result = net::receipt_results::kInvalid);

  ServiceContext& ctx_;
  shop::Catalogue catalogue_;
  std::optional<StorePublicKey> store_key_;
  // Refused receipts are logged at most 20 lines a minute, so a client sending forgeries in a loop
  // cannot fill the log; the budget is shared by the I/O and database threads.
  std::mutex refusal_mutex_;
  LineBudget refusal_log_{20};
};

// The catalogue of a server's settings: its file, or the one of the build.
shop::Catalogue catalogue_for(const ServerConfig& config);

}  // namespace gostop::server
