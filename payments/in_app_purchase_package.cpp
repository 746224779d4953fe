/*
 * Assembles the purchase library in two ways that share MakeCatalogService and MakeCatalogCache:
 * InAppPurchasePackage::Create wires the pieces from other packages, while the container's
 * factories wire them from registered types. Both end in InAppPurchaser::CreateWithCatalogFromFile
 * with the same set of collaborators, so one added to the first path has to be added to the
 * second. The stand-alone package is also published through Instance until it is disposed or
 * replaced.
 */
#include "payments/in_app_purchase_package.h"

#include <utility>

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "payments/catalog_service.h"
#include "payments/in_app_purchaser.h"
#include "payments/service/in_app_purchase_service.h"

namespace kavrik::payments {

namespace {

using Log = core::Log<InAppPurchasePackageBase>;
using Initializer = core::Vdk::Initializer;

// Takes the address, timeout and key out of the settings now, so later changes to those three do
// not reach the service; the retry options are read through the shared settings at each fetch. The
// settings must not be null.
std::shared_ptr<CatalogServiceBase> MakeCatalogService(
    std::shared_ptr<net::WebClientBase> webClient, const std::shared_ptr<InAppPurchaseSettings>& settings) {
  return std::make_shared<CatalogService>(std::move(webClient), settings->CatalogUrl(),
                                          settings->CatalogTimeout(), settings->ClientSharedKey(), settings);
}

}  // namespace

void KitTrackPurchaseTracker::LogCount(const std::string& counter, std::optional<std::int64_t> value,
                                       const Taxonomy& taxonomy, const Text& attribute) {
  // Without a track service counts are dropped silently, so purchases work where tracking is not
  // set up.
  if (!service_) return;
  const auto kitTaxonomy = std::make_shared<const kit::track::Taxonomy>(
      taxonomy.kingdom, taxonomy.phylum, taxonomy.clazz, taxonomy.family, taxonomy.genus);
  // Counting never waits for the tracking backend, and a failed count is the track service's to log.
  (void)service_
      ->LogCount(counter, value, kitTaxonomy, attribute, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt)
      .ContinueWith([](const platform::Task<core::Result<>>& done) {
        // These two tests keep the dropped outcome from being reported as unobserved or unchecked.
        // Result is read only after success, because a faulted or cancelled task has none to give.
        if (done.IsFaulted()) done.MarkExceptionObserved();
        if (done.IsCompletedSuccessfully()) done.Result().PreventUncheckedError();
      });
}

InAppPurchaseContainerPackage::InAppPurchaseContainerPackage(
    std::shared_ptr<InAppPurchaserBase> purchaser, std::shared_ptr<InAppPurchaseSettings> settings) {
  SetInAppPurchaser(std::move(purchaser));
  SetSettings(std::move(settings));
}

std::shared_ptr<JsonCatalogSerializerCommon> MakeCatalogCache(const InAppPurchaseSettings& settings) {
  std::string path = settings.CachedCatalogFilePath().value_or("");
  if (path.empty()) {
    path = InAppPurchaseSettings::GetCachedCatalogDefaultPath();
    Log::Warn("Empty/null cached catalog file path set. Defaulting to {0}", path);
  }
  return std::make_shared<FileCatalogSerializer>(path);
}

// --- the stand-alone package ---

std::shared_ptr<InAppPurchasePackage>& InAppPurchasePackage::Instance() {
  // Made on first use and returned by reference, so that Create and Dispose can assign through it.
  // Null before the first Create.
  static std::shared_ptr<InAppPurchasePackage> instance;
  return instance;
}

// The net, common and track packages may be null, but the settings may not, as they are
// dereferenced here. Without a net package the catalogue service has no client, and each fetch
// ends as RequestFailed.
std::shared_ptr<InAppPurchasePackage> InAppPurchasePackage::Create(
    const std::shared_ptr<net::NetPackageBase>& netPackage,
    const std::shared_ptr<kit::ServicesCommonPackageBase>& common,
    const std::shared_ptr<kit::track::TrackPackageBase>& track,
    const std::shared_ptr<InAppPurchaseSettings>& settings, std::shared_ptr<core::PreferencesBase> prefs,
    std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher,
    std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  auto package = std::make_shared<InAppPurchasePackage>();
  package->SetSettings(settings);
  if (!deviceInfo) deviceInfo = core::DeviceInfo::Instance();
  const auto client = common ? common->Client() : nullptr;
  auto catalogService = MakeCatalogService(netPackage ? netPackage->WebClient() : nullptr, settings);
  auto service = std::make_shared<InAppPurchaseService>(client, settings, std::move(deviceInfo));
  auto cache = MakeCatalogCache(*settings);
  package->SetInAppPurchaser(InAppPurchaser::CreateWithCatalogFromFile(
      InAppPurchaser::Collaborators{
          std::move(catalogService), std::move(service),
          std::make_shared<KitTrackPurchaseTracker>(track ? track->Service() : nullptr), settings,
          std::move(cache), std::move(prefs), std::move(dispatcher)},
      std::nullopt, client, nullptr));
  // Published last, so a Create that throws leaves Instance as it was.
  Instance() = package;
  return package;
}

// Only releases the members; ending the purchaser is left to Dispose.
InAppPurchasePackage::~InAppPurchasePackage() = default;

void InAppPurchasePackage::Dispose() {
  // The comparison lets an older package be disposed after a newer one was created without
  // clearing the newer one's place.
  if (Instance().get() == this) Instance().reset();
  if (const auto purchaser = InAppPurchaser()) {
    purchaser->Dispose();
    // With the purchaser dropped, a second Dispose finds nothing left to end.
    SetInAppPurchaser(nullptr);
  }
}

// --- the container registration ---

void VdkDependencyPaymentsIapMirel::Init(core::Vdk::Builder& builder) {
  // The factories run when a type is requested and not during Init, so the order of registration
  // here does not matter. Each one names its needs through Get.
  builder.SetFactory<InAppPurchasePackageBase>(
      [](Initializer& in) -> std::shared_ptr<InAppPurchasePackageBase> {
        auto purchaser = in.Get<InAppPurchaserBase>();
        return std::make_shared<InAppPurchaseContainerPackage>(std::move(purchaser),
                                                               in.Get<InAppPurchaseSettings>());
      });
  builder.SetFactory<CatalogServiceBase>([](Initializer& in) -> std::shared_ptr<CatalogServiceBase> {
    auto settings = in.Get<InAppPurchaseSettings>();
    return MakeCatalogService(in.Get<net::WebClientBase>(), settings);
  });
  builder.SetFactory<InAppPurchaseService>([](Initializer& in) {
    auto client = in.Get<kit::ServiceClientBase>();
    auto settings = in.Get<InAppPurchaseSettings>();
    return std::make_shared<InAppPurchaseService>(std::move(client), std::move(settings),
                                                  in.Get<core::DeviceInfoBase>());
  });
  builder.SetFactory<JsonCatalogSerializerCommon>(
      [](Initializer& in) { return MakeCatalogCache(*in.Get<InAppPurchaseSettings>()); });
  builder.SetFactory<InAppPurchaserBase>([](Initializer& in) -> std::shared_ptr<InAppPurchaserBase> {
    auto catalogService = in.Get<CatalogServiceBase>();
    auto service = in.Get<InAppPurchaseService>();
    // The tracker is not registered as a type of its own, so it is made here and handed to this
    // purchaser alone.
    auto tracker = std::make_shared<KitTrackPurchaseTracker>(in.Get<kit::track::TrackServiceBase>());
    auto settings = in.Get<InAppPurchaseSettings>();
    auto cache = in.Get<JsonCatalogSerializerCommon>();
    auto prefs = in.Get<core::PreferencesBase>();
    auto dispatcher = in.Get<core::threading::ThreadDispatcherBase>();
    auto client = in.Get<kit::ServiceClientBase>();
    return InAppPurchaser::CreateWithCatalogFromFile(
        InAppPurchaser::Collaborators{std::move(catalogService), std::move(service), std::move(tracker),
                                      std::move(settings), std::move(cache), std::move(prefs),
                                      std::move(dispatcher)},
        std::nullopt, std::move(client), nullptr);
  });
}

}  // namespace kavrik::payments
