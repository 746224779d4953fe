// IAttributionSdk: the seam to the install-attribution service's SDK, as far as the game uses it:
// sending an in-app event with text parameters, and generating a user invitation link whose
// result (the link, or the failure's text) comes back to a receiver. Parameters keep their order.
//
// Contract for implementations: results reach the receiver on the main thread, never inside the
// GenerateUserInviteLink call itself, and at most once per request; a receiver that is gone by
// then is skipped. Nothing throws.
//
// The measurement calls: SetIsDebug, InitSdk (developer key, app id, the component that receives
// the SDK's callbacks; must precede StartSdk), StartSdk, SetCustomerUserId, SetAdditionalData (text
// to text, attached to the following reports), SendEvent, GetAppsFlyerId (the SDK's device id) and
// UpdateServerUninstallToken (a push device token). OnDeepLinkReceived is raised by the SDK with a
// DeepLinkEventArgs in its std::any argument (sender: the SDK).
//
// AttributionSdk::Instance() is the SDK of the run: a RecordingAttributionSdk until one is Set. The
// recording SDK keeps every call in order (Calls(), each as its name and its arguments), every event in order
// and holds link requests until CompleteLinkRequests or FailLinkRequests answers them (a headless run thus
// never gets a link). It sends nothing anywhere; RaiseDeepLink raises the deep-link event as the SDK would.
// Main thread only.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/event.h"

namespace kavrik::platform {

class Component;

using AttributionParameters = std::vector<std::pair<std::string, std::string>>;
// Custom data: text keys, each once, in insertion order, with texts that may be absent.
using AttributionCustomData = std::vector<std::pair<std::string, std::optional<std::string>>>;
// Deep-link values: text to text (a value may be absent).
using AttributionData = std::map<std::string, std::optional<std::string>, std::less<>>;

// The receiver of generated links.
class IAttributionUserInvite {
 public:
  virtual ~IAttributionUserInvite() = default;
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
  virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

// What the SDK answers for a deep link: the status, whether the link was deferred (the app was
// installed through it) and its values (absent when the SDK found none).
enum class DeepLinkStatus : int { FOUND = 0, NOT_FOUND = 1, ERROR = 2 };

struct DeepLinkEventArgs {
  DeepLinkStatus status = DeepLinkStatus::NOT_FOUND;
  bool isDeferred = false;
  std::optional<AttributionData> deepLink;
};

class IAttributionSdk {
 public:
  // (sender, event record): the record is a DeepLinkEventArgs for the SDK's own raises.
  using DeepLinkEvent = Event<const void*, const std::any&>;

  virtual ~IAttributionSdk() = default;
  virtual void SetIsDebug(bool isDebug) = 0;
  virtual void InitSdk(const std::string& devKey, const std::string& appId, Component* callbacks) = 0;
  virtual void StartSdk() = 0;
  virtual void SetCustomerUserId(const std::optional<std::string>& customerUserId) = 0;
  virtual void SetAdditionalData(const std::optional<AttributionCustomData>& data) = 0;
  virtual std::string GetAppsFlyerId() = 0;
  virtual void UpdateServerUninstallToken(const std::string& token) = 0;
  virtual DeepLinkEvent& OnDeepLinkReceived() = 0;
  // `parameters` absent: an event without parameters.
  virtual void SendEvent(const std::string& eventName,
                         const std::optional<AttributionParameters>& parameters) = 0;
  virtual void GenerateUserInviteLink(const AttributionParameters& parameters,
                                      std::weak_ptr<IAttributionUserInvite> receiver) = 0;
  // The link template of generated invitation links.
  virtual void SetAppInviteOneLinkID(const std::string& oneLinkId) = 0;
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
  // One measurement call: its name ("setIsDebug", "initSDK", "startSDK", "setCustomerUserId",
  // "setAdditionalData", "sendEvent", "getAppsFlyerId", "updateServerUninstallToken") and its
  // arguments as texts, in order (data and parameters as "key=value" entries in their order, absent as
  // "null").
  struct Call {
    std::string name;
    std::vector<std::string> arguments;
    bool operator==(const Call&) const = default;
  };
  static constexpr const char* kAppsFlyerId = "headless-appsflyer-id";

  void SetIsDebug(bool isDebug) override;
  void InitSdk(const std::string& devKey, const std::string& appId, Component* callbacks) override;
  void StartSdk() override;
  void SetCustomerUserId(const std::optional<std::string>& customerUserId) override;
  void SetAdditionalData(const std::optional<AttributionCustomData>& data) override;
  std::string GetAppsFlyerId() override;
  void UpdateServerUninstallToken(const std::string& token) override;
  DeepLinkEvent& OnDeepLinkReceived() override { return deepLinkReceived_; }

  void SendEvent(const std::string& eventName,
                 const std::optional<AttributionParameters>& parameters) override;
  void GenerateUserInviteLink(const AttributionParameters& parameters,
                              std::weak_ptr<IAttributionUserInvite> receiver) override;
  // Recorded as the call "setAppInviteOneLinkID".
  void SetAppInviteOneLinkID(const std::string& oneLinkId) override;

  const std::vector<SentEvent>& Events() const { return events_; }
  const std::vector<Call>& Calls() const { return calls_; }
  // The call names alone, in order.
  std::vector<std::string> CallNames() const;
  bool Initialized() const { return initialized_; }
  bool Started() const { return started_; }
  const std::optional<std::string>& CustomerUserId() const { return customerUserId_; }
  // The data of the last SetAdditionalData.
  const std::optional<AttributionCustomData>& AdditionalData() const { return additionalData_; }
  Component* Callbacks() const { return callbacks_; }
  // Raises OnDeepLinkReceived with `args` as the SDK would.
  void RaiseDeepLink(const DeepLinkEventArgs& args);
  // Every request made so far, answered or not.
  const std::vector<AttributionParameters>& LinkRequests() const { return linkRequests_; }
  std::size_t PendingLinkRequests() const { return pending_.size(); }
  // Answers every pending request with `link` / with the failure `error`.
  void CompleteLinkRequests(const std::string& link);
  void FailLinkRequests(const std::string& error);

 private:
  std::vector<LinkRequest> TakePending();

  std::vector<SentEvent> events_;
  std::vector<Call> calls_;
  bool initialized_ = false;
  bool started_ = false;
  std::optional<std::string> customerUserId_;
  std::optional<AttributionCustomData> additionalData_;
  Component* callbacks_ = nullptr;
  DeepLinkEvent deepLinkReceived_;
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
