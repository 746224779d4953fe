// The records of storage profiling: what was read and written, in all, per file and per scope of
// code, and a snapshot of the profiler's state.
//
// StorageTransferInfo totals bytes and transfers in each direction, keeps the size of every single
// transfer and the set of calling places; its text is "output={0} bytes ({1} transfers),
// input={2} bytes ({3} transfers), output_average={4} bytes, input_average={5} bytes" (an average
// with no transfers is 0). StorageProfilingResult prints the whole report. Plain values; one
// thread at a time per object (the scope manager guards the ones it owns).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrik::core {

class StorageTransferInfo {
 public:
  std::uint64_t InputBytes() const { return inputBytes_; }
  std::uint64_t OutputBytes() const { return outputBytes_; }
  const std::vector<std::uint64_t>& InputBytesList() const { return inputBytesList_; }
  const std::vector<std::uint64_t>& OutputBytesList() const { return outputBytesList_; }
  std::uint64_t InputTransfers() const { return inputTransfers_; }
  std::uint64_t OutputTransfers() const { return outputTransfers_; }
  std::vector<std::string> TransferCallers() const {
    return {transferCallers_.begin(), transferCallers_.end()};
  }
  bool IsTransferDetected() const {
    return inputBytes_ != 0 || outputBytes_ != 0 || inputTransfers_ != 0 || outputTransfers_ != 0;
  }

  void AddTransferCaller(std::string caller) { transferCallers_.insert(std::move(caller)); }
  void AddInput(std::uint64_t size, std::string_view caller);
  void AddOutput(std::uint64_t size, std::string_view caller);

  std::string ToString() const;

 private:
  std::uint64_t inputBytes_ = 0;
  std::uint64_t outputBytes_ = 0;
  std::vector<std::uint64_t> inputBytesList_;
  std::vector<std::uint64_t> outputBytesList_;
  std::uint64_t inputTransfers_ = 0;
  std::uint64_t outputTransfers_ = 0;
  std::set<std::string> transferCallers_;
};

struct StorageScopeInfo {
  explicit StorageScopeInfo(std::string scopeName = {}) : ScopeName(std::move(scopeName)) {}

  std::string ScopeName;
  std::uint64_t NumberOfCalls = 0;
  StorageTransferInfo TransferInfo;
};

struct FileTransferInfo {
  std::string FileName;
  StorageTransferInfo TransferInfo;
};

struct StorageProfilingResult {
  std::vector<StorageScopeInfo> StorageScopeInfos;
  std::vector<FileTransferInfo> FileTransferInfos;
  StorageTransferInfo TotalTransferInfo;

  std::string ToString() const;
};

struct ProfilerState {
  std::map<std::uint64_t, StorageScopeInfo> UsedScopeInfos;
  std::map<std::string, StorageTransferInfo> FileTransferInfos;
  StorageTransferInfo TotalTransferInfo;

  void Reset() { *this = ProfilerState(); }
};

}  // namespace kavrik::core
