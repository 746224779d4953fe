// InAppPurchaseSettings: every setting of the purchase library — identities and keys, the server
// environment, the store choice, cache names, timeouts and the parameters of each retry loop —
// filled once at start-up through the nested Builder, which carries the defaults. The payments
// package hands the one instance to every part of the library; most parts read it once when they
// are made, a few (RefreshCatalogDelay) at each use.
//
// ClientSharedKey and GooglePublicKey are secrets the provider supplies; they have no default and
// are never logged. Some setters are deprecated and log a warning naming themselves: values are
// meant to come from the Builder. Build and the setters check nothing; IsValid tells whether the
// version and key are set.
//
// Not synchronized: built on the main thread, then read from the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device/device_enums.h"
#include "core/device/device_info_base.h"
#include "core/text/date_time.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/util/exception.h"
#include "payments/map_fields.h"
#include "payments/purchase_enums.h"

namespace kavrik::payments {

class ISimulatorStoreController;

// A store value the library has no name for.
class NotImplementedException : public core::Exception {
  using core::Exception::Exception;
};

using VendorList = std::shared_ptr<std::vector<std::string>>;

// The maker's web store hosts by environment: production, staging, and development for every other.
inline constexpr const char* kWebStoreProductionHost = "store.varlo.games";
inline constexpr const char* kWebStoreStagingHost = "store-staging.varlo.games";
inline constexpr const char* kWebStoreDevelopmentHost = "store-dev.varlo.games";
using DispatcherPtr = std::shared_ptr<core::threading::ThreadDispatcherBase>;

// X(type, name, default, setter, fromSettings): setter is WARN (deprecated, logs), SILENT or NONE;
// fromSettings is COPY, or KEEP for values a Builder started from settings leaves at the default.
// StripeAppId is carried by the settings only; the Builder has no such field.
#define KAVRIK_IAP_SETTINGS(X)                                                                   \
  X(core::Platform, Platform, core::Platform::Unknown, SILENT, COPY)                             \
  X(payments::Environment, Environment, payments::Environment::Production, WARN, COPY)           \
  X(Text, LocalEnvironmentIp, Text("127.0.0.1"), SILENT, KEEP)                                   \
  X(Text, ClientSharedKey, std::nullopt, WARN, COPY)                                             \
  X(Text, GameVersion, std::nullopt, WARN, COPY)                                                 \
  X(Text, GooglePublicKey, std::nullopt, WARN, COPY)                                             \
  X(Text, DeveloperNamespace, std::nullopt, WARN, COPY)                                          \
  X(Text, FacebookAppId, std::nullopt, WARN, COPY)                                               \
  X(Text, VarloAppId, std::nullopt, WARN, COPY)                                                  \
  X(std::optional<StandaloneStore>, StandaloneStoreOverride, std::nullopt, SILENT, COPY)         \
  X(std::optional<AndroidStore>, AndroidStoreOverride, std::nullopt, SILENT, COPY)               \
  X(std::optional<payments::WebStore>, WebStoreOverride, std::nullopt, SILENT, COPY)             \
  X(VendorList, DirectPayVendors, DefaultDirectPayVendors(), SILENT, COPY)                       \
  X(bool, DetectIrregularActivity, true, SILENT, COPY)                                           \
  X(Text, GameSkuLabel, std::nullopt, NONE, COPY)                                                \
  X(bool, IsMultiSku, false, NONE, KEEP)                                                         \
  X(bool, InitializeInAppPurchaserOnConstruct, true, SILENT, COPY)                               \
  X(Text, CachedCatalogFilePath, GetCachedCatalogDefaultPath(), WARN, COPY)                      \
  X(Text, CachedCatalogPreferencesKey, Text("IAPCatalogCache"), WARN, COPY)                      \
  X(Text, PurchaseRequestsPreferencesKey, Text("IAPPurchaseRequestsCache"), SILENT, COPY)        \
  X(Text, PurchaseRequestsFileName, Text("purchase_requests.json"), SILENT, COPY)                \
  X(Text, PassthroughDataRepositoryFileKey, Text("passthrough_data_repository"), SILENT, COPY)   \
  X(bool, UseUniversalCatalog, false, WARN, COPY)                                                \
  X(core::TimeSpan, StoreInitTimeout, Seconds(15), NONE, COPY)                                   \
  X(core::TimeSpan, StoreFetchProductsTimeout, Seconds(10), NONE, COPY)                          \
  X(core::TimeSpan, StorePurchaseTimeout, Seconds(600), SILENT, COPY)                            \
  X(core::TimeSpan, CatalogRetryInitialDelay, Seconds(1), SILENT, COPY)                          \
  X(double, CatalogRetryIntervalMultiplier, 2.0, SILENT, COPY)                                   \
  X(std::int32_t, CatalogMaxRetries, 3, SILENT, COPY)                                            \
  X(core::TimeSpan, CatalogMaxRetryDelay, Seconds(1), SILENT, COPY)                              \
  X(core::TimeSpan, CatalogTimeout, Seconds(10), SILENT, COPY)                                   \
  X(core::TimeSpan, StoreCatalogRetryInitialDelay, Seconds(5), WARN, COPY)                       \
  X(double, StoreCatalogRetryIntervalMultiplier, 2.0, WARN, COPY)                                \
  X(std::int32_t, StoreCatalogMaxRetries, 3, WARN, COPY)                                         \
  X(core::TimeSpan, StoreCatalogMaxRetryDelay, Seconds(60), WARN, COPY)                          \
  X(core::TimeSpan, StoreCatalogTimeout, Seconds(10), WARN, COPY)                                \
  X(std::int32_t, StoreInitMaxRetries, kRetryWithoutEnd, SILENT, KEEP)                           \
  X(std::int32_t, MakeWebPurchaseMaxRetries, 3, SILENT, COPY)                                    \
  X(core::TimeSpan, MakeWebPurchaseInitialDelay, Seconds(1), SILENT, COPY)                       \
  X(double, MakeWebPurchaseRetryIntervalMultiplier, 2.0, SILENT, COPY)                           \
  X(core::TimeSpan, MakeWebPurchaseMaxRetryDelay, Seconds(60), SILENT, COPY)                     \
  X(core::TimeSpan, StoreInitRetryInitialDelay, Seconds(1), WARN, COPY)                          \
  X(double, StoreInitRetryIntervalMultiplier, 2.0, WARN, COPY)                                   \
  X(core::TimeSpan, StoreInitMaxRetryDelay, Seconds(300), WARN, COPY)                            \
  X(core::TimeSpan, RefreshCatalogDelay, Seconds(300), WARN, COPY)                               \
  X(double, SubscriptionIntroPricingEligibilityIntervalMultiplier, 2.0, SILENT, COPY)            \
  X(core::TimeSpan, SubscriptionIntroPricingEligibilityInitialDelay, Seconds(5), SILENT, COPY)   \
  X(core::TimeSpan, SubscriptionIntroPricingEligibilityMaxRetryDelay, Seconds(10), SILENT, COPY) \
  X(std::int32_t, SubscriptionIntroPricingEligibilityMaxRetry, 2, SILENT, COPY)                  \
  X(std::int32_t, CompleteTransactionMaxRetries, 10, SILENT, COPY)                               \
  X(core::TimeSpan, CompleteTransactionRetryInitialDelay, Milliseconds(60), SILENT, COPY)        \
  X(double, CompleteTransactionRetryIntervalMultiplier, 2.0, SILENT, COPY)                       \
  X(core::TimeSpan, CompleteTransactionMaxRetryDelay, Seconds(1), SILENT, COPY)                  \
  X(std::int32_t, TransactionMaxRetries, 100, SILENT, COPY)                                      \
  X(core::TimeSpan, TransactionRetryInitialDelay, Seconds(60), SILENT, COPY)                     \
  X(double, TransactionRetryIntervalMultiplier, 2.0, SILENT, COPY)                               \
  X(core::TimeSpan, TransactionMaxRetryDelay, Seconds(300), SILENT, COPY)                        \
  X(std::int32_t, FetchUnconsumedInitMaxRetries, 4, SILENT, KEEP)                                \
  X(core::TimeSpan, FetchUnconsumedRetryInitialDelay, Seconds(1), SILENT, KEEP)                  \
  X(double, FetchUnconsumedRetryIntervalMultiplier, 2.0, SILENT, KEEP)                           \
  X(core::TimeSpan, FetchUnconsumedMaxRetryDelay, Seconds(300), SILENT, KEEP)                    \
  X(std::int32_t, ConsumeInitMaxRetries, kRetryWithoutEnd, SILENT, KEEP)                         \
  X(core::TimeSpan, ConsumeRetryInitialDelay, Seconds(1), SILENT, KEEP)                          \
  X(double, ConsumeRetryIntervalMultiplier, 2.0, SILENT, KEEP)                                   \
  X(core::TimeSpan, ConsumeMaxRetryDelay, Seconds(300), SILENT, KEEP)                            \
  X(DispatcherPtr, ThreadDispatcher, nullptr, SILENT, COPY)                                      \
  X(Text, InitialWebCurrency, Text("USD"), SILENT, COPY)                                         \
  X(Text, InitialWebLocale, Text("en_US"), SILENT, COPY)                                         \
  X(Text, InitialWebCountry, Text("US"), SILENT, COPY)                                           \
  X(Text, StaticFilesRootUrl, Text(""), SILENT, COPY)                                            \
  X(std::string, WebStoreProductionHost, std::string(kWebStoreProductionHost), SILENT, COPY)     \
  X(std::string, WebStoreStagingHost, std::string(kWebStoreStagingHost), SILENT, COPY)           \
  X(std::string, WebStoreDevelopmentHost, std::string(kWebStoreDevelopmentHost), SILENT, COPY)   \
  X(bool, IsEmailRequired, false, SILENT, COPY)                                                  \
  X(bool, IsZipRequired, false, SILENT, COPY)                                                    \
  X(Text, DirectPayIconUrl, Text(""), SILENT, COPY)                                              \
  X(std::shared_ptr<ISimulatorStoreController>, SimulatorStoreController, nullptr, SILENT, COPY)

class InAppPurchaseSettings {
 public:
  // The largest 32-bit value: retry without end.
  static constexpr std::int32_t kRetryWithoutEnd = 2147483647;

