/*
 * Relays pointer events to the list through PassOn, whose dynamic_cast gives null for an unset
 * list or an unsupported event; beginDragEvent and endDragEvent are raised even then.
 */
#include "app/views/widgets/scroll_view_handler.h"

namespace kavrik::app {

void ScrollViewHandler::OnBeginDrag(platform::PointerEventData& eventData) {
  PassOn<platform::IBeginDragHandler>([&](auto& list) { list.OnBeginDrag(eventData); });
}

void ScrollViewHandler::OnEndDrag(platform::PointerEventData& eventData) {
  PassOn<platform::IEndDragHandler>([&](auto& list) { list.OnEndDrag(eventData); });
  endDragEvent.Raise();
}

void ScrollViewHandler::OnScroll(platform::PointerEventData& eventData) {
  beginDragEvent.Raise();
  PassOn<platform::IScrollHandler>([&](auto& list) { list.OnScroll(eventData); });
}

}  // namespace kavrik::app
