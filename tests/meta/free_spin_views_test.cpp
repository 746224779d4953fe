// The wheel, its prize slots and the lobby's free spin button on the headless engine, and the
// whole passage from the lobby's countdown to a spin with the real lobby view and popup.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/util/util.h"
#include "meta/views/asset_parts.h"
#include "meta/views/free_spin_assets.h"
#include "meta/views/free_spin_ui_views.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/ui/text_label.h"
#include "tests/meta/free_spin_fixture.h"
#include "tests/meta/meta_screen.h"
#include "tests/support/screen_checks.h"
#include "tests/views/views_test_fixture.h"

namespace kavrik::meta::testing {
namespace {

using std::chrono::seconds;

// Adds recorded audio and ways to build the real wheel popup and lobby button directly on the
// engine, so that a view can be tested without a controller or a request.
class FreeSpinViewsTest : public FreeSpinTest {
 protected:
  void SetUp() override {
    FreeSpinTest::SetUp();
    audioScope_ = std::make_unique<views::testing::AudioScope>(audio_);
  }
  void TearDown() override {
    // The audio scope ends before the base fixture is taken down, the reverse of SetUp.
    audioScope_.reset();
    FreeSpinTest::TearDown();
  }
  // The popup built from its prefab, initialised as the loader would.
  FreeSpinUiView& Popup() {
    // Every call makes a new root, so a test can ask for an untouched wheel in each case.
    // Initialize has to be called by hand because no loader is involved.
    platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("FreeSpin");
    BuildFreeSpinPopup(root);
    auto* view = root.GetComponent<FreeSpinUiView>();
    view->Initialize();
    return *view;
  }
  FreeSpinButtonView& Button() {
    platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("Lobby");
    return *BuildFreeSpinButton(root, {});
  }
  // The two times are set apart on purpose: the wheel's timer text reads the info's countdown,
  // while the lobby button counts down TotalRemainingTime. The latter is written after Store so
  // that `remaining` is what stands.
  static FreeSpinData Data(const net::rest::FreeSpinInfo& info, std::int32_t remaining) {
    FreeSpinData data;
    data.Store(info);
    data.FreeSpinTimerData->TotalRemainingTime = remaining;
    return data;
  }
  // Ordered by slot id and not by the position in Slots(), so labels[6] is the text of the slot
  // with id 6. Ids must lie below kSlotCount.
  static std::vector<std::string> Labels(const FreeSpinView& wheel) {
    std::vector<std::string> labels(FreeSpinView::kSlotCount);
    for (const auto& slot : wheel.Slots()) labels[slot->SlotId()] = slot->AmountText();
    return labels;
  }
  // Runs engine time in half-second steps, rounding up: 0.7 takes two steps and so a full second.
  // The overridden UTC clock does not move with it; MoveClock does that.
  static void Seconds(double s) {
    for (double t = 0; t < s; t += 0.5) platform::Engine::Instance().Step(0.5);
  }

