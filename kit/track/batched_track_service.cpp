#include "kit/track/batched_track_service.h"

#include <charconv>
#include <exception>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::track {

namespace {

using Log = core::Log<BatchedTrackService>;
using core::BatchRetryType;
using core::JobDroppedCause;
using Info = std::shared_ptr<core::ErrorInfo<>>;

constexpr std::string_view kPlayerId = "playerId";
constexpr std::string_view kAppLoadId = "appLoadId";

template <typename E>
Info CauseInfo(E cause, std::string_view message) {
  return std::make_shared<core::ErrorInfo<E>>(cause, std::string(message));
}

Info MessageInfo(std::string_view message, std::exception_ptr exception = nullptr) {
  return std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::string(message), nullptr,
                                             std::move(exception));
}

// Whether the members of a record (its text without braces) hold `key` at the top level.
bool HasMember(const core::JsonFragment& data, std::string_view key) {
  if (data.ToString().find(key) == std::string::npos) return false;
  try {
    const core::JsonValue parsed = core::Json::Deserialize("{" + data.ToString() + "}");
    const auto* map = parsed.GetIf<core::JsonValue::Map>();
    return map != nullptr && map->Contains(key);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// --- shared answers ---

const TrackServiceBase::ResultTask& BatchedTrackService::SuccessTask() {
  static const ResultTask task = ResultTask::FromResult(core::Result<>());
  return task;
}

const TrackServiceBase::ResultTask& BatchedTrackService::ServiceDisposedTask() {
  static const ResultTask task = ResultTask::FromResult(
      core::Result<>(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed)));
  return task;
}

const TrackServiceBase::ResultTask& BatchedTrackService::PreconditionFailedTask() {
  static const ResultTask task = ResultTask::FromResult(
      core::Result<>(CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed)));
  return task;
}

TrackServiceBase::ResultTask BatchedTrackService::ExceptionTask(std::exception_ptr exception) {
  return ResultTask::FromResult(core::Result<>(MessageInfo(ExceptionDescriptionText, std::move(exception))));
}

// --- event records ---

TrackCallDroppedEventArgs::TrackCallDroppedEventArgs(TrackCallPtr droppedCall, bool isHighPriority,
                                                     TrackCallDroppedCause cause,
                                                     std::optional<std::string> cancelReason) {
  if (!core::Preconditions::NotNull(droppedCall, "droppedCall")) return;
  droppedCall_ = std::move(droppedCall);
  cause_ = cause;
  cancelReason_ = std::move(cancelReason);
  isHighPriority_ = isHighPriority;
}

TrackEventDroppedEventArgs::TrackEventDroppedEventArgs(TrackEventPtr droppedEvent, bool isHighPriority,
                                                       TrackEventDroppedCause cause,
                                                       std::optional<std::string> cancelReason) {
  if (!core::Preconditions::NotNull(droppedEvent, "droppedEvent")) return;
  droppedEvent_ = std::move(droppedEvent);
  cause_ = cause;
  cancelReason_ = std::move(cancelReason);
  isHighPriority_ = isHighPriority;
}

TrackCallEventArgs::TrackCallEventArgs(TrackCallPtr trackCall) {
  if (core::Preconditions::NotNull(trackCall, "trackCall")) trackCall_ = std::move(trackCall);
}

TrackBatchEventArgs::TrackBatchEventArgs(const std::optional<std::vector<TrackEventPtr>>& trackEvents,
                                         bool isHighPriority) {
  if (!core::Preconditions::True(trackEvents.has_value(), "trackEvents")) return;
  for (const TrackEventPtr& entry : *trackEvents) {
    if (entry && entry->TrackCall()) {
      trackCalls_.push_back(entry->TrackCall());
    } else {
      trackEvents_.push_back(entry);
    }
  }
  isHighPriority_ = isHighPriority;
}

CancelableTrackBatchEventArgs::CancelableTrackBatchEventArgs(CallJobs* trackCalls, EventJobs* trackEvents,
                                                             bool isHighPriority)
    : trackCalls_(&emptyCalls_), trackEvents_(&emptyEvents_) {
  if (!core::Preconditions::True(trackCalls != nullptr || trackEvents != nullptr,
                                 "trackCalls != null || trackEvents != null")) {
    return;
  }
  if (trackCalls != nullptr) trackCalls_ = trackCalls;
  if (trackEvents != nullptr) trackEvents_ = trackEvents;
  isHighPriority_ = isHighPriority;
}

// --- one queue: its batcher, storage, record batch and what its current file holds ---

struct BatchedTrackService::Queue {
  Queue(bool isHigh, std::int32_t size, std::shared_ptr<IBatchedTrackStorage> s)
      : high(isHigh), recordBatchSize(size), storage(std::move(s)) {}

  // Writes the entry to the current file, once per file.
  void Store(const TrackEventPtr& entry) {
    if (!storage) return;
    std::lock_guard lock(storeLock);
    if (storage->IsDisposed()) return;
    if (inFileSet.insert(entry.get()).second) inFile.push_back(entry);
    storage->Store(entry);
  }

