// Shared by the login screen's tests: the shell's test engine (AppTest) with the sign-in's real view
// assets and the shell's real message popups, the controllers handler with the sign-in's screens
// registered, a scripted login facade, a recording lobby, a recording funnel and a scripted game
// login (its progress and outcome are the test's to send).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controllers_handler.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "login/controllers/loading_controllers.h"
#include "login/controllers/lobby_contracts.h"
#include "login/controllers/login_controllers_registration.h"
#include "login/controllers/transition_controllers.h"
#include "login/legal/legal_service_provider.h"
#include "login/views/login_ui_views.h"
#include "login/views/login_view_assets.h"
#include "net/socket/game_service.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text_label.h"
#include "tests/app/app_test_fixture.h"
#include "views/popups/popup_ui_views.h"

namespace kavrik::login::testing {

using Journal = std::vector<std::string>;
using app::controllers::Action;

// Wraps a value in an already finished task, so a fake can answer in the same call. T comes from
// the argument, which fixes the task's type: Done(true) is a Task<bool>, and Done(result) a
// Task<VisAuthenticationResult>.
template <typename T>
platform::Task<T> Done(T value) {
  return platform::Task<T>::FromResult(std::move(value));
}

// Answers from its public fields, which a test may change at any time before the call that reads
// them. Only the sign-ins by account or method and Logout write to the journal; the attach,
// submit, resend and cancel calls leave no entry, so their absence from it proves nothing.
class FakeFacade final : public IVisAuthenticationService {
 public:
  explicit FakeFacade(Journal& journal) : journal_(journal) {}

  // The event accessors hand out references to this object's own members, so handlers attached
  // through them stay with the fake, and a test can reach the same events through facade_.
  platform::Event<>& OnPromptUserAccountLoginTriggered() override { return accountPrompt_; }
  platform::Event<>& OnPromptAuthCodeTriggered() override { return codePrompt_; }
  platform::Event<std::shared_ptr<ConfirmEmailFlowBase>, std::string>& OnConfirmEmailTriggered() override {
    return confirm_;
  }
  platform::Event<std::string>& OnVerificationLinkSentTriggered() override { return linkSent_; }
  std::string AuthCodeIdentifier() override { return ""; }
  std::optional<kit::identity::SsoToken> SsoToken() override { return std::nullopt; }
  // Follows ssoIdentifier, while SsoToken() is empty in every case: with an identifier set, code
  // that asks for the token itself still gets none.
  bool HasSsoToken() override { return ssoIdentifier.has_value(); }
  // The facade's own rule reduced to what the screen relies on: a token, and the offer not yet answered.
  bool ShouldShowSsoPopup() override { return ssoIdentifier.has_value() && !ssoAnswered(); }
  std::optional<std::string> SsoTokenIdentifier() override { return ssoIdentifier; }
  bool IsAccountVerified() override { return verified; }
  bool IsAccountSecuredByEmail() override { return securedByEmail; }
  // Journaled under the short name "facade AutoLogin", which is the text a test has to look for.
  platform::Task<VisAuthenticationResult> LoginWithLastUsedAccountOrCreateNewAnonymous() override {
    journal_.push_back("facade AutoLogin");
    return Done(result);
  }
  platform::Task<VisAuthenticationResult> LoginAnonymous() override {
    journal_.push_back("facade LoginAnonymous");
    return Done(result);
  }
  platform::Task<VisAuthenticationResult> LoginWithAuthMethod(LoginAuthenticationMethod method) override {
    journal_.push_back("facade LoginWithAuthMethod " + MethodName(method));
    return Done(result);
  }
  // Reports a cancelled attach without running either callback, so no summary is fetched and no
  // recovery is prompted.
  platform::Task<VisAccountAttachResult> AttachAccount(LoginAuthenticationMethod, FetchPlayerSummaryCallback,
                                                       PromptRecoverCallback) override {
    return Done(VisAccountAttachResult(AccountAttachState::CancelLogin, std::nullopt));
  }
  // Both submits answer with the same `result` as the sign-ins, so one assignment changes the
  // outcome of all of them.
  platform::Task<VisAuthenticationResult> SubmitEmail(const std::string&) override { return Done(result); }
  platform::Task<VisAuthenticationResult> SubmitCode(const std::string&) override { return Done(result); }
  platform::Task<bool> Logout() override {
    journal_.push_back("facade Logout");
    return Done(true);
  }
  platform::Task<void> ResendAuthCode() override { return platform::Task<void>::CompletedTask(); }
  void CancelAuthCode() override {}
  void CancelLoginFlow() override {}

