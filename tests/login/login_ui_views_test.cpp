// The sign-in's views built from their real assets on the headless engine: the login bar's per-frame
// easing and completion, the buttons, and the escaped texts of the two popups.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/popups/verify_account_popup_controller.h"
#include "platform/engine/object.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/login/login_screen_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"
#include "tests/views/screen_walk.h"

namespace kavrik::login::testing {
namespace {

// Counts what the login view tells its controller; `pressed` names each press in turn.
class CountingLogin final : public app::controllers::Controller, public app::controllers::ILoginController {
 public:
  // Has no listener and an empty LoadView, so it stands in for the controller's side only and
  // brings up no view of its own.
  CountingLogin() : Controller(nullptr) {}
  void OnReconnect() override {}
  void OnLogout(Action) override {}
  void OnLoginWithNewAccount(Action) override {}
  void OnGuestLoginPressed() override {
    ++guest;
    pressed.push_back("guest");
  }
  void OnFeedbackPressed() override { pressed.push_back("feedback"); }
  void OnSignWithEmailPressed() override {
    ++email;
    pressed.push_back("email");
  }
  void OnFacebookLoginPressed() override { pressed.push_back("facebook"); }
  void OnSiwaPressed() override { pressed.push_back("siwa"); }
  // Counted but not added to `pressed`, as no button is behind it; a completing bar therefore does
  // not disturb the order of presses.
  void OnLoginSliderProgressCompleted() override { ++completed; }
  int guest = 0;
  int email = 0;
  int completed = 0;
  std::vector<std::string> pressed;

 protected:
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}
};

// Tests the login view by itself: Start() is not called, so no handler or login screen runs and
// every call the view makes ends in login_.
class LoginUiViewTest : public LoginScreenTest {
 protected:
  void SetUp() override {
    LoginScreenTest::SetUp();
    // The view is delivered through the callback, which is why frames are stepped before view_ is
    // checked. The cast gives null if the asset holds another type of view.
    factory_->Create<ILoginUiView>(app::views::UiViewOperation::CreateLoginView,
                                   [this](ILoginUiView* view) { view_ = dynamic_cast<LoginUiView*>(view); });
    Step(3);
    // A fatal failure in SetUp skips the test body, but TearDown still runs, hence its own null
    // check.
    ASSERT_NE(view_, nullptr);
    view_->SetController(login_);
  }
  void TearDown() override {
    // Released while the engine is still up, before the base takes it down.
    if (view_ != nullptr) view_->Release();
    LoginScreenTest::TearDown();
  }

  LoginUiView* view_ = nullptr;
  std::shared_ptr<CountingLogin> login_ = std::make_shared<CountingLogin>();
};

TEST_F(LoginUiViewTest, TheCreatedScreenHidesTheServerPanelAndNeverOffersSignInWithAppleHere) {
  EXPECT_FALSE(Shown(view_->toggleServerContainer));
  view_->ShowButtons();
  EXPECT_TRUE(Shown(view_->buttonHolder));
  EXPECT_TRUE(Shown(view_->guestLoginButton));
  // Showing the buttons does not show this one on the headless engine, so the layout test has to
  // switch it on itself.
  EXPECT_FALSE(Shown(view_->signInWithAppleButton));
  // Calls the view's handlers directly, which checks the way from view to controller; real taps
  // are covered by the layout test.
  view_->OnGuestLoginPressed();
  view_->OnSignWithEmailPressed();
  EXPECT_EQ(login_->guest, 1);
  EXPECT_EQ(login_->email, 1);
  view_->HideButtons();
  EXPECT_FALSE(Shown(view_->buttonHolder));
  EXPECT_FALSE(Shown(view_->guestLoginButton));
}

TEST_F(LoginUiViewTest, ATargetOf99Shows99PercentAndNeverCompletes) {
  view_->ShowBar();
  view_->ProgressBar(99);
  // Far more frames than the ease needs, so what follows is the resting state and not a moment on
  // the way.
  Step(900);
  EXPECT_EQ(view_->barText->Text(), "99%");
  EXPECT_FLOAT_EQ(view_->bar->Value(), 99.0f);
  EXPECT_EQ(view_->sliderImage->GetSprite(), view_->halfImage);
  EXPECT_EQ(login_->completed, 0);
  // Reaching a target below 100 does not end the routine: it keeps running, ready for a higher
  // target.
  EXPECT_TRUE(view_->BarRunning());
}

TEST_F(LoginUiViewTest, ATargetOf100CompletesTheBarOnceWithTheFullFill) {
  view_->ShowBar();
  view_->ProgressBar(100);
  Step(900);
  EXPECT_EQ(view_->barText->Text(), "100%");
  EXPECT_EQ(view_->sliderImage->GetSprite(), view_->fullImage);
  EXPECT_EQ(login_->completed, 1);
  EXPECT_FALSE(view_->BarRunning());
  // Asking for 100 again after completion must not report a second time, or the controller would
  // be told twice that the login may go on.
  view_->ProgressBar(100);
  Step(60);
  EXPECT_EQ(login_->completed, 1);
}

TEST_F(LoginUiViewTest, TheBarEasesSlowlyAtFirstAndShowBarRestartsItFromZero) {
  view_->ShowBar();
  view_->ProgressBar(10);
  // Single frames, because the test compares how far the bar moves in each of the first two.
  Step(1);
  const float first = view_->SliderValue();
  Step(1);
  const float second = view_->SliderValue();
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.1f) << "a frame in, the ease has barely started";
  // Compares the second frame's step with the first's: values of 0.02 and then 0.07 would pass, as
  // 0.05 is more than 0.02.
  EXPECT_GT(second - first, first) << "each frame moves further";
  Step(600);
  EXPECT_EQ(view_->barText->Text(), "10%");

