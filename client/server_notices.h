// GameServiceNotices: the maintenance and update notices of the game server, as the shell's
// IServerNotices hears them, registered with the run's GameService. Each Register* adds one
// response listener for its message class at the given index (negative appends) and turns every
// such response into the shell's notice; Unregister removes exactly that listener. Whatever is still
// registered when the source goes is unregistered then, so no listener outlives the controller that
// owns it. An unknown or already removed id is ignored.
//
// Each listener is unregistered from the game service it was registered with, never from whatever
// GameService::Instance() holds later: once that service is gone (reset by a test or a shutdown),
// its listeners went with it and there is nothing to remove, and no new service is built for it.
//
// Main thread only, like GameService.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "app/controllers/notices/server_notices.h"
#include "net/socket/response_listener.h"

namespace kavrik::net::socket {
class GameService;
}  // namespace kavrik::net::socket

namespace kavrik::client {

class GameServiceNotices final : public app::controllers::IServerNotices {
 public:
  GameServiceNotices() = default;
  GameServiceNotices(const GameServiceNotices&) = delete;
  GameServiceNotices& operator=(const GameServiceNotices&) = delete;
  ~GameServiceNotices() override;

  ListenerId RegisterServerRestart(std::function<void(const app::controllers::ServerRestartNotice&)> listener,
                                   int index) override;
  ListenerId RegisterMobileUpdate(app::controllers::MobileUpdateKind kind,
                                  std::function<void(const app::controllers::MobileUpdateNotice&)> listener,
                                  int index) override;
  void Unregister(ListenerId id) override;

  // How many listeners this source holds with the game service.
  std::size_t RegisteredCount() const { return registered_.size(); }

 private:
  struct Registration {
    std::type_index type;
    net::socket::CallbackKey key;
    net::socket::GameService* service;
    // Expires with that service (its response lifetime, which the game service never ends early).
    std::weak_ptr<const void> serviceLifetime;
  };

  ListenerId Remember(std::type_index type, const net::socket::CallbackKey& key);
  static void UnregisterFromItsService(const Registration& registration);

  std::map<ListenerId, Registration> registered_;
  ListenerId nextId_ = 0;
};

}  // namespace kavrik::client
