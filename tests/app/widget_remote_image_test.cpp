// Remote images over the reference-counted texture cache, with an in-memory fetcher.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/util/texture_cache.h"
#include "app/views/widgets/remote_image.h"
#include "app/views/widgets/texture_fetcher.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/app/app_test_fixture.h"

namespace kavrik::app {
namespace {

std::shared_ptr<platform::Texture2D> MakeTexture(int width, int height) {
  return std::make_shared<platform::Texture2D>(width, height);
}

// A UI image whose SetTexture fails, as a picture the engine cannot take would.
class ThrowingImage : public RemoteUiImage {
 public:
  // Throws before anything is shown and never runs the completion callback. The exception leaves
  // through the code that loads the picture, which is expected to log it and not let it escape.
  void SetTexture(std::shared_ptr<platform::Texture2D>, Callback) override {
    throw std::runtime_error("texture rejected");
  }
};

// The cache and the fetcher are reached through process-wide access points, so both are replaced
// or cleared around each test. Several tests use the same address, and leftover reference counts
// would carry over between them.
class RemoteImageTest : public testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    TextureCache::Reset();
    // The fetcher holds requests until a test calls Serve or ServeAll, which makes the time
    // between request and answer something a test can inspect.
    fetcher_ = std::make_shared<InMemoryTextureFetcher>();
    TextureFetcher::Set(fetcher_);
    placeholder_ = SpriteOfTexture(MakeTexture(4, 4));
  }
  void TearDown() override {
    TextureFetcher::Set(nullptr);
    TextureCache::Reset();
    AppTest::TearDown();
  }

  template <typename T = RemoteUiImage>
  T& MakeUiImage() {
    auto& object = platform::Engine::Instance().CreateSceneObject("picture");
    auto* image = object.AddComponent<platform::Image>();
    // The placeholder is on the image before the remote part is attached to it. Tests for failed
    // and empty addresses expect to find this very sprite again.
    image->SetSprite(placeholder_);
    auto* remote = object.AddComponent<T>();
    remote->SetImage(image);
    return *remote;
  }
  static const platform::Image& ImageOf(RemoteImage& remote) {
    return *remote.GetSceneObject().GetComponent<platform::Image>();
  }
  static int Refs(const std::string& url) {
    return TextureCache::Instance().GetReferenceCountForTexture(url);
  }

  std::shared_ptr<InMemoryTextureFetcher> fetcher_;
  std::shared_ptr<const platform::Sprite> placeholder_;
};

// One picture that is showing holds one cache reference. The completion callback waits for the
// download's answer, so its count is checked both before and after serving.
TEST_F(RemoteImageTest, DownloadShowsPictureAndCompletesOnce) {
  auto texture = MakeTexture(8, 8);
  fetcher_->Add("https://cdn/a.jpg", texture);
  auto& remote = MakeUiImage();
  int completions = 0;
  remote.SetImageUrl("https://cdn/a.jpg", [&] { ++completions; });
  EXPECT_EQ(completions, 0) << "nothing shows before the download answers";
  EXPECT_EQ(ImageOf(remote).GetSprite(), placeholder_);
  fetcher_->ServeAll();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(remote.IsTextureSet());
  EXPECT_EQ(ImageOf(remote).GetSprite()->Texture(), texture);
  EXPECT_EQ(Refs("https://cdn/a.jpg"), 1);
}

TEST_F(RemoteImageTest, CacheHitShowsAtOnceWithoutDownloadAndTakesAReference) {
  fetcher_->Add("https://cdn/a.jpg", MakeTexture(8, 8));
  auto& first = MakeUiImage();
  first.SetImageUrl("https://cdn/a.jpg");
  fetcher_->ServeAll();
  auto& second = MakeUiImage();
  // There is no ServeAll after this line: the texture has to be set within the call, straight from
  // the cache. The number of requests stays at 1 while the references go from 1 to 2.
  second.SetImageUrl("https://cdn/a.jpg");
  EXPECT_TRUE(second.IsTextureSet());
  EXPECT_EQ(fetcher_->Requested().size(), 1u);
  EXPECT_EQ(Refs("https://cdn/a.jpg"), 2);
  // Destroyed immediately and not at the end of a frame, so the reference count can be checked on
  // the next line.
  platform::Engine::Instance().DestroyImmediate(second.GetSceneObject());
  EXPECT_EQ(Refs("https://cdn/a.jpg"), 1) << "destroying gives its reference back";
}

