// The game screen's panels loaded by their controllers through the UI view factory from their
// prefabs, with the real game service on a loopback game server: the buy-in slider and its two
// options, the store for a short wallet, the options menu's rows, confirmations, hides and
// self-hide, the debug tools behind their setting, and the jackpot rules' texts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "app/util/screenshot_utils.h"
#include "app/views/screen_templates.h"
#include "game/controllers/buy_in_controller.h"
#include "game/controllers/game_screen_controller_factory.h"
#include "game/controllers/in_game_options_controller.h"
#include "game/controllers/jackpot_info_controller.h"
#include "game/model/constants.h"
#include "keeping_listener.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "tests/core/temp_folder.h"
#include "tests/game/null_views.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "tests/support/screen_checks.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/popups/popup_ui_views.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

using app::controllers::Controller;
using app::controllers::DirectoryPage;
using app::controllers::NavigationType;
using game::model::Constants;
using Bytes = std::vector<std::uint8_t>;

// Lets BinaryPrefs work on the temporary folder with no further step after a write.
class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

// Notes what the store was asked to open without opening anything. The callback is reduced to
// whether one was given and is not run.
class RecordingStore final : public app::controllers::IStoreController {
 public:
  void Open(DirectoryPage page, DirectoryPage placement, NavigationType navigation, bool freeTab,
            app::controllers::Action onOpened) override {
    opened.emplace_back(page, placement, navigation, freeTab, static_cast<bool>(onOpened));
  }
  // Only the lobby queues the store.
  void SetReadyToOpen(DirectoryPage, DirectoryPage, NavigationType, bool) override { ADD_FAILURE(); }
  std::vector<std::tuple<DirectoryPage, DirectoryPage, NavigationType, bool, bool>> opened;
};

// Keeps the arguments of an opening, the screenshot bytes included. The completion action is
// dropped, so code waiting for it would not continue.
class RecordingFeedback final : public app::controllers::IFeedbackController {
 public:
  void Open(bool anonymous, DirectoryPage page, std::vector<std::uint8_t> screenshot,
            app::controllers::Action) override {
    opened.emplace_back(anonymous, page, std::move(screenshot));
  }
  std::vector<std::tuple<bool, DirectoryPage, std::vector<std::uint8_t>>> opened;
};

// Answers at once, inside the call, with three fixed bytes that the feedback test expects to find
// again.
class FixedScreenshot final : public app::util::IScreenshotService {
 public:
  void TakeScreenshot(app::util::ScreenshotCallback callback) override { callback({0xFF, 0xD8, 0x2A}); }
};

// Keeps the message texts in order and ignores the flag that comes with them.
class RecordingTopMessages final : public app::controllers::ITopMessages {
 public:
  void TriggerMessage(const std::string& message, bool) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Records the time-out of each Show. Hide and Reset leave the list alone, so a test that loops has
// to clear it between cases.
class RecordingLoadingOverlay final : public app::controllers::ILoadingOverlay {
 public:
  void Show(int dismissTimeoutSeconds) override { shown.push_back(dismissTimeoutSeconds); }
  void Hide() override {}
  void Reset() override {}
  std::vector<int> shown;
};

// The in-line loader: the test lets its time-out run out by hand.
class ManualInLineLoading final : public app::controllers::IInLineLoading {
 public:
  // Stores the address without owning it; the tests compare it with the menu's holder while the
  // menu is open.
  void SetParent(platform::RectTransform& parent) override { this->parent = &parent; }
  void Show(int timeoutSeconds, std::function<void()> onTimeOut) override {
    timeout = timeoutSeconds;
    expire = std::move(onTimeOut);
    showing = true;
  }
  // Forgets the time-out action, so a later Expire does nothing once the loader has been hidden.
  void Hide() override {
    showing = false;
    expire = nullptr;
  }
  void Expire() {
    // The action is moved to a local first. It may hide the menu and so call Hide, which clears
    // the member; the running function must not be destroyed by that.
    auto action = std::move(expire);
    showing = false;
    if (action) action();
  }
  platform::RectTransform* parent = nullptr;
  int timeout = 0;
  bool showing = false;
  std::function<void()> expire;
};

// The game controller given to the buy-in panel. A seat taken is recorded as chips, auto buy-in
// and buy at max, in that order.
class RecordingGameScreen final : public game::testing::NullBasicGameController {
 public:
  void OnSitToPosition(std::int64_t chips, bool autoBuyIn, bool buyAtMax) override {
    sits.emplace_back(chips, autoBuyIn, buyAtMax);
  }
  void OnOptionsRequested() override { calls.push_back("options"); }
  void OnFillRequested() override { calls.push_back("fill"); }
  void OnDestroyRequested() override { calls.push_back("destroy"); }
  void OnTestHandButtonPressed() override { calls.push_back("test hand"); }
  void OnJackpotAnimationButtonPressed() override { calls.push_back("jackpot animation"); }
  void OnJackpotInfoButtonPressed(bool open) override {
    // One press handler serves both directions, so the flag is turned into two different entries.
    calls.push_back(open ? "jackpot info" : "jackpot close");
  }
  std::vector<std::tuple<std::int64_t, bool, bool>> sits;
  std::vector<std::string> calls;
};

// The game screen's panel stands in a controller that is also the screen's controller.
class ScreenController final : public Controller, public game::testing::NullBasicGameController {
 public:
  // The button bar tests pass a null listener, as they drive this controller directly.
  explicit ScreenController(app::controllers::IControllerListener* listener) : Controller(listener) {}
  // The screen's controller is a Controller; the null contract's no-ops give way to it.
  void OnOpenAnimationEnded() override { Controller::OnOpenAnimationEnded(); }
  void OnCloseAnimationEnded() override { Controller::OnCloseAnimationEnded(); }
  void Open(app::controllers::Action onOpened) override { Controller::Open(std::move(onOpened)); }
  void Close(app::controllers::Action onClosed) override { Controller::Close(std::move(onClosed)); }
  void OnSubControllerClosed(Controller& sub) override { Controller::OnSubControllerClosed(sub); }
  void ForceToClose() override { Controller::ForceToClose(); }
  void Clear() override { Controller::Clear(); }
  bool IsActive() const override { return Controller::IsActive(); }
  bool IsAutoClear() const override { return Controller::IsAutoClear(); }
  using NullBasicGameController::Open;
  void OnOptionsRequested() override { calls.push_back("options"); }
  void OnFillRequested() override { calls.push_back("fill"); }
  void OnDestroyRequested() override { calls.push_back("destroy"); }
  void OnTestHandButtonPressed() override { calls.push_back("test hand"); }
  void OnJackpotAnimationButtonPressed() override { calls.push_back("jackpot animation"); }
  void OnStoreButtonPressed() override { calls.push_back("store"); }
  std::vector<std::string> calls;

