/*
 * Sends websocket calls to static page operations and turns the page's JSON reports into websocket
 * events. The reference_ obtained in Connect ties the two directions together: it is passed to
 * each page operation and identifies the callback registered with the bridge. A report enters at
 * PluginCallback, which picks a handler by event type; the handler checks the fields it needs and
 * calls the matching FireOn method. Dispose closes the socket, unregisters the callback and clears
 * the reference, in that order.
 */
#include "net/websocket/web_socket_javascript.h"

#include <stdexcept>

#include "core/engine/plugin_callback_bridge.h"
#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/preconditions.h"
#include "core/text/utf16.h"
#include "core/util/weak_self.h"

namespace kavrik::net::websocket {
namespace {

using Log = core::Log<WebSocketJavascript>;
using core::Preconditions;

constexpr std::string_view kStubLine =
    "WebSocketJavascript stub method called; it belongs to the WebGL build only.";

// Fetches a field that must be present with exactly type T; a missing key and a wrong type throw
// the same exception, and nothing is converted, so a close code sent as text is refused. The
// returned reference points into the map and is valid as long as the map is.
template <typename T>
const T& Required(const core::JsonObject& map, std::string_view key) {
  const core::JsonValue* value = map.Find(key);
  const T* typed = value ? value->GetIf<T>() : nullptr;
  if (typed == nullptr) throw std::invalid_argument(core::Format("Missing or mistyped key \"{0}\"", key));
  return *typed;
}

// Maps a character to its 6-bit value, for example 'b' to 27 and '9' to 61. The padding sign '='
// gives -1 like any foreign character, so the decoder has to deal with padding before calling
// this.
int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Standard alphabet, padded; throws on anything else.
Bytes DecodeBase64(const std::string& text) {
  // Empty text passes this check, skips the loop and decodes to no bytes.
  if (text.size() % 4 != 0) throw std::invalid_argument("Invalid Base64 length");
  Bytes bytes;
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    // Padding is recognised in the last group alone; an '=' anywhere earlier reaches Base64Digit
    // and is rejected. So is "AB=C" as a last group: pad is 1, which covers the fourth character,
    // and the '=' in third place then fails.
    const int pad = last ? (text[at + 3] == '=') + (text[at + 2] == '=') : 0;
    std::uint32_t group = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = i >= 4 - pad ? 0 : Base64Digit(text[at + static_cast<std::size_t>(i)]);
      if (digit < 0) throw std::invalid_argument("Invalid Base64 character");
      // Four 6-bit digits build one 24-bit group, first digit highest. "TWFu" gives 19, 22, 5, 46
      // and so 0x4D616E.
      group = group << 6 | static_cast<std::uint32_t>(digit);
    }
    // Bytes leave from the top of the group by shifts of 16, 8 and 0, and each '=' removes one
    // from the end. "TWFu" yields 77, 97, 110; "TQ==" has pad 2, makes the group 0x4D0000 and
    // yields just 77.
    for (int i = 0; i < 3 - pad; ++i) bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * i)));
  }
  return bytes;
}

std::string MapText(const core::JsonObject& map) { return core::Json::Serialize(core::JsonValue(map)); }

}  // namespace

// The reference test keeps an instance that never connected, or was already disposed, from issuing
// a close. By now the callback's weak pointer can no longer be locked, so a report delivered
// during destruction is dropped.
WebSocketJavascript::~WebSocketJavascript() {
  if (reference_) Dispose(true);
}

void WebSocketJavascript::Connect(const std::optional<std::string>& url,
                                  const std::optional<std::vector<std::string>>& protocols) {
  if (!Preconditions::NotNullStruct(url, "url") || !Preconditions::NotNullStruct(protocols, "protocols"))
    return;
  Log::Trace("Connect url {0}", core::logging::SecretMasker::Mask(*url));
  const auto weak = core::WeakSelf(*this);
  // Registration must precede SocketCreate, because the id it returns is the name under which the
  // page creates the socket. The weak capture keeps the bridge's stored callback from extending
  // this object's life.
  reference_ = core::PluginCallbackBridge::Instance().RegisterPluginCallback(
      [weak](const core::PluginCallbackResult& result) {
        if (const auto self = weak.lock()) self->PluginCallback(&result);
      },
      true);
  SocketCreate(reference_, *url);
}

void WebSocketJavascript::Send(const std::optional<std::string>& data) {
  if (!Preconditions::NotNullStruct(data, "data")) return;
  Log::Trace("Send string length {0}", core::Utf16Length(*data));
  SocketSendString(reference_, *data);
}

void WebSocketJavascript::Send(const SharedConstBytes& data) {
  if (!Preconditions::NotNull(data, "data")) return;
  Log::Trace("Sending byte[] length {0}", data->size());
  SocketSendBytes(reference_, *data, data->size());
}

void WebSocketJavascript::Close(std::uint16_t code, const std::optional<std::string>& reason) {
  Log::Trace("Close {0}, {1}", code, reason.value_or(""));
  SocketClose(reference_, code, reason);
}

