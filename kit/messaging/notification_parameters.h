// The records a message send is made of: the template of a push notification, e-mail or
// app-to-user message (BasicNotificationParameters), the push-only extras and per-store options
// (PushNotificationParameters, PnOptionsAndroid, PnOptionsAmazon, PnOptionsIOS), and the push
// platforms a device token belongs to.
//
// ToDictionary gives the request object of one message; with a recipient it also names the
// recipient ("vid"), as a batch send needs. Immutable once built; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_value.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"

namespace kavrik::kit::messaging {

// The numbers are written out, so reordering the enumerators does not change the value each one
// has as an integer.
enum class PushNotificationPlatform : std::int32_t {
  Unknown = 0,
  Adm = 1,
  Apns = 2,
  ApnsSandbox = 3,
  Gcm = 4
};

// These are the enumerator spellings, not the service's: ApnsSandbox is "ApnsSandbox" here but
// "APNS_SANDBOX" from PushNotificationPlatformWireName. A new platform needs an entry in both.
inline constexpr auto kPushNotificationPlatformNames =
    core::MakeEnumTable<PushNotificationPlatform>({{PushNotificationPlatform::Unknown, "Unknown"},
                                                   {PushNotificationPlatform::Adm, "Adm"},
                                                   {PushNotificationPlatform::Apns, "Apns"},
                                                   {PushNotificationPlatform::ApnsSandbox, "ApnsSandbox"},
                                                   {PushNotificationPlatform::Gcm, "Gcm"}});
// The argument only selects the overload by its type; its value is ignored and the whole table is
// returned.
constexpr const auto& EnumNamesOf(PushNotificationPlatform) { return kPushNotificationPlatformNames; }
// The platform as the service names it: "ADM", "APNS", "APNS_SANDBOX", "GCM" ("UNKNOWN").
std::string_view PushNotificationPlatformWireName(PushNotificationPlatform platform);

// Base of the push record and usable by itself for other messages. Pass it by reference or
// pointer: copying a push record into a BasicNotificationParameters drops the push fields, and
// ToDictionary then gives only the basic keys.
class BasicNotificationParameters {
 public:
  // Collects the fields through chained setters. A setter replaces the earlier value, and passing
  // nullopt to an optional one clears it again.
  class Builder {
   public:
    explicit Builder(int templateId) : templateId_(templateId) {}
    Builder& TemplateId(int value) {
      templateId_ = value;
      return *this;
    }
    Builder& TemplateParameters(std::optional<core::JsonObject> value) {
      templateParameters_ = std::move(value);
      return *this;
    }
    Builder& Locale(std::optional<std::string> value) {
      locale_ = std::move(value);
      return *this;
    }
    // Copies the fields instead of moving them out, so the builder can be changed and built again
    // without touching records it already made.
    BasicNotificationParameters Build() const { return {templateId_, templateParameters_, locale_}; }

   private:
    int templateId_;
    std::optional<core::JsonObject> templateParameters_;
    std::optional<std::string> locale_;
  };

  BasicNotificationParameters(int templateId, std::optional<core::JsonObject> templateParameters,
                              std::optional<std::string> locale)
      : templateId_(templateId),
        templateParameters_(std::move(templateParameters)),
        locale_(std::move(locale)) {}
  // Lets a push record be deleted through a pointer to this base.
  virtual ~BasicNotificationParameters() = default;

  int TemplateId() const { return templateId_; }
  // The reference points into this record and must not outlive it.
  const std::optional<core::JsonObject>& TemplateParameters() const { return templateParameters_; }
  const std::optional<std::string>& Locale() const { return locale_; }

  // A default argument comes from the static type of the call, not from the override that runs, so
  // the default here and in the derived class must stay the same.
  virtual core::JsonObject ToDictionary(const std::optional<Pid>& recipient = std::nullopt) const;

