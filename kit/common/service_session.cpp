#include "kit/common/service_session.h"

#include <utility>

#include "core/result/preconditions.h"
#include "core/util/time_util.h"

namespace kavrik::kit {

ServiceSession::ServiceSession(std::string password, kit::Vid vid, kit::Snid snid, kit::Snuid snuid,
                               std::optional<std::string> deviceIdentifier) {
  if (!core::Preconditions::False(vid == kit::Vid(), "The Vid passed in cannot be a default Vid")) return;
  password_ = std::move(password);
  vid_ = vid;
  snid_ = snid;
  snuid_ = std::move(snuid);
  deviceIdentifier_ = std::move(deviceIdentifier);
}

void ServiceSession::SetToken(const std::optional<std::string>& token, core::DateTime expires) {
  if (!core::Preconditions::NotNullStruct(token, "token")) return;
  token_ = *token;
  expires_ = expires;
  hasToken_ = true;
  tokenSet_.Raise(*this);
}

void ServiceSession::SetPlayerId(const Pid& pid) {
  const bool changed = !(playerId_ == pid);
  playerId_ = pid;
  hasPlayerId_ = true;
  if (changed) pidChanged_.Raise(*this);
}

bool ServiceSession::Ready() const { return hasToken_ && expires_ >= core::TimeUtil::CurrentDateTime(); }

}  // namespace kavrik::kit
