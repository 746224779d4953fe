/*
 * Answers login calls from a queue of scripted results and records what was asked. Completions and
 * answers go through Deliver, which posts them to the dispatcher or queues them until
 * DeliverPending.
 */
#include "platform/facebook/facebook_sdk.h"

#include <stdexcept>
#include <utility>

namespace kavrik::platform {

void ScriptedFacebookSdk::Init(FacebookSdkInitOptions options) {
  inits_.push_back(options);
  if (holdInit_) return;
  CompleteInit();
}

void ScriptedFacebookSdk::CompleteInit() {
  // Only the latest recorded options have their handler called; without a prior Init nothing
  // happens.
  if (inits_.empty()) return;
  initialized_ = true;
  if (auto complete = inits_.back().OnInitComplete) Deliver(std::move(complete));
}

void ScriptedFacebookSdk::LogInWithReadPermissions(
    const std::vector<std::string>& permissions,
    std::function<void(const FacebookSdkLoginResult&)> onResult) {
  logins_.push_back(permissions);
  FacebookSdkLoginResult answer;
  if (script_.empty()) {
    // Nobody is there to accept: a headless run cancels.
    answer.Cancelled = true;
    answer.RawResult = R"({"cancelled":true})";
  } else {
    answer = std::move(script_.front());
    script_.pop_front();
  }
  // A cancelled or failed answer leaves the earlier token in place.
  if (answer.AccessToken && answer.Error.empty() && !answer.Cancelled) currentToken_ = answer.AccessToken;
  if (!onResult) return;
  Deliver([onResult = std::move(onResult), answer = std::move(answer)] { onResult(answer); });
}

void ScriptedFacebookSdk::LogOut() {
  ++logOuts_;
  // The attempt is already counted, and the token survives the failure.
  if (failLogOut_) throw std::runtime_error("the Facebook session could not be closed");
  currentToken_.reset();
}

void ScriptedFacebookSdk::Deliver(std::function<void()> handler) {
  if (post_) {
    post_(std::move(handler));
    return;
  }
  pending_.push_back(std::move(handler));
}

void ScriptedFacebookSdk::DeliverPending() {
  // The queue is emptied before the handlers run, so one that queues another leaves it for the
  // next call instead of changing the list being iterated.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& handler : pending) handler();
}

}  // namespace kavrik::platform
