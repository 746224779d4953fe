/*
 * Feeds JSON texts straight to the messaging parsers, with no server involved, and checks the
 * records that come out. Message builds a good message text, and the cases bend it by pasting raw
 * JSON into its parameters. A bad message inside a list is dropped and logged, whereas a reply
 * that is bad as a whole makes the parser throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/text/date_time.h"
#include "kit/messaging/messaging_util.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::messaging {
namespace {

using core::Platform;

// The text must have an object at its root, since the result of GetIf is dereferenced directly.
// Returning by value copies the object out before the temporary parsed value dies.
core::JsonObject Object(const std::string& text) {
  return *core::Json::Deserialize(text).GetIf<core::JsonObject>();
}

// A message that reads whole; `platform` and `extra` (template members) vary per case.
std::string Message(const std::string& platform = R"({"all":{}})", const std::string& extra = "",
                    const std::string& channel = "iam", const std::string& ids = R"("messageId":5)") {
  // The parts are pasted in unescaped and the closing "}}}" ends template, meta and message. An
  // `extra` may therefore close the template itself and add members to meta, as long as it leaves
  // one object open, as the "x":{ of the first test does.
  return "{" + ids + R"(,"creationTime":60,"meta":{"channel":")" + channel +
         R"(","sendkey":"k1","vars":{"a":1},"template":{"subject":"S","contents":"C","endtime":"2030-01-02T03:04:05Z",)"
         R"("cooldown":"4","max_view_count":3,"platform":)" +
         platform + extra + "}}}";
}

class MessagingRecordsTest : public testing::KitLogTest {
 protected:
  // The platform's name is the key looked up in the template's "platform" object. Amazon's name is
  // empty, so only "all" can match there.
  std::optional<IamMessagePayload> Parse(const std::string& text, Platform platform = Platform::Android) {
    return IamMessagePayload::Parse(Object(text), MessagingUtil::GetPlatformString(platform));
  }
};

TEST_F(MessagingRecordsTest, ReadsEveryFieldOfAMessage) {
  const auto message =
      Parse(Message(R"({"all":{"priority":3}})",
                    R"(,"panel_title":"st","panel_desc":"sc"},"loc_vars":{"b":"x"},)"
                    R"("read_status":{"count":2,"lastread":"2029-05-06T07:08:09+02:00"},"x":{)"));
  // An ASSERT, because all the checks below dereference the message.
  ASSERT_TRUE(message);
  EXPECT_EQ(message->Id(), 5);
  EXPECT_EQ(message->Type(), IamType::InAppMessage);
  EXPECT_EQ(message->Title(), "S");
  EXPECT_EQ(message->Content(), "C");
  EXPECT_EQ(message->ShortTitle(), "st");
  EXPECT_EQ(message->ShortContent(), "sc");
  EXPECT_EQ(message->SendKey(), "k1");
  // The creationTime of 60 counts seconds from 1970, which gives one minute past midnight.
  EXPECT_EQ(message->CreatedTime(), core::MakeDateTime(1970, 1, 1, 0, 1, 0));
  EXPECT_EQ(message->EndTime(), core::MakeDateTime(2030, 1, 2, 3, 4, 5));
  // The cooldown is the text "4" in the JSON and must still be read as a number.
  EXPECT_EQ(message->CoolDownHours(), 4);
  EXPECT_EQ(message->MaxViewCount(), 3);
  EXPECT_EQ(message->Priority(), 3);
  EXPECT_FALSE(message->HideMessage());
  ASSERT_TRUE(message->UserData());
  EXPECT_EQ(*message->UserData(), Object(R"({"a":1})"));
  ASSERT_TRUE(message->LocalizedUserData());
  EXPECT_EQ(*message->LocalizedUserData(), Object(R"({"b":"x"})"));
  ASSERT_TRUE(message->Metadata());
  EXPECT_EQ(message->Metadata()->ReadCount(), 2);
  // The offset is taken off: 07:08:09+02:00 is 05:08:09 in UTC.
  EXPECT_EQ(message->Metadata()->LastRead(), core::MakeDateTime(2029, 5, 6, 5, 8, 9));
}

TEST_F(MessagingRecordsTest, PlatformTargeting) {
  struct Case {
    const char* name;
    std::string platform;
    Platform device;
    bool kept;
    int priority;
  };
  // An entry for another platform has no say: a hidden "android" drops the message on Android
  // although "all" follows, while on iOS "all" applies and gives priority 2. An entry that isn't
  // an object is skipped, so "all":1 leaves the choice to "ios".
  const std::vector<Case> cases = {
      {"all on ios", R"({"all":{"priority":3}})", Platform::iOS, true, 3},
      {"all on amazon", R"({"all":{"priority":1}})", Platform::Amazon, true, 1},
      {"android hidden first", R"({"android":{"hide":true},"all":{}})", Platform::Android, false, 0},
      {"android hidden, ios shown", R"({"android":{"hide":true},"all":{"priority":2}})", Platform::iOS, true,
       2},
      {"amazon sees only all", R"({"android":{},"ios":{}})", Platform::Amazon, false, 0},
      {"non-object entry passed over", R"({"all":1,"ios":{"priority":7}})", Platform::iOS, true, 7},
      {"no platform object", R"("all")", Platform::iOS, false, 0},
      {"mac", R"({"mac":{"priority":4}})", Platform::macOS, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto message = Parse(Message(c.platform), c.device);
    ASSERT_EQ(message.has_value(), c.kept);
    if (message) {
      EXPECT_EQ(message->Priority(), c.priority);
      // Hidden messages are already dropped by the parser, so a message that was kept can't ask to
      // be hidden.
      EXPECT_FALSE(message->HideMessage());
    }
  }
  EXPECT_GE(CountLogs("is not for current platform"), 1U);
}

TEST_F(MessagingRecordsTest, BadMessagesAreDropped) {
  struct Case {
    const char* name;
    std::string text;
    const char* log;
  };
  // The "cooldown" and "endtime" cases repeat a key that the template already has with a good
  // value, and they work because the later one counts.
  const std::vector<Case> cases = {
      {"no ids", Message(R"({"all":{}})", "", "iam", R"("other":1)"), "IAM message parsing failed"},
      {"unknown channel", Message(R"({"all":{}})", "", "sms"), "Not a valid IAM message type sms"},
      {"cooldown not decimal", Message(R"({"all":{}},"cooldown":"4.5")"), "IAM message parsing failed"},
      {"bad end time", Message(R"({"all":{}},"endtime":"soon")"), "IAM message parsing failed"},
      {"no meta", R"({"messageId":5})", "IAM message parsing failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases expect the same log text, so the lines of the case before must go or the count
    // would exceed one.
    capture_->Clear();
    EXPECT_FALSE(Parse(c.text));
    EXPECT_EQ(CountLogs(c.log), 1U) << AllLogs();
  }
}

TEST_F(MessagingRecordsTest, IdFallsBackToUpperCaseKey) {
  // A messageId of 0 counts as absent, and the id is taken from "messageID" instead.
  const auto message = Parse(Message(R"({"all":{}})", "", "iam", R"("messageId":0,"messageID":17)"));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->Id(), 17);
}

TEST_F(MessagingRecordsTest, MessagesReplyKeepsListNotChannelAndDropsBadOnes) {
  const std::string bad = Message(R"({"all":{}},"cooldown":"x")");
  // The first item has the newsfeed channel but sits in the "iam" list. It stays in that list and
  // only its type follows the channel. Of the three items the one with cooldown "x" is lost.
  const std::string text = R"({"data":{"iam":[)" + Message(R"({"all":{}})", "", "newsfeed") + "," + bad +
                           "," + Message() + R"(],"newsfeed_global":[)" + Message() + "]}}";
  const auto reply = MessagingUtil::ParseGetIamMessagesResponse(Object(text), Platform::Android);
  ASSERT_EQ(reply.InAppMessages().size(), 2U);
  EXPECT_EQ(reply.InAppMessages()[0].Type(), IamType::NewsFeedItem);
  EXPECT_EQ(reply.InAppMessages()[1].Type(), IamType::InAppMessage);
  EXPECT_EQ(reply.NewsFeedGlobal().size(), 1U);
  EXPECT_TRUE(reply.InAppMessagesGlobal().empty());
  EXPECT_TRUE(reply.NewsFeed().empty());
}

TEST_F(MessagingRecordsTest, WholeReplyFailures) {
  EXPECT_ANY_THROW(MessagingUtil::ParseGetIamMessagesResponse(Object("{}"), Platform::iOS));
  EXPECT_ANY_THROW(MessagingUtil::ParseIamContact(Object(R"({"data":{"id":"c"}})")));
  EXPECT_ANY_THROW(MessagingUtil::ParseIamContact(Object(R"({"data":{"vid":3}})")));
  // A read_status without "lastread" fails the whole metadata reply, unlike an entry that has no
  // read_status at all.
  EXPECT_ANY_THROW(MessagingUtil::ParseGetIamMetadataResponse(
      Object(R"({"data":[{"message_id":1,"read_status":{"count":1}}]})")));
}

TEST_F(MessagingRecordsTest, ReadsContact) {
  const auto contact = MessagingUtil::ParseIamContact(Object(R"({"data":{"vid":42,"id":"ch-1"}})"));
  EXPECT_EQ(contact.Id(), Vid(std::int64_t{42}));
  EXPECT_EQ(contact.ChannelId(), "ch-1");
}

TEST_F(MessagingRecordsTest, ReadsMetadataReply) {
  // Missing data means an empty list here, while the messages parser throws on the same "{}".
  EXPECT_TRUE(MessagingUtil::ParseGetIamMetadataResponse(Object("{}")).MetaDataPayloads().empty());
  const auto reply = MessagingUtil::ParseGetIamMetadataResponse(Object(
      R"({"data":[{"message_id":9,"global":true,"read_status":{"count":4,"lastread":"2025-01-01T00:00:00Z"}},)"
      R"(7,{"message_id":3}]})"));
  const auto& payloads = reply.MetaDataPayloads();
  // Three entries give two payloads, since the bare 7 is not an object and is passed over.
  ASSERT_EQ(payloads.size(), 2U);
  EXPECT_EQ(payloads[0].MessageId(), 9);
  EXPECT_TRUE(payloads[0].IsGlobal());
  ASSERT_TRUE(payloads[0].Metadata());
  EXPECT_EQ(payloads[0].Metadata()->ReadCount(), 4);
  EXPECT_EQ(payloads[0].Metadata()->LastRead(), core::MakeDateTime(2025, 1, 1));
  EXPECT_EQ(payloads[1].MessageId(), 3);
  // An entry with only an id is accepted: it counts as not global and has no metadata.
  EXPECT_FALSE(payloads[1].IsGlobal());
  EXPECT_FALSE(payloads[1].Metadata());
}

TEST_F(MessagingRecordsTest, PlatformNames) {
  // Amazon and Web have no name of their own, so they give an empty text and not an error.
  const std::vector<std::pair<Platform, std::string>> cases = {
      {Platform::iOS, "ios"},         {Platform::Android, "android"}, {Platform::Amazon, ""},
      {Platform::Windows, "windows"}, {Platform::macOS, "mac"},       {Platform::Web, ""}};
  for (const auto& [platform, name] : cases) EXPECT_EQ(MessagingUtil::GetPlatformString(platform), name);
}

}  // namespace
}  // namespace kavrik::kit::messaging
