// BatchedTrackService: the track service the rest of the client talks to. Each Log* call is built
// by the raw service's call factory, wrapped as a TrackEvent, stamped (app load id, player id,
// batch uuid and record index), checked against the calls-queued flood window, written to its
// queue's storage and queued in one of two batchers (normal and high priority). On a heartbeat
// tick a batcher cuts a batch; the batches-sent and calls-sent windows and OnBeforeSend handlers
// may cut it further; it leaves through LogEvents of the raw service, and the answer ends it,
// retries it or drops it.
//
// Persistence: every entry accepted is in some queue file until the backend acknowledged it or it
// was dropped. A batch's file may hold entries that did not fit into the batch: those are written
// again to the next file before the batch can end. A retried batch is written again before its
// file goes; entries dropped after their last retry, cut by flood control or refused for good by
// the backend leave the disk with their file. An entry met twice while loading (same queue, uuid
// and index) is queued once; a reloaded entry keeps its uuid, index and "playerId".
//
// No operation throws: refusals and failures come back as already completed failed results. Log*
// operations may be called from any thread; batches are cut on the heartbeat's thread; a send ends
// on the thread that completes its task; loaded entries arrive on the storage's main thread. The
// seven events are raised on those threads, never while one of the service's locks is held. Own it
// through a shared_ptr (a send's end holds the service weakly).
//
// The parts: TrackFloodControl (the three flood windows), one TrackEventBatcher per queue (its
// stamp, its core batcher and the send of its batches) and, inside each, TrackQueueFiles (what
// the queue keeps on disk). A call or event is complete when it is handed to storage: its
// members, stamp and tag are set before, and nothing of it changes afterwards.
//
// Lock order, outermost first: the app load id provider's lock (held while it logs its own
// events), a queue's batch gate, the queue's files lock, the storage's lock. The uuid lock of a
// queue and the flood windows' locks are taken alone. The service reads the current app load id
// without any of its locks held.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result/preconditions.h"
#include "core/storage/batcher.h"
#include "core/text/to_text.h"
#include "core/threading/timer.h"
#include "core/util/guid_source.h"
#include "kit/common/service_client_base.h"
#include "kit/track/batched_track_settings.h"
#include "kit/track/track_event_batcher.h"
#include "kit/track/track_flood_control.h"
#include "kit/track/track_hooks.h"
#include "kit/track/track_providers.h"
#include "kit/track/track_service_base.h"
#include "kit/track/track_storage.h"
#include "net/foundation/net_status_base.h"
#include "platform/common/event.h"

namespace kavrik::kit::track {

// The causes of a drop: the two enumerations have the same members and values.
// clang-format off
#define TRACK_DROPPED_CAUSES(X)          \
  X(QueueSizeExceeded, 0)          \
  X(MaxRetriesReached, 1)          \
  X(Canceled, 2)                   \
  X(CallsSentMaxFloodControl, 3)   \
  X(CallsQueuedMaxFloodControl, 4) \
  X(BatchesSentMaxFloodControl, 5) \
  X(ServiceDisposed, 6)            \
  X(PreconditionFailed, 7)
// clang-format on
#define TRACK_DROPPED_CAUSE(name, value) name = (value),
enum class TrackCallDroppedCause : std::int32_t { TRACK_DROPPED_CAUSES(TRACK_DROPPED_CAUSE) };
enum class TrackEventDroppedCause : std::int32_t { TRACK_DROPPED_CAUSES(TRACK_DROPPED_CAUSE) };
#undef TRACK_DROPPED_CAUSE

// What the record of a dropped entry holds; a null entry is refused (under the name `check`) and
// leaves the record empty.
template <typename Entry, typename CauseType>
class DroppedEntryEventArgs {
 public:
  CauseType Cause() const { return cause_; }
  const std::optional<std::string>& CancelReason() const { return cancelReason_; }
  bool IsHighPriority() const { return isHighPriority_; }

 protected:
  DroppedEntryEventArgs(Entry entry, bool isHighPriority, CauseType cause,
                        std::optional<std::string> cancelReason, std::string_view check) {
    if (!core::Preconditions::NotNull(entry, check)) return;
    entry_ = std::move(entry);
    cause_ = cause;
    cancelReason_ = std::move(cancelReason);
    isHighPriority_ = isHighPriority;
  }

  Entry entry_;

