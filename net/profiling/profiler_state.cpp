/*
 * Copies and clears the counting records that NetworkScopeManager saves, restores and resets.
 * Copying a state duplicates its total and URL infos but only the pointers to its scope infos.
 */
#include "net/profiling/profiler_state.h"

#include "core/util/collection_ops.h"

namespace kavrik::net::profiling {

NetworkTrafficInfo::NetworkTrafficInfo(const NetworkTrafficInfo* source) {
  if (source == nullptr) return;
  IncomingTransferredBytes = source->IncomingTransferredBytes;
  IncomingBytesList = source->IncomingBytesList;
  OutgoingTransferredBytes = source->OutgoingTransferredBytes;
  OutgoingBytesList = source->OutgoingBytesList;
  IncomingTransfers = source->IncomingTransfers;
  OutgoingTransfers = source->OutgoingTransfers;
  transferCallers_ = source->transferCallers_;
}

std::vector<std::string> NetworkTrafficInfo::TransferCallers() const {
  return core::CollectionOps::ToArrayNoLinq(transferCallers_);
}

ProfilerState::ProfilerState(const ProfilerState* source) {
  if (source == nullptr) return;
  // Both states now point at the same scope infos, so later calls and traffic of those scopes show
  // in both.
  if (source->UsedScopeInfos) UsedScopeInfos = *source->UsedScopeInfos;
  if (source->UrlTrafficInfos) {
    UrlTrafficInfos.emplace();
    UrlTrafficInfos->reserve(source->UrlTrafficInfos->size());
    for (const auto& [url, info] : *source->UrlTrafficInfos) {
      UrlTrafficInfos->Add(url, std::make_shared<NetworkTrafficInfo>(info.get()));
    }
  }
  if (source->TotalTrafficInfo)
    TotalTrafficInfo = std::make_shared<NetworkTrafficInfo>(source->TotalTrafficInfo.get());
}

void ProfilerState::Reset() {
  if (UsedScopeInfos) UsedScopeInfos->clear();
  if (UrlTrafficInfos) UrlTrafficInfos->clear();
  // A new object instead of zeroed counters: a result handed out earlier shares the old total and
  // keeps its numbers.
  TotalTrafficInfo = std::make_shared<NetworkTrafficInfo>();
}

}  // namespace kavrik::net::profiling
