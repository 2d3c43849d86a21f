#include "platform/tcp/marker_splitter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gostop::platform {

MarkerSplitter::MarkerSplitter(std::string marker, std::size_t max_piece_size)
    : marker_(marker.empty() ? std::string("<End>") : std::move(marker)),
      max_piece_(std::max<std::size_t>(max_piece_size, 1)) {}

std::size_t MarkerSplitter::marker_prefix_at_end() const {
  std::size_t longest = std::min(buffer_.size(), marker_.size() - 1);
  for (std::size_t n = longest; n > 0; --n) {
    if (std::memcmp(buffer_.data() + buffer_.size() - n, marker_.data(), n) == 0) return n;
  }
  return 0;
}

void MarkerSplitter::feed(std::span<const std::uint8_t> data, const PieceHandler& emit) {
  buffer_.insert(buffer_.end(), data.begin(), data.end());
  const auto* marker = reinterpret_cast<const std::uint8_t*>(marker_.data());
  std::size_t start = 0;  // first byte of the current piece in buffer_
  bool receiving = true;

  auto emit_from_start = [&](std::size_t n, bool ended) {
    receiving = emit(std::span<const std::uint8_t>(buffer_.data() + start, n), ended);
    start += n;
  };
  // The bytes up to a marker: max-size chunks, then the rest (possibly empty) as the piece's end.
  auto report_piece = [&](std::size_t length) {
    for (; receiving && length > max_piece_; length -= max_piece_) emit_from_start(max_piece_, false);
    if (receiving) emit_from_start(length, true);
  };
  // Bytes of an unfinished piece: chunks only while more than a whole chunk is known, so the piece
  // keeps at least one byte for its end and comes out the same as if it had arrived at once.
  auto report_chunks = [&](std::size_t known) {
    for (; receiving && known > max_piece_; known -= max_piece_) emit_from_start(max_piece_, false);
  };

  for (;;) {
    auto search_from = buffer_.begin() + static_cast<std::ptrdiff_t>(start + scanned_);
    scanned_ = 0;
    auto found = std::search(search_from, buffer_.end(), marker, marker + marker_.size());
    if (found == buffer_.end()) break;
    report_piece(static_cast<std::size_t>(found - buffer_.begin()) - start);
    start += marker_.size();
    if (!receiving) break;
  }
  if (receiving) {
    std::size_t held = buffer_.size() - start;
    report_chunks(held - std::min(held, marker_prefix_at_end()));
  }
  if (!receiving) {
    reset();
    return;
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start));
  // A marker can only start in the last (marker length - 1) bytes of what is held.
  scanned_ = buffer_.size() >= marker_.size() ? buffer_.size() - marker_.size() + 1 : 0;
}

}  // namespace gostop::platform
