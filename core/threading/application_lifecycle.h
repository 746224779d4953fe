// ApplicationLifecycle: the relay through which the application's life events reach the services.
// The package provider calls the producer side (Start once, Update every frame, Pause on each
// background and return, Stop once); services subscribe on the consumer side. One object plays
// both roles.
//
// Every event is raised through EventsUtil::SafeInvoke on this class's log source: a handler's
// error is logged as "Encountered exception in event handler: {0}." and the others still run.
// Update raises Updated first and then calls the per-frame handlers in the order they were added
// (a handler added twice runs twice); one that throws is logged at Error as "Encountered exception
// in event handler: {0}." with the handler's method name, and the walk goes on. Nothing is
// remembered: a late subscriber gets no replay.
//
// Threads: the producer is called on the main thread, so every handler runs there. Events may be
// subscribed from any thread (lock-free); the per-frame list is changed on the main thread only.
// A per-frame handler that adds or removes list entries while the list is walked is safe: the walk
// goes by position and stops at the current end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/event.h"

namespace kavrik::core::threading {

// A per-frame handler: its method name (for the log line) and the call, taking the frame's delta
// time in seconds. Handlers are told apart by identity, as delegates are.
struct UpdateHandler {
  std::string method;
  std::function<void(float)> call;
};

class IApplicationLifecycleProducer {
 public:
  virtual ~IApplicationLifecycleProducer() = default;
  virtual void Start() = 0;
  virtual void Update(float deltaTimeSeconds) = 0;
  virtual void Pause(bool paused) = 0;
  virtual void Stop() = 0;
};

class IApplicationLifecycleConsumer {
 public:
  virtual ~IApplicationLifecycleConsumer() = default;
  virtual Event<>& Started() = 0;
  virtual Event<float>& Updated() = 0;
  virtual Event<bool>& Paused() = 0;
  virtual Event<>& Stopped() = 0;
  virtual void AddUpdateHandler(std::shared_ptr<const UpdateHandler> handler) = 0;
  // Removes the first occurrence of `handler`.
  virtual void RemoveUpdateHandler(const std::shared_ptr<const UpdateHandler>& handler) = 0;
};

class ApplicationLifecycle final : public IApplicationLifecycleProducer,
                                   public IApplicationLifecycleConsumer {
 public:
  void Start() override;
  void Update(float deltaTimeSeconds) override;
  void Pause(bool paused) override;
  void Stop() override;

  Event<>& Started() override { return started_; }
  Event<float>& Updated() override { return updated_; }
  Event<bool>& Paused() override { return paused_; }
  Event<>& Stopped() override { return stopped_; }
  void AddUpdateHandler(std::shared_ptr<const UpdateHandler> handler) override;
  void RemoveUpdateHandler(const std::shared_ptr<const UpdateHandler>& handler) override;

 private:
  std::vector<std::shared_ptr<const UpdateHandler>> updateDelegates_;
  Event<> started_;
  Event<float> updated_;
  Event<bool> paused_;
  Event<> stopped_;
};

}  // namespace kavrik::core::threading
