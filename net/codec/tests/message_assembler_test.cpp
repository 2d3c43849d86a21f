// Reassembly of inbound messages from pieces, and the reply head.
#include <gtest/gtest.h>

#include "net/codec/message_assembler.h"
#include "net/codec/reply.h"

namespace gostop::net {
namespace {

// Copies char by char into bytes, so a test can write the header digits and raw bytes such as \x01
// in one literal. The text must hold no zero byte, because a string_view made from a literal stops
// there.
Bytes ascii(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A reply frame without its terminator, as the TCP component reports it.
Bytes reply(std::string_view code, std::uint8_t result, std::string_view text, bool compressed) {
  // The 0 is the count, which takes two bytes between the result byte and the text.
  Bytes f = encode_reply_frame(code, result, 0, text, compressed);
  // The end of a message is signalled through the second argument of feed, so terminator bytes
  // left here would be read as part of the body.
  f.resize(f.size() - kTerminator.size());
  return f;
}

class AssemblerTest : public ::testing::Test {
 protected:
  // Declared before the assembler, whose callback writes into it, so it is built first and
  // destroyed last.
  std::vector<DropReason> drops;
  MessageAssembler assembler{[this](DropReason r, std::size_t) { drops.push_back(r); }};

  std::string text_of(const std::optional<Message>& m) {
    if (!m) return "<none>";
    return reply_text(decode_reply(*m));
  }
};

TEST_F(AssemblerTest, WholeMessagesPlainAndCompressed) {
  // Both rounds use the same assembler, so the second also shows that the first message left
  // nothing behind.
  for (bool compressed : {false, true}) {
    const auto m = assembler.feed(reply("210000", 0, "77|5|", compressed), true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->code, "210000");
    EXPECT_EQ(m->compressed, compressed);
    // Three bytes of result and count, then five characters at two bytes each.
    EXPECT_EQ(m->body.size(), 3U + 10U);  // a compressed message is rebuilt with its inflated body
    EXPECT_EQ(text_of(m), "77|5|");
  }
  EXPECT_TRUE(drops.empty());
}

TEST_F(AssemblerTest, PiecesAreHandedOverOnceAfterTheLastPiece) {
  const Bytes whole = reply("201000", 0, "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|", true);
  // The seven-byte header arrives as single bytes, as 3 + 3 + 1 bytes, or exactly as the first
  // piece. The compressed body is cut at arbitrary places too, so it can only be inflated once
  // complete.
  for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
    std::vector<Message> got;
    for (std::size_t i = 0; i < whole.size(); i += cut) {
      const std::size_t n = std::min(cut, whole.size() - i);
      // The flag is true only for the piece that reaches the end of the message, which may be
      // shorter than cut.
      auto m = assembler.feed(std::span(whole).subspan(i, n), i + n == whole.size());
      if (m) got.push_back(std::move(*m));
    }
    ASSERT_EQ(got.size(), 1U) << cut;
    EXPECT_EQ(reply_text(decode_reply(got[0])), "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|");
    EXPECT_EQ(assembler.pending(), 0U);
  }
}

TEST_F(AssemblerTest, BadMessagesAreDroppedAndTheNextOneIsRead) {
  struct Case {
    const char* what;
    Bytes message;
    DropReason reason;
  };
  // The trailing 1 in the header marks the body as compressed. A run of zeros shrinks to few
  // bytes, so the message passes the inbound length check and fails only on its inflated size.
  const Bytes huge_inflate = [] {
    Bytes f = encode_frame("2100001", Bytes(kMaxBody + 1, 0));
    f.resize(f.size() - kTerminator.size());
    return f;
  }();
  const Case cases[] = {
      {"broken deflate", ascii("2100001\x01\x02\x03\x04"), DropReason::broken_deflate},
      {"truncated deflate", [] { Bytes b = reply("210000", 0, "77|5|", true); b.pop_back(); return b; }(),
       DropReason::broken_deflate},
      {"inflates past the body limit", huge_inflate, DropReason::body_too_large},
      {"letters in the code", ascii("21A0000xx"), DropReason::bad_header},
      {"flag neither 0 nor 1", ascii("2100002xx"), DropReason::bad_header},
      {"shorter than a header", ascii("2100"), DropReason::bad_header},
      {"empty", Bytes{}, DropReason::bad_header},
  };
  for (const auto& c : cases) {
    drops.clear();
    EXPECT_FALSE(assembler.feed(c.message, true)) << c.what;
    ASSERT_EQ(drops.size(), 1U) << c.what;
    EXPECT_EQ(drops[0], c.reason) << c.what;
    // A good compressed message goes through the same assembler after each bad one, so leftover
    // bytes or a stuck skipping state would show here.
    EXPECT_EQ(text_of(assembler.feed(reply("201600", 0, "1|", true), true)), "1|") << c.what;
  }
}

TEST_F(AssemblerTest, OversizeMessageIsSkippedToItsTerminator) {
  const Bytes chunk(4000, 'z');
  EXPECT_FALSE(assembler.feed(ascii("2100000"), false));
  EXPECT_FALSE(assembler.feed(chunk, false));
  EXPECT_FALSE(assembler.feed(chunk, false));
  EXPECT_TRUE(drops.empty());
  // 7 + 3 * 4000 = 12007 bytes, while the 8007 held before this piece were still within the limit.
  // The drop is reported at once, without waiting for the last piece.
  EXPECT_FALSE(assembler.feed(chunk, false));  // now past 10240 bytes
  ASSERT_EQ(drops.size(), 1U);
  EXPECT_EQ(drops[0], DropReason::too_long);
  EXPECT_TRUE(assembler.skipping());
  EXPECT_FALSE(assembler.feed(chunk, false));
  // The last piece ends the skipping but yields no message; the next feed starts a new one.
  EXPECT_FALSE(assembler.feed(ascii("tail"), true));
  EXPECT_EQ(drops.size(), 1U);  // one report per message
  EXPECT_EQ(text_of(assembler.feed(reply("201600", 0, "1|", false), true)), "1|");
}

TEST_F(AssemblerTest, AMessageOfExactlyTheBufferSizeFits) {
  Bytes message = ascii("2100000");
  // The limit counts the header as well, so the zero body is kMaxInboundMessage less seven bytes.
  message.resize(kMaxInboundMessage, 0);
  EXPECT_FALSE(assembler.feed(std::span(message).first(5000), false));
  const auto m = assembler.feed(std::span(message).subspan(5000), true);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->body.size(), kMaxInboundMessage - kHeaderSize);
  EXPECT_TRUE(drops.empty());
  Bytes longer = message;
  longer.push_back(0);
  EXPECT_FALSE(assembler.feed(longer, true));
  EXPECT_EQ(drops, std::vector<DropReason>{DropReason::too_long});
}

TEST(DecodeReply, ReadsAnUnsignedResultALittleEndianCountAndThePayload) {
  struct Case {
    const char* what;
    Bytes body;
    std::uint8_t result;
    std::int16_t count;
    Bytes payload;
  };
  // The count needs two bytes. With only one byte after the result, as in {7, 9}, the count stays
  // 0 and that byte is left in the payload. FF FF reads as -1 because the count is signed, while
  // the result 250 stays unsigned.
  const Case cases[] = {
      {"header only", {}, 0, 0, {}},
      {"result only", {250}, 250, 0, {}},
      {"result and one byte", {7, 9}, 7, 0, {9}},
      {"text", {0, 0, 0, '1', 0, '|', 0}, 0, 0, {'1', 0, '|', 0}},
      {"count", {0, 3, 0}, 0, 3, {}},
      {"negative count", {0, 0xFF, 0xFF}, 0, -1, {}},
  };
  for (const auto& c : cases) {
    Message m{"201600", false, c.body};
    const DecodedReply r = decode_reply(m);
    EXPECT_EQ(r.result, c.result) << c.what;
    EXPECT_EQ(r.count, c.count) << c.what;
    EXPECT_EQ(Bytes(r.payload.begin(), r.payload.end()), c.payload) << c.what;
  }
}

TEST(DecodeReply, AgreesWithTheBufferReaders) {
  // The head takes 250 and the pair 2, 0. The text reader gets the remaining three bytes: one
  // whole unit for "a" and a lone byte that sets odd.
  ByteBuffer buffer(Bytes{250, 2, 0, 'a', 0, 'b'});
  stCOMMAND head;
  head.recv(buffer);
  R_STRING text;
  text.recv(buffer);
  EXPECT_EQ(head.usnCommand, 250);
  EXPECT_EQ(head.usnCount, 2);
  EXPECT_EQ(text.strMsg, "a");
  EXPECT_TRUE(text.odd);
}

}  // namespace
}  // namespace gostop::net