  // One field drives HasSsoToken, ShouldShowSsoPopup and SsoTokenIdentifier, so the three cannot
  // contradict each other.
  std::optional<std::string> ssoIdentifier;
  // A function rather than a flag, so ShouldShowSsoPopup asks again on each call and can follow
  // state kept elsewhere, such as a stored preference. It must not be left empty, as calling an
  // empty std::function throws. With the default, an identifier alone is enough to bring up the
  // offer.
  std::function<bool()> ssoAnswered = [] { return false; };
  bool verified = true;
  bool securedByEmail = false;
  VisAuthenticationResult result{true};

 private:
  // Borrowed from the fixture and shared by all the recording fakes, so the entries stand in the
  // order of the calls across the facade, funnel, lobby and settings.
  Journal& journal_;
  platform::Event<> accountPrompt_;
  platform::Event<> codePrompt_;
  platform::Event<std::shared_ptr<ConfirmEmailFlowBase>, std::string> confirm_;
  platform::Event<std::string> linkSent_;
};

// Journals the interactive, login start, vendor, main view and successful login steps. The app
// start, web, game server and socket steps are swallowed, so a test cannot tell from the journal
// whether they were reported.
class RecordingFunnel final : public ISumoLogicTracker {
 public:
  explicit RecordingFunnel(Journal& journal) : journal_(journal) {}
  void OnAppStarted(core::DateTime, bool) override {}
  void OnInteractive() override { journal_.push_back("funnel Interactive"); }
  void OnLoginStart(const std::string& type) override { journal_.push_back("funnel LoginStart " + type); }
  // The error follows the vendor after a space and is left out when absent: vendor "web" gives
  // "funnel VendorLogin web", and with the error "denied" it gives "funnel VendorLogin web
  // denied".
  void OnVendorLogin(const std::string& vendor, const OptionalText& error) override {
    journal_.push_back("funnel VendorLogin " + vendor + (error ? " " + *error : ""));
  }
  void OnWebLogin() override {}
  void OnWebLoginFail(const OptionalText&) override {}
  void OnGameServerLogin(const OptionalText&) override {}
  void OnMainView() override { journal_.push_back("funnel MainView"); }
  void OnSocketError(const OptionalText&, const OptionalText&) override {}
  void OnSuccessfulLogin() override { journal_.push_back("funnel SuccessfulLogin"); }

 private:
  Journal& journal_;
};

// The lobby as the login screen drives it: every call is journaled; OpenGame and the tutorial report
// their transition as opened at once.
class RecordingLobby final : public app::controllers::Controller, public ILobbyController {
 public:
  RecordingLobby(app::controllers::IControllerListener* listener, Journal& journal)
      : Controller(listener), journal_(journal) {}

  // Journals before the base opens the controller, so "lobby Open" stands ahead of whatever the
  // opening itself sets off.
  void Open(Action onOpened) override {
    journal_.push_back("lobby Open");
    Controller::Open(std::move(onOpened));
  }
  // The callback runs before this returns, so the caller must be ready for its transition to count
  // as open while still inside the call. An empty callback is accepted.
  void OpenGame(bool firstTimeUser, Action onTransitionOpened) override {
    journal_.push_back(std::string("lobby OpenGame firstTime=") + (firstTimeUser ? "true" : "false"));
    if (onTransitionOpened) onTransitionOpened();
  }
  void OnHowToPlayButtonPressed(Action onTransitionOpened) override {
    journal_.push_back("lobby HowToPlay");
    if (onTransitionOpened) onTransitionOpened();
  }
  // A null controller leaves no entry, so an entry proves that a real one was handed over.
  void SetMaintenanceController(
      std::shared_ptr<app::controllers::IMaintenanceController> controller) override {
    if (controller != nullptr) journal_.push_back("lobby SetMaintenanceController");
  }
  void SetLeaveTableReason(game::model::LeaveTableReason reason) override {
    journal_.push_back("lobby SetLeaveTableReason " + std::string(game::model::ToString(reason)));
  }
  // Keeps the transition for the test to inspect and journals only its kind. A null transition
  // fails the cast like any foreign type, so it is journaled as "other".
  void SetChainTransition(std::shared_ptr<app::controllers::ITransitionController> transition) override {
    chained = transition;
    journal_.push_back(
        std::string("lobby SetChainTransition ") +
        (dynamic_cast<ImageTransitionController*>(transition.get()) != nullptr ? "image" : "other"));
  }

  std::shared_ptr<app::controllers::ITransitionController> chained;

 protected:
  // Asks for the plain IUiView interface, so the view built for this name needs nothing specific
  // to a lobby.
  void LoadView() override { RequestView<app::views::IUiView>(app::views::UiViewOperation::CreateLobbyView); }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}

 private:
  Journal& journal_;
};

