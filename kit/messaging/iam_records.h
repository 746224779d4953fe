// The records of the in-app message channel: messages and news-feed items (IamMessagePayload),
// their read state (IamMetadata, IamMetadataPayload), the in-app contact (IamContact) and the two
// replies that carry them (GetIamMessagesResponse, GetIamMetadataResponse).
//
// IamMessagePayload::Parse reads one message object of a messages reply and keeps it only when it
// is meant for the device's platform (ParseAndCheckForPlatform); every fault in a message drops
// that message alone, with a log line, never the reply. Plain values; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_value.h"
#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"

namespace kavrik::kit::messaging {

enum class IamType : std::int32_t { InAppMessage = 0, NewsFeedItem = 1 };

inline constexpr auto kIamTypeNames = core::MakeEnumTable<IamType>(
    {{IamType::InAppMessage, "InAppMessage"}, {IamType::NewsFeedItem, "NewsFeedItem"}});
constexpr const auto& EnumNamesOf(IamType) { return kIamTypeNames; }

class IamMetadata {
 public:
  IamMetadata(int readCount, std::optional<core::DateTime> lastRead)
      : readCount_(readCount), lastRead_(lastRead) {}

  int ReadCount() const { return readCount_; }
  void SetReadCount(int value) { readCount_ = value; }
  const std::optional<core::DateTime>& LastRead() const { return lastRead_; }
  void SetLastRead(std::optional<core::DateTime> value) { lastRead_ = value; }

  friend bool operator==(const IamMetadata&, const IamMetadata&) = default;

 private:
  int readCount_ = 0;
  std::optional<core::DateTime> lastRead_;
};

class IamMetadataPayload {
 public:
  IamMetadataPayload(int messageId, bool isGlobal, std::optional<IamMetadata> metadata)
      : messageId_(messageId), isGlobal_(isGlobal), metadata_(metadata) {}

  int MessageId() const { return messageId_; }
  void SetMessageId(int value) { messageId_ = value; }
  bool IsGlobal() const { return isGlobal_; }
  void SetIsGlobal(bool value) { isGlobal_ = value; }
  const std::optional<IamMetadata>& Metadata() const { return metadata_; }
  void SetMetadata(std::optional<IamMetadata> value) { metadata_ = value; }

 private:
  int messageId_ = 0;
  bool isGlobal_ = false;
  std::optional<IamMetadata> metadata_;
};

class IamContact {
 public:
  IamContact() = default;
  IamContact(kit::Vid id, std::string channelId) : id_(id), channelId_(std::move(channelId)) {}

  kit::Vid Id() const { return id_; }
  const std::string& ChannelId() const { return channelId_; }

 private:
  kit::Vid id_;
  std::string channelId_;
};

class IamMessagePayload {
 public:
  // The message of `message` when it reads whole and is meant for `platform` (a name of
  // MessagingUtil::GetPlatformString), else nothing; the reason is logged.
  static std::optional<IamMessagePayload> Parse(const core::JsonObject& message, const std::string& platform);

  int Id() const { return id_; }
  void SetId(int value) { id_ = value; }
  IamType Type() const { return type_; }
  void SetType(IamType value) { type_ = value; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string value) { title_ = std::move(value); }
  const std::string& Content() const { return content_; }
  void SetContent(std::string value) { content_ = std::move(value); }
  const std::string& ShortTitle() const { return shortTitle_; }
  void SetShortTitle(std::string value) { shortTitle_ = std::move(value); }
  const std::string& ShortContent() const { return shortContent_; }
  void SetShortContent(std::string value) { shortContent_ = std::move(value); }
  const std::string& SendKey() const { return sendKey_; }
  void SetSendKey(std::string value) { sendKey_ = std::move(value); }
  core::DateTime CreatedTime() const { return createdTime_; }
  void SetCreatedTime(core::DateTime value) { createdTime_ = value; }
  core::DateTime EndTime() const { return endTime_; }
  void SetEndTime(core::DateTime value) { endTime_ = value; }
  int MaxViewCount() const { return maxViewCount_; }
  void SetMaxViewCount(int value) { maxViewCount_ = value; }
  int CoolDownHours() const { return coolDownHours_; }
  void SetCoolDownHours(int value) { coolDownHours_ = value; }
  int Priority() const { return priority_; }
  void SetPriority(int value) { priority_ = value; }
  bool HideMessage() const { return hideMessage_; }
  void SetHideMessage(bool value) { hideMessage_ = value; }
  const std::optional<core::JsonObject>& UserData() const { return userData_; }
  void SetUserData(std::optional<core::JsonObject> value) { userData_ = std::move(value); }
  const std::optional<core::JsonObject>& LocalizedUserData() const { return localizedUserData_; }
  void SetLocalizedUserData(std::optional<core::JsonObject> value) { localizedUserData_ = std::move(value); }
  const std::optional<IamMetadata>& Metadata() const { return metadata_; }
  void SetMetadata(std::optional<IamMetadata> value) { metadata_ = value; }

 private:
  // Finds the first "platform" entry for `platform` (or "all") and takes its priority and hide
  // flag; false when the message is not to be shown here.
  bool ParseAndCheckForPlatform(const core::JsonObject& templ, const std::string& platform);
  void ReadFields(const core::JsonObject& meta, const core::JsonObject& templ,
                  const core::JsonObject& message);

  int id_ = 0;
  IamType type_ = IamType::InAppMessage;
  std::string title_;
  std::string content_;
  std::string shortTitle_;
  std::string shortContent_;
  std::string sendKey_;
  core::DateTime createdTime_{};
  core::DateTime endTime_{};
  int maxViewCount_ = 0;
  int coolDownHours_ = 0;
  int priority_ = 0;
  bool hideMessage_ = false;
  std::optional<core::JsonObject> userData_;
  std::optional<core::JsonObject> localizedUserData_;
  std::optional<IamMetadata> metadata_;
};

using IamMessageList = std::shared_ptr<const std::vector<IamMessagePayload>>;

class GetIamMessagesResponse {
 public:
  GetIamMessagesResponse() : GetIamMessagesResponse({}, {}, {}, {}) {}
  GetIamMessagesResponse(std::vector<IamMessagePayload> inAppMessages,
                         std::vector<IamMessagePayload> inAppMessagesGlobal,
                         std::vector<IamMessagePayload> newsFeed,
                         std::vector<IamMessagePayload> newsFeedGlobal);

  const std::vector<IamMessagePayload>& InAppMessages() const { return *inAppMessages_; }
  const std::vector<IamMessagePayload>& InAppMessagesGlobal() const { return *inAppMessagesGlobal_; }
  const std::vector<IamMessagePayload>& NewsFeed() const { return *newsFeed_; }
  const std::vector<IamMessagePayload>& NewsFeedGlobal() const { return *newsFeedGlobal_; }

 private:
  IamMessageList inAppMessages_;
  IamMessageList inAppMessagesGlobal_;
  IamMessageList newsFeed_;
  IamMessageList newsFeedGlobal_;
};

class GetIamMetadataResponse {
 public:
  GetIamMetadataResponse() : GetIamMetadataResponse(std::vector<IamMetadataPayload>()) {}
  explicit GetIamMetadataResponse(std::vector<IamMetadataPayload> payloads)
      : payloads_(std::make_shared<const std::vector<IamMetadataPayload>>(std::move(payloads))) {}

  const std::vector<IamMetadataPayload>& MetaDataPayloads() const { return *payloads_; }

 private:
  std::shared_ptr<const std::vector<IamMetadataPayload>> payloads_;
};

}  // namespace kavrik::kit::messaging
