// Reassembly of inbound messages from the pieces the TCP component reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/codec/raw_inflater.h"
#include "net/codec/wire.h"

namespace gostop::net {

// Why a message was dropped.
enum class DropReason {
  too_long,       // header and body as received exceed the reassembly buffer
  bad_header,     // not six digits and a '0'/'1' flag (or shorter than a header)
  broken_deflate, // the flagged body is not a complete DEFLATE stream
  body_too_large, // the inflated body exceeds kMaxBody bytes
};

// A short text for the debug line of a dropped message.
std::string_view drop_reason_text(DropReason reason);

// Decodes the bytes of one frame without its terminator, with a reusable inflater: checks the header
// and inflates a flagged body (a flagged header with no body stands for an empty body). nullopt when
// the frame is dropped; `why`, when given, then holds the reason. The one-argument decode_frame of
// wire.h is this with an inflater of its own; a reader of many frames keeps one inflater instead.
std::optional<Message> decode_frame(std::span<const std::uint8_t> frame_without_terminator, RawInflater& inflater,
                                    DropReason* why = nullptr);

// Collects pieces into one message in a buffer of kMaxInboundMessage bytes that is allocated once and
// reused. A piece that ends at the terminator completes the message: its header is checked and its
// body inflated when flagged. A message that does not fit the buffer is dropped as soon as that is
// clear, and the pieces up to its terminator are skipped, so the next message is read cleanly. Every
// drop is reported through the handler given at construction (one call per dropped message).
class MessageAssembler {
 public:
  using DropHandler = std::function<void(DropReason reason, std::size_t size)>;

  explicit MessageAssembler(DropHandler on_drop = {});

  // Takes one piece (without the terminator) and whether it ended at the terminator. Returns the
  // complete message, or nothing while the message is unfinished or when it was dropped.
  std::optional<Message> feed(std::span<const std::uint8_t> piece, bool ended_at_marker);

  // Forgets an unfinished message (and an over-long one being skipped).
  void reset() {
    nDelayBytePos = 0;
    skipping_ = false;
    skipped_ = 0;
  }

  // Bytes of the unfinished message held so far.
  std::size_t pending() const { return nDelayBytePos; }
  // True while the rest of an over-long message is being skipped.
  bool skipping() const { return skipping_; }

 private:
  std::optional<Message> complete(std::size_t length);
  void drop(DropReason reason, std::size_t size);

  DropHandler on_drop_;
  Bytes DelayByte;            // the reassembly buffer: kMaxInboundMessage bytes, allocated once
  std::size_t nDelayBytePos = 0;  // bytes of the current message in DelayByte
  bool skipping_ = false;
  std::size_t skipped_ = 0;   // bytes of the over-long message seen so far
  RawInflater inflater_;
};

}  // namespace gostop::net