 private:
  CauseType cause_ = CauseType::QueueSizeExceeded;
  std::optional<std::string> cancelReason_;
  bool isHighPriority_ = false;
};

class TrackCallDroppedEventArgs : public DroppedEntryEventArgs<TrackCallPtr, TrackCallDroppedCause> {
 public:
  TrackCallDroppedEventArgs(TrackCallPtr droppedCall, bool isHighPriority, TrackCallDroppedCause cause,
                            std::optional<std::string> cancelReason)
      : DroppedEntryEventArgs(std::move(droppedCall), isHighPriority, cause, std::move(cancelReason),
                              "droppedCall") {}
  const TrackCallPtr& DroppedCall() const { return entry_; }
};

class TrackEventDroppedEventArgs : public DroppedEntryEventArgs<TrackEventPtr, TrackEventDroppedCause> {
 public:
  TrackEventDroppedEventArgs(TrackEventPtr droppedEvent, bool isHighPriority, TrackEventDroppedCause cause,
                             std::optional<std::string> cancelReason)
      : DroppedEntryEventArgs(std::move(droppedEvent), isHighPriority, cause, std::move(cancelReason),
                              "droppedEvent") {}
  const TrackEventPtr& DroppedEvent() const { return entry_; }
};

class TrackCallEventArgs {
 public:
  // A null call is refused ("trackCall").
  explicit TrackCallEventArgs(TrackCallPtr trackCall);
  const TrackCallPtr& TrackCall() const { return trackCall_; }

 private:
  TrackCallPtr trackCall_;
};

struct OnBatchFlushEventArgs {
  bool Success = false;
  bool IsHighPriority = false;
  friend bool operator==(const OnBatchFlushEventArgs&, const OnBatchFlushEventArgs&) = default;
};

class TrackBatchEventArgs {
 public:
  // Entries carrying a call give their call to TrackCalls, the others go to TrackEvents, both in
  // batch order. A null list is refused ("trackEvents").
  TrackBatchEventArgs(const std::optional<std::vector<TrackEventPtr>>& trackEvents, bool isHighPriority);
  const std::vector<TrackCallPtr>& TrackCalls() const { return trackCalls_; }
  const std::vector<TrackEventPtr>& TrackEvents() const { return trackEvents_; }
  bool IsHighPriority() const { return isHighPriority_; }

 private:
  std::vector<TrackCallPtr> trackCalls_;
  std::vector<TrackEventPtr> trackEvents_;
  bool isHighPriority_ = false;
};

// The batch about to leave: handlers cancel single entries (flag and reason).
class CancelableTrackBatchEventArgs {
 public:
  using CallJobs = std::vector<core::CancelableJob<TrackCallPtr>>;
  using EventJobs = std::vector<core::CancelableJob<TrackEventPtr>>;
  // At least one list ("trackCalls != null || trackEvents != null"); a null one is empty.
  CancelableTrackBatchEventArgs(CallJobs* trackCalls, EventJobs* trackEvents, bool isHighPriority);
  CallJobs& TrackCalls() const { return *trackCalls_; }
  EventJobs& TrackEvents() const { return *trackEvents_; }
  bool IsHighPriority() const { return isHighPriority_; }

 private:
  CallJobs* trackCalls_ = nullptr;
  EventJobs* trackEvents_ = nullptr;
  mutable CallJobs emptyCalls_;
  mutable EventJobs emptyEvents_;
  bool isHighPriority_ = false;
};

class BatchedTrackServiceBase : public TrackServiceBase {
 public:
  using BeforeSendEvent =
      platform::Event<const BatchedTrackServiceBase&, const CancelableTrackBatchEventArgs&>;
  using CallDroppedEvent = platform::Event<const BatchedTrackServiceBase&, const TrackCallDroppedEventArgs&>;
  using AfterSentEvent = platform::Event<const BatchedTrackServiceBase&, const TrackBatchEventArgs&>;
  using TrackCallLoadedEvent = platform::Event<const BatchedTrackServiceBase&, const TrackCallEventArgs&>;
  using BatchFlushEvent = platform::Event<const BatchedTrackServiceBase&, const OnBatchFlushEventArgs&>;
  using TrackEventDroppedEvent =
      platform::Event<const BatchedTrackServiceBase&, const TrackEventDroppedEventArgs&>;
  using TrackEventLoadedEvent = platform::Event<const BatchedTrackServiceBase&, const TrackEventEventArgs&>;

  BatchedTrackServiceBase() = default;
  BatchedTrackServiceBase(const BatchedTrackServiceBase&) = delete;
  BatchedTrackServiceBase& operator=(const BatchedTrackServiceBase&) = delete;