 private:
  int templateId_;
  std::optional<core::JsonObject> templateParameters_;
  std::optional<std::string> locale_;
};

// The collapse key is written even when empty; to send no Android options, leave the whole struct
// unset in the push record.
struct PnOptionsAndroid {
  std::string CollapseKey;
  core::JsonObject ToDictionary() const { return {{"collapse_key", CollapseKey}}; }
};

// The Amazon counterpart, with the same rule: an empty key is still written.
struct PnOptionsAmazon {
  std::string ConsolidationKey;
  core::JsonObject ToDictionary() const { return {{"consolidation_key", ConsolidationKey}}; }
};

// Badge, Mutable and Silent have no unset state, so a default record sends badge 0 and false for
// both flags.
struct PnOptionsIOS {
  std::optional<std::string> ActionLocKey;
  int Badge = 0;
  std::optional<std::string> Category;
  bool Mutable = false;
  bool Silent = false;
  std::optional<std::string> Sound;
  // All six keys, an unset text as null.
  core::JsonObject ToDictionary() const;
};

class PushNotificationParameters final : public BasicNotificationParameters {
 public:
  using ExtraMap = std::map<std::string, std::string>;

  // Wraps the basic builder rather than deriving from it, so the shared setters return this type
  // and a chain such as Locale followed by ExtraData still compiles.
  class Builder {
   public:
    explicit Builder(int templateId) : basic_(templateId) {}
    Builder& TemplateId(int value) {
      basic_.TemplateId(value);
      return *this;
    }
    Builder& TemplateParameters(std::optional<core::JsonObject> value) {
      basic_.TemplateParameters(std::move(value));
      return *this;
    }
    Builder& Locale(std::optional<std::string> value) {
      basic_.Locale(std::move(value));
      return *this;
    }
    Builder& ExtraData(std::optional<ExtraMap> value) {
      extraData_ = std::move(value);
      return *this;
    }
    Builder& AmazonOptions(std::optional<PnOptionsAmazon> value) {
      amazon_ = std::move(value);
      return *this;
    }
    Builder& AndroidOptions(std::optional<PnOptionsAndroid> value) {
      android_ = std::move(value);
      return *this;
    }
    Builder& IOSOptions(std::optional<PnOptionsIOS> value) {
      ios_ = std::move(value);
      return *this;
    }
    // The argument order is Amazon, Android, iOS, as in the constructor; ToDictionary writes them
    // in another order, by key.
    PushNotificationParameters Build() const { return {basic_.Build(), extraData_, amazon_, android_, ios_}; }

   private:
    BasicNotificationParameters::Builder basic_;
    std::optional<ExtraMap> extraData_;
    std::optional<PnOptionsAmazon> amazon_;
    std::optional<PnOptionsAndroid> android_;
    std::optional<PnOptionsIOS> ios_;
  };

  // The basic part is copied from a finished record, which is how Build joins the two builders'
  // results.
  PushNotificationParameters(const BasicNotificationParameters& basic, std::optional<ExtraMap> extraData,
                             std::optional<PnOptionsAmazon> amazonOptions,
                             std::optional<PnOptionsAndroid> androidOptions,
                             std::optional<PnOptionsIOS> iosOptions)
      : BasicNotificationParameters(basic),
        extraData_(std::move(extraData)),
        amazonOptions_(std::move(amazonOptions)),
        androidOptions_(std::move(androidOptions)),
        iosOptions_(std::move(iosOptions)) {}

  const std::optional<ExtraMap>& ExtraData() const { return extraData_; }
  const std::optional<PnOptionsAmazon>& AmazonOptions() const { return amazonOptions_; }
  const std::optional<PnOptionsAndroid>& AndroidOptions() const { return androidOptions_; }
  const std::optional<PnOptionsIOS>& IOSOptions() const { return iosOptions_; }

  // Called through a base reference, this override still runs and adds the push keys.
  core::JsonObject ToDictionary(const std::optional<Pid>& recipient = std::nullopt) const override;

 private:
  // Unset and empty differ: an unset map leaves "extra" out of the request, an empty one sends an
  // empty object.
  std::optional<ExtraMap> extraData_;
  std::optional<PnOptionsAmazon> amazonOptions_;
  std::optional<PnOptionsAndroid> androidOptions_;
  std::optional<PnOptionsIOS> iosOptions_;
};

}  // namespace kavrik::kit::messaging
