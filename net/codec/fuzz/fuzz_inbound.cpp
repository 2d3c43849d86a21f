// Fuzz target over the inbound path: stream splitting, reassembly from pieces, inflation, reply decoding,
// the buffer readers, field parsing and the typed reply parsers. Any crash, sanitizer report or broken invariant is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/codec/byte_buffer.h"
#include "net/codec/command_table.h"
#include "net/codec/message_assembler.h"
#include "net/codec/pkmaker.h"
#include "net/codec/replies/fuzz/reply_checks.h"
#include "net/codec/reply.h"
#include "net/codec/wire.h"

namespace {

using namespace gostop::net;

void check(bool ok) {
  if (!ok) std::abort();
}

// Everything a reply handler may do with a message.
void consume(const Message& message) {
  check(message.body.size() <= kMaxBody);
  check(message.code.size() == 6);
  const DecodedReply reply = decode_reply(message);
  ByteBuffer buffer(message.body);
  stCOMMAND head;
  head.recv(buffer);
  check(head.usnCommand == reply.result && head.usnCount == reply.count);
  check(static_cast<std::size_t>(buffer.GetDataSize()) == reply.payload.size());
  const CommandInfo* info = find_command(message.code);
  if (info != nullptr && info->payload == ReplyPayload::records) {
    // Fixed-layout records: read what the count says, whatever is really there.
    for (int i = 0; i < reply.count && i < 64; ++i) {
      (void)PKMAKER::get_Long(buffer);
      (void)PKMAKER::get_Int(buffer);
      (void)char_array_text(PKMAKER::get_CharArray(buffer, 20));
      (void)PKMAKER::get_ByteArray(buffer);
      (void)PKMAKER::get_Double(buffer);
      (void)PKMAKER::get_Bool(buffer);
    }
    check(buffer.GetDataSize() >= 0);
    return;
  }
  R_STRING text;
  text.recv(buffer);
  check(buffer.GetDataSize() == 0);
  for (const auto& field : split_fields(text.strMsg)) {
    (void)parse_int64(field);
    (void)parse_int32(field);
  }
  // The typed parser of the message's reply, as the client's handler reads it.
  if (info != nullptr && info->inbound()) fuzzing::check_reply_text(info->id, text.strMsg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the piece size of the simulated TCP component; the rest is the stream.
  const std::size_t piece_size = 1 + static_cast<std::size_t>(data[0]) * 64;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  // The server's side: split the stream and decode each frame.
  FrameSplitter splitter;
  for (const auto& frame : splitter.feed(stream)) {
    check(frame.size() <= kMaxInboundMessage);
    if (auto message = decode_frame(frame)) consume(*message);
  }

  // The client's side: pieces cut at the terminator or at the piece size, fed to the assembler.
  MessageAssembler assembler;
  std::size_t start = 0;
  while (start < stream.size()) {
    const auto rest = stream.subspan(start);
    std::size_t cut = rest.size();
    bool at_marker = false;
    for (std::size_t i = 0; i + kTerminator.size() <= rest.size() && i < piece_size; ++i) {
      if (std::equal(kTerminator.begin(), kTerminator.end(), rest.begin() + static_cast<std::ptrdiff_t>(i))) {
        cut = i;
        at_marker = true;
        break;
      }
    }
    if (!at_marker) cut = std::min(rest.size(), piece_size);
    if (auto message = assembler.feed(rest.first(cut), at_marker)) consume(*message);
    check(assembler.pending() <= kMaxInboundMessage);
    start += cut + (at_marker ? kTerminator.size() : 0);
  }
  return 0;
}
