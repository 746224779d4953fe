// The shell's modal popups loaded by their controllers through the UI view factory from their
// prefabs: what each setter shows or hides, which controller action each button reaches, how they
// are drawn (dimmer, panel, texts on it, each caption on its own button, taps on a caption reaching
// its button), and the invitation popup's steps and open animation.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "app/controllers/popups/popup_services.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "jpeg_capture.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/share/share_sheet.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/text_label.h"
#include "screen_walk.h"
#include "tests/game/debug_log_capture.h"
#include "views/popups/invite_popup_ui_view.h"
#include "views/popups/popup_ui_views.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

class PopupViewsTest : public ViewsTest {
 protected:
  void TearDown() override {
    if (popup_) popup_->ForceToClose();
    popup_.reset();
    Frames(1);
    ViewsTest::TearDown();
  }
  // Callers set title and button texts first, as the popup opens here. The two callbacks just
  // record and close nothing, so the popup stays until the test closes it. An earlier popup in
  // popup_ is replaced without being closed. The result is nullptr when no view of the asked type
  // is there after one frame.
  template <typename View>
  View* OpenWith(std::shared_ptr<app::controllers::BasicPopupController> popup,
                 std::string message = "body") {
    popup_ = std::move(popup);
    popup_->SetMessage(std::move(message));
    popup_->SetOnClosed([this] { actions_.push_back("closed"); });
    popup_->SetOnActionSelected([this] { actions_.push_back("green"); });
    popup_->Open();
    Frames(1);
    return dynamic_cast<View*>(popup_->UiView());
  }

  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<app::controllers::BasicPopupController> popup_;
  // What the popups called back, in order. The callbacks hold `this`, which TearDown respects by
  // closing the popup while the fixture still exists.
  std::vector<std::string> actions_;
};

TEST_F(PopupViewsTest, TheBasicPopupShowsWhatItsControllerSetAndHidesTheRest) {
  struct Case {
    const char* name;
    // An absent text hides its element, while an empty one still shows it. The last case tells the
    // two apart with an empty title.
    std::optional<std::string> title, button;
    bool closeDisabled, warning;
  };
  const Case cases[] = {
      {"everything", "title", "OK", false, false},
      {"no title, no button, no close, warning", std::nullopt, std::nullopt, true, true},
      {"an empty title still shows", "", "OK", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new popup for each case, because SetCloseDisabled and SetWarningColor are called here only
    // to switch something on; on a shared popup the second case would carry over into the third.
    auto popup = controllerFactory_.CreateBasicPopupController();
    popup->SetTitle(c.title);
    popup->SetButtonText(c.button);
    if (c.closeDisabled) popup->SetCloseDisabled();
    if (c.warning) popup->SetWarningColor();
    auto* view = OpenWith<BasicPopupUiView>(popup);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->bodyText->Text(), "body");
    EXPECT_EQ(view->titleText->GetSceneObject().ActiveSelf(), c.title.has_value());
    EXPECT_EQ(view->greenButton->ActiveSelf(), c.button.has_value());
    EXPECT_EQ(view->closeButton->ActiveSelf(), !c.closeDisabled);
    // Checked in both directions: without a warning the body text must have a colour other than
    // the warning colour.
    EXPECT_EQ(view->bodyText->GetColor() == view->warningColor, c.warning);
    popup_->Close();
    Frames(1);
  }
}

TEST_F(PopupViewsTest, EachButtonReachesItsOwnActionAndNoneClosesThePopupByItself) {
  auto decision = controllerFactory_.CreateDecisionPopupController();
  decision->SetButtonText("stay");
  decision->SetRedButtonText("leave");
  decision->SetOnRedButtonActionSelected([this] { actions_.push_back("red"); });
  auto* view = OpenWith<DecisionPopupUiView>(decision);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->redButtonText->Text(), "leave");
  view->OnCallToActionButtonPressed();
  view->OnCallToActionRedButtonPressed();
  view->OnCloseButtonPressed();
  // Pressing the close button too does no more than call the owner's callback. The callback here
  // just records, so the view is still there afterwards.
  EXPECT_EQ(actions_, (std::vector<std::string>{"green", "red", "closed"}));
  EXPECT_NE(popup_->UiView(), nullptr) << "the owner's actions close it";

  // OpenWith is about to replace popup_, so the first popup has to be closed here or it would stay
  // open with nobody holding it for TearDown.
  popup_->ForceToClose();
  auto withoutRed = controllerFactory_.CreateDecisionPopupController();
  auto* plain = OpenWith<DecisionPopupUiView>(withoutRed);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->redButton->ActiveSelf()) << "no text hides the red button";
}

