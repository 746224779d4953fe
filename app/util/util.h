// Util: the one way the game writes chip amounts, times, percentages and player names, and small
// lookups over sorted float lists, a SHA-256 digest and avatar names.
//
// Chip amounts use the "en-US" grouping ("," thousands, "." decimals) whatever the device's
// culture; seven digits and more shorten to millions ("1.50 M") unless the full number is asked
// for. Characters are counted in UTF-16 units, and a cut never splits a code point.
//
// Profile pictures: a player with a Facebook id shows the Facebook picture, downloaded from the
// graph host; the address carries the access token app id "|" client token. The client token is a
// credential and a setting: ConfigureProfilePictures takes it (from the build settings, at
// start-up) and registers it, and the access token it forms, with SecretMasker, so neither reaches
// a log line in the clear. Without a Facebook id the player shows a built-in avatar of the avatar
// atlas (ProfileAvatarHolder), through the texture cache.
//
// Helpers that meet bad input log and fall back; none throws. Main thread; the only state is the
// profile-picture settings and the random avatar draw's own generator.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"

namespace kavrik::platform {
class SpriteAtlas;
}

namespace kavrik::app {

class ProfileAvatarHolder;
class RemoteImage;

// The Facebook SDK's configuration that profile-picture addresses are made of.
struct ProfilePictureSettings {
  std::string GraphHost = "https://graph.facebook.com/";
  std::string FacebookAppId;
  std::string FacebookClientToken;
};

class Util {
 public:
  static constexpr int kAvatarCount = 6;

  static std::string ChipFormat(std::int64_t chip, bool showDolarSign = false, bool showFulNumber = false);
  // prefix + the amount; an empty prefix logs a warning and gives the amount alone.
  static std::string ChipFormat(std::string_view prefix, std::int64_t chip, bool showDolarSign,
                                bool showFulNumber);
  // prefix + min + midPrefix + max in the short form; an empty prefix logs a warning and gives "".
  static std::string ChipFormatForMinMax(std::string_view prefix, std::int64_t min,
                                         std::string_view midPrefix, std::int64_t max);
  // Thousands grouping, no decimals. The game's texts are culture-invariant, so the grouping is
  // the invariant one.
  static std::string DecimalFormat(std::int64_t number);

  // value / dividedBy x 100 rounded half to even; 0 when dividedBy is 0.
  static float GetPercentage(float value, float dividedBy);
  // The element nearest to key (the earliest on ties); key itself for an empty list.
  static float ClosestFloat(const std::vector<float>& source, float key);
  // The first index whose value lies within 0.2 of item; -1 if none.
  static int GetIndex(const std::vector<float>& list, float item);
  static bool NearlyEqual(float a, float b, float epsilon);

  // prefix + " In hhh mmm" of the hours and minutes parts (days dropped, minutes at least 01).
  static std::string TimeFormat(int time, std::string_view prefix);
  // "hh:mm:ss" of the hours, minutes and seconds parts (days dropped).
  static std::string TimeFormat(std::int64_t time);

  // The first word whole, every later word as its first letter and "."; blanks kept as they are.
  static std::string NameFormat(std::string_view name);
  // The formatted name, cut to at most maxCharCount characters.
  static std::string NameFormat(std::string_view name, int maxCharCount);
  // The text up to its first blank.
  static std::string WordCutForSpace(std::string_view text);
  // The first word of the name while the signed-in account's SSO token carries the Facebook
  // context (a Facebook name is a full name); otherwise the name unchanged.
  static std::string SetPlayerName(std::string_view playerNameText);
  // How SetPlayerName learns whether the signed-in account signed in with Facebook; the shell
  // cannot see the account kit, so the composition root installs the check. None: never.
  static void SetSignedInWithFacebookCheck(std::function<bool()> check);

  // 64 lower-case hexadecimal digits of the SHA-256 of the UTF-8 bytes.
  static std::string ComputeSha256Hash(std::string_view rawData);

  // "avatar_0" .. "avatar_5".
  static std::string GetRandomAvatarName();
  // The number made of the name's digits ("avatar_3" -> 3); 0, with a warning, when the name holds
  // no digits or too many.
  static int ParseAvatarName(std::string_view avatarName);
  // The region (left, top) .. (left + width, top + height) in the engine's row order (row 0 at the
  // bottom), clamped to the source; nullptr when less than one pixel wide or high remains.
  static std::shared_ptr<platform::Texture2D> CropTexture(const platform::Texture2D& pSource, int left,
                                                          int top, int width, int height);
  static bool IsFacebookEnabled(std::int64_t facebookId, std::int64_t nullValue) {
    return facebookId != nullValue;
  }

  // Replaces the profile-picture settings. Settings with an empty member, or a client token too
  // short for SecretMasker to mask, are refused with one Error line (values never logged) and
  // leave profile pictures unconfigured.
  static void ConfigureProfilePictures(ProfilePictureSettings settings);
  // graph host + uid + "/picture?type=large&fields=picture&access_token=" + app id "|" client
  // token; "" with an Error line while unconfigured (the image then keeps its placeholder).
  static std::string GetProfilePictureUrl(std::string_view uid);
  // A Facebook id other than 0 and -1: the Facebook picture. Otherwise the avatar (a random one
  // when no name is given) from the texture cache, else cut from the atlas; an avatar the atlas
  // lacks is replaced by a random one, with a warning. When even that is missing, the image keeps
  // its placeholder, with an Error line.
  static void SetProfileImage(RemoteImage& image, std::int64_t facebookId, std::string avatarName,
                              const ProfileAvatarHolder& profileAvatarHolder);
  // The atlas sprite's pixels (its rectangle truncated to whole pixels) as a new texture named
  // avatarName; nullptr when the atlas lacks the sprite, or there is no atlas (with an Error line).
  static std::shared_ptr<platform::Texture2D> GetTextureFromAtlas(const platform::SpriteAtlas* atlas,
                                                                  std::string_view avatarName);
};

}  // namespace kavrik::app
