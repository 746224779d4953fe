// Shared by the tracking tests and benchmarks: an analytics service with a fixed session id that
// records the user-data texts it is given, a track adapter that sends each event record as one
// count of the kit's batched track service (as the game's adapter does) and notes its other calls,
// and a table with fixed figures (attribute "t9:58:12", class "300:120:4:2:90", phylum
// "10:400:100:1000:200").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/metrics/analytics/analytics_service.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/taxonomy.h"
#include "net/protocol/table_messages.h"
#include "services/tracking/track_service.h"

namespace kavrik::tests {

class RecordingAnalyticsService final : public kit::analytics::AnalyticsServiceBase {
 public:
  static constexpr const char* kSession = "s1";
  std::optional<std::string> SessionId() const override { return kSession; }
  bool OnAppStarted() override { return true; }
  bool OnAppShutdown() override { return true; }
  bool OnUserAuthenticated(kit::Snid) override { return true; }
  bool OnStartInteractive(const std::optional<std::string>&) override { return true; }
  bool OnStopInteractive() override { return true; }
  bool OnRenewSession(bool) override { return true; }
  EventTask LogEvent(const kit::track::TrackEventPtr&) override { return EventTask::FromResult(); }
  bool SetGamePhase(kit::analytics::GamePhase) override { return true; }
  bool SetUserData(const std::optional<std::string>& userData) override {
    set.push_back(userData.value_or("<none>"));
    return true;
  }
  void Dispose(bool) override {}
  bool OnAppPaused() override { return true; }
  bool OnAppResumed() override { return true; }
  bool OnHeartBeat() override { return true; }
  bool DoTrackFrameTime(double) override { return true; }

  std::vector<std::string> set;
};

class CountingTrackService final : public services::tracking::ITrackService {
 public:
  explicit CountingTrackService(std::shared_ptr<kit::track::BatchedTrackServiceBase> service)
      : service_(std::move(service)) {}
  void StartPingLog() override { calls.push_back("StartPingLog"); }
  void Track(const app::tracking::AnalyticsEvent& e) override {
    ++tracked;
    auto result = service_->LogCount(
        e.Counter, e.Value,
        std::make_shared<kit::track::Taxonomy>(e.Kingdom, e.Phylum, e.Class, e.Family, e.Genus), e.Attribute,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    (void)result;
  }
  void TrackDevice(const std::string&, const std::string&, const app::tracking::AnalyticsEvent&) override {}
  void LogAssociate(const services::tracking::UserData& user) override {
    calls.push_back("LogAssociate " + std::to_string(user.UserId));
  }
  void LogLevel(std::int32_t level) override { calls.push_back("LogLevel " + std::to_string(level)); }
  void LogTosShow() override { calls.push_back("LogTosShow"); }
  void LogTosAccept() override { calls.push_back("LogTosAccept"); }

  std::vector<std::string> calls;
  int tracked = 0;

 private:
  std::shared_ptr<kit::track::BatchedTrackServiceBase> service_;
};

// A seated player with these total chips and 41 games played.
inline net::protocol::Record<net::protocol::GameUser> SeatedPlayer(std::int64_t uid,
                                                                   std::int64_t totalChips) {
  auto user = std::make_shared<net::protocol::GameUser>();
  user->Uid = uid;
  user->ChipsForTotal = totalChips;
  user->NumberOfGamesPlayed = 41;
  user->IsOnPosition = true;
  return user;
}

// The fixed table with player 5 and the local player `me` seated.
inline net::protocol::TableInfo FixedTable(std::int64_t me, std::int64_t myChips) {
  net::protocol::TableInfo table;
  table.TableId = "t9";
  table.RoundId = "58:12";
  table.JackpotAmount = 300;
  table.JackpotLimit = 5000;
  table.InitialJackpot = 200;
  table.Pot = 120;
  table.TotalRound = 4;
  table.RemainingTimeToResetJackpot = 90;
  table.Ante = 10;
  table.PotLimit = 400;
  table.BuyInMin = 100;
  table.BuyInMax = 1000;
  table.Users = std::make_shared<std::vector<net::protocol::Record<net::protocol::GameUser>>>(
      std::vector<net::protocol::Record<net::protocol::GameUser>>{SeatedPlayer(5, 900),
                                                                  SeatedPlayer(me, myChips)});
  return table;
}

}  // namespace kavrik::tests
