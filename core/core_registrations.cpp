#include "core/core_registrations.h"

#include <exception>
#include <memory>
#include <mutex>

#include "core/device/device_info.h"
#include "core/device/device_info_builder.h"
#include "core/device/device_information.h"
#include "core/storage/engine_preferences.h"
#include "core/storage/in_memory_preferences.h"
#include "core/threading/application_lifecycle.h"
#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/single_thread_dispatcher.h"
#include "core/threading/task_util.h"

namespace kavrik::core {

namespace {

using threading::ApplicationLifecycle;
using threading::IApplicationLifecycleConsumer;
using threading::IApplicationLifecycleProducer;
using threading::IHeartBeat;
using threading::ThreadDispatcherBase;

constexpr std::int32_t kDefaultDispatcherQueueSize = 1000;

// What TaskUtil's factory reaches the container through. It looks the dispatcher up through the
// initializer for as long as the container lives, so a later decorator's replacement is the one
// used; once the container disposes its dispatcher it yields nothing and TaskUtil falls back to its
// default. The lock keeps a lookup from another thread apart from the disposal.
struct TaskDispatcherLink {
  std::mutex mutex;
  std::weak_ptr<VdkInitializer> initializer;
  bool disposed = false;

  std::shared_ptr<ThreadDispatcherBase> Resolve() {
    std::lock_guard lock(mutex);
    const auto alive = initializer.lock();
    if (disposed || !alive) return nullptr;
    return alive->Find<ThreadDispatcherBase>();
  }
  void MarkDisposed() {
    std::lock_guard lock(mutex);
    disposed = true;
  }
};

}  // namespace

void VdkDependencyCoreUtil::Init(VdkBuilder& builder) {
  static const Vdk::Factory<ThreadDispatcherBase> dispatcher = [](Vdk::Initializer&) {
    return std::make_shared<threading::SingleThreadDispatcher>(kDefaultDispatcherQueueSize);
  };
  static const Vdk::Factory<PreferencesBase> preferences = [](Vdk::Initializer&) {
    return std::make_shared<InMemoryPreferences>();
  };
  static const Vdk::Factory<ApplicationLifecycle> lifecycle = [](Vdk::Initializer&) {
    return std::make_shared<ApplicationLifecycle>();
  };
  static const Vdk::Factory<IApplicationLifecycleProducer> producer = [](Vdk::Initializer& initializer) {
    return std::static_pointer_cast<IApplicationLifecycleProducer>(initializer.Get<ApplicationLifecycle>());
  };
  static const Vdk::Factory<IApplicationLifecycleConsumer> consumer = [](Vdk::Initializer& initializer) {
    return std::static_pointer_cast<IApplicationLifecycleConsumer>(initializer.Get<ApplicationLifecycle>());
  };
  static const Vdk::Factory<IHeartBeat> heartBeat = [](Vdk::Initializer& initializer) {
    const auto owner = initializer.Get<ThreadDispatcherBase>();
    return owner ? owner->GenerateHeartBeat() : nullptr;
  };
  builder.SetFactory(dispatcher);
  builder.SetFactory(preferences);
  builder.SetFactory(lifecycle);
  builder.SetFactory(producer);
  builder.SetFactory(consumer);
  builder.SetFactory(heartBeat);
}

void VdkDependencyCoreTasks::Init(VdkBuilder& builder) {
  static const Vdk::Decorator<ThreadDispatcherBase> installTaskDispatcher =
      [](Vdk::Initializer& initializer, std::shared_ptr<ThreadDispatcherBase> instance) {
        auto link = std::make_shared<TaskDispatcherLink>();
        link->initializer = initializer.weak_from_this();
        initializer.OnDispose<ThreadDispatcherBase>(
            [link](const std::shared_ptr<ThreadDispatcherBase>&) { link->MarkDisposed(); });
        threading::TaskUtil::SetThreadDispatcherFactory([link] { return link->Resolve(); });
        return instance;
      };
  builder.AddDecorator(installTaskDispatcher);
}

void VdkDependencyCoreUtilEngine::Init(VdkBuilder& builder) {
  static const Vdk::Factory<ThreadDispatcherBase> dispatcher = [](Vdk::Initializer&) {
    return std::make_shared<threading::EngineThreadDispatcher>();
  };
  static const Vdk::Factory<PreferencesBase> preferences = [](Vdk::Initializer&) {
    return std::make_shared<EnginePreferences>();
  };
  builder.SetFactory(dispatcher);
  builder.SetFactory(preferences);
}

void VdkDependencyCorePlatform::Init(VdkBuilder& builder) {
  static const Vdk::Factory<DeviceInfoBase> deviceInfo = [](Vdk::Initializer&) {
    return DeviceInfoBuilder().BuildCaching();
  };
  static const Vdk::Decorator<DeviceInfoBase> serveFacade = [](Vdk::Initializer&,
                                                               std::shared_ptr<DeviceInfoBase> instance) {
    DeviceInfo::InitializeWithCustomImplementation(instance);
    return instance;
  };
  static const Vdk::Factory<DeviceInformation> information = [](Vdk::Initializer& initializer) {
    return std::make_shared<DeviceInformation>(initializer.Get<DeviceInfoBase>());
  };
  builder.SetFactory(deviceInfo);
  builder.AddDecorator(serveFacade);
  builder.SetFactory(information);
}

}  // namespace kavrik::core