 protected:
  // The view hooks are empty because the bar is loaded apart from this controller, by
  // LoadButtonBar, and then pointed at it.
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}
};

// Builds the server's answer to the buy-in request. AutoBuyIn is fixed to true, which is why the
// recorded sits carry true as their second value. An error code of 0 counts as success.
net::protocol::FetchBuyInInfoResponse BuyInInfo(std::int64_t buyIn, std::int64_t min, std::int64_t max,
                                                std::int64_t wallet, bool buyInAtMax = false,
                                                std::int32_t errorCode = 0) {
  net::protocol::FetchBuyInInfoResponse info;
  info.BuyIn = buyIn, info.Min = min, info.Max = max, info.Wallet = wallet;
  info.AutoBuyIn = true, info.BuyInAtMax = buyInAtMax, info.ErrorCode = errorCode;
  return info;
}

// Builds the table state the options menu waits for. Stand up needs both flags; leaving without a
// question depends on canLeave.
net::protocol::FetchGameStateResponse GameState(bool canLeave, bool isOnPosition, std::int64_t ante = 1'500,
                                                bool anteFree = false) {
  net::protocol::FetchGameStateResponse state;
  state.CanLeave = canLeave, state.IsOnPosition = isOnPosition, state.NewTableAnteAmount = ante;
  state.IsAnteFreeInNextRound = anteFree;
  return state;
}

// Formats a request with the production formatter, so a test compares complete frames with the
// bytes the server read, and an additional frame makes the comparison fail.
Bytes Frame(const net::protocol::GameRequest& request) {
  return net::protocol::MessageFormatter().FormatRequest(request);
}

// The frame the options menu sends when it hides. The order of the arguments is auto buy-in, then
// buy at max.
Bytes UpdateOptionsFrame(bool autoBuyIn, bool buyAtMax) {
  net::protocol::UpdateGameOptionsRequest request;
  request.AutoBuyIn = autoBuyIn;
  request.BuyInAtMax = buyAtMax;
  return Frame(request);
}

// Runs the real controllers and views against a loopback server while recorders replace the
// services around them. The fixture owns the controllers; the view pointers its helpers return are
// borrowed and end with the panel's release.
class GameScreenPanelsTest : public ViewsTest {
 protected:
  // Connects first, then replaces the process-wide state the panels read: constants, controller
  // services, the feedback creator and the screenshot service. TearDown has to undo each of them,
  // or the next test would inherit it.
  void SetUp() override {
    ViewsTest::SetUp();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    Constants::ResetForTests();
    auto& services = app::controllers::ControllerServices::Instance();
    // Emptied before it is filled, so services left by another test do not leak into this one.
    services = {};
    services.topMessages = topMessages_;
    services.loadingOverlay = loadingOverlay_;
    services.inLineLoading = inLineLoading_;
    // The creator captures this fixture and hands out the same recorder whatever listener is
    // passed, so the registration must not outlive the fixture.
    app::controllers::DefaultControllerFactory::RegisterFeedbackController(
        [this](app::controllers::IControllerListener*) { return feedback_; });
    app::util::ScreenshotUtils::SetScreenshotService(std::make_shared<FixedScreenshot>());
    // Drops what connecting sent, so the first read in a test starts with the panel's own frames.
    Sent();
  }
  // Closes the controllers while the services, the socket and the engine still exist, and takes
  // those away afterwards. Reversing the order would let a closing panel reach for something
  // already gone.
  void TearDown() override {
    for (const auto& controller : listener_.kept) controller->ForceToClose();
    // Gives the forced closes two frames to finish before the controllers are released.
    Frames(2);
    if (options_) options_->Clear();
    buyIn_.reset();
    options_.reset();
    jackpot_.reset();
    listener_.kept.clear();
    // Removes the fixed screenshot service, which is process-wide like the factory and the
    // services reset below.
    app::util::ScreenshotUtils::SetScreenshotService(nullptr);
    app::controllers::DefaultControllerFactory::ResetForTests();
    app::controllers::ControllerServices::Instance() = {};
    Constants::ResetForTests();
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    net::socket::GameService::ResetInstance();
    socket_.reset();
    // Last, because the steps above still use what the base fixture set up.
    ViewsTest::TearDown();
  }

