// Feeds arbitrary text as the "data" of a browser websocket's page report: whatever the page sends,
// the report is either raised as one event or logged, and never crashes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/engine/plugin_callback_result.h"
#include "core/json/json.h"
#include "fuzz/quiet_logging.h"
#include "net/websocket/web_socket_javascript.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrik;
  core::JsonValue parsed;
  try {
    parsed = core::Json::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (...) {
    return 0;
  }
  const auto socket = std::make_shared<net::websocket::WebSocketJavascript>();
  socket->OnMessage().Subscribe(
      [](net::websocket::WebSocketBase&, const net::websocket::WebSocketMessageEvent&) {});
  const core::PluginCallbackResult result("1", parsed, core::JsonValue());
  socket->PluginCallback(&result);
  return 0;
}
