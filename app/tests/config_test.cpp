/*
 * Checks the settings through their public calls and then looks at the raw entries behind them, so
 * both the value read and the stored form are pinned down. Tampering is imitated by a normal write
 * followed by a direct change in the plain store. The older password form is built by hand and
 * then read normally, which must move it to the credential store. The last case repeats a write
 * and a read across two sets of objects on the same files.
 */
#include "app/settings/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "platform/storage/md5.h"

namespace gostop::app {
namespace {

// The stores are declared before the settings object because it holds references to them. The
// fixed seed makes the choice of secret keys the same on every run.
class ConfigTest : public ::testing::Test {
 protected:
  platform::KeyValueStore store;
  platform::CredentialStore credentials;
  Config config{store, credentials, ConfigKeys{}, 1234};
};

TEST_F(ConfigTest, FreshInstallGivesTheDefaults) {
  EXPECT_EQ(config.getInt(CONFIGIDX::AUTO_LOGIN), 1);
  EXPECT_EQ(config.getInt(CONFIGIDX::OPTION_VIB), 1);
  EXPECT_EQ(config.getInt(CONFIGIDX::BGM), 100);
  EXPECT_EQ(config.getInt(CONFIGIDX::SOUND), 100);
  EXPECT_EQ(config.getInt(CONFIGIDX::VOICE), 100);
  EXPECT_EQ(config.getInt(CONFIGIDX::TIMER_SOUND), 1);
  EXPECT_EQ(config.getInt(CONFIGIDX::FIRST_TOU), 0);
  EXPECT_EQ(config.getInt(CONFIGIDX::ALLALARM), 0);
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_ID), "");
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "");
  // The test never calls Init itself; reading a setting is enough to install the keys.
  EXPECT_TRUE(config.chkInit());
}

TEST_F(ConfigTest, WritesTheThreeEntryFormWithAVerifiableDigest) {
  // A negative number checks that the sign is part of the digested text, which ends in "_-35".
  config.setInt(CONFIGIDX::BGM, -35);
  EXPECT_EQ(config.getInt(CONFIGIDX::BGM), -35);
  ASSERT_EQ(store.get_int("BGM"), -35);
  const auto index = store.get_int("BGM_used_key");
  ASSERT_TRUE(index.has_value());
  ASSERT_GE(*index, 0);
  // Five secret keys give the indexes 0 to 4. The bounds are asserted, not just expected, because
  // the index is used on the key array below.
  ASSERT_LE(*index, 4);
  const ConfigKeys keys;
  // Rebuilds the digest by hand instead of calling digest(), so a change to the stored format
  // fails here even if writing and reading still agree with each other.
  const std::string expected =
      platform::md5_hex("int_" + keys.private_key + "_" + keys.secret_keys[static_cast<std::size_t>(*index)] + "_-35");
  EXPECT_EQ(store.get_string("BGM_encryption_check"), expected);

  // Text settings use the type word "string" in place of "int", and the value enters the digest as
  // its UTF-8 bytes.
  config.setString(CONFIGIDX::LOGIN_ID, "player한");
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_ID), "player한");
  const auto id_index = static_cast<std::size_t>(store.get_int("LOGIN_ID_used_key").value());
  EXPECT_EQ(store.get_string("LOGIN_ID_encryption_check"),
            platform::md5_hex("string_" + keys.private_key + "_" + keys.secret_keys[id_index] + "_player한"));
}

TEST_F(ConfigTest, WrongKindsReadEmptyAndWriteNothing) {
  EXPECT_EQ(config.getInt(CONFIGIDX::LOGIN_ID), 0);
  EXPECT_EQ(config.getInt(CONFIGIDX::INTTYPE_MAX), 0);
  EXPECT_EQ(config.getInt(CONFIGIDX::C_MAX), 0);
  // A number below the enumeration must be caught as well, not only one past its end.
  EXPECT_EQ(config.getInt(static_cast<CONFIGIDX>(-3)), 0);
  config.setInt(CONFIGIDX::LOGIN_ID, 5);
  config.setInt(CONFIGIDX::INTTYPE_MAX, 5);
  EXPECT_FALSE(store.has("LOGIN_ID"));
  EXPECT_FALSE(store.has("INTTYPE_MAX"));
  // Asking for an integer setting as text gives the empty text, not its number in text form.
  EXPECT_EQ(config.getString(CONFIGIDX::BGM), "");
  config.setString(CONFIGIDX::AUTO_LOGIN, "x");
  config.setString(CONFIGIDX::C_MAX, "x");
  EXPECT_FALSE(store.has("AUTO_LOGIN"));
  // Still the default 1, so the refused text write left nothing behind that could disturb the
  // integer read.
  EXPECT_EQ(config.getInt(CONFIGIDX::AUTO_LOGIN), 1);
}