// Both Open overloads are callable here: the inherited one leaves no entry, the one with an origin
// does.
class RecordingSettings final : public app::controllers::Controller, public ISettingsController {
 public:
  RecordingSettings(app::controllers::IControllerListener* listener, Journal& journal)
      : Controller(listener), journal_(journal) {}
  using Controller::Open;
  // The origin is journaled as its enum number, so an origin whose value is 2 reads "settings Open
  // 2". Reordering the enum changes the expected text.
  void Open(SettingsOpenFrom from, Action onOpened) override {
    journal_.push_back("settings Open " + std::to_string(static_cast<int>(from)));
    Controller::Open(std::move(onOpened));
  }
  void SetUserDisplayName(const std::string& name) override { journal_.push_back("settings name " + name); }
  // Chips come first, then the level: 1500 chips at level 7 read "settings summary 1500 7".
  void SetCurrentAccountPlayerSummary(std::int64_t chips, std::int32_t level) override {
    journal_.push_back("settings summary " + std::to_string(chips) + " " + std::to_string(level));
  }

 protected:
  void LoadView() override {
    RequestView<app::views::IUiView>(app::views::UiViewOperation::CreateSettingsUiView);
  }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}

 private:
  Journal& journal_;
};

// A transition cover that opens and closes at once.
class TestTransitionView final : public app::testing::TestView, public app::views::ITransitionView {
 public:
  // Finishes the hide within the call, so no frames have to pass before the transition counts as
  // closed.
  void ForceCloseAnimation() override { FinishHide(); }
};

// SetUp prepares the fakes and registrations but opens nothing. A test adjusts facade_ or the
// result of Screen(), calls Start(), and then drives the game login by hand through
// FinishGameLogin() or onProgress_.
class LoginScreenTest : public app::testing::AppTest {
 protected:
  // The base comes first because the registrations below go into the engine it sets up. The
  // process-wide instances are reset here as well as in TearDown, so a test does not depend on how
  // the one before it ended.
  void SetUp() override {
    AppTest::SetUp();
    net::socket::GameService::ResetInstance();
    LegalServiceProviderOnServer::ResetInstance();
    LoadingController::ResetForTests();
    InLineLoadingController::ResetForTests();
    LobbyControllerBuilders::ResetForTests();
    // The sign-in's and the popups' real views first; the plain test views for every other name.
    platform::Resources::Instance().RegisterPrefab("UiViewLoader", [](platform::SceneObject& root) {
      auto* uiLoader = root.AddComponent<app::views::UiViewLoader>();
      RegisterLoginViews(platform::AssetLoader::Instance(), uiLoader);
      views::RegisterPopupViews(platform::AssetLoader::Instance(), uiLoader);
      // Walks the enum from 0 up to but not including Last, so it relies on the values being
      // contiguous and Last closing the list. Names that already have a real view get a second
      // pair, behind the real one.
      for (int value = 0; value < static_cast<int>(app::views::UiViewName::Last); ++value) {
        const auto name = static_cast<app::views::UiViewName>(value);
        uiLoader->PanelRefPairs().push_back({name, platform::AssetReference(app::testing::ViewKey(name))});
      }
    });
    // These two names need a view that implements ITransitionView. They are registered under the
    // same keys that the loop above refers to.
    for (const auto name :
         {app::views::UiViewName::TileTransition, app::views::UiViewName::ImageTransition}) {
      platform::AssetLoader::Instance().RegisterPrefab(
          app::testing::ViewKey(name),
          [](platform::SceneObject& root) { root.AddComponent<TestTransitionView>(); });
    }
    facade_ = std::make_shared<FakeFacade>(journal_);
    funnel_ = std::make_shared<RecordingFunnel>(journal_);
    // The builders keep what they make in lobby_ and settings_, so the test holds the very object
    // the login code works with. Both stay null until the code under test asks for them, and a
    // second request replaces the first.
    LobbyControllerBuilders builders;
    // As the lobby's factory does: each fake reports to the controller factory's listener.
    builders.lobby = [this](auto&&...) {
      // The listener is looked up when the lobby is built, not here in SetUp, since the controller
      // factory is made only in Start().
      lobby_ = app::controllers::Controller::Make<RecordingLobby>(FactoryListener(), journal_);
      return std::static_pointer_cast<ILobbyController>(lobby_);
    };
    builders.settings = [this](auto&&) {
      settings_ = app::controllers::Controller::Make<RecordingSettings>(FactoryListener(), journal_);
      return std::static_pointer_cast<ISettingsController>(settings_);
    };
    LobbyControllerBuilders::Register(std::move(builders));
  }

  // The handler goes before the fixture lets go of the fakes it may still use. The builders
  // capture `this`, so they are dropped before the fixture ends, and the engine goes last, after
  // everything built on it.
  void TearDown() override {
    handler_.reset();
    controllerFactory_.reset();
    lobby_.reset();
    settings_.reset();
    LobbyControllerBuilders::ResetForTests();
    LoadingController::ResetForTests();
    InLineLoadingController::ResetForTests();
    LegalServiceProviderOnServer::ResetInstance();
    net::socket::GameService::ResetInstance();
    AppTest::TearDown();
  }

