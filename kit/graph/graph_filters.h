// The filters that narrow the graph service's listings and bulk changes, and the query string a
// filter becomes.
//
// Every field is optional. A sequence counts as empty when absent or without elements. IsValid is
// the only check a filter makes on itself (which operation needs a valid filter is the service's
// business); FilterRange and FilterLimit check their numbers when created, log a failed check and
// then hold zeros.
//
// GraphQuery::Append writes, in one fixed order, the parameters of the fields an operation chose
// to send; the first parameter of the URL is introduced by "?", each later one by "&", and the
// "first" state is the caller's. Names and values are percent-encoded (RFC 3986 unreserved
// characters stay), except range values and the comma between app id and player id.
//
// Values; not shared between threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"
#include "kit/graph/graph_types.h"

namespace kavrik::kit::graph {

enum class Direction : std::int32_t { All = 0, Incoming = 1, Outgoing = 2 };
enum class ViewedStatus : std::int32_t { All = 0, Viewed = 1, Unviewed = 2 };
enum class SortType : std::int32_t { From = 0, To = 1, Created = 2, Updated = 3 };
enum class SortOrder : std::int32_t { Ascending = 0, Descending = 1 };

inline constexpr auto kSortTypeNames = core::MakeEnumTable<SortType>({{SortType::From, "From"},
                                                                      {SortType::To, "To"},
                                                                      {SortType::Created, "Created"},
                                                                      {SortType::Updated, "Updated"}});
constexpr const auto& EnumNamesOf(SortType) { return kSortTypeNames; }

class FilterRange {
 public:
  FilterRange() = default;
  // start >= 0, and start < end unless end is -1 (open-ended); a failed check leaves 0,0.
  FilterRange(std::int32_t start, std::int32_t end);
  std::int32_t Start() const { return start_; }
  std::int32_t End() const { return end_; }
  // "start,end".
  std::string ToString() const;

 private:
  std::int32_t start_ = 0;
  std::int32_t end_ = 0;
};

class FilterLimit {
 public:
  FilterLimit() = default;
  // limit >= -1; a failed check leaves 0.
  explicit FilterLimit(std::int32_t limit);
  std::int32_t Limit() const { return limit_; }
  std::string ToString() const { return std::to_string(limit_); }

 private:
  std::int32_t limit_ = 0;
};

using PidList = std::vector<Pid>;
using SortList = std::vector<std::pair<SortType, SortOrder>>;

// Declares a settable optional field: Name() and SetName(value).
#define KAVRIK_GRAPH_FILTER_FIELD(Type, Name)                               \
 public:                                                                    \
  const std::optional<Type>& Name() const { return Name##_; }               \
  void Set##Name(std::optional<Type> value) { Name##_ = std::move(value); } \
                                                                            \
 private:                                                                   \
  std::optional<Type> Name##_;

class FilterCommon {
 public:
  virtual ~FilterCommon() = default;
  // Attributes may only be asked for within a namespace.
  virtual bool IsValid() const;

  KAVRIK_GRAPH_FILTER_FIELD(std::string, NameAdditionNamespace)
  KAVRIK_GRAPH_FILTER_FIELD(std::vector<std::string>, NameAdditionAttributes)
 public:
  bool IncludePresenceAddition() const { return includePresenceAddition_; }
  void SetIncludePresenceAddition(bool value) { includePresenceAddition_ = value; }

 private:
  bool includePresenceAddition_ = false;
};

template <typename T>
class TypesFilterCommon : public FilterCommon {
  KAVRIK_GRAPH_FILTER_FIELD(std::vector<T>, Types)
};

class GetLinksFilter final : public TypesFilterCommon<LinkType> {
  KAVRIK_GRAPH_FILTER_FIELD(graph::Direction, Direction)
  KAVRIK_GRAPH_FILTER_FIELD(graph::ViewedStatus, ViewedStatus)
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Page)
  KAVRIK_GRAPH_FILTER_FIELD(FilterLimit, Limit)
  KAVRIK_GRAPH_FILTER_FIELD(PidList, To)
  KAVRIK_GRAPH_FILTER_FIELD(PidList, From)
  KAVRIK_GRAPH_FILTER_FIELD(SortList, Sort)
};

class GetBondsFilter final : public TypesFilterCommon<BondType> {
  KAVRIK_GRAPH_FILTER_FIELD(graph::ViewedStatus, ViewedStatus)
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Page)
  KAVRIK_GRAPH_FILTER_FIELD(FilterLimit, Limit)
  KAVRIK_GRAPH_FILTER_FIELD(PidList, To)
  KAVRIK_GRAPH_FILTER_FIELD(SortList, Sort)
};

class GetInvitesFilter final : public TypesFilterCommon<BondType> {
  KAVRIK_GRAPH_FILTER_FIELD(graph::Direction, Direction)
  KAVRIK_GRAPH_FILTER_FIELD(graph::ViewedStatus, ViewedStatus)
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Page)
  KAVRIK_GRAPH_FILTER_FIELD(FilterLimit, Limit)
  KAVRIK_GRAPH_FILTER_FIELD(SortList, Sort)
};

class MarkInvitesAsViewedFilter final : public TypesFilterCommon<BondType> {
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(PidList, From)
};

template <typename T>
class MarkRelationshipsAsViewedFilterCommon : public TypesFilterCommon<T> {
 public:
  bool IsValid() const override { return TypesFilterCommon<T>::IsValid() && From() && !From()->empty(); }

  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(PidList, From)
};

