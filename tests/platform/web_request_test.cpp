// The engine's HTTP request facility against a real HTTP server on 127.0.0.1: completions arrive
// from the engine frame, bytes and headers travel unchanged, and every failure has its error text.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/application.h"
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

// A host name that no resolver can send: its 64-character label is over DNS's limit, so the
// look-up fails inside the process and no query leaves the machine.
const std::string kUnresolvableHost = std::string(64, 'x') + ".invalid";

// A listener on 127.0.0.1 that takes connections and never answers them.
class SilentServer {
 public:
  SilentServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    acceptor_.non_blocking(true);
  }
  std::string BaseUrl() const { return UrlOn("127.0.0.1"); }
  std::string UrlOn(const std::string& host) const {
    return "http://" + host + ":" + std::to_string(acceptor_.local_endpoint().port());
  }
  // Takes the waiting connection, if one is there; true once one has been taken.
  bool TryAccept() {
    if (client_.is_open()) return true;
    boost::system::error_code error;
    acceptor_.accept(client_, error);
    return !error;
  }
  // Reads and drops what the client sends; true when it closes the connection within `limit`.
  bool ClientClosesWithin(std::chrono::milliseconds limit) {
    client_.non_blocking(true);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[1024];
    while (std::chrono::steady_clock::now() < deadline) {
      boost::system::error_code error;
      client_.read_some(boost::asio::buffer(buffer), error);
      if (error == boost::asio::error::eof || error == boost::asio::error::connection_reset) return true;
      if (error == boost::asio::error::would_block) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::ip::tcp::socket client_{io_};
};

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
      {"unknown host", "http://" + kUnresolvableHost + "/", "Could not resolve host: " + kUnresolvableHost, 0,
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

// A quit (and a test's engine reset) ends every transfer still running, whether libcurl holds its
// connection or is still looking its name up on its resolver thread; the pump does not wait for
// an answer that never comes, and what a completion sends meanwhile ends as well.
TEST_F(WebRequestTest, AQuitOrResetEndsTheTransfersInFlightWithTheirFailure) {
  enum class Ending { Quit, Reset };
  struct Case {
    std::string name;
    bool lookUp;  // true: "localhost", whose look-up the first frame starts; false: the server's address
    Ending ending;
  };
  const std::vector<Case> cases = {
      {"a connection the server holds, at quit", false, Ending::Quit},
      {"a name being looked up, at quit", true, Ending::Quit},
      {"a connection the server holds, at a reset", false, Ending::Reset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Instance().ResetForTests();
    SilentServer server;
    // No time-out: only the ending can finish the request.
    HttpRequest request((c.lookUp ? server.UrlOn("localhost") : server.BaseUrl()) + "/", "GET");
    std::unique_ptr<HttpRequest> followUp;
    int completions = 0;
    request.SetOnCompleted([&] {
      ++completions;
      // A completion that sends again, as a queue moving on to its next request does.
      followUp = std::make_unique<HttpRequest>(server.BaseUrl() + "/next", "GET");
      followUp->Send();
    });
    request.Send();
    Engine::Instance().Step(0.016);
    if (!c.lookUp) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!server.TryAccept() && std::chrono::steady_clock::now() < deadline) {
        Engine::Instance().Step(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_TRUE(server.TryAccept());
    }
    ASSERT_FALSE(request.IsDone());

    const auto started = std::chrono::steady_clock::now();
    if (c.ending == Ending::Quit) {
      Engine::Instance().NotifyApplicationQuit();
    } else {
      Engine::Instance().ResetForTests();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), "Request aborted");
    EXPECT_EQ(request.ResponseCode(), 0);
    ASSERT_NE(followUp, nullptr);
    EXPECT_TRUE(followUp->IsDone());
    EXPECT_EQ(followUp->Error(), "Request aborted");
    EXPECT_EQ(HttpPump::Instance().ActiveCount(), 0u);
    if (!c.lookUp) {
      EXPECT_TRUE(server.ClientClosesWithin(std::chrono::seconds(5)));
    }
  }
}

// From the quit until the engine is reset nothing reaches the network; after the reset requests
// run again.
TEST_F(WebRequestTest, ARequestSentAfterTheQuitEndsWithoutReachingTheNetwork) {
  WebTestServer server;
  Engine::Instance().NotifyApplicationQuit();
  {
    HttpRequest late(server.BaseUrl() + "/late", "GET");
    late.Send();
    EXPECT_EQ(late.Error(), "Request aborted");
    EXPECT_EQ(HttpPump::Instance().ActiveCount(), 1u);
  }
  EXPECT_EQ(HttpPump::Instance().ActiveCount(), 0u);

  Engine::Instance().ResetForTests();
  HttpRequest again(server.BaseUrl() + "/again", "GET");
  again.Send();
  RunUntilDone(again);
  EXPECT_EQ(again.Error(), "");
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/again");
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
