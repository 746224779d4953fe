#include "kit/messaging/iam_records.h"

#include <exception>

#include "core/logging/log.h"
#include "core/text/convert_invariant.h"
#include "core/text/string_util.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "kit/messaging/messaging_service.h"
#include "kit/messaging/messaging_util.h"

namespace kavrik::kit::messaging {

namespace {

using core::CollectionsUtil;
using Log = core::Log<MessagingService>;  // the service is the log source of its readers

// A count the message editor may send as text or as a number; either way a whole decimal number.
int ReadWholeNumber(const core::JsonObject& map, std::string_view key) {
  const std::string text = CollectionsUtil::GetStringOrThrow(map, key);
  const auto value = core::StringUtil::TryParseInvariant<int>(text);
  if (!value) throw core::FormatException("Input string '" + text + "' was not in a correct format.");
  return *value;
}

std::optional<core::JsonObject> OptionalObject(const core::JsonObject& map, std::string_view key) {
  const core::JsonObject* member = CollectionsUtil::GetDictionary(map, key);
  return member != nullptr ? std::optional<core::JsonObject>(*member) : std::nullopt;
}

std::optional<IamType> TypeOfChannel(const std::string& channel) {
  if (channel == "iam") return IamType::InAppMessage;
  if (channel == "newsfeed") return IamType::NewsFeedItem;
  return std::nullopt;
}

}  // namespace

std::optional<IamMessagePayload> IamMessagePayload::Parse(const core::JsonObject& message,
                                                          const std::string& platform) {
  try {
    IamMessagePayload payload;
    payload.id_ = CollectionsUtil::GetInt(message, "messageId", 0);
    if (payload.id_ == 0) payload.id_ = CollectionsUtil::GetIntOrThrow(message, "messageID");
    const core::JsonObject& meta = CollectionsUtil::GetDictionaryOrThrow(message, "meta");
    const std::string channel = CollectionsUtil::GetStringOrThrow(meta, "channel");
    const auto type = TypeOfChannel(channel);
    if (!type) {
      Log::Error("Not a valid IAM message type {0}", channel);
      return std::nullopt;
    }
    payload.type_ = *type;
    const core::JsonObject& templ = CollectionsUtil::GetDictionaryOrThrow(meta, "template");
    if (!payload.ParseAndCheckForPlatform(templ, platform)) {
      Log::Trace("IAM Message {0} with type {1} is not for current platform {2}.", payload.id_, channel,
                 platform);
      return std::nullopt;
    }
    payload.ReadFields(meta, templ, message);
    return payload;
  } catch (const std::exception&) {
    Log::Error(std::current_exception(), "IAM message parsing failed");
    return std::nullopt;
  }
}

bool IamMessagePayload::ParseAndCheckForPlatform(const core::JsonObject& templ, const std::string& platform) {
  const core::JsonObject* targets = CollectionsUtil::GetDictionary(templ, "platform");
  if (targets == nullptr) return false;
  for (const auto& [name, value] : *targets) {
    const core::JsonObject* entry = value.GetIf<core::JsonObject>();
    if (entry == nullptr || (name != "all" && name != platform)) continue;
    priority_ = CollectionsUtil::GetInt(*entry, "priority", 0);
    hideMessage_ = CollectionsUtil::GetBool(*entry, "hide", false);
    return !hideMessage_;
  }
  return false;
}

void IamMessagePayload::ReadFields(const core::JsonObject& meta, const core::JsonObject& templ,
                                   const core::JsonObject& message) {
  title_ = CollectionsUtil::GetStringOrThrow(templ, "subject");
  content_ = CollectionsUtil::GetStringOrThrow(templ, "contents");
  shortTitle_ = CollectionsUtil::GetString(templ, "panel_title", "");
  shortContent_ = CollectionsUtil::GetString(templ, "panel_desc", "");
  createdTime_ =
      core::TimeUtil::TimestampToDateTime(CollectionsUtil::GetDouble(message, "creationTime", 0.0));
  endTime_ = MessagingUtil::ReadUtcDateTime(CollectionsUtil::GetStringOrThrow(templ, "endtime"));
  coolDownHours_ = ReadWholeNumber(templ, "cooldown");
  maxViewCount_ = ReadWholeNumber(templ, "max_view_count");
  sendKey_ = CollectionsUtil::GetStringOrThrow(meta, "sendkey");
  userData_ = OptionalObject(meta, "vars");
  localizedUserData_ = OptionalObject(meta, "loc_vars");
  if (const core::JsonObject* status = CollectionsUtil::GetDictionary(meta, "read_status")) {
    std::optional<core::DateTime> lastRead;
    if (const core::JsonValue* value = status->Find("lastread"); value != nullptr && !value->IsNull()) {
      lastRead = MessagingUtil::ReadUtcDateTime(CollectionsUtil::GetStringOrThrow(*status, "lastread"));
    }
    metadata_.emplace(CollectionsUtil::GetInt(*status, "count", 0), lastRead);
  }
}

GetIamMessagesResponse::GetIamMessagesResponse(std::vector<IamMessagePayload> inAppMessages,
                                               std::vector<IamMessagePayload> inAppMessagesGlobal,
                                               std::vector<IamMessagePayload> newsFeed,
                                               std::vector<IamMessagePayload> newsFeedGlobal)
    : inAppMessages_(std::make_shared<const std::vector<IamMessagePayload>>(std::move(inAppMessages))),
      inAppMessagesGlobal_(
          std::make_shared<const std::vector<IamMessagePayload>>(std::move(inAppMessagesGlobal))),
      newsFeed_(std::make_shared<const std::vector<IamMessagePayload>>(std::move(newsFeed))),
      newsFeedGlobal_(std::make_shared<const std::vector<IamMessagePayload>>(std::move(newsFeedGlobal))) {}

}  // namespace kavrik::kit::messaging
