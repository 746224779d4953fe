/*
 * Runs the banner, interstitial, prestitial, rewarded and custom content objects against a
 * headless SDK that records the calls it receives. Most tests create an object, act on it and then
 * inspect the recorded calls by name and argument position; others read the captured log lines.
 * The lifetime rules get the most attention: one destroy call per disposed object, a warning for
 * one dropped undisposed, and no events after disposal. The rectangle tests simulate a screen
 * first, because the layout is worked out from its size and density.
 */
#include <memory>
#include <optional>
#include <string>

#include "ads/banner_ad.h"
#include "ads/custom_content.h"
#include "ads/interstitial_ad.h"
#include "ads/prestitial_ad.h"
#include "ads/rewarded_ad.h"
#include "ads_test_fixture.h"

namespace kavrik::ads {
namespace {

using platform::HeadlessAdsSdk;
using platform::JavaValue;

class AdObjectsTest : public AdsTest {};

TEST_F(AdObjectsTest, InterstitialForwardsRequestsAndDisposesOnce) {
  const auto ad = InterstitialAd::Create("between");
  const auto native = ad->Handle().NativeObject();
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(InterstitialAd::ExistingInterstitials().Get(ad->Handle()), ad);
  EXPECT_FALSE(ad->Available());
  ad->Precache();
  EXPECT_FALSE(ad->Available());  // loading is the SDK's
  // Availability is the SDK's state, so the test sets it by hand; Precache alone does not change
  // it.
  Sdk().SetAvailable(native, true);
  EXPECT_TRUE(ad->Available());
  ad->Show("lobby");
  EXPECT_FALSE(ad->Available());
  // The ad is no longer available here, yet Show is still forwarded. Without a surface name the
  // argument is a Java null, not an empty string.
  ad->Show();
  const auto shows = Sdk().CallsOf("showInterstitialAd");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0].args[1], JavaValue(std::string("lobby")));
  EXPECT_EQ(shows[1].args[1], JavaValue(nullptr));

  // The second Dispose must not send a second destroy call, and the ad leaves the registry so that
  // later messages cannot find it.
  ad->Dispose();
  ad->Dispose();
  EXPECT_EQ(Sdk().CallsOf("destroyInterstitialAd").size(), 1u);
  EXPECT_FALSE(InterstitialAd::ExistingInterstitials().ContainsKey(ad->Handle()));
  ad->Precache();  // still forwarded with the old handle
  // Two calls: one made before Dispose and one after it.
  EXPECT_EQ(Sdk().CallsOf("precacheInterstitialAd").size(), 2u);
}

TEST_F(AdObjectsTest, LateCallbackAfterDisposeRaisesNothing) {
  // The receiver must exist, or the callback below would have no route to the ad and a count of 0
  // would prove nothing.
  NativeInterface::CreateNativeMessageReceiver();
  const auto ad = PrestitialAd::Create("boot");
  int loaded = 0;
  ad->AdLoaded().Subscribe([&](AdEventBase&, const EventArgs&) { ++loaded; });
  ad->Dispose();
  // Native messages name an ad by the hash code of its handle, written as text.
  HeadlessAdsSdk::SendCallback("OnPrestitialAdLoaded", std::to_string(ad->Handle().GetHashCode()));
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(Sdk().CallsOf("destroyPrestitialAd").size(), 1u);
}

// Without a slot no native object is made, and the calls that follow must stop on the C++ side, so
// the recorded list stays empty.
TEST_F(AdObjectsTest, NoSlotNoNativeAd) {
  const auto ad = RewardedAd::Create(std::nullopt);
  EXPECT_EQ(ad->Handle().NativeObject(), nullptr);
  EXPECT_FALSE(ad->Available());
  ad->Show("shop");
  ad->Dispose();
  EXPECT_TRUE(Sdk().Calls().empty());
}

TEST_F(AdObjectsTest, PrestitialShowsOnlyThroughTheSdkReadiness) {
  const auto ad = PrestitialAd::Create("boot");
  int displayed = 0;
  ad->AdDisplayed().Subscribe([&](AdEventBase&, const EventArgs&) { ++displayed; });
  ad->Show();
  // Show asks the SDK and raises nothing itself; the displayed event has to come from an SDK
  // callback.
  EXPECT_EQ(displayed, 0);
  EXPECT_EQ(Sdk().CallsOf("showIfAvailable").size(), 1u);
  ad->Dispose();
}

