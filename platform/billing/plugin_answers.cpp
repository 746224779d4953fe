#include "platform/billing/plugin_answers.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/engine.h"

namespace kavrik::platform::billing {

void PluginAnswers::SetCallbacks(std::string_view joinedIds) {
  callbackIds_.clear();
  while (true) {
    const auto bar = joinedIds.find('|');
    callbackIds_.emplace_back(joinedIds.substr(0, bar));
    if (bar == std::string_view::npos) break;
    joinedIds.remove_prefix(bar + 1);
  }
}

std::optional<std::string> PluginAnswers::CallbackId(CallbackKind kind) const {
  if (Index(kind) >= callbackIds_.size() || callbackIds_[Index(kind)].empty()) return std::nullopt;
  return callbackIds_[Index(kind)];
}

void PluginAnswers::ReleaseHeld(std::size_t count) {
  const auto end = held_.begin() + static_cast<std::ptrdiff_t>(std::min(count, held_.size()));
  std::vector<std::string> released(std::make_move_iterator(held_.begin()), std::make_move_iterator(end));
  held_.erase(held_.begin(), end);
  for (auto& message : released) {
    Engine::Instance().QueueMessage(receiver_, std::string(kInvokeCallback), std::move(message));
  }
}

void PluginAnswers::Answer(CallbackKind kind, const Json& data, const std::optional<Json>& error) {
  const auto id = CallbackId(kind);
  if (!id) return;
  const Delivery delivery = deliveries_[Index(kind)];
  if (delivery == Delivery::Never) {
    ++dropped_;
    return;
  }
  Json message = Json::object();
  message["callbackId"] = *id;
  message["data"] = delivery == Delivery::Unreadable ? std::string(kUnreadableData) : data.dump();
  if (error) message["error"] = error->dump();
  if (delivery == Delivery::Held) {
    held_.push_back(message.dump());
    return;
  }
  Engine::Instance().QueueMessage(receiver_, std::string(kInvokeCallback), message.dump());
}

}  // namespace kavrik::platform::billing
