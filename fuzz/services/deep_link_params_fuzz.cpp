// Fuzzes the deep linker's outside input: any text arrives as a tapped local notification's
// payload, as a pushed notification's additional data and as the attribution SDK's deep-link
// values (with "click_event" and "deep_link_sub1"); whatever link it makes is consumed. Nothing
// may crash, leak or throw, and no request leaves (there is no web service).
#include <any>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/json.h"
#include "fuzz/quiet_logging.h"
#include "platform/attribution/attribution_sdk.h"
#include "services/deeplink/deep_linker.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrik;
  using services::deeplink::DeepLinker;
  const std::string text(reinterpret_cast<const char*>(data), size);
  DeepLinker::ResetForTests();
  DeepLinker& linker = DeepLinker::Instance();
  linker.SetOwnUserIdSource([] { return std::int64_t{12345}; });
  linker.OnLocalNotificationPayloadReceived("900002", text);
  const core::JsonValue parsed = core::Json::Deserialize(text);
  if (const auto* object = parsed.GetIf<core::JsonObject>()) linker.SetDeepLinkParams(*object);
  for (const char* key : {"click_event", "deep_link_sub1", "link_type"}) {
    platform::DeepLinkEventArgs args{platform::DeepLinkStatus::FOUND, true,
                                     platform::AttributionData{{key, text}}};
    linker.OnAppsFlyerDeeplinkEvent(nullptr, std::any(args));
  }
  if (const auto& link = linker.ActiveDeepLink())
    link->Consume([](const services::deeplink::DeepLinkAction&) {});
  DeepLinker::ResetForTests();
  return 0;
}
