// What the game socket path uses of the login and analytics subsystems, as interfaces with no-op
// defaults until those subsystems install theirs.
//
// ISumoLogicTracker::OnSocketError records one "socket_error" login-funnel step;
// AnalyticsServiceBase::SetGamePhase tells analytics the current phase of play. NeighbourServices
// holds the installed instances (never null: a reset gives back the no-op ones). Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kavrik::net::socket {

class ISumoLogicTracker {
 public:
  virtual ~ISumoLogicTracker() = default;
  virtual void OnSocketError(const std::string& result, const std::string& description) = 0;
};

class NoOpSumoLogicTracker final : public ISumoLogicTracker {
 public:
  void OnSocketError(const std::string&, const std::string&) override {}
};

enum class GamePhase : std::int32_t { InGame = 0, InMainMenu = 1 };

class AnalyticsServiceBase {
 public:
  virtual ~AnalyticsServiceBase() = default;
  virtual void SetGamePhase(GamePhase /*phase*/) {}
};

class NeighbourServices {
 public:
  static std::shared_ptr<ISumoLogicTracker>& SumoLogicTracker() {
    static std::shared_ptr<ISumoLogicTracker> tracker = std::make_shared<NoOpSumoLogicTracker>();
    return tracker;
  }
  static std::shared_ptr<AnalyticsServiceBase>& Analytics() {
    static std::shared_ptr<AnalyticsServiceBase> analytics = std::make_shared<AnalyticsServiceBase>();
    return analytics;
  }
  static void Reset() {
    SumoLogicTracker() = std::make_shared<NoOpSumoLogicTracker>();
    Analytics() = std::make_shared<AnalyticsServiceBase>();
  }
};

}  // namespace kavrik::net::socket
