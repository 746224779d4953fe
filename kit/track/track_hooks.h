// TrackHooks: the tracking kit's notification point. The app-load-id provider announces new app
// load ids here, and the batched and raw track services announce every track call they generate;
// the track heartbeat listens.
//
// Raises are synchronous on the raising thread; RaiseTrackCallsGenerated runs on whatever thread
// logs a track call, so its handlers must be thread-safe. A handler's exception is logged and
// never reaches the raiser. After Dispose every raise is refused (logged precondition), and the
// handlers stay subscribed.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/common/event.h"

namespace kavrik::kit::track {

class HooksBaseEventArgs {
 protected:
  HooksBaseEventArgs() = default;
};

class AppLoadIdInitializedEventArgs : public HooksBaseEventArgs {
 public:
  explicit AppLoadIdInitializedEventArgs(std::int64_t appLoadId) : appLoadId_(appLoadId) {}
  std::int64_t AppLoadId() const { return appLoadId_; }

 private:
  std::int64_t appLoadId_;
};

class AppLoadIdRefreshedEventArgs : public HooksBaseEventArgs {
 public:
  explicit AppLoadIdRefreshedEventArgs(std::int64_t appLoadId) : appLoadId_(appLoadId) {}
  std::int64_t AppLoadId() const { return appLoadId_; }

 private:
  std::int64_t appLoadId_;
};

class TrackCallsGeneratedEventArgs : public HooksBaseEventArgs {
 public:
  TrackCallsGeneratedEventArgs(std::string trackType, std::int32_t count)
      : trackType_(std::move(trackType)), count_(count) {}
  const std::string& TrackType() const { return trackType_; }
  std::int32_t Count() const { return count_; }

 private:
  std::string trackType_;
  std::int32_t count_;
};

class TrackHooksBase {
 public:
  using AppLoadIdInitializedEvent =
      platform::Event<const TrackHooksBase&, const AppLoadIdInitializedEventArgs&>;
  using AppLoadIdRefreshedEvent = platform::Event<const TrackHooksBase&, const AppLoadIdRefreshedEventArgs&>;
  using TrackCallsGeneratedEvent =
      platform::Event<const TrackHooksBase&, const TrackCallsGeneratedEventArgs&>;

  TrackHooksBase() = default;
  TrackHooksBase(const TrackHooksBase&) = delete;
  TrackHooksBase& operator=(const TrackHooksBase&) = delete;
  virtual ~TrackHooksBase() = default;

  void Dispose() { Dispose(true); }

  virtual AppLoadIdInitializedEvent& AppLoadIdInitialized() = 0;
  virtual AppLoadIdRefreshedEvent& AppLoadIdRefreshed() = 0;
  virtual TrackCallsGeneratedEvent& TrackCallsGenerated() = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class TrackHooks : public TrackHooksBase {
 public:
  TrackHooks() = default;
  ~TrackHooks() override { Dispose(true); }

  AppLoadIdInitializedEvent& AppLoadIdInitialized() override { return appLoadIdInitialized_; }
  AppLoadIdRefreshedEvent& AppLoadIdRefreshed() override { return appLoadIdRefreshed_; }
  TrackCallsGeneratedEvent& TrackCallsGenerated() override { return trackCallsGenerated_; }

  void RaiseAppLoadIdInitialized(std::int64_t appLoadId);
  void RaiseAppLoadIdRefreshed(std::int64_t appLoadId);
  void RaiseTrackCallsGenerated(const std::string& trackType, std::int32_t count);

  using TrackHooksBase::Dispose;

 protected:
  void Dispose(bool disposing) override;

 private:
  template <typename E, typename A>
  void Raise(const E& event, const A& args, const char* operation, const char* failure);

  AppLoadIdInitializedEvent appLoadIdInitialized_;
  AppLoadIdRefreshedEvent appLoadIdRefreshed_;
  TrackCallsGeneratedEvent trackCallsGenerated_;
  std::atomic<bool> disposed_{false};
};

}  // namespace kavrik::kit::track
