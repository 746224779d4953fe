// What the game socket path uses of the login and analytics subsystems, installed by the
// composition root (the socket cannot see those layers).
//
// SocketError receives one login-funnel "socket_error" step (result, description); unset, the step
// is dropped. AnalyticsServiceBase::SetGamePhase tells analytics the current phase of play (true when
// taken); the kit's analytics service derives from it, so GamePhase is the one phase of play that
// analytics keys its figures by. The installed instance is never null (a reset gives back the no-op
// one), and its users read it each time they use it, so one installed after them is heard. Main
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kavrik::net::socket {

enum class GamePhase : std::int32_t {
  InGame = 0,
  InMainMenu = 1,
  InLevelSelection = 2,
  InLoading = 3,
  InDialog = 4,
  InCoreLoop = 5,
  InAppStartLoading = 6,
  InAppResumeLoading = 7,
  InStoreDialog = 8,
  InChatDialog = 9,
  InTradeDialog = 10,
  InLeagueDialog = 11,
  InLeaderboardDialog = 12,
  InMatchmakingDialog = 13,
  InEndOfGameDialog = 14,
  InPvPLoop = 15,
};

class AnalyticsServiceBase {
 public:
  virtual ~AnalyticsServiceBase() = default;
  virtual bool SetGamePhase(GamePhase /*phase*/) { return true; }
};

class NeighbourServices {
 public:
  using SocketErrorSink = std::function<void(const std::string& result, const std::string& description)>;

  static SocketErrorSink& SocketError() {
    static SocketErrorSink sink;
    return sink;
  }
  static std::shared_ptr<AnalyticsServiceBase>& Analytics() {
    static std::shared_ptr<AnalyticsServiceBase> analytics = std::make_shared<AnalyticsServiceBase>();
    return analytics;
  }
  static void Reset() {
    SocketError() = nullptr;
    Analytics() = std::make_shared<AnalyticsServiceBase>();
  }
};

}  // namespace kavrik::net::socket