TEST_F(AdObjectsTest, RewardedTrackingCallsPassTheSurface) {
  const auto ad = RewardedAd::Create("reward");
  ad->DidPrompt();
  ad->DidPromptAccept("shop");
  ad->DidSurface("shop");
  ad->DidSurfaceClick("shop");
  ad->DidNotOfferAd();
  // The static result has to be set before OfferImageUrl is called, since the headless SDK answers
  // from it.
  Sdk().SetStaticResult("getOfferImageURL", std::string("https://img"));
  EXPECT_EQ(ad->OfferImageUrl(), "https://img");
  EXPECT_EQ(Sdk().CallsOf("didPrompt").at(0).args[1], JavaValue(nullptr));
  EXPECT_EQ(Sdk().CallsOf("didPromptAccept").at(0).args[1], JavaValue(std::string("shop")));
  EXPECT_EQ(Sdk().CallsOf("didSurfaceClick").size(), 1u);
  EXPECT_EQ(ObjectAt(Sdk().CallsOf("didNotOfferAd").at(0), 0), ad->Handle().NativeObject());
  ad->Dispose();
}

// Each case drops the returned pointer at once, so the ad dies inside makeAndDrop. This also
// relies on the registry of existing ads not keeping an ad alive, as otherwise no warning would
// appear.
TEST_F(AdObjectsTest, UndisposedAdsWarnWhenTheyDie) {
  Logger::SetEnabled(true);
  const struct {
    const char* name;
    std::function<void()> makeAndDrop;
    const char* warning;
  } cases[] = {
      {"interstitial", [] { (void)InterstitialAd::Create("a"); },
       "Dispose() has not been called.  This InterstitialAd object is leaking."},
      {"prestitial", [] { (void)PrestitialAd::Create("a"); },
       "Dispose() has not been called.  This PrestitialAd object is leaking."},
      {"rewarded", [] { (void)RewardedAd::Create("a"); },
       "Dispose() has not been called.  This RewardedAd object is leaking."},
      {"banner", [] { (void)BannerAd::Create("a"); },
       "Dispose() has not been called.  This BannerAd object is leaking."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that an earlier ad's line cannot satisfy this one.
    lines_.clear();
    c.makeAndDrop();
    EXPECT_TRUE(LoggedAs(c.warning, platform::LogType::Warning));
  }
  lines_.clear();
  // The counter-case: an ad disposed before it dies leaves no line, even with logging on.
  InterstitialAd::Create("a")->Dispose();
  EXPECT_TRUE(lines_.empty());
  // A leaked ad's native counterpart is not destroyed.
  EXPECT_TRUE(Sdk().CallsOf("destroyBannerAd").empty());
}

// A null position keeps the previous rectangle, so the second Show still sends 10, 20, 300, 50.
// The rectangle travels as arguments 2 to 5; the first Show, made before any position was set,
// sends 0 for x.
TEST_F(AdObjectsTest, BannerShowsTheLastPosition) {
  const auto banner = BannerAd::Create("bottom");
  banner->Show();
  banner->SetPosition(10, 20, 300, 50);
  banner->SetPosition(nullptr);
  banner->Show();
  banner->Hide();
  const auto shows = Sdk().CallsOf("showBannerAd");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0].args[2], JavaValue(std::int32_t{0}));
  EXPECT_EQ(shows[1].args[2], JavaValue(std::int32_t{10}));
  EXPECT_EQ(shows[1].args[5], JavaValue(std::int32_t{50}));
  EXPECT_TRUE(Logged("show Banner x 10 y 20 w 300 h 50"));
  EXPECT_EQ(Sdk().CallsOf("hide").size(), 1u);
  const auto creates = Sdk().CallsOf("createBannerView");
  EXPECT_EQ(creates.at(0).args[2], JavaValue(std::int32_t{-1}));

  Logger::SetEnabled(true);
  banner->SetPosition(nullptr);
  EXPECT_TRUE(Logged("SetPosition() of Banner Ad for bottom given null bannerRectangle."));
  banner->Dispose();
}

class BannerRectangleTest : public AdsTest {};

