/*
 * Fans user-acquisition events out to a list of partner strategies and decides when those
 * strategies start. A start needs both a session start and Enable, in either order; StartGate lets
 * it through once per tracker. With a toggle adapter present, a configuration request with retries
 * comes first, shared by the trackers of the process, and its answer, or the cached one on
 * failure, prunes the list before the remaining strategies start. Events go through
 * TrackInternalEvent to the strategies that define them. The shared request state has no lock, so
 * all of this must stay on one thread.
 */
#include "kit/metrics/acquisition/ua_tracker.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/storage/engine_preferences.h"
#include "core/threading/task_util.h"

namespace kavrik::kit::acquisition {
namespace {

using core::logging::Log;
using Self = UATracker;
using ResultTask = platform::Task<MMPToggleConfigResult>;

std::string Seconds(core::TimeSpan span) {
  const double seconds = std::chrono::duration<double>(span).count();
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string ErrorText(const core::Result<>& result) {
  const auto error = result.ErrorInfo();
  return error ? error->ToString() : std::string("null");
}

}  // namespace

// The one toggle request of the process and the trackers that found it running.
struct UATracker::RequestSlot {
  // Function-local statics make the slot common to the whole process. An empty task means no
  // request is running; the waiting list holds weak pointers, so queueing does not keep a tracker
  // alive.
  static ResultTask& Running() {
    static ResultTask running;
    return running;
  }
  static std::vector<std::weak_ptr<UATracker>>& Waiting() {
    static std::vector<std::weak_ptr<UATracker>> waiting;
    return waiting;
  }
};

// Null preferences and null settings are replaced here, so the rest of the class uses both without
// a check. A given settings object stays shared with the caller, who sees the GameBundleVersion
// that a session start writes into it. The toggle adapter may stay null, which means no request is
// made and no strategy is pruned.
UATracker::UATracker(std::shared_ptr<core::PreferencesBase> preferences, bool checkGameUpdated,
                     std::shared_ptr<SKAdConversionValueAdapterBase> skAdConversionValueAdapter,
                     std::shared_ptr<IMMPToggleConfigAdapterBase> mmpToggleConfigAdapter,
                     std::shared_ptr<UATrackerSettings> uaTrackerSettings,
                     std::shared_ptr<external_facades::TrackServiceBase> trackService,
                     const StrategyArray& strategyArray)
    : preferences_(preferences ? std::move(preferences) : std::make_shared<core::EnginePreferences>()),
      uaTrackerSettings_(uaTrackerSettings ? std::move(uaTrackerSettings)
                                           : std::make_shared<UATrackerSettings>()),
      skAdConversionValueAdapter_(std::move(skAdConversionValueAdapter)),
      mmpToggleConfigAdapter_(std::move(mmpToggleConfigAdapter)),
      checkGameUpdated_(checkGameUpdated),
      trackService_(std::move(trackService)) {
  Log<Self>::Trace("Creating UATracker.");
  for (const StrategyPtr& strategy : strategyArray) {
    if (!strategy) {
      Log<Self>::Warn("Tracker {0} is null - skipping.", "");
      continue;
    }
    strategies_.push_back(strategy);
  }
}

UATracker::UATracker(std::shared_ptr<core::PreferencesBase> preferences,
                     std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                     std::shared_ptr<IMMPToggleConfigAdapterBase> mmpAdapter,
                     std::shared_ptr<UATrackerSettings> settings,
                     std::shared_ptr<external_facades::TrackServiceBase> trackService,
                     const StrategyArray& strategyArray)
    : UATracker(std::move(preferences), true, std::move(skAdAdapter), std::move(mmpAdapter),
                std::move(settings), std::move(trackService), strategyArray) {}

UATracker::UATracker(std::shared_ptr<core::PreferencesBase> preferences, bool checkGameUpdated,
                     std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                     std::shared_ptr<external_facades::TrackServiceBase> trackService,
                     const StrategyArray& strategyArray)
    : UATracker(std::move(preferences), checkGameUpdated, std::move(skAdAdapter), nullptr, nullptr,
                std::move(trackService), strategyArray) {}

UATracker::UATracker(std::shared_ptr<core::PreferencesBase> preferences,
                     std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                     std::shared_ptr<external_facades::TrackServiceBase> trackService,
                     const StrategyArray& strategyArray)
    : UATracker(std::move(preferences), true, std::move(skAdAdapter), nullptr, nullptr,
                std::move(trackService), strategyArray) {}

UATracker::UATracker(std::shared_ptr<core::PreferencesBase> preferences,
                     std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                     const StrategyArray& strategyArray)
    : UATracker(std::move(preferences), true, std::move(skAdAdapter), nullptr, nullptr, nullptr,
                strategyArray) {}

UATracker::UATracker(std::shared_ptr<core::PreferencesBase> preferences, const StrategyArray& strategyArray)
    : UATracker(std::move(preferences), true, nullptr, nullptr, nullptr, nullptr, strategyArray) {}

// Dispose(false) only sets the flag: the strategies are shared, so destroying the tracker leaves
// them undisposed. After an earlier Dispose(true) it returns at once, and DropRelays finds an
// empty list.
UATracker::~UATracker() {
  Dispose(false);
  // The relays point at this tracker: strategies that outlive it must not call them.
  DropRelays();
}

void UATracker::DropRelays() {
  for (const RelayTokens& relay : relays_) {
    relay.strategy->OnTrackEventStarted.Unsubscribe(relay.started);
    relay.strategy->OnTrackEventEnded.Unsubscribe(relay.ended);
  }
  relays_.clear();
}

bool UATracker::NotDisposed() const {
  return static_cast<bool>(core::Preconditions::False(disposed_, "disposed"));
}

// A missing settings object or version is refused before any state changes. An empty version
// passes this check and is turned away later, in CheckGameUpdated.
void UATracker::StartTrackingSession(const std::shared_ptr<SessionStartSettings>& settings) {
  Log<Self>::Trace("UATracker.StartTrackingSession(SessionStartSettings) is called.");
  if (!core::Preconditions::True(settings && settings->GameBundleVersion,
                                 "settings and settings.GameBundleVersion cannot be null.")) {
    return;
  }
  // The settings and the version are stored before StartGate because the gate can start the
  // strategies within the same call, and that start reads both.
  sessionStartSettings_ = settings;
  isSessionStarted_ = true;
  uaTrackerSettings_->GameBundleVersion = settings->GameBundleVersion;
  StartGate();
}

void UATracker::StartTrackingSession() {
  Log<Self>::Trace("UATracker.StartTrackingSession() is called.");
  isSessionStarted_ = true;
  StartGate();
}

// The choice is recorded even before a session exists; StartGate then starts tracking if the
// session came first. After a Disable, another Enable reaches the strategies but does not start
// them again, since started_ stays set.
void UATracker::Enable() {
  Log<Self>::Trace("UATracker.Enable is called.");
  enabled_ = true;
  for (const StrategyPtr& strategy : strategies_) strategy->Enable();
  StartGate();
}

void UATracker::Disable() {
  Log<Self>::Trace("UATracker.Disable is called.");
  enabled_ = false;
  for (const StrategyPtr& strategy : strategies_) strategy->Disable();
}

void UATracker::StartGate() {
  if (!NotDisposed()) return;
  if (!isSessionStarted_) {
    Log<Self>::Info("UATracker.Start : tracking session is not started yet.");
    return;
  }
  if (!enabled_.value_or(false)) {
    Log<Self>::Info("UATracker.Start : Tracking is not enabled yet.");
    return;
  }
  if (started_) {
    Log<Self>::Info("Tracking is already started.");
    return;
  }
  // Set before the request goes out, so an Enable or session start that arrives while it is
  // pending cannot begin a second start.
  started_ = true;
  if (!mmpToggleConfigAdapter_) {
    Log<Self>::Trace("UATracker mmpToggleConfigAdapterBase is null. ProcessStartTrackingSession.");
    ProcessStartTrackingSession();
    return;
  }
  // One request serves the whole process, made with the first tracker's adapter and retry
  // settings. A tracker that queues here must be owned by a shared_ptr, since weak_from_this is
  // its way into the waiting list; it gets the same answer but applies it to its own strategies
  // and preferences.
  if (RequestSlot::Running()) {
    Log<Self>::Warn(
        "UATracker.StartTrackingSession : mmpToggleConfigRequestTask is not null. Will not start a new task "
        "and wait "
        "for the active one to complete.");
    // Left waiting, this tracker would never start its partners: it starts them with the
    // answer of the running request once that ends.
    if (const auto self = weak_from_this().lock()) RequestSlot::Waiting().push_back(self);
    return;
  }
  // The slot is filled before the continuation is attached, so the continuation can find this task
  // and empty the slot. The requesting tracker handles the answer inside the coroutine and is
  // therefore not on the waiting list.
  const ResultTask request = RequestMMPToggleConfigAsync();
  RequestSlot::Running() = request;
  (void)request.ContinueWith([](const ResultTask& done) {
    if (RequestSlot::Running() == done) RequestSlot::Running() = ResultTask();
    std::vector<std::weak_ptr<UATracker>> waiting;
    // Swapping empties the shared list before any tracker is called, so whatever queues during the
    // loop lands in a fresh list and cannot upset the iteration.
    waiting.swap(RequestSlot::Waiting());
    const bool success = done.IsCompletedSuccessfully() && done.Result().IsSuccessful();
    const MMPToggleConfig answer =
        success ? done.Result().Response() : MMPToggleConfigResult::DefaultConfig();
    for (const auto& weak : waiting) {
      const auto tracker = weak.lock();
      if (tracker && !tracker->disposed_) tracker->HandleMMPToggleConfigResponse(answer, success);
    }
  });
}

bool UATracker::ToggleRequestRunning() { return static_cast<bool>(RequestSlot::Running()); }

ResultTask UATracker::RequestMMPToggleConfigAsync() { return RunToggleRequest(weak_from_this().lock()); }

// The strong pointer is a parameter because coroutine parameters are kept in the frame until the
// coroutine ends, while this alone would not keep the tracker alive across the waits.
ResultTask UATracker::RunToggleRequest(std::shared_ptr<UATracker> keepAlive) {
  (void)keepAlive;  // holds the tracker for as long as the request runs
  constexpr std::string_view kOperation = "UATracker.RequestMMPToggleConfigAsync";
  Log<Self>::Trace("Entered UATracker.RequestMMPToggleConfigAsync");
  core::TimeSpan delay = uaTrackerSettings_->MMPToggleConfigRetryInitialDelay;
  const std::int32_t maxRetries = uaTrackerSettings_->MMPToggleConfigMaxRetries;
  const double multiplier = uaTrackerSettings_->MMPToggleConfigRetryIntervalMultiplier;
  const core::TimeSpan maxDelay = uaTrackerSettings_->MMPToggleConfigMaxRetryDelay;
  std::int32_t retries = 0;
  while (true) {
    std::optional<MMPToggleConfigResult> result;
    std::exception_ptr failure;
    // co_await is not allowed inside a catch handler, so the exception is only captured here.
    // After the block it becomes a failed result and takes the same retry path as a failure the
    // adapter returns.
    try {
      result = co_await mmpToggleConfigAdapter_->GetMMPToggleConfigAsync();
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      std::string message = std::string(kOperation) + " exception ";
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        message += e.what();
      } catch (...) {
        message += "unknown";
      }
      Log<Self>::Error(message);
      result = MMPToggleConfigResult::Failure(std::move(message), failure);
    }
    if (result->IsSuccessful()) {
      Log<Self>::Trace("UATracker RequestMMPToggleConfig task result response successful : " +
                       result->ToString());
      if (!disposed_) HandleMMPToggleConfigResponse(result->Response(), true);
      co_return *result;
    }
    // The first attempt is not a retry: with a maximum of 3 the adapter is asked up to four times,
    // and with 0 or less just once.
    if (retries >= maxRetries) {
      Log<Self>::Error("UATracker RequestMMPToggleConfig failed, result={0}", result->ToString());
      if (!disposed_) HandleMMPToggleConfigResponse(MMPToggleConfigResult::DefaultConfig(), false);
      co_return *result;
    }
    Log<Self>::Warn("{0}: Failed, will retry in {1} seconds.  Error: {2}", kOperation, Seconds(delay),
                    ErrorText(*result));
    std::exception_ptr waitFailure;
    try {
      co_await core::threading::TaskUtil::Delay(delay);
    } catch (...) {
      waitFailure = std::current_exception();
    }
    if (waitFailure)
      Log<Self>::Warn(waitFailure, "Exception in UATracker.RequestMMPToggleConfigAsync during delay");
    retries += 1;
    Log<Self>::Info("{0}: retrying number {1} with delay time of {2}", kOperation, retries, Seconds(delay));
    // The product is cut to whole ticks and then capped. Starting at 1 s with a multiplier of 2
    // and a cap of 5 s, the waits are 1, 2, 4, 5, 5. The cap applies from the second wait on, so a
    // longer initial delay is used once as given.
    const auto next =
        core::TimeSpan(static_cast<core::TimeSpan::rep>(static_cast<double>(delay.count()) * multiplier));
    delay = next > maxDelay ? maxDelay : next;
  }
}

// Overlays the cached object on config: cached keys win, keys found in config alone stay, and a
// value that is not a string becomes unset. With config a=1, b=2 and cached {"a":"0","c":null} the
// result is a=0, b=2, c unset. If the parsed value is not an object, config is untouched and the
// result is false.
bool UATracker::MergeCachedMMPToggleConfig(std::string_view cached, MMPToggleConfig& config) {
  const core::JsonValue parsed = core::Json::Deserialize(cached);
  const auto* object = parsed.GetIf<core::JsonObject>();
  if (object == nullptr) return false;
  for (const auto& [key, value] : *object) {
    const auto* text = value.GetIf<std::string>();
    config[key] = text ? std::optional<std::string>(*text) : std::nullopt;
  }
  return true;
}

// config is taken by value because the failure path edits it. Success stores the answer, with
// unset values as JSON null; failure lays the last stored answer over the defaults it was given.
void UATracker::HandleMMPToggleConfigResponse(MMPToggleConfig config, bool success) {
  Log<Self>::Trace("UATracker HandleMMPToggleConfigResponse called with : {0}", success ? "True" : "False");
  if (success) {
    core::JsonObject object;
    for (const auto& [key, value] : config) {
      object.Set(key, value ? core::JsonValue(*value) : core::JsonValue());
    }
    preferences_->SetString(PREFS_MMP_TOGGLE_CONFIG,
                            core::Json::Serialize(core::JsonValue(std::move(object))));
    preferences_->Save();
  } else if (preferences_->HasKey(PREFS_MMP_TOGGLE_CONFIG)) {
    MergeCachedMMPToggleConfig(preferences_->GetString(PREFS_MMP_TOGGLE_CONFIG), config);
  } else {
    Log<Self>::Trace("UATracker preferences does not have cached value. Use default MMP Toggle Config.");
  }
  // Pruning comes first so that a strategy switched off by the configuration is neither relayed
  // nor started.
  PruneTrackerStrategies(config);
  ProcessStartTrackingSession();
}

// A strategy that is turned down is disabled and leaves the list, so a later Enable, event or
// resume no longer reaches it.
void UATracker::PruneTrackerStrategies(const MMPToggleConfig& config) {
  StrategyArray kept;
  for (const StrategyPtr& strategy : strategies_) {
    if (strategy->IsEnabled(config)) {
      kept.push_back(strategy);
    } else {
      strategy->Disable();
    }
  }
  strategies_ = std::move(kept);
}

// The handlers capture a bare this, so DropRelays must withdraw them before the tracker is gone;
// the tokens kept in relays_ make that possible. The strategy's own sender is passed on unchanged.
void UATracker::Relay(const StrategyPtr& strategy) {
  RelayTokens tokens{strategy};
  tokens.started =
      strategy->OnTrackEventStarted.Subscribe([this](const void* sender, const UATrackEventInfo& info) {
        if (!disposed_) uaTrackEventStarted_.SafeRaise([](const std::exception_ptr&) {}, sender, info);
      });
  tokens.ended =
      strategy->OnTrackEventEnded.Subscribe([this](const void* sender, const UATrackEventInfo& info) {
        if (!disposed_) uaTrackEventEnded_.SafeRaise([](const std::exception_ptr&) {}, sender, info);
      });
  relays_.push_back(std::move(tokens));
}

// Each strategy is relayed before it starts, so events it raises during its start are already
// forwarded. The app open follows once StartTrackingSession has been called on all of them.
void UATracker::ProcessStartTrackingSession() {
  Log<Self>::Trace("UATracker ProcessStartTrackingSession called.");
  for (const StrategyPtr& strategy : strategies_) {
    Relay(strategy);
    if (sessionStartSettings_) {
      (void)strategy->StartTrackingSession(sessionStartSettings_);
    } else {
      (void)strategy->StartTrackingSession();
    }
  }
  TrackAppOpen();
  if (checkGameUpdated_) CheckGameUpdated();
}

void UATracker::TrackAppOpen() {
  (void)TrackInternalEvent(std::string(NameOf(UATrackerEvent::AppOpen)), std::nullopt, 0, std::nullopt,
                           UAParameters{{"UASDKVersion", std::string(kSdkVersion)}});
}

// Compares for difference, not order, so a downgrade counts as an update too. Stored 1.4 and
// current 1.5 sends the event and stores 1.5; with nothing stored, 1.5 is stored and no event goes
// out; equal versions change nothing.
void UATracker::CheckGameUpdated() {
  const OptString& version = uaTrackerSettings_->GameBundleVersion;
  if (!version || version->empty()) {
    Log<Self>::Warn(
        "GameBundleVersion is not specified in the uaTrackerSettings. A manual game updated tracking "
        "implementation "
        "will be necessary.");
    return;
  }
  const OptString stored = preferences_->HasKey(BundleVersionKey)
                               ? OptString(preferences_->GetString(BundleVersionKey))
                               : std::nullopt;
  if (stored == version) {
    Log<Self>::Debug("Game has not updated.");
    return;
  }
  if (stored && !stored->empty()) {
    Log<Self>::Debug("Game updated to new version: {0}.", *version);
    OnGameUpdated();
  }
  preferences_->SetString(BundleVersionKey, *version);
}

// Common path of the tracking calls. The result is false if a strategy that defines the event
// fails, but true when none defines it. After disposal it returns false without logging, and it
// does not check whether the session has started.
bool UATracker::TrackInternalEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                                   const OptTransaction& transactionInfo, const OptParameters& parameters) {
  if (disposed_) return false;
  if (!eventName || eventName->empty()) {
    Log<Self>::Error("TrackCustomEvent call failed. Please provide a valid event name.");
    return false;
  }
  bool result = true;
  for (const StrategyPtr& strategy : strategies_) {
    if (strategy->HasCustomEventDefinition(eventName)) {
      // TrackEvent stands left of the && so that it runs even after an earlier strategy failed;
      // swapped, the first false would cut off the remaining ones.
      result = strategy->TrackEvent(eventName, currencyCode, revenue, transactionInfo, parameters) && result;
    }
  }
  return result;
}

