// The records passed between the user-acquisition tracker, its strategies, the experiment-service
// adapters and the bridges: event and environment enumerations, the tracker's and the session's
// settings, the purchase transaction, the event arguments and the queued event, the partner toggle
// result with its built-in default, and the two adapter interfaces.
//
// Plain values; readable and writable. Main thread, like the tracker that uses them.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/startup/provider_kit_settings.h"
#include "core/result/error_info.h"
#include "core/result/result.h"
#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::acquisition {

// Events travel as their member's name ("AppOpen", "Registration", ...); there is no value 9.
enum class UATrackerEvent : std::int32_t {
  AppOpen = 1,
  Registration = 2,
  FTUEComplete = 3,
  GameUpdated = 4,
  Purchase = 5,
  PurchaseFailed = 6,
  PurchaseUnknown = 7,
  PurchaseNotVerified = 8,
  AppsFlyerDeviceTracking = 10,
  DAU = 11,
  Login = 12,
  TutorialComplete = -1000,
  LeveledUp = -999,
};

// The older enumeration of the static facade: the same members without the last three.
enum class TrackerEvent : std::int32_t {
  AppOpen = 1,
  Registration = 2,
  FTUEComplete = 3,
  GameUpdated = 4,
  Purchase = 5,
  PurchaseFailed = 6,
  PurchaseUnknown = 7,
  PurchaseNotVerified = 8,
  TutorialComplete = -1000,
  LeveledUp = -999,
};

using TrackerEnvironment = app::TrackerEnvironment;
enum class TrackerLogLevel : std::int32_t {
  Verbose = 1,
  Debug = 2,
  Info = 3,
  Warning = 4,
  Error = 5,
  Assert = 6
};

std::string_view NameOf(UATrackerEvent event);
std::string_view NameOf(TrackerEvent event);
std::string_view NameOf(TrackerEnvironment environment);

// An event's parameters: text keys and values in the caller's order.
using UAParameters = std::vector<std::pair<std::string, std::string>>;
using OptParameters = std::optional<UAParameters>;
using OptString = std::optional<std::string>;

struct UATrackerSettings {
  OptString GameBundleVersion;
  acquisition::TrackerEnvironment TrackerEnvironment = acquisition::TrackerEnvironment::Sandbox;
  acquisition::TrackerLogLevel TrackerLogLevel = static_cast<acquisition::TrackerLogLevel>(0);
  core::TimeSpan MMPToggleConfigRetryInitialDelay{0};
  double MMPToggleConfigRetryIntervalMultiplier = 0;
  std::int32_t MMPToggleConfigMaxRetries = 0;
  core::TimeSpan MMPToggleConfigMaxRetryDelay{0};

  // Defaults: Sandbox, Verbose, 1 s, 2.0, 3 retries, at most 1 minute.
  class Builder {
   public:
    OptString GameBundleVersion;
    acquisition::TrackerEnvironment TrackerEnvironment = acquisition::TrackerEnvironment::Sandbox;
    acquisition::TrackerLogLevel TrackerLogLevel = acquisition::TrackerLogLevel::Verbose;
    core::TimeSpan MMPToggleConfigRetryInitialDelay = std::chrono::seconds(1);
    double MMPToggleConfigRetryIntervalMultiplier = 2.0;
    std::int32_t MMPToggleConfigMaxRetries = 3;
    core::TimeSpan MMPToggleConfigMaxRetryDelay = std::chrono::minutes(1);

    // Warns "UATrackerSettings.GameBundleVersion should not be null." for a blank version.
    std::shared_ptr<UATrackerSettings> Build() const;
  };
};

struct SessionStartSettings {
  OptString VID;
  OptString GameID;
  TrackerEnvironment Environment = TrackerEnvironment::Sandbox;
  TrackerLogLevel LogLevel = static_cast<TrackerLogLevel>(0);
  OptString GameBundleVersion;

  SessionStartSettings() = default;
  // Stores the four values only when every check holds (all are reported): "vid",
  // "IsValidVID(vid)", "gameId", "gameBundleVersion".
  SessionStartSettings(const OptString& vid, const OptString& gameId, TrackerEnvironment environment,
                       const OptString& gameBundleVersion);

  // 2x10^10 <= v < 5x10^10 or 7x10^10 <= v < 10^14; text that is not a 64-bit integer logs the
  // error "Invalid VID.".
  static bool IsValidVID(const OptString& vid);
  // The rule alone: nothing is logged.
  static bool IsValidVIDValue(std::int64_t vid);

