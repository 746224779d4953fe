/*
 * Carries game events to the attribution SDK through a wrapper and holds them back until a session
 * has started. Starting creates the callback object, sets the user id and custom data, initializes
 * the SDK, replays the waiting events through TrackEvent and then reports the install and daily
 * activity. The trackingSessionStarted flag decides whether TrackEvent queues or sends, and the
 * enabled and disposed_ flags gate both starting and tracking. The settings object is shared and
 * is updated by the start call that takes session settings, which is where later custom data gets
 * its game id and environment.
 */
#include "kit/metrics/acquisition/apps_flyer_strategy.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/multi_preconditions.h"
#include "core/text/string_util.h"
#include "core/util/guid_source.h"
#include "core/util/time_util.h"
#include "kit/track/schemas/named_schemas.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::kit::acquisition {
namespace {

using core::logging::Log;
using Self = AppsFlyerTrackerStrategy;

// Unset, empty and whitespace-only texts all count as blank.
bool Blank(const OptString& text) {
  return !text ||
         std::all_of(text->begin(), text->end(), [](char c) { return core::StringUtil::IsBlank(c); });
}

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// matter too: std::tolower has undefined behaviour for a negative char.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The invariant general notation: the shortest text that reads back as the same number.
std::string RevenueText(double revenue) {
  // The shortest form of a double fits easily in 64 characters, so "0" is only a fallback.
  // to_chars writes no terminator, hence the string is built from the two pointers; 4.99 gives
  // "4.99" whatever the locale.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, revenue);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The match is case-sensitive. A mapped key can meet one the caller already used, such as newLevel
// beside af_level; Put then keeps whichever comes later.
std::string MapParameterKey(const std::string& key) {
  if (key == "registrar") return "af_registration_method";
  if (key == "newLevel") return "af_level";
  if (key == "tutorialIdentifier") return "af_tutorial_id";
  return key;
}

// Keys once each, in first-seen order; a later value of a key replaces the earlier.
void Put(AttributionParameters& values, const std::string& key, std::string value) {
  // A linear search over a vector keeps the insertion order, which a map would lose.
  const auto it =
      std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == key; });
  if (it != values.end()) {
    it->second = std::move(value);
  } else {
    values.emplace_back(key, std::move(value));
  }
}

// Same rule for custom data, whose values may be unset: a key with no value is still listed.
void Put(AttributionCustomData& data, std::string_view key, OptString value) {
  const auto it =
      std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == key; });
  if (it != data.end()) {
    it->second = std::move(value);
  } else {
    data.emplace_back(std::string(key), std::move(value));
  }
}

}  // namespace

// Null dependencies are accepted here and dealt with at use. Without settings or a wrapper,
// StartTrackingSession refuses; without the track service or device information, the custom data
// falls back to fixed values.
AppsFlyerTrackerStrategy::AppsFlyerTrackerStrategy(
    std::shared_ptr<external_facades::TrackServiceBase> trackService,
    std::shared_ptr<core::DeviceInfoBase> deviceInfo, AppsFlyerSettingsPtr settings,
    std::shared_ptr<AppsFlyerWrapperBase> wrapper)
    : appsFlyerSettings_(std::move(settings)),
      appsFlyerWrapper_(std::move(wrapper)),
      trackService_(std::move(trackService)),
      deviceInfo_(std::move(deviceInfo)) {
  if (appsFlyerSettings_) {
    DisableAppsFlyerSkAdNetwork = appsFlyerSettings_->DisableAppsFlyerSkAdNetwork;
    // Registered before any start, so log lines written from here on can be masked.
    core::logging::SecretMasker::AddSecret(appsFlyerSettings_->DevKey);
  }
  // Enabled from construction, so events can already queue before a session starts.
  enabled = true;
}

AppsFlyerTrackerStrategy::AppsFlyerTrackerStrategy(
    std::shared_ptr<external_facades::TrackServiceBase> trackService, AppsFlyerSettingsPtr settings,
    std::shared_ptr<AppsFlyerWrapperBase> wrapper)
    : AppsFlyerTrackerStrategy(std::move(trackService), core::DeviceInfo::Instance(), std::move(settings),
                               std::move(wrapper)) {}

