// Shared by the asset and audio tests: the engine fixture plus fresh asset, resource and audio
// singletons per test, and small cloneable components to build prefabs from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_test_fixture.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/cloneable.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_playback_log.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::platform {

class AssetsFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetSingletons();
  }
  void TearDown() override {
    ResetSingletons();
    EngineTest::TearDown();
  }

  static AssetLoader& loader() { return AssetLoader::Instance(); }

  // The message of the task's first error; "" when it did not fault.
  template <typename T>
  static std::string FaultMessage(const Task<T>& task) {
    if (!task.IsFaulted()) return "";
    return DescribeException(task.Exception()->InnerException());
  }

 private:
  static void ResetSingletons() {
    AssetLoader::Instance().ResetForTests();
    Resources::Instance().ResetForTests();
    AudioListener::Instance().ResetForTests();
    AudioPlaybackLog::Instance().Clear();
  }
};

// A component with copyable state. Awake records what it sees, to show that a new tree is complete
// (children and copied state) before its first hook runs.
class Counter : public Cloneable<Counter> {
 public:
  Counter() = default;
  explicit Counter(int value) : value(value) {}
  // The copy takes the state, not what the original observed.
  Counter(const Counter& other) : Cloneable(other), value(other.value), label(other.label) {}

  int value = 0;
  std::string label;
  int awakeValue = -1;
  int awakeChildCount = -1;
  bool awoke = false;

 protected:
  void Awake() override {
    awoke = true;
    awakeValue = value;
    awakeChildCount = static_cast<int>(GetTransform().ChildCount());
  }
};

// Plain copyable state, copied memberwise by Cloneable's default.
class Tally : public Cloneable<Tally> {
 public:
  int count = 0;
  std::vector<std::string> notes;
};

}  // namespace kavrik::platform
