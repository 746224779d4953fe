/*
 * Checks filter numbers and writes the chosen filter fields into a URL as query parameters.
 * GraphQuery::Append passes the URL and the "first" flag through small helpers that all end in
 * AppendParameter, which picks the separator. Values are escaped before they get there, because
 * AppendParameter escapes only the name.
 */
#include "kit/graph/graph_filters.h"

#include "core/result/preconditions.h"
#include "core/text/string_util.h"

namespace kavrik::kit::graph {

// Both checks run before the return, so -1,-5 is reported for each rule it breaks. 3,-1 is
// accepted as open-ended; 5,5 is refused and the range stays 0,0.
FilterRange::FilterRange(std::int32_t start, std::int32_t end) {
  const bool startValid =
      core::Preconditions::True(start >= 0, "Filter range start values must be greater than or equal to 0.")
          .
          operator bool();
  const bool orderValid =
      core::Preconditions::True(start < end || end == -1,
                                "Filter range start values must be less than end values (with the exception "
                                "of end=-1).")
          .
          operator bool();
  if (!startValid || !orderValid) return;
  start_ = start;
  end_ = end;
}

std::string FilterRange::ToString() const { return std::to_string(start_) + "," + std::to_string(end_); }

FilterLimit::FilterLimit(std::int32_t limit) {
  if (core::Preconditions::True(limit >= -1, "Limits must be greater than or equal to -1.")) limit_ = limit;
}

bool FilterCommon::IsValid() const {
  // A namespace without attributes is valid; attributes without a namespace are not.
  const bool hasAttributes = NameAdditionAttributes() && !NameAdditionAttributes()->empty();
  return !hasAttributes || (NameAdditionNamespace() && !NameAdditionNamespace()->empty());
}

std::string GraphQuery::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because a negative char would give a negative index into kHex. A space (0x20)
    // becomes "%20", and the byte 0xC3 becomes "%C3".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

void GraphQuery::AppendParameter(std::string& url, bool& first, std::string_view name,
                                 std::string_view value) {
  // The caller sets first to true for a URL without a query and passes the same flag to each later
  // call.
  url += first ? '?' : '&';
  first = false;
  url += Escape(name);
  url += '=';
  url += value;
}

namespace {

// AppendFilterRangeTuple: ranges travel unescaped.
void AppendRange(std::string& url, bool& first, std::string_view name,
                 const std::optional<FilterRange>* range) {
  // Two levels of absence: a null pointer means the operation did not choose the field, an empty
  // optional that the filter left it unset.
  if (range != nullptr && *range) GraphQuery::AppendParameter(url, first, name, (*range)->ToString());
}

// AppendTuple: one "appId,playerId" parameter per player, each part escaped.
void AppendPlayers(std::string& url, bool& first, std::string_view name,
                   const std::optional<PidList>* players, const std::string& appId) {
  if (players == nullptr || !*players) return;
  // The name is repeated for each player: app 12 with players 5 and 6 gives "to=12,5&to=12,6". An
  // empty list writes nothing.
  for (const Pid& pid : **players) {
    GraphQuery::AppendParameter(url, first, name,
                                GraphQuery::Escape(appId) + "," + GraphQuery::Escape(pid.ToString()));
  }
}

template <typename T>
void AppendTypes(std::string& url, bool& first, const std::optional<std::vector<T>>* types) {
  if (types == nullptr || !*types) return;
  for (const T& type : **types)
    GraphQuery::AppendParameter(url, first, "type", GraphQuery::Escape(type.ToString()));
}

}  // namespace

void GraphQuery::Append(std::string& url, bool& first, const std::string& appId) const {
  AppendRange(url, first, "age", age_);
  AppendRange(url, first, "page", page_);
  if (limit_ != nullptr && *limit_) AppendParameter(url, first, "limit", Escape((*limit_)->ToString()));
  AppendPlayers(url, first, "to", to_, appId);
  AppendPlayers(url, first, "from", from_, appId);
  // The first star follows the pointer, the second opens the optional. All writes no parameter,
  // the same as an unset field.
  if (viewed_ != nullptr && *viewed_ && **viewed_ != ViewedStatus::All) {
    AppendParameter(url, first, "viewed", **viewed_ == ViewedStatus::Viewed ? "1" : "0");
  }
  if (direction_ != nullptr && *direction_ && **direction_ != graph::Direction::All) {
    // Incoming becomes "to=me" and Outgoing "from=me".
    AppendParameter(url, first, **direction_ == graph::Direction::Incoming ? "to" : "from", "me");
  }
  // Both kinds share the name "type". Once link types were chosen, even unset ones, bond types are
  // not looked at.
  if (linkTypes_ != nullptr) {
    AppendTypes(url, first, linkTypes_);
  } else {
    AppendTypes(url, first, bondTypes_);
  }
  if (sort_ != nullptr && *sort_) {
    for (const auto& [type, order] : **sort_) {
      // Created descending gives "-created". Ascending gives "+created", sent as "%2Bcreated",
      // since a bare "+" in a query is often read as a space.
      const std::string value = std::string(order == SortOrder::Ascending ? "+" : "-") +
                                core::StringUtil::ToLowerInvariant(kSortTypeNames.Name(type));
      AppendParameter(url, first, "sort", Escape(value));
    }
  }
  const auto& attributes = filter_.NameAdditionAttributes();
  if (attributes && !attributes->empty()) {
    // Namespace "ns" with attributes "a" and "b" gives "name,ns,a,b". Here the commas are escaped
    // too, as "%2C", unlike those between app and player id.
    std::string value = "name," + filter_.NameAdditionNamespace().value_or("");
    for (const std::string& attribute : *attributes) value += "," + attribute;
    AppendParameter(url, first, "addition", Escape(value));
  }
  // A parameter of its own, so "addition" can occur twice in one URL.
  if (filter_.IncludePresenceAddition()) AppendParameter(url, first, "addition", "presence");
}

}  // namespace kavrik::kit::graph
