// ProviderSettings: the build settings the package provider reads — the maker's two app ids, the
// payments service's two client shared keys, the attribution developer key, the store's public key
// for purchase signatures, the Facebook app id, the web login's hash constant and the optional
// addresses of the login-funnel collector, the game's REST backend and the maker's services. Each has a
// built-in default equal to the value of the packaged settings file "provider_settings.json" (a JSON object
// with one text member per setting, named as kKeys lists them).
//
// Load(file) reads the file: a file that cannot be read or is not a JSON object logs one Error line
// naming the file and gives the defaults; members that are missing or not of their shape (seven
// digits; 128 lower-case hex digits; 22 letters and digits; 392 Base64 characters; decimal digits)
// keep their defaults and are named, by key only, in one Error line. The lines go to the kit's log
// (source kavrik::app::ProviderSettings), which already runs when the provider is built. Values are
// never logged: the keys, tokens, the hash constant and the three addresses are registered with
// SecretMasker as read. An address is "https://" and a host (optional port and path); "http://"
// is accepted for a loopback host only (127.0.0.1, localhost, [::1]), so no credential or login
// ever crosses a network in clear.
//
// FindFile looks for the file among the packaged resources (PackagedResources::Find).
//
// A value type; Load and FindFile may run on any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/util/packaged_resources.h"

namespace kavrik::app {

struct ProviderSettings {
  static constexpr std::string_view FileName = "provider_settings.json";
  static constexpr std::string_view ResourceFolder = util::PackagedResources::Folder;

  std::string DevAppId;
  std::string ProductionAppId;
  std::string ClientSecretIapKeyDev;
  std::string ClientSecretIapKeyProd;
  std::string AppsFlyerDevKey;
  std::string GooglePublicRsaKey;
  std::string FacebookAppId;
  // The Facebook SDK's client token: optional (absent, profile pictures come from the avatar atlas);
  // a credential, so masked like the shared keys.
  std::string FacebookClientToken;
  // The login-funnel collector: its "https://" host and its token (120 characters ending in "==",
  // a credential). Optional: without both the funnel tracker is the silent one.
  std::string SumoLogicCollectorUrl;
  std::string SumoLogicCollectorToken;
  // The web login's hash constant, shared with the web backend: "$2a$10$" and 22 letters and
  // digits. A credential.
  std::string LoginHashSalt;
  // Optional overrides of the game's REST backend and of the maker's services ("https://host[:port]"
  // with an optional path; plain "http://" only for a loopback host); empty: the environment's own.
  std::string RestBaseUrl;
  std::string ServicesUrl;

  static ProviderSettings Defaults();
  static ProviderSettings Load(const std::filesystem::path& file);
  // The settings in `text`, the contents of the file `source` (named in the log lines only).
  static ProviderSettings Parse(std::string_view text, const std::filesystem::path& source);
  // The settings of FindFile's file; with no file found, one Error line and the defaults.
  static ProviderSettings LoadPackaged();
  static std::optional<std::filesystem::path> FindFile();
};

}  // namespace kavrik::app