  view_->ShowBar();
  // Read before any frame is stepped, so the reset has to happen inside ShowBar itself.
  EXPECT_FLOAT_EQ(view_->SliderValue(), 0.0f);
  view_->ProgressBar(100);
  Step(2);
  // The bar had rested at 10, so a routine that went on from there could not be below it now.
  EXPECT_LT(view_->SliderValue(), 10.0f) << "the new routine eases from zero again";
  view_->HideBar();
  EXPECT_FALSE(Shown(view_->barHolder));
  EXPECT_FALSE(view_->BarRunning());
}

TEST_F(LoginScreenTest, ThePopupsShowTheOfferedNameAndTheEmailAsText) {
  // The callbacks write to these locals by reference, so they have to run by the Step below, while
  // the locals are alive.
  SsoPrePromptPopupView* offer = nullptr;
  factory_->Create<ISsoPrePromptPopupView>(
      app::views::UiViewOperation::CreateSsoPrePromptPopupView,
      [&offer](ISsoPrePromptPopupView* view) { offer = dynamic_cast<SsoPrePromptPopupView*>(view); });
  VerifyAccountPopupUiView* verify = nullptr;
  factory_->Create<app::controllers::IVerifyAccountPopupUiView>(
      app::views::UiViewOperation::CreateVerifyAccountPopupUiViewCreated,
      [&verify](app::controllers::IVerifyAccountPopupUiView* view) {
        verify = dynamic_cast<VerifyAccountPopupUiView*>(view);
      });
  Step(3);
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(verify, nullptr);
  // A name that looks like markup. The text is parsed as the label would parse it, and the tags
  // must survive as visible characters; unescaped, they would be taken as formatting and vanish.
  offer->SetIdentifier("<b>x</b>");
  const std::string shown = platform::RichText::Parse(offer->identifierText->Text()).VisibleText();
  // A position of 0 means that the text starts with this sentence, not merely that it contains it.
  EXPECT_EQ(shown.find("Would you like to use <b>x</b>"), 0u) << shown;
  EXPECT_NE(shown.find("your existing Varlo account?"), std::string::npos) << shown;
  // An opening tag that is never closed, which unescaped could colour the rest of the text.
  verify->SetEmail("<color=red>a@b.c");
  EXPECT_EQ(platform::RichText::Parse(verify->emailText->Text()).VisibleText(), "<color=red>a@b.c");
  offer->Release();
  verify->Release();
}

// The single-sign-on offer's side of the login controller: names each press.
class RecordingOffer final : public app::controllers::Controller, public ISsoPrePromptPopupController {
 public:
  // Needs no listener or view, since the test creates the offer's view itself and attaches this to
  // it.
  RecordingOffer() : Controller(nullptr) {}
  void OnLoginWithSsoPressed() override { pressed.push_back("sso"); }
  void OnClosePressed() override { pressed.push_back("close"); }
  std::vector<std::string> pressed;

