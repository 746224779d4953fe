// MessageFormatter: turns a request into the bytes of one frame and a received frame body into a
// response, through ByteSerializer::Instance().
//
// A frame is a 4-byte big-endian body length (SizeBytesLength) followed by the body, one union
// envelope. FormatRequest catches nothing: an encoding error reaches the caller and nothing is
// sent. FormatResponse never throws and never affects the frames after it:
// - a nil envelope, an unknown key or a nil body logs the warning
//   "[MessageFormatter]::FormatResponse Could not find response formatter: <body as JSON>";
// - a body that cannot be decoded logs the error
//   "[MessageFormatter]::FormatResponse Could not parse response: <body as JSON>\n<description>"
//   (the JSON empty when the body cannot be rendered either) and hands a MessageFormatException
//   carrying that text to the exception reporter;
// and both yield nullptr.
//
// The exception reporter is the crash reporter's LogException, given by whoever owns the
// formatter (the socket service); without one, failures are only logged.
//
// One per socket service. FormatRequest writes the shared scratch length, so requests are
// formatted on one thread (the main thread); FormatResponse keeps no state and may run anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"

namespace kavrik::net::protocol {

class MessageFormatter {
 public:
  static constexpr int SizeBytesLength = 4;

  using ExceptionReporter = std::function<void(const std::exception_ptr& error)>;

  explicit MessageFormatter(ExceptionReporter reportException = {});

  // The complete frame: length prefix and envelope (a null request travels as nil).
  std::vector<std::uint8_t> FormatRequest(const GameRequest* request);
  std::vector<std::uint8_t> FormatRequest(const GameRequest& request) { return FormatRequest(&request); }

  // One frame body, without its length prefix; bytes after the envelope are ignored.
  std::shared_ptr<GameResponse> FormatResponse(std::span<const std::uint8_t> body) const;

  // Writes the byte count of `bytes` into the scratch length, most significant byte first, and
  // returns it.
  std::int32_t SetSizeBytes(std::span<const std::uint8_t> bytes);

 private:
  void ReportParseFailure(std::span<const std::uint8_t> body, const std::exception& error) const;

  std::array<std::uint8_t, SizeBytesLength> sizeBytes_{};
  ExceptionReporter reportException_;
};

}  // namespace kavrik::net::protocol
