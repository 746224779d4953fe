/*
 * Ties Seed to the frame: the updater's Update raises an event that the executor subscribes to on
 * creation and leaves on destruction.
 */
#include "game/commands/command_executor_impl.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::game::commands {

void CommandExecutorUpdater::Update() {
  if (onUpdated_.HasHandlers()) onUpdated_.Raise();
}

CommandExecutorImpl::CommandExecutorImpl() {
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject("Command Executor");
  CommandExecutorUpdater* updater = object.AddComponent<CommandExecutorUpdater>();
  updater_ = updater;
  subscription_ = updater->OnUpdated().Subscribe([this] { Seed(); });
}

CommandExecutorImpl::~CommandExecutorImpl() {
  // The scene object can go before the executor does; the reference is then null and nothing is
  // left to unsubscribe from.
  if (CommandExecutorUpdater* updater = updater_.Get()) updater->OnUpdated().Unsubscribe(subscription_);
}

}  // namespace kavrik::game::commands