bool UATracker::Dispatch(std::string_view success, std::string_view failure, const OptString& eventName,
                         const OptParameters& parameters) {
  const bool tracked = TrackInternalEvent(eventName, std::nullopt, 0, std::nullopt, parameters);
  if (tracked) {
    Log<Self>::Trace(success);
  } else {
    Log<Self>::Error(failure);
  }
  return tracked;
}

bool UATracker::OnApplicationPaused() {
  if (disposed_) return false;
  for (const StrategyPtr& strategy : strategies_) strategy->OnApplicationPaused();
  Log<Self>::Trace("OnApplicationPaused call successful.");
  return true;
}

// Strategies are told of the resume before the app open is sent to them. True means only that the
// tracker was not disposed; the outcome of the app open is not reported.
bool UATracker::OnApplicationResumed() {
  if (disposed_) return false;
  for (const StrategyPtr& strategy : strategies_) strategy->OnApplicationResumed();
  TrackAppOpen();
  Log<Self>::Trace("OnApplicationResumed call successful.");
  return true;
}

bool UATracker::OnFTUECompleted() {
  if (!NotDisposed()) return false;
  Log<Self>::Trace("Attempting to track FTUE completion.");
  return Dispatch("OnFTUECompleted call successful.", "OnFTUECompleted failed.",
                  std::string(NameOf(UATrackerEvent::FTUEComplete)), std::nullopt);
}

