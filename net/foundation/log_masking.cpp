/*
 * Masks by copying the input to a new string in one forward scan and putting kMask where a secret
 * value stood. MaskJson does not parse: it takes a quoted string followed by a colon as a member
 * name, which is why it also works on JSON inside free text. MaskText runs MaskJson first and then
 * hands each URL it finds in that output to MaskUrl.
 */
#include "net/foundation/log_masking.h"

#include <array>
#include <cctype>

namespace kavrik::net {

namespace {

constexpr std::array<std::string_view, 5> kSecretNames = {"web_token", "game_token", "vis_token", "hash",
                                                          "token"};
constexpr std::string_view kCollectorPath = "/receiver/v1/http/";

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char holding
    // a non-ASCII byte can have.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The end of the JSON string that starts at `open` (its closing quote), or npos.
std::size_t StringEnd(std::string_view text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // Steps over the escaped character, so the inner quote of "a\"b" does not end the string. A
      // backslash at the very end moves i past the text and the result is npos.
      ++i;
    } else if (text[i] == '"') {
      return i;
    }
  }
  return std::string_view::npos;
}

// The end (one past) of the plain JSON value (number, literal) that starts at `start`.
std::size_t PlainValueEnd(std::string_view text, std::size_t start) {
  std::size_t i = start;
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' &&
         !std::isspace(static_cast<unsigned char>(text[i]))) {
    ++i;
  }
  return i;
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// Appends the masked value of a secret member whose value starts at `value`; returns where the
// copy goes on. Objects and arrays are not secrets' shapes and are left for the scan to walk.
std::size_t MaskValue(std::string_view text, std::size_t value, std::string& out) {
  if (value >= text.size() || text[value] == '{' || text[value] == '[') return value;
  // Both branches give the last character of the value, hence the -1. In {"hash":12} the value
  // starts at 8, PlainValueEnd gives 10, end is 9 and the copy goes on at 10, the brace.
  std::size_t end = text[value] == '"' ? StringEnd(text, value) : PlainValueEnd(text, value) - 1;
  // An unterminated string counts as reaching the end of the text, so all of the rest is masked.
  if (end == std::string_view::npos) end = text.size() - 1;
  // The quotes are added for numbers and literals too, so the output is still a valid JSON value.
  out += '"';
  out += LogMasking::kMask;
  out += '"';
  return end + 1;
}

}  // namespace

bool LogMasking::IsSecretName(std::string_view name) {
  for (const auto secret : kSecretNames) {
    if (EqualsIgnoreCase(name, secret)) return true;
  }
  return false;
}

std::string LogMasking::MaskJson(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  std::size_t i = 0;
  while (i < json.size()) {
    if (json[i] != '"') {
      out += json[i++];
      continue;
    }
    std::size_t close = StringEnd(json, i);
    if (close == std::string_view::npos) close = json.size() - 1;
    // For a lone quote as the last character the length wraps round to npos, which substr clips to
    // an empty name.
    const std::string_view name = json.substr(i + 1, close - i - 1);
    out.append(json.substr(i, close - i + 1));
    i = close + 1;
    const std::size_t colon = SkipSpaces(json, i);
    if (colon >= json.size() || json[colon] != ':' || !IsSecretName(name)) continue;
    const std::size_t value = SkipSpaces(json, colon + 1);
    out.append(json.substr(i, value - i));
    // For an object or array MaskValue returns its start unchanged, so the loop walks into it:
    // {"token":{"hash":"a"}} has only the inner value masked.
    i = MaskValue(json, value, out);
  }
  return out;
}

std::string LogMasking::MaskUrl(std::string_view url) {
  std::string out;
  const std::size_t query = url.find('?');
  // Without a "?" query is npos, and substr then gives the whole URL.
  std::string_view path = url.substr(0, query);
  if (const std::size_t at = path.find(kCollectorPath); at != std::string_view::npos) {
    const std::size_t start = at + kCollectorPath.size();
    const std::size_t end = path.find('/', start);
    out.append(path.substr(0, start));
    // No mask is added when the URL path stops right after the collector path, as there is no
    // segment to hide.
    if (start < path.size()) out += kMask;
    if (end != std::string_view::npos) out.append(path.substr(end));
  } else {
    out.append(path);
  }
  if (query == std::string_view::npos) return out;
  std::string_view rest = url.substr(query);
  std::size_t i = 0;
  while (i < rest.size()) {
    // Each round starts on a separator and ends on the next one or at the end: "?a=1&token=x"
    // becomes "?a=1&token=********". An item without "=" is copied as it is.
    out += rest[i++];  // "?" or "&"
    const std::size_t end = std::min(rest.find('&', i), rest.size());
    const std::string_view item = rest.substr(i, end - i);
    const std::size_t equals = item.find('=');
    if (equals != std::string_view::npos && IsSecretName(item.substr(0, equals))) {
      out.append(item.substr(0, equals + 1));
      out += kMask;
    } else {
      out.append(item);
    }
    i = end;
  }
  return out;
}

std::map<std::string, std::string> LogMasking::MaskHeaders(
    const std::map<std::string, std::string>& headers) {
  std::map<std::string, std::string> masked = headers;
  for (auto& [name, value] : masked) {
    // The whole value goes, including a scheme word such as "Bearer".
    if (EqualsIgnoreCase(name, "Authorization")) value = std::string(kMask);
  }
  return masked;
}

std::string LogMasking::MaskText(std::string_view text) {
  // URLs end at white space; every word that holds "://" is masked as a URL.
  std::string json = MaskJson(text);
  std::string out;
  std::size_t i = 0;
  while (i < json.size()) {
    const std::size_t start = json.find("://", i);
    if (start == std::string::npos) break;
    std::size_t begin = start;
    // Stopping at i keeps the walk back out of text already copied. Quotes bound the word as well,
    // so a URL inside a JSON string is masked without its quotes.
    while (begin > i && !std::isspace(static_cast<unsigned char>(json[begin - 1])) && json[begin - 1] != '"')
      --begin;
    std::size_t end = start;
    while (end < json.size() && !std::isspace(static_cast<unsigned char>(json[end])) && json[end] != '"')
      ++end;
    out.append(json, i, begin - i);
    out += MaskUrl(std::string_view(json).substr(begin, end - begin));
    i = end;
  }
  out.append(json, i, std::string::npos);
  return out;
}

}  // namespace kavrik::net
