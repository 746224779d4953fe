/*
 * Reads typed values out of JSON maps and writes them back. Readers treat a missing key as an
 * ordinary case and give an absent value, an empty list or zero, while number texts that do not
 * parse are logged and replaced or dropped. Prices pass through three steps, Trim, TakeSign and
 * PlainDigits, before conversion. The Value functions at the end build the JSON for optional
 * fields.
 */
#include "payments/map_fields.h"

#include <cctype>
#include <cstdlib>

#include "core/text/convert_invariant.h"
#include "core/util/collections_util.h"

namespace kavrik::payments {
namespace {

// Only narrows the view and copies nothing. The cast is needed because isspace is undefined for
// negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Removes one sign from either end; false when both ends carry one.
bool TakeSign(std::string_view& text, bool& negative) {
  auto isSign = [](char c) { return c == '-' || c == '+'; };
  const bool leading = !text.empty() && isSign(text.front());
  // The size test keeps a lone "-" from counting at both ends; it is taken as leading, and the
  // empty rest then fails in PlainDigits.
  const bool trailing = text.size() > 1 && isSign(text.back());
  if (leading && trailing) return false;
  if (leading) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (trailing) {
    negative = text.back() == '-';
    text.remove_suffix(1);
  }
  return true;
}

// Digits with separators before the point, digits after; at least one digit overall.
std::optional<std::string> PlainDigits(std::string_view text) {
  // "1,234.50" becomes "1234.50". Group sizes are not checked, so "1,2,3" gives "123", but a comma
  // before the first digit or after the point is refused.
  std::string digits;
  bool seenPoint = false;
  bool anyDigit = false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      anyDigit = true;
    } else if (c == ',' && !seenPoint && anyDigit) {
      continue;
    } else if (c == '.' && !seenPoint) {
      digits += c;
      seenPoint = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  return digits;
}

}  // namespace

Text ReadText(const core::JsonObject& map, std::string_view key) {
  const core::JsonValue* value = map.Find(key);
  // Tested here because GetString's default could not tell a missing key from an empty text.
  if (value == nullptr || value->IsNull()) return std::nullopt;
  return core::CollectionsUtil::GetString(map, key, std::string());
}

Text ReadStringOnly(const core::JsonObject& map, std::string_view key) {
  const core::JsonValue* value = map.Find(key);
  const std::string* text = value != nullptr ? value->GetIf<std::string>() : nullptr;
  if (text == nullptr) return std::nullopt;
  return *text;
}

std::optional<double> ParseInvariantDecimal(std::string_view text) {
  // White space goes first so that the sign is at the very end of the text: " 5- " gives -5. A
  // space between sign and digits, as in "- 5", is refused.
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative)) return std::nullopt;
  const std::optional<std::string> digits = PlainDigits(text);
  if (!digits) return std::nullopt;
  // strtod would stop quietly at stray characters, so PlainDigits must have approved the whole
  // text first.
  const double magnitude = std::strtod(digits->c_str(), nullptr);
  return negative ? -magnitude : magnitude;
}

double ReadDecimal(const core::JsonObject& map, std::string_view key, core::logging::LoggerBase& log) {
  // A missing key therefore yields 0 without a log entry, unlike a text that does not parse.
  const std::string text = core::CollectionsUtil::GetString(map, key, "0");
  if (const std::optional<double> amount = ParseInvariantDecimal(text)) return *amount;
  log.Error("Could not convert {0} to decimal", text);
  return 0;
}

AdjustmentList ReadAdjustments(const core::JsonObject& map, std::string_view key,
                               core::logging::LoggerBase& log) {
  AdjustmentList adjustments;
  const core::JsonObject* source = core::CollectionsUtil::GetDictionary(map, key);
  if (source == nullptr) return adjustments;
  // The try block sits inside the callback, so one bad entry is dropped and the rest are still
  // read.
  core::CollectionsUtil::SafeForEach(source, [&](const std::string& name, const core::JsonValue& amount) {
    try {
      adjustments.emplace_back(name, core::ConvertInvariant::To<std::int64_t>(amount));
    } catch (const std::exception& e) {
      log.Error("Adjustment {0} has no whole amount: {1}", name, e.what());
    }
  });
  return adjustments;
}

std::optional<TagList> ReadTags(const core::JsonObject& map, std::string_view key) {
  const core::JsonValue::List* list = core::CollectionsUtil::GetList(map, key);
  // Absent and empty lists stay distinct; TagsValue writes the absent one back as null.
  if (list == nullptr) return std::nullopt;
  return core::CollectionsUtil::ListObjectToListT<std::string>(list, false);
}

core::JsonValue TextValue(const Text& text) { return text ? core::JsonValue(*text) : core::JsonValue(); }

// Absent adjustments become an empty object, not null as with tags.
core::JsonValue AdjustmentsValue(const std::optional<AdjustmentList>& adjustments) {
  core::JsonObject map;
  if (adjustments) {
    for (const auto& [name, amount] : *adjustments) map.Set(name, amount);
  }
  return map;
}

core::JsonValue TagsValue(const std::optional<TagList>& tags) {
  if (!tags) return {};
  core::JsonValue::List list;
  for (const std::string& tag : *tags) list.emplace_back(tag);
  return list;
}

}  // namespace kavrik::payments
