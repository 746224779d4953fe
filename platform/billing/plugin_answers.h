// PluginAnswers: how the headless billing libraries answer the program, as the real plugins do:
// an "InvokeCallback" engine message to the scene object that the program named, holding the JSON
// object {"callbackId", "data" (a JSON text), "error" (a JSON text, only when there is one)}.
//
// The program hands over seven callback ids joined by "|" (initialization, products, purchase,
// restore, finish, native log, user data). A test chooses per callback kind when answers come:
// the next frame (the engine delivers queued messages at the start of its next Step), held until
// ReleaseHeld, never (dropped, only counted), or unreadable (the data text is not JSON).
//
// Main thread only. Messages are texts, so nothing of the program is reached from here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kavrik::platform::billing {

using Json = nlohmann::ordered_json;

enum class CallbackKind : std::size_t {
  Initialization = 0,
  Products = 1,
  Purchase = 2,
  Restore = 3,
  Finish = 4,
  NativeLog = 5,
  UserData = 6,
};

enum class Delivery { NextFrame, Held, Never, Unreadable };

class PluginAnswers {
 public:
  static constexpr std::string_view kUnreadableData = "{not json";
  static constexpr std::string_view kInvokeCallback = "InvokeCallback";

  void SetReceiver(std::string sceneObjectName) { receiver_ = std::move(sceneObjectName); }
  // The seven ids joined by "|"; fewer ids leave the later kinds without a callback.
  void SetCallbacks(std::string_view joinedIds);
  const std::string& Receiver() const { return receiver_; }
  std::optional<std::string> CallbackId(CallbackKind kind) const;

  void SetDelivery(CallbackKind kind, Delivery delivery) { deliveries_[Index(kind)] = delivery; }
  // Sends the oldest `count` held answers (all by default) to arrive the next frame, in the order
  // they were held.
  void ReleaseHeld(std::size_t count = static_cast<std::size_t>(-1));
  std::size_t HeldCount() const { return held_.size(); }
  std::size_t DroppedCount() const { return dropped_; }

  // Answers the callback of `kind` by its delivery; nothing without a callback id for it.
  void Answer(CallbackKind kind, const Json& data, const std::optional<Json>& error = std::nullopt);

 private:
  static std::size_t Index(CallbackKind kind) { return static_cast<std::size_t>(kind); }

  std::string receiver_;
  std::vector<std::string> callbackIds_;
  std::array<Delivery, 7> deliveries_{};
  std::vector<std::string> held_;
  std::size_t dropped_ = 0;
};

}  // namespace kavrik::platform::billing
