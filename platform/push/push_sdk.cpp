/*
 * Keeps the push SDK's calls as text lines, holds the handlers and prompt callbacks it is given,
 * and runs them only when Open, Arrive or AnswerPrompts is called. PushSdk owns the one current
 * instance, reached through Instance() and swapped by Set. A reference taken from Instance() lasts
 * no longer than that instance, so it should not be kept across a Set.
 */
#include "platform/push/push_sdk.h"

namespace kavrik::platform {

const char* ToString(PushPermission permission) {
  switch (permission) {
    case PushPermission::NotDetermined: return "NotDetermined";
    case PushPermission::Denied: return "Denied";
    case PushPermission::Authorized: return "Authorized";
    case PushPermission::Provisional: return "Provisional";
    case PushPermission::Ephemeral: return "Ephemeral";
  }
  return "Unknown";
}

void HeadlessPushSdk::SetNotificationOpenedHandler(std::function<void(const PushOpenedEvent&)> handler) {
  calls_.emplace_back("Subscribe opened");
  opened_ = std::move(handler);
}

void HeadlessPushSdk::SetNotificationWillShowHandler(std::function<bool(const std::string&)> handler) {
  calls_.emplace_back("Subscribe will-show");
  willShow_ = std::move(handler);
}

void HeadlessPushSdk::Initialize(const std::string& appId) { calls_.push_back("Initialize " + appId); }

void HeadlessPushSdk::SetLaunchURLsInApp(bool inApp) {
  calls_.push_back(std::string("SetLaunchURLsInApp ") + (inApp ? "True" : "False"));
}

void HeadlessPushSdk::ClearNotifications() { calls_.emplace_back("ClearNotifications"); }

void HeadlessPushSdk::PromptForPushNotifications(std::function<void(PushPermission)> onAnswer) {
  calls_.emplace_back("Prompt");
  pendingPrompts_.push_back(std::move(onAnswer));
}

void HeadlessPushSdk::AnswerPrompts() {
  // The list is moved out before any callback runs, so a callback that prompts again adds to the
  // emptied member and waits for the next AnswerPrompts instead of growing the vector being
  // walked.
  auto pending = std::move(pendingPrompts_);
  pendingPrompts_.clear();
  for (auto& answer : pending) {
    if (answer) answer(promptAnswer_);
  }
}

void HeadlessPushSdk::SendTag(const std::string& key, const std::string& value) {
  calls_.push_back("SendTag " + key + "=" + value);
}

void HeadlessPushSdk::SendTags(const PushTags& tags) {
  std::string line = "SendTags ";
  // The comma goes before every tag but the first; an empty list leaves just the prefix with its
  // trailing space.
  for (std::size_t i = 0; i < tags.size(); ++i) line += (i ? "," : "") + tags[i].first + "=" + tags[i].second;
  calls_.push_back(std::move(line));
}

void HeadlessPushSdk::DeleteTag(const std::string& key) { calls_.push_back("DeleteTag " + key); }

bool HeadlessPushSdk::Open(const PushOpenedEvent& event) {
  if (!opened_) return false;
  opened_(event);
  return true;
}

bool HeadlessPushSdk::Arrive(const std::string& notificationId) {
  // With no handler set the notification counts as displayed; otherwise the handler's answer
  // decides.
  return !willShow_ || willShow_(notificationId);
}

std::shared_ptr<IPushSdk>& PushSdk::Current() {
  static std::shared_ptr<IPushSdk> current = std::make_shared<HeadlessPushSdk>();
  return current;
}

IPushSdk& PushSdk::Instance() { return *Current(); }

void PushSdk::Set(std::shared_ptr<IPushSdk> sdk) {
  Current() = sdk ? std::move(sdk) : std::make_shared<HeadlessPushSdk>();
}

}  // namespace kavrik::platform