  // The services the screen reads; `preferences` holds the sign-in flags.
  LoginScreenServices Screen(const std::shared_ptr<core::PreferencesBase>& preferences) {
    // Returned by value so that a test can replace single services before handing it to the
    // two-argument Start().
    LoginScreenServices screen;
    // Captures the pointer as it is now: changing the fake's fields later takes effect, while
    // assigning another facade_ does not.
    screen.Authentication = [facade = facade_] { return facade; };
    screen.Preferences = [preferences] { return preferences; };
    screen.OpenUrl = [this](const std::string& url) { journal_.push_back("OpenUrl " + url); };
    // Runs no login. It parks both callbacks until the test sends progress or an outcome, and a
    // further game login overwrites them.
    screen.StartGameLogin = [this](LoginCommand::OnResulted onResulted,
                                   LoginCommand::OnLoginProgressed onProgress) {
      journal_.push_back("game login");
      onResulted_ = std::move(onResulted);
      onProgress_ = std::move(onProgress);
    };
    // Completes the steps before returning, so the screen moves on within the same call.
    screen.StartPostLoginSteps = [this](bool reconnected, const std::function<void()>& onCompleted) {
      journal_.push_back(std::string("post-login steps reconnected=") + (reconnected ? "true" : "false"));
      onCompleted();
    };
    return screen;
  }

  // Registers the screens and starts the handler, which opens the login screen.
  void Start(const std::shared_ptr<core::PreferencesBase>& preferences, LoginScreenServices screen) {
    auto services = std::make_shared<LoginServices>();
    services->Funnel = [funnel = funnel_] { return funnel; };
    services->AuthMethods = [] { return std::string("Anonymous"); };
    // Has to come before Init, which opens the first screen from what is registered here.
    RegisterLoginControllers(services, std::move(screen));
    (void)preferences;
    handler_ = std::make_unique<app::controllers::ControllersHandler>();
    // Made before Init so that the factory instance exists by the time controllers are created,
    // and FactoryListener() can find it.
    controllerFactory_ = std::make_unique<app::controllers::DefaultControllerFactory>(handler_.get());
    handler_->Init({});
    // A few frames for the view to load and the screen to open.
    Step(3);
  }
  void Start(const std::shared_ptr<core::PreferencesBase>& preferences) {
    Start(preferences, Screen(preferences));
  }

  // The game login's outcome, as LoginCommand would send it.
  void FinishGameLogin(bool success, bool reconnected = false, bool firstTime = false) {
    // A fatal assertion leaves only this helper, so the test body runs on after the failure.
    ASSERT_TRUE(onResulted_) << "no game login ran";
    // Moved out and cleared before the call, because the outcome may start another game login at
    // once; clearing afterwards would wipe the callback that one had just stored. It also makes a
    // second outcome without a new login fail the assertion above.
    auto onResulted = std::move(onResulted_);
    onResulted_ = nullptr;
    onResulted(success, reconnected, firstTime, LoginInfo{});
    Step(3);
  }

  // Null while no controller factory exists, that is before Start() unless the base made one.
  static app::controllers::IControllerListener* FactoryListener() {
    auto* factory = app::controllers::ControllerFactory::Instance();
    return factory != nullptr ? factory->Listener() : nullptr;
  }

  // Compares whole entries: "lobby Open" is not found in a journal that holds only "lobby OpenGame
  // firstTime=true".
  bool Journaled(const std::string& entry) const {
    return std::find(journal_.begin(), journal_.end(), entry) != journal_.end();
  }

  // Returns the first match in root order, so with several T in the scene the others go unseen.
  // The scene keeps ownership; the pointer is good only while the object lives.
  template <typename T>
  T* Find() const {
    for (platform::SceneObject* root : platform::Engine::Instance().RootObjects()) {
      if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }

  // Looks at the object's own flag only: one that is active under an inactive parent still counts
  // as shown. Null counts as not shown.
  static bool Shown(const platform::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }

  // Declared ahead of the fakes that refer to it, so it is destroyed after them.
  Journal journal_;
  std::shared_ptr<FakeFacade> facade_;
  std::shared_ptr<RecordingFunnel> funnel_;
  std::shared_ptr<RecordingLobby> lobby_;
  std::shared_ptr<RecordingSettings> settings_;
  std::unique_ptr<app::controllers::ControllersHandler> handler_;
  std::unique_ptr<app::controllers::DefaultControllerFactory> controllerFactory_;
  LoginCommand::OnResulted onResulted_;
  LoginCommand::OnLoginProgressed onProgress_;
};

}  // namespace kavrik::login::testing
