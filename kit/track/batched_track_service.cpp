/*
 * Puts batching between the callers of the track operations and the raw track service. A call
 * built through MessageCall, or an entry loaded from a storage, ends in AddTrackEvent, which fills
 * in ids, applies flood control and validation, and hands it to the normal or the high priority
 * batcher. The batchers get this service as their owner; BeforeBatch, Send, Sent, Dropped and
 * Flushed handle what leaves the queues and turn the outcome into events. disposed_ marks a
 * service that takes no more work, and constructed_ tells whether the batchers exist.
 */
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

constexpr std::string_view kPlayerId = "playerId";
constexpr std::string_view kAppLoadId = "appLoadId";

// Whether the members of a record (its text without braces) hold `key` at the top level.
bool HasMember(const core::JsonFragment& data, std::string_view key) {
  // The plain text search spares most records the parse, but it also hits nested keys and values.
  // "x":{"playerId":"7"} passes here, and the parsed map then answers false because the key is not
  // at the top level.
  if (data.ToString().find(key) == std::string::npos) return false;
  try {
    const core::JsonValue parsed = core::Json::Deserialize("{" + data.ToString() + "}");
    const auto* map = parsed.GetIf<core::JsonValue::Map>();
    return map != nullptr && map->Contains(key);
  } catch (const std::exception&) {
    // Text that does not parse counts as lacking the key, so AddTrackEvent goes on to put the
    // player id.
    return false;
  }
}

}  // namespace

// --- shared answers ---

BatchedTrackService::Info BatchedTrackService::MessageInfo(std::string_view message,
                                                           std::exception_ptr exception) {
  return std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::string(message), nullptr,
                                             std::move(exception));
}

// One completed task is built on first use and shared by all callers; initialising a local static
// is thread-safe.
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

// Built anew for each failure, unlike the shared answers above, because it carries the exception
// itself.
TrackServiceBase::ResultTask BatchedTrackService::ExceptionTask(std::exception_ptr exception) {
  return ResultTask::FromResult(core::Result<>(MessageInfo(ExceptionDescriptionText, std::move(exception))));
}

// --- construction and lifecycle ---

BatchedTrackService::BatchedTrackService(
    std::shared_ptr<TrackServiceBase> trackService, std::shared_ptr<ServiceClientBase> serviceClient,
    std::shared_ptr<net::NetStatusBase> netStatus,
    const std::shared_ptr<core::threading::IHeartBeat>& heartBeat,
    std::shared_ptr<BatchedTrackSettings> batchedTrackSettings,
    std::shared_ptr<IBatchedTrackStorage> normalPriorityStorage,
    std::shared_ptr<IBatchedTrackStorage> highPriorityStorage, Predicate checkHighPriority,
    std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider, std::shared_ptr<TrackHooks> trackHooks,
    std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
    const std::shared_ptr<core::IGuidSource>& guidSource) {
  using core::Preconditions;
  // Every missing argument is reported, not only the first.
  bool complete = true;
  // The &= operator evaluates its right side even after an earlier failure, which && would skip.
  // The storages, the priority predicate and the guid source are not checked, since each may be
  // null and is handled below.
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
    // constructed_ stays false, which keeps Dispose, PauseBatchers and ResumeBatchers away from
    // batchers that were never created.
    return;
  }
  trackService_ = std::move(trackService);
  serviceClient_ = std::move(serviceClient);
  netStatus_ = std::move(netStatus);
  batchedTrackSettings_ = std::move(batchedTrackSettings);
  guidSource_ = guidSource ? guidSource : core::IGuidSource::Default();

  floodControl_ = std::make_unique<TrackFloodControl>(batchedTrackSettings_);
  TrackBatchOwner& owner = *this;
  normal_ = std::make_unique<TrackEventBatcher>(owner, false, LOG_EVENTS_UNIQUE_BATCH_SIZE,
                                                std::move(normalPriorityStorage), heartBeat,
                                                batchedTrackSettings_->NormalPrioritySettings(), guidSource_);
  high_ = std::make_unique<TrackEventBatcher>(owner, true, LOG_EVENTS_HIGH_PRIORITY_UNIQUE_BATCH_SIZE,
                                              std::move(highPriorityStorage), heartBeat,
                                              batchedTrackSettings_->HighPrioritySettings(), guidSource_);

  // The fallback puts no call in the high queue, so only an entry's own HighPriority() decides,
  // and IsHighPriority can call the predicate without a null test.
  checkHighPriority_ =
      checkHighPriority ? std::move(checkHighPriority) : [](const TrackCallBase&) { return false; };

  // Each queue is paired with the address of its token member, so the subscription made in the
  // loop is kept for the destructor. Both batchers must exist before the first storage starts,
  // because a loaded entry is routed by its priority and not by the storage it came from.
  for (auto [queue, token] :
       {std::pair{normal_.get(), &normalLoadedToken_}, std::pair{high_.get(), &highLoadedToken_}}) {
    const auto& storage = queue->Files().Storage();
    if (!storage) continue;
    *token = storage->OnTrackEventsLoaded().Subscribe(
        [this](const IBatchedTrackStorage&, const TrackEventEventArgs& args) {
          OnTrackEventLoaded(args.TrackEvent);
        });
    // Init comes after Subscribe so that entries it loads find the handler in place. They enter
    // AddTrackEvent with newCall false and therefore do not touch appLoadIdProvider_ or
    // trackHooks_, which are set only below. Whatever the reload path uses has to be assigned
    // above this loop.
    storage->Init();
  }
  appLoadIdProvider_ = std::move(appLoadIdProvider);
  appTransparencyProvider_ = std::move(appTransparencyProvider);
  trackHooks_ = std::move(trackHooks);
  constructed_ = true;
}

