// Splitting a byte stream into frames at the terminator.
#include <algorithm>

#include "net/codec/wire.h"

namespace gostop::net {

std::vector<Bytes> FrameSplitter::feed(std::span<const std::uint8_t> data) {
  std::vector<Bytes> frames;
  const std::size_t keep = kTerminator.size() - 1;  // a terminator may straddle two feeds
  // Where the previous feed stopped looking; the last few bytes are looked at again.
  std::size_t from = buffer_.size() > keep ? buffer_.size() - keep : 0;
  buffer_.insert(buffer_.end(), data.begin(), data.end());
  std::size_t start = 0;  // first byte of the frame being looked at
  for (;;) {
    const auto hit = std::search(buffer_.begin() + static_cast<std::ptrdiff_t>(std::max(from, start)),
                                 buffer_.end(), kTerminator.begin(), kTerminator.end());
    if (hit == buffer_.end()) break;
    const auto end = static_cast<std::size_t>(hit - buffer_.begin());
    if (discarding_ || end - start > max_frame_) {
      if (!discarding_) ++oversized_;
      discarding_ = false;
    } else {
      frames.emplace_back(buffer_.begin() + static_cast<std::ptrdiff_t>(start), hit);
    }
    start = end + kTerminator.size();
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start));
  // An unfinished frame that is already too long is not kept: only its last bytes, which may begin
  // the terminator, stay, and the rest of the frame is skipped as it arrives.
  if (buffer_.size() > max_frame_ + keep || (discarding_ && buffer_.size() > keep)) {
    if (!discarding_) ++oversized_;
    discarding_ = true;
    buffer_.erase(buffer_.begin(), buffer_.end() - static_cast<std::ptrdiff_t>(std::min(keep, buffer_.size())));
  }
  return frames;
}

}  // namespace gostop::net
