// Cuts a byte stream into pieces at an end marker, the way the TCP client reports what it receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gostop::platform {

// Each marker in the stream ends one piece; the marker itself is not part of any piece. A piece
// longer than the maximum piece size is reported as chunks of exactly that size with the flag false,
// the last chunk (1 to max bytes) with the flag true; two markers in a row give an empty piece. The
// pieces are the same however the stream is cut into reads: a chunk is only let go once the bytes
// that follow it are known not to start the marker. Bytes still held are at most the maximum piece
// size plus the marker's length less one, plus one read.
class MarkerSplitter {
 public:
  // Receives one piece; returns false to stop the splitter (the receiver has gone away).
  using PieceHandler = std::function<bool(std::span<const std::uint8_t> piece, bool ended_at_marker)>;

  // `marker` must not be empty (an empty one is taken as "<End>"); `max_piece_size` at least 1.
  MarkerSplitter(std::string marker, std::size_t max_piece_size);

  // Appends `data` and reports every piece it completes, oldest first. When `emit` returns false the
  // splitter stops reporting and drops everything it holds.
  void feed(std::span<const std::uint8_t> data, const PieceHandler& emit);

  // Forgets the bytes of an unfinished piece.
  void reset() {
    buffer_.clear();
    scanned_ = 0;
  }
  std::size_t pending() const { return buffer_.size(); }
  const std::string& marker() const { return marker_; }
  std::size_t max_piece_size() const { return max_piece_; }

 private:
  // The length of the longest end of the buffer that is the start of the marker (shorter than it).
  std::size_t marker_prefix_at_end() const;

  std::string marker_;
  std::size_t max_piece_;
  std::vector<std::uint8_t> buffer_;
  std::size_t scanned_ = 0;  // bytes of buffer_ known to hold no whole marker starting there
};

}  // namespace gostop::platform
