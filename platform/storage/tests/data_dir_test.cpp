/*
 * Checks which folder is chosen for the program's data and how it is opened. The table cases and
 * fallback tests pass `find_data_dir` an optional folder and a fake environment, so precedence is
 * tested without touching the process's real variables. The `OpenDataDir` tests go on to the disk,
 * each inside its own temporary folder, and look at permissions and error text.
 */
#include "platform/storage/data_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/storage/tests/temp_dir.h"

namespace gostop::platform {
namespace {

// The returned lookup holds its own copy of the map, so it stays valid after the argument is gone.
// A variable set to "" is returned as an empty string, not as nullopt, which is what separates
// EmptyXdgIsIgnored from Home.
EnvironmentLookup fake_env(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

struct DirCase {
  // Becomes part of the GoogleTest name, so it must be unique and made of letters and digits.
  const char* name;
  std::optional<std::filesystem::path> override_dir;
  std::map<std::string, std::string> env;
  std::filesystem::path expected;
};

class FindDataDir : public ::testing::TestWithParam<DirCase> {};

TEST_P(FindDataDir, PicksTheFolderByPrecedence) {
  // The result is an optional, and one without a value compares unequal to the expected path.
  EXPECT_EQ(find_data_dir(GetParam().override_dir, fake_env(GetParam().env)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindDataDir,
    ::testing::Values(
        DirCase{"OptionWins", "/opt/data", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/opt/data"},
        DirCase{"EmptyOptionIsIgnored", std::filesystem::path(), {{"HOME", "/h"}}, "/h/.local/share/gostop"},
        DirCase{"Xdg", std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/gostop"},
        DirCase{"RelativeXdgIsIgnored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
                "/h/.local/share/gostop"},
        DirCase{"EmptyXdgIsIgnored", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/gostop"},
        DirCase{"Home", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/gostop"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real home folder differs between machines, so only the shape of the path is checked.
TEST(FindDataDirFallback, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
  auto dir = find_data_dir(std::nullopt, fake_env({}));
  ASSERT_TRUE(dir.has_value());
  EXPECT_TRUE(dir->is_absolute());
  EXPECT_EQ(dir->filename(), "gostop");
  EXPECT_EQ(dir->parent_path().filename(), "share");
}

TEST(FindDataDirFallback, ARelativeOptionIsMadeAbsolute) {
  auto dir = find_data_dir(std::filesystem::path("rel/dir"), fake_env({}));
  ASSERT_TRUE(dir.has_value());
  EXPECT_EQ(*dir, std::filesystem::current_path() / "rel/dir");
}

TEST(OpenDataDir, CreatesTheFolderPrivateOnFirstUseAndFindsItAgain) {
  testing::TempDir root;
  // Neither "xdg" nor "gostop" exists yet, so both levels have to be created.
  DataDir first = open_data_dir(std::nullopt, fake_env({{"XDG_DATA_HOME", (root.path() / "xdg").string()}}));
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(first.path, root.path() / "xdg" / "gostop");
  EXPECT_EQ(testing::mode_of(first.path), 0700u);
  DataDir second = open_data_dir(std::nullopt, fake_env({{"XDG_DATA_HOME", (root.path() / "xdg").string()}}));
  EXPECT_EQ(second.path, first.path);
}

TEST(OpenDataDir, AFileInTheWayIsAClearError) {
  testing::TempDir root;
  testing::write_file(root.path() / "taken", "x");
  DataDir dir = open_data_dir(root.path() / "taken", fake_env({}));
  EXPECT_FALSE(dir.ok());
  EXPECT_NE(dir.error.find("taken"), std::string::npos);
}

}  // namespace
}  // namespace gostop::platform
