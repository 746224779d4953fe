// Test views of the shared popups, registered over the plain test assets of their view names.
// Each records what its controller asked of it; the message bars report a message as gone only
// when the test says so (Leave), as the real views do after their slide out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "app/controllers/popups/legal_popup_controller.h"
#include "app/controllers/popups/popup_views.h"
#include "app/controllers/popups/tips_top_popup_controller.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/popups/verify_account_popup_controller.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "tests/app/app_test_fixture.h"

namespace kavrik::app::testing {

class TestTopView : public TestView, public controllers::ITopPopupUiView {
 public:
  // Non-owning: it names the view initialised most recently and is not cleared when that view is
  // destroyed, so read it only while the view lives. PopupTest::SetUp puts it back to null.
  inline static TestTopView* last = nullptr;
  // Views initialised so far: tells a new view from one that was destroyed (a freed view's address
  // may well be reused by the next one).
  inline static int initialized = 0;
  void Initialize() override {
    TestView::Initialize();
    last = this;
    // SetUp does not reset this count, so it runs on across the tests of one process; compare it
    // with a value taken earlier in the same test, not with a fixed number.
    ++initialized;
  }
  void ShowMessage(const std::string& message) override { shown.push_back(message); }
  // Both kinds of message go into one list, so their order relative to each other can be checked:
  // ShowMessage("a") followed by ShowPersistentMessage("b") leaves {"a", "persistent:b"}.
  void ShowPersistentMessage(const std::string& message) override {
    shown.push_back("persistent:" + message);
  }
  // There is no slide out to wait for: the controller hears that the message is gone before this
  // call returns.
  void HidePersistentMessage() override { Leave(); }
  void ShowCloseButton() override { closeButton = true; }
  void Leave() { controllers::TopPopupController::Instance()->OnMessageShowed(); }

  std::vector<std::string> shown;
  bool closeButton = false;
};

class TestTipsView : public TestView, public controllers::ITipsPopupUiView {
 public:
  inline static TestTipsView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void ShowMessage(const std::string& message, float showTime, const std::string& header) override {
    // std::to_string prints a float with six decimals, so header "h", message "m" and time 2.0f
    // are recorded as "h|m|2.000000".
    shown.push_back(header + "|" + message + "|" + std::to_string(showTime));
  }
  void HideMessage() override {
    // Counted before the controller is told, so whatever it does in reply already sees the raised
    // count. A tip that ends in the normal way is not counted, because the test reports that to
    // the controller itself.
    ++hiddenEarly;
    controllers::TipsTopPopupController::Instance()->OnMessageShowed();
  }

  std::vector<std::string> shown;
  int hiddenEarly = 0;
};

// Registered for both the basic and the decision popup, so `last` is whichever of the two was
// initialised later.
class TestDecisionView : public TestView, public controllers::IDecisionPopupUiView {
 public:
  inline static TestDecisionView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void SetMessage(const std::string& m, const std::optional<std::string>& t) override {
    message = m;
    title = t;
  }
  void SetButtonText(const std::optional<std::string>& text) override { buttonText = text; }
  void SetCloseDisabled() override { closeDisabled = true; }
  void SetWarningColor() override { warning = true; }
  void SetRedButtonText(const std::optional<std::string>& text) override { redText = text; }

  std::string message;
  // An empty optional means either that the setter was not called or that it was called with
  // nullopt; these fields cannot tell the two apart.
  std::optional<std::string> title, buttonText, redText;
  bool closeDisabled = false;
  bool warning = false;
};

class TestInviteView : public TestView, public controllers::IInvitePopupUiView {
 public:
  // Appends rather than overwrites, so a second Render of the same invitation shows up as a second
  // entry.
  void Render(const controllers::InvitationPopupInfo& info) override { rendered.push_back(info.ToString()); }
  std::vector<std::string> rendered;
};

class TestWelcomeView : public TestView, public controllers::IWelcomePopUpUiView {
 public:
  inline static TestWelcomeView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void AddFirstButtonClick(controllers::Action action, bool secondEnabled) override {
    // The action is only stored; a test presses the button by calling `first` itself.
    first = std::move(action);
    secondButtonEnabled = secondEnabled;
  }
  void AddSecondButtonClick(controllers::Action action) override { second = std::move(action); }
  void SetMessage(const std::optional<std::string>& m, const std::optional<std::string>& f,
                  const std::optional<std::string>& s) override {
    message = m;
    firstText = f;
    secondText = s;
  }

  controllers::Action first, second;
  // Starts as true so that a false read later must have come from AddFirstButtonClick.
  bool secondButtonEnabled = true;
  std::optional<std::string> message, firstText, secondText;
};

class TestVerifyView : public TestView, public controllers::IVerifyAccountPopupUiView {
 public:
  inline static TestVerifyView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void SetEmail(const std::optional<std::string>& e) override { email = e; }
  // The placeholder separates "SetEmail was not called" from "SetEmail was called with nullopt",
  // which leaves the optional empty.
  std::optional<std::string> email = "unset";
};

class TestLevelView : public TestView, public controllers::ILevelTopPopUpUiView {
 public:
  inline static TestLevelView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void SetMessage(const std::string& m) override { message = m; }
  void SetLevel(int l) override { level = l; }
  std::string message;
  int level = -1;
};

class PopupTest : public AppTest {
 protected:
  void SetUp() override {
    // The base goes first so that the registrations below come after its own setup and replace the
    // plain assets.
    AppTest::SetUp();
    controllers::TopPopupController::ResetForTests();
    controllers::TipsTopPopupController::ResetForTests();
    // Assigning a fresh value drops whatever services an earlier test installed in this singleton.
    controllers::PopupServices::Instance() = {};
    TestTopView::last = nullptr;
    TestTipsView::last = nullptr;
    TestDecisionView::last = nullptr;
    Register<TestTopView>(views::UiViewName::TopPopup);
    Register<TestTipsView>(views::UiViewName::TipsTopPopup);
    Register<TestDecisionView>(views::UiViewName::BasicPopup);
    Register<TestDecisionView>(views::UiViewName::DecisionPopup);
    Register<TestInviteView>(views::UiViewName::InvitePopup);
    Register<TestWelcomeView>(views::UiViewName::WelcomePopUp);  // the legal popup reuses it
    Register<TestVerifyView>(views::UiViewName::VerifyAccountPopup);
    Register<TestLevelView>(views::UiViewName::LevelTopPopUp);
    TestLevelView::last = nullptr;
    TestWelcomeView::last = nullptr;
    TestVerifyView::last = nullptr;
  }
  void TearDown() override {
    // The singletons outlive the fixture, so they are reset here too, before the base is torn
    // down, and tests of other fixtures do not inherit their state.
    controllers::TopPopupController::ResetForTests();
    controllers::TipsTopPopupController::ResetForTests();
    controllers::PopupServices::Instance() = {};
    AppTest::TearDown();
  }

  template <typename T>
  static void Register(views::UiViewName name) {
    // The callback captures nothing; T is fixed at compile time, and each run adds a new T to the
    // root it is given.
    platform::AssetLoader::Instance().RegisterPrefab(
        ViewKey(name), [](platform::SceneObject& root) { root.AddComponent<T>(); });
  }
};

}  // namespace kavrik::app::testing
