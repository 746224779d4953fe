#include "kit/graph/graph_package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/threading/v_task_extensions.h"
#include "kit/graph/graph_service.h"
#include "kit/graph/graph_service_telemetry_decorator.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::graph {
namespace {

// Records every call as one line.
class RecordingTelemetry final : public AnalyticsTelemetryBase {
 public:
  bool IsActive() const override { return active; }
  bool BeginCodeFlow(std::string_view name, const OptString& userData, CodeFlowId& id) override {
    id.Id = ++next;
    calls.push_back("flow " + std::string(name) + " " + userData.value_or("-"));
    return true;
  }
  bool EndCodeFlowWithSuccess(CodeFlowId id, std::string_view info) override {
    calls.push_back("success " + std::to_string(id.Id) + " " + std::string(info));
    return true;
  }
  bool EndCodeFlowWithFailure(CodeFlowId id, std::string_view info) override {
    calls.push_back("failure " + std::to_string(id.Id) + " " + std::string(info));
    return true;
  }
  using AnalyticsTelemetryBase::BeginRecordedEvent;
  bool BeginRecordedEvent(std::string_view name, const OptString&, RecordedEventId& id) override {
    id.Id = ++next;
    calls.push_back("event " + std::string(name));
    return true;
  }
  bool EndRecordedEvent(RecordedEventId id) override {
    calls.push_back("end event " + std::to_string(id.Id));
    return true;
  }
  using AnalyticsTelemetryBase::OnRecordedEvent;
  bool OnRecordedEvent(std::string_view, const OptString&, core::TimeSpan) override { return true; }

  bool active = true;
  std::uint32_t next = 0;
  std::vector<std::string> calls;

 protected:
  void Dispose(bool) override {}
};

// Only the telemetry matters to the graph package.
class FakeAnalytics final : public AnalyticsPackageBase {
 public:
  std::shared_ptr<analytics::AnalyticsServiceBase> AnalyticsService() const override { return nullptr; }
  std::shared_ptr<analytics::AnalyticsHooksBase> AnalyticsHooks() const override { return nullptr; }
  std::shared_ptr<analytics::AnalyticsSamplerBase> AnalyticsSampler() const override { return nullptr; }
  std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const override { return telemetry; }
  std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
};

class CountingNotifier final : public GraphNotifierBase {
 public:
  void Dispose() override { ++disposed; }
  int disposed = 0;
};

template <typename T>
platform::Task<bool> Ended(const platform::Task<T>& task) {
  return core::threading::VTaskExtensions::Callback(task, [](const platform::Task<T>& done) {
    if (done.IsFaulted()) done.MarkExceptionObserved();
    return true;
  });
}

class GraphTelemetryTest : public testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    service_ = std::make_shared<GraphService>(client_, client_->Settings());
    decorator_ = std::make_shared<GraphServiceTelemetryDecorator>(service_, telemetry_, std::string("ud"));
  }
  std::shared_ptr<RecordingTelemetry> telemetry_ = std::make_shared<RecordingTelemetry>();
  std::shared_ptr<GraphService> service_;
  std::shared_ptr<GraphServiceTelemetryDecorator> decorator_;
};

TEST_F(GraphTelemetryTest, OneRecordPerCallUnderTheOuterLabel) {
  const auto refused = decorator_->DeleteLinks(PidList{Pid(std::int64_t{5})}, LinkType::Follow);
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_EQ(refused.Result().ErrorInfo()->Error(), GraphServiceError::PreconditionFailure);
  EXPECT_EQ(telemetry_->calls,
            (std::vector<std::string>{"flow GraphService.DeleteLink(linksToDelete, type, targetPid) ud",
                                      "event GraphService.DeleteLink(linksToDelete, type, targetPid)",
                                      "failure 1 PreconditionFailure", "end event 2"}));
}

TEST_F(GraphTelemetryTest, OutcomesOfRequests) {
  auto session = SessionWithToken();
  session->SetPlayerId(Pid(std::int64_t{42}));
  client_->SetSession(session);
  reply_ = TestReply{
      200, R"({"status":0,"data":{"label":"l","total":0}})", {}, std::chrono::milliseconds(0), false};
  EXPECT_TRUE(Run(decorator_->GetBonds()).IsSuccessful());
  reply_ = TestReply{200, R"({"data":{}})", {}, std::chrono::milliseconds(0), false};
  const auto faulted = decorator_->GetLinks();
  Run(Ended(faulted));
  EXPECT_TRUE(faulted.IsFaulted());
  EXPECT_EQ(telemetry_->calls,
            (std::vector<std::string>{
                "flow GraphService.GetBonds(targetPid) ud", "event GraphService.GetBonds(targetPid)",
                "success 1 success", "end event 2", "flow GraphService.GetLinks(targetPid) ud",
                "event GraphService.GetLinks(targetPid)", "failure 3 TaskFaulted", "end event 4"}));
}

