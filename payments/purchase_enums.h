// The enumerations and text constants shared by the whole purchase library: stores, operating
// systems, server environments, store overrides, catalogue status and the error codes of product
// fetching. Each enumeration has a name table, so log lines and Format print members by name and
// EnumParse reads them back. Stripe is a second name of DirectPay (same value); a value prints as
// the first name in its table.
//
// Pure values; any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::payments {

enum class Store : std::int32_t {
  Apple = 0,
  AppleMac = 1,
  GooglePlay = 2,
  Amazon = 3,
  Facebook = 4,
  Microsoft = 5,
  Simulator = 6,
  DirectPay = 7,
  Stripe = 7,
  Steam = 8,
  MicrosoftUWP = 9,
};

enum class OS : std::int32_t { IOS = 0, Mac = 1, Android = 2, Web = 3, Windows = 4, Unknown = 5 };

enum class Environment : std::int32_t {
  Production = 0,
  Staging = 1,
  Smoke = 2,
  Smoke2 = 3,
  Smoke3 = 4,
  Smoke4 = 5,
  Local = 6,
};

enum class StandaloneStore : std::int32_t { Steam = 0, MicrosoftUWP = 1 };
enum class AndroidStore : std::int32_t { GooglePlay = 0, Amazon = 1 };
enum class WebStore : std::int32_t { Facebook = 0, DirectPay = 1 };
enum class FormFactor : std::int32_t { Phone = 0, Tablet = 1, Universal = 2, Unknown = 3 };

enum class PurchasableItemsStatus : std::int32_t {
  CatalogAndStoreProductsNotFetched = 0,
  StoreProductsNotFetched = 1,
  CatalogProductsNotFetched = 2,
  Successful = 3,
  Unknown = 4,
};

enum class FetchProductsError : std::int32_t {
  NotInitialized = -1000,
  FetchingProductsAlreadyInProgress = -2000,
  FetchCatalogFailed = -2100,
  FetchStoreProductsFailed = -2200,
};

struct DirectPayVendor {
  static constexpr std::string_view Braintree = "BRAINTREE";
  static constexpr std::string_view Stripe = "STRIPE";
  static constexpr std::string_view ApplePayStripe = "APPLE_PAY_STRIPE";
  static constexpr std::string_view GoogleWalletStripe = "GOOGLE_WALLET_STRIPE";
};

struct ProductTypeConstants {
  static constexpr std::string_view Consumable = "consumable";
  static constexpr std::string_view Subscription = "subscription";
  static constexpr std::string_view Durable = "durable";
};

inline constexpr auto kStoreNames = core::MakeEnumTable<Store>({{Store::Apple, "Apple"},
                                                                {Store::AppleMac, "AppleMac"},
                                                                {Store::GooglePlay, "GooglePlay"},
                                                                {Store::Amazon, "Amazon"},
                                                                {Store::Facebook, "Facebook"},
                                                                {Store::Microsoft, "Microsoft"},
                                                                {Store::Simulator, "Simulator"},
                                                                {Store::DirectPay, "DirectPay"},
                                                                {Store::Stripe, "Stripe"},
                                                                {Store::Steam, "Steam"},
                                                                {Store::MicrosoftUWP, "MicrosoftUWP"}});
inline constexpr auto kOSNames = core::MakeEnumTable<OS>({{OS::IOS, "IOS"},
                                                          {OS::Mac, "Mac"},
                                                          {OS::Android, "Android"},
                                                          {OS::Web, "Web"},
                                                          {OS::Windows, "Windows"},
                                                          {OS::Unknown, "Unknown"}});
inline constexpr auto kEnvironmentNames =
    core::MakeEnumTable<Environment>({{Environment::Production, "Production"},
                                      {Environment::Staging, "Staging"},
                                      {Environment::Smoke, "Smoke"},
                                      {Environment::Smoke2, "Smoke2"},
                                      {Environment::Smoke3, "Smoke3"},
                                      {Environment::Smoke4, "Smoke4"},
                                      {Environment::Local, "Local"}});
inline constexpr auto kStandaloneStoreNames = core::MakeEnumTable<StandaloneStore>(
    {{StandaloneStore::Steam, "Steam"}, {StandaloneStore::MicrosoftUWP, "MicrosoftUWP"}});
inline constexpr auto kAndroidStoreNames = core::MakeEnumTable<AndroidStore>(
    {{AndroidStore::GooglePlay, "GooglePlay"}, {AndroidStore::Amazon, "Amazon"}});
inline constexpr auto kWebStoreNames =
    core::MakeEnumTable<WebStore>({{WebStore::Facebook, "Facebook"}, {WebStore::DirectPay, "DirectPay"}});
inline constexpr auto kFormFactorNames =
    core::MakeEnumTable<FormFactor>({{FormFactor::Phone, "Phone"},
                                     {FormFactor::Tablet, "Tablet"},
                                     {FormFactor::Universal, "Universal"},
                                     {FormFactor::Unknown, "Unknown"}});
inline constexpr auto kPurchasableItemsStatusNames = core::MakeEnumTable<PurchasableItemsStatus>(
    {{PurchasableItemsStatus::CatalogAndStoreProductsNotFetched, "CatalogAndStoreProductsNotFetched"},
     {PurchasableItemsStatus::StoreProductsNotFetched, "StoreProductsNotFetched"},
     {PurchasableItemsStatus::CatalogProductsNotFetched, "CatalogProductsNotFetched"},
     {PurchasableItemsStatus::Successful, "Successful"},
     {PurchasableItemsStatus::Unknown, "Unknown"}});
inline constexpr auto kFetchProductsErrorNames = core::MakeEnumTable<FetchProductsError>(
    {{FetchProductsError::NotInitialized, "NotInitialized"},
     {FetchProductsError::FetchingProductsAlreadyInProgress, "FetchingProductsAlreadyInProgress"},
     {FetchProductsError::FetchCatalogFailed, "FetchCatalogFailed"},
     {FetchProductsError::FetchStoreProductsFailed, "FetchStoreProductsFailed"}});

constexpr const auto& EnumNamesOf(Store) { return kStoreNames; }
constexpr const auto& EnumNamesOf(OS) { return kOSNames; }
constexpr const auto& EnumNamesOf(Environment) { return kEnvironmentNames; }
constexpr const auto& EnumNamesOf(StandaloneStore) { return kStandaloneStoreNames; }
constexpr const auto& EnumNamesOf(AndroidStore) { return kAndroidStoreNames; }
constexpr const auto& EnumNamesOf(WebStore) { return kWebStoreNames; }
constexpr const auto& EnumNamesOf(FormFactor) { return kFormFactorNames; }
constexpr const auto& EnumNamesOf(PurchasableItemsStatus) { return kPurchasableItemsStatusNames; }
constexpr const auto& EnumNamesOf(FetchProductsError) { return kFetchProductsErrorNames; }

}  // namespace kavrik::payments