TEST_F(PopupViewsTest, TheAdsPopupIsItsOwnAssetWithTheBasicPopupsBehaviour) {
  auto ads = controllerFactory_.CreateAdsPopupController();
  ads->SetTitle(std::nullopt);
  ads->SetButtonText("Retry");
  // The cast to AdsPopupUiView succeeds only if the controller loaded that view, which is how the
  // test tells its own asset from the basic popup's.
  auto* view = OpenWith<AdsPopupUiView>(ads);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->titleText->GetSceneObject().ActiveSelf());
  view->OnCallToActionButtonPressed();
  view->OnCloseButtonPressed();
  EXPECT_EQ(actions_, (std::vector<std::string>{"green", "closed"}));
}

class WelcomePopUpTest : public PopupViewsTest {
 protected:
  // A nullopt for `second` leaves the prompt with one button. The second action looks at the
  // prompt's view while it runs and records whether it was already gone, so the order of hiding
  // and acting can be read from actions_.
  WelcomePopUpUiView* OpenPrompt(std::optional<std::string> second) {
    prompt_ = controllerFactory_.CreateWelcomePopUpController();
    prompt_->SetMessage("A new version is out");
    prompt_->SetFirstButtonText("Update");
    prompt_->SetSecondButtonText(std::move(second));
    prompt_->SetOnActionSelected(
        [this] { actions_.push_back("first"); },
        [this] {
          actions_.push_back(prompt_->UiView() == nullptr ? "second after hiding" : "second while shown");
        });
    prompt_->Open();
    Frames(1);
    return dynamic_cast<WelcomePopUpUiView*>(prompt_->UiView());
  }
  void TearDown() override {
    // The prompt is closed before the base fixture closes popup_ and steps the frame that follows.
    if (prompt_) prompt_->ForceToClose();
    prompt_.reset();
    PopupViewsTest::TearDown();
  }
  std::shared_ptr<app::controllers::WelcomePopUpController> prompt_;
};

TEST_F(WelcomePopUpTest, WithoutASecondTextOnlyTheFirstButtonShows) {
  auto* view = OpenPrompt(std::nullopt);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->bodyText->Text(), "A new version is out");
  EXPECT_EQ(view->firstButtonText->Text(), "Update");
  EXPECT_TRUE(view->firstButton->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view->secondButton->GetSceneObject().ActiveSelf());
  view->firstButton->onClick.Invoke();
  EXPECT_EQ(actions_, (std::vector<std::string>{"first"}));
  EXPECT_NE(prompt_->UiView(), nullptr) << "the first button's action decides";
}

TEST_F(WelcomePopUpTest, TheSecondButtonHidesThePopupBeforeItsAction) {
  auto* view = OpenPrompt("Later");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->secondButton->GetSceneObject().ActiveSelf());
  EXPECT_EQ(view->secondButtonText->Text(), "Later");
  // The click hides the prompt, so `view` is not used after this line; the checks go through
  // actions_ and the controller.
  view->secondButton->onClick.Invoke();
  EXPECT_EQ(actions_, (std::vector<std::string>{"second after hiding"}));
  EXPECT_FALSE(prompt_->ViewLoaded()) << "the hide closed the prompt";
}

// What the render walk paints, first drawn first.
class DrawnScreen {
 public:
  // The draw list is collected once, here. A DrawnScreen must therefore be made after the popup
  // has opened, and it keeps showing that moment even when later taps change the screen.
  DrawnScreen() : items_(platform::DrawList::Collect(platform::DrawList::Purpose::Render)) {}

