#include "kit/compliance/compliance_pin_cache.h"

#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/time_util.h"
#include "kit/common/sealed_text.h"
#include "kit/compliance/compliance_utils.h"

namespace kavrik::kit {

namespace {

using Log = core::Log<CompliancePinCache>;
constexpr std::string_view kTimestampSuffix = "_timestamp";

}  // namespace

CompliancePinCache::CompliancePinCache(std::shared_ptr<ComplianceServiceBase> service,
                                       std::shared_ptr<ServiceClientBase> client,
                                       std::shared_ptr<core::PreferencesBase> preferences,
                                       std::shared_ptr<platform::SecureKeys> keys)
    : service_(std::move(service)),
      client_(std::move(client)),
      preferences_(std::move(preferences)),
      keys_(std::move(keys)) {
  core::MultiPreconditions checks;
  checks.NotNull(service_, "service");
  checks.NotNull(client_, "client");
  checks.NotNull(preferences_, "preferences");
  checks.NotNull(keys_, "keys");
}

std::string CompliancePinCache::PinKey(std::string_view appId, const Pid& pid) {
  return core::Format("compliance_pin_{0}_{1}", appId, pid.Value());
}

std::optional<std::string> CompliancePinCache::CachedPin(const std::string& pinKey,
                                                         const std::string& timeKey,
                                                         const std::optional<Key>& key) const {
  if (!preferences_->HasKey(pinKey) || !preferences_->HasKey(timeKey)) return std::nullopt;
  Log::Trace("cached pin found, checking if expired");
  const auto cachedAt = core::TimeUtil::TimestampToDateTime(preferences_->GetLong(timeKey));
  if (cachedAt + kLifetime <= core::TimeUtil::CurrentDateTime()) return std::nullopt;
  Log::Trace("non-expired pin, recovering");
  std::optional<std::string> pin =
      key ? SealedText::Open(*key, preferences_->GetString(pinKey)) : std::nullopt;
  if (!pin) Log::Warn("the cached pin could not be deciphered or authenticated, fetching fresh");
  return pin;
}

void CompliancePinCache::Store(core::PreferencesBase& preferences, const std::string& pinKey,
                               const std::string& timeKey, const std::optional<Key>& key,
                               const std::string& pin) {
  std::optional<std::string> sealed = key ? SealedText::Seal(*key, pin) : std::nullopt;
  if (!sealed) {
    Log::Error("the pin could not be enciphered, so it is not cached");
    return;
  }
  preferences.SetString(pinKey, *sealed);
  preferences.SetLong(timeKey, core::TimeUtil::CurrentTimestamp());
  preferences.Save();
}

platform::Task<CompliancePinCache::PinTextResult> CompliancePinCache::Get(
    const std::optional<Pid>& appAuthPlayerId) {
  if (auto failure = ComplianceUtils::AuthorisationFailure(client_, appAuthPlayerId)) {
    std::string message = failure->Message;
    return platform::Task<PinTextResult>::FromResult(
        PinTextResult::Error(std::move(*failure), std::move(message)));
  }
  if (!service_ || !preferences_ || !keys_) {
    return platform::Task<PinTextResult>::FromResult(PinTextResult::Error(
        ComplianceErrorData{ComplianceErrorData::kPreconditionsCode,
                            ComplianceServiceErrorCategory::Precondition, "PreconditionFailure",
                            "The PIN cache has no service, preferences or keys."},
        "PreconditionFailure"));
  }
  const auto settings = client_->Settings();
  const std::string pinKey = PinKey(settings ? settings->VarloAppId().value_or("") : std::string(),
                                    ComplianceUtils::PlayerIdFor(*client_, appAuthPlayerId));
  const std::string timeKey = pinKey + std::string(kTimestampSuffix);
  std::optional<Key> key = keys_->Get(kKeyName);
  if (auto cached = CachedPin(pinKey, timeKey, key)) {
    return platform::Task<PinTextResult>::FromResult(PinTextResult::Success(std::move(*cached)));
  }
  Log::Trace("expired or missing cached pin, fetching fresh");
  std::shared_ptr<core::PreferencesBase> preferences = preferences_;
  return core::threading::VTaskExtensions::CallbackOrForwardErrors(
      service_->PlayerGeneratePin(appAuthPlayerId),
      [preferences, pinKey, timeKey, key](const platform::Task<ComplianceServiceBase::PinResult>& done) {
        const auto& generated = done.Result();
        if (!generated.IsSuccessful()) return PinTextResult::Error(generated.ErrorInfo());
        Log::Trace("successful pin generation, caching");
        const std::string& pin = generated.SuccessValue().Pin;
        Store(*preferences, pinKey, timeKey, key, pin);
        return PinTextResult::Success(pin);
      });
}

}  // namespace kavrik::kit
