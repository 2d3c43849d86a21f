// Raw DEFLATE, frames and the stream splitter.
#include <zlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "net/codec/message_assembler.h"
#include "net/codec/raw_deflater.h"
#include "net/codec/raw_inflater.h"
#include "net/codec/wire.h"

namespace gostop::net {
namespace {

// Exercises the path of a message through the codec: text is packed as raw DEFLATE, wrapped
// between a seven-character header and a terminator, cut out of a byte stream again and decoded.
// One-shot functions are compared with reused compressor and inflater objects, which must not
// carry anything from one body to the next. Limits are tested on both sides of the edge, and
// refused input must leave the reused objects fit for the next frame.
Bytes ascii(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The generator's sequence is fixed by the standard, so a seed gives the same bytes on each run
// and a failure can be repeated. The cast keeps the low eight bits.
Bytes random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(gen());
  return out;
}

TEST(RawDeflate, RoundTripsAndHasNoZlibWrapper) {
  const Bytes text = utf16le_encode("12345|2|33|1|40|41|42|43|");
  const Bytes packed = deflate_raw(text);
  // Plain zlib (with its header) must refuse the raw stream; raw inflate through zlib accepts it.
  Bytes out(text.size());
  // zlib reads this as the room in the buffer and overwrites it with the length produced. The room
  // equals the full text, so the refusal below is not caused by a short buffer.
  uLongf out_len = static_cast<uLongf>(out.size());
  EXPECT_NE(uncompress(out.data(), &out_len, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  EXPECT_EQ(inflate_raw(packed), text);
}

// DEFLATE marks its own last block, so the two extra bytes after it are ignored, not treated as
// damage.
TEST(RawDeflate, InflateStopsAtTheEndOfTheStream) {
  const Bytes text = utf16le_encode("abc|");
  Bytes packed = deflate_raw(text);
  packed.push_back(0xFF);
  packed.push_back(0x00);
  EXPECT_EQ(inflate_raw(packed), text);
}

TEST(RawDeflate, BrokenOrTruncatedStreamsGiveNothing) {
  const Bytes packed = deflate_raw(random_bytes(2000, 1));
  EXPECT_FALSE(inflate_raw(Bytes(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2))));
  // The low three bits of 0xFF announce a final block of type 3, which DEFLATE reserves, so
  // decoding fails at the first block.
  EXPECT_FALSE(inflate_raw(Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_FALSE(inflate_raw(Bytes{}));
}

// The cap is inclusive and the result is whole or absent: 1000 bytes pass under a cap of 1000, and
// a cap of 999 yields nothing instead of a shortened body.
TEST(RawDeflate, InflateHonoursTheCapExactly) {
  const Bytes data(1000, 'x');
  const Bytes packed = deflate_raw(data);
  EXPECT_EQ(inflate_raw(packed, 1000), data);
  EXPECT_FALSE(inflate_raw(packed, 999));
  // A tiny stream that inflates past the body limit (a zip bomb) is refused.
  EXPECT_FALSE(inflate_raw(deflate_raw(Bytes(kMaxBody + 1, 0))));
  EXPECT_TRUE(inflate_raw(deflate_raw(Bytes(kMaxBody, 0))));
}

TEST(RawDeflate, CompressedBodiesNeverContainTheTerminator) {
  // The splitter cuts at the terminator wherever it occurs, so a packed body holding it would be
  // cut short. The inputs run from 300 to 499 bytes.
  for (unsigned seed = 0; seed < 200; ++seed) {
    const Bytes packed = deflate_raw(random_bytes(300 + seed, seed));
    EXPECT_EQ(std::search(packed.begin(), packed.end(), kTerminator.begin(), kTerminator.end()), packed.end());
  }
}

TEST(RawDeflate, ReusedCompressorAndInflaterKeepNoStateBetweenBodies) {
  RawDeflater deflater;
  RawInflater inflater;
  Bytes out;
  for (unsigned seed = 0; seed < 20; ++seed) {
    // Alternates kinds of data so that left-over state would show: seed 0 is empty, seed 1 is 50
    // random bytes, seed 2 is 60 letters or 120 bytes of UTF-16.
    const Bytes data = seed % 2 ? random_bytes(50 * seed, seed) : utf16le_encode(std::string(seed * 30, 'a'));
    ASSERT_EQ(inflater.inflate(deflater.deflate(data), out), InflateStatus::ok) << seed;
    EXPECT_EQ(out, data) << seed;
  }
  EXPECT_EQ(inflater.inflate(Bytes{0xFF, 0xFF}, out), InflateStatus::broken);
  EXPECT_EQ(inflater.inflate(deflater.deflate(Bytes(5000, 1)), out, 4999), InflateStatus::too_large);
  // A body over the cap leaves no partial output behind; the next line shows that the inflater
  // works again straight after.
  EXPECT_TRUE(out.empty());
  ASSERT_EQ(inflater.inflate(deflater.deflate(Bytes(5000, 1)), out, 5000), InflateStatus::ok);
}

TEST(Frame, RepliesFromOneReusedCompressorEqualOneShotReplies) {
  RawDeflater deflater;
  const std::vector<std::string> texts = {"", "1|", "77|5|12|-1|-1|", std::string(400, 'x') + "|고스톱|"};
  // The second round makes the first text follow the longest one, so each text is also packed by a
  // compressor that has been used.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : texts) {
      EXPECT_EQ(encode_reply_frame("210000", 0, 3, text, deflater), encode_reply_frame("210000", 0, 3, text, true))
          << text;
    }
  }
  // A code must have six characters; five give an empty frame.
  EXPECT_TRUE(encode_reply_frame("21000", 0, 0, "1|", deflater).empty());
  // The frame is decoded with its terminator still attached, which works because inflating stops
  // at the end of the stream. The body starts with 2 as one byte, then 1 as two bytes, low byte
  // first, then the payload.
  const auto decoded = decode_frame(encode_reply_frame_raw("120000", 2, 1, Bytes{1, 2, 3}, deflater));
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->compressed);
  EXPECT_EQ(decoded->body, (Bytes{2, 1, 0, 1, 2, 3}));
}

TEST(Frame, PlainFrameIsHeaderBodyTerminator) {
  EXPECT_EQ(encode_text_frame("0000000", ""), ascii("0000000<End>"));
  // The length 10 is given because the text holds zero bytes that would end a C string. The
  // literal is split after some zeros since \0 followed by a digit would be read as one octal
  // escape.
  EXPECT_EQ(encode_text_frame("0000020", "77|1|"), ascii(std::string("0000020") + std::string("7\0" "7\0|\0" "1\0|\0", 10) + "<End>"));
}

TEST(Frame, CompressedFrameCarriesTheRawDeflateOfTheText) {
  const Bytes frame = encode_text_frame("2100001", "77|5|");
  ASSERT_GT(frame.size(), 12U);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 7), ascii("2100001"));
  EXPECT_EQ(Bytes(frame.end() - 5, frame.end()), ascii("<End>"));
  // Skips the 7 header bytes and leaves out 7 + 5 = 12 in all, which is just the packed text.
  EXPECT_EQ(inflate_raw(std::span(frame).subspan(7, frame.size() - 12)), utf16le_encode("77|5|"));
}

