/*
 * Runs a small HTTP server that hands out its public key and answers a purchase with a freshly
 * signed receipt. The routes are installed before the port is bound, and a thread of its own then
 * serves them until stop joins it. The handlers read the keys and the catalogue set at
 * construction and keep no record of purchases.
 */
#include "server/store/store_standin.h"

#include <httplib.h>
#include <sodium.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace gostop::server {

namespace {

using Json = nlohmann::json;

void answer(httplib::Response& res, int status, const Json& json) {
  res.status = status;
  res.set_content(json.dump(), "application/json; charset=utf-8");
}

// 16 random bytes become 32 digits after the prefix; uniqueness rests on chance alone, as no list
// of used ids is kept.
std::string new_transaction_id() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  return "txn-" + to_hex(bytes, sizeof bytes);
}

}  // namespace

StoreStandIn::StoreStandIn(StoreSecretKey key, shop::Catalogue catalogue)
    : key_(key), public_key_(public_key_of(key)), catalogue_(std::move(catalogue)) {}

StoreStandIn::~StoreStandIn() { stop(); }

void StoreStandIn::install_routes() {
  http_->Get("/public-key", [this](const httplib::Request&, httplib::Response& res) {
    answer(res, 200, {{"public_key", to_hex(public_key_.data(), public_key_.size())}});
  });
  http_->Post("/purchase", [this](const httplib::Request& req, httplib::Response& res) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below and gets the 400 answer.
    Json body = Json::parse(req.body, nullptr, false);
    // The order matters: each type is tested before get reads the value. Account 1 passes, while
    // 0, -1 and 1.0 are refused.
    if (!body.is_object() || !body.contains("product") || !body["product"].is_string() || !body.contains("account") ||
        !body["account"].is_number_integer() || body["account"].get<std::int64_t>() <= 0) {
      answer(res, 400, {{"error", "product (text) and account (a positive whole number) expected"}});
      return;
    }
    const std::string product = body["product"].get<std::string>();
    if (catalogue_.find_product(product) == nullptr) {
      answer(res, 404, {{"error", "no such product"}});
      return;
    }
    StoreReceipt receipt;
    receipt.transaction_id = new_transaction_id();
    receipt.product_id = product;
    receipt.account_id = body["account"].get<std::int64_t>();
    receipt.time = static_cast<std::int64_t>(std::time(nullptr));
    // Signing comes last because the signed text covers the four fields filled in above.
    sign_receipt(receipt, key_);
    answer(res, 200,
           {{"transaction", receipt.transaction_id},
            {"product", receipt.product_id},
            {"account", receipt.account_id},
            {"time", receipt.time},
            {"signature", receipt.signature_hex}});
  });
}

int StoreStandIn::start(const std::string& host, int port) {
  http_ = std::make_unique<httplib::Server>();
  install_routes();
  // Port 0 yields whichever port the system picked, 8080 yields 8080, and a failed bind yields a
  // negative number.
  const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  if (bound < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  return bound;
}

void StoreStandIn::stop() {
  if (!http_) return;
  // Stopping makes listen_after_bind return, so the join can finish; only then may the server that
  // thread uses be destroyed. A second call ends at the null check above.
  http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
}

}  // namespace gostop::server
