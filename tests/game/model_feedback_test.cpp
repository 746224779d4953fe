// Feedback upload against a real HTTP server on 127.0.0.1: the feedback call, then the log upload,
// then the screenshot upload to the addresses the answer gave, in order; every failure point and
// malformed answer with the popup it ends in; the command's single completion; and the refusal of
// upload addresses that are not web addresses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/localization/localization.h"
#include "game/model/feedback/aws_upload_command.h"
#include "game/model/feedback/feedback_command.h"
#include "game/model/feedback/upload_address.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "tests/app/game_log_probe.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::game::model {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using tests::RecordedRequest;
using tests::TestReply;
using Strings = std::vector<std::string>;

// Drives a feedback command from its first request to its closing popup: Run builds and executes
// it, then steps the engine while server_ answers on its own thread from route_. Completion,
// popups and the success action write into one journal, so a test can compare the order of events
// across them. What went over the wire is read back from the server's recorded requests, and what
// the player and the log were told from popups_ and log_. Address filtering and content types are
// checked apart from that flow by direct calls.
constexpr const char* kEmail = "player@kavrik.example";
// Characters that would change a URL or break a hand-built JSON text if they were not data.
constexpr const char* kMessage = "Cards \"froze\" & /../feedback?x=1";
constexpr const char* kLocalizedError = "Feedback could not be sent.";
// Address puts this query on the upload addresses it makes. It has to arrive unchanged in the
// upload's target, yet must not turn up in the game log, and the tests check both.
constexpr const char* kSignature = "X-Amz-Signature=s3cr3t";
const std::vector<std::uint8_t> kScreenshot = {0xFF, 0xD8, 0xFF, 0xE0, 'k', 'p'};

// Shows nothing: it keeps the texts and handlers it was given and notes Open and Close in the
// journal. A test presses a button by calling onClosed or onAction itself.
class FakePopup final : public IBasicPopupController {
 public:
  explicit FakePopup(Strings& journal) : journal_(journal) {}
  void SetTitle(std::string title) override { this->title = std::move(title); }
  void SetMessage(std::string message) override { this->message = std::move(message); }
  void SetOnClosed(Action action) override { onClosed = std::move(action); }
  void SetOnActionSelected(Action action) override { onAction = std::move(action); }
  void Open() override { journal_.push_back("popup.Open"); }
  void Close() override { journal_.push_back("popup.Close"); }

  std::string title, message;
  Action onClosed, onAction;

 private:
  // Belongs to the fixture, which also writes completion and success into it. The popup holds a
  // plain reference, so the journal must outlive it.
  Strings& journal_;
};

class TermLocalization final : public app::localization::ILocalizationService {
 public:
  // Terms other than feedback_error come back unchanged, so a popup showing kLocalizedError proves
  // that the command looked that term up.
  std::string GetTranslation(const std::string& term) override {
    return term == "feedback_error" ? kLocalizedError : term;
  }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return "EN"; }
};

// How the test server answers: the feedback call, and the status of every upload to each address.
struct Route {
  TestReply feedback;
  int logStatus = 200;
  int shotStatus = 200;
};

