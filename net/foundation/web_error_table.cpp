/*
 * Classifies error texts in two independent ways: which WebError they mean, and whether the
 * failure is low-level enough to repeat at once. Both questions first ask PlatformCode for a
 * number in front of the first comma and fall back to the wording when it reports -1. The code
 * lists and wordings of the two answers are separate, so a newly supported error may need an entry
 * in each.
 */
#include "net/foundation/web_error_table.h"

#include <array>
#include <charconv>

namespace kavrik::net {

namespace {

// substr clamps the length, so a text shorter than the prefix compares unequal instead of reading
// past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

template <std::size_t N>
bool EqualsAny(std::string_view text, const std::array<std::string_view, N>& options) {
  for (const auto option : options) {
    if (text == option) return true;
  }
  return false;
}

template <std::size_t N>
bool StartsWithAny(std::string_view text, const std::array<std::string_view, N>& prefixes) {
  for (const auto prefix : prefixes) {
    if (StartsWith(text, prefix)) return true;
  }
  return false;
}

// Codes without an entry become UnknownError. That includes -1012, which IsRetryableLowLevel still
// accepts, so an unknown type does not imply that a retry is pointless.
WebError FromCode(int code) {
  if (code < -1999) return WebError::UnknownError;
  if (code >= -1205 && code <= -1200) return WebError::SslError;
  switch (code) {
    case -1009:
    case -1005:
    case -1004: return WebError::NoInternet;
    case -1002:
    case -1000: return WebError::BadRequest;
    case -1001: return WebError::Timeout;
    case -1006:
    case -1003: return WebError::NoDns;
    default: return WebError::UnknownError;
  }
}

// Comparison is case-sensitive and sees the whole text. Fixed sentences must match exactly, while
// texts that carry details after a colon are matched by prefix: "Could not resolve host: example"
// gives NoDns.
WebError FromWording(std::string_view text) {
  if (text == "A server with the specified hostname could not be found." ||
      StartsWithAny(text,
                    std::array<std::string_view, 3>{"Could not resolve host:", "Resolving host timed out:",
                                                    "java.net.UnknownHostException:"})) {
    return WebError::NoDns;
  }
  if (EqualsAny(text, std::array<std::string_view, 4>{"No internet connection found.",
                                                      "The Internet connection appears to be offline.",
                                                      "Network is unreachable",
                                                      "Cannot resolve destination host"}) ||
      StartsWith(text, "java.net.NoRouteToHostException:")) {
    return WebError::NoInternet;
  }
  if (text == "timeout exceeded" || text == "Request timeout" ||
      StartsWith(text, "java.net.SocketTimeoutException:")) {
    return WebError::Timeout;
  }
  if (text == "The network connection was lost.") return WebError::NetworkingError;
  return WebError::UnknownError;
}

}  // namespace

// The part before the comma must be a number from end to end. "-1009, The Internet connection
// appears to be offline." gives -1009; "Error 5, retry" gives -1, as does a number too large for
// int or one with a leading space.
int WebErrorTable::PlatformCode(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return -1;
  const std::string_view head = text.substr(0, comma);
  int code = -1;
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), code);
  if (error != std::errc() || end != head.data() + head.size()) return -1;
  return code;
}

WebError WebErrorTable::FromErrorText(const std::optional<std::string>& text) {
  if (!text.has_value() || text->empty()) return WebError::None;
  const int code = PlatformCode(*text);
  // Only negative codes are looked up. With "404, Not Found" the code is 404, so the full text
  // goes on to FromWording, which has no match and returns UnknownError.
  if (code < 0 && code != -1) return FromCode(code);
  return FromWording(*text);
}

bool WebErrorTable::IsRetryableLowLevel(const std::optional<std::string>& text) {
  if (!text.has_value() || text->empty()) return false;
  const int code = PlatformCode(*text);
  // Once a code is found it decides alone and the wording is not consulted: -1200 and -1205 are
  // both inside the accepted range, while -1001 ends in false.
  if (code != -1) {
    if (code >= -1205 && code <= -1200) return true;
    switch (code) {
      case -1013:
      case -1012:
      case -1009:
      case -1008:
      case -1006:
      case -1005:
      case -1004:
      case -1003: return true;
      default: return false;
    }
  }
  return *text == "The network connection was lost." ||
         *text == "An SSL error has occurred and a secure connection to the server cannot be made." ||
         StartsWithAny(*text, std::array<std::string_view, 2>{"javax.net.ssl.SSLHandshakeException:",
                                                              "javax.net.ssl.SSLException: SSL handshake"});
}

}  // namespace kavrik::net