  class Builder {
   public:
    Builder(OptString vid, OptString gameId, TrackerEnvironment environment, OptString gameBundleVersion);
    TrackerLogLevel LogLevel = TrackerLogLevel::Info;
    std::shared_ptr<SessionStartSettings> Build() const;

   private:
    OptString vid_;
    OptString gameId_;
    TrackerEnvironment environment_;
    OptString gameBundleVersion_;
  };
};

struct TransactionInfo {
  OptString TransactionId;
  OptString ReceiptData;
  OptString ReceiptSignature;
  OptString ProductId;
  OptString ItemSku;
  OptString DeveloperPayload;
  OptString PurchaseToken;

  TransactionInfo() = default;
  // An absent signature becomes the empty text.
  TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature);
  TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature,
                  OptString productId);
  TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature,
                  OptString itemSku, OptString developerPayload, OptString purchaseToken);
  TransactionInfo(OptString transactionId, OptString receiptData, OptString receiptSignature,
                  std::int64_t itemSku, OptString developerPayload, OptString purchaseToken);
};
using OptTransaction = std::optional<TransactionInfo>;

struct UATrackEventInfo {
  bool success = false;
  OptString eventName;
  OptString userData;
  std::string guid;
  std::string errorMessage;

  UATrackEventInfo() = default;
  // An absent guid is a fresh random one; an absent error message leaves the field empty.
  UATrackEventInfo(OptString eventName, OptString userData, OptString guid, bool success,
                   OptString errorMessage = std::nullopt);
};

// One event waiting for a strategy's start.
struct UAEventParams {
  std::string eventName;
  OptString currencyCode;
  double revenue = 0;
  OptTransaction transactionInfo;
  OptParameters parameters;
};

// The partner toggle: which measurement partners are switched on, text to text.
using MMPToggleConfig = std::map<std::string, std::optional<std::string>, std::less<>>;

class MMPToggleConfigResult : public core::Result<> {
 public:
  static constexpr std::string_view MMP_TOGGLE_CONFIG_KEY_ADJUST_ENABLED = "adjust_enabled";
  static constexpr std::string_view MMP_TOGGLE_CONFIG_KEY_APPSFLYER_ENABLED = "appsflyer_enabled";

  explicit MMPToggleConfigResult(MMPToggleConfig response) : response_(std::move(response)) {}
  explicit MMPToggleConfigResult(std::shared_ptr<core::ErrorInfo<>> error)
      : core::Result<>(std::move(error)) {}

  const MMPToggleConfig& Response() const { return response_; }
  std::string ToString() const override;

  // A failure with no code, `message`, no details and the exception when there is one.
  static MMPToggleConfigResult Failure(std::string message, std::exception_ptr exception = nullptr);

  // Every partner on: "adjust_enabled" and "appsflyer_enabled" "True".
  static const MMPToggleConfig& DefaultConfig();
  static const MMPToggleConfigResult& DefaultResult();

 private:
  MMPToggleConfig response_;
};

class IMMPToggleConfigAdapterBase {
 public:
  virtual ~IMMPToggleConfigAdapterBase() = default;
  virtual platform::Task<MMPToggleConfigResult> GetMMPToggleConfigAsync() = 0;
};

class SKAdConversionValueAdapterBase {
 public:
  enum class ConversionRequestResult : std::int32_t {
    Success = 0,
    NotAvailable = 1,
    ServiceError = 2,
    InternalError = 3,
    OtherError = 4,
  };
  struct ConversionConfiguration {
    bool UseVarloCv = false;
    core::TimeSpan MaxCvUpdateTimeSec{0};
    core::TimeSpan CvPollIntervalSec{0};
    std::int32_t ReservedErrorValue = 0;
    bool operator==(const ConversionConfiguration&) const = default;
  };
  struct ConversionResult {
    ConversionRequestResult Status = ConversionRequestResult::NotAvailable;
    std::int32_t ConversionValue = -1;
    bool operator==(const ConversionResult&) const = default;
  };

  virtual ~SKAdConversionValueAdapterBase() = default;
  // Absent: no configuration could be read.
  virtual platform::Task<std::optional<ConversionConfiguration>> GetConfigurationAsync() = 0;
  // Absent: the device's version could not be read.
  virtual platform::Task<std::optional<ConversionResult>> GetConversionValueAsync() = 0;
};

}  // namespace kavrik::kit::acquisition
