// Feeds arbitrary bytes to the job-storage line loader: the file is cut into complete lines (a
// torn tail never becomes a line), each line is checked, and a line that passes must split at its
// last comma into parts that rebuild it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/storage/job_storage_lines.h"
#include "fuzz/quiet_logging.h"

namespace {
using namespace kavrik::core;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const JobFileLines lines = SplitJobFile(text, 64);
  if (lines.lines.size() > 64 || lines.read != lines.lines.size() + lines.dropped) __builtin_trap();
  if (lines.tornTail == (text.empty() || text.back() == '\n')) __builtin_trap();
  for (const std::string& line : lines.lines) {
    if (line.find('\n') != std::string::npos) __builtin_trap();
    if (ValidateJobLine(line)) continue;
    const JobLineParts parts = SplitJobLine(line);
    if (parts.data + "," + parts.additional != line || parts.additional.empty()) __builtin_trap();
    if (parts.additional.find(',') != std::string::npos) __builtin_trap();
  }
  return 0;
}
