// Profile pictures: the Facebook picture address and its masked access token, and the built-in
// avatars cut from the avatar atlas, with their fallbacks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/util/texture_cache.h"
#include "app/util/util.h"
#include "app/views/widgets/profile_avatar_holder.h"
#include "app/views/widgets/remote_image.h"
#include "app/views/widgets/texture_fetcher.h"
#include "core/logging/secret_masker.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_atlas.h"
#include "tests/app/app_test_fixture.h"

namespace kavrik::app {
namespace {

// The address test compares the whole string, so this value has to stay equal to the part of
// kPictureUrl after the "|"; the part before it is the app id given in SetUp.
constexpr const char* kClientToken = "9f3c0ffee5eed0ab";
constexpr const char* kPictureUrl =
    "https://graph.test/1234/picture?type=large&fields=picture&access_token=618203947251836|9f3c0ffee5eed0ab";

// Avatar i is a 4 x 4 square of grey level 10 x (i + 1) at x = 4i of a 24 x 4 atlas texture.
platform::Color32 AvatarColor(int i) {
  // Avatar 0 gets level 10 and avatar 5 gets 60. The levels stay distinct up to i = 24 (250); i =
  // 25 would give 260 and wrap to 4 in the byte.
  const auto level = static_cast<std::uint8_t>(10 * (i + 1));
  return {level, level, level, 255};
}

// Paints every avatar square but names only the first `avatars` of them as sprites, so a test can
// have pixels in the texture that no sprite name reaches.
std::shared_ptr<platform::SpriteAtlas> MakeAvatarAtlas(int avatars) {
  auto texture = std::make_shared<platform::Texture2D>(4 * Util::kAvatarCount, 4);
  for (int i = 0; i < Util::kAvatarCount; ++i) {
    for (int y = 0; y < 4; ++y) texture->FillRow(4 * i, y, 4, AvatarColor(i));
  }
  auto atlas = std::make_shared<platform::SpriteAtlas>(texture);
  for (int i = 0; i < avatars; ++i)
    atlas->Add("avatar_" + std::to_string(i), {4.0f * static_cast<float>(i), 0, 4, 4});
  return atlas;
}

// The avatar whose pixels `texture` holds, or -1.
int AvatarShown(const std::shared_ptr<const platform::Texture2D>& texture) {
  // The size test runs before the pixel reads and turns away the 2 x 2 placeholder and the 8 x 8
  // Facebook picture.
  if (texture == nullptr || texture->Width() != 4 || texture->Height() != 4) return -1;
  for (int i = 0; i < Util::kAvatarCount; ++i) {
    // Two opposite corners must agree, so a cut that is off sideways is not taken for an avatar:
    // starting at x = 5, the corners would show avatars 1 and 2, and the answer is -1.
    if (texture->GetPixel32(0, 0) == AvatarColor(i) && texture->GetPixel32(3, 3) == AvatarColor(i)) return i;
  }
  return -1;
}

class ProfileImageTest : public testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The cache is shared by the whole process and keyed by avatar name. Without a reset, the
    // hand-made "avatar_2" of one test could turn up in another.
    TextureCache::Reset();
    fetcher_ = std::make_shared<InMemoryTextureFetcher>();
    TextureFetcher::Set(fetcher_);
    Util::ConfigureProfilePictures({"https://graph.test/", "618203947251836", kClientToken});
    holder_.avatarAtlas = MakeAvatarAtlas(Util::kAvatarCount);
    placeholder_ = SpriteOfTexture(std::make_shared<platform::Texture2D>(2, 2));
    auto& object = platform::Engine::Instance().CreateSceneObject("picture");
    image_ = object.AddComponent<platform::Image>();
    image_->SetSprite(placeholder_);
    remote_ = object.AddComponent<RemoteUiImage>();
    remote_->SetImage(image_);
  }
  // Settings, fetcher and cache are static state that outlives the fixture, so they are put back
  // here, before the base class takes down its own.
  void TearDown() override {
    Util::ConfigureProfilePictures({});
    TextureFetcher::Set(nullptr);
    TextureCache::Reset();
    AppTest::TearDown();
  }

  // Needs a sprite on the image; SetUp provides one by setting the placeholder first.
  std::shared_ptr<const platform::Texture2D> Shown() const { return image_->GetSprite()->Texture(); }

  std::shared_ptr<InMemoryTextureFetcher> fetcher_;
  ProfileAvatarHolder holder_;
  std::shared_ptr<const platform::Sprite> placeholder_;
  // Both pointers refer to components of the scene object made in SetUp; the fixture does not
  // delete them.
  platform::Image* image_ = nullptr;
  RemoteUiImage* remote_ = nullptr;
};

TEST_F(ProfileImageTest, PictureAddressCarriesTheAccessTokenThatLogsNeverShow) {
  const std::string url = Util::GetProfilePictureUrl("1234");
  EXPECT_EQ(url, kPictureUrl);
  // The token is tried inside an address and as a bare word in a sentence, so masking may not
  // depend on the "access_token=" in front of it.
  for (const std::string& line : {url, "token " + std::string(kClientToken) + " sent"}) {
    SCOPED_TRACE(line);
    const std::string masked = core::logging::SecretMasker::Mask(line);
    EXPECT_EQ(masked.find(kClientToken), std::string::npos) << masked;
  }
  // Masking must leave the rest of the address readable, or the log line would no longer tell
  // which picture was asked for.
  EXPECT_NE(core::logging::SecretMasker::Mask(url).find("graph.test/1234/picture"), std::string::npos);
}

