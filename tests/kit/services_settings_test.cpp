#include "kit/common/services_settings.h"

#include <gtest/gtest.h>

#include <chrono>

#include "kit/common/data_object.h"
#include "kit/common/identifiers.h"
#include "kit/common/service_exceptions.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit {
namespace {

using testing::KitLogTest;
using Env = VarloServicesEnvironment;

class ServicesSettingsTest : public KitLogTest {};

TEST_F(ServicesSettingsTest, BuilderWithoutUrlTakesTheEnvironmentsUrl) {
  for (Env env : {Env::Production, Env::Staging, Env::Internal}) {
    SCOPED_TRACE(std::string(ToString(env)));
    auto settings = ServicesSettings::Builder().SetVarloAppId("app").SetVarloServicesEnvironment(env).Build();
    EXPECT_EQ(settings->VarloServiceUrl(), ServicesSettings::UrlOf(env));
    EXPECT_EQ(settings->VarloServiceUrl().rfind("https://", 0), 0u);
    EXPECT_EQ(settings->VarloServiceUrl().back(), '/');
    EXPECT_EQ(settings->ServiceTimeoutTimeSpan(), std::chrono::seconds(10));
    EXPECT_EQ(settings->MinimumCompressionLength(), 512u);
  }
  EXPECT_EQ(CountLogs("does not match"), 0u);
}

TEST_F(ServicesSettingsTest, CustomUrlIsKeptAndWarnedUnlessAllowed) {
  auto warned = ServicesSettings::Builder().SetVarloAppId("app").SetVarloServiceUrl("http://x/").Build();
  EXPECT_EQ(warned->VarloServiceUrl(), "http://x/");
  EXPECT_EQ(CountLogs("ServiceSettings.Build(): VarloServiceUrl=http://x/ does not match Production."), 1u);
  capture_->Clear();
  auto allowed = ServicesSettings::Builder()
                     .SetVarloAppId("app")
                     .SetVarloServiceUrl("http://x/")
                     .SetAllowCustomServiceUrl(true)
                     .Build();
  EXPECT_EQ(allowed->VarloServiceUrl(), "http://x/");
  EXPECT_EQ(CountLogs("does not match"), 0u);
}

TEST_F(ServicesSettingsTest, CopyingBuilderDropsAllowNullHttpResponses) {
  auto original = ServicesSettings::Builder()
                      .SetVarloAppId("app")
                      .SetAllowNullHttpResponses(true)
                      .SetMinimumCompressionLength(std::nullopt)
                      .SetServiceTimeoutTimeSpan(std::chrono::seconds(3))
                      .Build();
  ASSERT_TRUE(original->AllowNullHttpResponses());
  auto copy = ServicesSettings::Builder(*original).Build();
  EXPECT_FALSE(copy->AllowNullHttpResponses());
  EXPECT_EQ(copy->VarloAppId(), "app");
  EXPECT_EQ(copy->MinimumCompressionLength(), std::nullopt);
  EXPECT_FLOAT_EQ(copy->ServiceTimeout(), 3.0f);
  EXPECT_TRUE(
      ServicesSettings::Builder(*original).SetAllowNullHttpResponses(true).Build()->AllowNullHttpResponses());
}

TEST_F(ServicesSettingsTest, NegativeTimeoutAndMissingAppIdStillBuild) {
  auto settings = ServicesSettings::Builder().SetServiceTimeoutTimeSpan(-std::chrono::seconds(1)).Build();
  EXPECT_LT(settings->ServiceTimeoutTimeSpan(), core::TimeSpan::zero());
  EXPECT_EQ(settings->VarloAppId(), std::nullopt);
  EXPECT_EQ(CountLogs("ServiceTimeoutTimeSpan is negative."), 1u);
  EXPECT_EQ(CountLogs("ServicesSettings.VarloAppId"), 1u);
}

TEST_F(ServicesSettingsTest, ConstructorKeepsDefaultStateOnBadArguments) {
  const ServicesSettings empty;
  EXPECT_EQ(empty.MinimumCompressionLength(), 512u);
  EXPECT_EQ(empty.ServiceTimeoutTimeSpan(), core::TimeSpan::zero());
  EXPECT_TRUE(empty.VarloServiceUrl().empty());
  EXPECT_FALSE(empty.AllowNullHttpResponses());

  ServicesSettings bad(std::string("app"), std::string(ServicesSettings::UrlOf(Env::Staging)), -1.0f, 100,
                       Env::Staging);
  EXPECT_EQ(bad.VarloAppId(), std::nullopt);
  EXPECT_EQ(bad.MinimumCompressionLength(), 512u);
  EXPECT_EQ(bad.VarloServicesEnvironment(), Env::Production);
  EXPECT_EQ(CountLogs("serviceTimeout >= 0f"), 1u);

  ServicesSettings good(std::string("app"), std::string("http://custom/"), 2.5f, 100, Env::Staging);
  EXPECT_EQ(good.VarloAppId(), "app");
  EXPECT_FLOAT_EQ(good.ServiceTimeout(), 2.5f);
  EXPECT_EQ(good.MinimumCompressionLength(), 100u);
  EXPECT_EQ(CountLogs("ServiceSettings(): VarloServiceUrl=http://custom/ does not match Staging."), 1u);
}

class IdentifiersTest : public KitLogTest {};

TEST_F(IdentifiersTest, VidAndPidFromTextAndNumbers) {
  struct Case {
    const char* text;
    std::int64_t value;
    const char* logged;
  };
  const Case cases[] = {{"abc", 0, "unable to parse 'abc' as long"},
                        {"0", 0, "vid > 0"},
                        {"-5", 0, "vid > 0"},
                        {"42", 42, nullptr},
                        {"9223372036854775807", 9223372036854775807, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    capture_->Clear();
    const Vid vid(c.text);
    EXPECT_EQ(vid.Value(), c.value);
    EXPECT_EQ(vid.ToString(), std::to_string(c.value));
    EXPECT_EQ(CountLogs("Precondition Failed!"), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(CountLogs(c.logged), 1u);
    }
  }
  capture_->Clear();
  EXPECT_EQ(Pid(std::int64_t{0}).Value(), 0);
  EXPECT_EQ(CountLogs("pid > 0"), 1u);
  EXPECT_EQ(Pid(std::int64_t{7}).ToVid(), Vid(std::int64_t{7}));
  EXPECT_EQ(Pid::FromVid(Vid(std::int64_t{9})).Value(), 9);
}

TEST_F(IdentifiersTest, ComparisonsAndHashes) {
  const Vid a(std::int64_t{1}), b(std::int64_t{2});
  EXPECT_TRUE(a < b && b > a && a <= a && a >= a && a != b);
  EXPECT_EQ(std::hash<Vid>{}(a), std::hash<std::int64_t>{}(1));
  const Snuid x(std::string("abc")), y(std::string("abd"));
  EXPECT_TRUE(x < y && x != y && x == Snuid(std::string("abc")));
  EXPECT_EQ(std::hash<Snuid>{}(Snuid()), 0u);
  EXPECT_EQ(std::hash<Snuid>{}(x), std::hash<std::string>{}("abc"));
}

TEST_F(IdentifiersTest, SnuidRejectsEmptyZeroAndOne) {
  struct Case {
    std::optional<std::string> text;
    const char* printed;
  };
  const Case cases[] = {{std::string("0"), "not set"},
                        {std::string("1"), "not set"},
                        {std::string(""), "not set"},
                        {std::nullopt, "not set"},
                        {std::string("10"), "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<null>"));
    const Snuid snuid(c.text);
    EXPECT_EQ(snuid.ToString(), c.printed);
    EXPECT_EQ(snuid.HasValue(), std::string(c.printed) != "not set");
  }
  EXPECT_EQ(CountLogs("'0' is invalid Snuid"), 1u);
  EXPECT_EQ(CountLogs("'1' is invalid Snuid"), 1u);
}

TEST_F(IdentifiersTest, InfoTexts) {
  EXPECT_EQ((PidInfo{Snid::Facebook, Pid(std::int64_t{5})}.ToString()), "snid = Facebook, pid = 5");
  EXPECT_EQ((VidInfo{Snid::VarloLogin, Vid(std::int64_t{6})}.ToString()), "snid = VarloLogin, vid = 6");
  EXPECT_EQ((VidInfo{static_cast<Snid>(47), Vid()}.ToString()), "snid = 47, vid = 0");
}

TEST(DataObjectTest, RotateSequenceAndDictionaryEquality) {
  EXPECT_EQ(DataObject::RotateBits(0x80000001u, 1), 0x00000003u);
  EXPECT_EQ(DataObject::RotateBits(0x12345678u, 32), 0x12345678u);
  EXPECT_EQ(DataObject::RotateBits(0x12345678u, 36), DataObject::RotateBits(0x12345678u, 4));
  const std::vector<int> a{1, 2, 3}, b{1, 2, 3}, c{1, 2}, d{1, 2, 4};
  EXPECT_TRUE(DataObject::SequenceEqual(a, b));
  EXPECT_FALSE(DataObject::SequenceEqual(a, c));
  EXPECT_FALSE(DataObject::SequenceEqual(a, d));
  EXPECT_TRUE(DataObject::SequenceEqual(a, d, [](int x, int y) { return (x < 3) == (y < 3); }));
  const std::map<std::string, int> m1{{"a", 1}}, m2{{"a", 1}}, m3{{"a", 2}}, m4{{"b", 1}};
  EXPECT_TRUE(DataObject::DictionaryEqual(&m1, &m1));
  EXPECT_TRUE(DataObject::DictionaryEqual(&m1, &m2));
  EXPECT_FALSE(DataObject::DictionaryEqual(&m1, &m3));
  EXPECT_FALSE(DataObject::DictionaryEqual(&m1, &m4));
  const std::map<std::string, int>* none = nullptr;
  EXPECT_FALSE(DataObject::DictionaryEqual(&m1, none));
}

TEST(ServiceExceptionsTest, Messages) {
  EXPECT_STREQ(ServiceException("pbr.auth", "bad").what(), "Service error: pbr.auth - bad");
  EXPECT_STREQ(ConnectException(net::WebError::NoDns, "no host", 7).what(),
               "Failed to connect to server: NoDns, error code: 7, message: no host");
}

}  // namespace
}  // namespace kavrik::kit
