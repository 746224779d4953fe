// Cutting and decoding a stream of typical table responses, against plain msgpack-cxx unpacking
// of the same frame bodies in the same run. Both report bytes/s and messages/s.
#include <benchmark/benchmark.h>

#include <msgpack.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "net/protocol/byte_serializer.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/msg_pack_parser.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "table_traffic.h"

namespace kavrik::net::protocol {
namespace {

constexpr std::size_t kChunkSize = 65536;  // the transport's read buffer

// Both span lists point into `bytes`, which must not grow or be copied away from them once they
// are filled. Moving the struct is fine, because a moved vector keeps its buffer.
struct Stream {
  std::vector<std::uint8_t> bytes;
  std::vector<std::span<const std::uint8_t>> chunks;
  std::vector<std::span<const std::uint8_t>> bodies;
};

const Stream& TypicalStream() {
  static const Stream stream = [] {
    Stream s;
    MessageFormatter formatter;
    const auto responses = TypicalResponses();
    // 200 rounds of 32 responses make 6,400 messages.
    for (int round = 0; round < 200; ++round) {
      for (const auto& response : responses) {
        const auto body = ByteSerializer::Instance().Serialize(response.get());
        formatter.SetSizeBytes(body);
        const auto n = static_cast<std::uint32_t>(body.size());
        // Writes the body length high byte first: 300 becomes 0, 0, 1, 44.
        for (int shift = 24; shift >= 0; shift -= 8) s.bytes.push_back(static_cast<std::uint8_t>(n >> shift));
        s.bytes.insert(s.bytes.end(), body.begin(), body.end());
      }
    }
    // Taken only after the last append, since a growing vector may move its buffer and leave
    // earlier spans dangling.
    const std::span<const std::uint8_t> all(s.bytes);
    for (std::size_t at = 0; at < all.size(); at += kChunkSize) {
      // Chunks ignore frame borders, so a frame may be split between two of them and the parser
      // has to carry the first part over. 150,000 bytes would give chunks of 65,536, 65,536 and
      // 18,928.
      s.chunks.push_back(all.subspan(at, std::min(kChunkSize, all.size() - at)));
    }
    for (std::size_t at = 0; at < all.size();) {
      // Each byte is widened before the shift, as a plain byte would be promoted to int and could
      // overflow it at 24 bits.
      const std::size_t n = (std::size_t{all[at]} << 24) | (std::size_t{all[at + 1]} << 16) |
                            (std::size_t{all[at + 2]} << 8) | all[at + 3];
      s.bodies.push_back(all.subspan(at + 4, n));
      at += 4 + n;
    }
    return s;
  }();
  return stream;
}

void Report(benchmark::State& state, const Stream& stream) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.bytes.size()));
  state.counters["messages/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * stream.bodies.size()), benchmark::Counter::kIsRate);
}

void BM_CutAndDecodeTableResponses(benchmark::State& state) {
  const Stream& stream = TypicalStream();
  // Kept across iterations. The stream ends on a frame border, so each pass starts with no partial
  // frame left over.
  MsgPackParser parser;
  const MessageFormatter formatter;
  std::size_t decoded = 0;
  for (auto _ : state) {
    for (const auto& chunk : stream.chunks) {
      for (const auto& message : parser.ParseMessage(chunk)) {
        auto response = formatter.FormatResponse(message.Bytes);
        decoded += response != nullptr;
        benchmark::DoNotOptimize(response);
      }
    }
  }
  // Checked after the loop: every pass must yield exactly 6,400 decoded messages, so a lost frame
  // cannot pass for speed.
  if (decoded != state.iterations() * stream.bodies.size()) state.SkipWithError("a frame did not decode");
  Report(state, stream);
}
BENCHMARK(BM_CutAndDecodeTableResponses);

void BM_PlainMsgpackUnpackOfTheSameBodies(benchmark::State& state) {
  const Stream& stream = TypicalStream();
  for (auto _ : state) {
    for (const auto& body : stream.bodies) {
      // The handle owns the memory of the unpacked objects, so allocating and freeing it is part
      // of the measured time.
      msgpack::object_handle handle =
          msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size());
      benchmark::DoNotOptimize(handle.get());
    }
  }
  Report(state, stream);
}
BENCHMARK(BM_PlainMsgpackUnpackOfTheSameBodies);

}  // namespace
}  // namespace kavrik::net::protocol
