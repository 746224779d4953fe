// The engine web client against a real HTTP server: classification of answers and failures,
// retries of low-level errors, form posts and the client's events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "net/foundation/web_error_table.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::net {
namespace {

// A host name that no resolver can send: its 64-character label is over DNS's limit, so the
// look-up fails inside the process and no query leaves the machine.
const std::string kUnresolvableHost = std::string(64, 'x') + ".invalid";

using tests::RecordedRequest;
using tests::TestReply;
using tests::WebTestServer;

// Sends requests through the web client to a loopback server and compares the results with what
// the server recorded. In most tests the server's handler picks the reply, MakeClient builds the
// client, and Await steps the engine until the task of Send() ends, since the exchange advances
// only with engine frames. The server is declared before the client, so it is destroyed after it.
// The last suite needs neither of them and checks the table that sorts error texts into errors and
// low-level retries.
class WebClientTest : public testing::WebTest {};

TEST_F(WebClientTest, AnswersAndFailuresAreClassified) {
  // A target other than the three named ones gets the late reply, which is how /slow works. Its
  // 1300 ms must stay above the client's one-second limit below.
  WebTestServer server([](const RecordedRequest& r) {
    if (r.target == "/ok") return TestReply{200, "fine", {}};
    if (r.target == "/busy") return TestReply{503, "later", {}};
    if (r.target == "/missing") return TestReply{404, "nope", {}};
    return TestReply{200, "late", {}, std::chrono::milliseconds(1300)};
  });
  struct Case {
    std::string name, url;
    WebError error;
    bool retryable;
    std::string message;
    int status;  // -1: no response expected
  };
  // A time-out is expected to leave no response object (-1), while a failed look-up leaves one
  // whose status is 0. The cases are built after the server because its port is picked when it
  // binds.
  const std::vector<Case> cases = {
      {"200", server.BaseUrl() + "/ok", WebError::None, false, "", 200},
      {"503", server.BaseUrl() + "/busy", WebError::Status, true, "HTTP/1.1 503 Service Unavailable", 503},
      {"404", server.BaseUrl() + "/missing", WebError::Status, false, "HTTP/1.1 404 Not Found", 404},
      {"time-out", server.BaseUrl() + "/slow", WebError::Timeout, true, "Request timed out after 1 seconds.",
       -1},
      {"no dns", "http://" + kUnresolvableHost + "/", WebError::NoDns, true,
       "Could not resolve host: " + kUnresolvableHost, 0},
  };
  // One second is also part of the expected time-out message, so the two change together.
  const auto client = MakeClient(std::chrono::seconds(1));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto request = client->CreateRequest(WebMethod::Get, c.url, std::nullopt);
    // Await returns by value. Binding the result to a const reference keeps that temporary alive
    // until the end of the loop body.
    const WebResult& result = Await(request->Send());
    EXPECT_EQ(result.Error(), c.error);
    EXPECT_EQ(result.IsRetryable(), c.retryable);
    EXPECT_EQ(result.Message(), c.message);
    if (c.status < 0) {
      EXPECT_EQ(result.Response(), nullptr);
    } else {
      // ASSERT rather than EXPECT: a null response ends the test here, before the next line would
      // dereference it.
      ASSERT_NE(result.Response(), nullptr);
      EXPECT_EQ(result.Response()->Status(), c.status);
    }
  }
  const auto body =
      Await(client->CreateRequest(WebMethod::Get, server.BaseUrl() + "/missing", std::nullopt)->Send());
  EXPECT_EQ(body.Response()->Text(), "nope");  // bodies of error statuses are kept
}

