// Shared by the tween tests: a fresh engine and tween manager per test, frames stepped by hand, a
// journal of callbacks, and a linear float tween to watch.
#pragma once

#include <memory>
#include <string>

#include "engine_test_fixture.h"
#include "platform/engine/engine_time.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace kavrik::platform {

class TweenTest : public EngineTest {
 public:
  // A linear tween of `value` to `end`.
  static std::shared_ptr<Tweener> Linear(float& value, float end, double duration) {
    auto tween =
        Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    tween->SetEase(Ease::Linear);
    return tween;
  }

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TweenManager::Instance().ResetForTests();
    Time::Instance().SetTimeScale(1.0);
  }
  void TearDown() override {
    TweenManager::Instance().ResetForTests();
    EngineTest::TearDown();
  }

  static TweenManager& manager() { return TweenManager::Instance(); }
  void Step(double seconds) { engine().Step(seconds); }

  // Writes "<tag>:<callback>" into the journal for each of the five callbacks of `tween`.
  template <typename T>
  void Watch(T& tween, const std::string& tag) {
    tween.OnStart([this, tag] { journal.push_back(tag + ":Start"); })
        .OnUpdate([this, tag] { journal.push_back(tag + ":Update"); })
        .OnStepComplete([this, tag] { journal.push_back(tag + ":StepComplete"); })
        .OnComplete([this, tag] { journal.push_back(tag + ":Complete"); })
        .OnKill([this, tag] { journal.push_back(tag + ":Kill"); });
  }
};

}  // namespace kavrik::platform
