// ServiceSession: the player's session with the maker's services — who the player is (Vid, network
// id, network user id), its password and device, and the token the identity service issued.
//
// The password and the token are secrets: nothing here prints or logs them. Events are raised
// synchronously on the thread that changes the session (the main thread in the game). Shared by
// std::shared_ptr between the account kit, which sets it, and the service client.
#pragma once

#include <optional>
#include <string>

#include "core/text/date_time.h"
#include "kit/common/identifiers.h"
#include "platform/common/event.h"

namespace kavrik::kit {

class ServiceSession {
 public:
  using SessionEvent = platform::Event<const ServiceSession&>;

  // A default Vid fails its check and leaves the session empty.
  ServiceSession(std::string password, kit::Vid vid, kit::Snid snid, kit::Snuid snuid,
                 std::optional<std::string> deviceIdentifier = std::nullopt);
  ServiceSession(const ServiceSession&) = delete;
  ServiceSession& operator=(const ServiceSession&) = delete;

  const std::string& Password() const { return password_; }
  const kit::Vid& Vid() const { return vid_; }
  kit::Snid Snid() const { return snid_; }
  const kit::Snuid& Snuid() const { return snuid_; }
  const std::optional<std::string>& DeviceIdentifier() const { return deviceIdentifier_; }

  const std::string& Token() const { return token_; }
  core::DateTime Expires() const { return expires_; }
  bool HasToken() const { return hasToken_; }
  const Pid& PlayerId() const { return playerId_; }
  bool HasPlayerId() const { return hasPlayerId_; }

  // A null token fails its check and changes nothing; otherwise raises TokenSet.
  void SetToken(const std::optional<std::string>& token, core::DateTime expires);
  // Raises PidChanged only when the id differs from the one held.
  void SetPlayerId(const Pid& pid);
  // A token that has not expired by the current time.
  bool Ready() const;

  SessionEvent& TokenSet() { return tokenSet_; }
  SessionEvent& PidChanged() { return pidChanged_; }

 private:
  std::string password_;
  kit::Vid vid_;
  kit::Snid snid_{};
  kit::Snuid snuid_;
  std::optional<std::string> deviceIdentifier_;
  std::string token_;
  core::DateTime expires_{};
  bool hasToken_ = false;
  Pid playerId_;
  bool hasPlayerId_ = false;
  SessionEvent tokenSet_;
  SessionEvent pidChanged_;
};

}  // namespace kavrik::kit