// Passing false only marks the strategy as disposed and leaves the scene object alone. In a
// destructor the virtual call resolves to this class's Dispose, not to one in a derived class.
AppsFlyerTrackerStrategy::~AppsFlyerTrackerStrategy() { Dispose(false); }

bool AppsFlyerTrackerStrategy::StartTrackingSession(const std::shared_ptr<SessionStartSettings>& settings) {
  Log<Self>::Trace("AppsFlyerTrackerStrategy.StartTrackingSession(SessionStartSettings) is called.");
  if (!core::Preconditions::NotNull(settings, "settings")) {
    Log<Self>::Trace("AppsFlyer SDK is not initialized due to null settings");
    return false;
  }
  // Written before the start because the start reads these fields for the custom data and the app
  // version. The values land in the shared settings object, so other holders of the pointer see
  // them, and they are stored even if the start is then refused or a session is already running.
  if (appsFlyerSettings_) {
    appsFlyerSettings_->VarloGameId = settings->GameID.value_or("");
    appsFlyerSettings_->GameBundleVersion = settings->GameBundleVersion.value_or("");
    appsFlyerSettings_->Environment = settings->Environment;
  }
  return StartTrackingSession();
}

bool AppsFlyerTrackerStrategy::StartTrackingSession() {
  Log<Self>::Trace("AppsFlyerTrackerStrategy.StartTrackingSession is called.");
  if (!enabled || !core::Preconditions::False(disposed_, "disposed")) {
    Log<Self>::Trace("AppsFlyer SDK is not initialized due to not being enabled or being disposed");
    return false;
  }
  Log<Self>::Trace("Attempting to initialize AppsFlyer.");
  // A repeated start reports success without initializing the SDK or sending the install events
  // again.
  if (trackingSessionStarted) {
    Log<Self>::Info("AppsFlyer is already started.");
    return true;
  }
  // Missing settings, an empty key and a missing wrapper all end here; queued events stay queued
  // for a later attempt.
  if (!appsFlyerSettings_ || appsFlyerSettings_->DevKey.empty() || !appsFlyerWrapper_) {
    Log<Self>::Error("DevKey is null");
    return false;
  }
  // Must come before Initialize, because the wrapper hands the SDK the callback component it
  // attaches to this object.
  appsFlyerObject_ = appsFlyerWrapper_->CreateAppsFlyerObject();
  // The user id and custom data are set before Initialize, which starts the SDK.
  appsFlyerWrapper_->SetCustomerUserId(GetCurrentVID());
  appsFlyerWrapper_->SetAdditionalCustomData(GetCustomData());
  appsFlyerWrapper_->Initialize(appsFlyerSettings_);
  // Must be set before the queue is drained. While it is false TrackEvent appends to the queue, so
  // the loop below would put each event back and never end.
  trackingSessionStarted = true;
  // Events leave in arrival order, and each is taken off before it is sent. Their names were
  // mapped when queued; mapping again changes nothing, since no partner name appears among the
  // source names. Custom data is built at sending time, so an event queued before login carries
  // the VID known now.
  while (!untrackedEventQueue_.empty()) {
    UAEventParams waiting = std::move(untrackedEventQueue_.front());
    untrackedEventQueue_.pop_front();
    TrackEvent(waiting.eventName, waiting.currencyCode, waiting.revenue, waiting.transactionInfo,
               waiting.parameters);
  }
  TrackInstallDau();
  return trackingSessionStarted;
}

// An exact, case-sensitive lookup: "LeveledUp" becomes "af_level_achieved", while "leveledup"
// passes unchanged.
std::string AppsFlyerTrackerStrategy::MapEventName(const std::string& eventName) {
  static const std::vector<std::pair<std::string_view, std::string_view>> names = {
      {"AppOpen", AppsFlyerTrackerEvent::AppOpen},
      {"Registration", AppsFlyerTrackerEvent::CompleteRegistration},
      {"FTUEComplete", AppsFlyerTrackerEvent::FTUEComplete},
      {"GameUpdated", AppsFlyerTrackerEvent::Update},
      {"Purchase", AppsFlyerTrackerEvent::Purchase},
      {"PurchaseFailed", AppsFlyerTrackerEvent::PurchaseFailed},
      {"PurchaseUnknown", AppsFlyerTrackerEvent::PurchaseUnknown},
      {"PurchaseNotVerified", AppsFlyerTrackerEvent::PurchaseNotVerified},
      {"DAU", AppsFlyerTrackerEvent::DAU},
      {"Login", AppsFlyerTrackerEvent::Login},
      {"TutorialComplete", AppsFlyerTrackerEvent::TutorialCompletion},
      {"LeveledUp", AppsFlyerTrackerEvent::LevelAchieved},
  };
  for (const auto& [from, to] : names) {
    if (eventName == from) return std::string(to);
  }
  return eventName;
}