  // Declared before the scope that is built on it, so it is still alive when the scope is
  // destroyed.
  views::testing::RecordingAudio audio_;
  std::unique_ptr<views::testing::AudioScope> audioScope_;
};

TEST_F(FreeSpinViewsTest, OnlyFifteenPrizesRenderAndTheTimerReadsHoursAndMinutes) {
  for (const int count : {14, 16}) {
    SCOPED_TRACE(count);
    FreeSpinView& wheel = *Popup().Wheel();
    auto info = Info("available", 7500);
    // Shrinks the list to 14, or lengthens it to 16 by repeating the last prize. Either way Render
    // must refuse the whole data: slots and timer text stay empty, with nothing half filled.
    info.prizes->resize(static_cast<std::size_t>(count), info.prizes->back());
    wheel.Render(Data(info, 0));
    EXPECT_EQ(Labels(wheel), std::vector<std::string>(15, ""));
    EXPECT_EQ(wheel.TimerText()->Text(), "");
  }
  EXPECT_EQ(CountLogged("[FreeSpinView]::Render: Prizes count is not 15."), 2);
  FreeSpinView& wheel = *Popup().Wheel();
  // 7500 s are 2 h and 5 min. The remaining time of 0 passed beside it has no influence on this
  // text.
  wheel.Render(Data(Info("available", 7500), 0));
  EXPECT_EQ(wheel.TimerText()->Text(), "Spin In 02h 05m");
  const auto labels = Labels(wheel);
  EXPECT_EQ(labels[0], "1,000");
  EXPECT_EQ(labels[14], "15,000");
}

TEST_F(FreeSpinViewsTest, TheWonPrizeSwapsIntoTheWinSlot) {
  struct Case {
    int target;  // the won prize's id, 100 + its slot
    int fromSlot;
  };
  // Prize 103 sits in slot 3: it moves to slot 6 and 106 takes its place. Prize 106 is in slot 6
  // already, so the swap must leave it there. The amount, 1000 * (103 - 99) = 4000, matches the
  // one Info gives that id.
  for (const Case c : {Case{103, 3}, Case{106, 6}}) {
    SCOPED_TRACE(c.target);
    FreeSpinView& wheel = *Popup().Wheel();
    wheel.Render(Data(Info("available", 60), 0));
    wheel.SetTargetPrize(
        net::rest::Prize{c.target, std::string("chips"), std::int64_t{1000} * (c.target - 99)});
    std::vector<int> ids(15);
    for (const auto& slot : wheel.Slots()) ids[slot->SlotId()] = slot->Prize().Id();
    EXPECT_EQ(ids[6], c.target);
    EXPECT_EQ(ids[c.fromSlot], 100 + 6);
    EXPECT_EQ(Labels(wheel)[6], app::Util::ChipFormat(std::int64_t{1000} * (c.target - 99)));
  }
  FreeSpinView& wheel = *Popup().Wheel();
  wheel.Render(Data(Info("available", 60), 0));
  // An id that is on no slot is logged, but the prize still goes into the win slot, so the wheel
  // shows what the server awarded.
  wheel.SetTargetPrize(net::rest::Prize{999, std::string("chips"), 77});
  EXPECT_EQ(wheel.Slots()[6]->Prize().Id(), 999);
  EXPECT_EQ(LoggedStartingWith("[FreeSpinView]::SetTargetPrize: "), 1);
}

TEST_F(FreeSpinViewsTest, TheLobbyButtonCountsDownAndTurnsAvailableAtZero) {
  FreeSpinButtonView& button = Button();
  // The button works on the timer and info this data points to, so its countdown and the change of
  // status can be read back here.
  const FreeSpinData data = Data(Info("not_available", 59), 59);
  button.NotAvailable(data);
  // 59 s hold no full minute, yet the text reads 01m. Minutes are whole ones with 1 as the least:
  // 100 s also read 01m, and 3600 s read 01h 01m.
  EXPECT_EQ(button.RemainingTimeText()->Text(), "Next Spin In 00h 01m");
  EXPECT_FALSE(button.LooksAvailable());
  Seconds(30);
  EXPECT_EQ(data.FreeSpinTimerData->TotalRemainingTime, 29);
  // Only 29 s were left, so the count has to stop at 0 and not run on to -1. On reaching it the
  // button itself turns the status to "available".
  Seconds(30);
  EXPECT_EQ(data.FreeSpinTimerData->TotalRemainingTime, 0);
  EXPECT_EQ(data.FreeSpinInfo->status, "available");
  EXPECT_TRUE(button.LooksAvailable());

  // The same button, now in its available look, must take up a new countdown; 12600 s are 3 h 30
  // min.
  const FreeSpinData longer = Data(Info("not_available", 12600), 12600);
  button.NotAvailable(longer);
  EXPECT_EQ(button.RemainingTimeText()->Text(), "Next Spin In 03h 30m");
  // Nothing left to count: the available look at once.
  const FreeSpinData none = Data(Info("not_available", 0), 0);
  button.NotAvailable(none);
  EXPECT_TRUE(button.LooksAvailable());
  EXPECT_EQ(none.FreeSpinInfo->status, "available");
  EXPECT_FALSE(button.RemainingTimeText()->GetSceneObject().ActiveSelf());
}

TEST_F(FreeSpinViewsTest, LeavingTheLobbyStopsTheCountdownUntilItComesBackAndALongAbsenceOpensTheWheel) {
  auto& loader = platform::AssetLoader::Instance();
  // The real prefabs take the place of the fixture's recording views. They must be registered
  // before OpenLobby, which builds the lobby view from what is registered then.
  loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::Lobby), BuildLobbyView);
  loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::FreeSpin), BuildFreeSpinPopup);
  spin_->SetFreeSpinInfo(std::make_shared<const net::rest::FreeSpinInfo>(Info("not_available", 100)));
  OpenLobby();
  auto* lobbyView = dynamic_cast<LobbyUiView*>(lobby_->LobbyView());
  ASSERT_NE(lobbyView, nullptr);
  auto* button = dynamic_cast<FreeSpinButtonView*>(lobbyView->FreeSpinButton());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->RemainingTimeText()->Text(), "Next Spin In 00h 01m");
  // Away: the button is off; the time away is counted on the clock, not by the button.
  lobbyView->GetSceneObject().SetActive(false);
  Seconds(20);
  EXPECT_EQ(spin_->Data().FreeSpinTimerData->TotalRemainingTime, 100);
  // 250 s away against 100 s left is over the limit, so the controller will ask the server. The
  // answer is scripted before the lobby comes back, as the request may go out from then on.
  MoveClock(seconds(250));
  Reply("free_spin/info", 200, InfoJson("available", 0));
  lobbyView->GetSceneObject().SetActive(true);
  spin_->UpdateState(true, false);
  ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Opened; }));
  EXPECT_EQ(Sent("free_spin/info"), 1u);
  EXPECT_TRUE(button->LooksAvailable());
  auto* popup = dynamic_cast<FreeSpinUiView*>(spin_->UiView());
  ASSERT_NE(popup, nullptr);
  FreeSpinView& wheel = *popup->Wheel();
  // Opened by BreakChain, the wheel starts with the available parameter still off and plays the
  // unlock sound once.
  EXPECT_FALSE(wheel.WheelAnimator()->GetBool(FreeSpinView::ParameterAvailableSpin));
  EXPECT_EQ(audio_.Count(app::audio::SoundType::FreeSpinUnlocked), 1u);
  EXPECT_EQ(tracker_->events, (std::vector<std::string>{"view Lobby BreakChain"}));

  // The spin: the close button goes, the wheel turns, and the won prize lands under the pointer.
  Reply("free_spin/collect", 200,
        InfoJson("not_available", 3600, R"(,"spin_result_prize":{"idx":103,"type":"chips","amount":4000})"));
  // Gives the unlock animation its full time before the spin is pressed.
  Seconds(kFreeSpinUnlockSeconds + 0.5);
  popup->OnPressedSpinButton();
  ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Collectable; }));
  EXPECT_FALSE(popup->CloseButton()->ActiveSelf());
  // The new status starts the lobby's countdown at once.
  EXPECT_EQ(button->RemainingTimeText()->Text(), "Next Spin In 01h 01m");
  EXPECT_EQ(audio_.Count(app::audio::SoundType::FreeSpinWheel), 1u);
  // The prize is in the win slot while the wheel is still in its Turn state, so the swap is over
  // before the wheel comes to rest.
  Seconds(0.5);
  EXPECT_EQ(wheel.Slots()[6]->Prize().Id(), 103);
  EXPECT_EQ(wheel.WheelAnimator()->CurrentStateName(), "Turn");
  // The stop sound is due only once the whole turn has played.
  Seconds(kFreeSpinTurnSeconds);
  EXPECT_EQ(audio_.Count(app::audio::SoundType::FreeSpinStops), 1u);
  popup->OnPressedCollectButton();
  ASSERT_TRUE(RunUntil([this] { return !spin_->IsActive(); }));
  EXPECT_EQ(overlay_->count, 0);
}