 protected:
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}
};

// As long an address as a player is likely to sign in with.
constexpr const char* kLongEmail = "alexandra.konstantinopoulou@example-mail.com";

// Every screen of the sign-in as a player meets it, at every screen size the game must fit.
class LoginScreensLayoutTest : public LoginScreenTest {
 protected:
  using Screen = views::testing::ShownScreen;

  void SetUp() override {
    LoginScreenTest::SetUp();
    // Comes after the base's SetUp, so the screen settings apply to the engine that it has just
    // prepared.
    screen_checks::UseClientScreens();
  }
  void TearDown() override {
    // Closes what a failed case may have left open while the engine still exists.
    CloseAll();
    LoginScreenTest::TearDown();
  }

  // Creates a view and remembers it for CloseAll. Interface is what the factory is asked for, View
  // the concrete type the test needs. It returns null after a recorded failure, so callers must
  // check; the fatal assertions cannot be used in a function that returns a value.
  template <typename Interface, typename View>
  View* Make(app::views::UiViewOperation operation) {
    View* made = nullptr;
    factory_->Create<Interface>(operation, [&made](Interface* view) { made = dynamic_cast<View*>(view); });
    Step(3);
    EXPECT_NE(made, nullptr);
    if (made != nullptr) made_.emplace_back(static_cast<app::views::MonoUiView*>(made));
    return made;
  }
  // Can be called repeatedly: the list is emptied and verify_ reset, so a second call finds
  // nothing to close. Each reference is checked first, as a view may have gone in the meantime.
  // The account notice is closed through its controller, which opened it, and so is never in
  // made_. The last frames let the closing take effect before another screen is built.
  void CloseAll() {
    for (const auto& view : made_)
      if (app::views::MonoUiView* live = view.Get()) live->Release();
    made_.clear();
    if (verify_ != nullptr) verify_->ForceToClose();
    verify_.reset();
    Step(2);
  }

  // The controller is attached before `state` runs, because a state such as a full bar may report
  // to it at once. A view that could not be made gives an empty Screen, whose root is null.
  Screen Login(const std::function<void(LoginUiView&)>& state) {
    auto* view = Make<ILoginUiView, LoginUiView>(app::views::UiViewOperation::CreateLoginView);
    if (view == nullptr) return {};
    view->SetController(login_);
    state(*view);
    return {&view->GetSceneObject(), {&view->GetSceneObject()}, {}};
  }
  Screen Offer() {
    auto* view = Make<ISsoPrePromptPopupView, SsoPrePromptPopupView>(
        app::views::UiViewOperation::CreateSsoPrePromptPopupView);
    if (view == nullptr) return {};
    view->SetController(offer_);
    view->SetIdentifier(kLongEmail);
    return {&view->GetSceneObject(), {&view->GetSceneObject()}, {}};
  }
  // As the login controller opens it, through its controller.
  Screen Verify() {
    // Both choices end in verified_, the same way the other screens' presses end in their
    // controllers' lists.
    verify_ = app::controllers::Controller::Make<app::controllers::VerifyAccountPopupController>(
        nullptr, [this] { verified_.push_back("verify"); }, [this] { verified_.push_back("guest"); });
    verify_->Open();
    Step(3);
    auto* view = dynamic_cast<VerifyAccountPopupUiView*>(verify_->UiView());
    if (view == nullptr) return {};
    view->SetEmail(kLongEmail);
    return {&view->GetSceneObject(), {&view->GetSceneObject()}, {}};
  }
  template <typename Interface, typename View>
  Screen Overlay(app::views::UiViewOperation operation, bool covers) {
    // `covers` decides which of the two lists the root goes into: the second field for an overlay
    // that fills the screen, the third for one that does not.
    auto* view = Make<Interface, View>(operation);
    if (view == nullptr) return {};
    platform::SceneObject* root = &view->GetSceneObject();
    return covers ? Screen{root, {root}, {}} : Screen{root, {}, {root}};
  }