TEST_F(ProfileImageTest, IncompleteOrUnmaskableSettingsRequestNoPicture) {
  struct Case {
    const char* name;
    ProfilePictureSettings settings;
  };
  const Case cases[] = {
      {"no graph host", {"", "618203947251836", kClientToken}},
      {"no app id", {"https://graph.test/", "", kClientToken}},
      {"token too short to mask", {"https://graph.test/", "618203947251836", "ab12"}},
  };
  // SetUp has already stored complete settings, so the empty address also proves that a refused
  // configuration does not leave the earlier one in force.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    Util::ConfigureProfilePictures(c.settings);
    EXPECT_EQ(Util::GetProfilePictureUrl("1234"), "");
    EXPECT_EQ(capture_->Entries().size(), 2u) << "the refusal and the unconfigured address";
    for (const auto& entry : capture_->Entries()) {
      EXPECT_EQ(entry.level, core::logging::LogLevel::Error);
      // A token too short to mask would appear in clear if a message quoted it, so the refusal
      // must not repeat it.
      EXPECT_EQ(entry.message.find("ab12"), std::string::npos);
    }
  }
}

TEST_F(ProfileImageTest, FacebookPlayersGetTheirPictureAndOthersABuiltInAvatar) {
  struct Case {
    const char* name;
    std::int64_t facebookId;
    std::string avatarName;
    std::optional<int> avatar;  // the avatar shown; nullopt: any of the six
    std::vector<std::string> logged;
  };
  // Compared character for character, including the space before the comma and the one at the end.
  const std::string noName = "No avatar found , set random avatar ";
  const std::string unknown =
      "[Util]::SetProfileImage: Avatar name is not null, avatar not found on client so set random avatar.";
  // Ids 0 and -1 both count as having no Facebook picture. The last two cases tell an empty name
  // from an unknown one by the line logged.
  const Case cases[] = {
      {"id 0 and a known avatar", 0, "avatar_3", 3, {}},
      {"id -1 and a known avatar", -1, "avatar_5", 5, {}},
      {"no avatar name", 0, "", std::nullopt, {noName}},
      {"an avatar the atlas lacks", -1, "avatar_9", std::nullopt, {unknown}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    Util::SetProfileImage(*remote_, c.facebookId, c.avatarName, holder_);
    const int shown = AvatarShown(Shown());
    // A random pick can be any avatar, so there the test asks just that some avatar is shown.
    if (c.avatar) {
      EXPECT_EQ(shown, *c.avatar);
    } else {
      EXPECT_GE(shown, 0);
    }
    // The expected name is built from the avatar recognised by its pixels, so a random pick stored
    // under the requested name, such as "avatar_9", would fail.
    EXPECT_EQ(Shown()->Name(), "avatar_" + std::to_string(shown)) << "cached under its avatar name";
    EXPECT_EQ(LoggedAmong({noName, unknown}), c.logged);
    EXPECT_TRUE(fetcher_->Requested().empty());
  }

  // A positive id wins over the avatar name. The request is checked before it is served, and the
  // width of 8 tells the picture from a 4 wide avatar.
  fetcher_->Add(kPictureUrl, std::make_shared<platform::Texture2D>(8, 8));
  Util::SetProfileImage(*remote_, 1234, "avatar_1", holder_);
  EXPECT_EQ(fetcher_->Requested(), std::vector<std::string>{kPictureUrl});
  fetcher_->ServeAll();
  EXPECT_EQ(Shown()->Width(), 8) << "the Facebook picture, not the avatar";
}

TEST_F(ProfileImageTest, ACachedAvatarIsReusedAndAMissingAtlasKeepsThePlaceholder) {
  // This texture is never painted, and the comparison is by pointer, so a fresh cut from the atlas
  // could not pass for it.
  auto cached = std::make_shared<platform::Texture2D>(4, 4);
  cached->SetName("avatar_2");
  TextureCache::Instance().CacheStoredTexture("avatar_2", cached);
  Util::SetProfileImage(*remote_, 0, "avatar_2", holder_);
  EXPECT_EQ(Shown(), cached);

  const ProfileAvatarHolder empty;
  Util::SetProfileImage(*remote_, 0, "avatar_4", empty);
  // The image showed the cached avatar just before, so the failed call has to bring the
  // placeholder back, not merely leave the image as it was.
  EXPECT_EQ(image_->GetSprite(), placeholder_);
  EXPECT_FALSE(remote_->IsTextureSet());
  EXPECT_EQ(capture_->Entries().back().level, core::logging::LogLevel::Error);
}

TEST_F(ProfileImageTest, AnAtlasSpriteIsCutOutAtItsWholePixels) {
  auto atlas = MakeAvatarAtlas(0);
  atlas->Add("wide", {3.7f, 0.2f, 5.9f, 3.8f});  // truncated to x 3, y 0, 5 x 3
  const auto texture = Util::GetTextureFromAtlas(atlas.get(), "wide");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Name(), "wide");
  EXPECT_EQ(texture->Width(), 5);
  EXPECT_EQ(texture->Height(), 3);
  // The cut covers atlas columns 3 to 7: column 3 is the last of avatar 0, and columns 4 to 7 are
  // avatar 1. Rounding instead of truncating would start at x 4 and show avatar 1 here.
  EXPECT_EQ(texture->GetPixel32(0, 0), AvatarColor(0));
  EXPECT_EQ(texture->GetPixel32(1, 2), AvatarColor(1));
  EXPECT_EQ(texture->GetPixel32(4, 0), AvatarColor(1));
  // The pixels of avatar 0 are in the texture, but no sprite has the name, so the result is null,
  // as it is for a null atlas.
  EXPECT_EQ(Util::GetTextureFromAtlas(atlas.get(), "avatar_0"), nullptr);
  EXPECT_EQ(Util::GetTextureFromAtlas(nullptr, "avatar_0"), nullptr);
}

}  // namespace
}  // namespace kavrik::app
