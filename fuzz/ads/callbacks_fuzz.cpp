// Fuzzes the decoders of the native ads SDK's callback texts: the first byte picks a callback
// entry (runner, the four ad types, credit, validation, custom content loader) and its type code,
// the rest is the message text. One live ad of each type, with hash codes 1 to 5, and listeners on
// every event make each entry parse its message to the end. Nothing may crash, leak or throw.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/banner_ad.h"
#include "ads/credit.h"
#include "ads/custom_content.h"
#include "ads/interstitial_ad.h"
#include "ads/native/ads_runner.h"
#include "ads/native/native_interface.h"
#include "ads/prestitial_ad.h"
#include "ads/rewarded_ad.h"
#include "fuzz/quiet_logging.h"
#include "platform/ads/headless_ads_sdk.h"
#include "platform/engine/console.h"

namespace {

using namespace kavrik;
using namespace kavrik::ads;

using Entry = void (*)(const std::string&, int);

struct World {
  World() {
    platform::Console::Instance().SetOutput(nullptr);
    sdk = std::make_shared<platform::HeadlessAdsSdk>();
    sdk->SetNextHashCodes({1, 2, 3, 4, 5});
    platform::JavaRuntime::Set(sdk);
    NativeInterface::Initialize();
    banner = BannerAd::Create("b");
    interstitial = InterstitialAd::Create("i");
    prestitial = PrestitialAd::Create("p");
    rewarded = RewardedAd::Create("r");
    loader = CustomContentLoader::Create();
    banner->AdFailedMemoryThreshold().Subscribe([](AdEventBase&, const AdEventArgs&) {});
    interstitial->AdDisplayed().Subscribe([](InterstitialAd&, const InterstitialAdEventArgs&) {});
    interstitial->AdFailedMemoryThreshold().Subscribe([](InterstitialAd&, const InterstitialAdEventArgs&) {});
    rewarded->AdDismissedWithResult().Subscribe([](RewardedAd&, const RewardedAdEventArgs&) {});
    rewarded->AdLoaded().Subscribe([](RewardedAd&, const RewardedAdEventArgs&) {});
    loader->ContentLoaded().Subscribe([](CustomContentLoader&, const ContentLoadedEventArgs& args) {
      for (const auto& item : args.customContents) item->Dispose();
    });
    loader->ContentFailedToLoad().Subscribe([](CustomContentLoader&, const ContentLoadedEventArgs&) {});
    loader->HandledClick().Subscribe([](CustomContentLoader&, const ClickEventArgs&) {});
    loader->FailedHandleClick().Subscribe([](CustomContentLoader&, const ClickEventArgs&) {});
    AdsRunner::SessionStartSuccess().Subscribe([](SDK, const std::string&) {});
    AdsRunner::DidTrackImpression().Subscribe([](const std::string&, const std::string&) {});
    AdsRunner::DidTrackImpressionData().Subscribe([](const AdImpressionData&) {});
    AdsRunner::MakeTrackCall().Subscribe([](const std::string&, const std::string&, const std::string&,
                                            const std::string&, const std::string&, const std::string&,
                                            const std::string&, const std::string&) {});
    ValidateNewCredits();
  }

  // Credits under validation are kept until answered; each input starts with none (the world's
  // construction and every EndInput leave none), so that the registry stays small.
  static void ValidateNewCredits() {
    Credit::ResetForTests();
    Credit::CreditAvailable().Subscribe([](const std::shared_ptr<Credit>& credit) {
      credit->Validate([](const std::optional<Reward>&) {}, [](const Text&, const Text&) {});
    });
  }

  // Ending each input with what it began with matters for speed as well: libFuzzer scans the
  // whole heap for leaks after any input that leaves more allocations than it found, and the
  // headless SDK's call record and a credit kept for validation made nearly every input pay for it.
  void EndInput() const {
    sdk->ClearCalls();
    ValidateNewCredits();
  }

  std::shared_ptr<platform::HeadlessAdsSdk> sdk;
  std::shared_ptr<BannerAd> banner;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<PrestitialAd> prestitial;
  std::shared_ptr<RewardedAd> rewarded;
  std::shared_ptr<CustomContentLoader> loader;
};

constexpr Entry kEntries[] = {
    &AdsRunner::RaiseEventForNativeMessage,           &BannerAd::RaiseEventForNativeMessage,
    &InterstitialAd::RaiseEventForNativeMessage,      &PrestitialAd::RaiseEventForNativeMessage,
    &RewardedAd::RaiseEventForNativeMessage,          &Credit::RaiseEventForNativeMessage,
    &Credit::RaiseEventWithParameterForNativeMessage, &CustomContentLoader::RaiseEventForNativeMessage,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const Entry entry = kEntries[(selector >> 3) % std::size(kEntries)];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  entry(text, selector & 7);
  world.EndInput();
  return 0;
}
