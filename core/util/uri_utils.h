// URI query helpers.
//
// UriUtils works on the raw query of an absolute URI (one with a scheme): nothing is percent-
// decoded or encoded. GetQueryInfoList splits the query (after its "?", before any "#") at "&"
// and ";" into non-empty items, each at its first "=" into key and value (value empty without
// "="). AddQueryInfoList appends pairs as "k=v" joined by "&" after the existing query (or a new
// "?"), a null value as "".
//
// HttpUtility follows the published URL-encoding rules: UTF-8 bytes, "%xx" with lower-case
// digits, "+" for a blank in form encoding. ParseQueryString ignores a leading "?", splits at
// "&", decodes names and values, and keeps every value of a repeated name (an item without "="
// is a value without a name, kept under ""); names compare
// without regard to ASCII letter case, as the platform's collection does.
// HtmlEncode escapes the five special characters (< > " ' &; the apostrophe as "&#39;"); HtmlDecode
// replaces the HTML 4 named entities and the numeric references ("&#233;", "&#xE9;") of Unicode
// scalar values, and leaves every other "&" sequence as it is.
//
// Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrik::core {

class UriUtils {
 public:
  using QueryList = std::vector<std::pair<std::string, std::string>>;

  // nullopt for an empty or relative URI.
  static std::optional<QueryList> GetQueryInfoList(std::string_view uri);
  // The URI unchanged for an empty URI or no pairs.
  static std::string AddQueryInfoList(
      std::string_view uri, const std::vector<std::pair<std::string, std::optional<std::string>>>& pairs);

  static bool IsAbsolute(std::string_view uri);
};

// A query's names with all their values, in first-appearance order.
class QueryValues {
 public:
  void Add(std::string name, std::string value);
  // The values of a name joined by ",", as the platform's collection reads; nullopt when missing.
  std::optional<std::string> Get(std::string_view name) const;
  std::vector<std::string> GetValues(std::string_view name) const;
  const std::vector<std::pair<std::string, std::vector<std::string>>>& Entries() const { return entries_; }
  std::size_t Count() const { return entries_.size(); }

 private:
  const std::vector<std::string>* Find(std::string_view name) const;
  std::vector<std::pair<std::string, std::vector<std::string>>> entries_;
};

class HttpUtility {
 public:
  static std::string UrlEncode(std::string_view text);
  // Invalid "%" sequences stay as they are.
  static std::string UrlDecode(std::string_view text);
  static QueryValues ParseQueryString(std::string_view query);
  static std::string HtmlEncode(std::string_view text);
  static std::string HtmlDecode(std::string_view text);
};

}  // namespace kavrik::core
