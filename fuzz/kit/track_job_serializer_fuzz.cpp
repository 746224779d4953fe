// Fuzzes the reader of stored track-queue lines: any text is cut at its last comma, as the job
// storage cuts a line, and read back as a track entry; an entry that comes back is written again.
// Nothing may crash or leak; an unreadable line may only give no entry, or the argument exception
// of a call text that is not JSON members, which the job storage catches and logs per line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/util/exception.h"
#include "fuzz/quiet_logging.h"
#include "kit/track/track_call_factory.h"
#include "kit/track/track_job_serializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrik::kit::track;
  static TrackJobSerializer serializer(std::make_shared<JsonTrackCallFactory>());
  const std::string line(reinterpret_cast<const char*>(data), size);
  const auto comma = line.rfind(',');
  if (comma == std::string::npos) return 0;
  try {
    const TrackEventPtr entry = serializer.Deserialize(line.substr(0, comma), line.substr(comma + 1));
    if (entry != nullptr && entry->IsValid()) (void)serializer.Serialize(entry);
  } catch (const kavrik::core::ArgumentException&) {
  }
  return 0;
}
