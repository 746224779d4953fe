// ScrollViewHandler: sits on an element inside a scrolling list and passes its begin and end of a
// drag and its scroll-wheel events on to the list (the drag itself goes to the list as the
// nearest drag handler above the element). End drag is passed on, then endDragEvent is raised; a scroll-wheel
// event raises beginDragEvent, then is passed on. Pointer down is taken and does nothing (so the press stays
// with this element).
//
// The scroll list is any component that handles the drag and scroll events it wants (the
// engine's scroll list); one it does not handle is not passed. Set by the view's prefab; it must
// outlive the handler. Main thread only.
#pragma once

#include "core/util/event.h"
#include "platform/engine/component.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::app {

class ScrollViewHandler : public platform::Component,
                          public platform::IBeginDragHandler,
                          public platform::IEndDragHandler,
                          public platform::IScrollHandler,
                          public platform::IPointerDownHandler {
 public:
  void SetScrollRect(platform::Component* scrollRect) { scrollRect_ = scrollRect; }

  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;
  void OnScroll(platform::PointerEventData& eventData) override;
  void OnPointerDown(platform::PointerEventData& /*eventData*/) override {}

  core::Event<> beginDragEvent;
  core::Event<> endDragEvent;

 private:
  template <typename Handler, typename Call>
  void PassOn(Call call) const {
    if (auto* handler = dynamic_cast<Handler*>(scrollRect_)) call(*handler);
  }

  platform::Component* scrollRect_ = nullptr;
};

}  // namespace kavrik::app