  // Closes the current file for `batch` and writes what it holds besides the batch (entries still
  // queued behind it) to the next file, so that ending the batch deletes none of them.
  std::int32_t BeginBatch(const std::vector<TrackEventPtr>& batch) {
    std::lock_guard lock(storeLock);
    const std::int32_t id = storage->BeginBatch();
    std::vector<TrackEventPtr> file;
    file.swap(inFile);
    inFileSet.clear();
    std::unordered_set<const TrackEventBase*> sent;
    sent.reserve(batch.size());
    for (const TrackEventPtr& entry : batch) sent.insert(entry.get());
    std::unordered_set<const TrackEventBase*> dropped;
    dropped.swap(gone);
    for (const TrackEventPtr& entry : file) {
      if (!sent.contains(entry.get()) && !dropped.contains(entry.get())) Store(entry);
    }
    return id;
  }

  // An entry left the queue for good: it is not written to the next file.
  void Forget(const TrackEventBase* entry) {
    if (!storage) return;
    std::lock_guard lock(storeLock);
    if (collecting != nullptr) collecting->insert(entry);
    if (!inFileSet.contains(entry)) return;
    gone.insert(entry);
    // A queue that overflows while no batch leaves (offline) would otherwise hold every entry it
    // ever dropped; compacting once half the file is gone keeps the cost per drop constant.
    if (gone.size() >= kCompactAt && gone.size() * 2 >= inFile.size()) {
      std::erase_if(inFile, [this](const TrackEventPtr& e) { return gone.contains(e.get()); });
      for (const TrackEventBase* dropped : gone) inFileSet.erase(dropped);
      gone.clear();
    }
  }

  // False when an entry of this queue with the same uuid and index was loaded before.
  bool FirstLoad(const TrackEventBase& entry) {
    if (entry.BatchUuid().empty()) return true;
    std::lock_guard lock(storeLock);
    return loaded.emplace(entry.BatchUuid(), entry.BatchIndex()).second;
  }

  static constexpr std::size_t kCompactAt = 1024;

  const bool high;
  const std::int32_t recordBatchSize;
  std::shared_ptr<IBatchedTrackStorage> storage;
  std::unique_ptr<TrackBatcher> batcher;
  platform::SubscriptionToken loadedToken = 0;

  std::mutex uuidLock;
  std::string currentBatchUuid;
  std::int32_t currentBatchRecordIndex = 0;

  // Recursive: the batcher reports drops synchronously from inside a retry's completion, which
  // holds this lock while the retried entries are written again.
  std::recursive_mutex storeLock;
  std::vector<TrackEventPtr> inFile;
  std::unordered_set<const TrackEventBase*> inFileSet;
  std::unordered_set<const TrackEventBase*> gone;
  std::unordered_set<const TrackEventBase*>* collecting = nullptr;
  std::set<std::pair<std::string, std::int32_t>> loaded;
};

// --- construction and lifecycle ---

BatchedTrackService::BatchedTrackService(
    std::shared_ptr<TrackServiceBase> trackService, std::shared_ptr<ServiceClientBase> serviceClient,
    std::shared_ptr<net::NetStatusBase> netStatus, std::shared_ptr<core::threading::IHeartBeat> heartBeat,
    std::shared_ptr<BatchedTrackSettings> batchedTrackSettings,
    std::shared_ptr<IBatchedTrackStorage> normalPriorityStorage,
    std::shared_ptr<IBatchedTrackStorage> highPriorityStorage, Predicate checkHighPriority,
    std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider, std::shared_ptr<TrackHooks> trackHooks,
    std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
    std::shared_ptr<core::IGuidSource> guidSource) {
  using core::Preconditions;
  // Every missing argument is reported, not only the first.
  bool complete = true;
  complete &= static_cast<bool>(Preconditions::NotNull(trackService, "trackService"));
  complete &= static_cast<bool>(Preconditions::NotNull(serviceClient, "serviceClient"));
  complete &= static_cast<bool>(Preconditions::NotNull(netStatus, "netStatus"));
  complete &= static_cast<bool>(Preconditions::NotNull(heartBeat, "heartBeat"));
  complete &= static_cast<bool>(Preconditions::NotNull(batchedTrackSettings, "batchedTrackSettings"));
  complete &= static_cast<bool>(Preconditions::NotNull(appLoadIdProvider, "appLoadIdProvider"));
  complete &= static_cast<bool>(Preconditions::NotNull(appTransparencyProvider, "appTransparencyProvider"));
  complete &= static_cast<bool>(Preconditions::NotNull(trackHooks, "trackHooks"));
  if (!complete) {
    // An inert service answers every operation as a disposed one.
    disposed_ = true;
    return;
  }
  trackService_ = std::move(trackService);
  serviceClient_ = std::move(serviceClient);
  netStatus_ = std::move(netStatus);
  batchedTrackSettings_ = std::move(batchedTrackSettings);
  guidSource_ = guidSource ? std::move(guidSource) : core::IGuidSource::Default();

  normal_ = std::make_unique<Queue>(false, LOG_EVENTS_UNIQUE_BATCH_SIZE, std::move(normalPriorityStorage));
  high_ = std::make_unique<Queue>(true, LOG_EVENTS_HIGH_PRIORITY_UNIQUE_BATCH_SIZE,
                                  std::move(highPriorityStorage));
  const auto makeBatcher = [&](Queue& queue, std::shared_ptr<core::BatcherSettings> settings) {
    queue.batcher = std::make_unique<TrackBatcher>(
        heartBeat,
        TrackBatcher::RunJobRetryTypeDelegate(
            [this, q = &queue](const std::vector<TrackEventPtr>& jobs,
                               std::function<void(BatchRetryType)> done) { SendTrackBatch(*q, jobs, done); }),
        std::move(settings));
  };
  makeBatcher(*normal_, batchedTrackSettings_->NormalPrioritySettings());
  makeBatcher(*high_, batchedTrackSettings_->HighPrioritySettings());

  checkHighPriority_ =
      checkHighPriority ? std::move(checkHighPriority) : [](const TrackCallBase&) { return false; };

  for (Queue* queue : {normal_.get(), high_.get()}) {
    queue->batcher->OnBeforeBatch().Subscribe(
        [this, queue](const TrackBatcher&, const core::JobBatchEventArgs<TrackEventPtr>& args) {
          OnBeforeBatch(*queue, args.Jobs);
        });
    queue->batcher->OnJobDropped().Subscribe(
        [this, queue](const TrackBatcher&, const core::JobDroppedEventArgs<TrackEventPtr>& args) {
          OnJobDropped(*queue, args.Job, args.Cause, args.CancelReason);
        });
  }
  for (Queue* queue : {normal_.get(), high_.get()}) {
    if (!queue->storage) continue;
    queue->loadedToken = queue->storage->OnTrackEventsLoaded().Subscribe(
        [this, queue](const IBatchedTrackStorage&, const TrackEventEventArgs& args) {
          OnTrackEventLoaded(*queue, args.TrackEvent);
        });
    queue->storage->Init();
  }
  appLoadIdProvider_ = std::move(appLoadIdProvider);
  appTransparencyProvider_ = std::move(appTransparencyProvider);
  trackHooks_ = std::move(trackHooks);
  constructed_ = true;
}