bool UATracker::OnRegistration(Snid snid) {
  if (!NotDisposed()) return false;
  const std::string name(kSnidNames.Name(snid));
  Log<Self>::Trace("Attempting to track registration for {0}.", name);
  return Dispatch("OnRegistration call successful.", "OnRegistration call failed.",
                  std::string(NameOf(UATrackerEvent::Registration)), UAParameters{{"registrar", name}});
}

bool UATracker::OnLeveledUp(const OptString& level) {
  if (!NotDisposed()) return false;
  Log<Self>::Trace("Attempting to track level up to {0}", level.value_or(""));
  return Dispatch("OnLeveledUp call successful.", "OnLeveledUp call failed.",
                  std::string(NameOf(UATrackerEvent::LeveledUp)),
                  UAParameters{{"newLevel", level.value_or("")}});
}

bool UATracker::OnGameUpdated() {
  if (!NotDisposed()) return false;
  Log<Self>::Trace("Attempting to track game updated.");
  return Dispatch("OnGameUpdated call successful.", "OnGameUpdated call failed.",
                  std::string(NameOf(UATrackerEvent::GameUpdated)), std::nullopt);
}

// Passing the checks is what makes the dereference of currencyCode below valid. Revenue must
// differ from 0 but may be negative.
bool UATracker::TrackPurchase(const OptString& currencyCode, double revenue,
                              const OptTransaction& transactionInfo) {
  core::MultiPreconditions checks;
  checks.False(disposed_, "disposed");
  checks.NotNullOrEmpty(currencyCode, "currencyCode");
  checks.True(revenue != 0.0, "revenue != 0.0");
  if (!checks.IsSuccessful()) return false;
  Log<Self>::Trace("Attempting to track purchase: {0} {1}.", revenue, *currencyCode);
  const bool tracked = TrackInternalEvent(std::string(NameOf(UATrackerEvent::Purchase)), currencyCode,
                                          revenue, transactionInfo, std::nullopt);
  if (tracked) {
    Log<Self>::Trace("TrackPurchase call successful.");
  } else {
    Log<Self>::Error("TrackPurchase call failed.");
  }
  return tracked;
}

