// One frame of the analytics service: DoTrackFrameTime with the phase form, as the game calls it
// each frame, including the sampler's question, the frame-time hook and the heartbeat (the stored
// end of session is refreshed once a minute, the telemetry ages its measurements once a second).
// The clock moves 16 ms per frame, so the figures leave on their doubling schedule (60 s, 180 s,
// 420 s ...) over the track service as they would in play; the user data is a 36-character
// session id, as the client sets it. Anchor: the least a frame could cost with the same figures,
// an unordered_map from the hashed key to a fixed array of 16-bit buckets, one increment, the
// longest frame and the time comparison. Global operator new is counted ("allocs_per_call").
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "bench/support/allocation_count.h"
#include "core/device/device_info_default.h"
#include "core/storage/in_memory_preferences.h"
#include "core/threading/application_lifecycle.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/util/time_util.h"
#include "kit/common/service_client.h"
#include "kit/metrics/analytics/analytics_package.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_service_json.h"
#include "net/foundation/web_client_no_op.h"

namespace {

using namespace kavrik;
using kit::analytics::GamePhase;

constexpr const char* kSessionId = "3f2a9c1e-6b7d-4e8f-9a0b-1c2d3e4f5a6b";
constexpr core::TimeSpan kFrame = std::chrono::milliseconds(16);

class BenchDevice final : public core::DeviceInfoDefault {
 public:
  int GetClientId() override { return 13; }
};

struct AnalyticsHarness {
  AnalyticsHarness() {
    main = std::make_shared<core::threading::ManualThreadDispatcher>(true);
    auto web = std::make_shared<net::WebClientNoOp>();
    auto device = std::make_shared<BenchDevice>();
    auto client = std::make_shared<kit::ServiceClient>(
        web, kit::ServicesSettings::Builder().SetVarloAppId("app-1").SetThreadDispatcher(main).Build(),
        device);
    auto prefs = std::make_shared<core::InMemoryPreferences>();
    auto hooks = std::make_shared<kit::track::TrackHooks>();
    auto ids =
        std::make_shared<kit::track::TrackAppLoadIdProvider>(prefs, client, hooks, device, "1.0", false);
    auto transparency = std::make_shared<kit::track::TrackAppTransparencyProvider>(prefs, device, false);
    track = std::make_shared<kit::track::TrackServiceJson>(client, ids, hooks, device, nullptr, transparency);

    auto settings = kit::analytics::AnalyticsSettings::Builder("app-1", "2.0", device).Build();
    state = std::make_shared<kit::analytics::SharedState>(settings, track, prefs, device);
    state->UtcNowFunction = [this] { return now; };
    analyticsHooks = std::make_shared<kit::analytics::AnalyticsHooks>();
    sampler = std::make_shared<kit::analytics::AnalyticsSampler>(true);
    telemetry = std::make_shared<kit::analytics::AnalyticsTelemetry>(state, analyticsHooks);
    service = std::make_shared<kit::analytics::AnalyticsService>(state, analyticsHooks, sampler, telemetry,
                                                                 client, lifecycle, device);
    service->OnAppStarted();
    service->SetUserData(std::string(kSessionId));
  }
  ~AnalyticsHarness() {
    service->OnAppShutdown();
    service->Dispose();
    main->ProcessQueue();
  }

  core::DateTime now = core::MakeDateTime(2026, 1, 1);
  std::shared_ptr<core::threading::ManualThreadDispatcher> main;
  std::shared_ptr<core::threading::ApplicationLifecycle> lifecycle =
      std::make_shared<core::threading::ApplicationLifecycle>();
  std::shared_ptr<kit::track::TrackServiceJson> track;
  std::shared_ptr<kit::analytics::SharedState> state;
  std::shared_ptr<kit::analytics::AnalyticsHooks> analyticsHooks;
  std::shared_ptr<kit::analytics::AnalyticsSampler> sampler;
  std::shared_ptr<kit::analytics::AnalyticsTelemetry> telemetry;
  std::shared_ptr<kit::analytics::AnalyticsService> service;
};

// A frame time that wanders over a few buckets, as a real frame loop's does.
double FrameTimeOf(std::uint64_t frame) { return 14.0 + static_cast<double>(frame % 7); }

void BM_AnalyticsDoTrackFrameTime(benchmark::State& state) {
  AnalyticsHarness harness;
  // Steady state: the key exists and the first send is behind us.
  for (int i = 0; i < 4000; ++i) {
    harness.now += kFrame;
    harness.service->DoTrackFrameTime(GamePhase::InCoreLoop, FrameTimeOf(static_cast<std::uint64_t>(i)));
  }
  std::uint64_t frame = 0;
  const auto before = kavrik::bench::AllocationCount();
  for (auto _ : state) {
    harness.now += kFrame;
    benchmark::DoNotOptimize(harness.service->DoTrackFrameTime(GamePhase::InCoreLoop, FrameTimeOf(++frame)));
  }
  kavrik::bench::ReportAllocationsPerCall(state, before);
  harness.main->ProcessQueue();
}
BENCHMARK(BM_AnalyticsDoTrackFrameTime);

struct AnchorKeyHash {
  std::size_t operator()(std::uint64_t key) const { return key; }
};

void BM_UnorderedMapFixedArrayFrame(benchmark::State& state) {
  std::unordered_map<std::uint64_t, std::array<std::uint16_t, 250>, AnchorKeyHash> buckets;
  std::unordered_map<std::uint64_t, float> longest;
  const std::string userData = kSessionId;
  core::DateTime now = core::MakeDateTime(2026, 1, 1);
  const core::DateTime due = now + std::chrono::hours(24 * 365);
  std::int64_t samples = 0;
  double accumulated = 0.0;
  std::uint64_t frame = 0;
  const auto before = kavrik::bench::AllocationCount();
  for (auto _ : state) {
    now += kFrame;
    const double ms = FrameTimeOf(++frame);
    const std::uint64_t key =
        std::hash<std::string>{}(userData)*31 + static_cast<std::uint64_t>(GamePhase::InCoreLoop);
    auto& histogram = buckets[key];
    const auto index = static_cast<std::size_t>(std::min(std::ceil(ms), 249.0));
    ++histogram[index];
    float& max = longest[key];
    if (ms > max) max = static_cast<float>(ms);
    ++samples;
    accumulated += ms;
    benchmark::DoNotOptimize(now + std::chrono::seconds(60) > due);
    benchmark::DoNotOptimize(accumulated / static_cast<double>(samples));
  }
  kavrik::bench::ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_UnorderedMapFixedArrayFrame);

}  // namespace