BatchedTrackService::~BatchedTrackService() {
  Dispose(true);
  // The storages may outlive this service (the container holds them too).
  for (Queue* queue : {normal_.get(), high_.get()}) {
    if (queue != nullptr && queue->storage && queue->loadedToken != 0) {
      queue->storage->OnTrackEventsLoaded().Unsubscribe(queue->loadedToken);
    }
  }
}

void BatchedTrackService::Dispose(bool disposing) {
  if (disposed_.exchange(true) || !disposing || !constructed_) return;
  normal_->batcher->Dispose();
  high_->batcher->Dispose();
  if (normal_->storage) normal_->storage->Dispose();
  if (high_->storage) high_->storage->Dispose();
}

bool BatchedTrackService::CheckNotDisposed() const {
  return static_cast<bool>(core::Preconditions::True(!disposed_, "disposed"));
}

void BatchedTrackService::PauseBatchers() {
  if (!constructed_) return;
  normal_->batcher->Pause();
  high_->batcher->Pause();
}

void BatchedTrackService::ResumeBatchers() {
  if (!constructed_) return;
  normal_->batcher->Resume();
  high_->batcher->Resume();
}

void BatchedTrackService::SendImmediately() {
  if (!CheckNotDisposed()) return;
  high_->batcher->SendBatchImmediately();
  normal_->batcher->SendBatchImmediately();
}

// --- the single-call pattern ---

BatchedTrackService::ResultTask BatchedTrackService::BuildAndAdd(
    std::string_view operation, const TrackCallPtr& call, const std::function<std::string()>& badArgs) {
  if (!call) return PreconditionFailedTask();
  if (call->IsValid()) {
    AddTrackCall(call, true);
    return SuccessTask();
  }
  LogBadCall(operation, badArgs);
  return PreconditionFailedTask();
}

void BatchedTrackService::LogBadCall(std::string_view operation,
                                     const std::function<std::string()>& badArgs) const {
  if (!batchedTrackSettings_->LogInvalidTrackCalls()) return;
  try {
    Log::Error("Bad TrackCall in BatchedTrackService.{0}:{1}", operation, badArgs());
  } catch (...) {
    Log::Error(std::current_exception(), "Bad TrackCall logging exception");
  }
}

BatchedTrackService::ResultTask BatchedTrackService::MessageCall(
    std::string_view operation, const std::function<void()>& trace, OptPid sender,
    std::function<TrackCallPtr(TrackCallFactoryBase&, const OptPid&)> make,
    std::function<std::string(const OptPid&)> badArgs) {
  if (!CheckNotDisposed()) return ServiceDisposedTask();
  try {
    trace();
    std::weak_ptr<BatchedTrackService> weak = weak_from_this();
    return serviceClient_->WaitForReady().ContinueWith(
        [weak, name = std::string(operation), sender, make = std::move(make),
         badArgs = std::move(badArgs)](const platform::Task<bool>& ready) -> core::Result<> {
          if (ready.IsCanceled())
            return core::Result<>(MessageInfo("The wait for the service client was cancelled."));
          if (ready.IsFaulted()) {
            std::exception_ptr error;
            try {
              ready.Result();
            } catch (...) {
              error = std::current_exception();
            }
            return core::Result<>(MessageInfo("The wait for the service client failed.", error));
          }
          const auto self = weak.lock();
          if (!self || self->disposed_) return ServiceDisposedTask().Result();
          try {
            OptPid from = sender;
            if (!from) {
              if (const auto session = self->serviceClient_->Session()) from = session->PlayerId();
            }
            if (!from) return PreconditionFailedTask().Result();
            const auto factory = self->trackService_->GetTrackCallFactory();
            return self
                ->BuildAndAdd(name, factory ? make(*factory, from) : nullptr, [&] { return badArgs(from); })
                .Result();
          } catch (...) {
            Log::Error(std::current_exception(), ExceptionDescriptionText);
            return ExceptionTask(std::current_exception()).Result();
          }
        });
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return ExceptionTask(std::current_exception());
  }
}

