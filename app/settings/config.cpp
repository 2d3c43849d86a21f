/*
 * Saves settings in a key-value store, each with a check text and the index of the key used for
 * it. Writing goes through `write_checked`, reading through `verified`, and both build the check
 * with `digest`, so the two sides must stay in step. A value that fails its check is treated as
 * not saved. The password takes a separate path through the credential store, with the plain store
 * read only as a fallback.
 */
#include "app/settings/config.h"

#include <stdexcept>

#include "text/utf16.h"
#include "platform/storage/md5.h"

namespace gostop::app {
namespace {

constexpr std::string_view kIntType = "int";
constexpr std::string_view kStringType = "string";
constexpr const char* kPasswordName = "LOGIN_PWD";

}  // namespace

void validate(const ConfigKeys& keys) {
  if (keys.private_key.size() != ConfigKeys::kPrivateKeyLength) {
    throw std::invalid_argument("settings private key must be 20 characters");
  }
  for (const auto& key : keys.secret_keys) {
    if (key.size() != ConfigKeys::kSecretKeyLength) {
      throw std::invalid_argument("settings secret keys must be 8 characters each");
    }
  }
}

Config::Config(platform::KeyValueStore& store, platform::CredentialStore& credentials, ConfigKeys keys,
               std::uint32_t seed)
    : store_(store), credentials_(credentials), keys_(std::move(keys)), rng_(seed) {
  // Checks the member, since the parameter has been moved from. A throw here means no `Config`
  // exists with keys of the wrong length.
  validate(keys_);
}

// The public getters and setters call this on first use, because `digest` indexes
// `installed_keys_`; the private helpers rely on that having happened.
void Config::Init() {
  installed_keys_ = keys_.secret_keys;
  chk_init_ = true;
}

// For the integer 5 the hashed text is "int", the private key, the chosen secret key and "5",
// joined by underscores. Changing the order or separators would make every saved check fail.
// `key_index` must already be in range.
std::string Config::digest(std::string_view type_word, int key_index, std::string_view value) const {
  std::string text;
  text.reserve(type_word.size() + keys_.private_key.size() + 16 + value.size());
  text.append(type_word).append("_").append(keys_.private_key).append("_");
  text.append(installed_keys_[static_cast<std::size_t>(key_index)]).append("_").append(value);
  return platform::md5_hex(text);
}

void Config::write_checked(const std::string& name, std::string_view type_word, std::string_view value_text) {
  // Both bounds are inclusive, hence the - 1.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(installed_keys_.size()) - 1);
  const int index = pick(rng_);
  store_.set_string(name + std::string(kCheckSuffix), digest(type_word, index, value_text));
  // Saved so that `verified` can pick the same secret key again.
  store_.set_int(name + std::string(kKeySuffix), index);
}

bool Config::verified(const std::string& name, std::string_view type_word, std::string_view value_text) const {
  const auto check = store_.get_string(name + std::string(kCheckSuffix));
  if (!check) return false;
  // A missing index counts as 0; one outside the key list is refused before it can be used as a
  // subscript.
  const std::int32_t index = store_.get_int(name + std::string(kKeySuffix)).value_or(0);
  if (index < 0 || index >= static_cast<std::int32_t>(installed_keys_.size())) return false;
  return *check == digest(type_word, index, value_text);
}

std::int32_t Config::getInt(CONFIGIDX idx) {
  if (!chk_init_) Init();
  if (!is_int_setting(idx)) return 0;
  const std::string name(config_name(idx));
  const std::int32_t value = store_.get_int(name).value_or(0);
  // A setting never saved reads as 0 but has no check text, so the caller gets its default rather
  // than that 0. The number is hashed as decimal text, exactly as `setInt` does.
  if (!verified(name, kIntType, std::to_string(value))) return config_default(idx);
  return value;
}

void Config::setInt(CONFIGIDX idx, std::int32_t value) {
  if (!chk_init_) Init();
  if (!is_int_setting(idx)) return;
  const std::string name(config_name(idx));
  store_.set_int(name, value);
  // Needed after each store: a changed value with its old check would read back as the default.
  write_checked(name, kIntType, std::to_string(value));
}

std::string Config::getString(CONFIGIDX idx) {
  if (!chk_init_) Init();
  // Tested before the line below, which returns empty for everything but the login id.
  if (idx == CONFIGIDX::LOGIN_PWD) return read_password();
  if (idx != CONFIGIDX::LOGIN_ID) return {};
  const std::string name(config_name(idx));
  std::string value = store_.get_string(name).value_or(std::string());
  if (!verified(name, kStringType, value)) return {};
  return value;
}

void Config::setString(CONFIGIDX idx, const std::string& value) {
  if (!chk_init_) Init();
  if (idx == CONFIGIDX::LOGIN_PWD) {
    save_password(value);
    return;
  }
  if (idx != CONFIGIDX::LOGIN_ID) return;
  const std::string name(config_name(idx));
  store_.set_string(name, value);
  write_checked(name, kStringType, value);
}

std::string Config::read_password() {
  if (auto saved = credentials_.get(kPasswordName)) return *saved;
  const std::string name(kPasswordName);
  const auto scrambled = store_.get_string(name);
  // The check covers the scrambled text as stored, so it is verified before unscrambling.
  if (!scrambled || !verified(name, kStringType, *scrambled)) return {};
  // An older build kept the password scrambled in the plain store. Move it into the credential store
  // now, so the plain store stops holding it even if the user never saves a password again.
  std::string password = codedingAppString(*scrambled);
  save_password(password);
  return password;
}

// The plain entries are removed only after `set` returns, so if it throws they are still there to
// read. All three go together: value, check and key index.
void Config::save_password(const std::string& password) {
  credentials_.set(kPasswordName, password);
  const std::string name(kPasswordName);
  store_.remove(name);
  store_.remove(name + std::string(kCheckSuffix));
  store_.remove(name + std::string(kKeySuffix));
}

std::string Config::codedingAppString(std::string_view value) const {
  std::u16string units = text::utf8_to_utf16(value);
  // XOR with the same number twice restores a unit, so one function serves both directions. It
  // works on 16-bit units, hence the conversions around it.
  for (char16_t& unit : units) unit = static_cast<char16_t>(unit ^ keys_.scramble);
  return text::utf16_to_utf8(units);
}

}  // namespace gostop::app
