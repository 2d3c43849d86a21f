/*
 * Checks a store of integers and texts, first in memory only, then backed by a JSON file. The file
 * tests share a fixture that gives each test its own folder and gathers the store's error reports.
 * Most follow one pattern: write through one store, then open another on the same path, so the
 * values read can only have come from the file. The rest cover damaged content, replacement during
 * a read, failed writes and text that is not UTF-8.
 */
#include "platform/storage/key_value_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/tests/temp_dir.h"

namespace gostop::platform {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

class KeyValueStoreFile : public ::testing::Test {
 protected:
  // Every store opened here reports into the same `errors_`, so counts add up across instances.
  // The callback holds `this`, so a store must not outlive the fixture.
  KeyValueStore open() {
    return KeyValueStore(file_, [this](const std::string& e) { errors_.push_back(e); });
  }
  TempDir dir_;
  // Built from `dir_`, so it must stay declared after it.
  std::filesystem::path file_ = dir_.path() / "settings.json";
  std::vector<std::string> errors_;
};

TEST(KeyValueStore, KeepsIntegersAndTextsApartByKind) {
  KeyValueStore store;
  store.set_int("BGM", 80);
  store.set_string("LOGIN_ID", "player1");
  EXPECT_EQ(store.get_int("BGM"), 80);
  EXPECT_EQ(store.get_string("LOGIN_ID"), "player1");
  EXPECT_EQ(store.get_string("BGM"), std::nullopt);
  EXPECT_EQ(store.get_int("LOGIN_ID"), std::nullopt);
  // A missing key and a key of the other kind give the same nullopt; `has` tells them apart.
  EXPECT_EQ(store.get_int("absent"), std::nullopt);
  EXPECT_FALSE(store.has("absent"));

  store.set_string("BGM", "loud");  // a key changes kind with the value written to it
  EXPECT_EQ(store.get_int("BGM"), std::nullopt);
  EXPECT_EQ(store.get_string("BGM"), "loud");

  store.remove("BGM");
  EXPECT_FALSE(store.has("BGM"));
  EXPECT_TRUE(store.has("LOGIN_ID"));
}

TEST_F(KeyValueStoreFile, EveryValueSurvivesANewInstance) {
  const std::string awkward = "따옴표 \" 역슬래시 \\ 줄바꿈\n탭\t끝";
  {
    // The inner block destroys this store before the file is opened again.
    KeyValueStore store = open();
    store.set_int("min", std::numeric_limits<std::int32_t>::min());
    store.set_int("max", std::numeric_limits<std::int32_t>::max());
    store.set_int("zero", 0);
    store.set_string("empty", "");
    store.set_string("awkward", awkward);
    store.set_string("gone", "x");
    store.remove("gone");
  }
  KeyValueStore again = open();
  EXPECT_EQ(again.get_int("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(again.get_int("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(again.get_int("zero"), 0);
  EXPECT_EQ(again.get_string("empty"), "");
  EXPECT_EQ(again.get_string("awkward"), awkward);
  EXPECT_FALSE(again.has("gone"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(KeyValueStoreFile, MissingFileAndFolderStartEmptyAndFolderIsCreatedPrivate) {
  std::filesystem::path nested = dir_.path() / "a" / "b" / "settings.json";
  KeyValueStore store(nested);
  EXPECT_FALSE(store.has("x"));
  // Checked before the first `set_int`, so the constructor itself must create the folders "a" and
  // "b".
  EXPECT_EQ(testing::mode_of(nested.parent_path()), 0700u);
  store.set_int("x", 1);
  EXPECT_EQ(KeyValueStore(nested).get_int("x"), 1);
}

struct DamagedCase {
  const char* name;
  const char* content;
};

// Adds a parameter to the existing fixture, which derives from plain `Test` and has none of its
// own.
class KeyValueStoreDamaged : public KeyValueStoreFile, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(KeyValueStoreDamaged, IsKeptAsideAndTheStoreStartsEmpty) {
  const std::string content = GetParam().content;
  write_file(file_, content);
  KeyValueStore store = open();
  // The Truncated case has a readable "a": 1 before the break, so this also shows that nothing is
  // salvaged from a damaged file.
  EXPECT_FALSE(store.has("a"));
  ASSERT_EQ(errors_.size(), 1u);
  std::filesystem::path bad = file_;
  // `+=` appends to the name, giving "settings.json.bad"; `/=` would name an entry below the file.
  bad += ".bad";
  EXPECT_EQ(read_file(bad), content);
  EXPECT_FALSE(std::filesystem::exists(file_));

  store.set_int("fresh", 7);
  // Parsed without the store, to show that the file holds the new key and nothing from the damaged
  // content.
  auto written = nlohmann::json::parse(read_file(file_));
  EXPECT_EQ(written, nlohmann::json({{"fresh", 7}}));
  EXPECT_EQ(open().get_int("fresh"), 7);
}

// Valid JSON counts as damaged too when it is not an object of texts and 32-bit integers.
// TooSmall, -2147483649, is one below the smallest 32-bit value, and TooLarge, 4294967296, is 2 to
// the power 32. An empty file is an error, unlike a missing one.
INSTANTIATE_TEST_SUITE_P(
    Contents, KeyValueStoreDamaged,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Truncated", "{\"a\": 1, \"b\": \"te"},
                      DamagedCase{"NotJson", "garbage"}, DamagedCase{"Array", "[1, 2]"},
                      DamagedCase{"Fraction", "{\"a\": 1.5}"}, DamagedCase{"TooLarge", "{\"a\": 4294967296}"},
                      DamagedCase{"TooSmall", "{\"a\": -2147483649}"}, DamagedCase{"Null", "{\"a\": null}"},
                      DamagedCase{"Boolean", "{\"a\": true}"}, DamagedCase{"Nested", "{\"a\": {\"b\": 1}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreFile, AReaderOfTheOldFileSeesItWholeWhileItIsReplaced) {
  KeyValueStore store = open();
  store.set_string("LOGIN_ID", "old");
  const std::string before = read_file(file_);
  std::ifstream old_reader(file_, std::ios::binary);  // opened before the next write

  // Replacing the file by a rename leaves the open reader on the old content. Rewriting it in
  // place would let the reader see new or cut-off bytes.
  store.set_string("LOGIN_ID", std::string(100000, 'n'));

  std::string seen((std::istreambuf_iterator<char>(old_reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, before);
  EXPECT_EQ(open().get_string("LOGIN_ID"), std::string(100000, 'n'));
  // Any temporary file used for the replacement must be gone by now.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind: " << entry.path();
  }
}

TEST_F(KeyValueStoreFile, AFailedWriteIsReportedAndTheValueKeptInMemory) {
  write_file(dir_.path() / "blocker", "a file where a folder should be");
  std::filesystem::path file = dir_.path() / "blocker" / "settings.json";
  KeyValueStore store(file, [this](const std::string& e) { errors_.push_back(e); });
  // The constructor may already have reported the unusable folder; only the failed write is to be
  // counted.
  errors_.clear();
  store.set_int("BGM", 50);
  EXPECT_EQ(store.get_int("BGM"), 50);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("settings.json"), std::string::npos);
}

TEST_F(KeyValueStoreFile, TextThatIsNotUtf8IsRefusedAndTheFileStaysGood) {
  KeyValueStore store = open();
  store.set_string("LOGIN_ID", "good");
  // The bytes ff and fe cannot occur in UTF-8, and c3 in the key below starts a two-byte character
  // that has no second byte. Values and keys are both checked, hence two errors.
  store.set_string("LOGIN_ID", "bad \xff\xfe");
  store.set_string("bad key \xc3", "value");
  EXPECT_EQ(store.get_string("LOGIN_ID"), "good");
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(open().get_string("LOGIN_ID"), "good");
}

TEST_F(KeyValueStoreFile, AFileWrittenByHandIsRead) {
  write_file(file_, R"({"AUTO_LOGIN": 0, "LOGIN_ID": "수동", "BGM": -5})");
  KeyValueStore store = open();
  // A stored 0 must come back as 0, distinct from the nullopt of an absent key.
  EXPECT_EQ(store.get_int("AUTO_LOGIN"), 0);
  EXPECT_EQ(store.get_int("BGM"), -5);
  EXPECT_EQ(store.get_string("LOGIN_ID"), "수동");
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace gostop::platform
