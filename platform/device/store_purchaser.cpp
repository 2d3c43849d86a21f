/*
 * Talks to the store over HTTP without blocking the caller. initialize() and purchase() only start
 * a request and keep its callback; poll() notices when a request is done and turns its answer into
 * that callback. Purchases need an initialisation that was answered with status 200, and one
 * purchase at a time can be on its way.
 */
#include "platform/device/store_purchaser.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gostop::platform {

using Json = nlohmann::json;

std::optional<StoreReceipt> read_store_receipt(const std::string& json_text) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const Json json = Json::parse(json_text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  for (const char* key : {"transaction", "product", "signature"}) {
    if (!json.contains(key) || !json[key].is_string()) return std::nullopt;
  }
  for (const char* key : {"account", "time"}) {
    // Only JSON integers pass: 5.0 and "5" are both refused, so the get calls below cannot meet a
    // wrong type.
    if (!json.contains(key) || !json[key].is_number_integer()) return std::nullopt;
  }
  StoreReceipt receipt;
  receipt.transaction = json["transaction"].get<std::string>();
  receipt.product = json["product"].get<std::string>();
  receipt.account = json["account"].get<std::int64_t>();
  receipt.time = json["time"].get<std::int64_t>();
  receipt.signature = json["signature"].get<std::string>();
  return receipt;
}

void StorePurchaser::initialize(std::vector<std::string> products, InitCallback done) {
  // A failed answer leaves both unset, so a later call asks the store again.
  if (initialized_ || init_) return;
  products_ = std::move(products);
  init_done_ = std::move(done);
  init_ = http_.get("/public-key", {});
}

bool StorePurchaser::has_product(const std::string& product) const {
  return initialized_ && std::find(products_.begin(), products_.end(), product) != products_.end();
}

bool StorePurchaser::purchase(const std::string& product, std::int64_t account, PurchaseCallback done) {
  if (!has_product(product) || purchase_) return false;
  purchase_product_ = product;
  purchase_done_ = std::move(done);
  purchase_ = http_.post("/purchase", Json{{"product", product}, {"account", account}}.dump());
  return true;
}

void StorePurchaser::poll() {
  if (init_ && init_->done()) {
    const HttpAnswer answer = init_->answer();
    init_.reset();
    std::string reason;
    if (!answer.ok) reason = "StoreUnavailable (" + answer.error + ")";
    else if (answer.status != 200) reason = "StoreUnavailable (status " + std::to_string(answer.status) + ")";
    // An empty reason stands for success, so the flag and the text given to the callback cannot
    // disagree.
    initialized_ = reason.empty();
    if (init_done_) init_done_(initialized_, reason);
  }
  if (purchase_ && purchase_->done()) {
    const HttpAnswer answer = purchase_->answer();
    purchase_.reset();
    StorePurchase result;
    result.product = purchase_product_;
    // The status is looked at only when the exchange itself succeeded. A 404 becomes
    // "ProductUnavailable", while a 503 becomes "Unknown (status 503)".
    if (!answer.ok) {
      result.failure = "PurchasingUnavailable (" + answer.error + ")";
    } else if (answer.status == 404) {
      result.failure = "ProductUnavailable";
    } else if (answer.status != 200) {
      result.failure = "Unknown (status " + std::to_string(answer.status) + ")";
    } else {
      result.receipt = read_store_receipt(answer.body);
      if (!result.receipt) result.failure = "Unknown (unreadable receipt)";
    }
    // The callback is moved to a local and purchase_ is already reset, so the callback may start
    // the next purchase, which fills purchase_done_ again.
    PurchaseCallback done = std::move(purchase_done_);
    if (done) done(result);
  }
}

}  // namespace gostop::platform
