/*
 * Loads ad content for a slot and turns the SDK's delimited text messages into items and events. A
 * callback message starts with the loader's handle; RaiseEventForNativeMessage uses it to find the
 * live loader, which then raises the event for the message type. For loaded content, each item's
 * payload is decoded from Base64 and wrapped in a CustomContent that reports back to the SDK by
 * line item id. Loaders and items both have to be disposed to release their native side.
 */
#include "ads/custom_content.h"

#include "ads/native/logger.h"
#include "ads/native/message_fields.h"
#include "ads/native/native_interface.h"
#include "platform/engine/console.h"

namespace kavrik::ads {
namespace {
constexpr std::string_view kEntry = "CustomContentLoader.RaiseEventForNativeMessage";

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Each character adds six bits and each full eight bits are emitted. For "TWE=" the digits 19 and
// 22 make 1238; shifted right by 4 that gives 77, 'M'. Adding digit 4 makes 79236, whose bits
// above the last two end in 97, 'a'. The two bits left over are not output. Empty text decodes to
// an empty string, not to none.
std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (text.ends_with("==")) {
    padding = 2;
  } else if (text.ends_with("=")) {
    padding = 1;
  }
  std::string out;
  unsigned bits = 0;
  int pending = 0;
  // Only the trailing padding is cut off, so an equals sign anywhere else reaches Base64Digit and
  // rejects the text.
  for (const char c : text.substr(0, text.size() - padding)) {
    const int digit = Base64Digit(c);
    if (digit < 0) return std::nullopt;
    // At most 12 bits are waiting at any time, so keeping the low 24 loses nothing that is still
    // to be output.
    bits = ((bits << 6) | static_cast<unsigned>(digit)) & 0xFFFFFFu;
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      out.push_back(static_cast<char>((bits >> pending) & 0xFFu));
    }
  }
  return out;
}

CustomContent::CustomContent(std::shared_ptr<CustomContentLoader> loader, Text lineItemId, Text slotName,
                             Text payloadString)
    : loader_(std::move(loader)),
      lineItemId_(std::move(lineItemId)),
      slotName_(std::move(slotName)),
      payloadString_(std::move(payloadString)) {}

// The destructor only warns; it does not tell the SDK to destroy the item. That happens in
// Dispose, which the holder must call.
CustomContent::~CustomContent() {
  if (endOfLifeWarningDue_ && !disposed_) {
    Logger::LogWarning("Dispose() has not been called. The Custom Content object is leaking.");
  }
}

void CustomContent::TrackDisplayed() {
  NativeInterface::TrackDisplayedCustomContent(NativeHandle::Zero, lineItemId_);
}
void CustomContent::TrackFailedToDisplay(const Text& message) {
  NativeInterface::TrackFailedToDisplayCustomContent(NativeHandle::Zero, lineItemId_, message);
}
void CustomContent::TrackClicked(const Text& url) {
  NativeInterface::TrackClickedCustomContent(NativeHandle::Zero, lineItemId_, url);
}
void CustomContent::TrackAndHandleClicked(const Text& url) {
  NativeInterface::HandleAndTrackClickedCustomContent(NativeHandle::Zero, lineItemId_, url);
}

void CustomContent::Dispose() {
  Dispose(true);
  endOfLifeWarningDue_ = false;
}

void CustomContent::Dispose(bool disposing) {
  // Makes a second Dispose harmless: the SDK is asked to destroy the line item once per object.
  if (disposed_) return;
  if (disposing) NativeInterface::DestroyCustomContent(NativeHandle::Zero, lineItemId_);
  disposed_ = true;
}

CustomContentLoader::CustomContentLoader(PassKey) : handle_(NativeInterface::CreateCustomContentLoader()) {}

std::shared_ptr<CustomContentLoader> CustomContentLoader::Create() {
  auto loader = std::make_shared<CustomContentLoader>(PassKey{});
  // Registration has to follow make_shared, since the map is given the shared pointer. Without it
  // no callback could find the loader.
  ExistingLoaders().Add(loader->Handle(), loader);
  return loader;
}

