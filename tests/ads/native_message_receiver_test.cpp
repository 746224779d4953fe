/*
 * Sends SDK callbacks as text and checks which C++ events come out of them. A message starts with
 * the hash code of a handle, which selects the ad or loader, and the fields after it depend on the
 * method. Ad messages separate their fields with colons and custom content messages with vertical
 * bars. The receiver object must exist before the first message, and an owner that has been
 * disposed is no longer found. The last test covers the Base64 decoder that custom content
 * payloads go through.
 */
#include <optional>
#include <string>
#include <vector>

#include "ads/banner_ad.h"
#include "ads/custom_content.h"
#include "ads/interstitial_ad.h"
#include "ads/prestitial_ad.h"
#include "ads/rewarded_ad.h"
#include "ads_test_fixture.h"

namespace kavrik::ads {
namespace {

using platform::HeadlessAdsSdk;

// Creates the receiver in SetUp(), because without it the messages would have no object to arrive
// at.
class NativeMessageReceiverTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    NativeInterface::CreateNativeMessageReceiver();
  }

  // The decimal text of the hash, the form in which callbacks name their target.
  static std::string Hash(const NativeHandle& handle) { return std::to_string(handle.GetHashCode()); }
};

// One raised event in a form that can be compared. Events whose arguments have no surface or stage
// leave both empty.
struct Seen {
  std::string event;
  std::optional<std::string> surface;
  std::optional<std::string> stage;
};

TEST_F(NativeMessageReceiverTest, InterstitialMessagesRaiseTheirEvents) {
  const auto ad = InterstitialAd::Create("between");
  std::vector<Seen> seen;
  // Builds a handler for the events that share InterstitialAdEventArgs. The name is captured as a
  // pointer, which is fine for the string literals passed here but would not be for a temporary.
  const auto record = [&](const char* name) {
    return [&seen, name](InterstitialAd&, const InterstitialAdEventArgs& args) {
      seen.push_back({name, args.SurfaceName(), args.Stage()});
    };
  };
  ad->AdDisplayed().Subscribe(record("displayed"));
  ad->AdClicked().Subscribe(record("clicked"));
  ad->AdDismissed().Subscribe(record("dismissed"));
  ad->AdFailedToDisplay().Subscribe(record("failedToDisplay"));
  ad->AdFailedMemoryThreshold().Subscribe(record("memory"));
  ad->AdLoaded().Subscribe([&](InterstitialAd&, const EventArgs&) { seen.push_back({"loaded", {}, {}}); });
  ad->AdSkipped().Subscribe([&](InterstitialAd&, const EventArgs&) { seen.push_back({"skipped", {}, {}}); });
  // This event hands over the ad as AdBase, so it needs a handler of its own.
  ad->AdFailedToLoad().Subscribe([&](AdBase&, const EventArgs&) {
    seen.push_back({"failedToLoad", {}, {}});
  });

  const std::string h = Hash(ad->Handle());
  // An empty surface, as in "hash:", counts as none. Extra fields are ignored, so "hash:a:b" gives
  // the surface "a". The memory message puts the stage before the surface: "hash:show:shop" is
  // stage show on surface shop.
  const struct {
    const char* method;
    std::string text;
    Seen expected;
  } cases[] = {
      {"OnInterstitialAdLoaded", h, {"loaded", {}, {}}},
      {"OnInterstitialAdDisplayed", h + ":lobby", {"displayed", "lobby", {}}},
      {"OnInterstitialAdDisplayed", h + ":", {"displayed", std::nullopt, {}}},
      {"OnInterstitialAdClicked", h + ":a:b", {"clicked", "a", {}}},
      {"OnInterstitialAdDismissed", h + ":lobby", {"dismissed", "lobby", {}}},
      {"OnInterstitialAdSkipped", h, {"skipped", {}, {}}},
      {"OnInterstitialAdFailedToDisplay", h + ":shop", {"failedToDisplay", "shop", {}}},
      {"OnInterstitialAdFailedToLoad", h, {"failedToLoad", {}, {}}},
      {"OnInterstitialAdFailedMemoryThreshold", h + ":show:shop", {"memory", "shop", "show"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.text);
    // Emptied for each row, so the size check proves that a message raises exactly one event and
    // no neighbour of it.
    seen.clear();
    HeadlessAdsSdk::SendCallback(c.method, c.text);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].event, c.expected.event);
    EXPECT_EQ(seen[0].surface, c.expected.surface);
    EXPECT_EQ(seen[0].stage, c.expected.stage);
  }
  ad->Dispose();
}

