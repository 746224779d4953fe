#include "kit/track/track_heartbeat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/track/track_api.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::track {
namespace {

using testing::RecordsOf;
using testing::SentRecord;

class TrackHeartbeatTest : public testing::BatchedTrackTest {
 public:
  void StartHeartbeat() {
    heartbeat_ = std::make_shared<TrackHeartbeat>(
        service_, heartBeat_, hooks_, std::make_shared<ServicesCommonContainerPackage>(client_), nullptr);
  }
  // One heartbeat interval, then every queued entry sent (`sends`: how many requests that makes).
  void NextMinute(std::size_t sends = 1) {
    Advance(std::chrono::seconds(60));
    heartBeat_->Pump();
    service_->SendImmediately();
    const std::size_t target = flushes_.size() + sends;
    EXPECT_TRUE(RunUntil([&] { return flushes_.size() >= target; }));
  }
  std::vector<SentRecord> HeartbeatRecords() const {
    std::vector<SentRecord> found;
    for (const auto& body : Bodies()) {
      for (auto& record : RecordsOf(body)) {
        if (record.Text("kingdom") == TrackHeartbeat::kClientKingdom) found.push_back(std::move(record));
      }
    }
    return found;
  }
  void TearDown() override {
    heartbeat_.reset();
    BatchedTrackTest::TearDown();
  }

  std::shared_ptr<TrackHeartbeat> heartbeat_;
};

std::string Genus(std::int32_t counts, std::int32_t sessions) {
  std::string text;
  for (const TrackApi* api : TrackApi::TrackApis()) {
    const int count = api == &TrackApi::LogCount ? counts : api == &TrackApi::LogSession ? sessions : 0;
    text += (text.empty() ? "" : ";") + std::to_string(api->Id()) + ":" + std::to_string(count);
  }
  return text;
}

TEST_F(TrackHeartbeatTest, ASampledPlayerReportsTheCallsOfEachMinute) {
  SignIn(123000);
  MakeService(false);
  StartHeartbeat();
  EXPECT_EQ(heartbeat_->SampleRate(), TrackHeartbeat::CLIENT_SAMPLE_RATE);
  // Only what the service sends is checked here, not each call's task.
  for (int i = 0; i < 3; ++i) (void)Count("c");
  ASSERT_TRUE(service_
                  ->LogSession(now_, now_ + std::chrono::seconds(30), std::nullopt, nullptr, std::nullopt,
                               std::nullopt)
                  .Result()
                  .IsSuccessful());
  NextMinute(2);  // the normal queue, then the session call in the high-priority one
  NextMinute();   // the first heartbeat leaves; the second is queued behind it
  const std::size_t target = flushes_.size() + 1;
  service_->SendImmediately();
  ASSERT_TRUE(RunUntil([&] { return flushes_.size() >= target; }));
  const auto beats = HeartbeatRecords();
  ASSERT_EQ(beats.size(), 2u) << [&] {
    std::string all;
    for (auto& b : Bodies()) all += b + "\n";
    return all;
  }();
  EXPECT_EQ(beats[0].Text("family"), "0");
  EXPECT_EQ(beats[0].Text("genus"), Genus(3, 1));
  EXPECT_EQ(beats[0].Text("counter"), TrackHeartbeat::kCounter);
  EXPECT_EQ(beats[0].Text("overrideAppId"), "5005067");
  EXPECT_EQ(beats[0].Text("class"), "app-1");
  EXPECT_EQ(beats[0].record.GetIf<core::JsonValue::Map>()->Find("value")->GetIf<std::int64_t>() != nullptr,
            true);
  EXPECT_EQ(*beats[0].record.GetIf<core::JsonValue::Map>()->Find("value")->GetIf<std::int64_t>(), 4);
  // The first heartbeat is itself a count call of the second minute.
  EXPECT_EQ(beats[1].Text("family"), "1");
  EXPECT_EQ(beats[1].Text("genus"), Genus(1, 0));
}

TEST_F(TrackHeartbeatTest, AnUnsampledPlayerSendsNothing) {
  SignIn(123001);
  MakeService(false);
  StartHeartbeat();
  // Only what the service sends is checked here, not each call's task.
  (void)Count("c");
  NextMinute();
  NextMinute(0);
  EXPECT_TRUE(HeartbeatRecords().empty());
}

TEST_F(TrackHeartbeatTest, TenFailedNormalFlushesPauseItAndOneSuccessResumesIt) {
  SignIn(123000);
  MakeService(false);
  StartHeartbeat();
  netStatus_->SetIsOnline(false);
  // Only what the service sends is checked here, not each call's task.
  (void)Count("c");
  for (int attempt = 1; attempt <= 9; ++attempt) Flush();
  EXPECT_EQ(heartbeat_->JobScheduler()->State(), core::threading::PeriodicJobSchedulerState::Running);
  Flush();
  EXPECT_EQ(heartbeat_->JobScheduler()->State(), core::threading::PeriodicJobSchedulerState::Stopped);
  // Failures of the high-priority queue do not count either way.
  (void)Payment();
  Flush(2);
  netStatus_->SetIsOnline(true);
  Flush(2);
  EXPECT_EQ(heartbeat_->JobScheduler()->State(), core::threading::PeriodicJobSchedulerState::Running);
}

TEST_F(TrackHeartbeatTest, SettingsNeedAPositiveIntervalAndAServerBuildAlwaysSends) {
  EXPECT_EQ(TrackHeartbeatSettings::Builder().SetInterval(core::TimeSpan::zero()).Build(), nullptr);
  EXPECT_EQ(CountLogs("Interval > TimeSpan.Zero"), 1u);
  SignIn(7);
  MakeService(false);
  heartbeat_ = std::make_shared<TrackHeartbeat>(
      service_, heartBeat_, hooks_, std::make_shared<ServicesCommonContainerPackage>(client_),
      TrackHeartbeatSettings::Builder().SetInitializeForServer(true).Build());
  EXPECT_EQ(heartbeat_->SampleRate(), TrackHeartbeat::SERVER_SAMPLE_RATE);
  NextMinute();
  bool found = false;
  for (const auto& body : Bodies())
    for (const auto& record : RecordsOf(body))
      found |= record.Text("kingdom") == TrackHeartbeat::kServerKingdom;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kavrik::kit::track