TEST_F(GraphTelemetryTest, InactiveTelemetryRecordsNothing) {
  telemetry_->active = false;
  const auto result = decorator_->GetInvites();
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_EQ(result.Result().ErrorInfo()->Error(), GraphServiceError::PreconditionFailure);
  EXPECT_TRUE(telemetry_->calls.empty());

  // Telemetry that goes inactive while a call is out closes nothing.
  client_->SetSession(SessionWithToken());
  telemetry_->active = true;
  reply_ = TestReply{
      200, R"({"status":0,"data":{"label":"l","total":0}})", {}, std::chrono::milliseconds(50), false};
  const auto pending = decorator_->GetBonds();
  telemetry_->active = false;
  Run(Ended(pending));
  EXPECT_EQ(telemetry_->calls.size(), 2u);
}

class GraphPackageTest : public testing::KitWebTest {};

TEST_F(GraphPackageTest, TheContainerBuildsThePlainServiceAndTheNoOpNotifier) {
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1.0"));
  builder.Register<VdkDependencyMetricsAnalyticsServicesGraph>();
  auto vdk = builder.Build(true);
  auto package = vdk->Get<GraphPackageBase>();
  ASSERT_NE(package, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<GraphService>(package->Service()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<GraphNotifierNoOp>(package->Notifier()), nullptr);
  EXPECT_FALSE(package->Settings()->TelemetryEnabled());
  vdk->Dispose();
}

// Turns graph telemetry on in the container, as a game that wants it would.
class TelemetryOnRegistration final
    : public core::Vdk::Dependency<VdkDependencyMetricsAnalyticsServicesGraph> {
 public:
  void Init(core::Vdk::Builder& builder) override {
    builder.SetFactory<GraphSettings>([](core::Vdk::Initializer&) {
      return GraphSettings::Builder()
          .SetTelemetryEnabled(true)
          .SetTelemetryUserData(std::string("u"))
          .Build();
    });
    builder.SetFactory<AnalyticsTelemetryBase>(
        [](core::Vdk::Initializer&) { return std::make_shared<RecordingTelemetry>(); });
  }
};

TEST_F(GraphPackageTest, TheContainerDecoratesTheServiceWhenTelemetryIsOn) {
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1.0"));
  builder.Register<TelemetryOnRegistration>();
  auto vdk = builder.Build(true);
  auto decorator = std::dynamic_pointer_cast<GraphServiceTelemetryDecorator>(vdk->Get<GraphServiceBase>());
  ASSERT_NE(decorator, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<GraphService>(decorator->DecoratedInstance()), nullptr);
  EXPECT_EQ(vdk->Get<GraphPackageBase>()->Service(), decorator);
  vdk->Dispose();
}

TEST_F(GraphPackageTest, DirectPackageWrapsOnlyWithAnAnalyticsPackage) {
  auto common = std::make_shared<ServicesCommonContainerPackage>(client_);
  auto notifier = std::make_shared<CountingNotifier>();
  auto analytics = std::make_shared<FakeAnalytics>();
  const auto withAnalytics = GraphSettings::Builder()
                                 .SetTelemetryEnabled(true)
                                 .SetAnalyticsPackage(analytics)
                                 .SetNotifier(notifier)
                                 .Build();
  EXPECT_NE(std::dynamic_pointer_cast<GraphServiceTelemetryDecorator>(
                GraphPackage(common, withAnalytics).Service()),
            nullptr);
  const auto without = GraphSettings::Builder().SetTelemetryEnabled(true).SetNotifier(notifier).Build();
  EXPECT_NE(std::dynamic_pointer_cast<GraphService>(GraphPackage(common, without).Service()), nullptr);
  EXPECT_EQ(GraphPackage(nullptr, without).Service(), nullptr);
  EXPECT_EQ(GraphPackage(common, GraphSettings::Builder().Build()).Notifier(), nullptr);
}

TEST_F(GraphPackageTest, DisposingTwiceDisposesTheNotifierOnce) {
  auto common = std::make_shared<ServicesCommonContainerPackage>(client_);
  auto notifier = std::make_shared<CountingNotifier>();
  {
    GraphPackage package(common, GraphSettings::Builder().Build(), notifier);
    package.Dispose();
    package.Dispose();
    EXPECT_EQ(package.Notifier(), notifier);
  }
  EXPECT_EQ(notifier->disposed, 1);
}

TEST_F(GraphPackageTest, BuilderCopiesAllFourSettings) {
  auto analytics = std::make_shared<FakeAnalytics>();
  auto notifier = std::make_shared<CountingNotifier>();
  const auto original = GraphSettings::Builder()
                            .SetAnalyticsPackage(analytics)
                            .SetTelemetryEnabled(true)
                            .SetTelemetryUserData(std::string("u"))
                            .SetNotifier(notifier)
                            .Build();
  const auto copy = GraphSettings::Builder(*original).Build();
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->AnalyticsPackage(), analytics);
  EXPECT_TRUE(copy->TelemetryEnabled());
  EXPECT_EQ(copy->TelemetryUserData(), "u");
  EXPECT_EQ(copy->Notifier(), notifier);
  const GraphContainerPackage incomplete(nullptr, copy, notifier);
  EXPECT_EQ(incomplete.Settings(), nullptr);
}

}  // namespace
}  // namespace kavrik::kit::graph