TEST_F(NativeMessageReceiverTest, RewardedDismissalCreditsOnlyTheTextOne) {
  const auto ad = RewardedAd::Create("reward");
  std::optional<RewardedAdEventArgs> last;
  ad->AdDismissedWithResult().Subscribe([&](RewardedAd&, const RewardedAdEventArgs& args) { last = args; });
  // Only the text "1" grants the credit. "true" and "11" are no errors either: the event is still
  // raised, with the credit refused.
  const struct {
    const char* credit;
    bool expected;
  } cases[] = {{"1", true}, {"0", false}, {"true", false}, {"", false}, {"11", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.credit);
    // Without this, a row that raised nothing would pass on the arguments of the row before.
    last.reset();
    HeadlessAdsSdk::SendCallback("OnRewardedAdDismissed",
                                 Hash(ad->Handle()) + ":" + c.credit + ":shop:imp-7");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->DidReceiveCredit(), c.expected);
    EXPECT_EQ(last->SurfaceName(), "shop");
    EXPECT_EQ(last->ImpressionId(), "imp-7");
  }
  ad->Dispose();
}

TEST_F(NativeMessageReceiverTest, RewardedEventsCarryTheImpressionId) {
  const auto ad = RewardedAd::Create("reward");
  std::vector<RewardedAdEventArgs> seen;
  // One handler serves three events of the same argument type and keeps copies, so seen[0] to
  // seen[2] follow the order of sending.
  const auto keep = [&](RewardedAd&, const RewardedAdEventArgs& args) { seen.push_back(args); };
  ad->AdLoaded().Subscribe(keep);
  ad->AdDisplayed().Subscribe(keep);
  ad->AdFailedMemoryThreshold().Subscribe(keep);
  const std::string h = Hash(ad->Handle());
  // The same position means different things by method: the second field is the impression id when
  // loaded, the surface when displayed and the stage for the memory event, which carries no
  // impression id at all.
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", h + ":imp-1");
  HeadlessAdsSdk::SendCallback("OnRewardedAdDisplayed", h + ":shop:imp-1");
  HeadlessAdsSdk::SendCallback("OnRewardedAdFailedMemoryThreshold", h + ":load:shop");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].SurfaceName(), std::nullopt);
  EXPECT_EQ(seen[0].ImpressionId(), "imp-1");
  EXPECT_EQ(seen[1].SurfaceName(), "shop");
  EXPECT_FALSE(seen[1].DidReceiveCredit());
  EXPECT_EQ(seen[2].Stage(), "load");
  EXPECT_EQ(seen[2].ImpressionId(), std::nullopt);
  ad->Dispose();
}