// ---- The popup on every screen ----

// The wheel's fifteen prizes from a few hundred chips to one and a half million, as a real wheel
// mixes them: the slots show them short ("1.50 M"), the widest as wide as a slot reads.
std::string WheelInfoJson(const std::string& status, int countdown, const std::string& extra = "") {
  // Entry k becomes the prize with id 100 + k and must agree with kWheelAmounts[k]. There have to
  // be fifteen, or the wheel refuses to render.
  constexpr std::int64_t kAmounts[] = {500,    1'000,   2'500,   5'000,   7'500,   10'000,  25'000,   50'000,
                                       75'000, 100'000, 150'000, 250'000, 500'000, 750'000, 1'500'000};
  std::string prizes;
  for (int k = 0; k < 15; ++k) {
    if (k > 0) prizes += ",";
    prizes += R"({"idx":)" + std::to_string(100 + k) + R"(,"type":"chips","amount":)" +
              std::to_string(kAmounts[k]) + "}";
  }
  return R"({"free_spin_info":{"status":")" + status + R"(","countdown":)" + std::to_string(countdown) +
         R"(,"prizes":[)" + prizes + "]" + extra + "}}";
}

// The amounts the wheel's slots, by id, read for WheelInfoJson's prizes.
const std::vector<std::string> kWheelAmounts = {"500",     "1,000",   "2,500",   "5,000",   "7,500",
                                                "10,000",  "25,000",  "50,000",  "75,000",  "100,000",
                                                "150,000", "250,000", "500,000", "750,000", "1.50 M"};

