/*
 * Turns requests into length-prefixed frames and received bodies, without their prefix, into
 * responses. FormatRequest passes the length from SetSizeBytes to the frame through the member
 * sizeBytes_, so calls on one formatter must not overlap. FormatResponse returns null both for a
 * body without a matching response and for one that fails to decode; the second also goes through
 * ReportParseFailure.
 */
#include "net/protocol/message_formatter.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "core/logging/log.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/json_serializer.h"
#include "net/protocol/message_format_exception.h"
#include "net/protocol/wire_codec.h"

namespace kavrik::net::protocol {
namespace {

// The body as JSON for a log line, or an empty text when it cannot be rendered.
std::string RenderForLog(std::span<const std::uint8_t> body) noexcept {
  // An exception leaving this noexcept function would end the process.
  try {
    return JsonSerializer::Instance().Deserialize(body);
  } catch (...) {
    return {};
  }
}

}  // namespace

MessageFormatter::MessageFormatter(ExceptionReporter reportException)
    : reportException_(std::move(reportException)) {}

std::vector<std::uint8_t> MessageFormatter::FormatRequest(const GameRequest* request) {
  const std::vector<std::uint8_t> body = ByteSerializer::Instance().Serialize(request);
  // Must run before sizeBytes_ is copied below; the length counts the body alone, not the prefix.
  const std::int32_t length = SetSizeBytes(body);
  std::vector<std::uint8_t> frame;
  frame.reserve(static_cast<std::size_t>(length) + SizeBytesLength);
  frame.insert(frame.end(), sizeBytes_.begin(), sizeBytes_.end());
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

std::int32_t MessageFormatter::SetSizeBytes(std::span<const std::uint8_t> bytes) {
  // Checked before the narrowing cast, which would otherwise wrap and announce too short a body.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("A frame body holds at most 2147483647 bytes");
  }
  const auto count = static_cast<std::uint32_t>(bytes.size());
  for (int i = 0; i < SizeBytesLength; ++i) {
    // Most significant byte first: with four size bytes, a count of 300 is stored as 0, 0, 1, 44.
    sizeBytes_[i] = static_cast<std::uint8_t>(count >> (8 * (SizeBytesLength - 1 - i)));
  }
  return static_cast<std::int32_t>(count);
}

std::shared_ptr<GameResponse> MessageFormatter::FormatResponse(std::span<const std::uint8_t> body) const {
  try {
    if (auto response = ByteSerializer::Instance().DeserializeResponse(body)) return response;
    // The body's JSON costs more than the rest: rendered only for a line that is written.
    if (core::Log<MessageFormatter>::Instance().IsEnabled(core::logging::LogLevel::Warn)) {
      // A throw here is caught below, so a body that cannot be rendered is reported as a parse
      // failure instead of this warning.
      const std::string json = JsonSerializer::Instance().Deserialize(body);
      core::Log<MessageFormatter>::Warn(
          "[MessageFormatter]::FormatResponse Could not find response formatter: {0}", json);
    }
  } catch (const std::exception& error) {
    ReportParseFailure(body, error);
  } catch (...) {
    ReportParseFailure(body, std::runtime_error("unknown error"));
  }
  return nullptr;
}

void MessageFormatter::ReportParseFailure(std::span<const std::uint8_t> body,
                                          const std::exception& error) const {
  const bool logged = core::Log<MessageFormatter>::Instance().IsEnabled(core::logging::LogLevel::Error);
  // The reporter gets the message even when error logging is off, so the rendering is skipped only
  // if neither wants it.
  if (!logged && !reportException_) return;
  try {
    const std::string message =
        "[MessageFormatter]::FormatResponse Could not parse response: " + RenderForLog(body) + "\n" +
        wire::DescribeFailure(error);
    // The message is passed as an argument because the braces of its JSON could be taken for
    // placeholders in a format string.
    core::Log<MessageFormatter>::Error("{0}", message);
    if (reportException_) reportException_(std::make_exception_ptr(MessageFormatException(message)));
  } catch (...) {
    // A failing logger or reporter must not turn a bad frame into a thrown one.
  }
}

}  // namespace kavrik::net::protocol
