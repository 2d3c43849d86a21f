// The operator's token check and the tool's terminal tables.
#include <gtest/gtest.h>

#include "server/admin/admin_table.h"
#include "server/admin/admin_token.h"

namespace gostop::server {
namespace {

TEST(AdminToken, OnlyTheWholeTokenMatchesAndAnEmptyTokenMatchesNothing) {
  struct Case {
    std::string_view given;
    std::string_view expected;
    bool matches;
  };
  // One character short and one too long must both fail. An empty expected token matches nothing,
  // not even an empty one, so a server without a token can't be opened by sending none.
  const Case cases[] = {{"secret-token-123456", "secret-token-123456", true},
                        {"secret-token-12345", "secret-token-123456", false},
                        {"secret-token-1234567", "secret-token-123456", false},
                        {"", "secret-token-123456", false},
                        {"", "", false},
                        {"anything", "", false}};
  for (const auto& c : cases) EXPECT_EQ(admin_token_matches(c.given, c.expected), c.matches) << c.given;
  EXPECT_EQ(bearer_token("Bearer abc"), "abc");
  EXPECT_EQ(bearer_token("Basic abc"), "");
  // The scheme is compared with its case, and a mismatch gives an empty token.
  EXPECT_EQ(bearer_token("bearer abc"), "");
}

TEST(AdminTable, KoreanCellsCountTwoColumnsAndLongCellsAreCut) {
  EXPECT_EQ(display_width("abc"), 3U);
  EXPECT_EQ(display_width("공지"), 4U);
  // The line break inside a cell becomes a space, so a row stays on one line.
  EXPECT_EQ(format_table({"id", "title"}, {{"1", "공지"}, {"22", "ab\ncd"}}),
            "id  title\n"
            "--  -----\n"
            "1   공지\n"
            "22  ab cd\n");
  // Six syllables need 12 columns; with 7 allowed, three take 6 and the ellipsis takes the last.
  const std::string cut = format_table({"t"}, {{"가나다라마바"}}, 7);
  EXPECT_NE(cut.find("가나다…"), std::string::npos) << cut;
}

}  // namespace
}  // namespace gostop::server