class FeedbackTest : public net::testing::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    log_ = std::make_unique<app::testing::GameLogProbe>();
    app::localization::Localization::SetService(std::make_shared<TermLocalization>());
    net::rest::ClientParameters::Current() =
        net::rest::ClientParameters{"77", "1.2.3", 42, core::Platform::Android};
    client_ = MakeClient(std::chrono::seconds(2));
    service_ = std::make_shared<net::rest::RestService>(client_);
    net::rest::WebService::Instance().SetWebService(service_);
    // The feedback call goes to the environment's base URL, so it has to be redirected to server_.
    // Upload addresses need no redirect, because Address builds them from the server's own base
    // URL.
    kavrik::tests::RedirectToServer(
        *client_, net::rest::EnvironmentExtension::BaseUrl(service_->Environment()), server_);
    server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
  }
  void TearDown() override {
    // The server's thread answers from members declared after it: it stops before they go.
    server_.Stop();
    // The web service, like the localization service, is set for the whole process. Both are taken
    // out again so that a later test does not meet objects of this one.
    net::rest::WebService::Instance().ResetForTests();
    app::localization::Localization::SetService(nullptr);
    log_.reset();
    WebTest::TearDown();
  }

  // Without a question mark find gives npos and substr keeps the whole target; "/logs?a=1" becomes
  // "/logs".
  static std::string PathOf(const RecordedRequest& request) {
    return request.target.substr(0, request.target.find('?'));
  }
  // Runs on the server's thread and reads route_ without a lock, so a test sets route_ before Run
  // and leaves it alone while a command is under way. A path outside the known four gets 404.
  TestReply Answer(const RecordedRequest& request) const {
    const std::string path = PathOf(request);
    if (path == "/feedback" || path == "/feedback/anonymous") return route_.feedback;
    if (path == "/logs") return TestReply{route_.logStatus, "", {}, {}, false};
    if (path == "/shot") return TestReply{route_.shotStatus, "", {}, {}, false};
    return TestReply{404, "", {}, {}, false};
  }

  std::string Address(const std::string& path) const { return server_.BaseUrl() + path + "?" + kSignature; }
  // The addresses are pasted into the JSON text without escaping, so they must hold no quote or
  // backslash. An empty shotUrl still leaves the key in place with an empty text.
  std::string SuccessBody(const std::string& logUrl, const std::string& shotUrl) const {
    return R"({"status":1,"log_upload_url":")" + logUrl + R"(","screenshot_upload_url":")" + shotUrl +
           R"(","unique_id":"u-1"})";
  }
  TestReply Success() const { return {200, SuccessBody(Address("/logs"), Address("/shot")), {}, {}, false}; }

  // Makes the command, executes it and runs frames until its popup opens (at most 10 s).
  std::shared_ptr<FeedbackCommand> Run(bool anonymous, std::vector<std::uint8_t> screenshot) {
    auto command = std::make_shared<FeedbackCommand>(
        [this] { journal_.push_back("onSuccess"); }, kEmail, kMessage, std::move(screenshot), anonymous,
        [this] {
          // The factory keeps its own share of the popup, so the test can still read and press it
          // after the command is done. The new entry in popups_ is also what ends the loop below.
          popups_.push_back(std::make_shared<FakePopup>(journal_));
          return popups_.back();
        });
    // Subscribed before Execute, so that a completion raised early would still be journaled.
    command->OnCompleted().Subscribe([this] { journal_.push_back("completed"); });
    command->Execute();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The command moves on through engine frames while the replies come from a real socket, so
    // each turn steps one frame and then sleeps 1 ms to let the server's thread work. The limit is
    // wall-clock time, since engine time does not follow the network.
    while (popups_.empty() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(popups_.size(), 1u);
    return command;
  }

  // Covers the requests since the server started, not just those of the last Run, and drops the
  // query so that expectations need no signature.
  Strings Calls() const {
    Strings calls;
    for (const auto& request : server_.Requests()) calls.push_back(request.method + " " + PathOf(request));
    return calls;
  }
  Strings FeedbackLines() const {
    Strings lines;
    // rfind with position 0 can match only at the start of the text, so a line that merely
    // mentions the tag further on is left out.
    for (const auto& text : log_->Texts())
      if (text.rfind("[Feedback]", 0) == 0) lines.push_back(text);
    return lines;
  }
  std::string AllGameLogs() const {
    std::string all;
    for (const auto& text : log_->Texts()) all += text + "\n";
    return all;
  }

  tests::WebTestServer server_;
  Route route_;
  std::unique_ptr<app::testing::GameLogProbe> log_;
  std::shared_ptr<net::EngineWebClient> client_;
  std::shared_ptr<net::rest::RestService> service_;
  Strings journal_;
  // Run waits for this to become non-empty, so it must be cleared before a second Run in the same
  // test; otherwise the loop would end without stepping a frame.
  std::vector<std::shared_ptr<FakePopup>> popups_;
};

