/*
 * Builds the password-recovery address, dropping trailing slashes so the path follows exactly one.
 */
#include "account/account_settings.h"

namespace gostop::account {

std::string password_recovery_url(const AccountSettings& settings) {
  std::string site = settings.web_site;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/find/password";
}

}  // namespace gostop::account