TEST_F(ConfigTest, TamperedEntriesReadAsTheDefault) {
  config.setInt(CONFIGIDX::BGM, 40);
  // The digest still belongs to 40, so 41 fails the check and the default 100 is returned.
  store.set_int("BGM", 41);
  EXPECT_EQ(config.getInt(CONFIGIDX::BGM), 100);

  config.setInt(CONFIGIDX::SOUND, 40);
  // The index is read from the store and may hold anything. Both 7 and -1 lie outside the five
  // keys and must lead to the default, not to an access outside the array.
  store.set_int("SOUND_used_key", 7);
  EXPECT_EQ(config.getInt(CONFIGIDX::SOUND), 100);
  store.set_int("SOUND_used_key", -1);
  EXPECT_EQ(config.getInt(CONFIGIDX::SOUND), 100);

  config.setInt(CONFIGIDX::VOICE, 40);
  // A missing digest counts as a mismatch, so a value without one is not accepted.
  store.remove("VOICE_encryption_check");
  EXPECT_EQ(config.getInt(CONFIGIDX::VOICE), 100);

  // Writes 0 because the default is 1; writing the default would hide whether the check failed.
  config.setInt(CONFIGIDX::OPTION_VIB, 0);
  store.set_string("OPTION_VIB_encryption_check", "0123");
  EXPECT_EQ(config.getInt(CONFIGIDX::OPTION_VIB), 1);

  config.setInt(CONFIGIDX::NIGHT, 1);
  store.set_string("NIGHT", "1");  // the value turned into a text
  EXPECT_EQ(config.getInt(CONFIGIDX::NIGHT), 0);

  config.setString(CONFIGIDX::LOGIN_ID, "alice");
  store.set_string("LOGIN_ID", "mallory");
  // Text settings have no table default, so a failed check reads as the empty text.
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_ID), "");

  // The next write replaces all three entries.
  config.setInt(CONFIGIDX::BGM, 41);
  EXPECT_EQ(config.getInt(CONFIGIDX::BGM), 41);
}

TEST_F(ConfigTest, DigestsMadeWithOtherKeysDoNotVerify) {
  config.setInt(CONFIGIDX::BGM, 40);
  ConfigKeys other;
  // Twenty characters long, so the key passes validation and the mismatch comes from the digest
  // alone.
  other.private_key = "AAAAAAAAAAAAAAAAAAAA";
  Config foreign(store, credentials, other, 1);
  // Reads 100 instead of the stored 40, because the same stored index now leads to a different
  // digest.
  EXPECT_EQ(foreign.getInt(CONFIGIDX::BGM), 100);
}

// The value is the same in every round, so two different digests can only come from two different
// secret keys. Reading back in each round shows that the stored index follows the key in use.
TEST_F(ConfigTest, RewritingOneValueCanPickAnotherKeyAndStillVerifies) {
  std::set<std::string> digests;
  for (int i = 0; i < 40; ++i) {
    config.setInt(CONFIGIDX::EVENTALARM, 1);
    EXPECT_EQ(config.getInt(CONFIGIDX::EVENTALARM), 1);
    digests.insert(store.get_string("EVENTALARM_encryption_check").value());
  }
  EXPECT_GE(digests.size(), 2u);
}

TEST(ConfigKeysTest, KeysOfTheWrongLengthAreRefused) {
  platform::KeyValueStore store;
  platform::CredentialStore credentials;
  ConfigKeys short_private;
  // Five characters where 20 are required. The constructor itself throws, so no settings object
  // exists with bad keys.
  short_private.private_key = "short";
  EXPECT_THROW(Config(store, credentials, short_private), std::invalid_argument);
  ConfigKeys long_secret;
  // Nine characters where eight are required, placed in the fourth key so that checking only the
  // first would not be enough.
  long_secret.secret_keys[3] = "123456789";
  EXPECT_THROW(Config(store, credentials, long_secret), std::invalid_argument);
}

TEST_F(ConfigTest, ScrambleKeepsLengthAndUndoesItself) {
  EXPECT_EQ(config.codedingAppString(""), "");
  // The last text is two backslashes, 0x5C each, which the constant 0x5C turns into two zero
  // units, so the result must not be cut at a zero. The emoji takes two UTF-16 units; the constant
  // changes only their low bytes, D83D to D861 and DE00 to DE5C, so they remain a valid pair.
  for (const std::string text : {"secret1", "비밀번호", "mix 한 😀", "\\\\"}) {
    const std::string once = config.codedingAppString(text);
    EXPECT_NE(once, text);
    EXPECT_EQ(config.codedingAppString(once), text);
  }
  // An ASCII character stays below 0x80 after the XOR, for example 0x61 becomes 0x3D, so it still
  // takes one byte in UTF-8.
  EXPECT_EQ(config.codedingAppString("abc").size(), 3u);
}