  void Dispose() { Dispose(true); }
  virtual BeforeSendEvent& OnBeforeSend() = 0;
  virtual CallDroppedEvent& OnCallDropped() = 0;
  virtual AfterSentEvent& OnAfterSent() = 0;
  virtual TrackCallLoadedEvent& OnTrackCallLoaded() = 0;
  virtual BatchFlushEvent& OnBatchFlush() = 0;
  virtual TrackEventDroppedEvent& OnTrackEventDropped() = 0;
  virtual TrackEventLoadedEvent& OnTrackEventLoaded() = 0;
  virtual void PauseBatchers() {}
  virtual void ResumeBatchers() {}

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class BatchedTrackService final : public BatchedTrackServiceBase,
                                  public std::enable_shared_from_this<BatchedTrackService>,
                                  private TrackBatchOwner {
 public:
  using Predicate = std::function<bool(const TrackCallBase&)>;

  static constexpr std::int32_t LOG_EVENTS_UNIQUE_BATCH_SIZE = 100;
  static constexpr std::int32_t LOG_EVENTS_HIGH_PRIORITY_UNIQUE_BATCH_SIZE = 50;
  static constexpr std::string_view ExceptionDescriptionText =
      "Exception has been thrown in BatchedTrackService.";
  static constexpr std::string_view kServiceDisposed = "BatchedTrackService is disposed";
  static constexpr std::string_view kServiceDisposedShort = "BatchedTrackService disposed";
  static constexpr std::string_view kPreconditionFailed = "Precondition failed";
  static constexpr std::string_view kCallsSentMaxFloodControl = TrackFloodControl::kCallsSentMaxFloodControl;
  static constexpr std::string_view kBatchesSentMaxFloodControl =
      TrackFloodControl::kBatchesSentMaxFloodControl;
  // The reason of the drop events of a batch the backend refused for good.
  static constexpr std::string_view kNonRetryableFailure = "NonRetryableFailure";

  // Every argument but the storages and the predicate must be set ("trackService", ...), or the
  // service stays inert. A null predicate means "never high priority"; a null GUID source the
  // process-wide one.
  BatchedTrackService(std::shared_ptr<TrackServiceBase> trackService,
                      std::shared_ptr<ServiceClientBase> serviceClient,
                      std::shared_ptr<net::NetStatusBase> netStatus,
                      const std::shared_ptr<core::threading::IHeartBeat>& heartBeat,
                      std::shared_ptr<BatchedTrackSettings> batchedTrackSettings,
                      std::shared_ptr<IBatchedTrackStorage> normalPriorityStorage,
                      std::shared_ptr<IBatchedTrackStorage> highPriorityStorage, Predicate checkHighPriority,
                      std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                      std::shared_ptr<TrackHooks> trackHooks,
                      std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
                      const std::shared_ptr<core::IGuidSource>& guidSource = nullptr);
  ~BatchedTrackService() override;

  BeforeSendEvent& OnBeforeSend() override { return onBeforeSend_; }
  CallDroppedEvent& OnCallDropped() override { return onCallDropped_; }
  AfterSentEvent& OnAfterSent() override { return onAfterSent_; }
  TrackCallLoadedEvent& OnTrackCallLoaded() override { return onTrackCallLoaded_; }
  BatchFlushEvent& OnBatchFlush() override { return onBatchFlush_; }
  TrackEventDroppedEvent& OnTrackEventDropped() override { return onTrackEventDropped_; }
  TrackEventLoadedEvent& OnTrackEventLoaded() override { return onTrackEventLoaded_; }
  void PauseBatchers() override;
  void ResumeBatchers() override;
  bool IsDisposed() const { return disposed_; }

  static bool ValidateTrackEvent(const TrackEventBase* trackEvent);
  static bool ValidateTrackCall(const TrackCallBase* trackCall);

  void SendImmediately() override;
  // The single-call operations of the table (track_operations.inc); an integer form's double
  // form is the base's, which truncates.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_DECLARE(ResultTask, Name, TRACK_QUEUED_FORM_##Form, Fields)
#define TRACK_QUEUED_FORM_One One
#define TRACK_QUEUED_FORM_Wider Wider
#define TRACK_QUEUED_FORM_Widened One
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
  using TrackServiceBase::BuildSendKey;
  using TrackServiceBase::RebuildSendKey;
  TRACK_SERVICE_OPERATIONS(TRACK_SERVICE_OVERRIDE)
  ResultTask LogWindowsAdTracking() override;

  using BatchedTrackServiceBase::Dispose;

 protected:
  void Dispose(bool disposing) override;

 private:
  using ArgText = std::optional<std::string>;

  // The common pattern of the single-call operations (batched_track_service_calls.cpp). Templates,
  // so that the accepted path wraps none of its steps in an allocating std::function.
  template <typename Trace, typename Make, typename Bad>
  ResultTask SingleCall(std::string_view operation, const Trace& trace, const Make& make, const Bad& badArgs);
  // The built call's answer: queued and successTask, or preconditionFailedTask after the bad-call
  // line (when LogInvalidTrackCalls is set).
  ResultTask BuildAndAdd(std::string_view operation, const TrackCallPtr& call,
                         const std::function<std::string()>& badArgs);
  void LogBadCall(std::string_view operation, const std::function<std::string()>& badArgs) const;
  using Info = std::shared_ptr<core::ErrorInfo<>>;
  template <typename E>
  static Info CauseInfo(E cause, std::string_view message) {
    return std::make_shared<core::ErrorInfo<E>>(cause, std::string(message));
  }
  static Info MessageInfo(std::string_view message, std::exception_ptr exception = nullptr);
  static const ResultTask& SuccessTask();
  static const ResultTask& ServiceDisposedTask();
  static const ResultTask& PreconditionFailedTask();
  static ResultTask ExceptionTask(std::exception_ptr exception);
  // LogMessage and LogMessageClick: the sender defaults to the session's player once the client
  // is ready.
  ResultTask MessageCall(std::string_view operation, const std::function<void()>& trace, OptPid sender,
                         std::function<TrackCallPtr(TrackCallFactoryBase&, const OptPid&)> make,
                         std::function<std::string(const OptPid&)> badArgs);
  template <typename T>
  static ArgText BadArg(std::string_view name, const T& value);
  static std::string BadArgs(std::initializer_list<ArgText> args);

  // LogBatch and LogEvents: each entry's result from `add`, under the list's disposed and null
  // guards (batched_track_service_lists.cpp).
  template <typename Result, typename Error, typename Entry, typename Add>
  platform::Task<core::Result<Result, Error>> AddAll(const std::optional<std::vector<Entry>>& entries,
                                                     std::string_view trace, const Add& add);
  void AddTrackCall(const TrackCallPtr& call, bool newCall);
  void AddTrackEvent(const TrackEventPtr& entry, bool newCall);
  bool IsHighPriority(const TrackEventBase& entry) const;
  TrackEventBatcher& QueueOf(bool highPriority) { return highPriority ? *high_ : *normal_; }
  void OnTrackEventLoaded(const TrackEventPtr& entry);

  // What the queues ask of the service.
  std::weak_ptr<const void> Lifetime() const override { return weak_from_this(); }
  bool CanSend() const override;
  EventsTask Send(const Batch& batch) override;
  void BeforeBatch(bool high, Jobs& jobs) override;
  // What the OnBeforeSend handlers cancelled: the batch index of the job each cancelled entry
  // stands for, with the handler's reason.
  using Cancellations = std::vector<std::pair<std::size_t, std::optional<std::string>>>;
  Cancellations RaiseBeforeSend(bool high, const Jobs& jobs);
  void Dropped(const TrackEventPtr& entry, bool high, core::JobDroppedCause cause,
               const std::optional<std::string>& reason) override;
  void Sent(const Batch& batch, bool high, bool refused) override;
  void Flushed(bool success, bool high, bool waited) override;

  void RaiseDropped(const TrackEventPtr& entry, bool highPriority, TrackCallDroppedCause cause,
                    const std::optional<std::string>& reason);
  void RaiseOnBatchFlush(bool success, bool highPriority);
  void RaiseOnBatchFlushUnlessDisposed(bool success, bool highPriority);
  bool CheckNotDisposed() const;

  std::shared_ptr<TrackServiceBase> trackService_;
  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::shared_ptr<TrackHooks> trackHooks_;
  std::shared_ptr<net::NetStatusBase> netStatus_;
  Predicate checkHighPriority_;
  std::shared_ptr<BatchedTrackSettings> batchedTrackSettings_;
  std::unique_ptr<TrackFloodControl> floodControl_;
  std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider_;
  std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider_;
  std::shared_ptr<core::IGuidSource> guidSource_;
  std::unique_ptr<TrackEventBatcher> normal_;
  std::unique_ptr<TrackEventBatcher> high_;
  platform::SubscriptionToken normalLoadedToken_ = 0;
  platform::SubscriptionToken highLoadedToken_ = 0;
  std::atomic<bool> disposed_{false};
  bool constructed_ = false;

  BeforeSendEvent onBeforeSend_;
  CallDroppedEvent onCallDropped_;
  AfterSentEvent onAfterSent_;
  TrackCallLoadedEvent onTrackCallLoaded_;
  BatchFlushEvent onBatchFlush_;
  TrackEventDroppedEvent onTrackEventDropped_;
  TrackEventLoadedEvent onTrackEventLoaded_;
};

template <typename T>
BatchedTrackService::ArgText BatchedTrackService::BadArg(std::string_view name, const T& value) {
  if (core::IsNull(value)) return std::nullopt;
  std::string text(name);
  text += '=';
  if constexpr (requires {
                  value->begin();
                  value->end();
                } &&
                !std::is_convertible_v<T, std::string_view> && !std::is_same_v<T, OptString>) {
    bool first = true;
    for (const auto& element : *value) {
      if (!first) text += ',';
      first = false;
      core::AppendText(text, element);
    }
  } else {
    core::AppendText(text, value);
  }
  return text;
}

}  // namespace kavrik::kit::track