// The cases are too short, too long, a letter among the digits, a seventh character other than 0
// or 1, and empty. An empty result is the sign of failure.
TEST(Frame, InvalidHeadersEncodeToNothing) {
  for (std::string_view h : {"210000", "21000012", "21a0001", "2100002", ""}) {
    EXPECT_TRUE(encode_text_frame(h, "x").empty()) << h;
  }
}

TEST(Frame, ReplyFramesDecodeBack) {
  for (bool compressed : {false, true}) {
    const Bytes frame = encode_reply_frame("201600", 250, -2, "1|", compressed);
    const auto message = decode_frame(std::span(frame).first(frame.size() - kTerminator.size()));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->code, "201600");
    EXPECT_EQ(message->compressed, compressed);
    // The three bytes before the text are 250 unsigned and -2 as a 16-bit number, low byte first:
    // 0xFFFE becomes FE FF.
    Bytes expected{250, 0xFE, 0xFF};
    const Bytes text = utf16le_encode("1|");
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(message->body, expected);
  }
}

TEST(Frame, DecodeRefusesBadHeadersAndBrokenBodies) {
  EXPECT_FALSE(decode_frame(ascii("21000")));
  EXPECT_FALSE(decode_frame(ascii("2100003abc")));
  EXPECT_FALSE(decode_frame(ascii("21x0000abc")));
  EXPECT_FALSE(decode_frame(ascii("2100001\xFF\xFF\xFF")));
  // A compressed header with nothing after it counts as an empty body, although inflating zero
  // bytes on their own fails.
  const auto empty = decode_frame(ascii("2100001"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->body.empty());
}

TEST(Frame, OneInflaterDecodesFrameAfterFrameAndNamesEachDrop) {
  const Bytes big(kMaxBody + 1, 'a');
  Bytes too_large = ascii("2100001");
  const Bytes packed = deflate_raw(big);
  too_large.insert(too_large.end(), packed.begin(), packed.end());
  struct Case {
    Bytes frame;
    // No value means the frame must decode.
    std::optional<DropReason> drop;
  };
  // The plain frame with abc passes although three bytes are not whole UTF-16 units: decoding a
  // frame does not look into a plain body.
  const std::vector<Case> cases{
      {ascii("21000"), DropReason::bad_header},
      {ascii("2100003abc"), DropReason::bad_header},
      {ascii("2100001\xFF\xFF\xFF"), DropReason::broken_deflate},
      {too_large, DropReason::body_too_large},
      {ascii("2100000abc"), std::nullopt},
      {ascii("2100001"), std::nullopt},
  };
  RawInflater inflater;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      // Preset to a reason no case expects, so a decoder that forgets to set it is caught.
      DropReason why = DropReason::too_long;
      const auto message = decode_frame(c.frame, inflater, &why);
      EXPECT_EQ(message.has_value(), !c.drop.has_value());
      if (c.drop) {
        EXPECT_EQ(why, *c.drop);
      }
      // The one-inflater form and the one-shot form agree on every frame.
      EXPECT_EQ(decode_frame(c.frame).has_value(), message.has_value());
    }
    // After the drops the same inflater still reads a good compressed frame.
    const Bytes frame = encode_reply_frame("201600", 0, 1, "7|", true);
    const auto good = decode_frame(std::span(frame).first(frame.size() - kTerminator.size()), inflater);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->code, "201600");
  }
}