websocket::ReadyState WebSocketJavascript::ReadyState() const {
  // The number is cast without a range check, so the page's state numbers have to agree with the
  // ReadyState enumerators.
  return static_cast<websocket::ReadyState>(SocketState(reference_));
}

void WebSocketJavascript::Dispose(bool disposing) {
  if (!disposing) return;
  // Close and UnregisterCallback both need the reference, which is why it is cleared last.
  Close(1000, std::nullopt);
  if (reference_) core::PluginCallbackBridge::Instance().UnregisterCallback(reference_);
  reference_.reset();
}

void WebSocketJavascript::PluginCallback(const core::PluginCallbackResult* pluginCallbackResult) {
  if (!Preconditions::NotNull(pluginCallbackResult, "pluginCallbackResult")) return;
  const core::PluginCallbackResult& result = *pluginCallbackResult;
  if (result.HasError()) return Log::Error("PluginCallback error: {0}", result.ToString());
  const core::JsonObject* map = result.DataAsDictionary();
  if (map == nullptr) return Log::Error("PluginCallback null data: {0}", result.ToString());
  const core::JsonValue* type = map->Find("eventType");
  const std::int64_t* number = type ? type->GetIf<std::int64_t>() : nullptr;
  // A missing or non-integer eventType is read as 0, which is Unknown, and so ends in the default
  // branch with an error line.
  switch (static_cast<EventType>(number ? *number : 0)) {
    case EventType::Open: return HandleEventTypeOpen(*map);
    case EventType::Message: return HandleEventTypeMessage(*map);
    case EventType::Close: return HandleEventTypeClose(*map);
    case EventType::Error: return HandleEventTypeError(*map);
    default: Log::Error("PluginCallback unknown event type: {0}", result.ToString());
  }
}

void WebSocketJavascript::HandleEventTypeOpen(const core::JsonObject& map) {
  Log::Trace("HandleEventTypeOpen {0}", MapText(map));
  FireOnOpen(WebSocketOpenEvent{});
}

void WebSocketJavascript::HandleEventTypeMessage(const core::JsonObject& map) {
  Log::Trace("HandleEventTypeMessage {0}", MapText(map));
  try {
    const std::string& type = Required<std::string>(map, "type");
    if (type == "string") {
      FireOnMessage(WebSocketMessageEvent{Required<std::string>(map, "data")});
    } else if (type == "byte[]") {
      // Binary data travels as Base64 text inside the JSON report, so "data" must be a string for
      // both message kinds; "type" tells them apart.
      FireOnMessage(WebSocketMessageEvent{DecodeBase64(Required<std::string>(map, "data"))});
    } else {
      throw std::invalid_argument(core::Format("Unexpected message data type {0}", type));
    }
  } catch (...) {
    // The try block also encloses the raising of the event, so an exception that escapes
    // FireOnMessage is logged here as well and does not reach the bridge.
    Log::Error(std::current_exception(), "HandleEventTypeMessage error parsing {0}", MapText(map));
  }
}

void WebSocketJavascript::HandleEventTypeClose(const core::JsonObject& map) {
  Log::Trace("HandleEventTypeClose {0}", MapText(map));
  try {
    const std::int64_t code = Required<std::int64_t>(map, "code");
    // The range is tested while the code is still 64 bits wide; after the cast below, 65536 would
    // pass as 0.
    if (code < 0 || code > 65535)
      throw std::out_of_range(core::Format("Close code {0} is out of range", code));
    const std::string& reason = Required<std::string>(map, "reason");
    // All three fields are read before the event is raised, so a report lacking any of them raises
    // no close event at all.
    const bool wasClean = Required<bool>(map, "wasClean");
    FireOnClose(WebSocketCloseEvent{static_cast<std::uint16_t>(code), reason, wasClean});
  } catch (...) {
    Log::Error(std::current_exception(), "HandleEventTypeClose error parsing {0}", MapText(map));
  }
}

void WebSocketJavascript::HandleEventTypeError(const core::JsonObject& map) {
  Log::Trace("HandleEventTypeError {0}", MapText(map));
  FireOnError(WebSocketErrorEvent{});
}

void WebSocketJavascript::SocketCreate(const std::optional<std::string>&, const std::string&) {
  Log::Error(kStubLine);
}
void WebSocketJavascript::SocketSendString(const std::optional<std::string>&, const std::string&) {
  Log::Error(kStubLine);
}
void WebSocketJavascript::SocketSendBytes(const std::optional<std::string>&, const Bytes&, std::size_t) {
  Log::Error(kStubLine);
}
void WebSocketJavascript::SocketClose(const std::optional<std::string>&, std::uint16_t,
                                      const std::optional<std::string>&) {
  Log::Error(kStubLine);
}
std::uint16_t WebSocketJavascript::SocketState(const std::optional<std::string>&) {
  Log::Error(kStubLine);
  // ReadyState casts this value, so in this build it gives the same answer whatever calls came
  // before.
  return 0;
}

}  // namespace kavrik::net::websocket