  // What the server has read since the last call.
  Bytes Sent(std::size_t expected = 0) {
    // Reading also empties the record. Tests pass the byte length of the frames they await, or 0
    // where a fixed length is not needed, often just to discard earlier traffic.
    return net::socket::testing::TakeReceived(server_, *dispatcher_, expected);
  }
  // The response crosses a real socket, so the dispatcher is pumped for 100 ms to deliver it, and
  // one engine frame then lets the panel react.
  void ServerSends(const net::protocol::GameResponse& response) {
    server_.Send(net::socket::testing::ResponseFrame(response));
    net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(100));
    Frames(1);
  }

  // Creates a new controller, opens it, checks the request it sends and answers with the given
  // info. The result is null if the loaded view is of another type, which callers assert first.
  BuyInUiView* OpenBuyIn(const net::protocol::FetchBuyInInfoResponse& info) {
    buyIn_ = std::dynamic_pointer_cast<game::controllers::BuyInController>(
        game::controllers::GameScreenControllerFactory::CreateBuyInController());
    // The controller gets a plain pointer, so screen_ must outlive it; TearDown releases buyIn_
    // while the fixture's members still exist.
    buyIn_->SetGameController(&screen_);
    buyIn_->SetStoreController(store_);
    buyIn_->Open();
    Frames(1);
    // Taking the request here also removes it from the record, so a test's next Sent holds later
    // frames alone.
    EXPECT_EQ(Sent(10), Frame(net::protocol::FetchBuyInInfoRequest{})) << "asked for once the panel is there";
    ServerSends(info);
    return dynamic_cast<BuyInUiView*>(buyIn_->UiView());
  }

  // Opens the menu but sends no table state. The request for it stays in the record, so a test
  // either checks it or discards it with Sent before reading other frames.
  InGameOptionsUiView* OpenOptions() {
    options_ = std::dynamic_pointer_cast<game::controllers::InGameOptionsController>(
        game::controllers::GameScreenControllerFactory::CreateInGameOptionsController());
    // The three debug actions and the exit are recorded apart, so a test can tell a press that was
    // ignored from one that reached its callback.
    options_->SetOnExitRequested([this] { ++exits_; });
    options_->SetOnFillRequest([this] { debugActions_.push_back("fill"); });
    options_->SetOnDestroyRequest([this] { debugActions_.push_back("destroy"); });
    options_->SetOnHandProfileRequest([this] { debugActions_.push_back("hand profile"); });
    options_->Open();
    Frames(20);  // the 0.2 s slide
    return dynamic_cast<InGameOptionsUiView*>(options_->UiView());
  }

  // The game screen's panel, loaded as the game assembly loads it, reporting to `screen`.
  static BasicGameUiView* LoadButtonBar(const std::shared_ptr<ScreenController>& screen) {
    // Stays null until the continuation sets it, so a load that fails or takes too long shows up
    // as a null result.
    BasicGameUiView* bar = nullptr;
    // The test reads bar, which the continuation sets.
    (void)app::views::UiViewFactory::Instance()
        ->CreateAsync<game::tables::IBasicGameUiView>(app::views::UiViewOperation::CreateBasicGameUiView)
        .ContinueWith([&bar](const platform::Task<game::tables::IBasicGameUiView*>& task) {
          bar = dynamic_cast<BasicGameUiView*>(task.Result());
        });
    // The load completes over engine frames; five are allowed, and the loop ends as soon as the
    // bar is there.
    for (int i = 0; i < 5 && bar == nullptr; ++i) Frames(1);
    // The bar receives a weak pointer, so the caller has to keep the screen alive for presses to
    // be reported.
    if (bar != nullptr) bar->SetController(std::weak_ptr<app::controllers::IController>(screen));
    return bar;
  }

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  // Declared before prefs_, so the folder is still there when the prefs that live in it are
  // destroyed.
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  // Keeps the controllers reported to it, popups included, in `kept` until TearDown closes them.
  // It stands before the factory, which is given its address.
  KeepingListener listener_;
  app::controllers::DefaultControllerFactory controllerFactory_{&listener_};
  std::shared_ptr<RecordingTopMessages> topMessages_ = std::make_shared<RecordingTopMessages>();
  std::shared_ptr<RecordingLoadingOverlay> loadingOverlay_ = std::make_shared<RecordingLoadingOverlay>();
  std::shared_ptr<ManualInLineLoading> inLineLoading_ = std::make_shared<ManualInLineLoading>();
  std::shared_ptr<RecordingFeedback> feedback_ = std::make_shared<RecordingFeedback>();
  std::shared_ptr<RecordingStore> store_ = std::make_shared<RecordingStore>();
  // Lent by address to the buy-in controller. Its record of sits builds up until a test clears it.
  RecordingGameScreen screen_;
  std::shared_ptr<game::controllers::BuyInController> buyIn_;
  std::shared_ptr<game::controllers::InGameOptionsController> options_;
  std::shared_ptr<game::controllers::JackpotInfoController> jackpot_;
  // Counts the exits the options menu asked for. The menu's callback increments it, so a test that
  // loops resets it for each case.
  int exits_ = 0;
  std::vector<std::string> debugActions_;
};

