// The game service's view of the socket path: ISocketService (what the game service calls) and
// IResponseListener (what the socket service reports back), and GameServer, the address record
// of one game server from the web login.
//
// Every call in both directions happens on the main thread. A response reaches the listener as
// the decoded object, shared so that callbacks may keep it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text/date_time.h"
#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"

namespace kavrik::net::socket {

struct GameServer {
  std::string Host;
  std::int32_t Port = 0;
};

class IResponseListener {
 public:
  virtual ~IResponseListener() = default;
  virtual void OnResponseReceived(const std::shared_ptr<protocol::GameResponse>& response) = 0;
  virtual void OnServiceConnected() = 0;
  virtual void OnServiceDisconnected() = 0;
  virtual void OnServiceConnectionFailed() = 0;
  virtual void OnPingSent(core::DateTime date) = 0;
};

class ISocketService {
 public:
  virtual ~ISocketService() = default;
  // Not owned; must outlive the service (the game service lives for the whole run).
  virtual void SetResponseListener(IResponseListener* listener) = 0;
  virtual void Send(const protocol::GameRequest& gameRequest) = 0;
  virtual void UpdateAvailableServers(const std::vector<GameServer>& gameServers) = 0;
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  virtual void ForceDisconnect() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
};

}  // namespace kavrik::net::socket
