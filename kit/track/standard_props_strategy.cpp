/*
 * Puts the identity members into a request from the service client's session and the device's
 * client id. The two player-id schemes share WritePlayerIdMembers and differ only in the network
 * text they pass, while the Draft4 scheme reads network and Vid from the session. Session checks
 * come before the first Put, so a refused request stays as it was.
 */
#include "kit/track/standard_props_strategy.h"

#include <string>

#include "core/device/device_info.h"
#include "core/result/preconditions.h"
#include "kit/common/service_session.h"
#include "kit/track/track_service_constants.h"

namespace kavrik::kit::track {

using core::Preconditions;
using K = TrackServiceConstants;

StandardPropsStrategyBase::StandardPropsStrategyBase(std::shared_ptr<ServiceClientBase> serviceClient,
                                                     std::shared_ptr<core::DeviceInfoBase> deviceInfo)
    : serviceClient_(std::move(serviceClient)),
      deviceInfo_(deviceInfo ? std::move(deviceInfo) : core::DeviceInfo::Instance()) {}

bool StandardPropsStrategyBase::Write(core::JsonFragment& request, bool /*writeOverrideSnid*/,
                                      bool /*writeVid*/) {
  // Virtual call, so the derived scheme's own members are written.
  return Write(request);
}

std::string StandardPropsStrategyBase::ClientIdText() const {
  return std::to_string(deviceInfo_ ? deviceInfo_->GetClientId() : -1);
}

bool StandardPropsStrategyBase::WritePlayerIdMembers(core::JsonFragment& request,
                                                     std::string_view overrideSnid) {
  const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
  // The null test must stay first: the second test dereferences the session.
  if (!Preconditions::NotNull(session, "serviceClient.Session") ||
      !Preconditions::True(session->HasPlayerId(), "serviceClient.Session")) {
    return false;
  }
  request.Put(K::OverrideSnid, overrideSnid);
  request.Put(K::PlayerId, std::string_view(session->PlayerId().ToString()));
  request.Put(K::ClientId, std::string_view(ClientIdText()));
  return true;
}

bool Draft4StandardPropsStrategy::Write(core::JsonFragment& request) {
  const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
  if (!Preconditions::NotNull(session, "serviceClient.Session")) return false;
  // Goes out as decimal text, as in the other schemes: network 18 becomes "18".
  request.Put(K::OverrideSnid, std::string_view(std::to_string(static_cast<std::int32_t>(session->Snid()))));
  request.Put(K::Vid, std::string_view(session->Vid().ToString()));
  request.Put(K::ClientId, std::string_view(ClientIdText()));
  return true;
}

}  // namespace kavrik::kit::track
