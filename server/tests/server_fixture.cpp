#include "server/tests/server_fixture.h"

#include <random>

#include <spdlog/sinks/null_sink.h>

#include "net/codec/requests/account_requests.h"

namespace gostop::server::testing {

TempDir::TempDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("gostop-server-test-" + std::to_string(random()) + "-" +
                                                    std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal instead of throwing, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ServerConfig test_config(const std::filesystem::path& db) {
  ServerConfig config;
  config.port = 0;
  config.gateway_port = 0;
  config.db_path = db.string();
  config.hash_cost = HashCost::Minimum;
  config.log_level = "off";
  // Tests create many accounts from one address; the tests of the limits set their own.
  config.register_per_address = 100'000;
  config.register_total = 100'000;
  return config;
}

void ServerFixture::SetUp() {
  config = test_config(dir.path() / "server.db");
  verify = std::make_unique<VerifyStandIn>(VerifyBehaviour{});
  // Port 0 lets the system pick a free port, so the URL can be put together only after start has
  // returned.
  const int verify_port = verify->start("127.0.0.1", 0);
  config.verify_url = "http://127.0.0.1:" + std::to_string(verify_port);
  if (start_in_set_up()) start_server();
}

void ServerFixture::start_server() {
  Server::Options options;
  options.log = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::null_sink_mt>());
  // The clock reads `now` at each call, so a test moves time by storing a new value there.
  options.clock = [this] { return now.load(); };
  server = std::make_unique<Server>(config, std::move(options));
  server->start();
}

void ServerFixture::TearDown() {
  if (server) server->stop();
  server.reset();
  if (verify) verify->stop();
}

std::uint8_t ServerFixture::register_account(const std::string& id, const std::string& password,
                                             const std::string& phone, const std::string& device) {
  TestClient client(server->port());
  net::RegisterFields fields;
  fields.strID = id;
  fields.strPwd = password;
  fields.strPhoneNumber = phone;
  fields.strPhoneID = device;
  auto reply = client.call(*net::req_Register(fields));
  // 255 stands for a missing reply; register_and_login takes anything but 0 as a failure.
  return reply ? reply->result : 255;
}

std::int64_t ServerFixture::register_and_login(TestClient& client, const std::string& id, const std::string& password,
                                               const std::string& phone, const std::string& device, Adult adult) {
  if (register_account(id, password, phone, device) != 0) return 0;
  if (adult == Adult::verified) {
    const auto account = server->storage().find_account_by_login(id);
    if (!account) return 0;
    server->storage().set_adult(account->id, true);
  }
  net::LoginFields login;
  login.strID = id;
  login.strPwd = password;
  login.m_strMainVersion = config.version;
  auto reply = client.call(*net::req_Login(login));
  if (!reply || reply->result != 0 || reply->fields.empty()) return 0;
  return net::parse_int64(reply->fields[0]).value_or(0);
}

}  // namespace gostop::server::testing