  // The position in drawing order of what `object` paints, or nullopt when it paints nothing.
  std::optional<std::size_t> Order(const platform::SceneObject& object) const {
    // The index in the list is the drawing order: of two objects, the one with the higher number
    // is painted over the other.
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i].object == &object) return i;
    return std::nullopt;
  }
  const platform::DrawItem& Item(std::size_t order) const { return items_[order]; }

  // The box on the screen that the label's glyphs fill.
  platform::Rect TextBox(const platform::TextLabel& label) const {
    // value() throws when the label is not drawn, so callers make sure that Order finds it before
    // asking for its box.
    const platform::DrawItem& item = items_[Order(label.GetSceneObject()).value()];
    if (item.text == nullptr) return item.area.Bounds();  // no font: the box is what is painted
    const platform::Rect rect = label.GetRectTransform().GetRect();
    const platform::Rect box = label.TextBounds();
    const platform::Rect area = item.area.Bounds();
    // Maps the glyph box from the label's own units to the screen. For example, a label rect from
    // x = -100 with width 200, painted from x = 300 with width 400, gives sx = 2; glyphs from x =
    // -50 with width 100 then lie from 300 + 50 * 2 = 400 with width 200.
    const float sx = area.width / rect.width, sy = area.height / rect.height;
    return {area.x + (box.x - rect.x) * sx, area.y + (box.y - rect.y) * sy, box.width * sx, box.height * sy};
  }

 private:
  std::vector<platform::DrawItem> items_;
};

bool Inside(platform::Rect inner, platform::Rect outer) {
  constexpr float kSlack = 0.5f;  // a glyph box rounds to the pixel
  // Touching edges count as inside, and half a pixel beyond them still does: a panel that starts
  // at x = 100 accepts a text from 99.5. A box without width is refused, so a label with no glyphs
  // does not pass as lying on its panel.
  return inner.width > 0.0f && inner.XMin() >= outer.XMin() - kSlack &&
         inner.XMax() <= outer.XMax() + kSlack && inner.YMin() >= outer.YMin() - kSlack &&
         inner.YMax() <= outer.YMax() + kSlack;
}

// One popup as drawn: the shade over the screen, the panel, the texts laid on it and each caption
// with its button and the action a tap on the caption runs.
struct DrawnPopup {
  struct Captioned {
    const platform::TextLabel* caption;
    const platform::SceneObject* button;
    // The entry expected in actions_ after a tap on the caption, spelled as the popup's callback
    // records it.
    std::string action;
  };
  const platform::SceneObject* dimmer = nullptr;
  const platform::SceneObject* panel = nullptr;
  std::vector<const platform::TextLabel*> texts;
  std::vector<Captioned> captions;
};

const platform::TextLabel* CaptionOf(const platform::SceneObject* button) {
  const platform::Transform& transform = button->GetTransform();
  // Looks at the first child alone. A button without children, or whose first child has no label,
  // gives nullptr, which the drawing test reports as a missing caption.
  return transform.ChildCount() > 0
             ? transform.GetChild(0)->GetSceneObject().GetComponent<platform::TextLabel>()
             : nullptr;
}

const platform::SceneObject* ParentOf(const platform::SceneObject* object) {
  // The parent is not checked, so this is for objects below the root of a prefab.
  return &object->GetTransform().Parent()->GetSceneObject();
}

// The popup's root, which carries the dimmer: the panel lies in its safe-area frame.
const platform::SceneObject* DimmerOf(const platform::SceneObject* panel) {
  return ParentOf(ParentOf(panel));
}

DrawnPopup BasicLayout(const BasicPopupUiView& view) {
  DrawnPopup drawn;
  // The panel is not a field of the view; it is found as the parent of the green button. A prefab
  // that moves this button into another holder changes what the drawing test takes for the panel
  // and the dimmer.
  drawn.panel = ParentOf(view.greenButton);
  drawn.dimmer = DimmerOf(drawn.panel);
  drawn.texts = {view.titleText, view.bodyText};
  // The order of the captions is the order in which the test taps them, so the list of expected
  // actions is built from it as well.
  drawn.captions = {{view.buttonText, view.greenButton, "green"},
                    {CaptionOf(view.closeButton), view.closeButton, "closed"}};
  return drawn;
}

