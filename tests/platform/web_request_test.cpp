// The engine's HTTP request facility against a real HTTP server on 127.0.0.1: completions arrive
// from the engine frame, bytes and headers travel unchanged, and every failure has its error text.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/web/http_pump.h"
#include "platform/web/http_request.h"
#include "platform/web/network_reachability.h"
#include "platform/web/web_form.h"
#include "tests/net/web_test_server.h"

namespace kavrik::platform {
namespace {

using tests::TestReply;
using tests::WebTestServer;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Instance().ResetForTests(); }
  void TearDown() override { Engine::Instance().ResetForTests(); }

  // Runs frames until the request is done, at most 10 s of real time.
  static void RunUntilDone(const HttpRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
      Engine::Instance().Step(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request.IsDone());
  }
};

TEST_F(WebRequestTest, PostCarriesMethodHeadersAndBodyAndCompletesInAFrame) {
  WebTestServer server([](const tests::RecordedRequest&) {
    return TestReply{201, "created", {{"X-Answer", "42"}}};
  });
  HttpRequest request(server.BaseUrl() + "/path?a=1", "POST");
  request.SetRequestHeader("Content-Type", "application/json");
  request.SetRequestHeader("X-Custom", "value");
  request.SetUploadData({'{', '}'});
  int completions = 0;
  request.SetOnCompleted([&] {
    EXPECT_TRUE(Engine::Instance().IsInFrame());
    ++completions;
  });
  request.Send();
  EXPECT_FALSE(request.IsDone());
  RunUntilDone(request);

  EXPECT_EQ(completions, 1);
  EXPECT_EQ(request.Error(), "");
  EXPECT_EQ(request.ResponseCode(), 201);
  EXPECT_EQ(request.DownloadedText(), "created");
  EXPECT_EQ(request.ResponseHeaders().at("X-Answer"), "42");
  EXPECT_FLOAT_EQ(request.DownloadProgress(), 1.0f);
  const auto recorded = server.Requests().at(0);
  EXPECT_EQ(recorded.method, "POST");
  EXPECT_EQ(recorded.target, "/path?a=1");
  EXPECT_EQ(recorded.body, "{}");
  EXPECT_EQ(recorded.headers.at("content-type"), "application/json");
  EXPECT_EQ(recorded.headers.at("x-custom"), "value");
  EXPECT_FALSE(recorded.Has("expect"));
}

TEST_F(WebRequestTest, PutUploadsBinaryBytesUnchanged) {
  WebTestServer server;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(70000);

  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<std::uint8_t>(i % 256));
  HttpRequest request(server.BaseUrl() + "/upload", "PUT");
  request.SetRequestHeader("Content-Type", "image/jpeg");
  request.SetUploadData(bytes);
  request.Send();
  RunUntilDone(request);
  const auto recorded = server.Requests().at(0);
  EXPECT_EQ(recorded.method, "PUT");
  EXPECT_EQ(recorded.body, std::string(bytes.begin(), bytes.end()));
  EXPECT_FLOAT_EQ(request.UploadProgress(), 1.0f);
}

TEST_F(WebRequestTest, FailuresGiveTheirErrorTexts) {
  WebTestServer server([](const tests::RecordedRequest& r) {
    if (r.target == "/missing") return TestReply{404, "nope", {}};
    if (r.target == "/slow") return TestReply{200, "late", {}, std::chrono::milliseconds(1300)};
    return TestReply{200, "", {}, {}, true};
  });
  // A port that nothing listens on: bind one, read it, close it.
  unsigned short closedPort = 0;
  {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    closedPort = probe.local_endpoint().port();
  }
  struct Case {
    std::string name, url, error;
    long status;
    bool timedOut;
  };
  const std::vector<Case> cases = {
      {"status 404", server.BaseUrl() + "/missing", "HTTP/1.1 404 Not Found", 404, false},
      {"time-out", server.BaseUrl() + "/slow", "Request timeout", 0, true},
      {"dropped", server.BaseUrl() + "/drop", "The network connection was lost.", 0, false},
      {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/",
       "Cannot connect to destination host", 0, false},
      {"bad scheme", "ftp://127.0.0.1/x", "-1000, Bad URL", 0, false},
      {"unknown host", "http://no-such-host.invalid/", "Could not resolve host: no-such-host.invalid", 0,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request(c.url, "GET");
    request.SetTimeoutSeconds(1);
    request.Send();
    RunUntilDone(request);
    EXPECT_EQ(request.Error(), c.error);
    EXPECT_EQ(request.ResponseCode(), c.status);
    EXPECT_EQ(request.TimedOut(), c.timedOut);
  }
}

TEST_F(WebRequestTest, DestroyingARunningRequestDropsItsCompletion) {
  WebTestServer server([](const tests::RecordedRequest&) {
    return TestReply{200, "late", {}, std::chrono::milliseconds(300)};
  });
  bool called = false;
  {
    HttpRequest request(server.BaseUrl() + "/", "GET");
    request.SetOnCompleted([&] { called = true; });
    request.Send();
    Engine::Instance().Step(0.016);
  }
  EXPECT_EQ(HttpPump::Instance().ActiveCount(), 0u);
  for (int i = 0; i < 5; ++i) Engine::Instance().Step(0.016);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, AbortEndsTheRequestWithItsText) {
  WebTestServer server([](const tests::RecordedRequest&) {
    return TestReply{200, "late", {}, std::chrono::milliseconds(300)};
  });
  HttpRequest request(server.BaseUrl() + "/", "GET");
  request.Send();
  request.Abort();
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "Request aborted");
}

TEST(WebFormTest, EncodesInFormStyle) {
  EXPECT_EQ(WebForm::EncodeValue("a b&c=d/é-_.!*()~"), "a+b%26c%3Dd%2F%C3%A9-_.!*()%7E");
  EXPECT_EQ(WebForm::Encode({{"name one", "x y"}, {"k", ""}}), "name+one=x+y&k=");
}

TEST(NetworkReachabilityTest, ReportsOneOfTheThreeValues) {
  const int value = NetworkReachability::Current();
  EXPECT_TRUE(value == NetworkReachability::kNotReachable || value == NetworkReachability::kLocalAreaNetwork);
}

}  // namespace
}  // namespace kavrik::platform