TEST_F(WebClientTest, LowLevelFailuresAreRetriedThreeTimesThenGivenUp) {
  // The last field is drop: the server records the request, then closes the connection without an
  // answer. RequestCount() therefore counts attempts, not answers.
  WebTestServer server([](const RecordedRequest&) { return TestReply{200, "", {}, {}, true}; });
  const auto client = MakeClient();
  // OnInternalWebError is reached through the engine's own request type. The cast is unchecked and
  // relies on this client creating EngineWebRequest objects.
  const auto request = std::static_pointer_cast<EngineWebRequest>(
      client->CreateRequest(WebMethod::Get, server.BaseUrl() + "/", std::nullopt));
  std::vector<bool> willRetry;
  request->OnInternalWebError().Subscribe([&](const WebRequestBase&, const std::string& text, bool retry) {
    EXPECT_EQ(text, "The network connection was lost.");
    willRetry.push_back(retry);
  });
  int errors = 0;
  client->OnError().Subscribe([&](const WebRequestEventArgs&) { ++errors; });
  const WebResult& result = Await(request->Send());
  EXPECT_EQ(server.RequestCount(), 4u);
  // One entry per lost connection: the first attempt and two retries each announce another try,
  // and the fourth loss reports false. That gives 1 + 3 = 4 recorded requests.
  EXPECT_EQ(willRetry, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(result.Error(), WebError::NetworkingError);
  EXPECT_EQ(result.Message(),
            "Gave up retrying after low-level network error: The network connection was lost.");
  // The client's error event belongs to the final outcome, so the three retried losses don't raise
  // it.
  EXPECT_EQ(errors, 1);
}

TEST_F(WebClientTest, APostIsNotRepeatedAfterALinkLostMidExchange) {
  // The same dropping server as in the GET test, so the method and its body make the difference.
  // The server has already received the POST when the link goes, and a repeat could carry out the
  // action twice.
  WebTestServer server([](const RecordedRequest&) { return TestReply{200, "", {}, {}, true}; });
  const auto client = MakeClient();
  const std::string body = R"({"claim_with_ad_reward":false})";
  const auto request = client->CreateRequest(WebMethod::Post, server.BaseUrl() + "/daily_bonus/collect",
                                             WebRequestBase::Bytes(body.begin(), body.end()));
  const WebResult result = Await(request->Send());
  EXPECT_EQ(server.RequestCount(), 1u);
  // The text is the same as after used-up retries, although nothing was retried. Only the request
  // count tells the two apart.
  EXPECT_EQ(result.Message(),
            "Gave up retrying after low-level network error: The network connection was lost.");
}

TEST_F(WebClientTest, FormPostEncodesParametersAndEventsFireOncePerRequest) {
  // Without a handler the server answers 200 with an empty body, which is enough for success.
  WebTestServer server;
  const auto client = MakeClient();
  int started = 0, succeeded = 0;
  client->OnRequestStarted().Subscribe([&](const WebRequestEventArgs& args) {
    // The start event comes before there is an outcome, so its arguments hold no result yet.
    EXPECT_FALSE(args.Result.has_value());
    ++started;
  });
  client->OnSuccess().Subscribe([&](const WebRequestEventArgs&) { ++succeeded; });
  const auto request = client->CreateRequest(server.BaseUrl() + "/form",
                                             WebRequestBase::ParameterList{{"name", "a b"}, {"q", "x&y=z"}});
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->Method(), WebMethod::Post);
  EXPECT_TRUE(Await(request->Send()).IsSuccessful());
  // at(0) throws if nothing was recorded, which fails the test instead of reading past the end.
  const auto recorded = server.Requests().at(0);
  EXPECT_EQ(recorded.method, "POST");
  // The space becomes a plus sign. Inside the value, & becomes %26 and = becomes %3D, so "x&y=z"
  // can't be read as a second parameter.
  EXPECT_EQ(recorded.body, "name=a+b&q=x%26y%3Dz");
  EXPECT_EQ(recorded.headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(succeeded, 1);
  // Sent once only: a second send is refused without an event.
  const WebResult& again = Await(request->Send());
  EXPECT_EQ(again.Error(), WebError::UnknownError);
  EXPECT_THAT(again.Message(), ::testing::HasSubstr("sent"));
  EXPECT_EQ(started, 1);
}

TEST_F(WebClientTest, ProgressTimeOutAndHeldCompletion) {
  WebTestServer server([](const RecordedRequest& r) {
    if (r.target == "/stalled") return TestReply{200, "late", {}, std::chrono::milliseconds(1600)};
    return TestReply{200, "held", {}};
  });
  // The default overall limit of 15 s stays far above the 1600 ms stall, so only the one-second
  // progress limit can end the first request.
  const auto client = MakeClient();
  const auto stalled = client->CreateRequest(WebMethod::Get, server.BaseUrl() + "/stalled", std::nullopt);
  stalled->SetProgressTimeoutTimeSpan(std::chrono::seconds(1));
  const WebResult noProgress = Await(stalled->Send());
  EXPECT_EQ(noProgress.Error(), WebError::ProgressTimeout);
  EXPECT_EQ(noProgress.Message(), "Request made no progress for 1 seconds and timed out.");

  const auto held = client->CreateRequest(WebMethod::Get, server.BaseUrl() + "/held", std::nullopt);
  held->SetHoldCompletion(true);
  const auto task = held->Send();
  // The stalled request was already recorded, so a count of 2 means that /held has arrived. The
  // loop gives up after 200 turns, at least one second.
  for (int i = 0; i < 200 && server.RequestCount() < 2; ++i) {
    platform::Engine::Instance().Step(0.016);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // At least 100 ms more of frames let the answer come in. Without them the task could be
  // incomplete merely because the reply was still on its way.
  for (int i = 0; i < 20; ++i) {
    platform::Engine::Instance().Step(0.016);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(task.IsCompleted());
  held->SetHoldCompletion(false);
  // No frame is stepped after the hold is lifted, so the task must complete inside
  // SetHoldCompletion(false) itself.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().Response()->Text(), "held");
}

TEST_F(WebClientTest, RefusedRequests) {
  const auto client = MakeClient();
  // An absent URL gives no request at all, while an empty one gives a request that fails when
  // sent, so callers must handle both forms.
  EXPECT_EQ(client->CreateRequest(WebMethod::Get, std::nullopt, std::nullopt), nullptr);
  const auto empty = client->CreateRequest(WebMethod::Get, std::string(), std::nullopt);
  const WebResult& result = Await(empty->Send());
  EXPECT_THAT(result.Message(), ::testing::HasSubstr("No URL specified for web request."));
  EXPECT_TRUE(result.IsRetryable());
  client->Dispose();
  EXPECT_EQ(client->CreateRequest(WebMethod::Get, std::string("http://x/"), std::nullopt), nullptr);
}

TEST(WebErrorTableTest, ErrorTextsMapToErrors) {
  struct Case {
    std::string text;
    WebError error;
    bool retryable;
  };
  // The two answers are independent: -1001 is a Timeout but not retryable, and the SSL handshake
  // text is an UnknownError yet retryable. The retry column covers low-level retries only: "Could
  // not resolve host" is false here, though the client's result for it above reports IsRetryable()
  // as true.
  const std::vector<Case> cases = {
      {"", WebError::None, false},
      {"-1009, The Internet connection appears to be offline.", WebError::NoInternet, true},
      {"-1201, bad certificate", WebError::SslError, true},
      {"-1001, timed out", WebError::Timeout, false},
      {"-1003, no host", WebError::NoDns, true},
      {"-1000, Bad URL", WebError::BadRequest, false},
      {"-2500, odd", WebError::UnknownError, false},
      {"-1101, x", WebError::UnknownError, false},
      {"Could not resolve host: example.com", WebError::NoDns, false},
      {"java.net.UnknownHostException: x", WebError::NoDns, false},
      {"Network is unreachable", WebError::NoInternet, false},
      {"Request timeout", WebError::Timeout, false},
      {"The network connection was lost.", WebError::NetworkingError, true},
      {"javax.net.ssl.SSLHandshakeException: x", WebError::UnknownError, true},
      {"Cannot connect to destination host", WebError::UnknownError, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WebErrorTable::FromErrorText(c.text), c.error);
    EXPECT_EQ(WebErrorTable::IsRetryableLowLevel(c.text), c.retryable);
  }
  // Absent text counts as no error, like the empty text in the first case.
  EXPECT_EQ(WebErrorTable::FromErrorText(std::nullopt), WebError::None);
}

}  // namespace
}  // namespace kavrik::net
