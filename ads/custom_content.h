// Custom content: ad inventory that the game draws itself. CustomContentLoader asks the SDK for a
// slot's content and raises what comes back (the loader is the sender); each delivered item is a
// CustomContent: a line item with the campaign's JSON payload, through which the game reports
// displays, display failures and clicks, or has the SDK handle a click. The SDK names an item by
// its line item id alone.
//
// Loaders are made through Create and found by callbacks through ExistingLoaders; a message for a
// loader that is gone is dropped silently. Items keep their loader alive. Main thread only;
// listeners from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_event_args.h"
#include "ads/native/native_handle.h"
#include "ads/native/weak_reference_map.h"
#include "platform/common/event.h"

namespace kavrik::ads {

class CustomContentLoader;
using Text = std::optional<std::string>;

class CustomContent {
 public:
  CustomContent(std::shared_ptr<CustomContentLoader> loader, Text lineItemId, Text slotName,
                Text payloadString);
  CustomContent(const CustomContent&) = delete;
  CustomContent& operator=(const CustomContent&) = delete;
  ~CustomContent();

  const Text& LineItemId() const { return lineItemId_; }
  const Text& SlotName() const { return slotName_; }
  const Text& JSONPayloadString() const { return payloadString_; }
  const std::shared_ptr<CustomContentLoader>& Loader() const { return loader_; }

  void TrackDisplayed();
  void TrackFailedToDisplay(const Text& message);
  // The game handles the click itself.
  void TrackClicked(const Text& url);
  // The SDK opens the URL and answers with HandledClick or FailedHandleClick on the loader.
  void TrackAndHandleClicked(const Text& url);

  void Dispose();

 private:
  void Dispose(bool disposing);

  std::shared_ptr<CustomContentLoader> loader_;
  bool disposed_ = false;
  Text lineItemId_;
  Text slotName_;
  Text payloadString_;
  bool endOfLifeWarningDue_ = true;
};

class ContentLoadedEventArgs : public EventArgs {
 public:
  std::vector<std::shared_ptr<CustomContent>> customContents;
  Text errorMessage;
  Text adSlotName;
};

class ClickEventArgs : public EventArgs {
 public:
  Text adSlotName;
  Text lineItemId;
  Text urlString;
  Text errorMessage;
};

class CustomContentLoader : public std::enable_shared_from_this<CustomContentLoader> {
  struct PassKey {};

 public:
  using ContentEvent = platform::Event<CustomContentLoader&, const ContentLoadedEventArgs&>;
  using ClickEvent = platform::Event<CustomContentLoader&, const ClickEventArgs&>;

  enum class NativeMessageType {
    ContentLoaded = 0,
    ContentFailedToLoad = 1,
    HandledClick = 2,
    FailedHandleClick = 3
  };

  explicit CustomContentLoader(PassKey);
  CustomContentLoader(const CustomContentLoader&) = delete;
  CustomContentLoader& operator=(const CustomContentLoader&) = delete;

  static std::shared_ptr<CustomContentLoader> Create();
  static WeakReferenceMap<CustomContentLoader>& ExistingLoaders();

  const NativeHandle& Handle() const { return handle_; }
  const Text& SlotName() const { return slotName_; }
  void loadCustomContent(const Text& adSlotName);
  // The arguments of a loaded message: one item per delivered "lineItemId:slotName:base64" field,
  // each pointing back to this loader; an item that does not decode is left out, logged.
  ContentLoadedEventArgs CreateCustomContent(std::string_view message);
  void Dispose();

  ContentEvent& ContentFailedToLoad() { return contentFailedToLoad_; }
  ContentEvent& ContentLoaded() { return contentLoaded_; }
  ClickEvent& HandledClick() { return handledClick_; }
  ClickEvent& FailedHandleClick() { return failedHandleClick_; }

  // The receiver's entry for loader callbacks.
  static void RaiseEventForNativeMessage(const std::string& message, int type);

 private:
  void Dispose(bool disposing);
  void RaiseFromMessage(const std::vector<std::string>& fields, const std::string& message,
                        NativeMessageType type);

  NativeHandle handle_;
  bool disposed_ = false;
  Text slotName_;
  ContentEvent contentFailedToLoad_;
  ContentEvent contentLoaded_;
  ClickEvent handledClick_;
  ClickEvent failedHandleClick_;
};

// Strict Base64 (standard alphabet, padded); none for anything else.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace kavrik::ads
