/*
 * Exercises the credential store against real files: modes, persistence, damaged content and
 * refused secrets. The fixture opens several stores on one path in turn, so a later instance shows
 * what an earlier one left on disk, and gathers their failure reports in a shared list. The last
 * two tests do without it, covering separation from the plain store and the in-memory store.
 */
#include "platform/storage/credential_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/data_dir.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/tests/temp_dir.h"

namespace gostop::platform {
namespace {

using testing::mode_of;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

class CredentialStoreFile : public ::testing::Test {
 protected:
  CredentialStore open() {
    // The handler captures the fixture, so a store made here must not outlive the test.
    return CredentialStore(file_, [this](const std::string& e) { errors_.push_back(e); });
  }
  TempDir dir_;
  // Initialized from dir_, so it has to be declared after it. The extra "private" level gives the
  // store a folder to create, whose mode can then be checked.
  std::filesystem::path file_ = dir_.path() / "private" / "credentials.json";
  std::vector<std::string> errors_;
};

TEST_F(CredentialStoreFile, FileIsReadableByTheUserOnlyInAPrivateFolder) {
  CredentialStore store = open();
  store.set("LOGIN_PWD", "hunter2");
  EXPECT_EQ(mode_of(file_), 0600u);
  EXPECT_EQ(mode_of(file_.parent_path()), 0700u);
  // A rewrite puts a new temporary file in place of the old one, so the mode has to be applied
  // again.
  store.set("LOGIN_PWD", "changed");  // a rewrite keeps the mode
  EXPECT_EQ(mode_of(file_), 0600u);
}

TEST_F(CredentialStoreFile, SecretsSurviveANewInstanceAndCanBeRemoved) {
  {
    CredentialStore store = open();
    store.set("LOGIN_PWD", "비밀번호!");
    store.set("other", "x");
    store.remove("other");
  }
  CredentialStore again = open();
  EXPECT_EQ(again.get("LOGIN_PWD"), "비밀번호!");
  EXPECT_EQ(again.get("other"), std::nullopt);
  again.remove("LOGIN_PWD");
  // A fresh instance reads the file again, which shows that the removal reached the disk and not
  // just the map.
  EXPECT_EQ(open().get("LOGIN_PWD"), std::nullopt);
}

TEST_F(CredentialStoreFile, ALooseModeLeftByHandIsClosedUp) {
  open().set("LOGIN_PWD", "hunter2");
  // Mode 0644 adds read access for group and others, which the next open has to take away.
  ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);
  CredentialStore store = open();
  EXPECT_EQ(mode_of(file_), 0600u);
  EXPECT_EQ(store.get("LOGIN_PWD"), "hunter2");
}

TEST_F(CredentialStoreFile, ADamagedFileIsKeptAsideWithoutItsContentInAnyReport) {
  // Creates the folder so that the file can be written by hand; no credentials file exists yet.
  open();
  // Cut off after the comma, so it fails to parse although the secret is readable in its bytes.
  write_file(file_, "{\"LOGIN_PWD\": \"hunter2\", ");
  ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
  CredentialStore store = open();
  EXPECT_EQ(store.get("LOGIN_PWD"), std::nullopt);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].find("hunter2"), std::string::npos);
  std::filesystem::path bad = file_;
  bad += ".bad";
  // The move aside is a rename, so the ".bad" file carries over the mode of the original.
  EXPECT_EQ(mode_of(bad), 0600u);
}

TEST_F(CredentialStoreFile, ARefusedSecretIsNotNamedInTheReport) {
  CredentialStore store = open();
  // The byte 0xff cannot occur in valid UTF-8, so set refuses the text and leaves the map
  // unchanged.
  store.set("LOGIN_PWD", "secret\xff");
  EXPECT_EQ(store.get("LOGIN_PWD"), std::nullopt);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].find("secret"), std::string::npos);
}

TEST(CredentialStore, NeverSharesAFileWithThePlainStore) {
  TempDir dir;
  KeyValueStore plain(settings_file(dir.path()));
  CredentialStore secrets(credentials_file(dir.path()));
  plain.set_string("LOGIN_ID", "player1");
  secrets.set("LOGIN_PWD", "hunter2");
  EXPECT_NE(settings_file(dir.path()), credentials_file(dir.path()));
  EXPECT_EQ(read_file(settings_file(dir.path())).find("hunter2"), std::string::npos);
  EXPECT_EQ(plain.get_string("LOGIN_PWD"), std::nullopt);
  // Finding the secret here shows that the search for it in the settings file would have noticed a
  // leak.
  EXPECT_NE(read_file(credentials_file(dir.path())).find("hunter2"), std::string::npos);
  EXPECT_EQ(read_file(credentials_file(dir.path())).find("player1"), std::string::npos);
}

TEST(CredentialStore, InMemoryStoreKeepsSecretsForItsLifetime) {
  // Without a path, save returns before writing, so the secrets exist in the map alone.
  CredentialStore store;
  store.set("LOGIN_PWD", "a");
  EXPECT_EQ(store.get("LOGIN_PWD"), "a");
  store.remove("LOGIN_PWD");
  EXPECT_EQ(store.get("LOGIN_PWD"), std::nullopt);
}

}  // namespace
}  // namespace gostop::platform