TEST_F(FeedbackTest, SignedInFeedbackSendsTheFormThenUploadsLogsThenTheScreenshot) {
  route_.feedback = Success();
  const auto command = Run(false, kScreenshot);

  const auto requests = server_.Requests();
  // An assertion that stops the test, because the lines below index three requests.
  ASSERT_THAT(Calls(), ElementsAre("POST /feedback", "PUT /logs", "PUT /shot"));
  // The quotes inside the message arrive escaped, while the slashes, the ampersand and the
  // question mark stay as typed.
  EXPECT_EQ(requests[0].body,
            R"({"email":"player@kavrik.example","user_message":"Cards \"froze\" & /../feedback?x=1",)"
            R"("screenshot_available":true})");
  EXPECT_EQ(requests[1].headers.at("content-type"), "text/plain; charset=utf-8");
  EXPECT_EQ(requests[1].target, "/logs?" + std::string(kSignature));
  EXPECT_THAT(requests[1].body, HasSubstr("\nDevice Name: "));
  // In the log file the message stands as plain text, with its quotes unescaped, on a line of its
  // own followed by two blank lines.
  EXPECT_THAT(requests[1].body, HasSubstr(std::string("\n") + kMessage + "\n\n\n"));
  EXPECT_EQ(requests[2].headers.at("content-type"), "image/jpeg");
  EXPECT_EQ(requests[2].body, std::string(kScreenshot.begin(), kScreenshot.end()));

  EXPECT_THAT(FeedbackLines(),
              ElementsAre("[Feedback] Sending user feedback ...", "[Feedback] Uploading user logs ...",
                          "[Feedback] Upload Logs Success: True", "[Feedback] Uploading screenshot ...",
                          "[Feedback] Upload Screenshot Success: True"));
  EXPECT_EQ(popups_[0]->title, "FEEDBACK");
  EXPECT_EQ(popups_[0]->message, "Feedback Sent!");
  ASSERT_NE(command->Response(), nullptr);
  EXPECT_EQ(command->Response()->unique_id, "u-1");

  // Pressing either button closes, then runs the success action; a second press runs nothing more.
  popups_[0]->onClosed();
  popups_[0]->onAction();
  command->Execute();
  EXPECT_THAT(journal_, ElementsAre("completed", "popup.Open", "popup.Close", "onSuccess", "popup.Close"));
  EXPECT_EQ(server_.RequestCount(), 3u);
}

TEST_F(FeedbackTest, AnonymousFeedbackCarriesNoScreenshotFlagButUploadsTheScreenshot) {
  route_.feedback = Success();
  Run(true, kScreenshot);

  const auto requests = server_.Requests();
  ASSERT_THAT(Calls(), ElementsAre("POST /feedback/anonymous", "PUT /logs", "PUT /shot"));
  // The screenshot flag is missing altogether rather than sent as false, although a screenshot was
  // passed in and is uploaded afterwards.
  EXPECT_EQ(requests[0].body,
            R"({"email":"player@kavrik.example","user_message":"Cards \"froze\" & /../feedback?x=1"})");
  EXPECT_EQ(FeedbackLines().front(), "[Feedback] Sending anonymous feedback ...");
  EXPECT_EQ(popups_[0]->message, "Feedback Sent!");
  // No button is pressed here, so the journal ends at the opened popup: sending alone does not run
  // the success action.
  EXPECT_THAT(journal_, ElementsAre("completed", "popup.Open"));
}

