/*
 * Builds a container from a single core registration and checks which concrete types it hands out,
 * whether several interfaces lead to one object, and what remains after Dispose. Every test
 * registers on the fixture's builder, calls Build(true) and then resolves with Get. The task
 * helper, the device facade, the engine and the key-value store hold state outside the container,
 * so the fixture resets them; otherwise one test's dispatcher or device could show up in the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/core_registrations.h"
#include "core/device/device_info.h"
#include "core/device/device_info_cache_decorator.h"
#include "core/storage/engine_preferences.h"
#include "core/storage/in_memory_preferences.h"
#include "core/threading/application_lifecycle.h"
#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/single_thread_dispatcher.h"
#include "core/threading/task_util.h"
#include "log_capture.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/key_value_store.h"

namespace kavrik::core {
namespace {

using threading::ApplicationLifecycle;
using threading::IApplicationLifecycleConsumer;
using threading::IApplicationLifecycleProducer;
using threading::IHeartBeat;
using threading::ThreadDispatcherBase;

class CoreRegistrationTest : public testing::LogCaptureTest {
 protected:
  // The base fixture is set up first and torn down last, so the resets run within its lifetime.
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Engine::Instance().ResetForTests();
    threading::TaskUtil::Cleanup();
    DeviceInfo::Reset();
  }
  void TearDown() override {
    threading::TaskUtil::Cleanup();
    DeviceInfo::Reset();
    platform::KeyValueStore::ResetInstance();
    platform::Engine::Instance().ResetForTests();
    LogCaptureTest::TearDown();
  }

  VdkBuilder builder_{std::make_shared<VdkSettings>("app", "1.0")};
};

TEST_F(CoreRegistrationTest, CoreUtilGivesWorkingDefaultsWithOneLifecycleObject) {
  builder_.Register<VdkDependencyCoreUtil>();
  auto vdk = builder_.Build(true);
  // The test holds its own shared pointer, so IsDisposed can still be asked once the container is
  // disposed.
  const auto dispatcher = vdk->Get<ThreadDispatcherBase>();
  EXPECT_NE(std::dynamic_pointer_cast<threading::SingleThreadDispatcher>(dispatcher), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<InMemoryPreferences>(vdk->Get<PreferencesBase>()), nullptr);
  const auto lifecycle = vdk->Get<ApplicationLifecycle>();
  // Casting down from each interface yields the address of the whole object, so equality proves
  // that both interfaces and the concrete type share one instance.
  EXPECT_EQ(dynamic_cast<ApplicationLifecycle*>(vdk->Get<IApplicationLifecycleProducer>().get()),
            lifecycle.get());
  EXPECT_EQ(dynamic_cast<ApplicationLifecycle*>(vdk->Get<IApplicationLifecycleConsumer>().get()),
            lifecycle.get());
  EXPECT_NE(vdk->Get<IHeartBeat>(), nullptr);
  vdk->Dispose();
  EXPECT_TRUE(dispatcher->IsDisposed());
}

TEST_F(CoreRegistrationTest, EngineRegistrationAloneRegistersTheDefaultsFirstAndReplacesThem) {
  builder_.Register<VdkDependencyCoreUtilEngine>();
  // One Register call gives a count of two, because the engine registration brings the defaults
  // along.
  EXPECT_EQ(builder_.StateDependencies(), 2u);
  auto vdk = builder_.Build(true);
  EXPECT_NE(std::dynamic_pointer_cast<threading::EngineThreadDispatcher>(vdk->Get<ThreadDispatcherBase>()),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<EnginePreferences>(vdk->Get<PreferencesBase>()), nullptr);
  EXPECT_NE(vdk->Get<IHeartBeat>(), nullptr);
}

TEST_F(CoreRegistrationTest, TasksPostToTheContainersDispatcherWhileItLives) {
  builder_.Register<VdkDependencyCoreTasks>();
  auto vdk = builder_.Build(true);
  EXPECT_EQ(threading::TaskUtil::ResolveThreadDispatcher(), vdk->Get<ThreadDispatcherBase>());
  // This reference keeps the old dispatcher alive, so a new one cannot reuse its address and upset
  // the comparison after Dispose.
  const auto containers = vdk->Get<ThreadDispatcherBase>();
  vdk->Dispose();
  EXPECT_NE(threading::TaskUtil::ResolveThreadDispatcher(), containers);
  vdk.reset();
  // Even with the container gone, posting still finds some dispatcher rather than null.
  EXPECT_NE(threading::TaskUtil::ResolveThreadDispatcher(), nullptr);
}

TEST_F(CoreRegistrationTest, PlatformRegistrationServesTheFacade) {
  builder_.Register<VdkDependencyCorePlatform>();
  auto vdk = builder_.Build(true);
  const auto device = vdk->Get<DeviceInfoBase>();
  EXPECT_NE(std::dynamic_pointer_cast<DeviceInfoCacheDecorator>(device), nullptr);
  // The static facade, the container's own entry and the DeviceInformation wrapper must all lead
  // to the same device object.
  EXPECT_EQ(DeviceInfo::Instance(), device);
  EXPECT_EQ(vdk->Get<DeviceInformation>()->BaseInstance(), device);
  EXPECT_EQ(vdk->Get<DeviceInformation>()->LocaleCode(), "en-US");
}

}  // namespace
}  // namespace kavrik::core
