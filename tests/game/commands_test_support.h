// Test support for the command queue: a fixture with a fresh engine, the game timers, the command
// executor and the game log probe; and a scriptable command that records what happens to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/util/timer.h"
#include "game/commands/command_executor_impl.h"
#include "game/commands/queueable_command.h"
#include "platform/engine/engine.h"
#include "tests/app/game_log_probe.h"

namespace kavrik::game::commands::testing {

using Journal = std::vector<std::string>;

// A command whose behaviour a test picks: it completes inside Execute (instant), or when Finish is
// called; a forceable one completes when forced, a stubborn one keeps the base ForceToFinish (does
// nothing); Execute may throw. Every call is written to the journal as "<name>.<call>".
class ScriptedCommand : public QueueableCommand {
 public:
  struct Script {
    bool instant = false;
    bool forceable = true;
    bool throws = false;
  };

  ScriptedCommand(std::string name, Journal& journal, Script script)
      : name_(std::move(name)), journal_(journal), script_(script) {}

  void Execute() override {
    journal_.push_back(name_ + ".Execute");
    ++executions;
    if (script_.throws) throw std::runtime_error(name_ + " broke");
    if (script_.instant) Complete();
  }
  void ForceToFinish() override {
    journal_.push_back(name_ + ".Force");
    if (script_.forceable) Complete();
  }
  void Terminate() override {
    journal_.push_back(name_ + ".Terminate");
    if (executions > 0) Complete();
  }
  void Finish() { Complete(); }

  int executions = 0;

 private:
  void Complete() {
    if (!IsCompleted()) journal_.push_back(name_ + ".Completed");
    OnCommandCompleted();
  }

  std::string name_;
  Journal& journal_;
  Script script_;
};

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    timers_ = std::make_unique<app::util::TimerHandlerImpl>();
    executor_ = std::make_unique<CommandExecutorImpl>();
    log_ = std::make_unique<app::testing::GameLogProbe>();
  }
  void TearDown() override {
    log_.reset();
    executor_.reset();
    timers_.reset();
    platform::Engine::Instance().ResetForTests();
  }

  void Frame(double seconds = 1.0 / 60) { platform::Engine::Instance().Step(seconds); }
  CommandExecutor& Executor() { return *executor_; }

  std::shared_ptr<ScriptedCommand> Scripted(const std::string& name, ScriptedCommand::Script script = {}) {
    return std::make_shared<ScriptedCommand>(name, journal_, script);
  }
  std::shared_ptr<ScriptedCommand> Instant(const std::string& name) {
    return Scripted(name, {.instant = true});
  }
  // Counts the completions of `command` and checks that each sees IsCompleted already true.
  std::shared_ptr<int> CountCompletions(QueueableCommand& command) {
    auto count = std::make_shared<int>(0);
    command.OnCompleted().Subscribe([count, &command] {
      EXPECT_TRUE(command.IsCompleted());
      ++*count;
    });
    return count;
  }

  Journal journal_;
  std::unique_ptr<app::util::TimerHandlerImpl> timers_;
  std::unique_ptr<CommandExecutorImpl> executor_;
  std::unique_ptr<app::testing::GameLogProbe> log_;
};

}  // namespace kavrik::game::commands::testing
