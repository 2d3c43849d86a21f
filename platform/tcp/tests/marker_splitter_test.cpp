/*
 * Checks that MarkerSplitter reports the same pieces however its input is cut into reads. A
 * SplitCase holds a stream with the pieces and the count of held bytes expected from it;
 * feed_in_cuts hands the stream over in slices and collects what the callback receives, and the
 * parameterized test repeats that with a fresh splitter for each cutting. Two plain tests cover a
 * callback that asks to stop and constructor arguments that get replaced.
 */
#include "platform/tcp/marker_splitter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace gostop::platform {
namespace {

using Piece = std::pair<std::string, bool>;
using Pieces = std::vector<Piece>;

// Feeds one slice for each cut, then the rest in a last call, so an empty list means a single
// feed. A cut past the end is shortened: 12 bytes cut by 5, 5, 5 go in as 5, 5, 2 and a last feed
// of 0 bytes.
Pieces feed_in_cuts(MarkerSplitter& splitter, const std::string& stream, const std::vector<std::size_t>& cuts) {
  Pieces out;
  auto emit = [&](std::span<const std::uint8_t> piece, bool ended) {
    out.emplace_back(std::string(piece.begin(), piece.end()), ended);
    return true;
  };
  std::size_t pos = 0;
  for (std::size_t cut : cuts) {
    std::size_t n = std::min(cut, stream.size() - pos);
    splitter.feed({reinterpret_cast<const std::uint8_t*>(stream.data()) + pos, n}, emit);
    pos += n;
  }
  splitter.feed({reinterpret_cast<const std::uint8_t*>(stream.data()) + pos, stream.size() - pos}, emit);
  return out;
}

struct SplitCase {
  const char* name;
  std::string marker;
  std::size_t max_piece;
  std::string stream;
  Pieces expected;
  // Bytes still held after the last feed: "a<End>bcd<En" leaves the 6 bytes "bcd<En".
  std::size_t left_pending;
};

class SplitAnyCut : public ::testing::TestWithParam<SplitCase> {};

// Every way of cutting the stream into reads of one fixed size, and many random cuttings, give the
// pieces the stream gives at once.
TEST_P(SplitAnyCut, GivesTheSamePiecesHoweverTheStreamIsCut) {
  const SplitCase& c = GetParam();
  std::mt19937 random(12345);
  std::vector<std::vector<std::size_t>> cuttings = {{}};
  for (std::size_t size = 1; size <= c.stream.size(); ++size) {
    cuttings.emplace_back(c.stream.size() / size + 1, size);
  }
  for (int i = 0; i < 200; ++i) {
    std::vector<std::size_t> cuts;
    for (std::size_t total = 0; total < c.stream.size();) {
      // A cut of 0 feeds nothing, which must not disturb a half-matched marker. The total may pass
      // the stream's end by up to 6; feed_in_cuts shortens the last cut.
      cuts.push_back(std::uniform_int_distribution<std::size_t>(0, 7)(random));
      total += cuts.back();
    }
    cuttings.push_back(cuts);
  }
  for (const auto& cuts : cuttings) {
    MarkerSplitter splitter(c.marker, c.max_piece);
    ASSERT_EQ(feed_in_cuts(splitter, c.stream, cuts), c.expected) << "first cut " << (cuts.empty() ? 0 : cuts[0]);
    EXPECT_EQ(splitter.pending(), c.left_pending);
  }
}

// A full chunk is held until the next bytes show whether the marker ends it: with a maximum of 4,
// "abcdefgh<End>" gives "efgh" flagged true and no extra empty piece. In "aaab" the marker "aab"
// starts at the second byte, so a failed match may give up only one byte before trying again.
INSTANTIATE_TEST_SUITE_P(
    Streams, SplitAnyCut,
    ::testing::Values(
        SplitCase{"OneFrame", "<End>", 100, "2100001abc<End>", {{"2100001abc", true}}, 0},
        SplitCase{"SeveralFrames", "<End>", 100, "a<End>bb<End>ccc<End>", {{"a", true}, {"bb", true}, {"ccc", true}}, 0},
        SplitCase{"EmptyFrames", "<End>", 100, "<End><End>x<End>", {{"", true}, {"", true}, {"x", true}}, 0},
        SplitCase{"UnfinishedTailIsHeld", "<End>", 100, "a<End>bcd<En", {{"a", true}}, 6},
        SplitCase{"MarkerLookalikes", "<End>", 100, "<En<<End>d<E<End>>", {{"<En<", true}, {"d<E", true}}, 1},
        SplitCase{"RepeatedMarkerStart", "aab", 100, "aaab", {{"a", true}}, 0},
        SplitCase{"LongPieceInChunks", "<End>", 4, "abcdefghij<End>", {{"abcd", false}, {"efgh", false}, {"ij", true}}, 0},
        SplitCase{"ExactMultipleEndsWithFullChunk", "<End>", 4, "abcdefgh<End>", {{"abcd", false}, {"efgh", true}}, 0},
        SplitCase{"ExactlyMax", "<End>", 4, "abcd<End>e<End>", {{"abcd", true}, {"e", true}}, 0},
        SplitCase{"MarkerAcrossChunkEdge", "<End>", 4, "abc<End>defgh<End>", {{"abc", true}, {"defg", false}, {"h", true}}, 0},
        SplitCase{"UnfinishedLongPiece", "<End>", 3, "abcdefg<E", {{"abc", false}, {"def", false}}, 3},
        SplitCase{"MaxPieceOne", "<End>", 1, "ab<End>", {{"a", false}, {"b", true}}, 0},
        SplitCase{"NewlineMarker", "\n", 100, "one\ntwo\n\n", {{"one", true}, {"two", true}, {"", true}}, 0},
        SplitCase{"BinaryBody", "<End>", 100, std::string("\0\x01<\xff<End>", 9), {{std::string("\0\x01<\xff", 4), true}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback returns false at its first call (1 < 1), after which "b" is not reported and the
// tail "c", otherwise 1 pending byte, is not kept.
TEST(MarkerSplitter, StoppingTheReceiverDropsWhatIsHeld) {
  MarkerSplitter splitter("<End>", 100);
  int calls = 0;
  std::string stream = "a<End>b<End>c";
  splitter.feed({reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()},
                [&](std::span<const std::uint8_t>, bool) { return ++calls < 1; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(splitter.pending(), 0u);
}

TEST(MarkerSplitter, AnEmptyMarkerAndAZeroSizeAreReplacedBySafeValues) {
  MarkerSplitter splitter("", 0);
  EXPECT_EQ(splitter.marker(), "<End>");
  EXPECT_EQ(splitter.max_piece_size(), 1u);
}

}  // namespace
}  // namespace gostop::platform
