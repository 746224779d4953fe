// The identity members that every track request carries ("overrideSnid", "playerId" or "vid",
// "clientId"), written by one of three schemes. Write answers false, having written nothing, when
// the service client has no session (or, for the player-id schemes, no player id). Any thread.
#pragma once

#include <memory>

#include "core/device/device_info_base.h"
#include "core/json/json_fragment.h"
#include "kit/common/service_client_base.h"

namespace kavrik::kit::track {

class StandardPropsStrategyBase {
 public:
  virtual ~StandardPropsStrategyBase() = default;
  virtual bool Write(core::JsonFragment& request) = 0;
  // The flags are ignored: this does what the one-argument form does.
  virtual bool Write(core::JsonFragment& request, bool writeOverrideSnid, bool writeVid);

 protected:
  // Null device information means the process-wide one.
  StandardPropsStrategyBase(std::shared_ptr<ServiceClientBase> serviceClient,
                            std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  // "overrideSnid" as given, then "playerId", then "clientId"; false without a player id.
  bool WritePlayerIdMembers(core::JsonFragment& request, std::string_view overrideSnid);
  std::string ClientIdText() const;

  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
};

class VisStandardPropsStrategy : public StandardPropsStrategyBase {
 public:
  explicit VisStandardPropsStrategy(std::shared_ptr<ServiceClientBase> serviceClient,
                                    std::shared_ptr<core::DeviceInfoBase> deviceInfo = nullptr)
      : StandardPropsStrategyBase(std::move(serviceClient), std::move(deviceInfo)) {}
  using StandardPropsStrategyBase::Write;
  bool Write(core::JsonFragment& request) override { return WritePlayerIdMembers(request, "47"); }
};

class Draft5StandardPropsStrategy : public StandardPropsStrategyBase {
 public:
  explicit Draft5StandardPropsStrategy(std::shared_ptr<ServiceClientBase> serviceClient,
                                       std::shared_ptr<core::DeviceInfoBase> deviceInfo = nullptr)
      : StandardPropsStrategyBase(std::move(serviceClient), std::move(deviceInfo)) {}
  using StandardPropsStrategyBase::Write;
  bool Write(core::JsonFragment& request) override { return WritePlayerIdMembers(request, "18"); }
};

class Draft4StandardPropsStrategy : public StandardPropsStrategyBase {
 public:
  explicit Draft4StandardPropsStrategy(std::shared_ptr<ServiceClientBase> serviceClient,
                                       std::shared_ptr<core::DeviceInfoBase> deviceInfo = nullptr)
      : StandardPropsStrategyBase(std::move(serviceClient), std::move(deviceInfo)) {}
  using StandardPropsStrategyBase::Write;
  // "overrideSnid" = the session's network, "vid" = the session's Vid, "clientId".
  bool Write(core::JsonFragment& request) override;
};

}  // namespace kavrik::kit::track
