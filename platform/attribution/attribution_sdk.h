// IAttributionSdk: the seam to the install-attribution service's SDK, as far as the game uses it:
// sending an in-app event with text parameters, and generating a user invitation link whose
// result (the link, or the failure's text) comes back to a receiver. Parameters keep their order.
//
// Contract for implementations: results reach the receiver on the main thread, never inside the
// GenerateUserInviteLink call itself, and at most once per request; a receiver that is gone by
// then is skipped. Nothing throws.
//
// AttributionSdk::Instance() is the SDK of the run: a RecordingAttributionSdk until one is Set. The
// recording SDK keeps every event in order and holds link requests until CompleteLinkRequests or
// FailLinkRequests answers them (a headless run thus never gets a link). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kavrik::platform {

using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

// The receiver of generated links.
class IAttributionUserInvite {
 public:
  virtual ~IAttributionUserInvite() = default;
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
  virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  // `parameters` absent: an event without parameters.
  virtual void SendEvent(const std::string& eventName,
                         const std::optional<AttributionParameters>& parameters) = 0;
  virtual void GenerateUserInviteLink(const AttributionParameters& parameters,
                                      std::weak_ptr<IAttributionUserInvite> receiver) = 0;
};

class RecordingAttributionSdk final : public IAttributionSdk {
 public:
  struct SentEvent {
    std::string name;
    std::optional<AttributionParameters> parameters;
  };
  struct LinkRequest {
    AttributionParameters parameters;
    std::weak_ptr<IAttributionUserInvite> receiver;
  };

  void SendEvent(const std::string& eventName,
                 const std::optional<AttributionParameters>& parameters) override;
  void GenerateUserInviteLink(const AttributionParameters& parameters,
                              std::weak_ptr<IAttributionUserInvite> receiver) override;

  const std::vector<SentEvent>& Events() const { return events_; }
  // Every request made so far, answered or not.
  const std::vector<AttributionParameters>& LinkRequests() const { return linkRequests_; }
  std::size_t PendingLinkRequests() const { return pending_.size(); }
  // Answers every pending request with `link` / with the failure `error`.
  void CompleteLinkRequests(const std::string& link);
  void FailLinkRequests(const std::string& error);

 private:
  std::vector<LinkRequest> TakePending();

  std::vector<SentEvent> events_;
  std::vector<AttributionParameters> linkRequests_;
  std::vector<LinkRequest> pending_;
};

class AttributionSdk {
 public:
  static IAttributionSdk& Instance();
  // Replaces the SDK; nullptr restores a fresh RecordingAttributionSdk.
  static void Set(std::shared_ptr<IAttributionSdk> sdk);

 private:
  static std::shared_ptr<IAttributionSdk>& Current();
};

}  // namespace kavrik::platform
