// The outer services that the hint and notice rules read, each behind the smallest interface the
// rules need (the game links nothing above it). Start-up installs an adapter; with none installed
// a rule sees no round, no table and an empty analytics session id.
//
// - CurrentRoundId / CurrentTableId: the game data service's current table statistics; nothing
//   when no statistics are kept or the id is absent.
// - AnalyticsSessionId: the analytics service's current session id.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kavrik::game::model {

class IRuleSources {
 public:
  virtual ~IRuleSources() = default;
  virtual std::optional<std::string> CurrentRoundId() const = 0;
  virtual std::optional<std::string> CurrentTableId() const = 0;
  virtual std::string AnalyticsSessionId() const = 0;
};

struct RuleServices {
  std::shared_ptr<IRuleSources> sources;

  // The run's sources; tests reset them with `Instance() = {}`.
  static RuleServices& Instance() {
    static RuleServices services;
    return services;
  }
};

}  // namespace kavrik::game::model
