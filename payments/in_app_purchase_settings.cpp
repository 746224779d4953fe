/*
 * Derives values from the purchase settings: the active store and its name, the game's SKU, the
 * catalogue address, the web store host and the default cache path. Store names and the mobile
 * flag come from kStoreTraits, indexed by the store's number, so that table and the Store values
 * have to stay in step. The addresses branch on the environment. Builders start from the device's
 * platform or from existing settings.
 */
#include "payments/in_app_purchase_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "platform/engine/application.h"

namespace kavrik::payments {
namespace {

core::Platform DevicePlatform() {
  const std::shared_ptr<core::DeviceInfoBase> device = core::DeviceInfo::Instance();
  return device ? device->Platform() : core::Platform::Unknown;
}

struct StoreTraits {
  const char* name;
  bool mobile;
};

// Indexed by store value; Stripe shares DirectPay's value.
constexpr StoreTraits kStoreTraits[] = {
    {"apple", true},     {"apple_mac", true},        {"google_play", true}, {"amazon", true},
    {"facebook", false}, {"microsoft", true},        {"simulator", true},   {"direct_pay", false},
    {"steam", false},    {"microsoft_store", false},
};

// Null for a store outside the table, negative values included: the ten rows cover 0 to 9, so 3
// gives amazon and 10 gives null. Callers treat null differently: ActiveStoreName throws, while
// IsActiveStoreMobile logs an error and answers true.
const StoreTraits* TraitsOf(Store store) {
  const auto index = static_cast<std::int32_t>(store);
  if (index < 0 || index >= static_cast<std::int32_t>(std::size(kStoreTraits))) return nullptr;
  return &kStoreTraits[index];
}

const char* EnvironmentFolder(Environment environment) {
  switch (environment) {
    case Environment::Staging: return "/staging";
    case Environment::Smoke:
    case Environment::Smoke2:
    case Environment::Smoke3:
    case Environment::Smoke4: return "/smoke";
    default: return "";
  }
}

}  // namespace

InAppPurchaseSettings::Builder::Builder() { Platform = DevicePlatform(); }

InAppPurchaseSettings::Builder::Builder(core::DeviceInfoBase& deviceInfo) {
  Platform = deviceInfo.Platform();
}

InAppPurchaseSettings::Builder::Builder(const InAppPurchaseSettings& settings) {
#define KAVRIK_IAP_FROM_SETTINGS_COPY(Name) Name = settings.Name();
#define KAVRIK_IAP_FROM_SETTINGS_KEEP(Name)
// Each row of KAVRIK_IAP_SETTINGS has COPY or KEEP in its last column, and pasting that token
// selects one of the two macros above. COPY takes the value from the given settings; KEEP expands
// to nothing and leaves the builder's field as it was.
#define KAVRIK_IAP_FROM_SETTINGS(Type, Name, Default, Setter, FromSettings) \
  KAVRIK_IAP_FROM_SETTINGS_##FromSettings(Name)
  KAVRIK_IAP_SETTINGS(KAVRIK_IAP_FROM_SETTINGS)
#undef KAVRIK_IAP_FROM_SETTINGS
#undef KAVRIK_IAP_FROM_SETTINGS_KEEP
#undef KAVRIK_IAP_FROM_SETTINGS_COPY
}

void InAppPurchaseSettings::WarnDeprecated(const char* name) {
  core::Log<InAppPurchaseSettings>::Instance().Warn(
      "Setting {0} directly is deprecated. Use the Builder instead.", name);
}

// An override of GooglePlay or Amazon wins over the platform. Another override is logged and
// ignored, after which every platform but Amazon means Google Play.
Store InAppPurchaseSettings::DetermineStore() const {
  if (const auto& storeOverride = AndroidStoreOverride()) {
    if (*storeOverride == AndroidStore::GooglePlay) return payments::Store::GooglePlay;
    if (*storeOverride == AndroidStore::Amazon) return payments::Store::Amazon;
    core::Log<InAppPurchaseSettings>::Instance().Warn(
        "An AndroidStoreOverride value of {0} is not valid for the Android platform.", *storeOverride);
  }
  return Platform() == core::Platform::Amazon ? payments::Store::Amazon : payments::Store::GooglePlay;
}

std::string InAppPurchaseSettings::ActiveStoreName() const {
  const payments::Store store = Store();
  const StoreTraits* traits = TraitsOf(store);
  if (traits == nullptr) {
    throw NotImplementedException(core::Format("No name for store {0}", static_cast<std::int32_t>(store)));
  }
  return traits->name;
}

// Depends on the order of the Store values: by the table, apple, apple_mac and google_play lie
// below amazon and give true, the later ones false. Renumbering the stores would change this
// answer.
bool InAppPurchaseSettings::SendMetadataOnlyInInitialize() const {
  return static_cast<std::int32_t>(Store()) < static_cast<std::int32_t>(payments::Store::Amazon);
}

bool InAppPurchaseSettings::IsActiveStoreMobile() const {
  const payments::Store store = Store();
  if (const StoreTraits* traits = TraitsOf(store)) return traits->mobile;
  core::Log<InAppPurchaseSettings>::Instance().Error("Store - {0} needs it's type declared",
                                                     static_cast<std::int32_t>(store));
  return true;
}

std::string InAppPurchaseSettings::GameSku() const {
  std::string sku = ActiveStoreName();
  std::transform(sku.begin(), sku.end(), sku.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  // Only the store name is upper-cased: google_play with the label beta gives GOOGLE_PLAY-beta. An
  // unset or empty label adds no dash.
  if (GameSkuLabel() && !GameSkuLabel()->empty()) sku += "-" + *GameSkuLabel();
  return sku;
}

std::string InAppPurchaseSettings::CatalogUrl() const {
  std::string url = "https://";
  const std::string localIp = LocalEnvironmentIp().value_or("");
  if (Environment() == payments::Environment::Local && !localIp.empty()) {
    url += localIp + "/iap";
  } else {
    url += kCatalogHost;
  }
  url += EnvironmentFolder(Environment());
  return url + core::Format("/catalog/{0}/{1}", VarloAppId().value_or(""), CatalogFile());
}

const std::string& InAppPurchaseSettings::WebStoreHost() const {
  switch (Environment()) {
    case payments::Environment::Production: return WebStoreProductionHost();
    case payments::Environment::Staging: return WebStoreStagingHost();
    default: return WebStoreDevelopmentHost();
  }
}

std::string InAppPurchaseSettings::GetCachedCatalogDefaultPath() {
  return (platform::Application::Instance().PersistentDataPath() / "IAP" / "cachedCatalog.json").string();
}

VendorList InAppPurchaseSettings::DefaultDirectPayVendors() {
  // Builds a new list on each call, so a change to one caller's list does not reach another's.
  return std::make_shared<std::vector<std::string>>(std::vector<std::string>{"STRIPE", "BRAINTREE"});
}

}  // namespace kavrik::payments