// The slots whose amount the frame does not draw as `amounts` (by slot id) says, one line each: a
// text that is hidden, transparent or never filled fails here, where the screen's text checks,
// which only judge what is drawn, stay silent.
std::vector<std::string> UndrawnAmounts(const FreeSpinView& wheel, const std::vector<std::string>& amounts) {
  // Takes what the engine would draw at this moment, so the result depends on the state of the
  // scene at the call.
  const std::vector<screen_checks::DrawnText> drawn =
      screen_checks::DrawnTexts(platform::DrawList::Collect(platform::DrawList::Purpose::Render));
  std::vector<std::string> problems;
  for (const auto& ref : wheel.Slots()) {
    const PrizeSlotView* slot = ref.Get();
    if (slot == nullptr) continue;
    const auto* label = slot->GetSceneObject().GetComponent<platform::TextLabel>();
    // Matches the label object and not its words, so the same amount drawn elsewhere, on another
    // slot for instance, cannot stand in for this one.
    const bool shown = std::any_of(drawn.begin(), drawn.end(),
                                   [&](const screen_checks::DrawnText& text) { return text.label == label; });
    // Looked up with at(), so a slot id beyond the list throws and fails the test where [] would
    // read past the end.
    const std::string& expected = amounts.at(static_cast<std::size_t>(slot->SlotId()));
    if (!shown)
      problems.push_back(fmt::format("slot {0} \"{1}\" is not drawn", slot->SlotId(), slot->AmountText()));
    if (slot->AmountText() != expected)
      problems.push_back(
          fmt::format("slot {0} reads \"{1}\", not \"{2}\"", slot->SlotId(), slot->AmountText(), expected));
  }
  // The loop sees only the slots that exist; a wheel that lacks some is caught here.
  if (wheel.Slots().size() != amounts.size())
    problems.push_back("the wheel has " + std::to_string(wheel.Slots().size()) + " slots");
  return problems;
}

