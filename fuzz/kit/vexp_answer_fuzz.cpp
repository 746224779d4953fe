// Fuzzes the reading of the experiment service's answer: any text is read as an assignments
// answer, and every assignment it yields is read back field by field. Nothing may crash, leak or
// throw: a bad answer is a failed result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/quiet_logging.h"
#include "kit/vexp/vexp_service.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kavrik::kit::vexp::VexpService;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = VexpService::ReadAnswer(text);
  std::size_t total = 0;
  if (result.IsSuccessful() && result.Assignments()) {
    for (const auto& [name, assignment] : *result.Assignments()) {
      total += name.size() + assignment.Experiment().size() + assignment.Variant().size() +
               assignment.Payload().size();
      for (const auto& [key, value] : assignment.Variables()) total += key.size() + value.size();
      if (!assignment.IsSuccessful()) total += assignment.ErrorInfo()->ToString().size();
    }
  } else if (!result.IsSuccessful()) {
    total += result.ErrorInfo()->ToString().size();
  }
  return total == static_cast<std::size_t>(-1) ? 1 : 0;
}