std::string BatchedTrackService::BadArgs(std::initializer_list<ArgText> args) {
  std::string text;
  for (const ArgText& arg : args) {
    if (!arg) continue;
    if (!text.empty()) text += ',';
    text += *arg;
  }
  return text;
}

// --- adding ---

void BatchedTrackService::AddTrackCall(const TrackCallPtr& call, bool newCall) {
  if (!core::Preconditions::True(dynamic_cast<const JsonTrackCall*>(call.get()) != nullptr,
                                 "call is JsonTrackCall")) {
    return;
  }
  AddTrackEvent(std::make_shared<TrackEvent>(call), newCall);
}

bool BatchedTrackService::IsHighPriority(const TrackEventBase& entry) const {
  return entry.HighPriority() || (entry.TrackCall() && checkHighPriority_(*entry.TrackCall()));
}

void BatchedTrackService::StampBatchUuidAndIndex(Queue& queue, TrackEvent& entry) {
  std::lock_guard lock(queue.uuidLock);
  if (queue.currentBatchUuid.empty() || queue.currentBatchRecordIndex >= queue.recordBatchSize) {
    queue.currentBatchUuid = guidSource_->NewGuid();
    queue.currentBatchRecordIndex = 0;
  }
  entry.BatchUuidAndIndex(queue.currentBatchUuid, queue.currentBatchRecordIndex++);
}

void BatchedTrackService::AddTrackEvent(const TrackEventPtr& entry, bool newCall) {
  auto* event = dynamic_cast<TrackEvent*>(entry.get());
  if (!core::Preconditions::True(event != nullptr, "trackEventBase is TrackEvent")) return;
  const bool high = IsHighPriority(*event);
  Queue& queue = QueueOf(high);
  const std::shared_ptr<core::JsonFragment>& data = event->Data();
  const TrackCallPtr& call = event->TrackCall();
  if (newCall) {
    if (const auto appLoadId = appLoadIdProvider_->CurrentAppLoadId(*this); appLoadId && data) {
      char digits[24];
      const auto written = std::to_chars(digits, digits + sizeof(digits), *appLoadId);
      data->Put(kAppLoadId, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
    }
    StampBatchUuidAndIndex(queue, *event);
    if (call) {
      call->SetBatchUuid(event->BatchUuid());
      call->SetBatchIndex(event->BatchIndex());
      trackHooks_->RaiseTrackCallsGenerated(call->TrackType(), 1);
    }
  }
  if (!trackService_->IsThisDraft4Strategy() && data) {
    const auto session = serviceClient_->Session();
    // A reloaded entry already names the player it was logged for.
    if (session && session->HasPlayerId() && (newCall || !HasMember(*data, kPlayerId))) {
      data->Put(kPlayerId, std::string_view(session->PlayerId().ToString()));
    }
  }
  if (CheckFloodControl(1, callQueuedFloodWindow_, batchedTrackSettings_->MaxCallsQueuedBeforeFlood()) > 0) {
    RaiseDropped(entry, high, TrackCallDroppedCause::CallsQueuedMaxFloodControl, std::nullopt);
    return;
  }
  if (!ValidateTrackEvent(event)) return;
  // On disk before it can be part of a batch, so that the batch's file holds it.
  queue.Store(entry);
  queue.batcher->Add(entry);
}

std::int32_t BatchedTrackService::CheckFloodControl(std::int32_t count, core::FloodWindow& window,
                                                    std::int32_t limit) const {
  return window.Check(count, limit, batchedTrackSettings_->FloodTime());
}

bool BatchedTrackService::ValidateTrackEvent(const TrackEventBase* trackEvent) {
  if (trackEvent == nullptr) {
    Log::Error("Track event is null");
    return false;
  }
  if (trackEvent->EventName().empty()) {
    Log::Error("Track name is null or empty");
    return false;
  }
  const auto* event = dynamic_cast<const TrackEvent*>(trackEvent);
  if (event != nullptr && event->TrackCall()) return ValidateTrackCall(event->TrackCall().get());
  return true;
}

bool BatchedTrackService::ValidateTrackCall(const TrackCallBase* trackCall) {
  if (trackCall == nullptr) {
    Log::Error("Track call is null");
    return false;
  }
  if (trackCall->TrackType().empty()) {
    Log::Error("Track type is null or empty");
    return false;
  }
  if (trackCall->TrackType().find('\0') != std::string::npos) {
    Log::Error("Track type contains char(s) with code 0x00 : {0}", trackCall->TrackType());
    return false;
  }
  return true;
}

// --- before a batch leaves ---

void BatchedTrackService::OnBeforeBatch(Queue& queue, std::vector<core::CancelableJob<TrackEventPtr>>& jobs) {
  if (onBeforeSend_.HasHandlers()) {
    CancelableTrackBatchEventArgs::CallJobs callJobs;
    CancelableTrackBatchEventArgs::EventJobs eventJobs;
    std::vector<std::size_t> callOf;
    std::vector<std::size_t> eventOf;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (const TrackCallPtr& call = jobs[i].Job()->TrackCall()) {
        callJobs.emplace_back(call);
        callOf.push_back(i);
      } else {
        eventJobs.push_back(jobs[i]);
        eventOf.push_back(i);
      }
    }
    onBeforeSend_.SafeRaise([](const std::exception_ptr& e) { Log::Error(e, "OnBeforeSend() failed"); },
                            *this, CancelableTrackBatchEventArgs(&callJobs, &eventJobs, queue.high));
    const auto copyBack = [&jobs](const auto& from, const std::vector<std::size_t>& of) {
      for (std::size_t k = 0; k < from.size(); ++k) {
        if (!from[k].IsCanceled()) continue;
        jobs[of[k]].SetIsCanceled(true);
        jobs[of[k]].SetCancelReason(from[k].CancelReason());
      }
    };
    copyBack(callJobs, callOf);
    copyBack(eventJobs, eventOf);
  }
  if (CheckFloodControl(1, batchFloodWindow_, batchedTrackSettings_->MaxBatchesSentBeforeFlood()) > 0) {
    for (auto& job : jobs) {
      if (job.IsCanceled()) continue;
      job.SetIsCanceled(true);
      job.SetCancelReason(std::string(kBatchesSentMaxFloodControl));
    }
    return;
  }
  std::int32_t remaining = 0;
  for (const auto& job : jobs) remaining += job.IsCanceled() ? 0 : 1;
  std::int32_t over =
      CheckFloodControl(remaining, callSentFloodWindow_, batchedTrackSettings_->MaxCallsSentBeforeFlood());
  if (over <= 0) return;
  // The oldest entries go out, the newest are cut.
  std::int32_t keep = remaining - over;
  for (auto& job : jobs) {
    if (job.IsCanceled()) continue;
    if (keep > 0) {
      --keep;
      continue;
    }
    if (over-- <= 0) break;
    job.SetIsCanceled(true);
    job.SetCancelReason(std::string(kCallsSentMaxFloodControl));
  }
}

