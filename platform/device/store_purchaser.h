// The platform store's purchasing service as the client sees it. On the desktop it is the store
// stand-in `gostop-store`, asked over HTTP: it sells the products it lists and answers a purchase with
// a receipt signed by the store's key, which the client hands to the main server unread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_get.h"

namespace gostop::platform {

// A receipt as the store signs it; the main server checks the signature and credits it.
struct StoreReceipt {
  std::string transaction;
  std::string product;
  std::int64_t account = 0;
  std::int64_t time = 0;
  std::string signature;
};

// A finished purchase: the receipt, or why there is none.
struct StorePurchase {
  std::string product;
  std::optional<StoreReceipt> receipt;
  std::string failure;  // empty with a receipt
};

// Reads the stand-in's receipt answer; nullopt when a field is missing or of the wrong type.
std::optional<StoreReceipt> read_store_receipt(const std::string& json_text);

// One client's store connection. initialize() asks the store whether it answers (its public key);
// purchases start only after it has. Answers arrive through poll(), which the client runs once per
// frame on the main thread, so the callbacks run there too.
class StorePurchaser {
 public:
  using InitCallback = std::function<void(bool ok, const std::string& reason)>;
  using PurchaseCallback = std::function<void(const StorePurchase&)>;

  explicit StorePurchaser(HttpClient& http) : http_(http) {}

  // Starts initialisation with the products the app sells; a second call while started does nothing.
  void initialize(std::vector<std::string> products, InitCallback done);
  bool is_initialized() const { return initialized_; }
  // Whether the product is one of those given to initialize() (and the store answered).
  bool has_product(const std::string& product) const;
  // Asks the store to sell `product` to `account`; false (nothing started) when not initialised, the
  // product is unknown or a purchase is still on its way.
  bool purchase(const std::string& product, std::int64_t account, PurchaseCallback done);
  bool purchasing() const { return purchase_ != nullptr; }
  void poll();

 private:
  HttpClient& http_;
  std::vector<std::string> products_;
  bool initialized_ = false;
  std::shared_ptr<HttpRequest> init_;
  InitCallback init_done_;
  std::shared_ptr<HttpRequest> purchase_;
  std::string purchase_product_;
  PurchaseCallback purchase_done_;
};

}  // namespace gostop::platform
