// The message path against bare zlib: framing and compressing a typical request, and reassembling,
// inflating and decoding typical replies, beside inflating the same bytes with zlib alone.
// After the run it prints the time per message of each inbound path and its ratio to the bare inflate.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "net/codec/byte_buffer.h"
#include "net/codec/command_table.h"
#include "net/codec/message_assembler.h"
#include "net/codec/pkmaker.h"
#include "net/codec/raw_deflater.h"
#include "net/codec/reply.h"
#include "net/codec/wire.h"

namespace {

using namespace gostop::net;

struct Sample {
  std::string name;
  std::string code;
  Bytes body;   // the reply body: result, count, payload
  bool records;
};

Bytes text_body(std::string_view text) {
  Bytes body{0, 0, 0};
  const Bytes t = utf16le_encode(text);
  body.insert(body.end(), t.begin(), t.end());
  return body;
}

// Twenty inventory-like records: an id, a kind, a 20-unit title, a flag.
Bytes list_body() {
  ByteBuffer b;
  PKMAKER::make_Byte(b, 0);
  PKMAKER::make_short(b, 20);
  for (int i = 0; i < 20; ++i) {
    PKMAKER::make_Long(b, 100000 + i);
    PKMAKER::make_int(b, i % 4);
    std::u16string title = u"무료 충전 보상 " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    title.resize(20, u'\0');
    PKMAKER::make_CharArray(b, title);
    PKMAKER::make_Bool(b, i % 2 == 0);
  }
  const auto bytes = b.unread();
  return Bytes(bytes.begin(), bytes.end());
}

const std::vector<Sample>& samples() {
  static const std::vector<Sample> all = [] {
    std::string deal;
    for (int i = 0; i < 28; ++i) deal += std::to_string((i * 7) % 48) + "|";
    return std::vector<Sample>{
        {"card_play", std::string(code_of(Msg::PutCard)), text_body("100234|12|-1|33|41|-1|-1|"), false},
        {"deal", std::string(code_of(Msg::DivideCard)), text_body("100234|" + deal), false},
        {"list20", std::string(code_of(Msg::InventoryList)), list_body(), true},
    };
  }();
  return all;
}

// The piece the TCP component reports: the whole frame without its terminator.
Bytes piece_of(const Sample& s) {
  Bytes frame = encode_frame(s.code + "1", s.body);
  frame.resize(frame.size() - kTerminator.size());
  return frame;
}

// A card-play request as the connection sends it: UTF-16LE, raw DEFLATE with the connection's
// reusable compressor, header and terminator.
void BM_RequestFrame(benchmark::State& state) {
  const std::string body = join_fields({"100234", "1203", "2", "33", "-1"});
  RawDeflater deflater;
  for (auto _ : state) benchmark::DoNotOptimize(encode_frame(header_of(Msg::PutCard), utf16le_encode(body), deflater));
}
BENCHMARK(BM_RequestFrame);

// Reassembly, inflation, the reply head, and reading the payload the way a handler does.
void BM_Inbound(benchmark::State& state) {
  const Sample& s = samples()[static_cast<std::size_t>(state.range(0))];
  const Bytes piece = piece_of(s);
  MessageAssembler assembler;
  ByteBuffer buffer;
  for (auto _ : state) {
    auto message = assembler.feed(piece, true);
    buffer.reset();
    buffer.put(message->body);
    stCOMMAND head;
    head.recv(buffer);
    if (s.records) {
      for (int i = 0; i < head.usnCount; ++i) {
        benchmark::DoNotOptimize(PKMAKER::get_Long(buffer));
        benchmark::DoNotOptimize(PKMAKER::get_Int(buffer));
        benchmark::DoNotOptimize(char_array_text(PKMAKER::get_CharArray(buffer, 20)));
        benchmark::DoNotOptimize(PKMAKER::get_Bool(buffer));
      }
    } else {
      R_STRING text;
      text.recv(buffer);
      auto fields = split_fields(text.strMsg);
      for (const auto& f : fields) benchmark::DoNotOptimize(parse_int64(f));
    }
  }
  state.SetLabel(s.name);
}
BENCHMARK(BM_Inbound)->DenseRange(0, 2);

// zlib alone: raw inflate of the same compressed body into a ready buffer.
void BM_BareRawInflate(benchmark::State& state) {
  const Sample& s = samples()[static_cast<std::size_t>(state.range(0))];
  const Bytes piece = piece_of(s);
  Bytes out(kMaxBody);
  for (auto _ : state) {
    z_stream zs{};
    inflateInit2(&zs, -15);
    zs.next_in = const_cast<Bytef*>(piece.data() + kHeaderSize);
    zs.avail_in = static_cast<uInt>(piece.size() - kHeaderSize);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    benchmark::DoNotOptimize(inflate(&zs, Z_FINISH));
    inflateEnd(&zs);
  }
  state.SetLabel(s.name);
}
BENCHMARK(BM_BareRawInflate)->DenseRange(0, 2);

// zlib's uncompress of the same body with the zlib wrapper.
void BM_BareUncompress(benchmark::State& state) {
  const Sample& s = samples()[static_cast<std::size_t>(state.range(0))];
  Bytes packed(compressBound(static_cast<uLong>(s.body.size())));
  uLongf packed_len = static_cast<uLongf>(packed.size());
  compress(packed.data(), &packed_len, s.body.data(), static_cast<uLong>(s.body.size()));
  Bytes out(kMaxBody);
  for (auto _ : state) {
    uLongf out_len = static_cast<uLongf>(out.size());
    benchmark::DoNotOptimize(uncompress(out.data(), &out_len, packed.data(), packed_len));
  }
  state.SetLabel(s.name);
}
BENCHMARK(BM_BareUncompress)->DenseRange(0, 2);

// Prints the usual table and keeps each run's time per iteration for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration) ns_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  void print_ratios() const {
    std::printf("\nns per message (inbound path / bare raw inflate / uncompress, ratio to raw inflate):\n");
    for (std::size_t i = 0; i < samples().size(); ++i) {
      std::string arg = "/";
      arg += std::to_string(i);
      const double inbound = lookup("BM_Inbound" + arg);
      const double raw = lookup("BM_BareRawInflate" + arg);
      const double plain = lookup("BM_BareUncompress" + arg);
      if (inbound <= 0 || raw <= 0) continue;
      std::printf("  %-10s %9.0f %9.0f %9.0f   %.2fx\n", samples()[i].name.c_str(), inbound, raw, plain,
                  inbound / raw);
    }
    const double request = lookup("BM_RequestFrame");
    if (request > 0) std::printf("  request frame (UTF-16LE + raw deflate): %.0f ns\n", request);
  }

 private:
  double lookup(const std::string& name) const {
    const auto it = ns_.find(name);
    return it == ns_.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
