/*
 * Turns the JSON replies of the in-app message, consent and opt-in calls into typed records. For
 * messages, the platform is first turned into its targeting name, then each list passes through
 * ReadList to ParseIamMessagesPayload, which lets IamMessagePayload::Parse accept or drop every
 * element. The consent and opt-in readers replace missing containers with empty ones, so a gap
 * surfaces as an error result at the field that was needed. The functions keep no state between
 * calls.
 */
#include "kit/messaging/messaging_util.h"

#include "core/text/convert_invariant.h"
#include "core/text/format.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"

namespace kavrik::kit::messaging {

namespace {

using core::CollectionsUtil;

// An absent list arrives as a null pointer and becomes an empty vector, so none of the four
// message lists is required in a reply.
std::vector<IamMessagePayload> ReadList(const core::JsonObject& data, std::string_view key,
                                        const std::string& platform) {
  return MessagingUtil::ParseIamMessagesPayload(CollectionsUtil::GetList(data, key), platform);
}

}  // namespace

IamContact MessagingUtil::ParseIamContact(const core::JsonObject& reply) {
  const core::JsonObject& data = CollectionsUtil::GetDictionaryOrThrow(reply, "data");
  return IamContact(kit::Vid(CollectionsUtil::GetLongOrThrow(data, "vid")),
                    CollectionsUtil::GetStringOrThrow(data, "id"));
}

GetIamMessagesResponse MessagingUtil::ParseGetIamMessagesResponse(const core::JsonObject& reply,
                                                                  core::Platform platform) {
  const core::JsonObject& data = CollectionsUtil::GetDictionaryOrThrow(reply, "data");
  const std::string name = GetPlatformString(platform);
  auto newsFeed = ReadList(data, "newsfeed", name);
  auto newsFeedGlobal = ReadList(data, "newsfeed_global", name);
  auto inApp = ReadList(data, "iam", name);
  auto inAppGlobal = ReadList(data, "iam_global", name);
  // The constructor takes the in-app lists before the news feed ones, the reverse of the order
  // they are read in. All four have the same type, so a swap would compile and silently file
  // messages under the wrong kind.
  return GetIamMessagesResponse(std::move(inApp), std::move(inAppGlobal), std::move(newsFeed),
                                std::move(newsFeedGlobal));
}

std::vector<IamMessagePayload> MessagingUtil::ParseIamMessagesPayload(const core::JsonValue::List* list,
                                                                      const std::string& platform) {
  std::vector<IamMessagePayload> messages;
  if (list == nullptr) return messages;
  // A named constant gives both branches of the conditional below the same type and lifetime, so
  // the element is passed by reference without a copy.
  static const core::JsonObject kNotAnObject;
  for (const core::JsonValue& element : *list) {
    // A non-object element reads as an empty message, which fails on its first required key.
    const core::JsonObject* object = element.GetIf<core::JsonObject>();
    // A dropped message leaves no gap: three elements with an unreadable second give two messages,
    // so positions here do not match those in the reply.
    if (auto message = IamMessagePayload::Parse(object != nullptr ? *object : kNotAnObject, platform)) {
      messages.push_back(std::move(*message));
    }
  }
  return messages;
}

// More lenient than the contact reader: a missing list gives an empty response, and an entry such
// as {"message_id": 7} becomes message 7, not global, without metadata.
GetIamMetadataResponse MessagingUtil::ParseGetIamMetadataResponse(const core::JsonObject& reply) {
  std::vector<IamMetadataPayload> payloads;
  const core::JsonValue::List* data = CollectionsUtil::GetList(reply, "data");
  if (data == nullptr) return GetIamMetadataResponse(std::move(payloads));
  for (const core::JsonValue& element : *data) {
    const core::JsonObject* entry = element.GetIf<core::JsonObject>();
    if (entry == nullptr) continue;
    std::optional<IamMetadata> metadata;
    // Once "read_status" is present, its "lastread" is required. A missing or unreadable time
    // throws and loses the entire reply, including entries already read, while a missing count is
    // taken as 0.
    if (const core::JsonObject* status = CollectionsUtil::GetDictionary(*entry, "read_status")) {
      const core::DateTime lastRead = ReadUtcDateTime(CollectionsUtil::GetStringOrThrow(*status, "lastread"));
      metadata.emplace(CollectionsUtil::GetInt(*status, "count", 0), lastRead);
    }
    payloads.emplace_back(CollectionsUtil::GetInt(*entry, "message_id", 0),
                          CollectionsUtil::GetBool(*entry, "global", false), metadata);
  }
  return GetIamMetadataResponse(std::move(payloads));
}

core::Result<ShowOptInConsentResult, ShowOptInConsentError> MessagingUtil::ParseShouldShowConsentPrompt(
    const core::JsonObject& reply) {
  using Out = core::Result<ShowOptInConsentResult, ShowOptInConsentError>;
  // A missing "data" becomes an empty object, so it ends in the same error as a missing
  // "ask_consent".
  const core::JsonObject data = CollectionsUtil::GetDictionaryOrDefault(reply, "data");
  const auto askConsent = CollectionsUtil::GetNullableBool(data, "ask_consent", std::nullopt);
  if (!askConsent) return Out::Error(ShowOptInConsentError::InternalError, "unable to get ask_consent");
  // Only the first flag is required. {"ask_consent": true} alone gives ask, but not for double
  // consent.
  const bool askDouble =
      CollectionsUtil::GetNullableBool(data, "ask_double_consent", std::nullopt).value_or(false);
  return Out::Success(ShowOptInConsentResult(*askConsent, askDouble));
}

core::Result<OptInStatusResult, OptInStatusError> MessagingUtil::ParseOptOutResponse(
    const core::JsonObject& reply, const std::string& appId) {
  using Out = core::Result<OptInStatusResult, OptInStatusError>;
  constexpr auto kInternal = OptInStatusError::InternalError;
  const core::JsonObject data = CollectionsUtil::GetDictionaryOrDefault(reply, "data");
  const core::JsonObject global = CollectionsUtil::GetDictionaryOrDefault(data, "global");
  const auto globalOptOut = CollectionsUtil::GetNullableInt(global, "opt_out", std::nullopt);
  if (!globalOptOut) return Out::Error(kInternal, "unable to parse opt_out inside global");
  // The global opt-out wins and is settled before the app list is looked at, so this answer needs
  // no entry for appId.
  if (*globalOptOut == 1) return Out::Success(OptInStatusResult(false));
  // Entries are read in order up to the first match. One without an id fails the reply if it
  // precedes the match and goes unnoticed after it; a second entry for the same app is ignored.
  for (const core::JsonValue& element : CollectionsUtil::GetListOrDefault(data, "apps")) {
    const core::JsonObject* app = element.GetIf<core::JsonObject>();
    const core::JsonValue* id = app != nullptr ? app->Find("app_id") : nullptr;
    if (id == nullptr || id->IsNull())
      return Out::Error(kInternal, core::Format("unable to parse {0} in apps", ""));
    // The id is compared as text because appId is a string, so the reply need not send it as one.
    if (core::ConvertInvariant::ToString(*id) != appId) continue;
    const auto optOut = CollectionsUtil::GetNullableInt(*app, "opt_out", std::nullopt);
    if (!optOut)
      return Out::Error(kInternal, core::Format("unable to parse opt_out inside app_id : {0}", appId));
    // Only 1 counts as opted out: 0 gives opted in, and so would 2.
    return Out::Success(OptInStatusResult(*optOut != 1));
  }
  // An app missing from the list is an error, not a default, so the caller never takes an unknown
  // state for consent.
  return Out::Error(kInternal, core::Format("Didn't find app_id : {0} in the response.", appId));
}

std::string MessagingUtil::GetPlatformString(core::Platform platform) {
  switch (platform) {
    case core::Platform::iOS: return "ios";
    case core::Platform::Android: return "android";
    case core::Platform::Windows: return "windows";
    case core::Platform::macOS: return "mac";
    // The default also catches platforms added to the enumeration later, so the compiler may not
    // point out that a name is missing here.
    default: return "";
  }
}

core::DateTime MessagingUtil::ReadUtcDateTime(const std::string& text) {
  // Times without a designator are device-local; the client's clock runs in UTC, so the reader's
  // UTC reading is the local reading converted.
  return core::ConvertInvariant::To<core::DateTime>(std::string_view(text));
}

}  // namespace kavrik::kit::messaging
