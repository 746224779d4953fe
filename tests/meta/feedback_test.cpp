// The feedback form: its controller with the real form view built from its asset, deciding when
// Send is usable and when the address warning shows, and a send that closes the form at once and
// reaches a REST server on 127.0.0.1 (the feedback, then the log upload), with the feedback event
// after the command's end, on success and on failure; the settings screen opens it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/views/ui_view_loader.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "meta/controllers/meta_controller_factory.h"
#include "meta/feedback/feedback_controller.h"
#include "meta/settings/settings_registration.h"
#include "meta/views/feedback_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/settings_ui_view.h"
#include "net/foundation/engine_web_client.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "tests/app/game_log_probe.h"
#include "tests/meta/settings_fixture.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_server.h"

namespace kavrik::meta::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The form, its view and the REST client are the real ones; only the far end is a local server.
// The journal inherited from SettingsTest collects the views, events and popups, so the tests can
// check what was reported.
class FeedbackFormTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    log_ = std::make_unique<app::testing::GameLogProbe>();
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::FeedBack),
        [](platform::SceneObject& root) { BuildFeedbackView(root); });
    net::rest::ClientParameters::Current() =
        net::rest::ClientParameters{"77", "1.2.3", 42, core::Platform::Android};
    net::NetSettings::Builder builder;
    // Shorter than the ten seconds of RunUntil, so a request that gets no answer fails while the
    // test is still waiting for the outcome.
    builder.SetDefaultTimeoutTimeSpan(std::chrono::seconds(2));
    client_ = std::make_shared<net::EngineWebClient>(builder.Build(), dispatcher_);
    service_ = std::make_shared<net::rest::RestService>(client_);
    net::rest::WebService::Instance().SetWebService(service_);
    // Requests keep the address of the service's environment and are diverted to the local server,
    // so the service has to exist before this call.
    kavrik::tests::RedirectToServer(
        *client_, net::rest::EnvironmentExtension::BaseUrl(service_->Environment()), server_);
    server_.SetHandler([this](const kavrik::tests::RecordedRequest& request) {
      // The query is dropped before matching, as the upload address carries a signature. Without a
      // question mark find returns npos and the whole target is kept.
      const std::string path = request.target.substr(0, request.target.find('?'));
      if (path == "/feedback" || path == "/feedback/anonymous") return feedbackReply_;
      if (path == "/logs") return kavrik::tests::TestReply{200, "", {}, {}, false};
      // A request to an unexpected path gets a 404 instead of passing unnoticed as a success.
      return kavrik::tests::TestReply{404, "", {}, {}, false};
    });
    form_ = app::controllers::Controller::Make<FeedbackController>(&listener_);
  }
  void TearDown() override {
    // The server's thread answers from members declared after it: it stops before they go.
    server_.Stop();
    form_.reset();
    net::rest::WebService::Instance().ResetForTests();
    log_.reset();
    SettingsTest::TearDown();
  }

  // The view loads asynchronously, so up to ten steps are run for it. The returned reference
  // belongs to the controller's view and is only good while the form keeps that view.
  FeedbackUiView& OpenForm(bool anonymous, app::controllers::DirectoryPage page) {
    form_->Open(anonymous, page, {}, {});
    for (int i = 0; i < 10 && !form_->ViewLoaded(); ++i) Step();
    EXPECT_TRUE(form_->ViewLoaded());
    return *dynamic_cast<FeedbackUiView*>(form_->UiView());
  }
  // The server answers on its own thread in real time, so each round steps the engine and also
  // sleeps a millisecond. It returns quietly at the deadline, so callers must check the outcome
  // themselves.
  void RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Lists method and path in the order recorded, without queries, so the comparisons do not depend
  // on client parameters or signatures.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& request : server_.Requests())
      calls.push_back(request.method + " " + request.target.substr(0, request.target.find('?')));
    return calls;
  }
  // The upload address points back to the same server, which makes the log upload a second
  // recorded request. It is built on demand because the base address is the running server's.
  std::string SuccessBody() const {
    return R"({"status":1,"log_upload_url":")" + server_.BaseUrl() +
           R"(/logs?X-Amz-Signature=s","unique_id":"u-1"})";
  }

  std::unique_ptr<app::testing::GameLogProbe> log_;
  std::shared_ptr<core::threading::ManualThreadDispatcher> dispatcher_ =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
  std::shared_ptr<net::EngineWebClient> client_;
  std::shared_ptr<net::rest::RestService> service_;
  kavrik::tests::WebTestServer server_;
  // Read by the handler at each request, so a test sets it before it presses Send.
  kavrik::tests::TestReply feedbackReply_{200, "", {}, {}, false};
  std::shared_ptr<FeedbackController> form_;
};