TEST(FrameSplitter, SplitsAcrossAnyCutOfTheStream) {
  Bytes stream;
  for (std::string_view f : {"0000000", "2100001abc", "1000000x"}) {
    stream.insert(stream.end(), f.begin(), f.end());
    stream.insert(stream.end(), kTerminator.begin(), kTerminator.end());
  }
  // The stream is 12 + 15 + 13 = 40 bytes; the steps run from single bytes to all at once, so cuts
  // fall inside headers, bodies and terminators.
  for (std::size_t step = 1; step <= stream.size(); ++step) {
    FrameSplitter splitter;
    std::vector<Bytes> frames;
    for (std::size_t i = 0; i < stream.size(); i += step) {
      for (auto& f : splitter.feed(std::span(stream).subspan(i, std::min(step, stream.size() - i)))) {
        frames.push_back(std::move(f));
      }
    }
    ASSERT_EQ(frames.size(), 3U) << step;
    EXPECT_EQ(frames[1], ascii("2100001abc"));
    EXPECT_EQ(frames[2], ascii("1000000x"));
    EXPECT_EQ(splitter.pending(), 0U);
  }
}

TEST(FrameSplitter, DropsOversizedFramesAndResumes) {
  FrameSplitter splitter(16);
  // Complete but too long in one feed.
  auto frames = splitter.feed(ascii("0000000aaaaaaaaaaaaaaaaaaaaa<End>0000000<End>"));
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0], ascii("0000000"));
  EXPECT_EQ(splitter.oversized(), 1U);
  // Too long while still arriving, its terminator cut in two; the buffer does not grow meanwhile.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(splitter.feed(ascii("bbbbbbbbbb")).empty());
  // Beyond the limit the splitter may hold four more bytes, the longest unfinished piece of the
  // five-byte terminator.
  EXPECT_LE(splitter.pending(), 16U + 4U);
  EXPECT_TRUE(splitter.feed(ascii("<En")).empty());
  frames = splitter.feed(ascii("d>1000000ok<End>"));
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0], ascii("1000000ok"));
  // The thousand bytes that arrived in pieces count as one dropped frame, not one per feed.
  EXPECT_EQ(splitter.oversized(), 2U);
}

TEST(FrameSplitter, AFrameOfExactlyTheLimitSurvivesASplitTerminator) {
  FrameSplitter splitter(16);
  // Here 16 bytes of frame and 4 of terminator are waiting. Twenty bytes exceed the limit, yet the
  // frame must not be dropped before the next byte decides.
  EXPECT_TRUE(splitter.feed(ascii("0000000123456789<End")).empty());
  const auto frames = splitter.feed(ascii(">"));
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].size(), 16U);
  EXPECT_EQ(splitter.oversized(), 0U);
}

}  // namespace
}  // namespace gostop::net