// --- drops and loads ---

void BatchedTrackService::OnJobDropped(Queue& queue, const TrackEventPtr& entry, JobDroppedCause cause,
                                       const std::optional<std::string>& reason) {
  queue.Forget(entry.get());
  TrackCallDroppedCause mapped = TrackCallDroppedCause::Canceled;
  std::optional<std::string> why;
  switch (cause) {
    case JobDroppedCause::QueueSizeExceeded: mapped = TrackCallDroppedCause::QueueSizeExceeded; break;
    case JobDroppedCause::MaxRetriesReached: mapped = TrackCallDroppedCause::MaxRetriesReached; break;
    case JobDroppedCause::Canceled:
      if (reason == kCallsSentMaxFloodControl) {
        mapped = TrackCallDroppedCause::CallsSentMaxFloodControl;
      } else if (reason == kBatchesSentMaxFloodControl) {
        mapped = TrackCallDroppedCause::BatchesSentMaxFloodControl;
      } else {
        why = reason;
      }
      break;
    default: why = "unknown"; break;
  }
  RaiseDropped(entry, queue.high, mapped, why);
}

void BatchedTrackService::RaiseDropped(const TrackEventPtr& entry, bool highPriority,
                                       TrackCallDroppedCause cause,
                                       const std::optional<std::string>& reason) {
  const auto onError = [](const std::exception_ptr& e) { Log::Error(e, "OnCallDropped() failed"); };
  if (entry && entry->TrackCall() && onCallDropped_.HasHandlers()) {
    onCallDropped_.SafeRaise(onError, *this,
                             TrackCallDroppedEventArgs(entry->TrackCall(), highPriority, cause, reason));
  } else if (onTrackEventDropped_.HasHandlers()) {
    onTrackEventDropped_.SafeRaise(
        onError, *this,
        TrackEventDroppedEventArgs(entry, highPriority, static_cast<TrackEventDroppedCause>(cause), reason));
  }
}

