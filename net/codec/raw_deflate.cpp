// Raw DEFLATE and INFLATE of message bodies through zlib.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

#include "net/codec/raw_inflater.h"
#include "net/codec/wire.h"

namespace gostop::net {
namespace {

constexpr int kRawWindowBits = -15;

bool contains_terminator(const Bytes& data) {
  return std::search(data.begin(), data.end(), kTerminator.begin(), kTerminator.end()) != data.end();
}

// One deflate pass at the given level and strategy; empty on a zlib failure.
Bytes deflate_with(std::span<const std::uint8_t> data, int level, int strategy) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, kRawWindowBits, 8, strategy) != Z_OK) return {};
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = ::deflate(&zs, Z_FINISH);
  const std::size_t produced = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

}  // namespace

Bytes deflate_raw(std::span<const std::uint8_t> data) {
  if (data.size() > std::numeric_limits<uInt>::max() / 2) return {};
  // A frame ends at the first "<End>", so a compressed body must not contain those bytes. Compressed
  // output almost never does; when it happens, another level or strategy gives different bytes.
  constexpr std::array<std::pair<int, int>, 5> kAttempts{{{Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY},
                                                          {Z_BEST_SPEED, Z_DEFAULT_STRATEGY},
                                                          {Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY},
                                                          {Z_DEFAULT_COMPRESSION, Z_FILTERED},
                                                          {Z_DEFAULT_COMPRESSION, Z_HUFFMAN_ONLY}}};
  Bytes out;
  for (const auto& [level, strategy] : kAttempts) {
    out = deflate_with(data, level, strategy);
    if (!contains_terminator(out)) break;
  }
  return out;
}

struct RawInflater::State {
  z_stream zs{};
  bool ready = false;
};

RawInflater::RawInflater() : state_(std::make_unique<State>()) {
  state_->ready = inflateInit2(&state_->zs, kRawWindowBits) == Z_OK;
}

RawInflater::~RawInflater() {
  if (state_->ready) inflateEnd(&state_->zs);
}

InflateStatus RawInflater::inflate(std::span<const std::uint8_t> in, Bytes& out, std::size_t cap) {
  out.clear();
  if (!state_->ready || in.size() > std::numeric_limits<uInt>::max()) return InflateStatus::broken;
  z_stream& zs = state_->zs;
  inflateReset(&zs);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  // Room for one byte past the cap, so that a stream which would exceed it is recognised.
  const std::size_t limit = cap == std::numeric_limits<std::size_t>::max() ? cap : cap + 1;
  std::size_t used = 0;
  out.resize(std::min(limit, std::max<std::size_t>(in.size() * 4, 256)));
  for (;;) {
    zs.next_out = out.data() + used;
    zs.avail_out = static_cast<uInt>(out.size() - used);
    const int rc = ::inflate(&zs, Z_NO_FLUSH);
    used = out.size() - zs.avail_out;
    if (used > cap) {
      out.clear();
      return InflateStatus::too_large;
    }
    if (rc == Z_STREAM_END) {
      out.resize(used);
      return InflateStatus::ok;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) break;  // data, memory or stream error
    if (zs.avail_out != 0) break;                // all input used and the stream has not ended
    if (out.size() >= limit) break;              // unreachable: used would exceed the cap
    out.resize(std::min(limit, out.size() * 2));
  }
  out.clear();
  return InflateStatus::broken;
}

std::optional<Bytes> inflate_raw(std::span<const std::uint8_t> data, std::size_t cap) {
  RawInflater inflater;
  Bytes out;
  if (inflater.inflate(data, out, cap) != InflateStatus::ok) return std::nullopt;
  return out;
}

}  // namespace gostop::net