class PopupDrawingTest : public WelcomePopUpTest {
 protected:
  void SetUp() override {
    WelcomePopUpTest::SetUp();
    // Drops touches left over from an earlier test, then adds an event system, so that injected
    // taps are turned into clicks on the buttons.
    platform::Input::Instance().ResetForTests();
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
  }
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    WelcomePopUpTest::TearDown();
  }
  DrawnPopup OpenBasic(std::shared_ptr<app::controllers::BasicPopupController> popup) {
    popup->SetTitle("Sign-in Failed");
    popup->SetButtonText("OK");
    // Ads and decision popups come through here as well and are read as their common
    // BasicPopupUiView. If there is no such view the empty result has no panel, which the test
    // asserts on.
    auto* view = OpenWith<BasicPopupUiView>(
        std::move(popup), "We could not sign you in. Please check your connection and try again.");
    return view != nullptr ? BasicLayout(*view) : DrawnPopup{};
  }
  static void TapAt(platform::Vector2 point) {
    platform::Input::Instance().InjectTap(0, point);
    // An injected tap is worked off while frames run, so three pass before the caller looks at
    // what it did.
    Frames(3);
  }
};

TEST_F(PopupDrawingTest, EachPopupDrawsItsTextsOnItsPanelOverTheDimmerAndEachCaptionOnItsOwnButton) {
  const struct Case {
    const char* name;
    std::function<DrawnPopup()> open;
  } cases[] = {
      {"basic", [&] { return OpenBasic(controllerFactory_.CreateBasicPopupController()); }},
      {"ads", [&] { return OpenBasic(controllerFactory_.CreateAdsPopupController()); }},
      {"decision",
       [&] {
         auto decision = controllerFactory_.CreateDecisionPopupController();
         decision->SetRedButtonText("Leave");
         decision->SetOnRedButtonActionSelected([this] { actions_.push_back("red"); });
         // The red button's text and action are set before this call, because OpenBasic opens the
         // popup. Its caption is added afterwards, as BasicLayout does not know it.
         DrawnPopup drawn = OpenBasic(decision);
         if (auto* view = dynamic_cast<DecisionPopupUiView*>(popup_->UiView()))
           drawn.captions.push_back({view->redButtonText, view->redButton, "red"});
         return drawn;
       }},
      {"welcome",
       [&] {
         auto* view = OpenPrompt("Later");
         if (view == nullptr) return DrawnPopup{};
         const platform::SceneObject* first = &view->firstButton->GetSceneObject();
         DrawnPopup drawn;
         drawn.panel = ParentOf(first);
         drawn.dimmer = DimmerOf(drawn.panel);
         drawn.texts = {view->bodyText};
         // Last: the second button hides the prompt.
         drawn.captions = {
             {view->firstButtonText, first, "first"},
             {view->secondButtonText, &view->secondButton->GetSceneObject(), "second after hiding"}};
         return drawn;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The actions are compared as a whole list at the end of the case, so those of the popup
    // before have to go.
    actions_.clear();
    const DrawnPopup popup = c.open();
    ASSERT_NE(popup.panel, nullptr);
    // Taken with the popup open and before the first tap. The areas used for the taps come from
    // this one picture.
    const DrawnScreen screen;
    const auto panel = screen.Order(*popup.panel);
    ASSERT_TRUE(panel.has_value());
    const auto dimmer = screen.Order(*popup.dimmer);
    EXPECT_TRUE(dimmer.has_value());
    if (dimmer) {
      // Drawn earlier means lying underneath, so the dimmer shades the screen but not the panel.
      EXPECT_LT(*dimmer, *panel);
      EXPECT_GT(screen.Item(*dimmer).color.a, 0.0f);
      EXPECT_TRUE(Inside({0.0f, 0.0f, 1280.0f, 720.0f}, screen.Item(*dimmer).area.Bounds()))
          << "the dimmer shades the whole screen";
    }
    EXPECT_FLOAT_EQ(screen.Item(*panel).color.a, 1.0f) << "nothing of the screen behind shows through";
    const platform::Rect panelArea = screen.Item(*panel).area.Bounds();
    std::vector<const platform::TextLabel*> labels = popup.texts;
    // Body texts and captions go through the same checks: present, drawn after the panel and
    // inside its edges.
    for (const auto& captioned : popup.captions) labels.push_back(captioned.caption);
    for (const platform::TextLabel* label : labels) {
      ASSERT_NE(label, nullptr) << "every button has its caption";
      SCOPED_TRACE(label->GetSceneObject().Name());
      const auto order = screen.Order(label->GetSceneObject());
      ASSERT_TRUE(order.has_value()) << "the text is drawn";
      EXPECT_GT(*order, *panel) << "over the panel";
      EXPECT_TRUE(Inside(screen.TextBox(*label), panelArea));
    }
    std::vector<std::string> tapped;
    for (const auto& captioned : popup.captions) {
      SCOPED_TRACE(captioned.caption->GetSceneObject().Name());
      const auto button = screen.Order(*captioned.button);
      ASSERT_TRUE(button.has_value());
      const platform::Rect box = screen.TextBox(*captioned.caption);
      EXPECT_TRUE(Inside(box, screen.Item(*button).area.Bounds())) << "the caption lies on its button";
      // Aims at the middle of the painted letters, not of the button. A caption drawn over the
      // wrong button, or one that swallows the touch, then shows up as a wrong or missing action.
      TapAt(box.Center());
      tapped.push_back(captioned.action);
    }
    // Comparing the lists also catches a tap that ran two actions or none. The decision popup, for
    // example, must give green, closed, red and nothing else.
    EXPECT_EQ(actions_, tapped) << "a tap on each caption reaches its own button";
    // A case fills either popup_ or prompt_. Both are closed and dropped so that the next case
    // finds only its own popup in the draw list.
    if (popup_) popup_->ForceToClose();
    if (prompt_) prompt_->ForceToClose();
    popup_.reset();
    prompt_.reset();
    Frames(1);
  }
}

class InvitePopupViewTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    // Starts once the base fixture is up and, in TearDown, ends before it goes, after the popup
    // has closed.
    debugLog_.emplace();
  }
  void TearDown() override {
    if (invite_) invite_->ForceToClose();
    invite_.reset();
    Frames(1);
    debugLog_.reset();
    ViewsTest::TearDown();
  }
  InvitePopupUiView* OpenWith(const app::controllers::InvitationPopupInfo& info) {
    invite_ = controllerFactory_.CreateInvitePopupController();
    invite_->SetInvitationPopupInfoAndEnqueueForOpen(info);
    invite_->Open();
    // Just one frame, so a test can still see the open animation at its very start.
    Frames(1);
    return dynamic_cast<InvitePopupUiView*>(invite_->UiView());
  }
  // Finds a step by its id, which is the number of invited friends it stands for, not its place in
  // the list. The pointer leads into the view and holds while the popup is open.
  static const InviteItemView* Step(const InvitePopupUiView& view, int id) {
    for (const InviteItemView& step : view.inviteItemViews)
      if (step.Id() == id) return &step;
    return nullptr;
  }

  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<app::controllers::InvitePopupController> invite_;
  std::optional<game::testing::DebugLogCapture> debugLog_;  // the steps and buttons log at Debug
};

