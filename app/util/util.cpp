/*
 * Gathers display helpers: texts for chips, times and player names, small float lookups, and the
 * choice of a profile picture. Most methods depend on their arguments alone. The picture settings
 * and the sign-in check are process-wide state that must be set beforehand; until then no picture
 * address is built and player names are left whole. SetProfileImage joins the picture helpers with
 * TextureCache and the avatar holder.
 */
#include "app/util/util.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include "app/util/texture_cache.h"
#include "app/views/widgets/profile_avatar_holder.h"
#include "app/views/widgets/remote_image.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/text/format.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"
#include "core/util/crypto_util.h"
#include "platform/ui/sprite_atlas.h"

namespace kavrik::app {
namespace {

constexpr std::int64_t kMillion = 1'000'000;

// Zero and negative values count 0 digits, so ChipFormat writes them in full.
int DecimalDigits(std::int64_t value) {
  int digits = 0;
  for (; value > 0; value /= 10) ++digits;
  return digits;
}

// Consecutive blanks yield empty words, which lets NameFormat rebuild the original spacing. The
// loop runs one step past the end to add the last word, so even an empty text gives one empty
// word.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      words.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// The configured profile-picture settings; absent while none were accepted.
std::optional<ProfilePictureSettings>& PictureSettings() {
  static std::optional<ProfilePictureSettings> settings;
  return settings;
}

// Used both to register the secret and to build the address, so the masked text matches the text
// that is sent.
std::string AccessToken(const ProfilePictureSettings& settings) {
  return settings.FacebookAppId + "|" + settings.FacebookClientToken;
}

// Facebook ids 0 and -1 both mean "no Facebook account".
bool HasFacebookPicture(std::int64_t facebookId) { return facebookId != 0 && facebookId != -1; }

// The word's first code point and ".".
std::string Initial(std::string_view word) {
  // Takes the full byte sequence of the first character, since cutting at one byte would break a
  // letter such as "É".
  std::string out(word.substr(0, core::Utf8SequenceLength(word, 0)));
  out += '.';
  return out;
}

}  // namespace

std::string Util::ChipFormat(std::int64_t chip, bool showDolarSign, bool showFulNumber) {
  std::string out = showDolarSign ? "$" : "";
  // Seven digits start the short form: 999,999 stays in full, while 1,234,567 becomes "1.23 M".
  if (DecimalDigits(chip) >= 7 && !showFulNumber) {
    out += core::Format("{0:N2}", static_cast<double>(chip) / static_cast<double>(kMillion));
    out += " M";
  } else {
    out += core::Format("{0:N0}", chip);
  }
  return out;
}

std::string Util::ChipFormat(std::string_view prefix, std::int64_t chip, bool showDolarSign,
                             bool showFulNumber) {
  std::string amount = ChipFormat(chip, showDolarSign, showFulNumber);
  // An empty prefix still returns the amount here, whereas ChipFormatForMinMax returns an empty
  // text.
  if (prefix.empty()) {
    core::Log<Util>::Warn("[Util]::ChipFormat: Prefix is null!");
    return amount;
  }
  return std::string(prefix) + amount;
}

std::string Util::ChipFormatForMinMax(std::string_view prefix, std::int64_t min, std::string_view midPrefix,
                                      std::int64_t max) {
  if (prefix.empty()) {
    core::Log<Util>::Warn("[Util]::ChipFormat: Prefix is null!");
    return "";
  }
  return std::string(prefix) + ChipFormat(min) + std::string(midPrefix) + ChipFormat(max);
}

std::string Util::DecimalFormat(std::int64_t number) { return core::Format("{0:N0}", number); }

float Util::GetPercentage(float value, float dividedBy) {
  if (dividedBy == 0) return 0;
  // Gives a whole number with halves going to the even side under the default rounding mode: 1 of
  // 8 is 12.5 and becomes 12.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) / dividedBy * 100.0));
}

float Util::ClosestFloat(const std::vector<float>& source, float key) {
  if (source.empty()) return key;
  float best = source.front();
  for (float candidate : source) {
    // The strict comparison keeps the earlier value on a tie: for 1 and 3 with key 2 the result is
    // 1.
    if (std::fabs(candidate - key) < std::fabs(best - key)) best = candidate;
  }
  return best;
}

int Util::GetIndex(const std::vector<float>& list, float item) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The first value within 0.2 wins, even if a later one is closer.
    if (NearlyEqual(list[i], item, 0.2f)) return static_cast<int>(i);
  }
  return -1;
}

