// The ads debug menu's banner, interstitial, prestitial and several-slot rewarded panels, opened
// from the menu over the headless ads SDK: their labels, and the button states and facade ads of
// their create, show and dispose paths.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/debugmenu/vade_ui_rewarded_multiple_ad_slot_manager.h"
#include "core/device/device_info.h"
#include "debug_menu_fixture.h"

namespace kavrik::ads::debugmenu {
namespace {

using ::testing::ElementsAre;

// Group, then entry, then the slot's name and type. The type decides which panel opens, and the
// RMD name holds two slots separated by a comma. Open() relies on the entry names Main and
// Several.
constexpr const char* kSlotsConfig = R"({"ad_slots":{
  "Banner":{"Main":{"ad_slot_name":"banner_main","type":"BAN"}},
  "Interstitial":{"Main":{"ad_slot_name":"inter_main","type":"I12"}},
  "Prestitial":{"Main":{"ad_slot_name":"pre_main","type":"PRE"}},
  "Rewarded":{"Several":{"ad_slot_name":"rw_a,rw_b","type":"RMD"}},
  "Custom":{}}})";

// A model name with a capital letter, which lets the banner test see that the panel lowers it:
// "Pixel 8" is shown as "<pixel 8>".
class ModelDevice final : public core::DeviceInfoBase {
 public:
  core::DeviceText DeviceModel() override { return "Pixel 8"; }
};

// Runs the menu on a configuration and device of its own. Both are put in place after the base
// SetUp() and before a test calls Open(), so the menu is built from them.
class SlotPanelsTest : public DebugMenuTest {
 public:
  void SetUp() override {
    DebugMenuTest::SetUp();
    core::DeviceInfo::InitializeWithCustomImplementation(std::make_shared<ModelDevice>());
    platform::Resources::Instance().RegisterText(std::string(kMenuConfigText), kSlotsConfig);
  }
  void TearDown() override {
    // The device implementation is shared by the whole process, so it is taken back before the
    // base fixture is torn down.
    core::DeviceInfo::Reset();
    DebugMenuTest::TearDown();
  }
  // Opens the menu, goes through the group to its single entry and returns the panel of type T. T
  // has to be the panel that the group's type in kSlotsConfig leads to.
  template <typename T>
  T& Open(const std::string& group) {
    OpenMenu();
    Choose(group);
    Choose(group == "Rewarded" ? "Several" : "Main");
    return Panel<T>();
  }
  static std::string Label(const platform::ObjectRef<platform::TextLabel>& label) {
    return label.Get()->Text();
  }
};

TEST_F(SlotPanelsTest, TheBannerPanelNamesTheDeviceModelAndLaysItsBannerOut) {
  auto& panel = Open<VADEUIBannerManager>("Banner");
  EXPECT_EQ(Label(panel.deviceNameLabel), "Device Name: <pixel 8>");
  EXPECT_EQ(Label(panel.slotNameLabel), "banner_main");
  // Opening wrote the slot name, which created the banner and laid it out.
  ASSERT_TRUE(facade_->IsBannerAdExists("banner_main"));
  ASSERT_NE(panel.Rectangle(), nullptr);
  EXPECT_THAT(Label(panel.screenWidthLabel), ::testing::StartsWith("Screen Width: "));
  EXPECT_THAT(Label(panel.bannerHeightLabel), ::testing::StartsWith("Banner Height: "));
  // Reads the buttons anew on each call, in the order create, show, hide, dispose.
  const auto states = [&] {
    return States({panel.createButton, panel.showButton, panel.hideButton, panel.disposeButton});
  };
  // The banner exists already, yet dispose stays off until the first Show(). After that it stays
  // on, also while the banner is hidden.
  EXPECT_THAT(states(), ElementsAre(false, true, false, false));
  panel.Show();
  EXPECT_THAT(states(), ElementsAre(false, false, true, true));
  panel.Hide();
  EXPECT_THAT(states(), ElementsAre(false, true, false, true));
  panel.Dispose();
  EXPECT_FALSE(facade_->IsBannerAdExists("banner_main"));
  // Disposal returns the panel to its empty state, where creating is the only way on.
  EXPECT_THAT(states(), ElementsAre(true, false, false, false));
}