void BatchedTrackService::OnTrackEventLoaded(Queue&, const TrackEventPtr& entry) {
  if (!entry) return;
  const bool high = IsHighPriority(*entry);
  Queue& queue = QueueOf(high);
  if (disposed_ || (queue.storage && queue.storage->IsDisposed())) {
    const bool asCall = entry->TrackCall() && onCallDropped_.HasHandlers();
    RaiseDropped(entry, high, TrackCallDroppedCause::ServiceDisposed,
                 asCall ? "Loaded a track call from disk, but when dispatched, service was disposed."
                        : "Loaded a track event from disk, but when dispatched, service was disposed.");
    return;
  }
  // A file written again before its batch ended, then killed, holds entries another file holds.
  if (!queue.FirstLoad(*entry)) {
    Log::Debug("Skipped a track entry loaded twice: {0} #{1}", entry->BatchUuid(), entry->BatchIndex());
    return;
  }
  AddTrackEvent(entry, false);
  const auto onError = [](const std::exception_ptr& e) { Log::Error(e, "OnTrackEventLoaded() failed"); };
  if (entry->TrackCall() && onTrackCallLoaded_.HasHandlers()) {
    onTrackCallLoaded_.SafeRaise(onError, *this, TrackCallEventArgs(entry->TrackCall()));
  } else if (onTrackEventLoaded_.HasHandlers()) {
    onTrackEventLoaded_.SafeRaise(onError, *this, TrackEventEventArgs{entry});
  }
}

// --- sending ---

void BatchedTrackService::SendTrackBatch(Queue& queue, const std::vector<TrackEventPtr>& batch,
                                         const std::function<void(BatchRetryType)>& done) {
  if (!netStatus_->IsOnline() || !serviceClient_->HasUserAuth()) {
    done(BatchRetryType::UncountedRetry);
    RaiseOnBatchFlush(false, queue.high);
    return;
  }
  for (const TrackEventPtr& entry : batch) {
    if (const TrackCallPtr& call = entry->TrackCall()) {
      call->SetTag(call->Tag() | TrackCallTag::ProcessedThroughBatchedTrackService);
    }
  }
  std::optional<std::int32_t> batchId;
  if (queue.storage && !queue.storage->IsDisposed()) batchId = queue.BeginBatch(batch);
  const EventsTask task = trackService_->LogEvents(batch);
  std::weak_ptr<BatchedTrackService> weak = weak_from_this();
  task.ContinueWith([weak, q = &queue, batch, batchId, done](const EventsTask& finished) {
    if (const auto self = weak.lock()) {
      self->EndSend(*q, batch, batchId, finished, done);
    } else if (finished.IsFaulted()) {
      finished.MarkExceptionObserved();
    }
  });
}

void BatchedTrackService::EndSend(Queue& queue, const std::vector<TrackEventPtr>& batch,
                                  std::optional<std::int32_t> batchId, const EventsTask& task,
                                  const std::function<void(BatchRetryType)>& done) {
  bool retry = false;
  bool refused = false;
  if (task.IsFaulted() || task.IsCanceled()) {
    if (task.IsFaulted()) task.MarkExceptionObserved();
    retry = true;
  } else {
    const LogEventsOutcome& outcome = task.Result();
    if (!outcome.IsSuccessful()) {
      retry = outcome.ErrorValue().IsRetryable();
      refused = !retry;
    }
  }
  if (retry) {
    {
      // The retried entries are written to the current file before the batch's file goes; those
      // the batcher drops now (retries used up) are not.
      std::lock_guard lock(queue.storeLock);
      std::unordered_set<const TrackEventBase*> dropped;
      queue.collecting = &dropped;
      try {
        done(BatchRetryType::CountedRetry);
      } catch (...) {
        queue.collecting = nullptr;
        throw;
      }
      queue.collecting = nullptr;
      for (const TrackEventPtr& entry : batch) {
        if (!dropped.contains(entry.get()) && ValidateTrackEvent(entry.get())) queue.Store(entry);
      }
    }
    EndBatch(queue, batchId);
    RaiseOnBatchFlushUnlessDisposed(false, queue.high);
    return;
  }
  EndBatch(queue, batchId);
  done(BatchRetryType::None);
  if (onAfterSent_.HasHandlers()) {
    onAfterSent_.SafeRaise([](const std::exception_ptr& e) { Log::Error(e, "OnAfterSent() failed"); }, *this,
                           TrackBatchEventArgs(batch, queue.high));
  }
  if (refused) {
    Log::Warn("The tracking backend refused a batch of {0} entries for good; they are dropped.",
              batch.size());
    for (const TrackEventPtr& entry : batch) {
      RaiseDropped(entry, queue.high, TrackCallDroppedCause::Canceled, std::string(kNonRetryableFailure));
    }
  }
  RaiseOnBatchFlushUnlessDisposed(!refused, queue.high);
}

void BatchedTrackService::EndBatch(Queue& queue, std::optional<std::int32_t> batchId) {
  if (!queue.storage) return;
  if (!queue.storage->IsDisposed() && batchId) {
    queue.storage->EndBatch(*batchId);
  } else {
    Log::Warn("Attempting to end batch but trackStorage has already been disposed.");
  }
}

void BatchedTrackService::RaiseOnBatchFlushUnlessDisposed(bool success, bool highPriority) {
  if (disposed_) {
    Log::Warn("Attempting to raise event on batch flush but service has already been disposed.");
    return;
  }
  RaiseOnBatchFlush(success, highPriority);
}

void BatchedTrackService::RaiseOnBatchFlush(bool success, bool highPriority) {
  if (!core::Preconditions::True(
          !disposed_, "BatchedTrackService was already disposed when calling RaiseOnBatchFlush()")) {
    return;
  }
  if (!onBatchFlush_.HasHandlers()) return;
  onBatchFlush_.SafeRaise([](const std::exception_ptr& e) { Log::Error(e, "OnBatchFlush() failed"); }, *this,
                          OnBatchFlushEventArgs{success, highPriority});
}