// Runs the real popup with the game's English texts at given screen sizes, so that layout,
// captions and taps are judged as drawn.
class FreeSpinScreenTest : public FreeSpinViewsTest {
 protected:
  void SetUp() override {
    // The base SetUp registers the recording popup under the same key, so the real prefab has to
    // be registered after it to take effect.
    FreeSpinViewsTest::SetUp();
    // The game's texts, in which the buttons' captions read.
    ASSERT_TRUE(english_->Loaded());
    english_->Install();
    screens_.emplace();
    platform::AssetLoader::Instance().RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::FreeSpin),
                                                     BuildFreeSpinPopup);
  }
  void TearDown() override {
    // The texts go first, and the reference screen only after the base fixture has taken down its
    // lobby and controller.
    EnglishTexts::Uninstall();
    FreeSpinViewsTest::TearDown();
    screens_.reset();
  }
  // Searches only the buttons now shown, so a hidden one gives null, which the callers assert
  // against. It hides the base fixture's Button(), which builds the lobby button.
  platform::SceneObject* Button(const FreeSpinUiView& popup, const char* name) const {
    for (platform::SceneObject* button : ShownButtons(popup.GetSceneObject()))
      if (button->Name() == name) return button;
    return nullptr;
  }

  // Optional so that SetUp and TearDown decide when it exists; a plain member would be there
  // before the base SetUp.
  std::optional<ReferenceScreen> screens_;
  std::shared_ptr<EnglishTexts> english_ = std::make_shared<EnglishTexts>();
};

TEST_F(FreeSpinScreenTest, TheWheelBeforeAndAfterItsSpinFitsEveryScreenAndTakesItsTaps) {
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    // 23 * 3600 + 59 * 60 = 86340 s, read as 23h 59m: both parts of the timer have two digits,
    // which tests its width.
    Reply("free_spin/info", 200, WheelInfoJson("available", 23 * 3600 + 59 * 60));
    spin_->OnPressedFreeSpinButtonOnLobby(false);
    ASSERT_TRUE(RunUntil([this] { return WheelOpened(); }));
    auto* popup = dynamic_cast<FreeSpinUiView*>(spin_->UiView());
    ASSERT_NE(popup, nullptr);
    Pump(3);
    platform::SceneObject& root = popup->GetSceneObject();
    EXPECT_EQ(popup->Wheel()->TimerText()->Text(), "Spin In 23h 59m");
    EXPECT_EQ(popup->Wheel()->Slots()[14]->AmountText(), "1.50 M");
    EXPECT_EQ(UndrawnAmounts(*popup->Wheel(), kWheelAmounts), std::vector<std::string>{});
    // ScreenProblems writes the number of buttons it found here. The count guards against a button
    // that is missing and so could raise no problem.
    std::size_t buttons = 0;
    EXPECT_EQ(ScreenProblems(root, {&root}, &buttons), std::vector<std::string>{});
    EXPECT_EQ(buttons, 2U) << "spin and close";
    CaptureScreen(resolution, "free_spin_wheel");

    Reply("free_spin/collect", 200,
          WheelInfoJson("not_available", 3600,
                        R"(,"spin_result_prize":{"idx":114,"type":"chips","amount":1500000})"));
    platform::SceneObject* spinButton = Button(*popup, "SpinButton");
    ASSERT_NE(spinButton, nullptr);
    // Tap returns an empty text when it succeeds and otherwise says what went wrong, so the
    // comparison prints the reason.
    EXPECT_EQ(screen_checks::Tap(*spinButton), "");
    ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Collectable; }));
    // Collectable is reached when the answer arrives, before the wheel has finished turning; the
    // picture is judged only after the turn.
    Seconds(kFreeSpinTurnSeconds + 0.5);
    EXPECT_EQ(popup->Wheel()->Slots()[FreeSpinView::WinSlotId]->AmountText(), "1.50 M");
    // The award came from slot 14, which now reads what stood under the pointer.
    std::vector<std::string> swapped = kWheelAmounts;
    // With slot 6 as the win slot, it now expects "1.50 M" and slot 14 "25,000". Both must also be
    // drawn, not just set.
    std::swap(swapped[FreeSpinView::WinSlotId], swapped[14]);
    EXPECT_EQ(UndrawnAmounts(*popup->Wheel(), swapped), std::vector<std::string>{});
    EXPECT_EQ(ScreenProblems(root, {&root}, &buttons), std::vector<std::string>{});
    EXPECT_EQ(buttons, 1U) << "collect alone";
    CaptureScreen(resolution, "free_spin_collect");
    platform::SceneObject* collect = Button(*popup, "CollectButton");
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(screen_checks::Tap(*collect), "");
    // The popup has to be closed before the next resolution opens it anew.
    ASSERT_TRUE(RunUntil([this] { return !spin_->IsActive(); }));
  }
}