TEST_F(RemoteImageTest, SameAddressTwiceKeepsOneReference) {
  fetcher_->Add("https://cdn/a.jpg", MakeTexture(8, 8));
  auto& remote = MakeUiImage();
  remote.SetImageUrl("https://cdn/a.jpg");
  fetcher_->ServeAll();
  // Asking again for the address already showing must leave the count at 1. A second reference
  // here would never be given back, because the image releases one per picture, and the texture
  // would stay in the cache for good.
  remote.SetImageUrl("https://cdn/a.jpg");
  EXPECT_EQ(Refs("https://cdn/a.jpg"), 1);
  EXPECT_TRUE(remote.IsTextureSet());
}

TEST_F(RemoteImageTest, NewAddressCancelsRunningDownload) {
  auto newer = MakeTexture(8, 8);
  fetcher_->Add("https://cdn/old.jpg", MakeTexture(8, 8));
  fetcher_->Add("https://cdn/new.jpg", newer);
  auto& remote = MakeUiImage();
  remote.SetImageUrl("https://cdn/old.jpg");
  remote.SetImageUrl("https://cdn/new.jpg");
  // The old request has left the queue before anything is served, so a late answer cannot replace
  // the newer picture. The old address never gains a reference.
  EXPECT_EQ(fetcher_->Pending(), std::vector<std::string>{"https://cdn/new.jpg"});
  fetcher_->ServeAll();
  EXPECT_EQ(ImageOf(remote).GetSprite()->Texture(), newer);
  EXPECT_EQ(Refs("https://cdn/old.jpg"), 0);
}

// The address was never added to the fetcher, so serving it answers with a failure. The remembered
// address is cleared as well, leaving the image as if it had not been asked for anything.
TEST_F(RemoteImageTest, FailedDownloadLeavesPlaceholderAndNeverCompletes) {
  auto& remote = MakeUiImage();
  bool completed = false;
  remote.SetImageUrl("https://cdn/missing.jpg", [&] { completed = true; });
  fetcher_->ServeAll();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(remote.IsTextureSet());
  EXPECT_EQ(remote.CurrentUrl(), "");
  EXPECT_EQ(ImageOf(remote).GetSprite(), placeholder_);
}

TEST_F(RemoteImageTest, FailedDownloadDoesNotGiveBackAnotherImagesReference) {
  fetcher_->Add("https://cdn/a.jpg", MakeTexture(8, 8));
  auto& failing = MakeUiImage();
  failing.SetImageUrl("https://cdn/a.jpg");
  auto& showing = MakeUiImage();
  showing.SetImageUrl("https://cdn/a.jpg");
  fetcher_->Serve("https://cdn/a.jpg");  // both answered: two references
  ASSERT_EQ(Refs("https://cdn/a.jpg"), 2);
  // Moving to another address gives up the first reference, so the count goes from 2 to 1. Neither
  // the failed download nor the empty address after it may release again: a count of 0 would leave
  // the picture that the other image still shows open to eviction.
  failing.SetImageUrl("https://cdn/other.jpg");
  fetcher_->ServeAll();  // not found
  failing.SetImageUrl("");
  EXPECT_EQ(Refs("https://cdn/a.jpg"), 1);
}

// An empty address is a request to clear: the image gives its reference back, shows the
// placeholder and starts no download.
TEST_F(RemoteImageTest, EmptyAddressShowsPlaceholder) {
  fetcher_->Add("https://cdn/a.jpg", MakeTexture(8, 8));
  auto& remote = MakeUiImage();
  remote.SetImageUrl("https://cdn/a.jpg");
  fetcher_->ServeAll();
  remote.SetImageUrl("");
  EXPECT_EQ(ImageOf(remote).GetSprite(), placeholder_);
  EXPECT_EQ(Refs("https://cdn/a.jpg"), 0);
  EXPECT_TRUE(fetcher_->Pending().empty());
}

TEST_F(RemoteImageTest, HiddenDuringDownloadRestartsWhenShown) {
  fetcher_->Add("https://cdn/a.jpg", MakeTexture(8, 8));
  auto& remote = MakeUiImage();
  remote.SetImageUrl("https://cdn/a.jpg");
  // Hiding drops the pending request but the image keeps the address, so showing it again queues
  // exactly one new download without another SetImageUrl call.
  remote.GetSceneObject().SetActive(false);
  EXPECT_TRUE(fetcher_->Pending().empty()) << "hiding cuts the download off";
  remote.GetSceneObject().SetActive(true);
  EXPECT_EQ(fetcher_->Pending().size(), 1u);
  fetcher_->ServeAll();
  EXPECT_TRUE(remote.IsTextureSet());
  EXPECT_EQ(Refs("https://cdn/a.jpg"), 1);
}