TEST_F(ConfigTest, PasswordLivesOnlyInTheCredentialStore) {
  config.setString(CONFIGIDX::LOGIN_PWD, "pw1234");
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "pw1234");
  EXPECT_EQ(credentials.get("LOGIN_PWD"), "pw1234");
  // Neither the value nor its digest may appear in the plain store, since a digest would also be
  // derived from the password.
  EXPECT_FALSE(store.has("LOGIN_PWD"));
  EXPECT_FALSE(store.has("LOGIN_PWD_encryption_check"));
}

// Adds a way to plant an older password entry that passes the digest check, so the tests can
// follow how it is read, moved or rejected.
class OlderPasswordTest : public ConfigTest {
 protected:
  // Writes the password the way older builds did: scrambled, checked, in the plain store.
  void store_older_form(const std::string& password, int key_index = 2) {
    const std::string scrambled = config.codedingAppString(password);
    // digest() is const and cannot install the keys itself, so they must be in place before it is
    // called.
    config.Init();
    store.set_string("LOGIN_PWD", scrambled);
    // The digest covers the scrambled text as stored, not the plain password.
    store.set_string("LOGIN_PWD_encryption_check", config.digest("string", key_index, scrambled));
    store.set_int("LOGIN_PWD_used_key", key_index);
  }
};

TEST_F(OlderPasswordTest, IsReadUnscrambledAndMovedOutOfThePlainStore) {
  store_older_form("oldpw한");
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "oldpw한");
  EXPECT_EQ(credentials.get("LOGIN_PWD"), "oldpw한");
  EXPECT_FALSE(store.has("LOGIN_PWD"));
  EXPECT_FALSE(store.has("LOGIN_PWD_encryption_check"));
  EXPECT_FALSE(store.has("LOGIN_PWD_used_key"));
  // All three plain entries are gone by now, so this second read can only be answered by the
  // credential store.
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "oldpw한");
}

TEST_F(OlderPasswordTest, SavingAgainLeavesItOnlyInTheCredentialStore) {
  store_older_form("oldpw");
  // The password is saved without being read first, so the save itself has to remove the old
  // entries.
  config.setString(CONFIGIDX::LOGIN_PWD, "newpw");
  EXPECT_FALSE(store.has("LOGIN_PWD"));
  EXPECT_FALSE(store.has("LOGIN_PWD_used_key"));
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "newpw");
}

TEST_F(OlderPasswordTest, ATamperedOlderFormReadsEmpty) {
  store_older_form("oldpw");
  // The replacement is scrambled correctly, but the digest still belongs to the first password, so
  // only the digest check can reject it.
  store.set_string("LOGIN_PWD", config.codedingAppString("other"));
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "");
  // A rejected value must not be moved either, or the next read would return it from the
  // credential store.
  EXPECT_FALSE(credentials.get("LOGIN_PWD").has_value());
}

TEST_F(OlderPasswordTest, TheCredentialStoreWinsOverAnOlderForm) {
  credentials.set("LOGIN_PWD", "current");
  store_older_form("oldpw");
  // The older entry has a valid digest here, so it is passed over because of precedence and not
  // because it failed a check.
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "current");
}

// The inner block destroys the first set of objects before the files are opened again, so the
// values must come from disk.
TEST(ConfigFileTest, SettingsSurviveARestart) {
  const auto dir = std::filesystem::temp_directory_path() / ("gostop-config-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    platform::KeyValueStore store(dir / "settings.json");
    platform::CredentialStore credentials(dir / "credentials.json");
    Config config(store, credentials, ConfigKeys{}, 5);
    config.setInt(CONFIGIDX::AUTO_LOGIN, 0);
    config.setString(CONFIGIDX::LOGIN_ID, "bob");
    config.setString(CONFIGIDX::LOGIN_PWD, "pw");
  }
  platform::KeyValueStore store(dir / "settings.json");
  platform::CredentialStore credentials(dir / "credentials.json");
  // A different seed from the first object: reading depends on the key index saved with each
  // value, not on the generator's state.
  Config config(store, credentials, ConfigKeys{}, 6);
  EXPECT_EQ(config.getInt(CONFIGIDX::AUTO_LOGIN), 0);
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_ID), "bob");
  EXPECT_EQ(config.getString(CONFIGIDX::LOGIN_PWD), "pw");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gostop::app