// --- the list operations ---

BatchedTrackService::MultiTask BatchedTrackService::LogMulti(const CallList& trackCalls) {
  if (disposed_) {
    return MultiTask::FromResult(
        TrackMultiResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed), false));
  }
  if (!trackCalls) {
    return MultiTask::FromResult(
        TrackMultiResult(CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed), false));
  }
  try {
    std::vector<bool> results;
    results.reserve(trackCalls->size());
    for (const TrackCallPtr& call : *trackCalls) {
      const bool valid = call && call->IsValid();
      if (valid) AddTrackCall(call, true);
      results.push_back(valid);
    }
    Log::Trace("LogMulti called with {0} calls.", trackCalls->size());
    return MultiTask::FromResult(TrackMultiResult(std::move(results)));
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return MultiTask::FromResult(
        TrackMultiResult(MessageInfo(ExceptionDescriptionText, std::current_exception()), false));
  }
}

BatchedTrackService::MultiTask BatchedTrackService::LogMultiCount(const CallList& trackCalls) {
  return LogMulti(trackCalls);
}

BatchedTrackService::BatchTask BatchedTrackService::LogBatch(const CallList& trackCalls) {
  const auto failed = [](std::string_view message, Info inner, std::exception_ptr e = nullptr) {
    return BatchTask::FromResult(
        LogBatchOutcome::Error(LogBatchError(false), std::string(message), std::move(inner), std::move(e)));
  };
  if (disposed_) {
    return failed(kServiceDisposedShort,
                  CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposedShort));
  }
  if (!trackCalls) {
    return failed(kPreconditionFailed,
                  CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed));
  }
  try {
    std::vector<core::Result<LogBatchCallError>> results;
    results.reserve(trackCalls->size());
    for (const TrackCallPtr& call : *trackCalls) {
      if (call && call->IsValid()) {
        AddTrackCall(call, true);
        results.push_back(core::Result<LogBatchCallError>::Success());
      } else {
        results.push_back(core::Result<LogBatchCallError>::Error(LogBatchCallError::Unknown));
      }
    }
    Log::Trace("LogBatch called with {0} calls.", trackCalls->size());
    return BatchTask::FromResult(LogBatchOutcome::Success(LogBatchResult::Success(std::move(results))));
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return failed(ExceptionDescriptionText, nullptr, std::current_exception());
  }
}

BatchedTrackService::EventTask BatchedTrackService::LogEvent(const TrackEventPtr& trackEvent) {
  if (disposed_) {
    return EventTask::FromResult(core::Result<TrackEventError>::Error(
        TrackEventError::UnknownTrackEventError(), std::string(kServiceDisposedShort),
        CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposedShort)));
  }
  try {
    Log::Trace("LogEvent called with eventName: {0}, eventVersion: {1}",
               trackEvent ? trackEvent->EventName() : std::string(),
               trackEvent ? trackEvent->EventVersion() : std::string());
    AddTrackEvent(trackEvent, true);
    return EventTask::FromResult(core::Result<TrackEventError>::Success());
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return EventTask::FromResult(core::Result<TrackEventError>::Error(
        TrackEventError::UnknownTrackEventError(), std::string(ExceptionDescriptionText), nullptr,
        std::current_exception()));
  }
}

BatchedTrackService::EventsTask BatchedTrackService::LogEvents(const EventList& trackEvents) {
  const auto failed = [](std::string_view message, Info inner, std::exception_ptr e = nullptr) {
    return EventsTask::FromResult(
        LogEventsOutcome::Error(LogEventsError(false), std::string(message), std::move(inner), std::move(e)));
  };
  if (disposed_) {
    return failed(kServiceDisposedShort,
                  CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposedShort));
  }
  if (!trackEvents) {
    return failed(kPreconditionFailed,
                  CauseInfo(TrackCallDroppedCause::PreconditionFailed, kPreconditionFailed));
  }
  try {
    std::vector<core::Result<TrackEventError>> results;
    results.reserve(trackEvents->size());
    for (const TrackEventPtr& entry : *trackEvents) {
      AddTrackEvent(entry, true);
      results.push_back(core::Result<TrackEventError>::Success());
    }
    Log::Trace("LogEvents called with {0} calls.", trackEvents->size());
    return EventsTask::FromResult(LogEventsOutcome::Success(LogEventsResult::Success(std::move(results))));
  } catch (...) {
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return failed(ExceptionDescriptionText, nullptr, std::current_exception());
  }
}

// --- pass-through operations ---

BatchedTrackService::SendKeyTask BatchedTrackService::BuildSendKey(
    const OptString& channel, const TaxonomyPtr& taxonomy, OptInt externalSendId, OptClientId fromClientId,
    OptClientId toClientId, OptInt toGameId, OptSnid toSnid, const OptVid& toVid, const OptPid& fromPlayerId,
    const OptPid& targetPlayerId, const OptPid& sendPlayerId) {
  if (disposed_) {
    return SendKeyTask::FromResult(
        SendKeyResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed)));
  }
  Log::Trace("BuildSendKey called.");
  return trackService_->BuildSendKey(channel, taxonomy, externalSendId, fromClientId, toClientId, toGameId,
                                     toSnid, toVid, fromPlayerId, targetPlayerId, sendPlayerId);
}

