// The user's settings: automatic login, saved id and password, volumes, vibration, alarms, first-run marks.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "app/settings/config_idx.h"
#include "app/settings/config_keys.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/key_value_store.h"

namespace gostop::app {

// The only way the client reaches its settings. Each setting K occupies three entries of the plain
// store: K (the value), K + "_encryption_check" (an MD5 tamper digest) and K + "_used_key" (the index
// of the secret key the digest was made with). A value whose digest does not match reads as its
// default, silently. The password lives only in the credential store.
class Config {
 public:
  // `seed` feeds the generator that picks the secret key of each write.
  Config(platform::KeyValueStore& store, platform::CredentialStore& credentials, ConfigKeys keys = {},
         std::uint32_t seed = std::random_device{}());

  // Installs the secret keys; every other operation calls it first when needed.
  void Init();

  std::int32_t getInt(CONFIGIDX idx);
  void setInt(CONFIGIDX idx, std::int32_t value);
  std::string getString(CONFIGIDX idx);
  void setString(CONFIGIDX idx, const std::string& value);

  // The older password scramble: every UTF-16 unit XOR the scramble constant. Its own inverse.
  std::string codedingAppString(std::string_view value) const;

  // The digest of one stored value: MD5 of "<type>_<private key>_<secret key>_<value>".
  std::string digest(std::string_view type_word, int key_index, std::string_view value) const;

  bool chkInit() const { return chk_init_; }

  static constexpr std::string_view kCheckSuffix = "_encryption_check";
  static constexpr std::string_view kKeySuffix = "_used_key";

 private:
  void write_checked(const std::string& name, std::string_view type_word, std::string_view value_text);
  bool verified(const std::string& name, std::string_view type_word, std::string_view value_text) const;
  std::string read_password();
  void save_password(const std::string& password);

  platform::KeyValueStore& store_;
  platform::CredentialStore& credentials_;
  ConfigKeys keys_;
  std::array<std::string, 5> installed_keys_;
  bool chk_init_ = false;
  std::mt19937 rng_;
};

}  // namespace gostop::app