// True means the event was queued or handed to the wrapper, not that it was delivered. A disabled
// or disposed strategy and a missing name give false.
bool AppsFlyerTrackerStrategy::TrackEvent(const OptString& eventName, const OptString& currencyCode,
                                          double revenue, const OptTransaction& transactionInfo,
                                          const OptParameters& parameters) {
  if (!enabled) return false;
  core::MultiPreconditions checks;
  checks.False(disposed_, "disposed");
  checks.NotNullStruct(eventName, "eventName");
  if (!checks.IsSuccessful()) return false;
  const std::string name = MapEventName(*eventName);
  if (!trackingSessionStarted) {
    // Without settings the bound is numEvents. The test is "greater than", so with a bound of 500
    // an event arriving when 500 wait is still taken, and the next one, finding 501, is refused. A
    // negative bound counts as 0; cast directly to size_t it would become a huge limit.
    const int bound = appsFlyerSettings_ ? appsFlyerSettings_->MaxEventQueueSize : numEvents;
    if (untrackedEventQueue_.size() > static_cast<std::size_t>(std::max(bound, 0))) {
      Log<Self>::Error(
          "Failed to queue up event {0} because we hit the max number of events to keep in memory. Please "
          "change "
          "your AppsFlyerSettings to store more.",
          name);
      return false;
    }
    // The name is stored mapped but the parameter keys are stored as given; they are mapped when
    // the event is replayed.
    untrackedEventQueue_.push_back({name, currencyCode, revenue, transactionInfo, parameters});
    return true;
  }
  AttributionParameters values;
  if (parameters) {
    for (const auto& [key, value] : *parameters) Put(values, MapParameterKey(key), value);
  }
  // Raised only on the sending path, so listeners hear of a queued event when it is replayed, not
  // when it is queued. They get the mapped name.
  OnTrackEventStarted.SafeRaise([](const std::exception_ptr&) {}, static_cast<const void*>(this),
                                UATrackEventInfo(name, GetCurrentVID(), std::nullopt, false));
  // Rebuilt for each event, which gives it a fresh dedup_id and the current player.
  AttributionCustomData customData = GetCustomData();
  // Compared after mapping, so "Purchase" and "af_purchase" both get the purchase fields. Put
  // overwrites a caller's own af_currency or af_revenue with the arguments.
  if (name == AppsFlyerTrackerEvent::Purchase) {
    Put(values, "af_currency", currencyCode.value_or(""));
    Put(values, "af_revenue", RevenueText(revenue));
    // The id goes out twice, as a parameter and as custom data. If it is missing, the parameter is
    // an empty text and the custom data entry is unset.
    if (transactionInfo) {
      Put(values, "af_receipt_id", transactionInfo->TransactionId.value_or(""));
      Put(customData, AppsFlyerCustomDataKeys::TransactionId, transactionInfo->TransactionId);
    }
  }
  // Set just before the send because custom data is passed separately from the event. Replacing it
  // each time also keeps one purchase's transaction id from staying on the next event.
  appsFlyerWrapper_->SetAdditionalCustomData(customData);
  appsFlyerWrapper_->TrackEvent(name, values);
  return true;
}

// Accepts whatever name it is given; there is no table of definitions to look in.
bool AppsFlyerTrackerStrategy::HasCustomEventDefinition(const OptString& eventName) {
  if (!enabled) return false;
  core::MultiPreconditions checks;
  checks.False(disposed_, "disposed");
  checks.NotNullStruct(eventName, "eventName");
  return checks.IsSuccessful();
}

