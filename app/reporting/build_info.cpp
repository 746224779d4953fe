#include "app/reporting/build_info.h"

#include <cstdint>
#include <mutex>
#include <optional>

#include "app/reporting/logger.h"
#include "app/util/packaged_resources.h"
#include "core/json/json.h"
#include "platform/assets/resources.h"

namespace kavrik::app::reporting {

namespace {

struct Holder {
  std::mutex mutex;
  std::optional<BuildData> data;
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

const std::string* StringMember(const core::JsonObject& object, std::string_view key) {
  const core::JsonValue* value = object.Find(key);
  return value == nullptr ? nullptr : value->GetIf<std::string>();
}

// The build data is a couple of short texts; anything much larger is not it.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} * 1024;

// The resource's values, or the reason it could not be read. A build that registered no resource
// of its own gets the packaged file's.
BuildData ReadBuildData(std::string& failure) {
  util::PackagedResources::RegisterText(BuildData::ResourceName, BuildData::FileName, kMaxFileBytes);
  const auto text = platform::Resources::Instance().LoadText(BuildData::ResourceName);
  if (!text) {
    failure = "the resource \"BuildConfig\" is missing";
    return {};
  }
  const core::JsonValue root = core::Json::Deserialize(*text);
  const auto* object = root.GetIf<core::JsonObject>();
  const std::string* version = object ? StringMember(*object, "BuildVersion") : nullptr;
  const std::string* number = object ? StringMember(*object, "BuildNumber") : nullptr;
  if (version == nullptr || number == nullptr) {
    failure = "\"BuildConfig\" is not an object with the texts BuildVersion and BuildNumber";
    return {};
  }
  return BuildData{*version, *number};
}

}  // namespace

const BuildData& BuildInfo::Data() {
  Holder& holder = TheHolder();
  std::string failure;
  {
    std::lock_guard lock(holder.mutex);
    if (holder.data) return *holder.data;
    holder.data = ReadBuildData(failure);
  }
  // Logged outside the lock: the log facade may itself ask for the build version.
  if (!failure.empty()) Logger::Error("Failed to read Build Data! {0}", failure);
  return *holder.data;
}

void BuildInfo::ResetForTests() {
  Holder& holder = TheHolder();
  std::lock_guard lock(holder.mutex);
  holder.data.reset();
}

}  // namespace kavrik::app::reporting
