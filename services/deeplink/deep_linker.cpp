/*
 * Funnels attribution events, notification payloads and direct calls into SetDeepLinkParams, which
 * builds the link object, stores it and then raises the received event. An attribution record is
 * first turned into a JSON object and tried as a direct link, then as a nested click event, then
 * as a first-install referral. The referral path writes a link type into the parameters and
 * re-enters through SetDeepLinkParams. Each link's constructor decides whether it is ready, so a
 * stored link may still be unusable, which HasActiveDeepLink checks.
 */
#include "services/deeplink/deep_linker.h"

#include <utility>

#include "app/util/dictionary_extensions.h"
#include "core/json/json.h"
#include "core/logging/log.h"
#include "game/model/game_services.h"
#include "platform/attribution/attribution_sdk.h"

namespace kavrik::services::deeplink {

namespace {

using Log = core::Log<DeepLinker>;

// The function-local static is built on first use, so it does not depend on the initialization
// order of other globals.
std::unique_ptr<DeepLinker>& InstanceSlot() {
  static std::unique_ptr<DeepLinker> instance;
  return instance;
}

// Masking happens here, before formatting, so callers can hand over the raw parameters.
std::string Printed(const core::JsonObject& params, std::string_view header) {
  return app::DictionaryExtensions::Printed(MaskedForLog(params), header);
}

// The attribution SDK hands values over as texts; a text that holds a JSON object is a map.
core::JsonObject ParamsOf(const platform::AttributionData& data) {
  core::JsonObject params;
  for (const auto& [key, value] : data) {
    if (!value) {
      params.Set(key, nullptr);
      continue;
    }
    // Only text whose first character is a brace is parsed, so an id such as "12345" stays text.
    // Text that starts with a brace but yields no object is also kept as it came.
    core::JsonValue nested =
        value->empty() || value->front() != '{' ? core::JsonValue() : core::Json::Deserialize(*value);
    if (nested.GetIf<core::JsonObject>()) {
      params.Set(key, std::move(nested));
    } else {
      params.Set(key, *value);
    }
  }
  return params;
}

// Text is returned without JSON quotes, because the id check would reject them.
std::string TextOf(const core::JsonValue& value) {
  if (const auto* text = value.GetIf<std::string>()) return *text;
  std::string out;
  core::AppendJsonText(out, value);
  return out;
}

}  // namespace

// The source asks the game model each time it is called, so the id is the one known when an
// invitation is consumed, not when this object is built.
DeepLinker::DeepLinker() : ownUserId_([] { return game::model::GameServices::Instance().MyUserId(); }) {}

DeepLinker& DeepLinker::Instance() {
  // The constructor is private, so std::make_unique could not reach it.
  if (!InstanceSlot()) InstanceSlot().reset(new DeepLinker());
  return *InstanceSlot();
}

// References taken from Instance before this call dangle. The next Instance call starts with no
// active link and no remembered notification id.
void DeepLinker::ResetForTests() { InstanceSlot().reset(); }

bool DeepLinker::HasActiveDeepLink() const {
  // A promo link whose request is still running counts as active, since it is marked consumed only
  // when the answer is handled.
  return activeDeepLink_ && !activeDeepLink_->IsConsumed() && activeDeepLink_->IsReady();
}

void DeepLinker::SetDeepLinkParams(const std::optional<core::JsonObject>& params) {
  if (!params || params->empty()) return;
  Log::Info("{0}", Printed(*params, "[DeepLinker]::SetDeepLinkParams: Received Deep Link Parameters:"));
  const core::JsonValue* linkType = params->Find(DeepLinkKey::LinkType);
  const std::string* text = linkType ? linkType->GetIf<std::string>() : nullptr;
  // Only a text value can name the type. Without a recognized one the active link stays and no
  // event is raised.
  const std::optional<DeepLinkType> type = text ? core::EnumParse<DeepLinkType>(*text, true) : std::nullopt;
  if (!type) return;
  Log::Info("[DeepLinker]:: DeepLinkType:{0}", core::EnumName(*type));
  switch (*type) {
    case DeepLinkType::Navigation: activeDeepLink_ = std::make_shared<NavigationDeepLink>(*params); break;
    case DeepLinkType::Promo: activeDeepLink_ = std::make_shared<PromoDeepLink>(*params); break;
    case DeepLinkType::Referral:
      // The link gets its own copy of the id source, so a later SetOwnUserIdSource affects only
      // links built after it.
      activeDeepLink_ = std::make_shared<InviteDeepLink>(*params, ownUserId_);
      break;
    default: break;
  }
  // Raised after the assignment, so a listener that reads ActiveDeepLink already sees the new
  // link.
  onDeepLinkReceived_.Raise();
}

void DeepLinker::OnAppsFlyerDeeplinkEvent(const void* /*sender*/, const std::any& eventArgs) {
  // The pointer form of any_cast gives null for an empty or differently typed record instead of
  // throwing.
  const auto* args = std::any_cast<platform::DeepLinkEventArgs>(&eventArgs);
  if (!args) {
    Log::Warn("[DeepLinker]::OnAppsFlyerDeeplinkEvent deepLinkEventArgs is null!");
    return;
  }
  if (args->status == platform::DeepLinkStatus::NOT_FOUND) {
    Log::Warn("[DeepLinker]::OnAppsFlyerDeeplinkEvent NOT_FOUND");
    return;
  }
  if (args->status != platform::DeepLinkStatus::FOUND) {
    Log::Warn("[DeepLinker]::OnAppsFlyerDeeplinkEvent Error");
    return;
  }
  if (!args->deepLink) return;
  core::JsonObject params = ParamsOf(*args->deepLink);
  Log::Info("[DeepLinker]::OnAppsFlyerDeeplinkEvent FOUND deep link!\n{0}\n{1}",
            args->isDeferred ? "This is a deferred deep link" : "This is a direct deep link",
            Printed(params, "PARAMS:"));
  // The presence of the key decides, not its value: a link type that SetDeepLinkParams rejects
  // does not fall through to the branches below.
  if (params.Contains(DeepLinkKey::LinkType)) {
    Log::Info("[DeepLinker]::OnAppsFlyerDeeplinkEvent: Found {0}", DeepLinkKey::LinkType);
    SetDeepLinkParams(params);
    return;
  }
  if (const core::JsonValue* click = params.Find(DeepLinkKey::AfAdditionalParams)) {
    if (const auto* inner = click->GetIf<core::JsonObject>()) {
      Log::Info("[DeepLinker]::OnAppsFlyerDeeplinkEvent: Found AfAdditionalParams => click_event");
      SetDeepLinkParams(*inner);
      return;
    }
  }
  if (const core::JsonValue* referrer = params.Find("deep_link_sub1")) {
    // A copy, because referrer points into params, which is moved away below.
    const std::string id = TextOf(*referrer);
    Log::Info("[DeepLinker]::OnAppsFlyerDeeplinkEvent: Maybe first install. Referer Id found. => {0}", id);
    InjectFirstInstallParams(id, std::move(params));
    return;
  }
  Log::Info("[DeepLinker]::OnAppsFlyerDeeplinkEvent: Not Found deep link parameter key.");
}

void DeepLinker::InjectFirstInstallParams(const std::string& refererId, core::JsonObject params) {
  if (!IsReferrerIdAvailable(refererId)) return;
  // InviteDeepLink later reads the inviter from "deep_link_sub1" in these same parameters, so only
  // the type has to be added.
  params.Set(std::string(DeepLinkKey::LinkType), std::string(ToString(DeepLinkType::Referral)));
  SetDeepLinkParams(params);
}

bool DeepLinker::IsReferrerIdAvailable(const std::string& referrer) {
  if (referrer.empty()) {
    Log::Info("[DeepLinker]::IsReferrerIdAvailable: Not Available");
    return false;
  }
  // Uses the same conversion as InviteDeepLink, so an id accepted here also converts there. For
  // example, "77" passes, "0" is refused below and "77x" is logged as an error.
  const IdConversion converted = ToInt64(core::JsonValue(referrer));
  if (!converted.value) {
    Log::Error("[DeepLinker]::IsReferrerIdAvailable: {0}", converted.error);
    return false;
  }
  if (*converted.value == 0) {
    Log::Info("[DeepLinker]::IsReferrerIdAvailable: Not Available");
    return false;
  }
  Log::Info("[DeepLinker]::IsReferrerIdAvailable: is Available => ReferrerId={0}", *converted.value);
  return true;
}

void DeepLinker::OnLocalNotificationPayloadReceived(const std::string& notificationId,
                                                    const std::string& payload) {
  Log::Info("[DeepLinker]::OnLocalNotificationPayloadReceived Id: {0} Payload: {1}", notificationId, payload);
  if (notificationId.empty() || payload.empty() || notificationId == processedLocalNotificationIdentifier_)
    return;
  const core::JsonValue parsed = core::Json::Deserialize(payload);
  const auto* params = parsed.GetIf<core::JsonObject>();
  if (!params) return;
  Log::Info("[DeepLinker]::OnLocalNotificationPayloadReceived Processing Local Notification Id: {0}",
            notificationId);
  SetDeepLinkParams(*params);
  // Reached only when the payload was a JSON object, so a malformed payload does not use up its
  // notification id.
  processedLocalNotificationIdentifier_ = notificationId;
}

}  // namespace kavrik::services::deeplink