bool Util::NearlyEqual(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }

std::string Util::TimeFormat(int time, std::string_view prefix) {
  // Whole days are dropped: 90000 s is 25 hours and shows as 01h. Its 0 minutes are raised to 1
  // below, giving " In 01h 01m".
  const int hours = time / 3600 % 24;
  int minutes = time / 60 % 60;
  if (minutes < 2) minutes = 1;
  return std::string(prefix) + core::Format(" In {0:D2}h {1:D2}m", hours, minutes);
}

std::string Util::TimeFormat(std::int64_t time) {
  // 3725 s gives "01:02:05"; hours wrap at 24 here too.
  return core::Format("{0:D2}:{1:D2}:{2:D2}", time / 3600 % 24, time / 60 % 60, time % 60);
}

std::string Util::NameFormat(std::string_view name) {
  const std::vector<std::string_view> words = SplitAtBlanks(name);
  if (words.size() < 2) return std::string(name);
  std::string out;
  bool firstSeen = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ' ';
    if (words[i].empty()) continue;
    // The first non-empty word stays whole and later ones shrink to initials: "Ann Maria Lee"
    // becomes "Ann M. L.".
    out += firstSeen ? Initial(words[i]) : std::string(words[i]);
    firstSeen = true;
  }
  return out;
}

std::string Util::NameFormat(std::string_view name, int maxCharCount) {
  const std::string formatted = NameFormat(name);
  // Must come before the cast, which would turn a negative limit into a huge one. The limit
  // applies to the shortened name, not the original.
  if (maxCharCount <= 0) return "";
  return std::string(core::Utf16Cut(formatted, static_cast<std::size_t>(maxCharCount)));
}

std::string Util::WordCutForSpace(std::string_view text) {
  // Without a blank the whole text is returned; a leading blank gives an empty result.
  return std::string(text.substr(0, text.find(' ')));
}

namespace {
std::function<bool()>& SignedInWithFacebook() {
  static std::function<bool()> check;
  return check;
}
}  // namespace

void Util::SetSignedInWithFacebookCheck(std::function<bool()> check) {
  SignedInWithFacebook() = std::move(check);
}

std::string Util::SetPlayerName(std::string_view playerNameText) {
  const auto& check = SignedInWithFacebook();
  // The check is asked on each call, so a change of sign-in state takes effect at once. With no
  // check set, the name is returned unchanged.
  if (check && check()) return WordCutForSpace(playerNameText);
  return std::string(playerNameText);
}

std::string Util::ComputeSha256Hash(std::string_view rawData) {
  return core::CryptoUtil::ToHex(core::CryptoUtil::ComputeSHA256Hash(core::CryptoUtil::AsBytes(rawData)));
}

std::string Util::GetRandomAvatarName() {
  // Seeded once and then shared by all calls without a lock, so calls must not overlap on
  // different threads.
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> draw(0, kAvatarCount - 1);
  return "avatar_" + std::to_string(draw(generator));
}

int Util::ParseAvatarName(std::string_view avatarName) {
  std::string digits;
  for (char c : avatarName) {
    // Digits are joined from anywhere in the name: "avatar_12" gives 12, and so does "a1b2".
    if (c >= '0' && c <= '9') digits += c;
  }
  if (const auto number = core::StringUtil::TryParseInvariant<int>(digits)) return *number;
  core::Log<Util>::Warn("[Util]::ParseAvatarName: {0} holds no avatar number, using 0.", avatarName);
  return 0;
}

std::shared_ptr<platform::Texture2D> Util::CropTexture(const platform::Texture2D& pSource, int left, int top,
                                                       int width, int height) {
  // The size shrinks before the origin is moved to 0: left -3 with width 10 becomes left 0 with
  // width 7. The far edge is clamped next, so left 60 and width 10 in a 64-pixel source leave 4.
  if (left < 0) width += left, left = 0;
  if (top < 0) height += top, top = 0;
  width = std::min(width, pSource.Width() - left);
  height = std::min(height, pSource.Height() - top);
  // An area wholly outside the source ends here, so callers must expect nullptr.
  if (width < 1 || height < 1) return nullptr;
  auto cropped = std::make_shared<platform::Texture2D>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) cropped->SetPixel32(x, y, pSource.GetPixel32(left + x, top + y));
  }
  return cropped;
}