TEST_F(NativeMessageReceiverTest, BannerAndPrestitialMessages) {
  const auto banner = BannerAd::Create("bottom");
  const auto prestitial = PrestitialAd::Create("boot");
  std::vector<std::string> seen;
  banner->AdClicked().Subscribe([&](AdEventBase& sender, const EventArgs&) {
    // Handlers receive the ad object itself and not a copy.
    EXPECT_EQ(&sender, banner.get());
    seen.push_back("banner clicked");
  });
  banner->AdFailedMemoryThreshold().Subscribe([&](AdEventBase&, const AdEventArgs& args) {
    seen.push_back("banner memory " + args.Stage().value_or("-"));
  });
  prestitial->AdDismissed().Subscribe(
      [&](AdEventBase&, const EventArgs&) { seen.push_back("prestitial dismissed"); });
  prestitial->AdLoaded().Subscribe(
      [&](AdEventBase&, const EventArgs&) { seen.push_back("prestitial loaded"); });

  HeadlessAdsSdk::SendCallback("OnBannerAdClicked", Hash(banner->Handle()));
  HeadlessAdsSdk::SendCallback("OnBannerAdFailedMemoryThreshold", Hash(banner->Handle()) + ":render");
  HeadlessAdsSdk::SendCallback("OnPrestitialAdDismissed", Hash(prestitial->Handle()));
  HeadlessAdsSdk::SendCallback("OnPrestitialAdLoaded", Hash(prestitial->Handle()));
  // The hash belongs to a living ad, but a banner message is looked up among banners only, so the
  // expected list has no fifth entry.
  HeadlessAdsSdk::SendCallback("OnBannerAdClicked", Hash(prestitial->Handle()));  // not a banner
  EXPECT_EQ(seen, (std::vector<std::string>{"banner clicked", "banner memory render", "prestitial dismissed",
                                            "prestitial loaded"}));
  banner->Dispose();
  prestitial->Dispose();
}

TEST_F(NativeMessageReceiverTest, LostAdsWarnOnlyWhileLoggingIsOn) {
  const auto ad = BannerAd::Create("bottom");
  // Taken before the disposal, so that the messages name an ad that did exist.
  const std::string h = Hash(ad->Handle());
  int displayed = 0;
  ad->AdDisplayed().Subscribe([&](AdEventBase&, const EventArgs&) { ++displayed; });
  ad->Dispose();
  const std::string warning = "RaiseEventForNativeMessage() bannerAd handle not found.";

  // A late message for a disposed ad is normal and stays silent by default. With logging on, the
  // same message leaves a warning, and in neither case does the handler run.
  HeadlessAdsSdk::SendCallback("OnBannerAdDisplayed", h);
  EXPECT_FALSE(Logged(warning));
  Logger::SetEnabled(true);
  HeadlessAdsSdk::SendCallback("OnBannerAdDisplayed", h);
  EXPECT_TRUE(LoggedAs(warning, platform::LogType::Warning));
  EXPECT_EQ(displayed, 0);
}

