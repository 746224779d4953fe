/*
 * Drives the headless ads SDK by class name, method name and argument list, the way a Java bridge
 * is called, and checks its answers. A test gets a class or object from the SDK and hands it back
 * to CallStatic or CallMethod. State left by one call or setter is read by a later call, so the
 * order of lines within a test matters. Each test makes its own SDK, so nothing carries over
 * between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ads/headless_ads_sdk.h"
#include "platform/java/java_bridge.h"

namespace kavrik::platform {
namespace {

// Joins the two parts as they are and adds no dot, so the separator has to be part of kPackage.
std::string Qualified(std::string_view name) {
  return std::string(HeadlessAdsSdk::kPackage) + std::string(name);
}

TEST(HeadlessAdsSdkTest, RejectsUnknownMethodsAndMistypedArguments) {
  HeadlessAdsSdk sdk;
  const auto helper = sdk.FindClass(Qualified("MirelHelper"));
  ASSERT_NE(helper, nullptr);
  const auto activity = sdk.CurrentActivity();
  // Arguments must match in number and exact type: in the last row the int64 value 1 would fit an
  // int, yet the call is still refused instead of being narrowed.
  const struct {
    const char* name;
    const char* method;
    JavaArgs args;
  } cases[] = {
      {"unknown method", "startAds", {}},
      {"int for a text", "setEnvironment", {std::int32_t{1}}},
      {"missing argument", "createBannerView", {activity, std::string("slot"), std::int32_t{1}}},
      {"long for an int", "showBannerAd", {activity, activity, std::int64_t{1}, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(sdk.CallStatic(*helper, c.method, c.args), std::runtime_error);
  }
  EXPECT_NO_THROW(sdk.CallStatic(*helper, "setEnvironment", {nullptr}));  // Java null fits a String
  EXPECT_EQ(sdk.FindClass("org.other.MirelHelper"), nullptr);
  EXPECT_EQ(sdk.NewObject(Qualified("Unknown"), {}), nullptr);
}

TEST(HeadlessAdsSdkTest, ObjectsSessionAndAvailability) {
  HeadlessAdsSdk sdk;
  // Set before the ad is made, so that its hashCode below answers -42; a negative value also shows
  // that the sign is kept.
  sdk.SetNextHashCodes({-42});
  const auto helper = sdk.FindClass(Qualified("MirelHelper"));
  const JavaValue made =
      sdk.CallStatic(*helper, "createRewardedAd", {sdk.CurrentActivity(), std::string("r")});
  // std::get throws if the call returned another kind of value, so this also checks that an object
  // came back.
  const auto ad = std::get<std::shared_ptr<JavaObject>>(made);
  EXPECT_EQ(ad->ClassName(), "RewardedAd");
  EXPECT_EQ(sdk.CallMethod(*ad, "hashCode", {}), JavaValue(std::int32_t{-42}));
  EXPECT_EQ(sdk.CallStatic(*helper, "isAvailable", {ad}), JavaValue(false));
  sdk.SetAvailable(ad, true);
  EXPECT_EQ(sdk.CallStatic(*helper, "isAvailable", {ad}), JavaValue(true));
  // Showing uses the ad up: availability goes from true back to false without another
  // SetAvailable. The null in third place is accepted.
  sdk.CallStatic(*helper, "showRewardedAd", {ad, sdk.CurrentActivity(), nullptr});
  EXPECT_EQ(sdk.CallStatic(*helper, "isAvailable", {ad}), JavaValue(false));

  EXPECT_EQ(sdk.CallStatic(*helper, "isStarted", {}), JavaValue(false));
  sdk.CallStatic(*helper, "pause", {sdk.CurrentActivity()});
  EXPECT_EQ(sdk.CallStatic(*helper, "isPaused", {}), JavaValue(true));
  sdk.SetStaticResult("version", std::string("9"));
  EXPECT_EQ(sdk.CallStatic(*helper, "version", {}), JavaValue(std::string("9")));
  // Calls are recorded by method name: one before SetAvailable, one after it and one after the
  // show make three.
  EXPECT_EQ(sdk.CallsOf("isAvailable").size(), 3u);

  sdk.SetHelperClassAvailable(false);
  EXPECT_EQ(sdk.FindClass(Qualified("MirelHelper")), nullptr);
  sdk.SetActivityAvailable(false);
  EXPECT_EQ(sdk.CurrentActivity(), nullptr);
}

TEST(HeadlessAdsSdkTest, VexpAttributesAnswerKeyExists) {
  HeadlessAdsSdk sdk;
  const auto vexp = sdk.NewObject(Qualified("VexpContext"), {});
  ASSERT_NE(vexp, nullptr);
  sdk.CallMethod(*vexp, "addAttribute", {std::string("name"), std::string("x")});
  EXPECT_EQ(sdk.CallMethod(*vexp, "keyExists", {std::string("name")}), JavaValue(true));
  sdk.CallMethod(*vexp, "removeAttribute", {std::string("name")});
  EXPECT_EQ(sdk.CallMethod(*vexp, "keyExists", {std::string("name")}), JavaValue(false));
}

}  // namespace
}  // namespace kavrik::platform
