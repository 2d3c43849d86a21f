// Raw INFLATE of message bodies through zlib, with an output cap.
#include <zlib.h>

#include <algorithm>
#include <limits>

#include "net/codec/raw_inflater.h"

namespace gostop::net {
namespace {

constexpr int kRawWindowBits = -15;

}  // namespace

struct RawInflater::State {
  z_stream zs{};
  bool ready = false;
  Bytes scratch;  // grows to the largest body seen (at most the cap and one byte), then is reused
};

RawInflater::RawInflater() = default;

RawInflater::~RawInflater() {
  if (state_ && state_->ready) inflateEnd(&state_->zs);
}

InflateStatus RawInflater::inflate(std::span<const std::uint8_t> in, Bytes& out, std::size_t cap) {
  out.clear();
  if (!state_) {
    state_ = std::make_unique<State>();
    state_->ready = inflateInit2(&state_->zs, kRawWindowBits) == Z_OK;
  }
  if (!state_->ready || in.size() > std::numeric_limits<uInt>::max()) return InflateStatus::broken;
  z_stream& zs = state_->zs;
  Bytes& scratch = state_->scratch;
  inflateReset(&zs);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  // Room for one byte past the cap, so that a stream which would exceed it is recognised.
  const std::size_t limit = cap == std::numeric_limits<std::size_t>::max() ? cap : cap + 1;
  const std::size_t first_size = std::min(limit, std::max<std::size_t>(in.size() * 4, 1024));
  if (scratch.size() < first_size) scratch.resize(first_size);
  std::size_t used = 0;
  for (;;) {
    const std::size_t room = std::min(scratch.size(), limit) - used;
    zs.next_out = scratch.data() + used;
    zs.avail_out = static_cast<uInt>(room);
    const int rc = ::inflate(&zs, Z_NO_FLUSH);
    used += room - zs.avail_out;
    if (used > cap) return InflateStatus::too_large;
    if (rc == Z_STREAM_END) {
      out.assign(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(used));
      return InflateStatus::ok;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) return InflateStatus::broken;  // data, memory or stream error
    if (zs.avail_out != 0) return InflateStatus::broken;  // all input used and the stream has not ended
    // The output is full and within the cap, so the scratch is still below the limit: grow it.
    scratch.resize(std::min(limit, scratch.size() * 2));
  }
}

std::optional<Bytes> inflate_raw(std::span<const std::uint8_t> data, std::size_t cap) {
  RawInflater inflater;
  Bytes out;
  if (inflater.inflate(data, out, cap) != InflateStatus::ok) return std::nullopt;
  return out;
}

}  // namespace gostop::net