TEST_F(RemoteImageTest, UnreferencedPicturesAreEvictedBeyondTheLimit) {
  auto& remote = MakeUiImage();
  const std::size_t limit = TextureCache::kTextureMemoryCacheLimit;
  // The bound is inclusive, so the loop loads one picture more than the limit. A single image
  // shows them in turn and releases each one when the next address is set, which leaves the
  // earlier ones free to be evicted.
  for (std::size_t i = 0; i <= limit; ++i) {
    const std::string url = "https://cdn/" + std::to_string(i) + ".jpg";
    fetcher_->Add(url, MakeTexture(2, 2));
    remote.SetImageUrl(url);
    fetcher_->ServeAll();
  }
  // Only the last picture is referenced; the oldest, released one went when the 31st came in.
  EXPECT_EQ(TextureCache::Instance().Count(), limit);
  EXPECT_EQ(TextureCache::Instance().GetCachedTexture("https://cdn/0.jpg"), nullptr);
  EXPECT_EQ(Refs("https://cdn/30.jpg"), 1);
}

TEST_F(RemoteImageTest, ReferencedPicturesSurviveBeyondTheLimit) {
  const std::size_t limit = TextureCache::kTextureMemoryCacheLimit;
  for (std::size_t i = 0; i <= limit + 2; ++i) {
    const std::string url = "https://cdn/" + std::to_string(i) + ".jpg";
    fetcher_->Add(url, MakeTexture(2, 2));
    // Each picture gets an image of its own, so none is ever released. With a limit of 30 the loop
    // loads 33 pictures and all must stay: the limit applies to unreferenced textures and is no
    // hard cap on the cache.
    MakeUiImage().SetImageUrl(url);
    fetcher_->ServeAll();
  }
  EXPECT_EQ(TextureCache::Instance().Count(), limit + 3);
  EXPECT_EQ(Refs("https://cdn/0.jpg"), 1);
}

// The download itself succeeds and the failure comes from showing the picture. The logged address
// must stop before the question mark, because the query can carry credentials; the loop over all
// captured messages makes sure they do not appear in another entry either.
TEST_F(RemoteImageTest, FailureLogLeavesOutTheQuery) {
  fetcher_->Add("https://graph/1/picture?type=large&access_token=app|secret", MakeTexture(8, 8));
  auto& remote = MakeUiImage<ThrowingImage>();
  remote.SetImageUrl("https://graph/1/picture?type=large&access_token=app|secret");
  fetcher_->ServeAll();
  EXPECT_TRUE(
      Logged("[RemoteImage]::LoadRemoteImage Error loading texture from url: https://graph/1/picture\n "
             "texture rejected"));
  for (const auto& message : capture_->Messages()) EXPECT_EQ(message.find("secret"), std::string::npos);
  EXPECT_EQ(remote.CurrentUrl(), "");
}

TEST_F(RemoteImageTest, SpriteImageCoversReferenceSizeAndResetsToPlaceholder) {
  auto& object = platform::Engine::Instance().CreateSceneObject("avatar");
  object.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
  auto* renderer = object.AddComponent<platform::SpriteRenderer>();
  renderer->SetSprite(placeholder_);
  auto* remote = object.AddComponent<RemoteSpriteImage>();
  remote->SetSpriteRenderer(renderer);
  remote->SetOriginalSprite(placeholder_);
  fetcher_->Add("https://cdn/a.jpg", MakeTexture(106, 53));
  remote->SetImageUrl("https://cdn/a.jpg");
  fetcher_->ServeAll();
  // The starting scales 2 and 3 are multiplied by 2 and 4, which is 212 / 106 and 212 / 53. Each
  // axis is thus stretched separately to the same 212 pixel reference, and a picture that is not
  // square gets distorted. The z scale goes from 1 to 0.
  const platform::Vector3 scale = object.GetTransform().LocalScale();
  EXPECT_FLOAT_EQ(scale.x, 4.0f);
  EXPECT_FLOAT_EQ(scale.y, 12.0f);
  EXPECT_FLOAT_EQ(scale.z, 0.0f);
  EXPECT_FLOAT_EQ(renderer->GetSprite()->PixelsPerUnit(), 100.0f);
  remote->SetImageUrl("");
  EXPECT_EQ(renderer->GetSprite(), placeholder_);
  // Clearing brings back the starting scale of 3 and not the stretched 12. If the starting scale
  // were lost, each new picture would be scaled on top of the one before.
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().y, 3.0f);
}

}  // namespace
}  // namespace kavrik::app
