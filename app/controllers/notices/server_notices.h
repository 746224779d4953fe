// IServerNotices: the part of the game service that the maintenance and update notices need, so
// that the shell does not depend on the game-server subsystem (its adapter registers with the game
// service's response listeners). Each notice carries the common response head: ErrorCode, with
// Success() when it is zero.
//
// Register* adds a listener for one kind of server message, appended for a negative index and
// otherwise inserted at the smaller of index and the list's length, and returns its id; every such
// message is delivered to it on the main thread until Unregister(id). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kavrik::app::controllers {

struct GameResponseHead {
  int ErrorCode = 0;
  bool Success() const { return ErrorCode == 0; }
};

struct ServerRestartNotice : GameResponseHead {
  std::string ServerRestartTime;  // shown as the server wrote it
};

// Both the optional and the forced update notice.
struct MobileUpdateNotice : GameResponseHead {
  std::string text;
  std::string buttonCaption;
  std::string buttonLink;  // the store page
};

enum class MobileUpdateKind { Optional, Force };

class IServerNotices {
 public:
  using ListenerId = std::uint64_t;
  static constexpr int kAppend = -1;

  virtual ~IServerNotices() = default;
  virtual ListenerId RegisterServerRestart(std::function<void(const ServerRestartNotice&)> listener,
                                           int index) = 0;
  virtual ListenerId RegisterMobileUpdate(MobileUpdateKind kind,
                                          std::function<void(const MobileUpdateNotice&)> listener,
                                          int index) = 0;
  virtual void Unregister(ListenerId id) = 0;
};

}  // namespace kavrik::app::controllers