TEST_F(SlotPanelsTest, TheInterstitialAndPrestitialPanelsFollowTheirAdFromCreateToDispose) {
  struct Case {
    const char* group;
    const char* slot;
    // Returns the common base, so one loop can drive both panels. Only the existence check differs
    // by ad type, hence the second function.
    std::function<AdPanel&(SlotPanelsTest&)> open;
    std::function<bool(VADEManager&, const char*)> exists;
  } cases[] = {
      {"Interstitial", "inter_main",
       [](SlotPanelsTest& t) -> AdPanel& { return t.Open<VADEUIInterstitialManager>("Interstitial"); },
       [](VADEManager& f, const char* s) { return f.IsInterstitialAdExists(s); }},
      {"Prestitial", "pre_main",
       [](SlotPanelsTest& t) -> AdPanel& { return t.Open<VADEUIPrestitialManager>("Prestitial"); },
       [](VADEManager& f, const char* s) { return f.IsPrestitialAdExists(s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    AdPanel& panel = c.open(*this);
    const auto states = [&] {
      return States({panel.createButton, panel.precacheButton, panel.showButton, panel.disposeButton});
    };
    EXPECT_EQ(Label(panel.slotNameLabel), c.slot);
    ASSERT_TRUE(c.exists(*facade_, c.slot));
    EXPECT_THAT(states(), ElementsAre(false, true, true, true));
    // Each step uses up its button: precaching switches precache off, showing switches show off
    // too, and dispose is what remains.
    panel.Precache();
    EXPECT_THAT(states(), ElementsAre(false, false, true, true));
    panel.Show();
    EXPECT_THAT(states(), ElementsAre(false, false, false, true));
    panel.Dispose();
    EXPECT_FALSE(c.exists(*facade_, c.slot));
    EXPECT_THAT(states(), ElementsAre(true, false, false, false));
    // Going back hides the panel; a panel never leaves an ad behind it.
    panel.Create();
    // The ad was disposed above, so without a new one the hiding below would have nothing to
    // release.
    ASSERT_TRUE(c.exists(*facade_, c.slot));
    panel.GetSceneObject().SetActive(false);
    EXPECT_FALSE(c.exists(*facade_, c.slot));
    // The next case opens a menu of its own, so this one is removed first. The panel reference
    // must not be used after this line.
    platform::Engine::Instance().DestroyImmediate(*menuRoot_);
  }
}

// Unlike the single-slot panels, this one creates no ad on opening and does not release its ads
// when hidden.
TEST_F(SlotPanelsTest, TheSeveralSlotPanelGivesEachSlotARowThatKeepsItsAd) {
  auto& panel = Open<VADEUIRewardedMultipleAdSlotManager>("Rewarded");
  EXPECT_EQ(Label(panel.rewardLabel), "Reward: None");
  EXPECT_THAT(panel.slotNames, ElementsAre("rw_a", "rw_b"));
  // The panel may hold more rows than there are slots, so this asks for at least the two that are
  // read below.
  ASSERT_GE(panel.adSlots.size(), 2u);
  EXPECT_EQ(Label(panel.adSlots[0].adSlotLabel), "rw_a");
  EXPECT_EQ(Label(panel.adSlots[1].adSlotLabel), "rw_b");
  EXPECT_FALSE(facade_->IsRewardedAdExists("rw_a")) << "writing the slots creates nothing";
  // Rows and slot names share an index, so row 1 stands for rw_b.
  const auto row = [&](int i) {
    const AdSlotUI& r = panel.adSlots[static_cast<std::size_t>(i)];
    return States({r.createButton, r.precacheButton, r.showButton, r.disposeButton});
  };
  panel.CreateRewardAd(1);
  EXPECT_TRUE(facade_->IsRewardedAdExists("rw_b"));
  EXPECT_FALSE(facade_->IsRewardedAdExists("rw_a"));
  // Creating leaves show off here, while a single-slot panel offers it at once. It stays off for
  // the rest of this test.
  EXPECT_THAT(row(1), ElementsAre(false, true, false, false));
  panel.PrecacheRewardAd(1);
  EXPECT_THAT(row(1), ElementsAre(false, false, false, true));
  // Called directly while the show button is off, and the row's buttons stay as they were.
  panel.ShowRewardedAd(1);
  EXPECT_THAT(row(1), ElementsAre(false, false, false, true));
  // Hidden, the panel keeps its ads.
  panel.GetSceneObject().SetActive(false);
  // Hiding has not ended the ad, so it takes the explicit DisposeRewardedAd() below to remove it.
  EXPECT_TRUE(facade_->IsRewardedAdExists("rw_b"));
  panel.DisposeRewardedAd(1);
  EXPECT_FALSE(facade_->IsRewardedAdExists("rw_b"));
  EXPECT_THAT(row(1), ElementsAre(true, false, false, false));
  EXPECT_EQ(Label(panel.rewardLabel), "Reward: None");
  // A row past the list does nothing.
  panel.CreateRewardAd(7);
  // Index 7 lies beyond the two slot names, and the call has to return without creating an ad.
  EXPECT_FALSE(facade_->IsRewardedAdExists("rw_a"));
}

}  // namespace
}  // namespace kavrik::ads::debugmenu
