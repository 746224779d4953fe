// The ads debug menu's panels: the rewarded panel's show protocol, credit and offer image (from a
// loopback HTTP server), the impression data screen and the custom content panel.
#include <gmock/gmock.h>

#include "ads/debugmenu/vade_ui_custom_content_manager.h"
#include "ads/debugmenu/vade_ui_rewarded_manager.h"
#include "debug_menu_fixture.h"
#include "platform/render/jpeg.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/web/http_pump.h"
#include "tests/net/web_test_server.h"

namespace kavrik::ads::debugmenu {
namespace {

using platform::JavaValue;
using ::testing::ElementsAre;

// Shared steps for tests of the rewarded panel, opened on the slot "rewarded_default" of the test
// config. Callbacks meant for its ad must start with that ad's hash code.
class RewardedPanelTest : public DebugMenuTest {
 protected:
  // The two choices walk down the list: the first opens the group, the second picks the entry
  // inside it. Choose() steps two frames after a press, so the inner list is there before the
  // second lookup.
  VADEUIRewardedManager& OpenRewarded() {
    OpenMenu();
    Choose("Rewarded");
    Choose("Default");
    return Panel<VADEUIRewardedManager>();
  }
  // Looked up anew on each call because the hash belongs to the current ad object. The ad for the
  // slot must already exist, since the result is dereferenced.
  std::string Hash() const {
    return std::to_string(facade_->GetRewardedAd("rewarded_default")->Handle().GetHashCode());
  }
  // Steps frames until the offer image request has ended (bounded).
  void UntilNoRequestRuns() {
    // The request needs real time while the engine needs frames, so each round sleeps 2 ms and
    // then steps once. That allows at least one second in total (500 x 2 ms). Reaching the limit
    // is not reported here; the caller's checks have to notice it.
    for (int i = 0; i < 500 && platform::HttpPump::Instance().ActiveCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    // Two more frames let the code waiting for the request handle its result.
    Frames(2);
  }
};

TEST_F(RewardedPanelTest, ShowTellsTheSurfaceThreeTimesOnlyWhileTheSwitchIsOn) {
  const struct {
    const char* name;
    bool surfaceNames;
    JavaValue surface;
  } cases[] = {
      {"switch on", true, JavaValue(std::string("rewarded_default_SHOW_BUTTON"))},
      {"switch off", false, JavaValue(nullptr)},
  };
  auto& panel = OpenRewarded();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::KeyValueStore::Instance().SetInt("VADE.SurfaceNameEnabled", c.surfaceNames ? 1 : 0);
    panel.Create();
    // Create() makes SDK calls of its own, so the record is cleared here to leave just what Show()
    // sends.
    Sdk().ClearCalls();
    panel.Show();
    std::vector<std::string> order;
    for (const auto& call : Sdk().Calls()) {
      order.push_back(call.method);
      // The surface is the last argument of all three calls. With the switch off it is passed as
      // null, not left out.
      EXPECT_EQ(call.args.back(), c.surface) << call.method;
    }
    // The order matters: both notifications must reach the SDK before the ad is shown.
    EXPECT_THAT(order, ElementsAre("didPromptAccept", "didSurfaceClick", "showRewardedAd"));
    // After Show() the ad can only be disposed of; creating, precaching and showing are all
    // locked.
    EXPECT_THAT(States({panel.createButton, panel.precacheButton, panel.showButton, panel.disposeButton}),
                ElementsAre(false, false, false, true));
  }
}

TEST_F(RewardedPanelTest, AValidatedCreditOfThePanelsSlotShowsTheReward) {
  auto& panel = OpenRewarded();
  Commons::ShowAutomationDialog = false;
  // Sends availability and then success for one impression. A success reaches callbacks only if
  // the credit was validated first, so for the panel's own slot the panel has to call Validate()
  // between the two.
  const auto credit = [](const std::string& impression, const std::string& slot) {
    HeadlessAdsSdk::SendCallback(
        "OnCreditAvailable",
        R"({"impressionId":")" + impression + R"(","slotName":")" + slot + R"(","surfaceName":"shop"})");
    HeadlessAdsSdk::SendCallback("OnValidationSuccess", R"({"impressionId":")" + impression +
                                                            R"(","reward":{"type":"chips","value":"500"}})");
  };
  // The foreign slot goes first, while the label and the toasts are still untouched, so any
  // reaction to it would show.
  credit("other-1", "another_slot");
  EXPECT_EQ(panel.rewardLabel.Get()->Text(), "Reward: None");
  EXPECT_TRUE(UIToastManager::Instance()->Messages().empty());
  EXPECT_FALSE(UIToastManager::Instance()->IsToasting());
  credit("i1", "rewarded_default");
  EXPECT_EQ(panel.rewardLabel.Get()->Text(), "Reward: chips = 500");
  EXPECT_EQ(ToastText(), "Credit Validation adSlot rewarded_default for surface shop Success: chips = 500");