// The phone case has scale 3, so a 320 x 50 banner becomes 960 x 150, centred at (1080 - 960) / 2
// = 60 with its top at 1920 - 150 = 1770. The tablet case has scale 2 and a 728 x 90 banner: 1456
// x 180 at x 72. On the narrow phone 320 x 2 = 640 exceeds the screen, so the width is cut to 600
// and x is 0; the middle is (1000 - 100) / 2 = 450.
TEST_F(BannerRectangleTest, LaysOutTheStandardBanner) {
  const struct {
    const char* name;
    int width, height;
    float dpi;
    BannerRectangle::BannerPosition position;
    int x, y, w, h;
  } cases[] = {
      {"phone bottom", 1080, 1920, 420, BannerRectangle::BannerPosition::Bottom, 60, 1770, 960, 150},
      {"tablet top", 1600, 2560, 320, BannerRectangle::BannerPosition::Top, 72, 0, 1456, 180},
      {"narrow phone middle", 600, 1000, 300, BannerRectangle::BannerPosition::Middle, 0, 450, 600, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Screen::Instance().SimulateDevice(c.width, c.height, c.dpi);
    BannerRectangle rectangle;
    rectangle.CalculateDimensions(c.position, false);
    EXPECT_EQ(rectangle.X(), c.x);
    EXPECT_EQ(rectangle.Y(), c.y);
    EXPECT_EQ(rectangle.Width(), c.w);
    EXPECT_EQ(rectangle.Height(), c.h);
  }
}

TEST_F(BannerRectangleTest, SafeAreaOffsets) {
  // The safe area runs from 40 px above the bottom edge to 80 px below the top (y counts up).
  platform::Screen::Instance().SimulateDevice(1080, 1920, 420, platform::Rect{0, 40, 1080, 1800});
  BannerRectangle rectangle(BannerRectangle::BannerPosition::Top);
  // This overload uses the position given to the constructor, while the later call passes its own.
  rectangle.CalculateDimensions(true);
  // The expected offsets, 120 and 80, are larger than the bare gaps of 80 and 40 px. Y follows the
  // offsets: 120 at the top, and 1920 - 150 - 80 = 1690 at the bottom.
  EXPECT_EQ(rectangle.SafeAreaTopOffset(), 120);
  EXPECT_EQ(rectangle.SafeAreaBottomOffset(), 80);
  EXPECT_EQ(rectangle.Y(), 120);
  rectangle.CalculateDimensions(BannerRectangle::BannerPosition::Bottom, true);
  EXPECT_EQ(rectangle.Y(), 1920 - 150 - 80);
  EXPECT_TRUE(Logged("CalculateDimensions Banner X 60 Y 1690"));
  EXPECT_EQ(rectangle.ToString(),
            "BannerRectangle: \nScreen DPI: 420 screen size : (w = 1080, h = 1920) screen size in points: "
            "(w = 1080, h = 1920)\nRectangle: (X = 60, Y = 1690, Width = 960, Height = 150)");
}

// The density limits are inclusive upper bounds: 120 still gives 0.75 and 121 moves on to 1.0;
// above 480 the factor is 4.0.
TEST_F(BannerRectangleTest, ScaleFactorSteps) {
  const struct {
    float dpi;
    float scale;
  } cases[] = {{100, 0.75f}, {120, 0.75f}, {121, 1.0f}, {240, 1.5f}, {320, 2.0f}, {480, 3.0f}, {481, 4.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    platform::Screen::Instance().SimulateDevice(1080, 1920, c.dpi);
    EXPECT_EQ(BannerRectangle().AndroidScreenScaleFactor(), c.scale);
  }
  // 1280 x 720 at 120 dpi is a 12-inch screen: a tablet.
  platform::Screen::Instance().SimulateDevice(1280, 720, 120);
  EXPECT_TRUE(BannerRectangle::IsTablet());
  // The same pixels at 300 dpi measure about 4.9 inches across the diagonal, so density and not
  // resolution decides.
  platform::Screen::Instance().SimulateDevice(1280, 720, 300);
  EXPECT_FALSE(BannerRectangle::IsTablet());
}

}  // namespace
}  // namespace kavrik::ads

namespace kavrik::ads {
namespace {

class CustomContentTest : public AdsTest {};

// The loader and its items are disposed separately. Disposing the loader twice sends one destroy
// call and leaves the item usable, and the item is then destroyed under its own id, li-1.
TEST_F(CustomContentTest, ItemsAreDestroyedOnceAndOutliveTheirLoader) {
  const auto loader = CustomContentLoader::Create();
  loader->loadCustomContent("home");
  EXPECT_EQ(loader->SlotName(), "home");
  const auto load = Sdk().CallsOf("loadCustomContent").at(0);
  EXPECT_EQ(ObjectAt(load, 1), loader->Handle().NativeObject());
  EXPECT_EQ(load.args[2], JavaValue(std::string("home")));

  auto args = loader->CreateCustomContent("1|home|li-1:home:e30=");
  ASSERT_EQ(args.customContents.size(), 1u);
  auto& item = *args.customContents[0];
  item.TrackDisplayed();
  item.TrackAndHandleClicked("https://x");
  loader->Dispose();
  loader->Dispose();
  EXPECT_EQ(Sdk().CallsOf("destroyCustomContentLoader").size(), 1u);
  EXPECT_TRUE(Sdk().CallsOf("destroyCustomContent").empty());  // the loader leaves its items alone
  item.Dispose();
  item.Dispose();
  const auto destroyed = Sdk().CallsOf("destroyCustomContent");
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0].args[0], JavaValue(std::string("li-1")));
  EXPECT_EQ(Sdk().CallsOf("trackAndHandleClickedCustomContent").at(0).args,
            (platform::JavaArgs{std::string("li-1"), std::string("https://x")}));
}

TEST_F(CustomContentTest, UndisposedItemWarns) {
  Logger::SetEnabled(true);
  // The args in the inner block own the item, so the item dies undisposed at the closing brace,
  // before the warning is looked for.
  const auto loader = CustomContentLoader::Create();
  { auto args = loader->CreateCustomContent("1|home|li-1:home:e30="); }
  EXPECT_TRUE(LoggedAs("Dispose() has not been called. The Custom Content object is leaking.",
                       platform::LogType::Warning));
  loader->Dispose();
}

}  // namespace
}  // namespace kavrik::ads
