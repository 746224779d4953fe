/*
 * Holds one process-wide tracker in a function-local static and passes the static calls on to it.
 * Both Initialize overloads build a UATracker, store it and then start its session from the
 * options; TearDown disposes and drops it, after which Initialize works again. The milestone calls
 * test for a stored tracker first and otherwise return what the tracker answers. Registration by
 * text is the longest path: the name is tried as a social network, then as a registration method,
 * and each hit goes to its own overload.
 */
#include "kit/metrics/acquisition/tracker_facade.h"

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"

namespace kavrik::kit::acquisition {
namespace {

using core::logging::Log;

// The state shared by the Tracker methods. A non-null tracker is what counts as initialized.
struct FacadeState {
  std::shared_ptr<UATrackerBase> tracker;
  bool oldInitialized = false;
};

// Built on the first call rather than at program load, so it does not depend on the order in which
// static objects of other units are constructed. The reference stays the same for the whole run,
// and the fields have no lock.
FacadeState& State() {
  static FacadeState state;
  return state;
}

constexpr std::string_view kAlreadyInitialized =
    "Tracker is already initialized. Please call Tracker.TearDown to initialize it again with new "
    "initialization "
    "parameters.";

// Copies the four session values out of the options. Preferences are not part of the session; they
// go to the tracker's constructor instead.
std::shared_ptr<SessionStartSettings> SessionOf(const InitializationOptions& options) {
  return SessionStartSettings::Builder(options.VID, options.GameID, options.Environment,
                                       options.GameBundleVersion)
      .Build();
}

// An absent, empty or unknown name gives nullopt, and each case writes an error line, so the
// caller need not log the lookup again.
std::optional<Snid> SnidFromName(const OptString& name) {
  if (!name || name->empty()) {
    Log<Tracker>::Error("Conversion to Snid failed: SnId is null or empty.");
    return std::nullopt;
  }
  const auto snid = kSnidNames.Parse(*name);
  if (!snid) Log<Tracker>::Error("Conversion to Snid failed: {0} is an invalid registration method.", *name);
  return snid;
}

// Same contract as SnidFromName, but matched against the names that NameOf gives for
// RegistrationMethod.
std::optional<RegistrationMethod> MethodFromName(const OptString& name) {
  if (!name || name->empty()) {
    Log<Tracker>::Error("Conversion to RegistrationMethod failed: SnId is null or empty.");
    return std::nullopt;
  }
  const auto method = RegistrationMethodFromName(*name);
  if (!method)
    Log<Tracker>::Error("Conversion to RegistrationMethod failed: {0} is an invalid registration method.",
                        *name);
  return method;
}

}  // namespace

// These texts serve two ends: RegistrationMethodFromName compares against them, and OnRegistration
// sends them as the "registrar" value. Changing one changes both the accepted input and the
// reported data. A number outside the enum falls through to the empty text.
std::string_view NameOf(RegistrationMethod method) {
  switch (method) {
    case RegistrationMethod::Email: return "Email";
    case RegistrationMethod::Phone: return "Phone";
    case RegistrationMethod::Username: return "Username";
  }
  return "";
}

// Goes through the methods and compares with NameOf, so the match is exact and case-sensitive:
// "Email" is found, "email" gives nullopt. A new enumerator has to be added to this list as well
// as to the switch in NameOf.
std::optional<RegistrationMethod> RegistrationMethodFromName(std::string_view name) {
  for (const auto method :
       {RegistrationMethod::Email, RegistrationMethod::Phone, RegistrationMethod::Username}) {
    if (NameOf(method) == name) return method;
  }
  return std::nullopt;
}

// Stores what it is given without checks; GameBundleVersion and Preferences stay empty.
InitializationOptions::InitializationOptions(OptString vid, OptString gameId, TrackerEnvironment environment)
    : VID(std::move(vid)), GameID(std::move(gameId)), Environment(environment), AndroidID(GetAndroidID()) {}

// All three values are checked before the first is stored, so a refusal never leaves a half-filled
// record: with a VID but no game id, the VID is dropped too. The Android id comes from the device,
// not from the caller, and is set either way.
InitializationOptions::InitializationOptions(OptString vid, OptString gameId, TrackerEnvironment environment,
                                             OptString gameBundleVersion) {
  core::MultiPreconditions checks;
  checks.NotNullStruct(vid, "vid");
  checks.NotNullStruct(gameId, "gameId");
  checks.NotNullStruct(gameBundleVersion, "gameBundleVersion");
  AndroidID = GetAndroidID();
  if (!checks.IsSuccessful()) return;
  VID = std::move(vid);
  GameID = std::move(gameId);
  Environment = environment;
  GameBundleVersion = std::move(gameBundleVersion);
}

InitializationOptions::InitializationOptions(OptString vid, OptString gameId, TrackerEnvironment environment,
                                             OptString gameBundleVersion,
                                             std::shared_ptr<core::PreferencesBase> preferences) {
  core::MultiPreconditions checks;
  checks.NotNullStruct(vid, "vid");
  checks.NotNullStruct(gameId, "gameId");
  checks.NotNullStruct(gameBundleVersion, "gameBundleVersion");
  // Preferences are one more condition here; if they are null, none of the arguments is stored.
  checks.NotNull(preferences, "preferences");
  if (!checks.IsSuccessful()) return;
  VID = std::move(vid);
  GameID = std::move(gameId);
  Environment = environment;
  GameBundleVersion = std::move(gameBundleVersion);
  Preferences = std::move(preferences);
}

InitializationOptions InitializationOptions::DeepClone() const {
  InitializationOptions copy(VID, GameID, Environment, GameBundleVersion, Preferences);
  // LogLevel has no constructor parameter, so it is carried over by hand. Preferences are shared
  // with the source, since only the pointer is copied.
  copy.LogLevel = LogLevel;
  return copy;
}

// Also absent when there is no DeviceInfo instance, so it can be called before one exists.
OptString InitializationOptions::GetAndroidID() {
  const auto device = core::DeviceInfo::Instance();
  return device ? device->AndroidId() : std::nullopt;
}

bool Tracker::IsInitialized() { return State().tracker != nullptr; }

std::shared_ptr<UATrackerBase> Tracker::Current() { return State().tracker; }

bool Tracker::Initialize(const InitializationOptions& options, const StrategyArray& strategyArray) {
  Log<Tracker>::Trace("Entering Initialize. Currently the oldInitialized value of Tracker is {0}",
                      State().oldInitialized ? "True" : "False");
  // A second call leaves the running tracker and its session untouched and ignores the new
  // options.
  if (State().tracker) {
    Log<Tracker>::Error(kAlreadyInitialized);
    return false;
  }
  auto tracker = std::make_shared<UATracker>(options.Preferences, strategyArray);
  // Stored before the session starts, so code that asks for Current() or IsInitialized() during
  // the start already finds this tracker.
  State().tracker = tracker;
  tracker->StartTrackingSession(SessionOf(options));
  Log<Tracker>::Trace("Finished Initialize.");
  return true;
}

bool Tracker::Initialize(const InitializationOptions& options) {
  Log<Tracker>::Trace("Entering Initialize.");
  if (State().tracker) {
    Log<Tracker>::Error(kAlreadyInitialized);
    return false;
  }
  // Passes null adapters and an empty strategy list; use the other overload to supply strategies.
  auto tracker = std::make_shared<UATracker>(options.Preferences, false, nullptr, nullptr, StrategyArray());
  State().tracker = tracker;
  tracker->StartTrackingSession(SessionOf(options));
  Log<Tracker>::Info("Initialization successful.");
  return true;
}

bool Tracker::TearDown() {
  Log<Tracker>::Trace("Attempting to tear down trackers.");
  if (!State().tracker) {
    Log<Tracker>::Error(
        "Tracker not initialized. Please call Tracker.Initialize method before calling TearDown.");
    return false;
  }
  // Dispose comes before the reset because the pointer is needed for the call. Anyone who still
  // holds the result of Current() keeps the object alive, but already disposed.
  State().tracker->Dispose();
  State().tracker.reset();
  State().oldInitialized = false;
  return true;
}

bool Tracker::OnApplicationPaused() {
  Log<Tracker>::Trace("Attempting to handle application pause.");
  if (!State().tracker) {
    Log<Tracker>::Error(
        "Tracker not initialized. Please call Tracker.Initialize method before OnApplicationPaused.");
    return false;
  }
  return State().tracker->OnApplicationPaused();
}

bool Tracker::OnApplicationResumed() {
  Log<Tracker>::Trace("Attempting to handle application resume.");
  if (!State().tracker) {
    Log<Tracker>::Error(
        "Tracker not initialized. Please call Tracker.Initialize method before OnApplicationResumed.");
    return false;
  }
  return State().tracker->OnApplicationResumed();
}

// The && stops at a null tracker, so the milestone calls return false without the error line that
// the pause and resume calls write.
bool Tracker::OnFTUECompleted() { return State().tracker && State().tracker->OnFTUECompleted(); }

bool Tracker::OnRegistration(const OptString& snidName) {
  Log<Tracker>::Trace("Attempting to track registration for {0} (string).", snidName.value_or(""));
  // The social network is tried first and wins if a name fits both. A failed lookup writes its own
  // error line even if the method lookup then succeeds, so that line alone does not mean the
  // registration was dropped.
  if (const auto snid = SnidFromName(snidName)) return OnRegistration(*snid);
  if (const auto method = MethodFromName(snidName)) return OnRegistration(*method);
  Log<Tracker>::Error(snidName.value_or("") +
                      " is not a valid social network ID. Registration will not be tracked.");
  return false;
}

bool Tracker::OnRegistration(Snid snid) { return State().tracker && State().tracker->OnRegistration(snid); }

// A registration method has no Snid to pass on, so it is sent as a custom event under the name of
// TrackerEvent::Registration. For Phone the parameters are the single pair registrar = "Phone".
bool Tracker::OnRegistration(RegistrationMethod method) {
  const bool tracked = State().tracker && State().tracker->TrackCustomEvent(
                                              std::string(NameOf(TrackerEvent::Registration)),
                                              UAParameters{{"registrar", std::string(NameOf(method))}});
  if (tracked) {
    Log<Tracker>::Info("OnRegistration call successful.");
  } else {
    Log<Tracker>::Error("OnRegistration call failed.");
  }
  return tracked;
}

// Levels are forwarded as decimal text: 12 becomes "12".
bool Tracker::OnLeveledUp(std::int32_t level) { return OnLeveledUp(OptString(std::to_string(level))); }

bool Tracker::OnLeveledUp(const OptString& level) {
  return State().tracker && State().tracker->OnLeveledUp(level);
}

bool Tracker::OnGameUpdated() { return State().tracker && State().tracker->OnGameUpdated(); }

bool Tracker::OnTutorialCompleted(const OptString& tutorialIdentifier) {
  return State().tracker && State().tracker->OnTutorialCompleted(tutorialIdentifier);
}

bool Tracker::TrackPurchase(const OptString& currencyCode, double revenue) {
  return TrackPurchase(currencyCode, revenue, std::nullopt);
}

bool Tracker::TrackPurchase(const OptString& currencyCode, double revenue,
                            const OptTransaction& transactionInfo) {
  return State().tracker && State().tracker->TrackPurchase(currencyCode, revenue, transactionInfo);
}

bool Tracker::TrackPurchase(const OptString& transactionId) {
  return State().tracker && State().tracker->TrackPurchase(transactionId);
}

// Fills in no currency, zero revenue and no transaction, then takes the full overload, which
// checks the name.
bool Tracker::TrackCustomEvent(const OptString& eventName, const OptParameters& parameters) {
  return TrackCustomEvent(eventName, std::nullopt, 0, std::nullopt, parameters);
}

bool Tracker::TrackCustomEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                               const OptTransaction& transactionInfo, const OptParameters& parameters) {
  // The name is checked before the tracker, so a missing name is logged even when no tracker
  // exists.
  if (!eventName || eventName->empty()) {
    Log<Tracker>::Error("TrackCustomEvent call failed. Please provide a valid event name.");
    return false;
  }
  return State().tracker &&
         State().tracker->TrackCustomEvent(eventName, currencyCode, revenue, transactionInfo, parameters);
}

// False can mean either that the tracker has no such definition or that there is no tracker.
bool Tracker::HasEventDefinition(const OptString& eventName) {
  return State().tracker && State().tracker->HasEventDefinition(eventName);
}

void Tracker::Enable() {
  if (State().tracker) State().tracker->Enable();
}

void Tracker::Disable() {
  if (State().tracker) State().tracker->Disable();
}

}  // namespace kavrik::kit::acquisition
