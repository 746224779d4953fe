// The traffic profiler's counting records: the counts of one subject (NetworkTrafficInfo), of one
// named scope (NetworkScopeInfo), of one URL (UrlTrafficInfo), and the whole counting state
// (ProfilerState). Only per-URL infos fill the size lists; totals and scopes keep counters.
//
// Plain data, shared by std::shared_ptr between the state and the results made from it; not
// synchronised (NetworkScopeManager guards the state it owns).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kavrik::net::profiling {

class NetworkTrafficInfo {
 public:
  NetworkTrafficInfo() = default;
  // A copy with its own lists and caller set; a null source gives an empty info.
  explicit NetworkTrafficInfo(const NetworkTrafficInfo* source);

  std::uint64_t IncomingTransferredBytes = 0;
  std::vector<std::uint64_t> IncomingBytesList;
  std::uint64_t OutgoingTransferredBytes = 0;
  std::vector<std::uint64_t> OutgoingBytesList;
  std::uint64_t IncomingTransfers = 0;
  std::uint64_t OutgoingTransfers = 0;

  bool IsTrafficDetected() const {
    return IncomingTransferredBytes != 0 || OutgoingTransferredBytes != 0 || IncomingTransfers != 0 ||
           OutgoingTransfers != 0;
  }
  // The callers, in no particular order.
  std::vector<std::string> TransferCallers() const;
  void AddTransferCaller(const std::string& caller) { transferCallers_.insert(caller); }

 private:
  std::unordered_set<std::string> transferCallers_;
};

// A map that lists its entries in insertion order (the order the reports use).
template <typename V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, V>;
  void reserve(std::size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
  }
  std::size_t size() const { return entries_.size(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  V* Find(const std::string& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // Adds the entry unless the key is there.
  void Add(const std::string& key, V value) {
    if (index_.emplace(key, entries_.size()).second) entries_.emplace_back(key, std::move(value));
  }
  typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

struct NetworkScopeInfo {
  explicit NetworkScopeInfo(std::string scopeName) : ScopeName(std::move(scopeName)) {}
  std::string ScopeName;
  std::uint64_t NumberOfCalls = 0;
  std::shared_ptr<NetworkTrafficInfo> TrafficInfo = std::make_shared<NetworkTrafficInfo>();
};

struct UrlTrafficInfo {
  std::string Url;
  std::shared_ptr<NetworkTrafficInfo> TrafficInfo;
};

class ProfilerState {
 public:
  using ScopeMap = InsertionOrderedMap<std::shared_ptr<NetworkScopeInfo>>;
  using UrlMap = InsertionOrderedMap<std::shared_ptr<NetworkTrafficInfo>>;

  // All three unset.
  ProfilerState() = default;
  // Shares the scope infos, copies the URL infos and the total; a null source leaves all unset.
  explicit ProfilerState(const ProfilerState* source);

  void Reset();

  std::optional<ScopeMap> UsedScopeInfos;
  std::optional<UrlMap> UrlTrafficInfos;
  std::shared_ptr<NetworkTrafficInfo> TotalTrafficInfo;
};

}  // namespace kavrik::net::profiling