// --- Buy-in ------------------------------------------------------------------------------------

TEST_F(GameScreenPanelsTest, TheSliderStartsAtTheSuggestedAmountClampedToTheTableLimits) {
  // sitsWith is the amount the seat should be bought with; fill is the slider's matching position
  // from 0 to 1.
  struct Case {
    const char* name;
    net::protocol::FetchBuyInInfoResponse info;
    std::int64_t sitsWith;
    float fill;
  };
  // The amount is clamped first and then placed as (amount - min) / (max - min): 550 gives 450 /
  // 900 = 0.5, and 50 is raised to 100 and gives 0. With equal limits that range is zero, so the
  // slider is expected to be full.
  const Case cases[] = {
      {"below the minimum", BuyInInfo(50, 100, 1'000, 5'000), 100, 0.0f},
      {"above the maximum", BuyInInfo(4'000, 100, 1'000, 5'000), 1'000, 1.0f},
      {"within the limits", BuyInInfo(550, 100, 1'000, 5'000), 550, 0.5f},
      {"one amount only: full, at it", BuyInInfo(50, 400, 400, 5'000), 400, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_.sits.clear();
    BuyInUiView* panel = OpenBuyIn(c.info);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->walletText->Text(), "Wallet $5,000");
    EXPECT_NEAR(panel->stepColorSlider->fillImage->FillAmount(), c.fill, 0.01f);
    EXPECT_EQ(panel->buyButtonText->Text(), "BUY-IN");
    // Bought without touching the slider, so the amount comes from the report that placed it.
    panel->OnBuyButtonPressed();
    ASSERT_EQ(screen_.sits.size(), 1u);
    // The true is the AutoBuyIn of the answer, and the false is the default buyInAtMax of the
    // helper.
    EXPECT_EQ(screen_.sits[0], std::make_tuple(c.sitsWith, true, false)) << "the slider's last amount";
    Frames(2);
    EXPECT_EQ(buyIn_->UiView(), nullptr) << "the panel hid and was released";
  }
}

// The amount under the knob reads in dollars as the wallet does, at every report of the slider as
// the player drags it, and the seat is bought with the amount it reads; the panel never logs a
// missing prefix.
TEST_F(GameScreenPanelsTest, TheAmountReadsWithItsPrefixWhileDraggedAndTheSeatIsBoughtWithIt) {
  // This test presses through real input, so it needs the screen templates, a clean input state
  // and an event system in the scene. The other tests call the panel's handlers directly.
  app::views::RegisterScreenTemplates(app::views::TemplateRegistration::All);
  platform::Input::Instance().ResetForTests();
  platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
  struct Case {
    screen_checks::Resolution screen;
    float dx;
  };
  // One drag to the right and one to the left, on different resolutions, so the amount is seen to
  // rise from the middle and to fall.
  const Case cases[] = {{screen_checks::kResolutions[1], 60.0f}, {screen_checks::kResolutions[3], -60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.name);
    screen_checks::UseScreen(c.screen);
    screen_.sits.clear();
    // The wallet of 59,900 is above the maximum of 10,000, so wherever the drag ends the button
    // buys the seat and does not open the store.
    BuyInUiView* panel = OpenBuyIn(BuyInInfo(5'000, 1'000, 10'000, 59'900));
    ASSERT_NE(panel, nullptr);
    Frames(30);
    // A reference into the panel. It is last read before the tap on the buy button, which hides
    // the panel.
    const platform::TextLabel& amount = *panel->stepColorSlider->sliderTexts.front().SliderTextField;
    EXPECT_EQ(amount.Text(), "$5,000");
    // The track takes the drag; its knob follows.
    ASSERT_EQ(screen_checks::Swipe(panel->stepColorSlider->GetSceneObject(), c.dx), "");
    Frames(5);
    // A search backwards from position 0 can match just the first character, so this tests that
    // the text starts with the dollar sign.
    ASSERT_EQ(amount.Text().rfind('$', 0), 0U) << amount.Text();
    EXPECT_NE(amount.Text(), "$5,000") << "the drag moved nothing";
    // Reads the label back as a number by skipping everything but digits: "$5,000" becomes 5000.
    // This is done before the tap, while the label still exists.
    std::int64_t shown = 0;
    for (const char ch : amount.Text())
      if (ch >= '0' && ch <= '9') shown = shown * 10 + (ch - '0');
    EXPECT_EQ(screen_checks::TextProblems(amount, panel->GetSceneObject()), std::vector<std::string>{});
    ASSERT_EQ(screen_checks::Tap(panel->buyButton->GetSceneObject()), "");
    ASSERT_EQ(screen_.sits.size(), 1U);
    EXPECT_EQ(std::get<0>(screen_.sits[0]), shown) << "the seat is bought with the amount shown";
    // Lets the panel finish hiding before the next case changes the resolution.
    Frames(30);
  }
  // Checked after both cases, so it covers the placing of the slider as well as the drags.
  EXPECT_FALSE(log_->Has(core::logging::LogLevel::Warn, "Prefix is null!"));
}

TEST_F(GameScreenPanelsTest, BeyondTheWalletTheButtonOpensTheStoreOnTheChipsTabInsteadOfSitting) {
  // Even the minimum of 1,000 is above the wallet of 500, so no slider position could make the
  // seat affordable.
  BuyInUiView* panel = OpenBuyIn(BuyInInfo(2'000, 1'000, 10'000, 500));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->buyButtonText->Text(), " BUY CHIPS");
  EXPECT_EQ(panel->buyButton->defaultSprite, panel->onBuyChipsSprite);
  panel->OnBuyButtonPressed();
  EXPECT_TRUE(screen_.sits.empty());
  ASSERT_EQ(store_->opened.size(), 1u);
  // The placement names the button pressed inside the buy-in page. The last two values say that
  // the free tab was not asked for and that no callback was passed.
  EXPECT_EQ(store_->opened[0], std::make_tuple(DirectoryPage::BuyIn, DirectoryPage::BuyChipsButton,
                                               NavigationType::Chips, false, false));
  // The numeric values are fixed here too, so reordering these enums fails the test even though
  // the names still match.
  EXPECT_EQ(static_cast<int>(DirectoryPage::BuyIn), 10);
  EXPECT_EQ(static_cast<int>(DirectoryPage::BuyChipsButton), 19);
  EXPECT_EQ(static_cast<int>(NavigationType::Chips), 1);
}

TEST_F(GameScreenPanelsTest, BuyAtMaxSurvivesTheSlidersFirstReportAndTheNextOneTurnsItOff) {
  // Placing the slider at 500 already causes a report. If that one counted as a drag, the option
  // would be lost before the player touched anything.
  BuyInUiView* panel = OpenBuyIn(BuyInInfo(500, 100, 1'000, 5'000, true));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Constants::BuyInAtMax()) << "the report that placed the slider keeps the option";
  EXPECT_TRUE(panel->GetBuyAtMaxToggleValue());
  // Moves the slider through its own method, which reports the new amount as a drag would.
  panel->stepColorSlider->SetFillImage(0.3f);  // a drag
  EXPECT_FALSE(Constants::BuyInAtMax());
  EXPECT_FALSE(panel->GetBuyAtMaxToggleValue()) << "the toggle is unticked";

  // Ticking it again jumps to the wallet clamped to the limits and keeps it through that report.
  panel->buyAtMaxToggle->SetValue(true);
  // Called by hand after the tick, as the handler of the toggle. The wallet of 5,000 is clamped to
  // the maximum of 1,000, which puts the slider at its right end.
  panel->UpdateBuyAtMax();
  EXPECT_TRUE(Constants::BuyInAtMax());
  EXPECT_NEAR(panel->stepColorSlider->fillImage->FillAmount(), 1.0f, 0.01f);
  panel->OnBuyButtonPressed();
  ASSERT_EQ(screen_.sits.size(), 1u);
  // The seat keeps the maximum and the ticked option, so the report caused by the jump did not
  // untick it.
  EXPECT_EQ(screen_.sits[0], std::make_tuple(std::int64_t{1'000}, true, true));
}

TEST_F(GameScreenPanelsTest, TheOptionTogglesAndAFailedBuyInInfo) {
  // An answer with error code 3 that still carries amounts. The minimum of 100 is above the wallet
  // of 50, which leads to the store button.
  BuyInUiView* panel = OpenBuyIn(BuyInInfo(500, 100, 1'000, 50, false, 3));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(topMessages_->messages, std::vector<std::string>{"toppopup_insufficientchipsshort"});
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error,
                        "[BasicGameController]::FetchBuyInfoResponse is no success ErrorCode=3"));
  EXPECT_EQ(panel->buyButtonText->Text(), " BUY CHIPS") << "still filled, so the player can go to the store";
  // Buy at max does nothing before a successful answer.
  panel->buyAtMaxToggle->SetValue(true);
  // The tick changes the toggle but not the stored constant, because no successful answer has
  // given the limits to clamp to.
  panel->UpdateBuyAtMax();
  EXPECT_FALSE(Constants::BuyInAtMax());
  // The auto buy-in toggle sends both options.
  panel->autoBuyToggle->SetValue(false);
  panel->SetBuyIn();
  // The second flag is true although Constants::BuyInAtMax is still false: the frame follows what
  // the toggles show.
  EXPECT_EQ(Sent(UpdateOptionsFrame(false, true).size()), UpdateOptionsFrame(false, true));
}

// --- In-game options ---------------------------------------------------------------------------

TEST_F(GameScreenPanelsTest, TheTableStateSetsTheRowsAndTheAnteTexts) {
  // standUp is whether that row can be pressed; ante and info are the texts expected once the
  // state has arrived.
  struct Case {
    const char* name;
    net::protocol::FetchGameStateResponse state;
    bool standUp;
    const char* ante;
    const char* info;
  };
  // Amounts in the thousands are written out with a separator, while 2,500,000 is shortened to
  // "$2.50 M". The info line is filled just for a free ante and stays empty otherwise.
  const Case cases[] = {
      {"seated and free to leave", GameState(true, true, 1'500), true, "New Table\nAnte: $1,500", ""},
      {"seated, the hand runs", GameState(false, true, 2'500'000, true), false, "New Table\nAnte: $2.50 M",
       "ingameoptions_ante_free_in_next_round"},
      {"watching", GameState(true, false), false, "New Table\nAnte: $1,500", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InGameOptionsUiView* menu = OpenOptions();
    ASSERT_NE(menu, nullptr);
    // Taking the request here keeps it out of the next read.
    EXPECT_EQ(Sent(11), Frame(net::protocol::FetchGameStateRequest{})) << "asked for once the menu is open";
    EXPECT_TRUE(inLineLoading_->showing);
    // The loader sits inside the menu and stays until the table state arrives, when the response
    // holder is checked to be shown.
    EXPECT_EQ(inLineLoading_->parent, menu->inLineHolder);
    ServerSends(c.state);
    EXPECT_FALSE(inLineLoading_->showing);
    EXPECT_TRUE(menu->responseHolder->ActiveSelf());
    for (const ButtonTextDuo& row : menu->optionButtonTextDuos) {
      // Rows other than stand up are expected to be active in all three cases; stand up follows
      // the case.
      const bool active = row.buttonTextDuoType != ButtonTextDuoType::StandUp || c.standUp;
      EXPECT_EQ(row.button->Interactable(), active) << static_cast<int>(row.buttonTextDuoType);
      EXPECT_EQ(row.text->GetColor(), active ? row.activeTextColor : row.deActiveTextColor);
    }
    EXPECT_EQ(menu->newTableAnte->Text(), c.ante);
    EXPECT_EQ(menu->infoText->Text(), c.info);
    options_->Clear();
    Frames(20);
    // Discards what closing the menu sent. Otherwise it would come before the next case's request
    // and break that comparison.
    Sent();
  }
}

TEST_F(GameScreenPanelsTest, EveryHideSendsTheTogglesAndASecondExitWhileClosingDoesNothing) {
  // Set before the menu opens, since it takes the starting position of its toggles from these
  // constants. The two differ, so a swap would show.
  Constants::SetAutoBuyIn(false);
  Constants::SetBuyInAtMax(true);
  InGameOptionsUiView* menu = OpenOptions();
  ASSERT_NE(menu, nullptr);
  ServerSends(GameState(true, true));
  // Drops the state request, so the next read starts with what the exit sends.
  Sent();
  EXPECT_FALSE(menu->autoBuyToggle->on);
  EXPECT_TRUE(menu->buyAtMaxToggle->on);
  menu->OnExitButtonPressed();
  menu->OnExitButtonPressed();
  EXPECT_EQ(exits_, 1) << "free to leave: at once, once";
  // The comparison covers the whole record, so it also shows that the second press did not send
  // the options again.
  EXPECT_EQ(Sent(UpdateOptionsFrame(false, true).size()), UpdateOptionsFrame(false, true))
      << "unchanged, still sent";
  Frames(20);
  EXPECT_EQ(options_->UiView(), nullptr);

  // Without a table state the menu hides itself when the loader's 30 s run out.
  menu = OpenOptions();
  ASSERT_NE(menu, nullptr);
  Sent();
  // Without an answer this time-out is the menu's way to close, and the test ends it by hand
  // through Expire.
  EXPECT_EQ(inLineLoading_->timeout, 30);
  menu->autoBuyToggle->SetValue(true);
  inLineLoading_->Expire();
  // The self-hide takes the same path as a press: it sends the toggle changed a moment ago, and
  // the constant checked below has been updated too.
  EXPECT_EQ(Sent(UpdateOptionsFrame(true, true).size()), UpdateOptionsFrame(true, true));
  Frames(20);
  EXPECT_EQ(options_->UiView(), nullptr);
  EXPECT_TRUE(Constants::AutoBuyIn());
}

TEST_F(GameScreenPanelsTest, WhenLeavingIsNotFreeOnlyTheDecisionPopupsRedButtonLeaves) {
  // press starts the question and answer settles it. exits and joinFrames are the number of exits
  // and of join requests expected afterwards.
  struct Case {
    const char* name;
    std::function<void(InGameOptionsUiView&)> press;
    std::function<void(DecisionPopupUiView&)> answer;
    int exits;
    std::size_t joinFrames;
  };
  const Bytes join = Frame(net::protocol::JoinSimilarTableRequest{});
  // The normal button means stay and the red one means leave. Closing the popup counts as staying.
  const Case cases[] = {
      {"exit, then stay", [](InGameOptionsUiView& m) { m.OnExitButtonPressed(); },
       [](DecisionPopupUiView& p) { p.OnCallToActionButtonPressed(); }, 0, 0},
      {"exit, then close the popup", [](InGameOptionsUiView& m) { m.OnExitButtonPressed(); },
       [](DecisionPopupUiView& p) { p.OnCloseButtonPressed(); }, 0, 0},
      {"exit, then the red button", [](InGameOptionsUiView& m) { m.OnExitButtonPressed(); },
       [](DecisionPopupUiView& p) { p.OnCallToActionRedButtonPressed(); }, 1, 0},
      {"new table, then the red button", [](InGameOptionsUiView& m) { m.OnNewTableButtonPressed(); },
       [](DecisionPopupUiView& p) { p.OnCallToActionRedButtonPressed(); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exits_ = 0;
    loadingOverlay_->shown.clear();
    InGameOptionsUiView* menu = OpenOptions();
    ASSERT_NE(menu, nullptr);
    // canLeave is false, which is what makes the menu ask first.
    ServerSends(GameState(false, true));
    Sent();
    // The listener still holds the popups of earlier cases, so the new one is found by comparing
    // with this count and is the last in the list.
    const std::size_t popupsBefore = listener_.Of<app::controllers::DecisionPopupController>().size();
    c.press(*menu);
    auto popups = listener_.Of<app::controllers::DecisionPopupController>();
    ASSERT_EQ(popups.size(), popupsBefore + 1) << "asks first";
    EXPECT_EQ(exits_, 0);
    Frames(1);
    auto* popup = dynamic_cast<DecisionPopupUiView*>(popups.back()->UiView());
    ASSERT_NE(popup, nullptr) << "the popup's own view";
    EXPECT_EQ(popup->titleText->Text(), "popup_exit_table_title");
    EXPECT_EQ(popup->bodyText->Text(), "popup_exit_table_body");
    // The ordinary button carries the "right" text and the red button the "left" one; the names of
    // the terms do not say which one leaves.
    EXPECT_EQ(popup->buttonText->Text(), "popup_exit_table_button_right");
    EXPECT_EQ(popup->redButtonText->Text(), "popup_exit_table_button_left");
    EXPECT_TRUE(popup->redButton->ActiveSelf());
    c.answer(*popup);
    EXPECT_EQ(exits_, c.exits);
    Frames(1);
    EXPECT_EQ(popups.back()->UiView(), nullptr) << "every answer closes the popup";
    // The options frame is expected in all four cases, even when the player stays: the menu hides
    // whatever the answer is. A join request follows it for the new table alone.
    const Bytes sent = Sent(c.joinFrames > 0 ? UpdateOptionsFrame(true, true).size() + join.size() : 0);
    const Bytes expected = c.joinFrames > 0
                               ? net::socket::testing::Concat({UpdateOptionsFrame(true, true), join})
                               : UpdateOptionsFrame(true, true);
    EXPECT_EQ(sent, expected) << "the menu's hide, then the similar table";
    // The full-screen loader, with its 30 s limit, belongs to changing tables. Leaving or staying
    // does not show it.
    EXPECT_EQ(loadingOverlay_->shown, c.joinFrames > 0 ? std::vector<int>{30} : std::vector<int>{});
    Frames(20);
  }
}

TEST_F(GameScreenPanelsTest, TheDebugToolsActOnlyWhileTheirSettingIsOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    // Set before the menu and the bar are loaded, as they show or hide their debug buttons when
    // they come up.
    Constants::SetDebugTools(on);
    debugActions_.clear();
    InGameOptionsUiView* menu = OpenOptions();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->debugButtonsHolder->ActiveSelf(), on);
    EXPECT_EQ(menu->destroyButton->ActiveSelf(), on);
    // The handlers are called directly even when their buttons are hidden, so this checks that the
    // handlers themselves refuse, not just that nobody can press them.
    menu->OnFillButtonPressed();
    menu->OnDestroyButtonPressed();
    menu->OnTestHandButtonPressed();
    const std::vector<std::string> actions =
        on ? std::vector<std::string>{"fill", "destroy", "hand profile"} : std::vector<std::string>{};
    EXPECT_EQ(debugActions_, actions);
    options_->Clear();
    Frames(20);

    // Held by this local for the rest of the pass, because the bar has no more than a weak pointer
    // to it.
    auto screen = Controller::Make<ScreenController>(nullptr);
    BasicGameUiView* bar = LoadButtonBar(screen);
    ASSERT_NE(bar, nullptr);
    for (platform::SceneObject* button : bar->debugButtons) EXPECT_EQ(button->ActiveSelf(), on);
    bar->OnFillButtonPressed();
    bar->OnDestroyButtonPressed();
    bar->OnTestHandButtonPressed();
    bar->OnJackpotAnimationButtonPressed();
    bar->OnOptionsButtonPressed();
    // The options button is no debug tool, so it is reported with the setting off as well, which
    // also shows that the bar was connected.
    const std::vector<std::string> calls =
        on ? std::vector<std::string>{"fill", "destroy", "test hand", "jackpot animation", "options"}
           : std::vector<std::string>{"options"};
    EXPECT_EQ(screen->calls, calls);
    // No controller owns the bar, so the test has to release it before the next pass loads
    // another.
    bar->Release();
    Frames(1);
  }
}

TEST_F(GameScreenPanelsTest, FeedbackCarriesTheScreenshotOfTheOpeningAndStandUpIsSent) {
  InGameOptionsUiView* menu = OpenOptions();
  ASSERT_NE(menu, nullptr);
  ServerSends(GameState(true, true));
  // Drops the state request, so the last comparison sees the frames of the presses alone.
  Sent();
  menu->OnFeedbackButtonPressed();
  ASSERT_EQ(feedback_->opened.size(), 1u);
  // Feedback is opened as not anonymous, for the options page, with the bytes that FixedScreenshot
  // delivered.
  EXPECT_EQ(feedback_->opened[0],
            std::make_tuple(false, DirectoryPage::InGameOption, Bytes{0xFF, 0xD8, 0x2A}));
  menu->OnStandUpButtonPressed();
  const Bytes stand = Frame(net::protocol::StandFromPositionRequest{});
  // The stand request goes out before the options frame of the hide. A single options frame also
  // shows that feedback had left the menu open.
  EXPECT_EQ(Sent(stand.size() + UpdateOptionsFrame(true, true).size()),
            net::socket::testing::Concat({stand, UpdateOptionsFrame(true, true)}));
}

TEST_F(GameScreenPanelsTest, TheMenuSlidesInFromFiveHundredUnitsToTheLeftAndTheVariantLoadsItsOwnForm) {
  InGameOptionsUiView* menu = OpenOptions();
  ASSERT_NE(menu, nullptr);
  // The resting position, taken after the slide in. The later positions are measured against it,
  // so the test does not depend on the prefab's layout.
  const platform::Vector2 opened = menu->holderRect->AnchoredPosition();
  options_->Close();
  Frames(6);  // 0.1 s of the 0.2 s slide out
  // Halfway out the menu must lie strictly between its resting place and 500 units to the left,
  // which tells a slide from a jump.
  EXPECT_LT(menu->holderRect->AnchoredPosition().x, opened.x);
  EXPECT_GT(menu->holderRect->AnchoredPosition().x, opened.x - 500.0f);
  Frames(14);
  EXPECT_EQ(options_->UiView(), nullptr);

  // Returned as an interface without access to the view, hence the cast to Controller below.
  auto variant =
      game::controllers::GameScreenControllerFactory::CreateVariantInPracticeGameOptionsController();
  ASSERT_NE(variant, nullptr);
  variant->Open();
  Frames(1);
  auto* controller = dynamic_cast<Controller*>(variant.get());
  ASSERT_NE(controller, nullptr);
  auto* variantMenu = dynamic_cast<InGameOptionsUiView*>(controller->UiView());
  ASSERT_NE(variantMenu, nullptr);
  // One frame of the slide has already run, so the start is matched within 60 units.
  EXPECT_NEAR(variantMenu->holderRect->AnchoredPosition().x, opened.x - 500.0f, 60.0f) << "starts off-screen";
  Frames(20);
  EXPECT_FLOAT_EQ(variantMenu->holderRect->AnchoredPosition().x, opened.x);
  // The fixture does not hold this controller, so it is cleared here and given frames to finish.
  variant->Clear();
  Frames(20);
}

TEST_F(GameScreenPanelsTest, TheButtonBarFollowsItsControllerAndReportsItsPresses) {
  auto screen = Controller::Make<ScreenController>(nullptr);
  BasicGameUiView* bar = LoadButtonBar(screen);
  ASSERT_NE(bar, nullptr);
  // Runs off and then on, so each setter is seen to change the button in both directions.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    bar->UpdateChatButton(on);
    EXPECT_EQ(bar->chatButton->Interactable(), on);
    EXPECT_EQ(bar->chatButton->ButtonEnabled(), on);
    // The status changes whether the button can be pressed; SetActiveMiniGameButton below changes
    // whether it is there at all.
    bar->SetMiniGameButtonStatus(on);
    EXPECT_EQ(bar->btnMiniGame->Interactable(), on);
    bar->SetActiveMiniGameButton(on);
    EXPECT_EQ(bar->btnMiniGame->GetSceneObject().ActiveSelf(), on);
  }
  bool stepped = false, completed = false;
  // Both callbacks are expected inside the call, without a frame in between. A caller waiting for
  // the end of the animation would otherwise be stuck.
  bar->PlayWelcomeEventWinAnimation(
      nullptr, [&] { completed = true; }, [&] { stepped = true; });
  EXPECT_TRUE(stepped && completed) << "without the challenge widget the win still ends";
  bar->OnOptionsButtonPressed();
  bar->OnStoreButtonPressed();
  // The exact list also shows that the setters and the win animation reported nothing to the
  // controller.
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"options", "store"}));
  bar->Release();
  Frames(1);
}

// --- Jackpot rules -----------------------------------------------------------------------------

TEST_F(GameScreenPanelsTest, TheJackpotRulesShowTheLobbysNumbersAndTheButtonToggles) {
  struct Case {
    int resetTime, checkedUsers;
    const char* win;
    const char* reset;
  };
  // The reset time is in minutes and is shown in hours: 1,440 / 60 = 24 and 90 / 60 = 1.5, with no
  // decimals when it divides evenly. Zero is written out as "0".
  const Case cases[] = {
      {0, 0,
       "Win five tricks in one hand when at least 0 players check.\n The last card dealt by the dealer is "
       "ACE! ",
       "0 hours countdown come to an end. \nTable is closed when no one left at the table!"},
      {1'440, 3,
       "Win five tricks in one hand when at least 3 players check.\n The last card dealt by the dealer is "
       "ACE! ",
       "24 hours countdown come to an end. \nTable is closed when no one left at the table!"},
      {90, 3,
       "Win five tricks in one hand when at least 3 players check.\n The last card dealt by the dealer is "
       "ACE! ",
       "1.5 hours countdown come to an end. \nTable is closed when no one left at the table!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resetTime);
    // Set before the panel opens, because its texts are filled from these constants then.
    Constants::SetJackpotResetTime(c.resetTime);
    Constants::SetNumberOfCheckedUsersToGiveJackpot(c.checkedUsers);
    jackpot_ = std::dynamic_pointer_cast<game::controllers::JackpotInfoController>(
        game::controllers::GameScreenControllerFactory::CreateJackpotInfoController());
    jackpot_->Open();
    Frames(1);
    auto* panel = dynamic_cast<JackpotInfoUiView*>(jackpot_->UiView());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(jackpot_->Active());
    EXPECT_EQ(panel->numberOfCheckedUsersToGiveJackpotText->Text(), c.win);
    EXPECT_EQ(panel->jackpotResetTimeText->Text(), c.reset);
    // Open works as a toggle on this controller: called while the panel is active, it closes it,
    // and the view is gone one frame later.
    jackpot_->Open();  // the second press closes it
    Frames(1);
    EXPECT_FALSE(jackpot_->Active());
    EXPECT_EQ(jackpot_->UiView(), nullptr);
  }
}

}  // namespace
}  // namespace kavrik::views::testing
