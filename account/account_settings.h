// Build settings of the account flow: the verification service, the web site, the store page.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace gostop::account {

struct AccountSettings {
  // The identity-verification web service (HTTP).
  std::string verify_host = "127.0.0.1";
  int verify_port = 5227;
  std::chrono::milliseconds verify_timeout{10000};
  // The service's web site; the password-recovery page is its path "/find/password".
  std::string web_site = "https://gostop.example.com";
  // The app's page in the store, opened by "OnDownload".
  std::string store_page = "https://gostop.example.com/download";
  // The calendar year of today, for the adult check of a birth date (the client passes the system
  // calendar; tests a fixed year).
  std::function<int()> current_year;
};

// Where the password-recovery link leads.
std::string password_recovery_url(const AccountSettings& settings);

}  // namespace gostop::account
