// CompliancePinCacheBase and CompliancePinCache: the privacy-portal PIN, kept in the kit's
// preferences for seven days so that the portal link can be rebuilt without a new request.
//
// Get(appAuthPlayerId) runs the compliance service's authorisation check first (a failure
// answers at once). The PIN lives under "compliance_pin_<app id>_<player id>" and the Unix time
// it was cached under the same key + "_timestamp". A PIN cached less than seven days ago is
// answered as it is; otherwise a fresh one is generated, stored with the current time and the
// preferences saved. A failure of the service is answered unchanged and leaves the cache alone.
//
// The PIN logs the player into the portal, so it never sits in the preferences in clear: the
// stored value is its SealedText under the install's "compliance_pin" key of SecureKeys, which
// is kept outside the preferences. A stored value that does not open (changed, the plain text of
// an older build, another install's key) counts as missing: one Warn, without the value, and a
// fresh PIN that overwrites it. Without a key (no random source) the PIN is answered but not
// cached. The PIN is never logged.
//
// Main thread. Shares the service, the client, the preferences and the keys.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/storage/preferences_base.h"
#include "kit/compliance/compliance_service.h"
#include "platform/secure_keys.h"

namespace kavrik::kit {

class CompliancePinCacheBase {
 public:
  using PinTextResult = core::Result<std::string, ComplianceErrorData>;

  virtual ~CompliancePinCacheBase() = default;
  virtual platform::Task<PinTextResult> Get(const std::optional<Pid>& appAuthPlayerId = std::nullopt) = 0;
};

class CompliancePinCache final : public CompliancePinCacheBase {
 public:
  static constexpr std::chrono::seconds kLifetime = std::chrono::hours(24 * 7);
  // The name of the install's key under which the PIN is sealed.
  static constexpr std::string_view kKeyName = "compliance_pin";

  CompliancePinCache(std::shared_ptr<ComplianceServiceBase> service,
                     std::shared_ptr<ServiceClientBase> client,
                     std::shared_ptr<core::PreferencesBase> preferences,
                     std::shared_ptr<platform::SecureKeys> keys = platform::SecureKeys::Instance());

  platform::Task<PinTextResult> Get(const std::optional<Pid>& appAuthPlayerId = std::nullopt) override;

  // "compliance_pin_<appId>_<pid>"; the time of caching is under this key + "_timestamp".
  static std::string PinKey(std::string_view appId, const Pid& pid);

 private:
  using Key = platform::SecureKeys::Key;

  std::optional<std::string> CachedPin(const std::string& pinKey, const std::string& timeKey,
                                       const std::optional<Key>& key) const;
  static void Store(core::PreferencesBase& preferences, const std::string& pinKey, const std::string& timeKey,
                    const std::optional<Key>& key, const std::string& pin);

  std::shared_ptr<ComplianceServiceBase> service_;
  std::shared_ptr<ServiceClientBase> client_;
  std::shared_ptr<core::PreferencesBase> preferences_;
  std::shared_ptr<platform::SecureKeys> keys_;
};

}  // namespace kavrik::kit