TEST_F(NativeMessageReceiverTest, MalformedMessagesAreLoggedAndRaiseNothing) {
  const auto interstitial = InterstitialAd::Create("between");
  const auto rewarded = RewardedAd::Create("reward");
  int raised = 0;
  interstitial->AdDisplayed().Subscribe([&](InterstitialAd&, const InterstitialAdEventArgs&) { ++raised; });
  rewarded->AdDisplayed().Subscribe([&](RewardedAd&, const RewardedAdEventArgs&) { ++raised; });
  rewarded->AdDismissedWithResult().Subscribe([&](RewardedAd&, const RewardedAdEventArgs&) { ++raised; });
  // In turn: no surface field at all, a hash that is not a number, a missing impression id for the
  // displayed event and for the dismissed one, and an empty text. A bare hash is refused here,
  // while "hash:" with an empty surface is valid.
  const struct {
    const char* method;
    std::string text;
  } cases[] = {
      {"OnInterstitialAdDisplayed", Hash(interstitial->Handle())},
      {"OnInterstitialAdDisplayed", "x1:lobby"},
      {"OnRewardedAdDisplayed", Hash(rewarded->Handle()) + ":shop"},
      {"OnRewardedAdDismissed", Hash(rewarded->Handle()) + ":1:shop"},
      {"OnBannerAdClicked", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Counted anew for each row, so one message has to log exactly one error.
    const std::size_t errors = ErrorCount();
    HeadlessAdsSdk::SendCallback(c.method, c.text);
    EXPECT_EQ(ErrorCount(), errors + 1);
  }
  EXPECT_EQ(raised, 0);
  interstitial->Dispose();
  rewarded->Dispose();
}

TEST_F(NativeMessageReceiverTest, CustomContentMessages) {
  const auto loader = CustomContentLoader::Create();
  const std::string h = Hash(loader->Handle());
  std::optional<ContentLoadedEventArgs> loaded;
  std::optional<ContentLoadedEventArgs> failed;
  // Both click events write to this list, so its indices follow the order in which the messages
  // are sent.
  std::vector<ClickEventArgs> clicks;
  loader->ContentLoaded().Subscribe([&](CustomContentLoader& sender, const ContentLoadedEventArgs& args) {
    EXPECT_EQ(&sender, loader.get());
    loaded = args;
  });
  loader->ContentFailedToLoad().Subscribe(
      [&](CustomContentLoader&, const ContentLoadedEventArgs& args) { failed = args; });
  loader->HandledClick().Subscribe(
      [&](CustomContentLoader&, const ClickEventArgs& args) { clicks.push_back(args); });
  loader->FailedHandleClick().Subscribe(
      [&](CustomContentLoader&, const ClickEventArgs& args) { clicks.push_back(args); });

  // A message that ends after the slot name is complete: the event is raised with an empty list of
  // contents.
  HeadlessAdsSdk::SendCallback("OnCustomContentLoaded", h + "|home");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->adSlotName, "home");
  EXPECT_TRUE(loaded->customContents.empty());

  // "eyJhIjoxfQ==" is {"a":1}; the second item is not Base64 and is left out.
  HeadlessAdsSdk::SendCallback("OnCustomContentLoaded",
                               h + "|home|li-1:home:eyJhIjoxfQ==:extra|li-2:home:%%%");
  // An item is line item, slot and payload separated by colons, and a further part such as "extra"
  // is ignored. One bad item does not cost the others, nor the event.
  ASSERT_EQ(loaded->customContents.size(), 1u);
  const auto& content = *loaded->customContents[0];
  EXPECT_EQ(content.LineItemId(), "li-1");
  EXPECT_EQ(content.SlotName(), "home");
  EXPECT_EQ(content.JSONPayloadString(), R"({"a":1})");
  EXPECT_EQ(content.Loader(), loader);
  EXPECT_TRUE(Logged(R"({"a":1})"));

  HeadlessAdsSdk::SendCallback("OnCustomContentFailedToLoad", h + "|home|no fill");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->errorMessage, "no fill");

  HeadlessAdsSdk::SendCallback("OnHandledClick", h + "|home|li-1|https://x");
  // A handled click has exactly four fields. With a fifth the event is still raised but its slot
  // and address stay empty, so handlers must expect missing values.
  HeadlessAdsSdk::SendCallback("OnHandledClick", h + "|home|li-1|https://x|extra");
  // The failed click has the error text as its fifth field, so here five is the right number.
  HeadlessAdsSdk::SendCallback("OnFailedHandleClick", h + "|home|li-1|https://x|blocked");
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_EQ(clicks[0].urlString, "https://x");
  EXPECT_EQ(clicks[1].adSlotName, std::nullopt);
  EXPECT_EQ(clicks[1].urlString, std::nullopt);
  EXPECT_EQ(clicks[2].errorMessage, "blocked");

  // The contents are disposed and let go before the loader that delivered them.
  for (const auto& item : loaded->customContents) item->Dispose();
  loaded.reset();
  loader->Dispose();
  HeadlessAdsSdk::SendCallback("OnHandledClick", h + "|home|li-1|https://x");
  // The disposed loader is no longer found by its hash, so the count stays at 3.
  EXPECT_EQ(clicks.size(), 3u);
}

TEST(Base64Test, DecodesStrictly) {
  // The length must be a multiple of four, and padding may stand only at the end, two signs at
  // most. "TQ==" gives T as 19 and Q as 16, so the byte is 19 * 4 + 1 = 77, the letter M. An empty
  // text decodes to an empty string, which is not the same as the failure value.
  const struct {
    const char* text;
    std::optional<std::string> expected;
  } cases[] = {{"", ""},
               {"TQ==", "M"},
               {"TWE=", "Ma"},
               {"TWFu", "Man"},
               {"TWF", std::nullopt},
               {"T===", std::nullopt},
               {"TW=u", std::nullopt},
               {"!!!!", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecodeBase64(c.text), c.expected);
  }
}

}  // namespace
}  // namespace kavrik::ads
