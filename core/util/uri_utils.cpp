/*
 * Takes URIs and query strings apart and puts them together again. UriUtils cuts a URI into base,
 * query and fragment with Split and handles the query as raw text. HttpUtility instead decodes
 * each name and value and collects them in QueryValues, which groups values by name. The two sides
 * split differently: ";" separates items only in GetQueryInfoList.
 */
#include "core/util/uri_utils.h"

#include "core/text/string_util.h"

namespace kavrik::core {

namespace {

// The views point into the string given to Split, which must outlive them.
struct UriParts {
  std::string_view base;
  std::string_view query;     // without "?"
  std::string_view fragment;  // with "#"
  bool hasQuery = false;
};

UriParts Split(std::string_view uri) {
  UriParts parts;
  const std::size_t hash = uri.find('#');
  if (hash != std::string_view::npos) parts.fragment = uri.substr(hash), uri = uri.substr(0, hash);
  const std::size_t question = uri.find('?');
  parts.base = uri.substr(0, question);
  if (question != std::string_view::npos) parts.hasQuery = true, parts.query = uri.substr(question + 1);
  return parts;
}

std::string_view TrimQuestionMarks(std::string_view query) {
  while (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty() && query.back() == '?') query.remove_suffix(1);
  return query;
}

}  // namespace

// Requires a letter, then letters, digits, "+", "-" or "." up to the first colon, and something
// after it. "/a:b" fails on its first character, and "http:" fails because nothing follows.
bool UriUtils::IsAbsolute(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isAlpha(uri[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = uri[i];
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return colon + 1 < uri.size();
}

std::optional<UriUtils::QueryList> UriUtils::GetQueryInfoList(std::string_view uri) {
  if (uri.empty() || !IsAbsolute(uri)) return std::nullopt;
  QueryList list;
  const std::string_view query = TrimQuestionMarks(Split(uri).query);
  std::size_t start = 0;
  // The last item sets start to one past the size, which ends the loop. Reaching start == size
  // only yields an empty item, which is skipped. "a=1&b;;c=" gives ("a", "1"), ("b", "") and ("c",
  // "").
  while (start <= query.size()) {
    std::size_t end = query.find_first_of("&;", start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view item = query.substr(start, end - start);
    if (!item.empty()) {
      const std::size_t equals = item.find('=');
      if (equals == std::string_view::npos)
        list.emplace_back(std::string(item), std::string());
      else
        list.emplace_back(std::string(item.substr(0, equals)), std::string(item.substr(equals + 1)));
    }
    start = end + 1;
  }
  return list;
}

std::string UriUtils::AddQueryInfoList(
    std::string_view uri, const std::vector<std::pair<std::string, std::optional<std::string>>>& pairs) {
  if (uri.empty() || pairs.empty()) return std::string(uri);
  const UriParts parts = Split(uri);
  const std::string_view existing = TrimQuestionMarks(parts.query);
  std::string result(parts.base);
  result += '?';
  result += existing;
  if (!existing.empty()) result += '&';
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) result += '&';
    result += pairs[i].first;
    result += '=';
    result += pairs[i].second.value_or(std::string());
  }
  result += parts.fragment;
  return result;
}

// A repeated name joins the existing entry and keeps that entry's spelling: adding "A" and then
// "a" leaves one entry, "A", with two values.
void QueryValues::Add(std::string name, std::string value) {
  for (auto& [existing, values] : entries_) {
    if (StringUtil::EqualsIgnoreCase(existing, name)) {
      values.push_back(std::move(value));
      return;
    }
  }
  entries_.emplace_back(std::move(name), std::vector<std::string>{std::move(value)});
}

// The pointer leads into entries_, so a later Add may invalidate it; Get and GetValues copy from
// it at once.
const std::vector<std::string>* QueryValues::Find(std::string_view name) const {
  for (const auto& [existing, values] : entries_) {
    if (StringUtil::EqualsIgnoreCase(existing, name)) return &values;
  }
  return nullptr;
}

std::optional<std::string> QueryValues::Get(std::string_view name) const {
  const auto* values = Find(name);
  if (values == nullptr) return std::nullopt;
  std::string joined;
  for (std::size_t i = 0; i < values->size(); ++i) {
    if (i > 0) joined += ',';
    joined += (*values)[i];
  }
  return joined;
}

std::vector<std::string> QueryValues::GetValues(std::string_view name) const {
  const auto* values = Find(name);
  return values == nullptr ? std::vector<std::string>() : *values;
}

std::string HttpUtility::UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // char may be signed; without this conversion a byte of 0x80 or more could give a negative
    // index into kHex. The UTF-8 bytes C3 A9 become "%c3%a9".
    const auto byte = static_cast<unsigned char>(c);
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("-_.!*()").find(c) != std::string_view::npos;
    if (safe) {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string HttpUtility::UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && StringUtil::HexDigitValue(text[i + 1]) >= 0 &&
               StringUtil::HexDigitValue(text[i + 2]) >= 0) {
      // Writes one raw byte, so "%41" gives 4 * 16 + 1 = 65, "A", and a multi-byte UTF-8 character
      // is rebuilt byte by byte. The bounds test above leaves a cut-off "%4" as it is.
      out += static_cast<char>(StringUtil::HexDigitValue(text[i + 1]) * 16 +
                               StringUtil::HexDigitValue(text[i + 2]));
      // Skips the two digits; the loop's own increment passes the "%".
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

QueryValues HttpUtility::ParseQueryString(std::string_view query) {
  QueryValues values;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  if (query.empty()) return values;
  // Splitting at "&" and "=" comes before decoding, so "%26" or "%3D" inside a value stays part of
  // it. "?a=1&A=2&flag" gives "a" the values "1" and "2", and "" the value "flag".
  for (const std::string& item : StringUtil::Split(query, "&")) {
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos) {
      values.Add(std::string(), UrlDecode(item));
    } else {
      values.Add(UrlDecode(std::string_view(item).substr(0, equals)),
                 UrlDecode(std::string_view(item).substr(equals + 1)));
    }
  }
  return values;
}

}  // namespace kavrik::core
