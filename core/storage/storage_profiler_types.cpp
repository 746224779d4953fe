/*
 * Keeps running sums of transfers per direction and renders them as report text. The full report
 * prints the total first, then a line for each scope, then one for each file, in the order of its
 * lists.
 */
#include "core/storage/storage_profiler_types.h"

#include "core/text/format.h"

namespace kavrik::core {

namespace {

// The zero case avoids 0/0, which would give NaN in the report.
double Average(std::uint64_t bytes, std::uint64_t transfers) {
  return transfers == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(transfers);
}

}  // namespace

// Sum, size list and count move together: inputs of 100 and 50 bytes give 150 bytes, the list
// {100, 50} and 2 transfers, an average of 75. The caller goes into a set, so a repeated one is
// kept once, while the list grows with each transfer.
void StorageTransferInfo::AddInput(std::uint64_t size, std::string_view caller) {
  inputBytes_ += size;
  inputBytesList_.push_back(size);
  ++inputTransfers_;
  AddTransferCaller(std::string(caller));
}

void StorageTransferInfo::AddOutput(std::uint64_t size, std::string_view caller) {
  outputBytes_ += size;
  outputBytesList_.push_back(size);
  ++outputTransfers_;
  AddTransferCaller(std::string(caller));
}

std::string StorageTransferInfo::ToString() const {
  return Format(
      "output={0} bytes ({1} transfers), input={2} bytes ({3} transfers), output_average={4} bytes, "
      "input_average={5} bytes",
      outputBytes_, outputTransfers_, inputBytes_, inputTransfers_, Average(outputBytes_, outputTransfers_),
      Average(inputBytes_, inputTransfers_));
}

std::string StorageProfilingResult::ToString() const {
  std::string text =
      Format("\nStorage Profiling Results:\nTotal: {0}\n------------\nStorage transfer per places in code:\n",
             TotalTransferInfo.ToString());
  for (const auto& scope : StorageScopeInfos) {
    text += Format("Place: \"{0}\" {1}, calls={2}\n", scope.ScopeName, scope.TransferInfo.ToString(),
                   scope.NumberOfCalls);
  }
  text += "\n------------\nStorage transfer per files:\n";
  for (const auto& file : FileTransferInfos) {
    text += Format("File: \"{0}\" {1}\n", file.FileName, file.TransferInfo.ToString());
  }
  return text;
}

}  // namespace kavrik::core