WeakReferenceMap<CustomContentLoader>& CustomContentLoader::ExistingLoaders() {
  static WeakReferenceMap<CustomContentLoader> loaders;
  return loaders;
}

void CustomContentLoader::loadCustomContent(const Text& adSlotName) {
  slotName_ = adSlotName;
  NativeInterface::LoadCustomContent(handle_, adSlotName);
}

ContentLoadedEventArgs CustomContentLoader::CreateCustomContent(std::string_view message) {
  ContentLoadedEventArgs args;
  const auto fields = SplitFields(message, '|');
  // Fields 0 and 1 are the handle and the slot, so items start at 2. An item "42:home:e30="
  // becomes line item 42 for slot home with the payload {}. Neither separator is in the Base64
  // alphabet, so a payload cannot be split by them.
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const auto parts = SplitFields(fields[i], ':');
    const auto payload = parts.size() >= 3 ? DecodeBase64(parts[2]) : std::nullopt;
    if (!payload) {
      LogMalformedMessage(kEntry, "custom content item", fields[i]);
      continue;
    }
    platform::Console::Instance().Log(*payload);
    // shared_from_this needs a loader owned by a shared pointer, which Create provides.
    args.customContents.push_back(
        std::make_shared<CustomContent>(shared_from_this(), parts[0], parts[1], *payload));
  }
  return args;
}

void CustomContentLoader::Dispose() { Dispose(true); }

void CustomContentLoader::Dispose(bool disposing) {
  if (disposed_ || !disposing) return;
  NativeInterface::DestroyCustomContentLoader(handle_);
  // From here on messages for this handle find no loader and are dropped.
  ExistingLoaders().Remove(handle_);
  disposed_ = true;
}

void CustomContentLoader::RaiseEventForNativeMessage(const std::string& message, int type) {
  const auto fields = SplitFields(message, '|');
  const auto handle = NativeHandle::CreateWithNativeMessage(fields[0]);
  if (!handle) return LogMalformedMessage(kEntry, "custom content", message);
  // This shared pointer keeps the loader alive while its listeners run, even if one of them
  // releases the last other reference.
  const auto loader = ExistingLoaders().Get(*handle);
  if (!loader) return;
  loader->RaiseFromMessage(fields, message, static_cast<NativeMessageType>(type));
}

void CustomContentLoader::RaiseFromMessage(const std::vector<std::string>& fields, const std::string& message,
                                           NativeMessageType type) {
  switch (type) {
    case NativeMessageType::ContentLoaded: {
      // Checked before parsing, so that no items are created, and later reported as leaking, when
      // nobody is there to receive and dispose them.
      if (!contentLoaded_.HasHandlers()) return;
      if (fields.size() < 2) return LogMalformedMessage(kEntry, "ContentLoaded", message);
      ContentLoadedEventArgs args = CreateCustomContent(message);
      args.adSlotName = fields[1];
      return contentLoaded_.Raise(*this, args);
    }
    case NativeMessageType::ContentFailedToLoad: {
      if (!contentFailedToLoad_.HasHandlers()) return;
      if (fields.size() < 3) return LogMalformedMessage(kEntry, "ContentFailedToLoad", message);
      ContentLoadedEventArgs args;
      args.adSlotName = fields[1];
      args.errorMessage = fields[2];
      return contentFailedToLoad_.Raise(*this, args);
    }
    case NativeMessageType::HandledClick:
    case NativeMessageType::FailedHandleClick: {
      const bool handled = type == NativeMessageType::HandledClick;
      const ClickEvent& event = handled ? handledClick_ : failedHandleClick_;
      if (!event.HasHandlers()) return;
      // The arguments are filled only from a message with exactly the fields of its format.
      ClickEventArgs args;
      // Four fields are handle, slot, line item and URL; a failure adds the error message as a
      // fifth. With any other count the event is still raised, with these texts left none.
      if (fields.size() == (handled ? 4u : 5u)) {
        args.adSlotName = fields[1];
        args.lineItemId = fields[2];
        args.urlString = fields[3];
        if (!handled) args.errorMessage = fields[4];
      }
      return event.Raise(*this, args);
    }
  }
}

}  // namespace kavrik::ads
