/*
 * Checks how a steal request turns into junk cards taken from a pile. The request is a list
 * separated by bars, of which only the number of entries matters here; that number and the
 * victim's pile decide the selection. Cards count by their steal value, so one card can pay for
 * several. Fixed cases pin which cards go and in what order, and a random test compares the value
 * paid with an exhaustive search.
 */
#include "match/steal/junk_steal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace gostop::match {
namespace {

TEST(StealList, FormatPadsToEightEntries) {
  // An empty list still writes eight places, so -1 means an unused entry and not a card. Repeated
  // serials are kept, as the two 2s below show.
  EXPECT_EQ(format_steal_list(std::vector<int>{}), "-1|-1|-1|-1|-1|-1|-1|-1|");
  EXPECT_EQ(format_steal_list(std::vector<int>{48, 2, 2}), "48|2|2|-1|-1|-1|-1|-1|");
}

TEST(StealList, CountReadsTheFirstEightEntries) {
  EXPECT_EQ(steal_count("1|-1|-1|-1|-1|-1|-1|-1|"), 1);
  EXPECT_EQ(steal_count("-1|-1|-1|-1|-1|-1|-1|-1|"), 0);
  // Nine entries are given and the ninth is ignored, which caps the count at eight. The repeated 2
  // at the eighth place still counts.
  EXPECT_EQ(steal_count("48|2|3|4|5|49|50|2|2|"), 8);
  // A short list without padding or a closing bar is accepted as well.
  EXPECT_EQ(steal_count("3|4"), 2);
  EXPECT_EQ(steal_count(""), 0);
  EXPECT_EQ(steal_count(std::vector<int>{3, 4, -1}), 2);
  EXPECT_EQ(steal_count(format_steal_list(std::vector<int>{48, 5})), 2);
}

TEST(StealCandidates, DoublesFirstTripleAheadSinglesFromTheTop) {
  // Pile from first to last: 2, 41, 6 -> 41, 6, 2.
  EXPECT_EQ(steal_candidates(std::vector<Serial>{2, 41, 6}).cards, (std::vector<Serial>{41, 6, 2}));
  // 49 always first; doubles read later slot in behind it.
  const StealCandidates c = steal_candidates(std::vector<Serial>{41, 2, 49, 47, 3});
  // The triple leads, the doubles 41 and 47 keep their pile order, and the singles are read
  // backwards: 3 lies after 2 in the pile and so comes first.
  EXPECT_EQ(c.cards, (std::vector<Serial>{49, 41, 47, 3, 2}));
  EXPECT_EQ(c.total_value, 2 + 1 + 3 + 2 + 1);
  EXPECT_EQ(steal_candidates(std::vector<Serial>{49, 48, 32}).cards, (std::vector<Serial>{49, 48, 32}));
}

struct StealCase {
  const char* name;
  std::vector<Serial> pile;  // first to last
  int count;
  // Compared as an ordered list, so a case fails if the right cards come back in another order.
  std::vector<Serial> taken;
};

class JunkStealTest : public ::testing::TestWithParam<StealCase> {};

TEST_P(JunkStealTest, Taken) {
  const StealCase& c = GetParam();
  EXPECT_EQ(select_stolen_junk(c.pile, c.count), c.taken);
}

// The cases pin one preference: pay the asked count exactly if possible, otherwise overpay by as
// little as possible. Asking 1 of {41, 6} takes the single 6, while asking 1 of {41} alone has to
// take the double. For {2, 49, 41} and 3, both 49 and 41 with 2 would pay exactly, and the single
// card 49 is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, JunkStealTest,
    ::testing::Values(StealCase{"two_asked_double_pays", {2, 41, 6}, 2, {41}},
                      StealCase{"one_asked_double_skipped", {41, 6}, 1, {6}},
                      StealCase{"one_asked_only_double", {41}, 1, {41}},
                      StealCase{"two_asked_triple_and_single", {49, 10}, 2, {49}},
                      StealCase{"two_asked_triple_skipped_for_double", {49, 41}, 2, {41}},
                      StealCase{"two_asked_triple_skipped_for_singles", {49, 6, 7}, 2, {7, 6}},
                      StealCase{"one_asked_triple_skipped", {49, 6}, 1, {6}},
                      StealCase{"one_asked_only_triple", {49}, 1, {49}},
                      StealCase{"three_asked_triple", {2, 49, 41}, 3, {49}},
                      StealCase{"three_asked_double_and_single", {41, 47, 6}, 3, {41, 6}},
                      StealCase{"three_asked_two_doubles", {41, 47}, 3, {41, 47}},
                      StealCase{"more_than_the_pile", {6, 41}, 5, {41, 6}},
                      StealCase{"empty_pile", {}, 2, {}},
                      StealCase{"nothing_asked", {6, 7}, 0, {}},
                      // The card-by-card rule would take 49 and 47 (5) for four; 41 and 47 pay exactly.
                      StealCase{"four_asked_doubles_instead_of_triple", {41, 47, 49}, 4, {41, 47}},
                      StealCase{"four_asked_triple_and_single", {41, 49, 6}, 4, {49, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

int value_of(const std::vector<Serial>& cards) {
  int v = 0;
  for (Serial c : cards) v += steal_value(c);
  return v;
}

// The least value any choice of the pile's cards can pay that covers `need`.
int least_cover_by_search(const std::vector<Serial>& pile, int need) {
  // -1 marks that no subset has covered the need yet. It would also be the result for a need above
  // the pile's total, which the caller rules out by capping the need first.
  int best = -1;
  const std::size_t n = pile.size();
  // Each bit of the mask stands for one pile card, so the loop visits every subset. The piles
  // drawn below have at most 11 cards, or 2048 subsets; the shift needs a pile of fewer than 32.
  for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (mask & (1u << i)) v += steal_value(pile[i]);
    }
    if (v >= need && (best < 0 || v < best)) best = v;
  }
  return best;
}

// On random junk piles a steal takes only cards of the pile, each once, covers what was asked (or
// the whole pile when it holds less) and never pays more than the least covering value.
TEST(JunkSteal, NeverTakesMoreThanTheLeastCoveringValue) {
  std::vector<Serial> junk_cards{2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31, 34, 35, 38, 39,
                                 42, 43, 47, 41, 32, 48, 49, 50};
  // The fixed seed gives the same generator sequence on each run, so a failing round can be
  // repeated with the same standard library.
  std::mt19937 rng(7);
  for (int round = 0; round < 5000; ++round) {
    std::shuffle(junk_cards.begin(), junk_cards.end(), rng);
    const std::size_t size = rng() % 12;
    // The serials in junk_cards are distinct, so a prefix of the shuffled list is a pile without
    // duplicates. The duplicate check on the taken cards relies on that.
    std::vector<Serial> pile(junk_cards.begin(), junk_cards.begin() + static_cast<std::ptrdiff_t>(size));
    const int count = static_cast<int>(rng() % 9);
    const std::vector<Serial> taken = select_stolen_junk(pile, count);
    std::vector<Serial> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (Serial c : taken) ASSERT_NE(std::find(pile.begin(), pile.end(), c), pile.end());
    // Capping by the pile's total makes "take everything" the goal when too much is asked, and
    // ensures that the search finds a cover.
    const int need = std::min(count, value_of(pile));
    if (need == 0) {
      ASSERT_TRUE(taken.empty());
      continue;
    }
    ASSERT_EQ(value_of(taken), least_cover_by_search(pile, need)) << "count " << count << " pile size " << size;
  }
}

TEST(JunkSteal, Voice) {
  EXPECT_EQ(steal_voice(2, 1), "GS_2GET_W");
  EXPECT_EQ(steal_voice(1, 1), "GS_GET_W");
  // With 0 as the second argument there is no voice, whatever was asked.
  EXPECT_EQ(steal_voice(3, 0), "");
}

}  // namespace
}  // namespace gostop::match