// The load handlers capture a bare this, so they must be unsubscribed before the members go; a
// storage that lives on would otherwise call into a destroyed service. On an inert service both
// queues are null and the loop does nothing.
BatchedTrackService::~BatchedTrackService() {
  Dispose(true);
  // The storages may outlive this service (the container holds them too).
  for (auto [queue, token] :
       {std::pair{normal_.get(), normalLoadedToken_}, std::pair{high_.get(), highLoadedToken_}}) {
    if (queue != nullptr && queue->Files().Storage() && token != 0) {
      queue->Files().Storage()->OnTrackEventsLoaded().Unsubscribe(token);
    }
  }
}

void BatchedTrackService::Dispose(bool disposing) {
  // The exchange runs first and atomically, so of several callers only one gets past it. With
  // disposing false the call sets the flag and does no more.
  if (disposed_.exchange(true) || !disposing || !constructed_) return;
  // Both batchers end before the storages under them are closed. disposed_ is already set, so a
  // flush reported from here on raises no OnBatchFlush event.
  normal_->Dispose();
  high_->Dispose();
  if (normal_->Files().Storage()) normal_->Files().Storage()->Dispose();
  if (high_->Files().Storage()) high_->Files().Storage()->Dispose();
}

// Goes through Preconditions, so a use after disposal is a failed check. The operations that read
// disposed_ directly answer with an error result instead.
bool BatchedTrackService::CheckNotDisposed() const {
  return static_cast<bool>(core::Preconditions::True(!disposed_, "disposed"));
}

void BatchedTrackService::PauseBatchers() {
  // Tests constructed_ and not disposed_: the batchers exist until destruction, so the call is
  // still passed on after Dispose.
  if (!constructed_) return;
  normal_->Pause();
  high_->Pause();
}

void BatchedTrackService::ResumeBatchers() {
  if (!constructed_) return;
  normal_->Resume();
  high_->Resume();
}

// The high priority queue goes first. An inert service has disposed_ set and returns before the
// null batchers are reached.
void BatchedTrackService::SendImmediately() {
  if (!CheckNotDisposed()) return;
  high_->SendImmediately();
  normal_->SendImmediately();
}

// --- the single-call pattern ---

BatchedTrackService::ResultTask BatchedTrackService::BuildAndAdd(
    std::string_view operation, const TrackCallPtr& call, const std::function<std::string()>& badArgs) {
  // No call was built, for example because there was no factory. The caller gets the same answer
  // as for an invalid call, but nothing is logged.
  if (!call) return PreconditionFailedTask();
  if (call->IsValid()) {
    // Success means that the call was valid and was offered to the queue, not that it was sent.
    // AddTrackCall returns nothing, so a call that flood control refuses is also answered with
    // success and shows up only as a drop event.
    AddTrackCall(call, true);
    return SuccessTask();
  }
  LogBadCall(operation, badArgs);
  return PreconditionFailedTask();
}

void BatchedTrackService::LogBadCall(std::string_view operation,
                                     const std::function<std::string()>& badArgs) const {
  // badArgs is run only past this test, so the argument text costs nothing while the setting is
  // off.
  if (!batchedTrackSettings_->LogInvalidTrackCalls()) return;
  // badArgs is code passed in by the operation; if it throws, that is logged and BuildAndAdd still
  // returns its precondition answer.
  try {
    Log::Error("Bad TrackCall in BatchedTrackService.{0}:{1}", operation, badArgs());
  } catch (...) {
    Log::Error(std::current_exception(), "Bad TrackCall logging exception");
  }
}