// Every other path: which calls reach the server, and which popup ends it.
TEST_F(FeedbackTest, EachFailurePointAndMalformedAnswerEndsInItsPopup) {
  struct Case {
    std::string name;
    // A function, so the reply is built when its case runs; the rows that use Success reach the
    // fixture through the captured this.
    std::function<TestReply()> feedback;
    int logStatus = 200;
    int shotStatus = 200;
    bool screenshot = true;
    Strings calls;
    std::string message;  // the popup's; "Feedback Sent!" means the success popup
    Strings lines;        // game log lines that must appear
  };
  const auto body = [](int status, const std::string& text) {
    return [status, text] { return TestReply{status, text, {}, {}, false}; };
  };
  const std::string sent = "Feedback Sent!";
  // The two numbers in a row are the log status and the screenshot status. With 500 and 200 the
  // log is sent three times, then the screenshot still goes out and the success popup ends the
  // case: a failed upload does not fail the feedback. A failed or malformed feedback answer, in
  // contrast, stops after the single POST.
  const std::vector<Case> cases = {
      {"without a screenshot",
       [this] { return Success(); },
       200,
       200,
       false,
       {"POST /feedback", "PUT /logs"},
       sent,
       {"[Feedback] Upload Logs Success: True"}},
      {"empty screenshot address",
       body(200, SuccessBody(Address("/logs"), "")),
       200,
       200,
       true,
       {"POST /feedback", "PUT /logs"},
       sent,
       {"[Feedback] Upload Logs Success: True"}},
      {"log upload fails three times",
       [this] { return Success(); },
       500,
       200,
       true,
       {"POST /feedback", "PUT /logs", "PUT /logs", "PUT /logs", "PUT /shot"},
       sent,
       {"[Feedback] Upload Logs Success: False", "[Feedback] Upload Screenshot Success: True"}},
      {"screenshot upload fails three times",
       [this] { return Success(); },
       200,
       403,
       true,
       {"POST /feedback", "PUT /logs", "PUT /shot", "PUT /shot", "PUT /shot"},
       sent,
       {"[Feedback] Upload Screenshot Success: False"}},
      {"log address is no web address",
       body(200, SuccessBody("file:///sdcard/kp.log?token=abc", "")),
       200,
       200,
       false,
       {"POST /feedback"},
       sent,
       {"Refused to upload to a non-web address: file:///sdcard/kp.log?...",
        "[Feedback] Upload Logs Success: False"}},
      {"feedback call fails with a message",
       body(400, R"({"error":{"code":17,"message":"Slow down"}})"),
       200,
       200,
       true,
       {"POST /feedback"},
       "Slow down",
       {"[Feedback] Feedback Failure!"}},
      {"error code without a message",
       body(200, R"({"error":{"code":5,"message":""}})"),
       200,
       200,
       true,
       {"POST /feedback"},
       kLocalizedError,
       {"[Feedback] Feedback Failure!"}},
      {"success without a log address",
       body(200, R"({"status":1,"screenshot_upload_url":"x"})"),
       200,
       200,
       true,
       {"POST /feedback"},
       kLocalizedError,
       {"[Feedback] Feedback Failure!"}},
      {"log address is not a text",
       body(200, R"({"status":1,"log_upload_url":42})"),
       200,
       200,
       true,
       {"POST /feedback"},
       kLocalizedError,
       {"[Feedback] Feedback Failure!"}},
      {"answer is not JSON",
       body(200, "<html>oops"),
       200,
       200,
       true,
       {"POST /feedback"},
       kLocalizedError,
       {}},
      {"answer is a JSON array", body(200, "[1,2]"), 200, 200, true, {"POST /feedback"}, kLocalizedError, {}},
      {"connection dropped",
       [] {
         // The last field, false in the other replies, is what drops the connection; the 200
         // beside it does not count, and the case ends in the localized error.
         return TestReply{200, "", {}, {}, true};
       },
       200,
       200,
       true,
       {"POST /feedback"},
       kLocalizedError,
       {"[Feedback] Feedback Failure!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous command has already opened its popup, so no request is being answered while the
    // route changes.
    route_ = Route{c.feedback(), c.logStatus, c.shotStatus};
    // The server keeps its requests across cases. The first case makes two, so the second starts
    // with before at 2 and erases that many from Calls to see its own.
    const std::size_t before = server_.RequestCount();
    journal_.clear();
    popups_.clear();
    const auto command = Run(false, c.screenshot ? kScreenshot : std::vector<std::uint8_t>{});
    ASSERT_EQ(popups_.size(), 1u);
    Strings calls = Calls();
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_THAT(calls, ElementsAreArray(c.calls));
    EXPECT_EQ(popups_[0]->title, "FEEDBACK");
    EXPECT_EQ(popups_[0]->message, c.message);
    for (const auto& line : c.lines) EXPECT_THAT(AllGameLogs(), HasSubstr(line));
    // Presses the action button, where the signed-in test closes the popup first, so both handlers
    // are shown to lead to the success action.
    popups_[0]->onAction();
    // The expected message also tells the outcome: after an error popup the button closes it and
    // onSuccess must not appear.
    const bool succeeded = c.message == sent;
    const Strings expected = succeeded ? Strings{"completed", "popup.Open", "popup.Close", "onSuccess"}
                                       : Strings{"completed", "popup.Open", "popup.Close"};
    EXPECT_EQ(journal_, expected);
    // Completion means that the command has ended, not that it succeeded, so it holds for the
    // error cases too.
    EXPECT_TRUE(command->IsCompleted());
  }
  // Checked over the log of all cases together: "abc" is the token in the refused file address,
  // which may be logged only with its query cut off.
  EXPECT_THAT(AllGameLogs(), Not(HasSubstr("abc")));
  EXPECT_THAT(AllGameLogs(), Not(HasSubstr(kSignature)));
}

TEST(UploadAddressTest, OnlyWebAddressesWithAHostAreAccepted) {
  struct Case {
    std::string address;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"https://bucket.s3.example/logs/1?X-Amz-Signature=abc", true},
      {"HTTP://host:8080/p", true},
      {"http://h", true},
      {"", false},
      {"http://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"ftp://host/file", false},
      {"javascript:alert(1)", false},
      {"/relative/path", false},
      {"https://host/a b", false},
      {"https://host/a\r\nX-Injected: 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsWebUploadAddress(c.address), c.accepted);
  }
  // The text is cut at the first question mark or hash, and both cuts are shown as "?...", so a
  // fragment is hidden like a query. An address with neither stays whole.
  EXPECT_EQ(LogSafeAddress("https://h/p?X-Amz-Credential=k&X-Amz-Signature=s"), "https://h/p?...");
  EXPECT_EQ(LogSafeAddress("https://h/p#frag"), "https://h/p?...");
  EXPECT_EQ(LogSafeAddress("https://h/p"), "https://h/p");
}

TEST_F(FeedbackTest, UploadToARefusedAddressCompletesFalseOnceWithoutARequest) {
  int calls = 0;
  // Starts as true, so the false checked below can only have come from the callback.
  bool result = true;
  auto upload = std::make_shared<AwsUploadCommand>("ftp://files.example/up?token=abc", UploadFileType::Log,
                                                   std::vector<std::uint8_t>{'x'}, [&](bool ok) {
                                                     ++calls;
                                                     result = ok;
                                                   });
  upload->Execute();
  // No frame is stepped in this test, so the refusal is reported from within Execute itself, and a
  // second call must not report it again.
  upload->Execute();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  // A refused upload has called back but does not count as completed.
  EXPECT_FALSE(upload->IsCompleted());
  EXPECT_EQ(server_.RequestCount(), 0u);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error, "ftp://files.example/up?..."));
  EXPECT_THAT(AllGameLogs(), Not(HasSubstr("token=abc")));
}

TEST(UploadFileTypeTest, ContentTypes) {
  EXPECT_EQ(ContentTypeOf(UploadFileType::Image), "image/jpeg");
  EXPECT_EQ(ContentTypeOf(UploadFileType::Log), "text/plain; charset=utf-8");
  // A value that is neither Image nor Log gives an empty content type.
  EXPECT_EQ(ContentTypeOf(static_cast<UploadFileType>(7)), "");
}

}  // namespace
}  // namespace kavrik::game::model
