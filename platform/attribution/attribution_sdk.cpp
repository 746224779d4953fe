/*
 * Writes measurement calls down as a name plus text arguments, beside typed copies of some of the
 * values, and sends nothing out. A link request goes into two lists: a lasting history of its
 * parameters, and a pending queue that CompleteLinkRequests or FailLinkRequests empties as it
 * answers. The AttributionSdk functions share one static pointer that already holds a recorder
 * before the first Set.
 */
#include "platform/attribution/attribution_sdk.h"

namespace kavrik::platform {
namespace {

// An absent value and the literal text "null" look the same in a recorded call.
std::string Text(const std::optional<std::string>& value) { return value ? *value : std::string("null"); }

}  // namespace

void RecordingAttributionSdk::SetIsDebug(bool isDebug) {
  calls_.push_back({"setIsDebug", {isDebug ? "True" : "False"}});
}

void RecordingAttributionSdk::InitSdk(const std::string& devKey, const std::string& appId,
                                      Component* callbacks) {
  calls_.push_back({"initSDK", {devKey, appId}});
  // The pointer is kept without ownership and is not dereferenced here.
  callbacks_ = callbacks;
  initialized_ = true;
}

void RecordingAttributionSdk::StartSdk() {
  calls_.push_back({"startSDK", {}});
  // Starting before InitSdk records the call but leaves started_ false, and a later InitSdk does
  // not change that; StartSdk has to be called again.
  started_ = initialized_;
}

void RecordingAttributionSdk::SetCustomerUserId(const std::optional<std::string>& customerUserId) {
  calls_.push_back({"setCustomerUserId", {Text(customerUserId)}});
  customerUserId_ = customerUserId;
}

// Absent data gives the single argument "null", empty data gives no argument. The entries {a: "1",
// b: absent} become "a=1" and "b=null".
void RecordingAttributionSdk::SetAdditionalData(const std::optional<AttributionCustomData>& data) {
  Call call{"setAdditionalData", {}};
  if (data) {
    for (const auto& [key, value] : *data) call.arguments.push_back(key + "=" + Text(value));
  } else {
    call.arguments.emplace_back("null");
  }
  calls_.push_back(std::move(call));
  additionalData_ = data;
}

std::string RecordingAttributionSdk::GetAppsFlyerId() {
  calls_.push_back({"getAppsFlyerId", {}});
  return kAppsFlyerId;
}

void RecordingAttributionSdk::SetAppInviteOneLinkID(const std::string& oneLinkId) {
  calls_.push_back({"setAppInviteOneLinkID", {oneLinkId}});
}

void RecordingAttributionSdk::UpdateServerUninstallToken(const std::string& token) {
  calls_.push_back({"updateServerUninstallToken", {token}});
}

std::vector<std::string> RecordingAttributionSdk::CallNames() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const Call& call : calls_) names.push_back(call.name);
  return names;
}

void RecordingAttributionSdk::RaiseDeepLink(const DeepLinkEventArgs& args) {
  deepLinkReceived_.Raise(static_cast<const void*>(this), std::any(args));
}

void RecordingAttributionSdk::SendEvent(const std::string& eventName,
                                        const std::optional<AttributionParameters>& parameters) {
  // Absent and empty parameters both leave the event name as the only argument; events_ keeps the
  // two apart.
  Call call{"sendEvent", {eventName}};
  if (parameters) {
    for (const auto& [key, value] : *parameters)
      call.arguments.push_back(std::string(key).append("=").append(value));
  }
  calls_.push_back(std::move(call));
  events_.push_back({eventName, parameters});
}

// Makes no entry in calls_, and holds the receiver weakly, so a pending request does not keep it
// alive.
void RecordingAttributionSdk::GenerateUserInviteLink(const AttributionParameters& parameters,
                                                     std::weak_ptr<IAttributionUserInvite> receiver) {
  linkRequests_.push_back(parameters);
  pending_.push_back({parameters, std::move(receiver)});
}

// Empties the queue before any receiver runs. A receiver that asks for another link inside its
// callback then appends to the fresh pending_, not to the vector being walked, and that request
// waits for the next answer.
std::vector<RecordingAttributionSdk::LinkRequest> RecordingAttributionSdk::TakePending() {
  std::vector<LinkRequest> taken;
  taken.swap(pending_);
  return taken;
}

void RecordingAttributionSdk::CompleteLinkRequests(const std::string& link) {
  for (const auto& request : TakePending()) {
    // The locked pointer keeps the receiver alive during its callback. A request whose receiver is
    // gone is used up all the same.
    if (const auto receiver = request.receiver.lock()) receiver->onInviteLinkGenerated(link);
  }
}

void RecordingAttributionSdk::FailLinkRequests(const std::string& error) {
  for (const auto& request : TakePending()) {
    if (const auto receiver = request.receiver.lock()) receiver->onInviteLinkGeneratedFailure(error);
  }
}

std::shared_ptr<IAttributionSdk>& AttributionSdk::Current() {
  static std::shared_ptr<IAttributionSdk> sdk = std::make_shared<RecordingAttributionSdk>();
  return sdk;
}

// The reference holds only while the SDK has an owner; a later Set may destroy the object behind
// it.
IAttributionSdk& AttributionSdk::Instance() { return *Current(); }

void AttributionSdk::Set(std::shared_ptr<IAttributionSdk> sdk) {
  Current() = sdk != nullptr ? std::move(sdk) : std::make_shared<RecordingAttributionSdk>();
}

}  // namespace kavrik::platform