// The lobby's button as the player meets it: counting down it is grey, its countdown a line under
// it, and a tap does nothing; once available it shows its own colour and a tap opens the wheel.
TEST_F(FreeSpinScreenTest, TheLobbysButtonLooksDisabledWhileCountingDownAndOpensTheWheelOnceAvailable) {
  platform::AssetLoader::Instance().RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::Lobby),
                                                   BuildLobbyView);
  // Takes a new screenshot at each call, so it gives the colour after the latest change of state
  // and not a kept one.
  const auto seen = [](platform::SceneObject& object) {
    platform::Texture2D screen;
    platform::ScreenCapture::CaptureScreenshotIntoTexture(screen);
    return SeenAt(screen, object, {0.1f, 0.1f});
  };
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    // Set before the lobby opens, so that the button comes up counting down; this also puts the
    // second round back from available to disabled.
    spin_->SetFreeSpinInfo(std::make_shared<const net::rest::FreeSpinInfo>(Info("not_available", 7500)));
    OpenLobby();
    auto* lobbyView = dynamic_cast<LobbyUiView*>(lobby_->LobbyView());
    ASSERT_NE(lobbyView, nullptr);
    Pump(3);
    platform::SceneObject& root = lobbyView->GetSceneObject();
    platform::SceneObject& button = *Named(root, "FreeSpinButton");
    platform::SceneObject& countdown = *Named(root, "RemainingTime");
    EXPECT_EQ(countdown.GetComponent<platform::TextLabel>()->Text(), "Next Spin In 02h 05m");
    // The screen's y grows upwards: the top of the countdown may reach the bottom of the button,
    // with 0.5 allowed for rounding.
    EXPECT_LE(screen_checks::ScreenRectOf(countdown).YMax(),
              screen_checks::ScreenRectOf(button).YMin() + 0.5f)
        << "the countdown lies under the button";
    EXPECT_TRUE(Looks(seen(button), assets::kButtonDisabled)) << "grey while disabled";
    // The request log runs on over both rounds, and the first one sends a request when it opens
    // the wheel. The tap is therefore measured against the count just before it and not against 0.
    const std::size_t asked = Sent("free_spin/info");
    EXPECT_EQ(screen_checks::Tap(button), "");
    Pump(10);
    EXPECT_EQ(Sent("free_spin/info"), asked) << "a disabled button does nothing";

    // Switches the button over directly, without playing through the 7500 s of countdown.
    lobby_->OnFreeSpinButtonAvailable();
    Pump(3);
    EXPECT_FALSE(countdown.ActiveSelf());
    EXPECT_TRUE(Looks(seen(button), {0.5f, 0.2f, 0.6f, 1.0f})) << "its own colour once available";
    // The button's look does not open the wheel by itself: the tap asks the server, whose answer
    // must offer the spin.
    Reply("free_spin/info", 200, WheelInfoJson("available", 0));
    EXPECT_EQ(screen_checks::Tap(button), "");
    ASSERT_TRUE(RunUntil([this] { return WheelOpened(); }));
    auto* popup = dynamic_cast<FreeSpinUiView*>(spin_->UiView());
    ASSERT_NE(popup, nullptr);
    platform::SceneObject* close = Button(*popup, "CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(screen_checks::Tap(*close), "");
    ASSERT_TRUE(RunUntil([this] { return !spin_->IsActive(); }));
    // Closes the lobby too, so that the next round opens it at its own resolution.
    lobby_->ForceToClose();
    Pump(3);
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
