// A Server started in-process on free loopback ports with a temporary database, the minimum password
// cost, a clock the test moves, and the verification stand-in on its own free port.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "server/server.h"
#include "testing/loopback/test_client.h"
#include "server/verify/verify_standin.h"

namespace gostop::server::testing {

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Settings for tests: free ports, minimum hash cost, quiet log.
ServerConfig test_config(const std::filesystem::path& db);

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds and starts the server; tests that change `config` call it themselves after the change.
  virtual bool start_in_set_up() const { return true; }
  void start_server();

  // Whether register_and_login marks the new account as a verified adult before it logs in (rooms and
  // money requests need that while the adult check is on).
  enum class Adult { verified, unverified };
  // Registers and logs in; returns the unique id (0 on failure). The client stays connected.
  std::int64_t register_and_login(TestClient& client, const std::string& id, const std::string& password = "pass1234",
                                  const std::string& phone = "", const std::string& device = "",
                                  Adult adult = Adult::verified);
  std::uint8_t register_account(const std::string& id, const std::string& password, const std::string& phone = "",
                                const std::string& device = "");

  TempDir dir;
  ServerConfig config;
  std::atomic<std::int64_t> now{1'767'000'000};
  std::unique_ptr<VerifyStandIn> verify;
  std::unique_ptr<Server> server;
};

}  // namespace gostop::server::testing