// Reports a purchase by its transaction id alone. It goes straight to TrackInternalEvent with no
// currency and a revenue of 0, values the other overload would reject.
bool UATracker::TrackPurchase(const OptString& transactionId) {
  if (!NotDisposed()) return false;
  Log<Self>::Trace("Attempting to track purchase: {0}.", transactionId.value_or(""));
  const bool tracked =
      TrackInternalEvent(std::string(NameOf(UATrackerEvent::Purchase)), std::nullopt, 0,
                         TransactionInfo(transactionId, std::nullopt, std::nullopt), std::nullopt);
  if (tracked) {
    Log<Self>::Trace("TrackPurchase call successful.");
  } else {
    Log<Self>::Error("TrackPurchase call failed.");
  }
  return tracked;
}

bool UATracker::TrackCustomEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                                 const OptTransaction& transactionInfo, const OptParameters& parameters) {
  if (!NotDisposed()) return false;
  Log<Self>::Trace("Attempting to track custom event: {0}.", eventName.value_or(""));
  const bool tracked = TrackInternalEvent(eventName, currencyCode, revenue, transactionInfo, parameters);
  if (tracked) {
    Log<Self>::Trace("TrackCustomEvent call successful.");
  } else {
    Log<Self>::Error("TrackCustomEvent call failed.");
  }
  return tracked;
}

