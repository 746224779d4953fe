#include "core/text/string_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kavrik::core {

std::string_view StringUtil::Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string StringUtil::ToLowerInvariant(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

namespace {

int PrimaryWeight(unsigned char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') return 0x200 + (c - 'a');
  if (c >= '0' && c <= '9') return 0x100 + (c - '0');
  if (c < 0x80) return c;
  return 0x300 + c;
}

}  // namespace

int StringUtil::CompareCultureAware(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int pa = PrimaryWeight(static_cast<unsigned char>(a[i]));
    const int pb = PrimaryWeight(static_cast<unsigned char>(b[i]));
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return a[i] >= 'a' && a[i] <= 'z' ? -1 : 1;
  }
  return 0;
}

bool CultureAwareLess::operator()(std::string_view a, std::string_view b) const {
  return StringUtil::CompareCultureAware(a, b) < 0;
}

bool StringUtil::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string> StringUtil::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> StringUtil::Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::optional<unsigned long long> StringUtil::ParseMagnitude(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

namespace {

// Removes "," separators from the integer part; nullopt when one stands where none may.
std::optional<std::string> WithoutThousands(std::string_view body) {
  const std::size_t integerEnd = body.find_first_of(".eE");
  std::string cleaned;
  cleaned.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == ',') {
      if (i >= integerEnd || cleaned.empty()) return std::nullopt;
      continue;
    }
    cleaned += body[i];
  }
  return cleaned;
}

float ToFloat(double value) {
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

std::optional<double> SpecialValue(std::string_view body, bool negative) {
  if (body == "Infinity" || body == "\xE2\x88\x9E") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (body == "NaN") return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

}  // namespace

std::optional<double> StringUtil::ParseFloatCore(std::string_view text, bool anyStyle) {
  text = Trim(text);
  bool negative = false;
  if (anyStyle && text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = Trim(text.substr(1, text.size() - 2));
  }
  if (anyStyle && text.starts_with("\xC2\xA4")) text = Trim(text.substr(2));
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = negative != (text[0] == '-');
    text.remove_prefix(1);
  } else if (anyStyle && !text.empty() && (text.back() == '-' || text.back() == '+')) {
    negative = negative != (text.back() == '-');
    text = Trim(text.substr(0, text.size() - 1));
  }
  if (anyStyle && text.ends_with("\xC2\xA4")) text = Trim(text.substr(0, text.size() - 2));
  if (auto special = SpecialValue(text, negative)) return special;
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
    return std::nullopt;
  const auto body = WithoutThousands(text);
  if (!body) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(body->data(), body->data() + body->size(), value);
  if (end != body->data() + body->size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone: decide between overflow and underflow by the exponent.
    const std::size_t e = body->find_first_of("eE");
    const bool tiny = e != std::string::npos && body->find('-', e) != std::string::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> StringUtil::TryParseDouble(std::string_view text) {
  return ParseFloatCore(text, false);
}

std::optional<float> StringUtil::TryParseFloat(std::string_view text) {
  const auto value = ParseFloatCore(text, false);
  if (!value) return std::nullopt;
  return ToFloat(*value);
}

int StringUtil::ParseInt(std::string_view text, int defaultValue) {
  return TryParseInvariant<int>(text).value_or(defaultValue);
}

float StringUtil::ParseFloat(std::string_view text, float defaultValue) {
  const auto value = ParseFloatCore(text, true);
  return value ? ToFloat(*value) : defaultValue;
}

bool StringUtil::ParseBool(std::string_view text, bool defaultValue) {
  const std::string_view trimmed = Trim(text);
  if (EqualsIgnoreCase(trimmed, "true")) return true;
  if (EqualsIgnoreCase(trimmed, "false")) return false;
  return defaultValue;
}

}  // namespace kavrik::core
