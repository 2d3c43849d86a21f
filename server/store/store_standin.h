// A development stand-in of the platform store: it sells the catalogue's store products and answers
// each purchase with a receipt (transaction id, product, account, time) signed with its Ed25519 key.
// POST /purchase {"product": id, "account": n} -> the receipt as JSON; GET /public-key -> the key to
// give the game server.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/store_receipt.h"
#include "shop/catalogue/catalogue.h"

namespace httplib {
class Server;
}

namespace gostop::server {

class StoreStandIn {
 public:
  StoreStandIn(StoreSecretKey key, shop::Catalogue catalogue);
  ~StoreStandIn();
  StoreStandIn(const StoreStandIn&) = delete;
  StoreStandIn& operator=(const StoreStandIn&) = delete;

  // Listens on host:port (0 = a free port) on its own thread; returns the bound port.
  int start(const std::string& host, int port);
  void stop();
  const StorePublicKey& public_key() const { return public_key_; }

 private:
  void install_routes();

  StoreSecretKey key_;
  StorePublicKey public_key_;
  shop::Catalogue catalogue_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
};

}  // namespace gostop::server
