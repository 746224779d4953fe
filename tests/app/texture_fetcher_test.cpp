// The client's texture fetcher against a real HTTP server on 127.0.0.1: pictures are decoded,
// failures reported once with a null texture, and a dropped download never calls back.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/views/widgets/texture_fetcher.h"
#include "platform/engine/engine.h"
#include "platform/render/jpeg.h"
#include "tests/net/web_test_server.h"

namespace kavrik::app {
namespace {

using tests::TestReply;
using tests::WebTestServer;

// Makes a picture in one colour. The uneven size of 5 by 3 used below tells width from height
// after decoding.
std::string JpegOf(int width, int height) {
  platform::Texture2D texture(width, height);
  texture.Fill({200, 10, 10, 255});
  const auto bytes = platform::EncodeToJpg(texture);
  return std::string(bytes.begin(), bytes.end());
}

class HttpTextureFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Engine::Instance().ResetForTests(); }
  void TearDown() override { platform::Engine::Instance().ResetForTests(); }

  // Runs frames until `done`, at most 10 s of real time.
  static void RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      // The short sleep gives the server and the download time to work between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(HttpTextureFetcherTest, DecodesPicturesAndReportsEachFailure) {
  const std::string picture = JpegOf(5, 3);
  // The handler refers to picture, which is declared before the server and so outlives it. It
  // covers a good reply, a 200 whose body is no JPEG, and a 404.
  WebTestServer server([&](const tests::RecordedRequest& request) {
    if (request.target == "/ok.jpg") return TestReply{200, picture, {}, {}, false};
    if (request.target == "/garbage.jpg") return TestReply{200, "not a picture", {}, {}, false};
    return TestReply{404, "missing", {}, {}, false};
  });
  struct Case {
    const char* path;
    bool decoded;
  };
  for (const Case& c : {Case{"/ok.jpg", true}, Case{"/garbage.jpg", false}, Case{"/none.jpg", false}}) {
    SCOPED_TRACE(c.path);
    HttpTextureFetcher fetcher;
    int calls = 0;
    std::optional<TextureFetchResult> result;
    // The returned handle is kept for the whole round, because dropping it cancels the callback,
    // as the next test shows.
    auto download = fetcher.Fetch(server.BaseUrl() + c.path, [&](TextureFetchResult r) {
      ++calls;
      result = std::move(r);
    });
    EXPECT_EQ(calls, 0) << "never inside Fetch";
    RunUntil([&] { return calls > 0; });
    // Stops here after a time-out, before the empty result would be dereferenced.
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->texture != nullptr, c.decoded);
    // Texture and error exclude each other: a failure has a null texture and a non-empty text.
    EXPECT_EQ(result->error.empty(), c.decoded);
    if (c.decoded) {
      EXPECT_EQ(result->texture->Width(), 5);
      EXPECT_EQ(result->texture->Height(), 3);
    }
  }
}

TEST_F(HttpTextureFetcherTest, DroppedDownloadNeverCallsBack) {
  WebTestServer server([](const tests::RecordedRequest&) {
    // The reply is held back for 100 ms, so the download is still running when its handle is
    // dropped.
    return TestReply{200, JpegOf(2, 2), {}, std::chrono::milliseconds(100), false};
  });
  HttpTextureFetcher fetcher;
  bool called = false;
  auto download =
      fetcher.Fetch(server.BaseUrl() + "/slow.jpg", [&](const TextureFetchResult&) { called = true; });
  download.reset();
  // Frames go on for 300 ms, well past the delayed reply, so a late callback would be seen.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  RunUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kavrik::app
