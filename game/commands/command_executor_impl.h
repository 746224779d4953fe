// CommandExecutorImpl: the executor start-up creates once. Its creation makes it Instance() and
// puts a scene object named "Command Executor" with a CommandExecutorUpdater in the scene, whose
// per-frame OnUpdated pumps the executor (Seed).
//
// CommandExecutorUpdater: a scene component that raises OnUpdated once per frame when it has
// handlers; nothing else. Owned by the engine; the scene object lives as long as its scene.
//
// The executor unsubscribes from the updater when it is destroyed, so a later frame never reaches
// it. Main thread only.
#pragma once

#include "core/util/event.h"
#include "game/commands/command_executor.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace kavrik::game::commands {

class CommandExecutorUpdater final : public platform::Component {
 public:
  core::Event<>& OnUpdated() { return onUpdated_; }

 protected:
  void Update() override;

 private:
  core::Event<> onUpdated_;
};

class CommandExecutorImpl final : public CommandExecutor {
 public:
  CommandExecutorImpl();
  ~CommandExecutorImpl() override;

  // nullptr once its scene object is destroyed.
  CommandExecutorUpdater* GetUpdater() const { return updater_.Get(); }

 private:
  platform::ObjectRef<CommandExecutorUpdater> updater_;
  core::SubscriptionToken subscription_ = 0;
};

}  // namespace kavrik::game::commands
