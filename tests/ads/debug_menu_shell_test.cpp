// The ads debug menu's shell: the slot list, custom slots kept across restarts, toasts and dialogs
// on the engine clock, and the settings screen with its stored choices.
#include <gmock/gmock.h>

#include "ads/debugmenu/vade_ui_rewarded_manager.h"
#include "ads/debugmenu/vade_ui_settings_manager.h"
#include "debug_menu_fixture.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

namespace kavrik::ads::debugmenu {
namespace {

using ::testing::ElementsAre;

// Walks down the menu one level at a time and back up once. ElementsAre checks order as well as
// count, so an entry that should have been skipped fails the test just as a missing one does.
TEST_F(DebugMenuTest, TheListSkipsIosEntriesLaysCellsOutAndOpensTheSlotsPanel) {
  OpenMenu();
  EXPECT_THAT(Entries(), ElementsAre("Rewarded", "Custom"));
  const auto cells = Cells();
  // An assertion, because both cells are indexed right below.
  ASSERT_EQ(cells.size(), 2u);
  auto& first = platform::RectTransform::Of(cells[0]->GetSceneObject());
  auto& second = platform::RectTransform::Of(cells[1]->GetSceneObject());
  const float height = first.GetRect().height;
  EXPECT_GT(height, 0.0f);
  // Positions go downwards in negative y. The first cell sits 4 below the top and the next one a
  // cell height plus a gap of 4 lower, so with a height of 50 they would be at -4 and -58. The
  // height is measured, which keeps the check independent of the prefab's size.
  EXPECT_FLOAT_EQ(first.AnchoredPosition().y, -4.0f);
  EXPECT_FLOAT_EQ(second.AnchoredPosition().y, -4.0f - (height + 4.0f));
  EXPECT_EQ(cells[1]->primaryLabel.Get()->GetColor(), (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(cells[0]->primaryLabel.Get()->GetColor(), platform::Color::Black());

  Choose("Rewarded");
  EXPECT_THAT(Entries(), ElementsAre("Default"));
  Choose("Default");
  // The path begins with the root key ad_slots, which the title leaves out: the three levels here
  // read "Rewarded/Default".
  EXPECT_THAT(menu_->Depth(), ElementsAre("ad_slots", "Rewarded", "Default"));
  EXPECT_EQ(menu_->navigationPanel.titleLabel.Get()->Text(), "Rewarded/Default");
  EXPECT_TRUE(Entries().empty());  // the list is cleared before the panel opens
  auto& rewarded = Panel<VADEUIRewardedManager>();
  EXPECT_TRUE(rewarded.GetSceneObject().ActiveSelf());
  EXPECT_EQ(rewarded.SlotName(), "rewarded_default");
  // Choosing the slot is enough to create its ad, without a press of the create button. That is
  // why create is off and the other three buttons are on.
  EXPECT_TRUE(facade_->IsRewardedAdExists("rewarded_default"));
  EXPECT_THAT(
      States({rewarded.createButton, rewarded.precacheButton, rewarded.showButton, rewarded.disposeButton}),
      ElementsAre(false, true, true, true));

  // Held weakly, since a shared pointer in the test would keep the ad alive and expired() could
  // not become true.
  const std::weak_ptr<RewardedAd> ad = facade_->GetRewardedAd("rewarded_default");
  menu_->OnBackButtonPressed();
  EXPECT_TRUE(ad.expired());  // released before the handler returned
  EXPECT_EQ(Sdk().CallsOf("destroyRewardedAd").size(), 1u);
  EXPECT_FALSE(rewarded.GetSceneObject().ActiveSelf());
  // The ad and the panel are checked before any frame runs, the rebuilt list only after two.
  Frames(2);
  EXPECT_THAT(Entries(), ElementsAre("Default"));
  EXPECT_EQ(menu_->navigationPanel.titleLabel.Get()->Text(), "Rewarded");
}

TEST_F(DebugMenuTest, CustomSlotsAreStoredByTypeAndListedAfterARestart) {
  OpenMenu();
  Choose("Custom");
  EXPECT_THAT(Entries(), ElementsAre("Add new custom Ad slot"));
  // Adds one slot through the form. It begins by choosing the add entry, so the Custom list has to
  // be showing when it is called.
  const auto add = [this](const std::string& type, const std::string& name) {
    Choose("Add new custom Ad slot");
    EXPECT_TRUE(menu_->customAdSlotsPanel.Get()->ActiveSelf());
    menu_->customAdSlotType.Get()->Type(type);
    menu_->customAdSlotName.Get()->Type(name);
    menu_->OnCustomAdSlotAddButtonPressed();
    Frames(2);
  };
  add("RWD", "slotA");
  add("RWD", "slotB");
  auto& prefs = platform::KeyValueStore::Instance();
  // The type is the key, and each name is appended with a colon before it: ":slotA" after the
  // first call, ":slotA:slotB" after the second.
  EXPECT_EQ(prefs.GetString("RWD"), ":slotA:slotB");

  // The type must match exactly: "rwd" fails on its case, and RMD is not taken for a custom slot
  // although the menu configuration may use it.
  for (const char* refused : {"rwd", "RMD"}) {
    SCOPED_TRACE(refused);
    add(refused, "slotC");
    EXPECT_EQ(menu_->customAdSlotType.Get()->Text(), refused);  // the typed fields stay
    EXPECT_EQ(menu_->customAdSlotName.Get()->Text(), "slotC");
    // A refusal leaves the typed text in place, so the fields are emptied here before the next
    // round types into them.
    menu_->customAdSlotType.Get()->SetText("");
    menu_->customAdSlotName.Get()->SetText("");
  }
  EXPECT_FALSE(prefs.HasKey("rwd"));
  EXPECT_FALSE(prefs.HasKey("RMD"));
  // Written past the form to show how a value is read back: what stands before the first colon is
  // dropped. "x:slotD" therefore yields slotD alone, just as ":slotA:slotB" yields two names and
  // no empty one.
  prefs.SetString("BAN", "x:slotD");
  prefs.Save();

  Restart();
  Choose("Custom");
  EXPECT_THAT(Entries(), ElementsAre("Add new custom Ad slot", "slotA", "slotB", "slotD"));
  EXPECT_EQ(menu_->CustomConfig().at("slotD"), "BAN");
  EXPECT_FALSE(menu_->CustomConfig().contains("x"));
  // A stored RWD slot opens the same rewarded panel as a configured one, with the stored name as
  // its ad slot name.
  Choose("slotB");
  auto& rewarded = Panel<VADEUIRewardedManager>();
  EXPECT_TRUE(rewarded.GetSceneObject().ActiveSelf());
  EXPECT_EQ(rewarded.SlotName(), "slotB");
  EXPECT_TRUE(facade_->IsRewardedAdExists("slotB"));
}

// Time moves only through Frames(), in steps of 0.1 s, so the expected switches fall on exact
// frames: the 30th ends the first toast and the 60th ends the second.
TEST_F(DebugMenuTest, ToastsFollowEachOtherOnTheEngineClockAndDialogsWaitForOk) {
  OpenMenu();
  auto& toasts = *UIToastManager::Instance();
  // Toast() returns true when the message is shown at once and false when it has to wait.
  EXPECT_TRUE(toasts.Toast("first", 3.0));
  Frames(10, 0.1);
  EXPECT_FALSE(toasts.Toast("second", 3.0));  // queued behind the running one
  // 29 frames have run by now, 2.9 s, one short of the first toast's end.
  Frames(19, 0.1);
  EXPECT_EQ(ToastText(), "first");
  Frames(1, 0.1);  // 3 s
  EXPECT_EQ(ToastText(), "second");
  EXPECT_TRUE(ToastShown());
  // The second toast's 3 s count from the moment it appears. Counted from the call at 1 s, it
  // would already have gone at 4 s.
  Frames(29, 0.1);
  EXPECT_TRUE(ToastShown());
  Frames(1, 0.1);  // 6 s
  EXPECT_FALSE(ToastShown());
  EXPECT_FALSE(toasts.IsToasting());

  auto& dialogs = *UIDialogManager::Instance();
  dialogs.ShowDialog("one");
  dialogs.ShowDialog("two");
  EXPECT_EQ(DialogText(), "one");
  auto* ok = dialogs.okButton.Get();
  // One button serves both dialogs: the first press brings up the waiting text, and the second
  // finds nothing queued and closes the panel. No frame is needed between them.
  ASSERT_TRUE(ok->Press());
  EXPECT_EQ(DialogText(), "two");
  EXPECT_TRUE(dialogs.IsShowing());
  ASSERT_TRUE(ok->Press());
  EXPECT_FALSE(dialogs.IsShowing());
  EXPECT_FALSE(dialogs.panel.Get()->ActiveSelf());
  // Both calls run, because the right side of the || is evaluated once the left one has returned
  // false.
  EXPECT_FALSE(dialogs.ShowDialogIfEditor("x", 3.0) || toasts.ShowToastIfEditor("x", 3.0));
}

TEST_F(DebugMenuTest, TheAutomationDialogSwitchSendsTheNextOutcomeToAToast) {
  OpenMenu();
  Choose("Rewarded");
  Choose("Default");
  // SDK callbacks name their ad by the hash code of its handle, so the text sent is the hash, a
  // colon and the impression id.
  const auto hash = std::to_string(facade_->GetRewardedAd("rewarded_default")->Handle().GetHashCode());
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", hash + ":imp");
  EXPECT_TRUE(UIDialogManager::Instance()->IsShowing());
  EXPECT_EQ(DialogText(), "Ad loaded.");
  UIDialogManager::Instance()->okButton.Get()->Press();

  menu_->OnSettingsButtonPressed();
  auto& settings = Panel<VADEUISettingsManager>();
  ASSERT_TRUE(settings.automationDialogEnabledToggle.Get()->Press());  // on -> off
  EXPECT_FALSE(Commons::ShowAutomationDialog);
  menu_->OnBackButtonPressed();  // closes only the settings screen
  EXPECT_TRUE(Panel<VADEUIRewardedManager>().GetSceneObject().ActiveSelf());
  // The same message as before, so the switch is the only thing that can move the outcome from the
  // dialog to the toast.
  HeadlessAdsSdk::SendCallback("OnRewardedAdLoaded", hash + ":imp");
  EXPECT_FALSE(UIDialogManager::Instance()->IsShowing());
  EXPECT_EQ(ToastText(), "Ad loaded.");
  // A missing key would read as 1, the fallback given here, so a 0 proves that the press stored
  // the choice.
  EXPECT_EQ(platform::KeyValueStore::Instance().GetInt("VADE.AutomationDialogEnabled", 1), 0);
}

TEST_F(DebugMenuTest, SettingsShowDefaultsStoreTheMediatorAndApplyItAfterARestart) {
  OpenMenu();
  menu_->OnSettingsButtonPressed();
  auto& settings = Panel<VADEUISettingsManager>();
  // The defaults with nothing stored. Purchase tracking is the one that starts off.
  const struct {
    const char* name;
    platform::Toggle* toggle;
    bool on;
  } toggles[] = {
      {"development mode", settings.developmentModeToggle.Get(), true},
      {"continue loading", settings.continueLoadingI12Toggle.Get(), true},
      {"surface name", settings.surfaceNameEnabledToggle.Get(), true},
      {"purchase tracking", settings.automatedInAppPurchaseTrackingEnabledToggle.Get(), false},
      {"automation dialog", settings.automationDialogEnabledToggle.Get(), true},
      {"safe area", settings.useSafeAreaOnlyForBannersToggle.Get(), true},
      {"networks test mode", settings.networksTestModeEnabledToggle.Get(), true},
      {"eager reload", settings.eagerReloadExpiredAdEnabledToggle.Get(), true},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.toggle->IsOn(), t.on);
  }
  auto& environments = *settings.vapEnvironmentDropdown.Get();
  auto& mediators = *settings.mediatorDropdown.Get();
  EXPECT_THAT(environments.Options(), ElementsAre("staging", "production"));
  // Value() is an index into Options(), so the selected name is looked up instead of fixing its
  // position.
  EXPECT_EQ(environments.Options()[static_cast<std::size_t>(environments.Value())], "production");
  EXPECT_THAT(mediators.Options(), ElementsAre("gam", "helium"));
  EXPECT_EQ(mediators.Value(), 0);

  // Forgets the calls made while the menu opened, so that the empty list below speaks for
  // SetSettingsFromPrefs() alone.
  Sdk().ClearCalls();
  VADEUISettingsManager::SetSettingsFromPrefs();  // nothing stored: nothing changes
  EXPECT_TRUE(Sdk().Calls().empty());
  EXPECT_EQ(facade_->DefaultMediator(), Mediator::gam);
  EXPECT_EQ(facade_->Environment(), VAPEnvironment::production);

  ASSERT_TRUE(mediators.Select(1));
  EXPECT_EQ(ToastText(), "Mediator changed to helium. Restart the app to use the new mediator.");
  // The facade takes the new default at once, even though the toast asks for a restart.
  EXPECT_EQ(facade_->DefaultMediator(), Mediator::helium);
  lines_.clear();
  settings.OnMediatorSelected(mediators);  // the stored one again: nothing
  // The toast from the first selection is still running, so another one would be waiting in this
  // queue.
  EXPECT_EQ(UIToastManager::Instance()->Messages().size(), 0u);
  EXPECT_TRUE(lines_.empty());

  // After a restart the stored mediator reaches a new facade before it starts.
  platform::Engine::Instance().ResetForTests();
  VADEManager::ResetForTests();
  // The store is opened again on the same folder, so the choice has to come from what was saved
  // there.
  platform::KeyValueStore::Open(folder_);
  EXPECT_EQ(platform::KeyValueStore::Instance().GetString("VADE.Mediator"), "helium");
  auto* fresh = platform::Engine::Instance().CreateSceneObject("VADEManager").AddComponent<VADEManager>();
  // A new facade starts with gam and does not read the store by itself. The stored mediator
  // arrives only through SetSettingsFromPrefs().
  EXPECT_EQ(fresh->DefaultMediator(), Mediator::gam);
  VADEUISettingsManager::SetSettingsFromPrefs();
  EXPECT_EQ(fresh->DefaultMediator(), Mediator::helium);
}

}  // namespace
}  // namespace kavrik::ads::debugmenu