  class Builder {
   public:
    // The defaults, with the platform of the device information's single instance.
    Builder();
    // The defaults, with that device's platform.
    explicit Builder(core::DeviceInfoBase& deviceInfo);
    // The defaults overwritten by every value of `settings` except those marked KEEP; the vendor
    // list is shared, not copied.
    explicit Builder(const InAppPurchaseSettings& settings);

#define KAVRIK_IAP_BUILDER_FIELD(Type, Name, Default, Setter, FromSettings) Type Name = Default;
    KAVRIK_IAP_SETTINGS(KAVRIK_IAP_BUILDER_FIELD)
#undef KAVRIK_IAP_BUILDER_FIELD
    // Carried for old callers; nothing reads or copies it.
    core::TimeSpan TransactionRetryInterval{0};

    InAppPurchaseSettings Build() const { return InAppPurchaseSettings(*this); }
  };

  explicit InAppPurchaseSettings(const Builder& builder) : values_(builder) {}
  virtual ~InAppPurchaseSettings() = default;
  InAppPurchaseSettings(const InAppPurchaseSettings&) = default;
  InAppPurchaseSettings& operator=(const InAppPurchaseSettings&) = default;

#define KAVRIK_IAP_SETTER_NONE(Type, Name)
#define KAVRIK_IAP_SETTER_SILENT(Type, Name) \
  void Set##Name(Type value) { values_.Name = std::move(value); }
#define KAVRIK_IAP_SETTER_WARN(Type, Name) \
  void Set##Name(Type value) {             \
    WarnDeprecated(#Name);                 \
    values_.Name = std::move(value);       \
  }
#define KAVRIK_IAP_ACCESSORS(Type, Name, Default, Setter, FromSettings) \
  const Type& Name() const { return values_.Name; }                     \
  KAVRIK_IAP_SETTER_##Setter(Type, Name)
  KAVRIK_IAP_SETTINGS(KAVRIK_IAP_ACCESSORS)
#undef KAVRIK_IAP_ACCESSORS
#undef KAVRIK_IAP_SETTER_WARN
#undef KAVRIK_IAP_SETTER_SILENT
#undef KAVRIK_IAP_SETTER_NONE

