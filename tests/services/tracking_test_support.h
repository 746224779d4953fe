// Shared by the tracking tests and benchmarks: an analytics service with a fixed session id that
// records the user-data texts it is given, and a track adapter that sends each event record as one
// count of the kit's batched track service (as the game's adapter does) and notes its other calls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/metrics/analytics/analytics_service.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/taxonomy.h"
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
        e.Counter, e.Value, std::make_shared<kit::track::Taxonomy>(e.Kingdom, e.Phylum, e.Class, e.Family, e.Genus),
        e.Attribute, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    (void)result;
  }
  void TrackDevice(const std::string&, const std::string&, const app::tracking::AnalyticsEvent&) override {}
  void LogAssociate(const services::tracking::UserData& user) override { calls.push_back("LogAssociate " + std::to_string(user.UserId)); }
  void LogLevel(std::int32_t level) override { calls.push_back("LogLevel " + std::to_string(level)); }
  void LogTosShow() override { calls.push_back("LogTosShow"); }
  void LogTosAccept() override { calls.push_back("LogTosAccept"); }

  std::vector<std::string> calls;
  int tracked = 0;

 private:
  std::shared_ptr<kit::track::BatchedTrackServiceBase> service_;
};

}  // namespace kavrik::tests