TEST_F(InvitePopupViewTest, StepsUpToTheInvitedCountAreCompletedAndTheSliderShowsIt) {
  app::controllers::InvitationPopupInfo info;
  info.current_invited_count = 3;
  // Pairs of invited count and reward. The popup has steps for 1, 3 and 5, so the entry for 4 has
  // nowhere to go and must be passed over without upsetting the others.
  info.invitation_config =
      std::vector<app::controllers::InviteConfig>{{1, 1000}, {3, 1500000}, {5, 25000000}, {4, 7}};
  auto* view = OpenWith(info);
  ASSERT_NE(view, nullptr);
  const struct {
    int id;
    bool completed;
    // A step is completed when its count is at most the invited count: with 3 invited, the step
    // for 3 is done and the one for 5 is not.
    const char* reward;
  } steps[] = {{1, true, "1,000"}, {3, true, "1,500,000"}, {5, false, "25,000,000"}};
  for (const auto& expected : steps) {
    SCOPED_TRACE(expected.id);
    const InviteItemView* step = Step(*view, expected.id);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->goCompletedPoint->ActiveSelf(), expected.completed);
    EXPECT_EQ(step->goNotCompletedPoint->ActiveSelf(), !expected.completed);
    EXPECT_EQ(step->txtReward->Text(), expected.reward);
  }
  EXPECT_FLOAT_EQ(view->sliderInviteProgress->Value(), 3.0f);
  // Four configs went in and three steps logged their state, which shows that the fourth touched
  // none of them.
  EXPECT_EQ(debugLog_->Count("[InviteItemView]::SetComplete: Completed="), 3u)
      << "the config without a step is skipped";
  EXPECT_TRUE(debugLog_->Has(
      "[InviteItemView]::SetInfo: [InviteConfig]:: InvitationCount=5 InvitationReward=25000000"));

  EXPECT_FLOAT_EQ(view->backgroundFadeImage->GetColor().a, 0.0f) << "the open animation starts from nothing";
  EXPECT_FLOAT_EQ(view->popUpTransforms.front()->LocalScale().x, 0.0f);
  // 2 s in all, long enough for both parts of the animation to reach their end values.
  Frames(20, 0.1);  // the fade, then the pop-in parts after their delay
  EXPECT_NEAR(view->backgroundFadeImage->GetColor().a, 0.71f, 1e-4f);
  EXPECT_FLOAT_EQ(view->backgroundImages.front()->GetColor().a, 1.0f);
  EXPECT_NEAR(view->popUpHolder->LocalPosition().y, 1.0f, 1e-4f);
  for (platform::Transform* part : view->popUpTransforms) EXPECT_FLOAT_EQ(part->LocalScale().x, 1.0f);
}