// An unset text is treated like one that does not parse. A number must still pass the range rule
// in SessionStartSettings.
bool AppsFlyerTrackerStrategy::IsValidVid(const OptString& vid) {
  const auto value = vid ? core::StringUtil::TryParseInvariant<std::int64_t>(*vid) : std::nullopt;
  if (!value) {
    Log<Self>::Info("Invalid VID.");
    return false;
  }
  return SessionStartSettings::IsValidVIDValue(*value);
}

// Reads the track service at each call, so a changed login shows at once. Gives no value while
// disabled, after disposal, without a service or for an invalid VID.
OptString AppsFlyerTrackerStrategy::GetCurrentVID() {
  if (!enabled || disposed_ || !trackService_) return std::nullopt;
  OptString vid = trackService_->CurrentVid();
  return IsValidVid(vid) ? vid : std::nullopt;
}

// Enabled unless told otherwise: a missing key, an unset value or a text such as "0" all leave it
// on.
bool AppsFlyerTrackerStrategy::IsEnabled(const MMPToggleConfig& mmpToggleConfig) {
  const auto it = mmpToggleConfig.find(MMPToggleConfigResult::MMP_TOGGLE_CONFIG_KEY_APPSFLYER_ENABLED);
  return it == mmpToggleConfig.end() || !it->second || !EqualsIgnoreCase(*it->second, "False");
}

void AppsFlyerTrackerStrategy::Enable() {
  Log<Self>::Trace("AppsFlyerTrackerStrategy.Enable is called.");
  if (enabled) {
    Log<Self>::Trace("AppsFlyerTrackerStrategy is already enabled.");
    return;
  }
  // Must precede the VID check, since GetCurrentVID gives nothing while disabled. Without a VID
  // the strategy is only enabled, and the start is left to a later call.
  enabled = true;
  if (!Blank(GetCurrentVID())) {
    Log<Self>::Trace(
        "AppsFlyerTrackerStrategy was started before. Starting it again as it's back in enabled state now.");
    StartTrackingSession();
  }
}

// Waiting events are dropped, not kept for later. The started flag stays as it was, so enabling
// after a started session goes on sending without a second initialization.
void AppsFlyerTrackerStrategy::Disable() {
  Log<Self>::Trace("AppsFlyerTrackerStrategy.Disable is called.");
  enabled = false;
  untrackedEventQueue_.clear();
}

void AppsFlyerTrackerStrategy::Dispose(bool disposing) {
  // A second call does nothing, so an explicit disposal followed by the destructor destroys the
  // object once.
  if (disposed_) return;
  disposed_ = true;
  // The liveness check covers both a session that never started and an object the engine has
  // already removed.
  if (disposing && appsFlyerObject_.IsAlive()) {
    platform::Engine::Instance().DestroyImmediate(*appsFlyerObject_.Get());
    appsFlyerObject_ = {};
    trackingSessionStarted = false;
  }
}

std::int64_t AppsFlyerTrackerStrategy::GenerateRandomNumber() {
  const std::string guid = core::IGuidSource::Default()->NewGuid();
  // Bytes 8..15 of the GUID's array form are the hex pairs after the third hyphen, in text order.
  std::string hex;
  // In the 8-4-4-4-12 layout the third hyphen is at index 18, so 19 is the first digit of the
  // fourth group. That group and the last hold 4 + 12 = 16 digits, or 8 bytes.
  for (std::size_t i = 19; i < guid.size(); ++i) {
    if (guid[i] != '-') hex += guid[i];
  }
  std::uint64_t value = 0;
  // The first pair is the lowest byte. Digits 8000000000000001 give bytes 80, six of 00, then 01,
  // which makes 0x0100000000000080. If the text is too short, the remaining high bytes stay zero.
  for (std::size_t byte = 0; byte < 8 && byte * 2 + 1 < hex.size(); ++byte) {
    const int high = core::StringUtil::HexDigitValue(hex[byte * 2]);
    const int low = core::StringUtil::HexDigitValue(hex[byte * 2 + 1]);
    const auto octet = static_cast<std::uint64_t>(((high < 0 ? 0 : high) << 4) | (low < 0 ? 0 : low));
    value |= octet << (8 * byte);
  }
  const auto number = static_cast<std::int64_t>(value);
  // The minimum is replaced by the minimum plus 2, and other numbers pass unchanged.
  return number == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::min() + 2
                                                            : number;
}