  const Text& StripeAppId() const { return stripeAppId_; }
  void SetStripeAppId(Text value) { stripeAppId_ = std::move(value); }

  // GameVersion and ClientSharedKey both set.
  bool IsValid() const { return GameVersion().has_value() && ClientSharedKey().has_value(); }

  // The active store; a platform-specific settings class may decide otherwise.
  virtual payments::Store Store() const { return DetermineStore(); }
  // "google_play", "amazon", ...; throws NotImplementedException for a store value of 10 or more.
  std::string ActiveStoreName() const;
  bool SendMetadataOnlyInInitialize() const;
  bool IsActiveStoreMobile() const;
  // The store name in upper case, with "-" and the label when there is a label.
  std::string GameSku() const;
  std::string CatalogFile() const { return GameSku() + ".json"; }
  // Built anew on each read from the environment, application id and catalogue file.
  std::string CatalogUrl() const;
  // The web store host of the environment: production, staging, or development for the others.
  const std::string& WebStoreHost() const;

  // The engine's persistent data folder, then "IAP", then "cachedCatalog.json".
  static std::string GetCachedCatalogDefaultPath();
  static VendorList DefaultDirectPayVendors();

  // The catalogue file server's host name.
  static constexpr const char* kCatalogHost = "iap-catalog.varlo.games";

  // The provider's own run-time change of the refresh delay (read at each scheduling), apart from
  // the deprecated setter meant for values the Builder should carry: it logs nothing.
  void ChangeRefreshCatalogDelay(core::TimeSpan delay) { values_.RefreshCatalogDelay = delay; }

 private:
  static core::TimeSpan Seconds(std::int64_t count) { return std::chrono::seconds(count); }
  static core::TimeSpan Milliseconds(std::int64_t count) { return std::chrono::milliseconds(count); }
  static void WarnDeprecated(const char* name);
  payments::Store DetermineStore() const;

  Builder values_;
  Text stripeAppId_;
};

}  // namespace kavrik::payments
