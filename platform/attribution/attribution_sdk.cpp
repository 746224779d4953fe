#include "platform/attribution/attribution_sdk.h"

namespace kavrik::platform {

void RecordingAttributionSdk::SendEvent(const std::string& eventName,
                                        const std::optional<AttributionParameters>& parameters) {
  events_.push_back({eventName, parameters});
}

void RecordingAttributionSdk::GenerateUserInviteLink(const AttributionParameters& parameters,
                                                     std::weak_ptr<IAttributionUserInvite> receiver) {
  linkRequests_.push_back(parameters);
  pending_.push_back({parameters, std::move(receiver)});
}

std::vector<RecordingAttributionSdk::LinkRequest> RecordingAttributionSdk::TakePending() {
  std::vector<LinkRequest> taken;
  taken.swap(pending_);
  return taken;
}

void RecordingAttributionSdk::CompleteLinkRequests(const std::string& link) {
  for (const auto& request : TakePending()) {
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

IAttributionSdk& AttributionSdk::Instance() { return *Current(); }

void AttributionSdk::Set(std::shared_ptr<IAttributionSdk> sdk) {
  Current() = sdk != nullptr ? std::move(sdk) : std::make_shared<RecordingAttributionSdk>();
}

}  // namespace kavrik::platform
