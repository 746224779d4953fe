// Shared by the engine, scene and routine tests: a fresh Engine per test, the console captured,
// and Probe, a component that writes each hook it gets into a shared journal.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

using Journal = std::vector<std::string>;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousOutput_ = Console::Instance().SetOutput(&console_);
    Engine::Instance().ResetForTests();
  }
  void TearDown() override {
    Engine::Instance().ResetForTests();
    Console::Instance().SetOutput(previousOutput_);
  }

  static Engine& engine() { return Engine::Instance(); }
  std::string ConsoleText() const { return console_.str(); }
  void Steps(int count, double delta = 0.1) {
    for (int i = 0; i < count; ++i) engine().Step(delta);
  }

  // Outlives every probe: the reset in TearDown still runs their OnDisable and OnDestroy.
  Journal journal;

 private:
  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
};

// Writes "<tag>:<Hook>" for each hook into `journal`.
class Probe : public Component {
 public:
  Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  void Note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  Journal& journal_;
  std::string tag_;
};

// A component with nothing of its own, to start routines on.
class Host : public Component {};

}  // namespace kavrik::platform
