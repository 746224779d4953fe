// HyperLinkHandler: makes the <link="address"> regions of a rich-text label tappable. On pointer
// down it finds the link under the pointer (through the main camera and the label's rectangle)
// and opens its address with UrlUtils::OpenUrl: only https and store addresses are opened, anything
// else is refused with a log line. A press outside every link does nothing.
//
// The label is set by the view's prefab and must outlive the handler. Main thread only.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::platform {
class TextLabel;
}

namespace kavrik::app {

class HyperLinkHandler : public platform::Component, public platform::IPointerDownHandler {
 public:
  void SetTextLabel(platform::TextLabel* label) { textMeshPro_ = label; }
  void OnPointerDown(platform::PointerEventData& eventData) override;
  // The address of the link under `screenPoint`, or empty when there is none.
  std::string LinkAt(platform::Vector2 screenPoint) const;

 private:
  platform::TextLabel* textMeshPro_ = nullptr;
};

}  // namespace kavrik::app