bool UATracker::TrackCustomEvent(const OptString& eventName, const OptParameters& parameters) {
  return TrackCustomEvent(eventName, std::nullopt, 0, std::nullopt, parameters);
}

bool UATracker::TrackLogin() {
  if (!NotDisposed()) return false;
  Log<Self>::Trace("Attempting to track login.");
  return Dispatch("TrackLogin call successful.", "TrackLogin failed.",
                  std::string(NameOf(UATrackerEvent::Login)), std::nullopt);
}

// Stricter than sending: every strategy must define the event, so with two strategies and one
// definition this is false, while TrackInternalEvent still reaches the one that has it. With an
// empty list it is true.
bool UATracker::HasEventDefinition(const OptString& eventName) {
  core::MultiPreconditions checks;
  checks.False(disposed_, "disposed");
  checks.NotNullOrEmpty(eventName, "eventName");
  if (!checks.IsSuccessful()) return false;
  bool defined = true;
  for (const StrategyPtr& strategy : strategies_)
    defined = strategy->HasCustomEventDefinition(eventName) && defined;
  return defined;
}

bool UATracker::OnTutorialCompleted(const OptString& tutorialIdentifier) {
  return OnTutorialCompleted(tutorialIdentifier, std::nullopt);
}

// The tutorialIdentifier argument wins over an entry of that name in parameters: the first such
// entry is overwritten in place, otherwise one is appended, so the call adds no duplicate key. The
// work is done on a copy, and the caller's parameters stay as they were.
bool UATracker::OnTutorialCompleted(const OptString& tutorialIdentifier, const OptParameters& parameters) {
  if (!NotDisposed()) return false;
  Log<Self>::Trace("Attempting to track tutorial completion for \"{0}\".", tutorialIdentifier.value_or(""));
  UAParameters pairs = parameters.value_or(UAParameters());
  const auto given = std::find_if(pairs.begin(), pairs.end(),
                                  [](const auto& entry) { return entry.first == "tutorialIdentifier"; });
  if (given != pairs.end()) {
    given->second = tutorialIdentifier.value_or("");
  } else {
    pairs.emplace_back("tutorialIdentifier", tutorialIdentifier.value_or(""));
  }
  return Dispatch("OnTutorialCompleted call successful.", "OnTutorialCompleted call failed.",
                  std::string(NameOf(UATrackerEvent::TutorialComplete)), pairs);
}

// The flag goes up first, so tracking calls that come back during teardown are refused. Relays are
// dropped before the strategies are disposed, so nothing they raise while shutting down is
// forwarded. The destructor passes false, which leaves the strategies alone.
void UATracker::Dispose(bool disposing) {
  if (disposed_) return;
  disposed_ = true;
  if (!disposing) return;
  DropRelays();
  for (const StrategyPtr& strategy : strategies_) strategy->Dispose();
}

// The stub takes the same argument lists as some UATracker constructors and ignores them all, so
// no strategy is touched by creating one.
StubUATracker::StubUATracker(const std::shared_ptr<core::PreferencesBase>&,
                             const std::shared_ptr<SKAdConversionValueAdapterBase>&,
                             const std::shared_ptr<external_facades::TrackServiceBase>&,
                             const StrategyArray&) {}
StubUATracker::StubUATracker(const std::shared_ptr<core::PreferencesBase>&,
                             const std::shared_ptr<SKAdConversionValueAdapterBase>&, const StrategyArray&) {}
StubUATracker::StubUATracker(const std::shared_ptr<core::PreferencesBase>&, const StrategyArray&) {}

}  // namespace kavrik::kit::acquisition
