// ResponseListener: one callback registered with the game service for one response class, and
// CallbackKey, what makes two registrations "the same callback" for unregistering: the target
// object and member function for a member callback, or the id handed out for a plain function.
//
// Copies share the callback. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "net/protocol/game_response.h"

namespace kavrik::net::socket {

struct CallbackKey {
  const void* Target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> Method{};
  std::uint64_t Id = 0;

  bool operator==(const CallbackKey&) const = default;

  template <typename Object, typename Member>
  static CallbackKey ForMember(const Object* target, Member method) {
    static_assert(sizeof(Member) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
    CallbackKey key;
    key.Target = target;
    std::memcpy(key.Method.data(), &method, sizeof(Member));
    return key;
  }
};

class ResponseListener {
 public:
  using Action = std::function<void(const std::shared_ptr<protocol::GameResponse>&)>;

  // The callback receives the response viewed as a T (null when it is not one).
  template <typename T>
  void SetAction(CallbackKey key, std::function<void(const std::shared_ptr<T>&)> callback) {
    cachedAction_ = key;
    action_ = std::make_shared<Action>(
        [callback = std::move(callback)](const std::shared_ptr<protocol::GameResponse>& r) {
          callback(std::dynamic_pointer_cast<T>(r));
        });
  }
  void Trigger(const std::shared_ptr<protocol::GameResponse>& response) const {
    if (action_) (*action_)(response);
  }
  bool Compare(const CallbackKey& other) const { return cachedAction_ == other; }

 private:
  std::shared_ptr<const Action> action_;
  CallbackKey cachedAction_;
};

}  // namespace kavrik::net::socket