class MarkLinksAsViewedFilter final : public MarkRelationshipsAsViewedFilterCommon<LinkType> {};
class MarkBondsAsViewedFilter final : public MarkRelationshipsAsViewedFilterCommon<BondType> {};

template <typename T>
class DeletionFilterCommon : public TypesFilterCommon<T> {
 public:
  bool IsValid() const override { return TypesFilterCommon<T>::IsValid() && HasNonEmptyFilter(); }
  // Age set, or a viewed setting together with types.
  virtual bool HasNonEmptyFilter() const {
    return Age().has_value() || (Viewed().has_value() && this->Types() && !this->Types()->empty());
  }

  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(ViewedStatus, Viewed)
};

class LinkDeletionFilter final : public DeletionFilterCommon<LinkType> {
 public:
  bool HasNonEmptyFilter() const override {
    return DeletionFilterCommon::HasNonEmptyFilter() || (To() && !To()->empty());
  }
  KAVRIK_GRAPH_FILTER_FIELD(PidList, To)
};

class BondDeletionFilter final : public DeletionFilterCommon<BondType> {
 public:
  bool HasNonEmptyFilter() const override {
    return DeletionFilterCommon::HasNonEmptyFilter() || (From() && !From()->empty());
  }
  KAVRIK_GRAPH_FILTER_FIELD(PidList, From)
};

class IncomingInviteDeletionFilter final : public DeletionFilterCommon<BondType> {
 public:
  bool HasNonEmptyFilter() const override {
    return DeletionFilterCommon::HasNonEmptyFilter() || (From() && !From()->empty());
  }
  KAVRIK_GRAPH_FILTER_FIELD(PidList, From)
};

class OutgoingInviteDeletionFilter final : public DeletionFilterCommon<BondType> {
 public:
  bool HasNonEmptyFilter() const override {
    return DeletionFilterCommon::HasNonEmptyFilter() || (To() && !To()->empty());
  }
  KAVRIK_GRAPH_FILTER_FIELD(PidList, To)
};

class UnblockPlayersFilter final : public FilterCommon {
 public:
  bool IsValid() const override { return FilterCommon::IsValid() && ((To() && !To()->empty()) || Age()); }
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(PidList, To)
};

class GetBlockedPlayersFilter final : public FilterCommon {
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Age)
  KAVRIK_GRAPH_FILTER_FIELD(FilterRange, Page)
  KAVRIK_GRAPH_FILTER_FIELD(FilterLimit, Limit)
  KAVRIK_GRAPH_FILTER_FIELD(PidList, To)
  KAVRIK_GRAPH_FILTER_FIELD(SortList, Sort)
};

#undef KAVRIK_GRAPH_FILTER_FIELD

// The fields of one filter that an operation sends; fields not given are not sent. The name and
// presence additions always come from the filter. The referenced fields must outlive Append.
class GraphQuery {
 public:
  explicit GraphQuery(const FilterCommon& filter) : filter_(filter) {}

  GraphQuery& Age(const std::optional<FilterRange>& v) { return Keep(age_, v); }
  GraphQuery& Page(const std::optional<FilterRange>& v) { return Keep(page_, v); }
  GraphQuery& Limit(const std::optional<FilterLimit>& v) { return Keep(limit_, v); }
  GraphQuery& To(const std::optional<PidList>& v) { return Keep(to_, v); }
  GraphQuery& From(const std::optional<PidList>& v) { return Keep(from_, v); }
  GraphQuery& Viewed(const std::optional<ViewedStatus>& v) { return Keep(viewed_, v); }
  GraphQuery& Direction(const std::optional<graph::Direction>& v) { return Keep(direction_, v); }
  GraphQuery& LinkTypes(const std::optional<std::vector<LinkType>>& v) { return Keep(linkTypes_, v); }
  GraphQuery& BondTypes(const std::optional<std::vector<BondType>>& v) { return Keep(bondTypes_, v); }
  GraphQuery& Sort(const std::optional<SortList>& v) { return Keep(sort_, v); }

  // AppendFilterParameters: appends the set fields to `url` in the fixed order.
  void Append(std::string& url, bool& first, const std::string& appId) const;

  // RFC 3986 percent-encoding of everything but letters, digits and "-._~".
  static std::string Escape(std::string_view text);
  // Appends "?name=value" or "&name=value"; the name is escaped, the value written as given.
  static void AppendParameter(std::string& url, bool& first, std::string_view name, std::string_view value);

 private:
  template <typename T>
  GraphQuery& Keep(const T*& field, const T& value) {
    field = &value;
    return *this;
  }

  const FilterCommon& filter_;
  const std::optional<FilterRange>* age_ = nullptr;
  const std::optional<FilterRange>* page_ = nullptr;
  const std::optional<FilterLimit>* limit_ = nullptr;
  const std::optional<PidList>* to_ = nullptr;
  const std::optional<PidList>* from_ = nullptr;
  const std::optional<ViewedStatus>* viewed_ = nullptr;
  const std::optional<graph::Direction>* direction_ = nullptr;
  const std::optional<std::vector<LinkType>>* linkTypes_ = nullptr;
  const std::optional<std::vector<BondType>>* bondTypes_ = nullptr;
  const std::optional<SortList>* sort_ = nullptr;
};

}  // namespace kavrik::kit::graph