// Describes the current player, device and game in a fixed key order. Missing sources give
// fallback values, so these keys appear even without a service, settings or device information;
// only player_id is left out when there is none.
AttributionCustomData AppsFlyerTrackerStrategy::GetCustomData() {
  AttributionCustomData data;
  Put(data, AppsFlyerCustomDataKeys::VID, GetCurrentVID());
  // Without a track service the load id is the smallest 64-bit number.
  Put(data, AppsFlyerCustomDataKeys::AppLoadId,
      std::to_string(trackService_ ? trackService_->CurrentAppLoadId()
                                   : std::numeric_limits<std::int64_t>::min()));
  Put(data, AppsFlyerCustomDataKeys::GameId,
      appsFlyerSettings_ ? appsFlyerSettings_->VarloGameId : std::string());
  Put(data, AppsFlyerCustomDataKeys::UASDK, std::string("7.0.0"));
  Put(data, AppsFlyerCustomDataKeys::ClientId, std::to_string(deviceInfo_ ? deviceInfo_->GetClientId() : -1));
  // A new number is drawn at each call, so the data set at the start and the data of each later
  // event have separate ids.
  Put(data, AppsFlyerCustomDataKeys::DedupId, std::to_string(GenerateRandomNumber()));
  Put(data, AppsFlyerCustomDataKeys::Environment,
      std::string(
          NameOf(appsFlyerSettings_ ? appsFlyerSettings_->Environment : TrackerEnvironment::Sandbox)));
  if (enabled && !disposed_ && trackService_) {
    if (OptString playerId = trackService_->CurrentPlayerId())
      Put(data, AppsFlyerCustomDataKeys::PlayerId, playerId);
  }
  return data;
}

// Runs at the end of a successful start, when TrackEvent sends directly. The two partner events
// come first, then one record for the track service.
void AppsFlyerTrackerStrategy::TrackInstallDau() {
  using Tracking = track::VTrackAppsflyerDeviceTracking;
  const std::string unknown(core::DeviceInfoConstants::UnknownValue);
  OptString deviceId;
  Tracking::EDeviceIdType idType = Tracking::EDeviceIdType::Duid;
  if (deviceInfo_) {
    const OptString advertisingId = deviceInfo_->GoogleAdvertisingId();
    const OptString androidId = deviceInfo_->AndroidId();
    // The advertising id is preferred, then the Android id, then the device's unique identifier.
    // The "unknown" constant counts as missing, and the type always changes together with the id
    // so the record labels it correctly.
    if (advertisingId && *advertisingId != unknown) {
      deviceId = advertisingId;
      idType = Tracking::EDeviceIdType::Gpsadid;
    } else if (androidId && *androidId != unknown) {
      deviceId = androidId;
      idType = Tracking::EDeviceIdType::Aid;
    } else {
      deviceId = deviceInfo_->DeviceUniqueIdentifier();
    }
  }
  TrackEvent(std::string(NameOf(UATrackerEvent::DAU)), std::nullopt, 0, std::nullopt,
             UAParameters{{std::string(TrackerParameterKeys::ClientDeviceTs),
                           std::to_string(core::TimeUtil::CurrentTimestamp())}});
  TrackEvent(std::string(TrackerParameterKeys::AppsFlyerDeviceTrackingEventName), std::nullopt, 0,
             std::nullopt, std::nullopt);
  // Without a track service only the record is skipped; the two partner events have already gone
  // out.
  if (!trackService_) return;
  Tracking event;
  event.SetDeviceId(deviceId);
  event.SetDeviceIdType(idType);
  if (deviceInfo_) {
    event.SetOsVersion(deviceInfo_->OperatingSystem());
    event.SetPlatform(std::string(core::ToString(deviceInfo_->Platform())));
    event.SetDeviceModel(deviceInfo_->DeviceModel());
  }
  event.SetAppVersion(appsFlyerSettings_ ? OptString(appsFlyerSettings_->GameBundleVersion) : std::nullopt);
  // Available here because Initialize has already started the SDK.
  event.SetAfid(appsFlyerWrapper_ ? OptString(appsFlyerWrapper_->getAppsFlyerId()) : std::nullopt);
  trackService_->LogTrackEvent(event.ToTrackEvent());
}

}  // namespace kavrik::kit::acquisition