TEST_F(InvitePopupViewTest, MissingConfigsLeaveThePopupInvisibleAndTheButtonsStillReachTheController) {
  app::controllers::InvitationPopupInfo info;
  info.current_invited_count = 2;
  // The list is present but empty, which differs from leaving the optional unset.
  info.invitation_config = std::vector<app::controllers::InviteConfig>{};
  auto* view = OpenWith(info);
  ASSERT_NE(view, nullptr);
  // The same 2 s in which the test above sees the animation finish, so values still at zero mean
  // that it did not start.
  Frames(20, 0.1);
  EXPECT_FLOAT_EQ(view->backgroundFadeImage->GetColor().a, 0.0f);
  for (platform::Transform* part : view->popUpTransforms) EXPECT_FLOAT_EQ(part->LocalScale().x, 0.0f);
  // The slider stays at 0 although 2 were invited: without configs the count is not shown either.
  EXPECT_FLOAT_EQ(view->sliderInviteProgress->Value(), 0.0f);

  view->OnPressedCloseButton();
  EXPECT_TRUE(debugLog_->Has("[InvitePopupUiView]::OnPressedCloseButton"));
  Frames(1);
  EXPECT_FALSE(invite_->IsActive()) << "the controller closed it";
}

// The popups as their controllers fill them with the longest texts the game gives them, at every
// screen size the game must fit.
class PopupLayoutTest : public WelcomePopUpTest {
 protected:
  // Hands the invitation's link to the share sheet, as the attribution service does.
  class InviteLink final : public app::controllers::IInviteLinkSource {
   public:
    std::string InviteUrl() const override { return "https://kavrikplus.com/invite/7f3a9c"; }
  };