// The common path of the single-call operations: wait for the service client, settle the sender,
// build the call with make and pass it to BuildAndAdd. trace runs at once on the calling thread,
// while make and badArgs run later in the continuation, so they must own what they capture.
// Failures come back as an error result and not as an exception.
BatchedTrackService::ResultTask BatchedTrackService::MessageCall(
    std::string_view operation, const std::function<void()>& trace, OptPid sender,
    std::function<TrackCallPtr(TrackCallFactoryBase&, const OptPid&)> make,
    std::function<std::string(const OptPid&)> badArgs) {
  if (!CheckNotDisposed()) return ServiceDisposedTask();
  try {
    trace();
    // The wait may outlast the service, and a weak pointer does not prolong its life. It needs the
    // service to be owned by a shared_ptr; without one the lock below fails and the call is
    // answered as disposed.
    std::weak_ptr<BatchedTrackService> weak = weak_from_this();
    // operation is a view that may be gone when the continuation runs, so the lambda keeps its own
    // string.
    return serviceClient_->WaitForReady().ContinueWith(
        [weak, name = std::string(operation), sender, make = std::move(make),
         badArgs = std::move(badArgs)](const platform::Task<bool>& ready) -> core::Result<> {
          if (ready.IsCanceled())
            return core::Result<>(MessageInfo("The wait for the service client was cancelled."));
          if (ready.IsFaulted()) {
            std::exception_ptr error;
            try {
              // Called only for its throw: Result() of a faulted task raises the failure, which
              // the handler captures for the error info.
              ready.Result();
            } catch (...) {
              error = std::current_exception();
            }
            return core::Result<>(MessageInfo("The wait for the service client failed.", error));
          }
          const auto self = weak.lock();
          // Checked a second time, because the service can be disposed during the wait.
          if (!self || self->disposed_) return ServiceDisposedTask().Result();
          try {
            OptPid from = sender;
            // An explicit sender wins over the session's player. With neither, the call is refused
            // before the factory is asked.
            if (!from) {
              if (const auto session = self->serviceClient_->Session()) from = session->PlayerId();
            }
            if (!from) return PreconditionFailedTask().Result();
            const auto factory = self->trackService_->GetTrackCallFactory();
            // BuildAndAdd finishes before it returns, so capturing from by reference holds, and
            // Result() reads a completed task without blocking.
            return self
                ->BuildAndAdd(name, factory ? make(*factory, from) : nullptr, [&] { return badArgs(from); })
                .Result();
          } catch (...) {
            Log::Error(std::current_exception(), ExceptionDescriptionText);
            return ExceptionTask(std::current_exception()).Result();
          }
        });
  } catch (...) {
    // Reached when trace or the start of the wait throws; failures inside the continuation are
    // caught there.
    Log::Error(std::current_exception(), ExceptionDescriptionText);
    return ExceptionTask(std::current_exception());
  }
}

// Joins the arguments that are present with commas and leaves no gap for an absent one: 5, absent,
// 7 gives "5,7". The text alone therefore does not tell which argument was missing.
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
  // The cast of a null pointer is null, so a null call fails this check as well as one of another
  // type.
  if (!core::Preconditions::True(dynamic_cast<const JsonTrackCall*>(call.get()) != nullptr,
                                 "call is JsonTrackCall")) {
    return;
  }
  AddTrackEvent(std::make_shared<TrackEvent>(call), newCall);
}

// The entry's own flag is read first; the predicate is asked only for an entry that wraps a call.
// Loading uses the same rule, so a changed predicate can move a stored entry to the other queue.
bool BatchedTrackService::IsHighPriority(const TrackEventBase& entry) const {
  return entry.HighPriority() || (entry.TrackCall() && checkHighPriority_(*entry.TrackCall()));
}