TEST_F(FeedbackFormTest, SendIsUsableOnlyWithAValidAddressAndAMessageOfFourCharacters) {
  FeedbackUiView& view = OpenForm(false, app::controllers::DirectoryPage::LobbySettings);
  EXPECT_FALSE(view.sendButton->ButtonEnabled());
  EXPECT_TRUE(form_->EmailValid());  // the form's example address
  // Within this test the name hides the fixture's Step function, so frames cannot be stepped with
  // it here.
  struct Step {
    std::string email, message;
    bool sendable, warning;
  };
  const Step steps[] = {
      {FeedbackUiView::kExampleEmail, "abc", false, false},
      {FeedbackUiView::kExampleEmail, "abcd", true, false},
      {"a@bc", "abcd", false, true},  // four characters are never an address
      {"", "abcd", false, true},
      {"ann@kavrik.com", "abcd", true, false},
      // Characters, not bytes: counted in UTF-16 units as every player text limit.
      {"ann@kavrik.com", "\u00e9\u00e9\u00e9", false, false},
      {"ann@kavrik.com", "\u00e9\u00e9\u00e9\u00e9", true, false},
      {"ann@kavrik.com", "\U0001F600", false, false},
      {"ann@kavrik.com", "\U0001F600\U0001F600", true, false},
  };
  // An accented letter is two bytes in UTF-8 but one unit, so three are too few although they take
  // six bytes. The emoji is two units, so two of them reach four. Every row sets both fields, so
  // none depends on the row before.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.email + " / " + s.message);
    view.OnEmailFieldChanged(s.email);
    view.OnFeedbackFieldChanged(s.message);
    EXPECT_EQ(view.sendButton->ButtonEnabled(), s.sendable);
    EXPECT_EQ(view.sendButton->Interactable(), s.sendable);
    // The warning follows the address alone: a message that is too short disables Send without
    // showing it.
    EXPECT_EQ(view.emailWarningText->GetSceneObject().ActiveSelf(), s.warning);
  }
  EXPECT_THAT(journal_, Contains("view 48 15 user"));
}

TEST_F(FeedbackFormTest, SendClosesAtOnceAndTheEventFollowsTheUpload) {
  feedbackReply_ = {200, SuccessBody(), {}, {}, false};
  FeedbackUiView& view = OpenForm(true, app::controllers::DirectoryPage::LoginScreen);
  view.OnFeedbackFieldChanged("The cards froze");
  view.OnSendButtonPressed();
  // The form may be closing or already inactive; either counts as closed, and no frame has run
  // since the press.
  EXPECT_TRUE(form_->IsClosing() || !form_->IsActive());
  EXPECT_THAT(journal_, Not(Contains("feedback event 27 anonymous")));
  RunUntil([&] {
    return std::find(journal_.begin(), journal_.end(), "popup FEEDBACK: Feedback Sent!") != journal_.end();
  });
  EXPECT_THAT(journal_, IsSupersetOf({"feedback event 27 anonymous", "popup FEEDBACK: Feedback Sent!"}));
  // The order is part of the check: the upload can only come second because its address arrives in
  // the reply to the feedback.
  EXPECT_THAT(Calls(), ElementsAre("POST /feedback/anonymous", "PUT /logs"));
  // Stops the test before the first request is indexed in an empty list.
  ASSERT_FALSE(server_.Requests().empty());
  EXPECT_THAT(server_.Requests()[0].body,
              HasSubstr(R"("email":"player@example.com","user_message":"The cards froze")"));
}

TEST_F(FeedbackFormTest, AFailedSendStillTracksTheEvent) {
  // The empty body of a failed reply gives no upload address, so a single call is expected below
  // and no upload.
  feedbackReply_ = {500, "", {}, {}, false};
  FeedbackUiView& view = OpenForm(false, app::controllers::DirectoryPage::InGameOption);
  view.OnFeedbackFieldChanged("The cards froze");
  view.OnSendButtonPressed();
  RunUntil(
      [&] { return std::find(journal_.begin(), journal_.end(), "feedback event 26") != journal_.end(); });
  EXPECT_THAT(journal_, Contains("feedback event 26"));
  EXPECT_THAT(Calls(), ElementsAre("POST /feedback"));
}

TEST_F(FeedbackFormTest, AnIncompleteFormSendsNothing) {
  FeedbackUiView& view = OpenForm(false, app::controllers::DirectoryPage::LobbySettings);
  view.OnFeedbackFieldChanged("abc");
  // The handler is called directly although the button is disabled, so the refusal has to come
  // from the code behind it.
  view.OnSendButtonPressed();
  Step(3);
  EXPECT_TRUE(form_->IsActive());
  EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(FeedbackFormTest, TheSettingsScreenOpensTheFormSignedIn) {
  auto services = std::make_shared<SettingsServices>();
  // The settings controller receives the fixture's own form, so opening it from there can be
  // observed on form_.
  settings_ = app::controllers::Controller::Make<SettingsController>(&listener_, form_, services);
  settings_->OnFeedBackPressed();
  for (int i = 0; i < 10 && !form_->ViewLoaded(); ++i) Step();
  EXPECT_TRUE(form_->ViewLoaded());
  // The same entry that opening the form directly with anonymous set to false leaves in the
  // journal.
  EXPECT_THAT(journal_, Contains("view 48 15 user"));
}

TEST_F(FeedbackFormTest, TheRegistrationBuildsTheRealScreens) {
  RegisterSettingsScreens({});
  const auto feedback = controllerFactory_.CreateFeedbackController();
  EXPECT_NE(std::dynamic_pointer_cast<FeedbackController>(feedback), nullptr);
  // The casts show that the factories return the real controllers and not other implementations of
  // the same interfaces.
  EXPECT_NE(std::dynamic_pointer_cast<SettingsController>(
                MetaControllerFactory::CreateSettingsController(feedback)),
            nullptr);
  // The factory's registration and the privacy source are static and would outlast this test, so
  // both are emptied here.
  MetaControllerFactory::ResetForTests();
  SettingsUiView::SetPrivacyStatusSource({});
}

}  // namespace
}  // namespace kavrik::meta::testing
