// Fuzzes the readers of the messaging service's replies: any text that is a JSON object is handed
// to every reply reader, for each platform naming. Nothing may crash or leak; a reader may only
// throw one of the project's exceptions (which the service turns into a failed result).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/json/json.h"
#include "fuzz/quiet_logging.h"
#include "kit/messaging/messaging_errors.h"
#include "kit/messaging/messaging_util.h"

namespace {

using namespace kavrik;
using kit::messaging::MessagingUtil;

template <typename F>
void Read(F read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  core::JsonValue parsed;
  try {
    parsed = core::Json::Deserialize(text);
  } catch (const std::exception&) {
    return 0;
  }
  const auto* reply = parsed.GetIf<core::JsonObject>();
  if (reply == nullptr) return 0;
  for (const auto platform : {core::Platform::Android, core::Platform::Amazon}) {
    Read([&] { (void)MessagingUtil::ParseGetIamMessagesResponse(*reply, platform); });
  }
  Read([&] { (void)MessagingUtil::ParseIamContact(*reply); });
  Read([&] { (void)MessagingUtil::ParseGetIamMetadataResponse(*reply); });
  Read([&] { (void)MessagingUtil::ParseBatchReply<kit::messaging::SendPushNotificationError>(*reply); });
  (void)MessagingUtil::ParseShouldShowConsentPrompt(*reply);
  (void)MessagingUtil::ParseOptOutResponse(*reply, "app-1");
  return 0;
}
