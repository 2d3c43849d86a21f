// Raw DEFLATE of message bodies through zlib.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

#include "net/codec/raw_deflater.h"
#include "net/codec/wire.h"

namespace gostop::net {
namespace {

constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 8;

bool contains_terminator(const Bytes& data) {
  return std::search(data.begin(), data.end(), kTerminator.begin(), kTerminator.end()) != data.end();
}

// The parameters tried in turn until the output holds no terminator. Compressed output almost never
// does; when it happens, another level or strategy gives different bytes.
constexpr std::array<std::pair<int, int>, 5> kAttempts{{{Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY},
                                                        {Z_BEST_SPEED, Z_DEFAULT_STRATEGY},
                                                        {Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY},
                                                        {Z_DEFAULT_COMPRESSION, Z_FILTERED},
                                                        {Z_DEFAULT_COMPRESSION, Z_HUFFMAN_ONLY}}};

// One pass over `data` with a stream already set to the wanted parameters; empty on a zlib failure.
Bytes run_deflate(z_stream& zs, std::span<const std::uint8_t> data) {
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  if (::deflate(&zs, Z_FINISH) != Z_STREAM_END) return {};
  out.resize(zs.total_out);
  return out;
}

}  // namespace

struct RawDeflater::State {
  z_stream zs{};
  bool ready = false;
};

RawDeflater::RawDeflater() : state_(std::make_unique<State>()) {
  state_->ready = deflateInit2(&state_->zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemLevel,
                               Z_DEFAULT_STRATEGY) == Z_OK;
}

RawDeflater::~RawDeflater() {
  if (state_->ready) deflateEnd(&state_->zs);
}

Bytes RawDeflater::deflate(std::span<const std::uint8_t> data) {
  if (!state_->ready || data.size() > std::numeric_limits<uInt>::max() / 2) return {};
  z_stream& zs = state_->zs;
  Bytes out;
  bool changed = false;
  for (const auto& [level, strategy] : kAttempts) {
    deflateReset(&zs);
    if (level != Z_DEFAULT_COMPRESSION || strategy != Z_DEFAULT_STRATEGY || changed) {
      deflateParams(&zs, level, strategy);
      changed = true;
    }
    out = run_deflate(zs, data);
    if (!contains_terminator(out)) break;
  }
  if (changed) {
    deflateReset(&zs);
    deflateParams(&zs, Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY);
  }
  return out;
}

Bytes deflate_raw(std::span<const std::uint8_t> data) {
  RawDeflater deflater;
  return deflater.deflate(data);
}

}  // namespace gostop::net
