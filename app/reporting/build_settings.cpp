/*
 * Reads the build's settings from an optional JSON resource, with a built-in default for each
 * text. Current builds a new value on each call and registers the secrets with the masker before
 * it returns them.
 */
#include "app/reporting/build_settings.h"

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "platform/assets/resources.h"

namespace kavrik::app::reporting {

namespace {

// A null object, a missing key, a value that is no string and an empty string all give the
// fallback, so a resource may set just some of the keys.
std::string Setting(const core::JsonObject* object, std::string_view key, std::string_view fallback) {
  const core::JsonValue* value = object ? object->Find(key) : nullptr;
  const std::string* text = value ? value->GetIf<std::string>() : nullptr;
  return text && !text->empty() ? *text : std::string(fallback);
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

BuildSettings BuildSettings::Current() {
  const auto text = platform::Resources::Instance().LoadText(ResourceName);
  core::JsonValue root;
  if (text) root = core::Json::Deserialize(*text);
  const auto* object = root.GetIf<core::JsonObject>();
  // A missing resource is a normal case and logs nothing; only text that is present but no JSON
  // object is an error.
  if (text && object == nullptr) core::logging::Log<BuildSettings>::Error("Failed to read Build Settings!");

  BuildSettings settings;
  const std::string key = Setting(object, "LogEncryptionKey", kDefaultLogEncryptionKey);
  const std::string vector = Setting(object, "LogInitialVector", kDefaultLogInitialVector);
  settings.crashReporterApiKey_ = Setting(object, "CrashReporterApiKey", kDefaultCrashReporterApiKey);
  settings.pushAppId_ = Setting(object, "PushAppId", kDefaultPushAppId);
  // What is registered is the value in effect, so a default is masked just like one from the
  // resource.
  core::logging::SecretMasker::AddSecret(key);
  core::logging::SecretMasker::AddSecret(vector);
  core::logging::SecretMasker::AddSecret(settings.crashReporterApiKey_);
  settings.logEncryptionKey_ = Bytes(key);
  settings.logInitialVector_ = Bytes(vector);
  const core::JsonValue* debugTools = object ? object->Find("DebugTools") : nullptr;
  const bool* on = debugTools ? debugTools->GetIf<bool>() : nullptr;
  // Only a JSON true switches the tools on; a missing member or the text "true" leaves them off.
  settings.debugTools_ = on != nullptr && *on;
  return settings;
}

}  // namespace kavrik::app::reporting