  void SetUp() override {
    WelcomePopUpTest::SetUp();
    screen_checks::UseClientScreens();
    auto& services = app::controllers::PopupServices::Instance();
    // The fixture keeps its own pointer to the sheet, so the cases can look at what the popup
    // shared through the services.
    services.shareSheet = sheet_;
    services.inviteLinks = std::make_shared<InviteLink>();
  }
  void TearDown() override {
    // The popups are closed first, while the services they were given still exist.
    CloseAll();
    app::controllers::PopupServices::Instance() = {};
    WelcomePopUpTest::TearDown();
  }
  // Serves both as the `close` step of the cases and in TearDown, so it must cope with any of the
  // three being unset. Emptying actions_ keeps the last action of one case from counting as the
  // answer to a button in the next.
  void CloseAll() {
    for (const std::shared_ptr<app::controllers::Controller>& controller :
         std::initializer_list<std::shared_ptr<app::controllers::Controller>>{popup_, prompt_, invite_}) {
      if (controller != nullptr) controller->ForceToClose();
    }
    popup_.reset();
    prompt_.reset();
    invite_.reset();
    actions_.clear();
    Frames(2);
  }

  // A missing view gives an empty ShownScreen whose root is null, so a popup that did not open
  // shows up as a failed case and not as a crash.
  static ShownScreen Covering(app::views::IUiView* view) {
    auto* mono = dynamic_cast<app::views::MonoUiView*>(view);
    if (mono == nullptr) return {};
    return {&mono->GetSceneObject(), {&mono->GetSceneObject()}, {}};
  }

