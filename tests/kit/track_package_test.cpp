#include "kit/track/track_package.h"

#include <gtest/gtest.h>

#include <string>

#include "core/container/vdk.h"
#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "kit/track/track_registration.h"
#include "net/foundation/net_package.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::track {
namespace {

constexpr std::string_view kMemoryOnly = "You're trying to create track calls storage in memory.";

// The track registration with the queues under a chosen folder ("" keeps them in memory).
std::string& StoragePathForTest() {
  static std::string path;
  return path;
}

class TrackWithStoragePath final : public core::Vdk::Dependency<VdkDependencyServicesTrack> {
 public:
  void Init(core::Vdk::Builder& builder) override {
    builder.AddDecorator<TrackSettings>(
        [](core::Vdk::Initializer&, const std::shared_ptr<TrackSettings>& settings) {
          return TrackSettings::Builder(*settings).SetStoragePath(StoragePathForTest()).Build();
        });
  }
};

class TrackPackageTest : public testing::BatchedTrackTest {};

TEST_F(TrackPackageTest, WhoeverAsksForTheTrackServiceGetsTheBatchedOne) {
  StoragePathForTest().clear();
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "3.4.5"));
  builder.Register<TrackWithStoragePath>();
  auto vdk = builder.Build(true);
  EXPECT_EQ(CountLogs(std::string(kMemoryOnly)), 2u) << "once per storage";
  const auto package = vdk->Get<TrackPackageBase>();
  ASSERT_NE(package, nullptr);
  const auto service = vdk->Get<TrackServiceBase>();
  EXPECT_NE(std::dynamic_pointer_cast<BatchedTrackService>(service), nullptr);
  EXPECT_EQ(service, package->BatchedService());
  EXPECT_EQ(service, package->Service());
  EXPECT_EQ(std::static_pointer_cast<TrackServiceBase>(vdk->Get<TrackServiceJson>()), package->RawService());
  EXPECT_EQ(vdk->Get<TrackHooksBase>(), std::static_pointer_cast<TrackHooksBase>(vdk->Get<TrackHooks>()));
  EXPECT_EQ(vdk->Get<TrackHooksBase>(), package->TrackHooks());
  EXPECT_NE(package->TrackHeartbeat(), nullptr);
  EXPECT_EQ(vdk->Get<NormalPriorityFileTrackStorage>(), nullptr);
  EXPECT_EQ(vdk->Get<HighPriorityFileTrackStorage>(), nullptr);
  EXPECT_TRUE(
      service
          ->LogCount("spin", 1, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)
          .Result()
          .IsSuccessful());
  vdk->Dispose();
}

TEST_F(TrackPackageTest, WithAStoragePathTheContainerQueuesPersist) {
  StoragePathForTest() = folder_.Path().string();
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "3.4.5"));
  builder.Register<TrackWithStoragePath>();
  auto vdk = builder.Build(true);
  EXPECT_EQ(CountLogs(std::string(kMemoryOnly)), 0u);
  ASSERT_NE(vdk->Get<NormalPriorityFileTrackStorage>(), nullptr);
  // Only where the count is stored is checked here, not its task.
  (void)vdk->Get<TrackServiceBase>()->LogCount("spin", 1, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                               std::nullopt, std::nullopt);
  // The cold-start description is queued too; the count is among it.
  EXPECT_TRUE(RunUntil([&] {
    for (const auto& line : testing::StoredLines(folder_.Path()))
      if (line.find("spin") != std::string::npos) return true;
    return false;
  }));
  vdk->Dispose();
  StoragePathForTest().clear();
}

TEST_F(TrackPackageTest, TheStandalonePackageOwnsItsGraph) {
  auto net = std::make_shared<net::NetPackage>(MakeClient(), dispatcher_, net::NetSettings::Builder().Build(),
                                               netStatus_);
  TrackPackage package(std::make_shared<ServicesCommonContainerPackage>(client_), heartBeat_, net,
                       dispatcher_, std::make_shared<core::InMemoryPreferences>(),
                       std::make_shared<kit::testing::FakeDevice>(), std::string(), nullptr, "1.2.3", false,
                       60);
  EXPECT_EQ(CountLogs(std::string(kMemoryOnly)), 1u);
  ASSERT_NE(package.BatchedService(), nullptr);
  EXPECT_EQ(package.Service(), package.BatchedService());
  EXPECT_NE(std::dynamic_pointer_cast<TrackServiceJson>(package.RawService()), nullptr);
  EXPECT_EQ(package.TrackSettings()->AppVersion(), "1.2.3");
  EXPECT_EQ(package.BatchedTrackSettings()->MaxBatchesSentBeforeFlood(), 100);
  EXPECT_TRUE(TrackPackage::IsHighPriorityTrackCall(*raw_->GetTrackCallFactory()->CreatePaymentTrack(
      1, "USD", Provider::Android, "t", "ok", std::nullopt, std::nullopt, std::nullopt, std::nullopt)));
  package.Dispose();
  EXPECT_EQ(package.Service(), nullptr);
  EXPECT_EQ(package.TrackHeartbeat(), nullptr);
  EXPECT_GE(CountLogs("disposed"), 2u);
}

TEST_F(TrackPackageTest, MissingPartsAreReportedByName) {
  const TrackContainerPackage empty(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (const char* name : {"hooks", "appLoadIdProvider", "appTransparencyProvider", "rawTrackService",
                           "batchedTrackSettings", "batchedTrackService", "trackHeartbeat"}) {
    EXPECT_EQ(CountLogs(std::string("supposed to be not null. ") + name), 1u) << name;
  }
  EXPECT_EQ(empty.Service(), nullptr);
}

}  // namespace
}  // namespace kavrik::kit::track
