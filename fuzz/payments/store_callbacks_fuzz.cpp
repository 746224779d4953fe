// Fuzzes the store adapters' readers of the billing plugins' callback messages: the first byte
// picks a store (Google Play, Amazon, Apple) and one of its seven callbacks, the rest is the
// callback's "data" text, with an "error" text after the first line break. Each input also goes
// through the Google Play purchase parse and the Google Play and Apple listing parses. Purchases
// are handed on unvalidated (the direct-pay path) and reclaims succeed at once. Nothing may
// crash or leak; only the purchase parse's documented throw (purchase data without order id and
// token) may escape it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/engine/plugin_callback_bridge.h"
#include "core/storage/in_memory_preferences.h"
#include "fuzz/quiet_logging.h"
#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/amazon_store.h"
#include "payments/stores/apple_store.h"
#include "payments/stores/google_play_store.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "tests/payments/unscripted_service.h"

namespace {

using namespace kavrik;
using namespace kavrik::payments;

class UnvalidatedSettings : public InAppPurchaseSettings {
 public:
  using InAppPurchaseSettings::InAppPurchaseSettings;
  payments::Store Store() const override { return payments::Store::DirectPay; }
};

// Reclaims succeed at once, so no retry waits outlive an input.
class ReclaimingService : public testing::UnscriptedService {
 public:
  ResultTask<RestorePurchasesResult> Reclaim(const OptionalText&,
                                             const std::optional<core::JsonValue::List>&) override {
    return platform::Task<RestorePurchasesResult>::FromResult(
        RestorePurchasesResult(std::vector<RestoredPurchase>{}));
  }
};

using Callback = void (StoreBase::*)(const core::PluginCallbackResult&);
constexpr Callback kCallbacks[] = {
    &StoreBase::OnInitializationCallback, &StoreBase::OnGetProductsCallback,
    &StoreBase::OnPurchaseCallback,       &StoreBase::OnRestorePurchaseCallback,
    &StoreBase::OnFinishPurchaseCallback, &StoreBase::OnNativeLogCallback,
    &StoreBase::OnGetUserDataCallback};

struct World {
  World() {
    platform::Console::Instance().SetOutput(nullptr);
    auto settings = std::make_shared<UnvalidatedSettings>(InAppPurchaseSettings::Builder());
    auto service = std::make_shared<ReclaimingService>();
    auto repository = std::make_shared<PassthroughDataRepository>(
        std::make_shared<PreferencesIOService>("", std::make_shared<core::InMemoryPreferences>()), "repo");
    const StoreDependencies dependencies{nullptr, service, settings, repository, nullptr, nullptr};
    google = GooglePlayStore::Create(dependencies);
    amazon = AmazonStore::Create(dependencies);
    apple = AppleStore::Create(dependencies, nullptr, AppleStore::AppleStoreType::IOS);
  }
  std::shared_ptr<GooglePlayStore> google;
  std::shared_ptr<AmazonStore> amazon;
  std::shared_ptr<AppleStore> apple;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto lineBreak = text.find('\n');
  const std::string dataText = text.substr(0, lineBreak);
  const core::JsonValue errorText =
      lineBreak == std::string::npos ? core::JsonValue() : core::JsonValue(text.substr(lineBreak + 1));
  const core::PluginCallbackResult result("1", core::JsonValue(dataText), errorText);
  StoreBase* stores[] = {world.google.get(), world.amazon.get(), world.apple.get()};
  const std::size_t entry = data[0] % (3 * std::size(kCallbacks));
  (stores[entry / std::size(kCallbacks)]->*kCallbacks[entry % std::size(kCallbacks)])(result);
  try {
    (void)PurchaseGoogleCallbackResponse::Parse(std::string_view(dataText), nullptr);
  } catch (const std::invalid_argument&) {
  }
  (void)world.google->ParseProducts(dataText);
  (void)world.apple->ParseProducts(dataText);
  platform::Engine::Instance().Step(0);  // plugin answers the callbacks asked for
  return 0;
}
