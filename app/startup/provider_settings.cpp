/*
 * Builds the provider's settings by laying a packaged JSON file over built-in values. LoadPackaged
 * finds the file, Load reads it and Parse starts from Defaults, then replaces each member whose
 * text passes its check. A bad member therefore loses only its own file value, and a file that is
 * absent or unreadable still gives the built-in set. The field table ties each key to its member
 * and check, and also tells the log masker which values to hide.
 */
#include "app/startup/provider_settings.h"

#include <algorithm>
#include <array>

#include "app/util/packaged_resources.h"
#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"

namespace kavrik::app {

namespace {

// The kit log, not the game log facade: the provider reads its settings before the facade starts.
using Log = core::logging::Log<ProviderSettings>;

// A settings file is a handful of short texts; anything much larger is not one.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} * 1024;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsAlphanumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBase64(char c) { return IsAlphanumeric(c) || c == '+' || c == '/'; }

// True for empty text, so a check that needs at least one character has to test the length itself,
// as IsDigits does.
bool AllOf(std::string_view text, bool (*predicate)(char)) {
  return std::all_of(text.begin(), text.end(), predicate);
}

bool IsDigits(std::string_view text) { return !text.empty() && AllOf(text, IsDigit); }
bool IsAppId(std::string_view text) { return text.size() == 7 && IsDigits(text); }
bool IsSharedKey(std::string_view text) { return text.size() == 128 && AllOf(text, IsLowerHex); }
bool IsDevKey(std::string_view text) { return text.size() == 22 && AllOf(text, IsAlphanumeric); }
bool IsClientToken(std::string_view text) {
  return text.size() >= 6 && text.size() <= 128 && AllOf(text, IsAlphanumeric);
}

bool IsHostChar(char c) { return IsAlphanumeric(c) || c == '.' || c == '-'; }

// An exact match in lower case; the IPv6 form keeps its brackets because IsServiceUrl cuts the
// host out with them.
bool IsLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// "https://" and a host name; with `withPath`, an optional ":port" and "/path" too. Plain
// "http://" only toward a loopback host: nothing leaves the machine unencrypted.
bool IsServiceUrl(std::string_view text, bool withPath) {
  constexpr std::string_view kSecure = "https://";
  constexpr std::string_view kPlain = "http://";
  const bool secure = text.starts_with(kSecure);
  if (!secure && !text.starts_with(kPlain)) return false;
  std::string_view rest = text.substr(secure ? kSecure.size() : kPlain.size());
  std::string_view path;
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    path = rest.substr(slash);
    rest = rest.substr(0, slash);
  }
  std::string_view host = rest;
  std::string_view port;
  // The bracketed address has colons of its own, so it is cut off by length before the search for
  // the first colon could split it.
  if (host.starts_with("[::1]")) {
    port = host.substr(5);
    host = host.substr(0, 5);
  } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  // '@', '?' and '#' pass neither the host, the port nor the path check, so user names, queries
  // and fragments are refused.
  if (host.empty() || host.size() > 253 || !(host == "[::1]" || AllOf(host, IsHostChar))) return false;
  // The size includes the colon, so 2 to 6 means one to five digits and a bare ":" is refused.
  if (!port.empty() && (!withPath || port.size() < 2 || port.size() > 6 || !IsDigits(port.substr(1))))
    return false;
  if (!path.empty() && (!withPath || !AllOf(path, [](char c) {
        return IsAlphanumeric(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
      })))
    return false;
  return secure || IsLoopbackHost(host);
}

// A host, with a port for a loopback one (where the tests run their collector).
bool IsCollectorUrl(std::string_view text) {
  return IsServiceUrl(text, false) || (IsServiceUrl(text, true) && text.starts_with("http://"));
}
bool IsBaseUrl(std::string_view text) { return IsServiceUrl(text, true); }
// "$2a$10$" and 22 letters and digits.
bool IsLoginHashSalt(std::string_view text) {
  constexpr std::string_view kPrefix = "$2a$10$";
  return text.size() == kPrefix.size() + 22 && text.starts_with(kPrefix) &&
         AllOf(text.substr(kPrefix.size()), IsAlphanumeric);
}
// 120 letters, digits and '_', the last two being "==".
bool IsCollectorToken(std::string_view text) {
  return text.size() == 120 && text.ends_with("==") &&
         AllOf(text.substr(0, 118), [](char c) { return IsAlphanumeric(c) || c == '_'; });
}

// 392 Base64 characters, '=' only as the final padding of at most two.
bool IsPublicKey(std::string_view text) {
  const std::size_t body = text.find_last_not_of('=') + 1;  // 0 when the text is all padding
  return text.size() == 392 && text.size() - body <= 2 && AllOf(text.substr(0, body), IsBase64);
}

// One row per setting, filled by position. The array's extent must equal its number of rows: a
// larger one would leave an entry with a null member and check, which the loops below would use.
struct Field {
  std::string_view key;
  std::string ProviderSettings::*member;
  bool (*valid)(std::string_view);
  bool secret;
  bool optional = false;  // absent is fine and keeps the built-in value; malformed is not
};

// One table drives the file's members, their checks and the masking.
const std::array<Field, 13> kFields{{
    {"DevAppId", &ProviderSettings::DevAppId, IsAppId, false},
    {"ProductionAppId", &ProviderSettings::ProductionAppId, IsAppId, false},
    {"ClientSecretIapKeyDev", &ProviderSettings::ClientSecretIapKeyDev, IsSharedKey, true},
    {"ClientSecretIapKeyProd", &ProviderSettings::ClientSecretIapKeyProd, IsSharedKey, true},
    {"AppsFlyerDevKey", &ProviderSettings::AppsFlyerDevKey, IsDevKey, true},
    {"GooglePublicRsaKey", &ProviderSettings::GooglePublicRsaKey, IsPublicKey, false},
    {"FacebookAppId", &ProviderSettings::FacebookAppId, IsDigits, false},
    {"FacebookClientToken", &ProviderSettings::FacebookClientToken, IsClientToken, true, true},
    {"SumoLogicCollectorUrl", &ProviderSettings::SumoLogicCollectorUrl, IsCollectorUrl, true, true},
    {"SumoLogicCollectorToken", &ProviderSettings::SumoLogicCollectorToken, IsCollectorToken, true, true},
    {"LoginHashSalt", &ProviderSettings::LoginHashSalt, IsLoginHashSalt, true, true},
    {"RestBaseUrl", &ProviderSettings::RestBaseUrl, IsBaseUrl, true, true},
    {"ServicesUrl", &ProviderSettings::ServicesUrl, IsBaseUrl, true, true},
}};

// Run again whenever values change: Defaults registers the built-in secrets and Parse then
// registers those taken from the file, so both sets reach the masker. Empty members have nothing
// to hide and are skipped.
void MaskSecrets(const ProviderSettings& settings) {
  for (const Field& field : kFields) {
    if (field.secret && !(settings.*field.member).empty())
      core::logging::SecretMasker::AddSecret(settings.*field.member);
  }
}

void LogDefaultsUsed(const std::filesystem::path& file, std::string_view problem) {
  Log::Error("Provider settings file \"{0}\" {1}; the built-in settings are used", file.string(), problem);
}

// Copies the members of `object` that have their shape; returns the keys of those that do not.
std::string ApplyMembers(const core::JsonObject& object, ProviderSettings& settings) {
  std::string rejected;
  for (const Field& field : kFields) {
    const core::JsonValue* value = object.Find(field.key);
    // Only an absent optional key is passed over quietly. One that is present but not a string, or
    // has the wrong shape, is reported like a required one.
    if (value == nullptr && field.optional) continue;
    const std::string* text = value ? value->GetIf<std::string>() : nullptr;
    if (text && field.valid(*text)) {
      settings.*field.member = *text;
    } else {
      // Only the key is collected, never the refused text, because the result goes into a log
      // line. A missing DevAppId and a six-digit ProductionAppId give "DevAppId, ProductionAppId".
      rejected.append(rejected.empty() ? "" : ", ").append(field.key);
    }
  }
  return rejected;
}

}  // namespace

ProviderSettings ProviderSettings::Defaults() {
  ProviderSettings settings;
  settings.DevAppId = "4718203";
  settings.ProductionAppId = "4718596";
  settings.ClientSecretIapKeyDev =
      "6c721448f27aff766728df7a41f116fe9e8e84fbf5017bea72cbdcfa31ecf459"
      "eb16db1fff6aa7485b5e855da9bd91e16e3669d1e065dad132bfcfee3a9fc44a";
  settings.ClientSecretIapKeyProd =
      "ad510abe6174568475d8af93c4edfd050be5ffdba9bbc81159f54bd1946752bf"
      "7960541e58f204a8b89809ed7f803aed95a1b011d75253e6f3d9c512b810b2f1";
  settings.AppsFlyerDevKey = "Hl9GCaulvuf1c0M4a07Nnu";
  settings.GooglePublicRsaKey =
      "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAlV/vYf5JAGYWm9cu+dQZYkGE5FY9NWsCKGqYK/D0C8GCn5d0fVhbmvLC"
      "9CrafZtn5Enh8z1NeAXa7SE/agxR77WlXWKgOF2mZ9ufCcilVJes9NoBLvbxaTO9zFW+/LDjzK+m1R0V96oHAM4P015fgUN7w8mf"
      "08+c/xm9NnPKS4udbzcbKh8nF9EzGjXuRKV+tEP93LRRtYtQ7+iwxYY7lznWAAk26Xcmrz+l337XaAIVx72pGVbHXmDr/s64sAVl"
      "uuWhYNPu/w9RLHlITbusRf6ywN+Ss1G6Rh1eZldFM3O+XPTzLy1Ens+G4d94p0QljXKtvlX102xJHA1N9gfLtwIDAQAB";
  settings.FacebookAppId = "618203947251836";
  settings.LoginHashSalt = "$2a$10$Qm4vTz8KpR2wXn6YbL0cJe";
  // Done here so that every caller gets settings whose built-in secrets are already registered,
  // including the paths that never parse a file.
  MaskSecrets(settings);
  return settings;
}

ProviderSettings ProviderSettings::Load(const std::filesystem::path& file) {
  // No text means the read gave nothing, and the built-in settings stand in. The size limit is
  // handed to the reader.
  const std::optional<std::string> text = util::PackagedResources::ReadSmallFile(file, kMaxFileBytes);
  if (text) return Parse(*text, file);
  LogDefaultsUsed(file, "cannot be read");
  return Defaults();
}

ProviderSettings ProviderSettings::Parse(std::string_view text, const std::filesystem::path& source) {
  // Starting from the full built-in set is what lets ApplyMembers simply leave a refused member
  // alone.
  ProviderSettings settings = Defaults();
  const core::JsonValue root = core::Json::Deserialize(text);
  const core::JsonObject* object = root.GetIf<core::JsonObject>();
  if (object == nullptr) {
    LogDefaultsUsed(source, "is not a JSON object");
    return settings;
  }
  const std::string rejected = ApplyMembers(*object, settings);
  // Must follow ApplyMembers, which may have brought in new secrets, and comes before the error
  // below is logged.
  MaskSecrets(settings);
  if (!rejected.empty()) {
    Log::Error(
        "Provider settings file \"{0}\" has missing or malformed settings: {1}; their built-in values "
        "are used",
        source.string(), rejected);
  }
  return settings;
}

ProviderSettings ProviderSettings::LoadPackaged() {
  if (const auto file = FindFile()) return Load(*file);
  // This path is put together only to name the expected place in the log; nothing is opened there.
  LogDefaultsUsed(std::filesystem::path(ResourceFolder) / FileName, "is not packaged with the client");
  return Defaults();
}

// Searches by file name alone and answers nothing when the client carries no such file, which
// LoadPackaged turns into the built-in settings.
std::optional<std::filesystem::path> ProviderSettings::FindFile() {
  return util::PackagedResources::Find(FileName);
}

}  // namespace kavrik::app
