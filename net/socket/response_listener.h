// ResponseListener: one callback registered with the game service for one response class, and
// CallbackKey, what makes two registrations "the same callback" for unregistering: the target
// object and member function for a member callback, or the id handed out for a plain function.
// ResponseReceiver: the base of every object that registers member callbacks, whose lifetime the
// service holds weakly.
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

// Every class whose member functions are registered with the game service derives from this.
// The service keeps each member callback with a weak reference to its owner's lifetime, so a
// callback whose owner is gone is never called (and is dropped at the next response of its
// class) whether or not the owner unregistered it: a destructor that cannot reach the service any
// more (at exit) loses nothing by not unregistering. A copy or move gets a lifetime of its own,
// because registrations name one object's address.
class ResponseReceiver {
 public:
  std::weak_ptr<const void> ResponseLifetime() const { return lifetime_; }

 protected:
  ResponseReceiver() = default;
  ResponseReceiver(const ResponseReceiver&) {}
  // Nothing is copied (each object keeps its own lifetime), so assigning to itself is harmless.
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
  ResponseReceiver& operator=(const ResponseReceiver&) {
    return *this;
  }  // NOLINT(bugprone-unhandled-self-assignment)
  ~ResponseReceiver() = default;

  // Ends every registration of this object now; for a destructor whose work may dispatch
  // responses before the base is reached. Later registrations start a new lifetime.
  void EndResponseLifetime() { lifetime_ = std::make_shared<const char>(0); }

 private:
  std::shared_ptr<const char> lifetime_ = std::make_shared<const char>(0);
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
  // The callback is called only while `owner` lives.
  void SetOwner(std::weak_ptr<const void> owner) {
    owner_ = std::move(owner);
    owned_ = true;
  }
  void Trigger(const std::shared_ptr<protocol::GameResponse>& response) const {
    if (action_ && !IsOrphaned()) (*action_)(response);
  }
  bool Compare(const CallbackKey& other) const { return cachedAction_ == other; }
  // Its owner is gone: it will never be called again.
  bool IsOrphaned() const { return owned_ && owner_.expired(); }

 private:
  std::shared_ptr<const Action> action_;
  CallbackKey cachedAction_;
  std::weak_ptr<const void> owner_;
  bool owned_ = false;
};

}  // namespace kavrik::net::socket
