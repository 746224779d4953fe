// Feeds arbitrary bytes to the frame cutter, in chunks whose sizes come from the input, and
// decodes every cut body as a response; also decodes the input after its first 4 bytes as one
// body of each union, and renders it to JSON as log lines do.
// A response that decodes must encode and decode again to an equal object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/quiet_logging.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/json_serializer.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/message_union.h"
#include "net/protocol/msg_pack_parser.h"

namespace {

using namespace kavrik::net::protocol;

void CheckRoundTrip(const std::shared_ptr<GameResponse>& response) {
  if (response == nullptr) return;
  const auto bytes = ByteSerializer::Instance().Serialize(response.get());
  const auto again = ByteSerializer::Instance().DeserializeResponse(bytes);
  if (again == nullptr || !Equals(*response, *again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const MessageFormatter formatter;

  // The seeds are whole frames: their bodies start after the length prefix.
  const auto body =
      size >= MessageFormatter::SizeBytesLength ? input.subspan(MessageFormatter::SizeBytesLength) : input;
  CheckRoundTrip(formatter.FormatResponse(body));
  try {
    ByteSerializer::Instance().DeserializeRequest(body);
  } catch (...) {
    // Undecodable requests are expected; only crashes and leaks count.
  }
  // The JSON rendering that log lines of undecodable frames use: once per input, since the
  // formatter renders only for lines that are written.
  try {
    JsonSerializer::Instance().Deserialize(body);
  } catch (...) {
  }

  MsgPackParser parser;
  const std::size_t step = size == 0 ? 1 : 1 + data[0] % 64;
  for (std::size_t at = 0; at < size; at += step) {
    for (const auto& message : parser.ParseMessage(input.subspan(at, std::min(step, size - at)))) {
      CheckRoundTrip(formatter.FormatResponse(message.Bytes));
    }
  }
  return 0;
}