void Util::ConfigureProfilePictures(ProfilePictureSettings settings) {
  // Cleared first, so rejected settings also switch off the ones accepted earlier.
  PictureSettings().reset();
  if (settings.GraphHost.empty() || settings.FacebookAppId.empty() ||
      settings.FacebookClientToken.size() < core::logging::SecretMasker::kMinSecretLength) {
    core::Log<Util>::Error(
        "[Util]::ConfigureProfilePictures: The Facebook settings are incomplete or the client token is too "
        "short to keep out of the logs; profile pictures are not requested.");
    return;
  }
  // Both secrets are registered before the settings are stored, so no address can be built while
  // its token is still unmasked.
  core::logging::SecretMasker::AddSecret(settings.FacebookClientToken);
  core::logging::SecretMasker::AddSecret(AccessToken(settings));
  PictureSettings() = std::move(settings);
}

std::string Util::GetProfilePictureUrl(std::string_view uid) {
  const std::optional<ProfilePictureSettings>& settings = PictureSettings();
  if (!settings) {
    core::Log<Util>::Error("[Util]::GetProfilePictureUrl: The Facebook settings are not configured.");
    return "";
  }
  // uid follows GraphHost directly and unescaped, so GraphHost must bring its own trailing slash.
  return settings->GraphHost + std::string(uid) +
         "/picture?type=large&fields=picture&access_token=" + AccessToken(*settings);
}

// A Facebook picture takes precedence over an avatar. Otherwise the name is tried in the cache,
// then in the holder, and finally a random name is tried in the holder.
void Util::SetProfileImage(RemoteImage& image, std::int64_t facebookId, std::string avatarName,
                           const ProfileAvatarHolder& profileAvatarHolder) {
  if (HasFacebookPicture(facebookId)) {
    image.SetImageUrl(GetProfilePictureUrl(std::to_string(facebookId)));
    return;
  }
  if (avatarName.empty()) {
    core::Log<Util>::Info("No avatar found , set random avatar ");
    avatarName = GetRandomAvatarName();
  }
  // A hit adds a reference under avatarName; a texture taken from the holder below is not stored
  // in the cache here.
  auto texture = TextureCache::Instance().GetCachedTexture(avatarName);
  if (texture == nullptr) texture = profileAvatarHolder.GetAvatarTexture2D(avatarName);
  if (texture == nullptr) {
    core::Log<Util>::Warn(
        "[Util]::SetProfileImage: Avatar name is not null, avatar not found on client so set random avatar.");
    avatarName = GetRandomAvatarName();
    texture = profileAvatarHolder.GetAvatarTexture2D(avatarName);
  }
  if (texture == nullptr) {
    core::Log<Util>::Error(
        "[Util]::SetProfileImage: The avatar atlas has no {0} either; the placeholder stays.", avatarName);
  }
  // May pass nullptr when the random avatar is missing too; the error above has then been logged.
  image.SetTexture(std::move(texture), {});
}

std::shared_ptr<platform::Texture2D> Util::GetTextureFromAtlas(const platform::SpriteAtlas* atlas,
                                                               std::string_view avatarName) {
  if (atlas == nullptr || atlas->Texture() == nullptr) {
    core::Log<Util>::Error("[Util]::GetTextureFromAtlas: There is no avatar atlas to take {0} from.",
                           avatarName);
    return nullptr;
  }
  const platform::SpriteAtlas::Entry* entry = atlas->GetSprite(avatarName);
  // A missing name returns nullptr without logging, which leaves the caller free to choose another
  // avatar.
  if (entry == nullptr) return nullptr;
  const platform::Rect& rect = entry->textureRect;
  // The casts drop any fraction of the rectangle. The result has its own copy of the pixels, so
  // naming it below does not touch the atlas texture.
  auto texture = CropTexture(*atlas->Texture(), static_cast<int>(rect.x), static_cast<int>(rect.y),
                             static_cast<int>(rect.width), static_cast<int>(rect.height));
  if (texture != nullptr) texture->SetName(std::string(avatarName));
  return texture;
}

}  // namespace kavrik::app