BatchedTrackService::SendKeyTask BatchedTrackService::RebuildSendKey(
    const OptString& sendKeyOld, const OptString& overrideChannel, const TaxonomyPtr& overrideTaxonomy,
    OptInt overrideExternalSendId, const OptString& overrideKey1, const OptString& overrideKey2,
    const OptString& overrideKey3, const OptString& overrideKey4, const OptString& overrideKey5,
    OptBool setNewSendTime, OptClientId overrideFromClientId, OptClientId overrideToClientId,
    OptInt overrideToGameId, OptSnid overrideToSnid, const OptVid& overrideToVid,
    const OptPid& overrideFromPlayerId, const OptPid& overrideTargetPlayerId,
    const OptPid& overrideSendPlayerId) {
  if (disposed_) {
    return SendKeyTask::FromResult(
        SendKeyResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed)));
  }
  Log::Trace("RebuildSendKey called.");
  return trackService_->RebuildSendKey(sendKeyOld, overrideChannel, overrideTaxonomy, overrideExternalSendId,
                                       overrideKey1, overrideKey2, overrideKey3, overrideKey4, overrideKey5,
                                       setNewSendTime, overrideFromClientId, overrideToClientId,
                                       overrideToGameId, overrideToSnid, overrideToVid, overrideFromPlayerId,
                                       overrideTargetPlayerId, overrideSendPlayerId);
}

BatchedTrackService::AnalyticsFlowTask BatchedTrackService::GetAnalyticsFlow(const OptString& appId) {
  if (disposed_) {
    return AnalyticsFlowTask::FromResult(
        AnalyticsFlowResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed)));
  }
  Log::Trace("GetAnalyticsFlow called.");
  return trackService_->GetAnalyticsFlow(appId);
}

BatchedTrackService::AnalyticsFlowTask BatchedTrackService::GetSandboxAndAnalyticsFlow(
    const OptString& appId) {
  if (disposed_) {
    return AnalyticsFlowTask::FromResult(
        AnalyticsFlowResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed)));
  }
  Log::Trace("GetSandboxAndAnalyticsFlow called.");
  return trackService_->GetSandboxAndAnalyticsFlow(appId);
}

BatchedTrackService::ResultTask BatchedTrackService::LogConversionValue(std::int32_t) {
  Log::Trace("BTS LogConversionValue called");
  return SuccessTask();
}

BatchedTrackService::ResultTask BatchedTrackService::LogIosAppTrackingTransparencyConsent(const OptString&,
                                                                                          const OptString&) {
  return SuccessTask();
}

BatchedTrackService::ResultTask BatchedTrackService::LogIosAppTrackingTransparencyConsent(const OptString&) {
  return SuccessTask();
}

BatchedTrackService::ResultTask BatchedTrackService::LogIosAdNetworkAttributionRegistration() {
  return SuccessTask();
}

BatchedTrackService::ResultTask BatchedTrackService::LogWindowsAdTracking() {
  if (appTransparencyProvider_) appTransparencyProvider_->LogWindowsAdTracking(*this);
  return SuccessTask();
}

std::shared_ptr<TrackCallFactoryBase> BatchedTrackService::GetTrackCallFactory() {
  if (!CheckNotDisposed()) return nullptr;
  return trackService_->GetTrackCallFactory();
}

OptLong BatchedTrackService::AppLoadId() {
  if (!CheckNotDisposed()) return std::nullopt;
  return appLoadIdProvider_->ColdAppLoadId(*this);
}

OptLong BatchedTrackService::CurrentAppLoadId() {
  if (!CheckNotDisposed()) return std::nullopt;
  return appLoadIdProvider_->CurrentAppLoadId(*this);
}

OptString BatchedTrackService::CurrentVid() {
  if (!CheckNotDisposed()) return std::nullopt;
  const auto session = serviceClient_->Session();
  return session ? OptString(session->Vid().ToString()) : std::nullopt;
}

OptString BatchedTrackService::CurrentPlayerId() {
  if (!CheckNotDisposed()) return std::nullopt;
  const auto session = serviceClient_->Session();
  return session ? OptString(session->PlayerId().ToString()) : std::nullopt;
}

OptLong BatchedTrackService::InitializeAppLoadId() { return InitializeAppLoadId("DeprecatedAPI", false); }

OptLong BatchedTrackService::InitializeAppLoadId(const OptString& action, bool analyticsTriggered) {
  if (!CheckNotDisposed()) return std::nullopt;
  return appLoadIdProvider_->InitializeAppLoadId(*this, action, analyticsTriggered);
}

OptLong BatchedTrackService::RefreshAppLoadId() { return RefreshAppLoadId("DeprecatedAPI", false); }

OptLong BatchedTrackService::RefreshAppLoadId(const OptString& action, bool analyticsTriggered) {
  if (!CheckNotDisposed()) return std::nullopt;
  return appLoadIdProvider_->RefreshAppLoadId(*this, action, analyticsTriggered);
}

}  // namespace kavrik::kit::track