// New and reloaded entries meet here. A new one gets its app load id, batch uuid and index; a
// reloaded one keeps those it was stored with, since they identify it when duplicates are looked
// for. Both then pass the player id step, flood control and validation in that order before they
// are queued.
void BatchedTrackService::AddTrackEvent(const TrackEventPtr& entry, bool newCall) {
  auto* event = dynamic_cast<TrackEvent*>(entry.get());
  if (!core::Preconditions::True(event != nullptr, "trackEventBase is TrackEvent")) return;
  const bool high = IsHighPriority(*event);
  TrackEventBatcher& queue = QueueOf(high);
  // A reference to the entry's own shared fragment, so each Put below changes the entry that is
  // queued.
  const std::shared_ptr<core::JsonFragment>& data = event->Data();
  const TrackCallPtr& call = event->TrackCall();
  if (newCall) {
    if (const auto appLoadId = appLoadIdProvider_->CurrentAppLoadId(*this); appLoadId && data) {
      // A 64-bit number takes at most 20 characters with its sign, so the buffer cannot run out.
      // to_chars writes no terminating zero, hence the explicit length: 1234 gives a view of 4
      // characters.
      char digits[24];
      const auto written = std::to_chars(digits, digits + sizeof(digits), *appLoadId);
      data->Put(kAppLoadId, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
    }
    // Must precede the two setters below: the call copies the uuid and index that the stamp gives
    // the event, and both have to agree.
    queue.Stamp(*event);
    if (call) {
      call->SetBatchUuid(event->BatchUuid());
      call->SetBatchIndex(event->BatchIndex());
      // Raised before flood control and validation, so a call refused further down has already
      // been counted as generated.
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
  // The refusal comes after stamping, so a new entry reaches the drop handlers with its ids filled
  // in.
  if (floodControl_->RefusesQueued()) {
    RaiseDropped(entry, high, TrackCallDroppedCause::CallsQueuedMaxFloodControl, std::nullopt);
    return;
  }
  // An invalid entry is only logged; unlike the flood control refusal above, it raises no drop
  // event.
  if (!ValidateTrackEvent(event)) return;
  // Whatever sends the call reports it through this service, so the raw service must not report
  // it again. Set before the storage sees the call: it serialises the call on its own thread.
  if (call && !HasFlag(call->Tag(), TrackCallTag::ProcessedThroughBatchedTrackService)) {
    call->SetTag(call->Tag() | TrackCallTag::ProcessedThroughBatchedTrackService);
  }
  queue.Add(entry);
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
  // An entry that wraps a call must pass both checks, the event name and the track type; one
  // without a call needs only the name.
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
  // A std::string can hold a zero byte in the middle: a, zero, b has length 3, but code that reads
  // it as a C string stops after the a.
  if (trackCall->TrackType().find('\0') != std::string::npos) {
    Log::Error("Track type contains char(s) with code 0x00 : {0}", trackCall->TrackType());
    return false;
  }
  return true;
}

// --- before a batch leaves ---

void BatchedTrackService::BeforeBatch(bool high, Jobs& jobs) {
  // Without handlers the lists are not built at all. The handlers see the batch before either
  // flood control window has cut it.
  const Cancellations cancelled = onBeforeSend_.HasHandlers() ? RaiseBeforeSend(high, jobs) : Cancellations{};
  // A batch over the batches-sent window is dropped whole with that window's reason, whatever the
  // handlers cancelled; only a batch that may leave takes their cancellations, each with its own
  // reason, before the calls-sent window counts what is left.
  if (floodControl_->CutBatch(jobs)) return;
  // The indices were taken from jobs in RaiseBeforeSend, so its order and size must not change
  // between there and here.
  for (const auto& [index, reason] : cancelled) {
    jobs[index].SetIsCanceled(true);
    jobs[index].SetCancelReason(reason);
  }
  floodControl_->CutCalls(jobs);
}

// Shows the batch to the handlers as separate call and event lists and translates their
// cancellations back to batch positions. For call, event, call, callOf is 0, 2 and eventOf is 1;
// cancelling the second call job yields index 2 with its reason.
BatchedTrackService::Cancellations BatchedTrackService::RaiseBeforeSend(bool high, const Jobs& jobs) {
  CancelableTrackBatchEventArgs::CallJobs callJobs;
  CancelableTrackBatchEventArgs::EventJobs eventJobs;
  std::vector<std::size_t> callOf;
  std::vector<std::size_t> eventOf;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (const TrackCallPtr& call = jobs[i].Job()->TrackCall()) {
      // A new job around the call, so cancelling it leaves jobs[i] untouched and has to be carried
      // back by index.
      callJobs.emplace_back(call);
      callOf.push_back(i);
    } else {
      eventJobs.push_back(jobs[i]);
      eventOf.push_back(i);
    }
  }
  // The arguments point at the two local lists, which are valid only during the raise. A handler
  // that throws is logged, and cancellations already made still count.
  onBeforeSend_.SafeRaise([](const std::exception_ptr& e) { Log::Error(e, "OnBeforeSend() failed"); }, *this,
                          CancelableTrackBatchEventArgs(&callJobs, &eventJobs, high));
  Cancellations cancelled;
  const auto collect = [&cancelled](const auto& from, const std::vector<std::size_t>& of) {
    for (std::size_t k = 0; k < from.size(); ++k) {
      if (from[k].IsCanceled()) cancelled.emplace_back(of[k], from[k].CancelReason());
    }
  };
  // Calls are collected before events, so the result is not in batch order; BeforeBatch applies it
  // by index and does not mind.
  collect(callJobs, callOf);
  collect(eventJobs, eventOf);
  return cancelled;
}

// --- drops and loads ---

void BatchedTrackService::Dropped(const TrackEventPtr& entry, bool high, JobDroppedCause cause,
                                  const std::optional<std::string>& reason) {
  // Translates a batcher's cause into the one reported to handlers. Flood control marks its jobs
  // as cancelled and is recognised here by the reason text, so those constants must match what the
  // cut writes. Its cause then says it all and no reason is passed on; another cancellation keeps
  // its own, and an absent reason matches neither constant.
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
  RaiseDropped(entry, high, mapped, why);
}

void BatchedTrackService::RaiseDropped(const TrackEventPtr& entry, bool highPriority,
                                       TrackCallDroppedCause cause,
                                       const std::optional<std::string>& reason) {
  const auto onError = [](const std::exception_ptr& e) { Log::Error(e, "OnCallDropped() failed"); };
  // A call goes to the call handlers if there are any, and otherwise falls back to the event
  // handlers, so a drop is reported through one event at most.
  if (entry && entry->TrackCall() && onCallDropped_.HasHandlers()) {
    onCallDropped_.SafeRaise(onError, *this,
                             TrackCallDroppedEventArgs(entry->TrackCall(), highPriority, cause, reason));
  } else if (onTrackEventDropped_.HasHandlers()) {
    // The cast keeps the number, so both cause enums must give the same value to the same cause.
    onTrackEventDropped_.SafeRaise(
        onError, *this,
        TrackEventDroppedEventArgs(entry, highPriority, static_cast<TrackEventDroppedCause>(cause), reason));
  }
}

void BatchedTrackService::OnTrackEventLoaded(const TrackEventPtr& entry) {
  if (!entry) return;
  const bool high = IsHighPriority(*entry);
  TrackEventBatcher& queue = QueueOf(high);
  const auto& storage = queue.Files().Storage();
  // Loading can finish after disposal, and AddTrackEvent has no such check itself, so the entry is
  // reported as dropped here and not queued.
  if (disposed_ || (storage && storage->IsDisposed())) {
    // The same condition RaiseDropped uses to choose its event, so the wording fits the handlers
    // that receive it.
    const bool asCall = entry->TrackCall() && onCallDropped_.HasHandlers();
    RaiseDropped(entry, high, TrackCallDroppedCause::ServiceDisposed,
                 asCall ? "Loaded a track call from disk, but when dispatched, service was disposed."
                        : "Loaded a track event from disk, but when dispatched, service was disposed.");
    return;
  }
  // A file written again before its batch ended, then killed, holds entries another file holds.
  if (!queue.Files().FirstLoad(*entry)) {
    Log::Debug("Skipped a track entry loaded twice: {0} #{1}", entry->BatchUuid(), entry->BatchIndex());
    return;
  }
  // False marks the entry as reloaded, which keeps its stored ids and does not count it as
  // generated again.
  AddTrackEvent(entry, false);
  const auto onError = [](const std::exception_ptr& e) { Log::Error(e, "OnTrackEventLoaded() failed"); };
  // Raised after the entry was offered to the queue, even when flood control or validation turned
  // it away.
  if (entry->TrackCall() && onTrackCallLoaded_.HasHandlers()) {
    onTrackCallLoaded_.SafeRaise(onError, *this, TrackCallEventArgs(entry->TrackCall()));
  } else if (onTrackEventLoaded_.HasHandlers()) {
    onTrackEventLoaded_.SafeRaise(onError, *this, TrackEventEventArgs{entry});
  }
}

// --- sending ---

bool BatchedTrackService::CanSend() const { return netStatus_->IsOnline() && serviceClient_->HasUserAuth(); }

BatchedTrackService::EventsTask BatchedTrackService::Send(const Batch& batch) {
  return trackService_->LogEvents(batch);
}

void BatchedTrackService::Sent(const Batch& batch, bool high, bool refused) {
  // Raised for a refused batch too. A refused batch of 3 thus gives one OnAfterSent and then a
  // drop report for each of the 3 entries.
  if (onAfterSent_.HasHandlers()) {
    onAfterSent_.SafeRaise([](const std::exception_ptr& e) { Log::Error(e, "OnAfterSent() failed"); }, *this,
                           TrackBatchEventArgs(batch, high));
  }
  if (!refused) return;
  Log::Warn("The tracking backend refused a batch of {0} entries for good; they are dropped.", batch.size());
  for (const TrackEventPtr& entry : batch) {
    // The cause is the general Canceled; the reason text is what sets a refusal apart from a
    // handler's cancellation.
    RaiseDropped(entry, high, TrackCallDroppedCause::Canceled, std::string(kNonRetryableFailure));
  }
}

// Neither path raises the event once the service is disposed. They differ in how they report it: a
// flush that was waited for is a failed check, the other a warning.
void BatchedTrackService::Flushed(bool success, bool high, bool waited) {
  if (waited) {
    RaiseOnBatchFlush(success, high);
  } else {
    RaiseOnBatchFlushUnlessDisposed(success, high);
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
  // Repeated for the path that already tested the flag, since another thread may dispose the
  // service in between.
  if (!core::Preconditions::True(
          !disposed_, "BatchedTrackService was already disposed when calling RaiseOnBatchFlush()")) {
    return;
  }
  if (!onBatchFlush_.HasHandlers()) return;
  onBatchFlush_.SafeRaise([](const std::exception_ptr& e) { Log::Error(e, "OnBatchFlush() failed"); }, *this,
                          OnBatchFlushEventArgs{success, highPriority});
}

// --- pass-through operations ---

BatchedTrackService::SendKeyTask BatchedTrackService::BuildSendKey(TRACK_PARAMS(TRACK_FIELDS_BuildSendKey)) {
  // Not queued: the caller needs the key itself, so the raw service is asked directly. The test
  // also covers an inert service, whose trackService_ is null.
  if (disposed_) {
    return SendKeyTask::FromResult(
        SendKeyResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed)));
  }
  Log::Trace("BuildSendKey called.");
  return trackService_->BuildSendKey(TRACK_ARGS(TRACK_FIELDS_BuildSendKey));
}

BatchedTrackService::SendKeyTask BatchedTrackService::RebuildSendKey(
    TRACK_PARAMS(TRACK_FIELDS_RebuildSendKey)) {
  if (disposed_) {
    return SendKeyTask::FromResult(
        SendKeyResult(CauseInfo(TrackCallDroppedCause::ServiceDisposed, kServiceDisposed)));
  }
  Log::Trace("RebuildSendKey called.");
  return trackService_->RebuildSendKey(TRACK_ARGS(TRACK_FIELDS_RebuildSendKey));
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
  // There is no disposed check here, so an inert service gets this far and its provider is null.
  if (appTransparencyProvider_) appTransparencyProvider_->LogWindowsAdTracking(*this);
  return SuccessTask();
}

std::shared_ptr<TrackCallFactoryBase> BatchedTrackService::GetTrackCallFactory() {
  // Callers must be ready for a null factory once the service is disposed.
  if (!CheckNotDisposed()) return nullptr;
  return trackService_->GetTrackCallFactory();
}

OptLong BatchedTrackService::AppLoadId() {
  if (!CheckNotDisposed()) return std::nullopt;
  // The cold id; the one AddTrackEvent writes into new entries is the current id, which
  // CurrentAppLoadId returns.
  return appLoadIdProvider_->ColdAppLoadId(*this);
}

OptLong BatchedTrackService::CurrentAppLoadId() {
  if (!CheckNotDisposed()) return std::nullopt;
  return appLoadIdProvider_->CurrentAppLoadId(*this);
}

OptString BatchedTrackService::CurrentVid() {
  if (!CheckNotDisposed()) return std::nullopt;
  const auto session = serviceClient_->Session();
  // Without a session there is no value, which is the same answer a disposed service gives.
  return session ? OptString(session->Vid().ToString()) : std::nullopt;
}

OptString BatchedTrackService::CurrentPlayerId() {
  if (!CheckNotDisposed()) return std::nullopt;
  const auto session = serviceClient_->Session();
  return session ? OptString(session->PlayerId().ToString()) : std::nullopt;
}

// The overload without arguments passes a fixed action label, so the provider can tell these
// callers apart.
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
