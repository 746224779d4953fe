// The core library's registration classes for the container (Vdk): working defaults for every
// service kit.
//
//   VdkDependencyCoreUtil        ThreadDispatcherBase (a SingleThreadDispatcher bounded at 1000),
//                                PreferencesBase (InMemoryPreferences), ApplicationLifecycle,
//                                IApplicationLifecycleProducer and IApplicationLifecycleConsumer
//                                (both that same ApplicationLifecycle), IHeartBeat (the
//                                dispatcher's GenerateHeartBeat).
//   VdkDependencyCoreTasks       needs CoreUtil; a decorator on ThreadDispatcherBase that makes
//                                TaskUtil post to whichever dispatcher the container ends up with.
//   VdkDependencyCoreUtilEngine  needs CoreUtil; replaces the dispatcher with EngineThreadDispatcher
//                                and the preferences with EnginePreferences.
//   VdkDependencyCorePlatform    DeviceInfoBase (the caching device-information provider), a
//                                decorator that makes the DeviceInfo facade serve it, and
//                                DeviceInformation over it.
//
// The classes hold no state; their factories and decorators are made once for the process.
// Registration and building happen on the main thread (the engine dispatcher is made there).
#pragma once

#include "core/container/vdk.h"

namespace kavrik::core {

class VdkDependencyCoreUtil final : public Vdk::Dependency<> {
 public:
  void Init(VdkBuilder& builder) override;
};

class VdkDependencyCoreTasks final : public Vdk::Dependency<VdkDependencyCoreUtil> {
 public:
  void Init(VdkBuilder& builder) override;
};

class VdkDependencyCoreUtilEngine final : public Vdk::Dependency<VdkDependencyCoreUtil> {
 public:
  void Init(VdkBuilder& builder) override;
};

class VdkDependencyCorePlatform final : public Vdk::Dependency<> {
 public:
  void Init(VdkBuilder& builder) override;
};

}  // namespace kavrik::core
