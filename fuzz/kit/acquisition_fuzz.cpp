// Fuzzes the user-acquisition decoders of outside input: any text is read as the cached partner
// toggle (into the built-in default configuration), and as an experiment-service answer that the
// partner toggle, conversion-value and conversion-configuration readers then decode. Nothing may
// crash, leak or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/quiet_logging.h"
#include "kit/metrics/acquisition/apps_flyer_strategy.h"
#include "kit/metrics/acquisition/ua_tracker.h"
#include "kit/metrics/acquisition/vexp_adapters.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrik::kit::acquisition;
  const std::string text(reinterpret_cast<const char*>(data), size);

  MMPToggleConfig config = MMPToggleConfigResult::DefaultConfig();
  if (UATracker::MergeCachedMMPToggleConfig(text, config)) {
    AppsFlyerTrackerStrategy strategy(nullptr, nullptr, nullptr, nullptr);
    (void)strategy.IsEnabled(config);
  }

  const kavrik::kit::vexp::AssignmentsResult answer = kavrik::kit::vexp::VexpService::ReadAnswer(text);
  (void)MMPToggleConfigAdapter::ParseMMPToggleConfigResultFromVexpResults(&answer).ToString();
  (void)SKAdConversionValueAdapter::VexpResultToConversionValue(&answer);
  (void)SKAdConversionValueAdapter::VexpResultToConfiguration(&answer);
  (void)SKAdConversionValueAdapter::GetIOSVersion(text);
  return 0;
}
