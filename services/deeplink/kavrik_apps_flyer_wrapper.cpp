/*
 * Adds the game's service component and the invitation link to the kit's attribution wrapper, with
 * each override running the base version first. CreateAppsFlyerObject fills service_,
 * SetCustomerUserId stores the id, and Initialize starts the service and requests the link. The
 * first two must have happened by then, or the link step is skipped or runs with an empty id.
 */
#include "services/deeplink/kavrik_apps_flyer_wrapper.h"

#include "core/logging/log.h"
#include "core/util/weak_self.h"
#include "platform/attribution/attribution_sdk.h"
#include "platform/engine/scene_object.h"
#include "services/deeplink/deep_link_types.h"

namespace kavrik::services::deeplink {

namespace {

using Log = core::Log<KavrikAppsFlyerWrapper>;

}  // namespace

std::string UserAcquisitionConstants::DeepLinkParamKeyLinkTypeValue() {
  return std::string(ToString(DeepLinkType::Referral));
}

platform::SceneObject* KavrikAppsFlyerWrapper::CreateAppsFlyerObject() {
  platform::SceneObject* object = AppsFlyerWrapper::CreateAppsFlyerObject();
  if (!object) return nullptr;
  // Without a host object service_ stays unset, and the later steps that need it are skipped.
  service_ = object->AddComponent<app::KavrikAppsFlyerService>();
  Log::Info("[KavrikAppsFlyerWrapper]::CreateAppsFlyerObject: the attribution object was created");
  return object;
}

void KavrikAppsFlyerWrapper::Initialize(const kit::acquisition::AppsFlyerSettingsPtr& settings) {
  AppsFlyerWrapper::Initialize(settings);
  if (settings) {
    Log::Info("[KavrikAppsFlyerWrapper]::Initialize: AppId={0} Environment={1} IsDebug={2}", settings->AppId,
              core::EnumName(settings->Environment), settings->IsDebug);
  }
  // The reference is asked anew at each use, because the component can vanish with its host
  // object. Init comes before the link is generated.
  if (auto* service = service_.Get()) service->Init();
  InitializeInvite();
}

void KavrikAppsFlyerWrapper::InitializeInvite() {
  platform::AttributionSdk::Instance().SetAppInviteOneLinkID(UserAcquisitionConstants::AppInviteOneLinkID);
  // Uses the id stored at this moment; setting another id later does not generate a new link by
  // itself.
  if (auto* service = service_.Get()) service->GenerateInviteLink(vid_);
  Log::Info("[KavrikAppsFlyerWrapper]::InitializeInvite: VID={0} LinkId={1}", vid_,
            UserAcquisitionConstants::AppInviteOneLinkID);
}

void KavrikAppsFlyerWrapper::SetCustomerUserId(const kit::acquisition::OptString& cuid) {
  AppsFlyerWrapper::SetCustomerUserId(cuid);
  vid_ = cuid.value_or("");
  Log::Info("[KavrikAppsFlyerWrapper]::SetCustomerUserId: {0}", vid_);
}

std::shared_ptr<app::KavrikAppsFlyerService> KavrikAppsFlyerWrapper::KavrikAppsFlyerService() const {
  auto* service = service_.Get();
  if (!service) return nullptr;
  return core::SharedSelf(*service);
}

}  // namespace kavrik::services::deeplink