  // Events of another slot's ad are ignored too.
  facade_->CreateRewardedAd("another_slot");
  const auto other = std::to_string(facade_->GetRewardedAd("another_slot")->Handle().GetHashCode());
  // Lines from earlier steps are dropped so that the next two checks see just the clicks. The two
  // payloads differ in the hash alone: the other ad's click must not be logged by the panel, its
  // own must be.
  lines_.clear();
  HeadlessAdsSdk::SendCallback("OnRewardedAdClicked", other + ":shop:imp");
  EXPECT_FALSE(Logged("VADEUIRewardedManager: HandleAdClicked Ad clicked. At surface: 'shop'"));
  HeadlessAdsSdk::SendCallback("OnRewardedAdClicked", Hash() + ":shop:imp");
  EXPECT_TRUE(Logged("VADEUIRewardedManager: HandleAdClicked Ad clicked. At surface: 'shop'"));
}

TEST_F(RewardedPanelTest, TheOfferImageComesFromTheWebAndAFailureIsToasted) {
  platform::Texture2D picture(4, 2);
  const auto jpeg = platform::EncodeToJpg(picture);
  // The handler refers to jpeg, which is declared earlier and so outlives the server.
  tests::WebTestServer server([&](const tests::RecordedRequest&) {
    tests::TestReply reply;
    reply.body.assign(jpeg.begin(), jpeg.end());
    reply.headers["Content-Type"] = "image/jpeg";
    return reply;
  });
  auto& panel = OpenRewarded();
  const std::string url = server.BaseUrl() + "/offer.jpg";
  // The address has to be set before the loaded callback, because that callback is what makes the
  // panel ask for the image.
  Sdk().SetStaticResult("getOfferImageURL", JavaValue(url));
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", Hash() + ":imp");
  UntilNoRequestRuns();
  ASSERT_EQ(server.RequestCount(), 1u);
  auto* hud = panel.brandedHud.Get();
  EXPECT_TRUE(hud->GetSceneObject().ActiveSelf());
  ASSERT_NE(hud->GetSprite(), nullptr);
  // The sprite takes its width from the downloaded picture, which was made 4 by 2.
  EXPECT_EQ(hud->GetSprite()->Size().x, 4.0f);
  EXPECT_EQ(hud->GetSprite()->Pivot().x, 0.0f);
  EXPECT_TRUE(panel.dismissHudButton.Get()->Interactable());
  // Dismissing hides the image and also disables the dismiss button itself, so it is available
  // only while there is something to dismiss.
  panel.dismissHudButton.Get()->Press();
  EXPECT_FALSE(hud->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(panel.dismissHudButton.Get()->Interactable());

  // A port nobody listens on.
  const std::string unreachable = "http://127.0.0.1:1/offer.jpg";
  Sdk().SetStaticResult("getOfferImageURL", JavaValue(unreachable));
  UIDialogManager::Instance()->okButton.Get()->Press();
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", Hash() + ":imp");
  UntilNoRequestRuns();
  const std::string line =
      "Retrieve Image URL " + unreachable + ". Error: Cannot connect to destination host";
  // The same text must be both logged and toasted, and after the failure the image stays hidden
  // with its dismiss button disabled.
  EXPECT_TRUE(Logged(line));
  EXPECT_EQ(ToastText(), line);
  EXPECT_FALSE(hud->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(panel.dismissHudButton.Get()->Interactable());
}

TEST_F(DebugMenuTest, TheImpressionScreenReadsTheRevenueRecordOfItsKind) {
  // Revenue is printed in scientific form with six decimals and an exponent of at least three
  // digits, so 1234.5 becomes 1.2345 x 10^3, written "1.234500E+003".
  EXPECT_EQ(VADEUIImpressionDataManager::FormatRevenue(0.001), "1.000000E-003");
  EXPECT_EQ(VADEUIImpressionDataManager::FormatRevenue(1234.5), "1.234500E+003");
  auto& prefs = platform::KeyValueStore::Instance();
  // Each preference maps an impression ID to a string that itself holds JSON, hence the escaped
  // quotes; reading a record takes two parses.
  prefs.SetString("bannerRevenueData", R"({"b1":"{\"revenue\":0.5,\"currencyType\":\"EUR\"}"})");
  prefs.SetString("fullScreenRevenueData", R"({"f1":"{\"revenue\":0.001,\"currencyType\":\"USD\"}"})");
  const struct {
    const char* name;
    bool banner;
    const char* id;
    std::optional<double> revenue;
  } cases[] = {
      {"banner record", true, "b1", 0.5},
      {"full-screen record", false, "f1", 0.001},
      {"banner panel, full-screen id", true, "f1", std::nullopt},
      {"older impression", false, "f0", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The static flag picks which of the two preferences is searched. "f1" exists only among the
    // full-screen records, so looking it up as a banner finds nothing.
    VADEUIImpressionDataManager::isBanner = c.banner;
    const auto record = VADEUIImpressionDataManager::RetrieveRevenueData(std::string(c.id));
    ASSERT_EQ(record.has_value(), c.revenue.has_value());
    if (record) {
      EXPECT_DOUBLE_EQ(record->revenue, *c.revenue);
    }
  }

  OpenMenu();
  auto& screen = Panel<VADEUIImpressionDataManager>();
  // The SDK supplies the impression ID but no revenue; the screen uses "f1" to find the amount and
  // currency in the stored records.
  Sdk().SetStaticResult("getLastFullScreenImpressionDetails",
                        JavaValue(std::string(R"({"impressionId":"f1","slotName":"rewarded_default"})")));
  VADEUIImpressionDataManager::isBanner = false;
  menu_->OnImpressionDataButtonPressed();
  EXPECT_EQ(screen.impressionIdInputField.Get()->Text(), "f1");
  EXPECT_EQ(screen.revenueInputField.Get()->Text(), "1.000000E-003");
  EXPECT_EQ(screen.currencyTypeInputField.Get()->Text(), "USD");
  screen.SetRevenueData(std::string("f0"));  // an older impression: the fields stay
  EXPECT_EQ(screen.revenueInputField.Get()->Text(), "1.000000E-003");
  menu_->OnImpressionDataButtonPressed();

  // With no details from the SDK the next press empties the ID and revenue fields, unlike the
  // unknown ID above, which leaves the old values standing.
  Sdk().SetStaticResult("getLastFullScreenImpressionDetails", JavaValue(nullptr));
  menu_->OnImpressionDataButtonPressed();
  EXPECT_EQ(screen.impressionIdInputField.Get()->Text(), "");
  EXPECT_EQ(screen.revenueInputField.Get()->Text(), "");
}

TEST_F(DebugMenuTest, TheCustomContentPanelListsLineItemsAndReportsClicksOnTheChosenOne) {
  OpenMenu();
  // Showing the "CC" entry for "home" must create the loader, which the assertion below confirms
  // before its hash is taken.
  menu_->displayAdd(std::string("CC"), std::string("home"));
  auto& panel = Panel<VADEUICustomContentManager>();
  ASSERT_TRUE(facade_->IsCustomContentExists("home"));
  const auto hash = std::to_string(facade_->GetCustomContentLoader("home")->Handle().GetHashCode());

  // Fields are separated by "|" here because ":" already divides the parts of a line item. With no
  // items after the slot name the list is present but empty, and the caption falls back to
  // "(Unknown)".
  HeadlessAdsSdk::SendCallback("OnCustomContentLoaded", hash + "|home");
  EXPECT_EQ(panel.slotsItemPanel.backButton.Get()->Caption()->Text(), "< (Unknown)");
  ASSERT_TRUE(panel.slotsItemPanel.lineItemCells.has_value());
  EXPECT_TRUE(panel.slotsItemPanel.lineItemCells->empty());

  // "eyJuIjoxfQ==" is {"n":1}, "eyJuIjoyfQ==" {"n":2}, "eyJuIjozfQ==" {"n":3}.
  HeadlessAdsSdk::SendCallback(
      "OnCustomContentLoaded",
      hash + "|home|li-1:home:eyJuIjoxfQ==|li-2:home:eyJuIjoyfQ==|li-3:home:eyJuIjozfQ==");
  ASSERT_EQ(panel.slotsItemPanel.lineItemCells->size(), 3u);
  EXPECT_EQ(panel.slotsItemPanel.backButton.Get()->Caption()->Text(), "< home");
  // The label shows the line item's own ID, while the cell's id is its zero-based position, so the
  // third cell has "2".
  auto* third = (*panel.slotsItemPanel.lineItemCells)[2].Get();
  EXPECT_EQ(third->primaryLabel.Get()->Text(), "Line item: li-3");
  EXPECT_EQ(third->id, "2");

  panel.slotsItemPanel.urlInputField.Get()->SetText("https://example.org/offer?token=abc123");
  panel.URLTrackButtonPushed();  // no item chosen yet: nothing
  EXPECT_TRUE(Sdk().CallsOf("trackClickedCustomContent").empty());
  // Pressing the cell chooses the item and shows its decoded text, here {"n":3}.
  ASSERT_TRUE(third->GetSceneObject().GetComponent<platform::Button>()->Press());
  EXPECT_EQ(panel.linteItemJSONPanel.jsonLabel.Get()->Text(), R"({"n":3})");
  panel.URLTrackButtonPushed();
  panel.URLHandleButtonPushed();
  // One call of each kind shows that the push before any choice sent nothing, and that handling
  // goes through its own SDK method without adding a second plain tracking call.
  ASSERT_EQ(Sdk().CallsOf("trackClickedCustomContent").size(), 1u);
  ASSERT_EQ(Sdk().CallsOf("trackAndHandleClickedCustomContent").size(), 1u);
  const auto tracked = Sdk().CallsOf("trackClickedCustomContent")[0].args;
  // The values are searched for anywhere among the arguments, so the test does not depend on their
  // positions.
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), JavaValue(std::string("li-3"))), tracked.end());
  EXPECT_NE(std::find(tracked.begin(), tracked.end(),
                      JavaValue(std::string("https://example.org/offer?token=abc123"))),
            tracked.end());
  // The log lines go through the masking rule; the SDK gets the address whole.
  EXPECT_TRUE(Logged("tracking: https://example.org/offer?token=***"));
  EXPECT_TRUE(Logged("handling: https://example.org/offer?token=***"));

  // Going back drops the chosen item, so another push sends nothing and the count stays at one.
  panel.LineItemJSONPanelBackButtonPushed();
  panel.URLTrackButtonPushed();
  EXPECT_EQ(Sdk().CallsOf("trackClickedCustomContent").size(), 1u);

  // The third field of the failure payload is the message, which the toast shows after its fixed
  // prefix.
  HeadlessAdsSdk::SendCallback("OnCustomContentFailedToLoad", hash + "|home|no fill");
  EXPECT_EQ(ToastText(), "Error message: no fill");
}

}  // namespace
}  // namespace kavrik::ads::debugmenu
