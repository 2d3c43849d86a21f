// Reassembly of inbound messages from pieces.
#include "net/codec/message_assembler.h"

#include <cstring>

namespace gostop::net {

// Gathers the pieces of a message in one buffer and decodes it once a piece ends at the
// terminator. A message that outgrows the buffer switches feed to skipping until that terminator,
// while a finished one goes to decode_frame with the inflater kept between messages. Both kinds of
// drop reach the same handler.
std::string_view drop_reason_text(DropReason reason) {
  switch (reason) {
    case DropReason::too_long:
      return "message longer than 10240 bytes";
    case DropReason::bad_header:
      return "bad message header";
    case DropReason::broken_deflate:
      return "broken DEFLATE stream";
    case DropReason::body_too_large:
      return "inflated body longer than 49152 bytes";
  }
  return "dropped";
}

MessageAssembler::MessageAssembler(DropHandler on_drop)
    : on_drop_(std::move(on_drop)), DelayByte(kMaxInboundMessage) {}

void MessageAssembler::drop(DropReason reason, std::size_t size) {
  if (on_drop_) on_drop_(reason, size);
}

std::optional<Message> MessageAssembler::feed(std::span<const std::uint8_t> piece, bool ended_at_marker) {
  // Comparing with the free space avoids an overflowing sum, and the position never passes the
  // buffer size. A message that fills the buffer exactly still fits.
  if (!skipping_ && piece.size() > DelayByte.size() - nDelayBytePos) {
    // Does not fit: report it now and skip up to its terminator.
    skipping_ = true;
    skipped_ = nDelayBytePos;
    nDelayBytePos = 0;
    // The size reported is what has arrived so far, not the full message. This piece is added to
    // skipped_ only in the block below.
    drop(DropReason::too_long, skipped_ + piece.size());
  }
  if (skipping_) {
    skipped_ += piece.size();
    if (ended_at_marker) {
      skipping_ = false;
      skipped_ = 0;
    }
    return std::nullopt;
  }
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!piece.empty()) std::memcpy(DelayByte.data() + nDelayBytePos, piece.data(), piece.size());
  nDelayBytePos += piece.size();
  if (!ended_at_marker) return std::nullopt;
  const std::size_t length = nDelayBytePos;
  // Cleared before decoding, so the next message starts at the front even if this one is dropped;
  // the bytes themselves stay in place for complete.
  nDelayBytePos = 0;
  return complete(length);
}

std::optional<Message> MessageAssembler::complete(std::size_t length) {
  DropReason why = DropReason::bad_header;
  auto message = decode_frame(std::span<const std::uint8_t>(DelayByte.data(), length), inflater_, &why);
  if (!message) drop(why, length);
  return message;
}

}  // namespace gostop::net
