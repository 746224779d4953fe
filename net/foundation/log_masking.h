// LogMasking: keeps credentials out of log lines.
//
// The secrets are the JSON members and query parameters "web_token", "game_token", "vis_token",
// "hash" and "token", the "Authorization" header's value, and the log collector's access token,
// which is the path segment after "/receiver/v1/http/". Each is replaced by kMask; everything else
// is left byte for byte. Malformed text is masked as far as it can be read, never rejected.
//
// Pure functions; any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kavrik::net {

class LogMasking {
 public:
  static constexpr std::string_view kMask = "********";

  static bool IsSecretName(std::string_view name);
  static std::string MaskUrl(std::string_view url);
  // Masks the value of every secret member, at any depth.
  static std::string MaskJson(std::string_view json);
  static std::map<std::string, std::string> MaskHeaders(const std::map<std::string, std::string>& headers);
  // Masks secrets that appear in free text: URLs and JSON members inside it.
  static std::string MaskText(std::string_view text);
};

}  // namespace kavrik::net
