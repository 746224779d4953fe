// Feeds arbitrary bytes to the log rule-file parser as lines, then evaluates the rules it built.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/logging/config.h"
#include "core/text/string_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrik::core;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = StringUtil::SplitLines(text);
  const auto result = logging::Config::Load(lines);
  if (result.IsSuccessful) {
    for (const auto& rule : result.Config->LogConfigs()) {
      if (rule->Pattern() != nullptr) rule->Pattern()->IsMatch(text.substr(0, 64));
    }
    result.Config->GetAppenders("kavrik::net::GameService", logging::LogLevel::Info);
  }
  return 0;
}