  // Only describes the screens. Each is built when its opening function runs and removed by
  // CloseAll, so the cases do not overlap. The functions capture `this`, so the list must not
  // outlive the fixture.
  std::vector<views::testing::ScreenCase> Cases() {
    using Op = app::views::UiViewOperation;
    const auto close = [this] { CloseAll(); };
    using views::testing::LastIs;
    // Maps each button's object name to a check that the last recorded press is its own, so a tap
    // that lands on a neighbour fails. Renaming a button in the asset means renaming it here.
    const std::map<std::string, std::function<bool()>> loginTaps = {
        {"EmailButton", LastIs(login_->pressed, "email")},
        {"FacebookButton", LastIs(login_->pressed, "facebook")},
        {"SignInWithAppleButton", LastIs(login_->pressed, "siwa")},
        {"GuestLoginButton", LastIs(login_->pressed, "guest")},
        {"FeedbackButton", LastIs(login_->pressed, "feedback")}};
    return {
        {"the sign-in buttons", [this] { return Login([](LoginUiView& v) { v.ShowButtons(); }); }, close,
         loginTaps},
        {"the sign-in buttons with Sign in with Apple, as a device that offers it shows them",
         [this] {
           return Login([](LoginUiView& v) {
             v.ShowButtons();
             // Set after ShowButtons, which leaves this button hidden on the headless engine;
             // otherwise the layout with all the buttons would never be measured.
             v.signInWithAppleButton->SetActive(true);
           });
         },
         close, loginTaps},
        {"the full login bar",
         [this] {
           return Login([](LoginUiView& v) {
             v.ShowBar();
             v.ProgressBar(100);
             // Lets the bar ease towards 100 before the screen is examined, so the texts are
             // checked at their widest and not at a low percentage.
             Step(300);
           });
         },
         close, loginTaps},
        {"the single-sign-on offer",
         [this] { return Offer(); },
         close,
         {{"LoginWithSsoButton", LastIs(offer_->pressed, "sso")},
          {"CloseButton", LastIs(offer_->pressed, "close")}}},
        {"the unverified account's notice",
         [this] { return Verify(); },
         close,
         {{"VerifyToPlayButton", LastIs(verified_, "verify")},
          {"PlayAsGuestButton", LastIs(verified_, "guest")}}},
        {"the loading overlay",
         [this] {
           // No taps are expected on the overlays, so their maps are empty and only the layout is
           // checked.
           return Overlay<app::views::ILoadingView, app::views::LoadingView>(Op::CreateLoadingUiView, true);
         },
         close,
         {}},
        {"the blocker",
         [this] {
           return Overlay<app::views::IUiView, app::views::GameBlockerView>(Op::CreateGameBlockerView, true);
         },
         close,
         {}},
        {"the in-line loading spinner",
         [this] {
           return Overlay<app::views::IInLineLoadingView, app::views::InLineLoadingView>(
               Op::CreateInLineLoadingUiView, false);
         },
         close,
         {}},
    };
  }

  // Kept for the whole test while views come and go, so presses from all cases gather in the same
  // lists; this is why the checks look at the last entry only.
  std::shared_ptr<CountingLogin> login_ = std::make_shared<CountingLogin>();
  std::shared_ptr<RecordingOffer> offer_ = std::make_shared<RecordingOffer>();
  std::shared_ptr<app::controllers::VerifyAccountPopupController> verify_;
  std::vector<std::string> verified_;
  // References rather than plain pointers, so that a view destroyed early can be noticed in
  // CloseAll.
  std::vector<platform::ObjectRef<app::views::MonoUiView>> made_;
};

TEST_F(LoginScreensLayoutTest, EveryButtonLiesInTheSafeAreaAndTakesItsTapAndEveryTextReadsWhole) {
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    // The size is set before the cases run, so each view is built for it and not resized
    // afterwards. The trace names the size in a failure message.
    screen_checks::UseScreen(resolution);
    for (const views::testing::ScreenCase& c : Cases()) views::testing::ExpectScreenWalk(c);
  }
}

TEST_F(LoginScreensLayoutTest, TheLoginScreenIsCapturedOnARegularAndAWidePhone) {
  // Picks the two sizes by position, so reordering kResolutions changes which phones are captured.
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    const Screen screen = Login([](LoginUiView& v) { v.ShowButtons(); });
    ASSERT_NE(screen.root, nullptr);
    const auto picture =
        views::testing::CaptureScreenAsJpeg(std::string("login_screen_") + resolution.name + ".jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), resolution.width);
    // Removes the screen before the next size, so that two login screens never share a picture. If
    // an assertion above ends the test early, TearDown does this instead.
    CloseAll();
  }
}

}  // namespace
}  // namespace kavrik::login::testing
