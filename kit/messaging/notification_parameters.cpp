/*
 * Turns notification records into the JSON object of a send request. The push version begins with
 * the object the basic version builds and adds its own keys, so both message kinds share one
 * layout for the template, locale and recipient. Optional parts of a message are left out when
 * unset, while the iOS options write unset texts as null.
 */
#include "kit/messaging/notification_parameters.h"

#include "core/text/format.h"

namespace kavrik::kit::messaging {

namespace {

// Keeps the key in the object when the text is unset; an empty string stays an empty string, not
// null.
core::JsonValue TextOrNull(const std::optional<std::string>& text) {
  return text ? core::JsonValue(*text) : core::JsonValue(nullptr);
}

}  // namespace

std::string_view PushNotificationPlatformWireName(PushNotificationPlatform platform) {
  switch (platform) {
    case PushNotificationPlatform::Adm: return "ADM";
    case PushNotificationPlatform::Apns: return "APNS";
    case PushNotificationPlatform::ApnsSandbox: return "APNS_SANDBOX";
    case PushNotificationPlatform::Gcm: return "GCM";
    // Catches Unknown and also a number cast to the enum that matches no enumerator.
    default: return "UNKNOWN";
  }
}

core::JsonObject BasicNotificationParameters::ToDictionary(const std::optional<Pid>& recipient) const {
  core::JsonObject object{{"template_id", templateId_}};
  if (templateParameters_) object.Set("params", *templateParameters_);
  if (locale_) object.Set("locale", *locale_);
  // The recipient's number is sent as text, not as a JSON number.
  if (recipient) object.Set("vid", core::Format("{0}", recipient->Value()));
  return object;
}

core::JsonObject PnOptionsIOS::ToDictionary() const {
  return {{"action_loc_key", TextOrNull(ActionLocKey)},
          {"badge", Badge},
          {"category", TextOrNull(Category)},
          {"mutable", Mutable},
          {"silent", Silent},
          {"sound", TextOrNull(Sound)}};
}

core::JsonObject PushNotificationParameters::ToDictionary(const std::optional<Pid>& recipient) const {
  core::JsonObject object = BasicNotificationParameters::ToDictionary(recipient);
  if (extraData_) {
    core::JsonObject extra;
    // An empty map still yields an empty "extra" object; only an unset one omits the key.
    for (const auto& [key, value] : *extraData_) extra.Set(key, value);
    object.Set("extra", std::move(extra));
  }
  if (androidOptions_) object.Set("android", androidOptions_->ToDictionary());
  if (iosOptions_) object.Set("ios", iosOptions_->ToDictionary());
  if (amazonOptions_) object.Set("amazon", amazonOptions_->ToDictionary());
  return object;
}

}  // namespace kavrik::kit::messaging