  // Cases() fills this by position, so the order of the fields matters. Trailing ones may be left
  // out: a popup with four values given keeps its close button and its normal colour.
  struct Basic {
    std::optional<std::string> title;
    std::string message;
    std::optional<std::string> button;
    std::optional<std::string> redButton;
    bool closeDisabled = false;
    bool warning = false;
  };
  ShownScreen Open(std::shared_ptr<app::controllers::BasicPopupController> popup, const Basic& texts) {
    popup->SetTitle(texts.title);
    popup->SetButtonText(texts.button);
    if (texts.closeDisabled) popup->SetCloseDisabled();
    if (texts.warning) popup->SetWarningColor();
    // Only a decision popup has a red button, so for the other kinds the redButton text is
    // ignored.
    if (auto decision = std::dynamic_pointer_cast<app::controllers::DecisionPopupController>(popup)) {
      decision->SetRedButtonText(texts.redButton);
      decision->SetOnRedButtonActionSelected([this] { actions_.push_back("red"); });
    }
    // The typed result is not needed, since Covering takes the view from the controller whatever
    // its type.
    OpenWith<BasicPopupUiView>(std::move(popup), texts.message);
    return Covering(popup_->UiView());
  }
  ShownScreen Prompt(const std::string& message, const std::string& first,
                     std::optional<std::string> second) {
    prompt_ = controllerFactory_.CreateWelcomePopUpController();
    prompt_->SetMessage(message);
    prompt_->SetFirstButtonText(first);
    prompt_->SetSecondButtonText(std::move(second));
    prompt_->SetOnActionSelected([this] { actions_.push_back("first"); },
                                 [this] { actions_.push_back("second"); });
    prompt_->Open();
    Frames(1);
    return Covering(prompt_->UiView());
  }
  // The invitation with its three steps, the first two reached, once its open animation has played.
  ShownScreen Invite() {
    app::controllers::InvitationPopupInfo info;
    info.show_invite_popup = true;
    info.current_invited_count = 3;
    info.invitation_config =
        std::vector<app::controllers::InviteConfig>{{1, 250'000}, {3, 1'500'000}, {5, 25'000'000}};
    invite_ = controllerFactory_.CreateInvitePopupController();
    invite_->SetInvitationPopupInfoAndEnqueueForOpen(info);
    invite_->Open();
    // The popup starts out invisible, so it gets 2 s to reach its final look before it is walked
    // or captured.
    Frames(20, 0.1);
    // The sheet lives through the whole test while the invitation is opened again for each screen
    // size. Emptied here, a count of 1 after the tap means this opening's share.
    sheet_->Clear();
    return Covering(invite_->UiView());
  }

  // One entry per popup: a name, how to open it, how to close it, and for each button the check
  // that must hold after it was pressed. Where a button makes its popup go away, as SecondButton
  // and the invitation's CloseButton do, it is listed last, so the buttons before it still have a
  // popup to act on.
  std::vector<ScreenCase> Cases() {
    const auto close = [this] { CloseAll(); };
    const auto green = LastIs(actions_, "green");
    const auto closed = LastIs(actions_, "closed");
    const char* const kErrorIcon = "<sprite=\"kavrik_sprite_assets\" name=\"error_icon\">";
    return {
        {"the sign-in error",
         [this, kErrorIcon] {
           return Open(
               controllerFactory_.CreateBasicPopupController(),
               {std::string(kErrorIcon) + "Sign-in Failed",
                "This account is linked to another player and could not be recovered.", "OK", std::nullopt});
         },
         close,
         {{"GreenButton", green}, {"CloseButton", closed}}},
        {"the maintenance notice, which only its owner closes",
         [this] {
           // No button text and a disabled close button leave nothing to press, which is why the
           // list of buttons for this case is empty.
           return Open(controllerFactory_.CreateBasicPopupController(),
                       {"MAINTENANCE", "The server will restart for maintenance at 2026-01-02 03:30 UTC.",
                        std::nullopt, std::nullopt, true, true});
         },
         close,
         {}},
        {"the ads notice",
         [this] {
           return Open(
               controllerFactory_.CreateAdsPopupController(),
               {"No Video", "The video could not be shown. Please try again later.", "OK", std::nullopt});
         },
         close,
         {{"GreenButton", green}, {"CloseButton", closed}}},
        {"leaving the table",
         [this] {
           return Open(controllerFactory_.CreateDecisionPopupController(),
                       {"Leave Table", "Are you sure you want to leave the table?", "Stay", "Leave"});
         },
         close,
         {{"GreenButton", green}, {"RedButton", LastIs(actions_, "red")}, {"CloseButton", closed}}},
        {"an optional update",
         [this] {
           return Prompt(
               "A new version of Kavrik Plus is out, with new tables, faster loading and many fixes. Update "
               "now to keep playing every hand at its best!",
               "CONTINUE", "LATER");
         },
         close,
         {{"FirstButton", LastIs(actions_, "first")},
          {"SecondButton",
           [this] { return !actions_.empty() && actions_.back() == "second" && !prompt_->ViewLoaded(); }}}},
        {"the legal notice",
         [this] {
           return Prompt(
               "We have updated our Terms of Service and Privacy Policy. By tapping Accept you confirm that "
               "you have read them and agree to them. You can read both at any time in the settings.",
               "ACCEPT", std::nullopt);
         },
         close,
         {{"FirstButton", LastIs(actions_, "first")}}},
        {"the invitation",
         [this] { return Invite(); },
         close,
         {{"InviteButton", [this] { return sheet_->Shared().size() == 1; }},
          {"CloseButton", [this] { return !invite_->IsActive(); }}}},
    };
  }

  std::shared_ptr<platform::HeadlessShareSheet> sheet_ = std::make_shared<platform::HeadlessShareSheet>();
  std::shared_ptr<app::controllers::InvitePopupController> invite_;
};

TEST_F(PopupLayoutTest, EveryPopupCoversTheScreenKeepsItsButtonsInTheSafeAreaAndReadsWhole) {
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    // Set before a popup opens, so each is laid out for this size from the start and not resized
    // while shown.
    screen_checks::UseScreen(resolution);
    for (const ScreenCase& c : Cases()) ExpectScreenWalk(c);
  }
}

TEST_F(PopupLayoutTest, ThePopupsAreCapturedOnARegularAndAWidePhone) {
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    for (const ScreenCase& c : Cases()) {
      // The cases are picked by name, so these strings must stay the same as in Cases(); a name
      // that no longer matches would drop its picture without failing the test.
      if (c.name != "leaving the table" && c.name != "the invitation") continue;
      // This call opens the popup. If it or a later assert fails, the `close` below is skipped and
      // TearDown closes the popup instead.
      ASSERT_NE(c.open().root, nullptr);
      std::string file = c.name == "the invitation" ? "popup_invitation_" : "popup_leave_table_";
      const auto picture = CaptureScreenAsJpeg(file + resolution.name + ".jpg");
      ASSERT_TRUE(picture.has_value());
      EXPECT_EQ(picture->Width(), resolution.width);
      c.close();
    }
  }
}

}  // namespace
}  // namespace kavrik::views::testing
