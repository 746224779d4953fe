// ScrollSnap: a carousel of panels side by side in a content object, one panel in view at a time.
// Panels are copies of a template added at an index (the copy becomes the content's child at that
// place, the later ones move one step right) and removed by index; panel i sits at local x =
// i x PanelWidth, and the content slides (a tween of SnapDuration) to x = -current x PanelWidth.
// GoToPanel moves to a panel (clamped to the panels there are), GoToNextPanel to the next one
// (staying on the last). Removing a panel keeps the current index in range.
//
// Pagination: the children of the pagination object are the page dots, one per panel; after every
// change the dot of the current panel is lit (its graphic at alpha 1) and the others dimmed
// (DimAlpha). Dragging: while DragEnabled, a drag on the carousel that ends more than a fifth of a
// panel away moves one panel that way, a shorter one snaps back. OnPanelChanged is raised with the
// new current index whenever it changes.
//
// The template is copied with the engine's Clone, so its components must be cloneable. A clone of
// the carousel copies its settings and remaps content and pagination inside the cloned tree.
// Owned by its scene object; main thread only.
#pragma once

#include <memory>

#include "platform/assets/cloneable.h"
#include "platform/common/event.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::platform {

class Tween;

class ScrollSnap final : public Cloneable<ScrollSnap>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  static constexpr float kDimAlpha = 0.35f;

  ScrollSnap() = default;
  ScrollSnap(const ScrollSnap& other);
  void RemapReferences(const CloneMap& map) override;

  SceneObject* Content() const { return content_.Get(); }
  void SetContent(SceneObject* content) { content_ = content; }
  SceneObject* Pagination() const { return pagination_.Get(); }
  void SetPagination(SceneObject* pagination) { pagination_ = pagination; }
  float PanelWidth() const { return panelWidth_; }
  void SetPanelWidth(float width) { panelWidth_ = width; }
  float SnapDuration() const { return snapDuration_; }
  void SetSnapDuration(float seconds) { snapDuration_ = seconds < 0.0f ? 0.0f : seconds; }
  bool DragEnabled() const { return dragEnabled_; }
  void SetDragEnabled(bool enabled);

  // The new panel; nullptr, with a console warning, without content or when the index is outside
  // 0..NumberOfPanels() (the end itself is allowed).
  SceneObject* Add(const SceneObject& panelTemplate, int index);
  // False, with a console warning, for an index that names no panel.
  bool Remove(int index);
  void GoToPanel(int index);
  void GoToNextPanel();
  void GoToPreviousPanel();
  int CurrentPanel() const { return current_; }
  int NumberOfPanels() const;
  SceneObject* Panel(int index) const;

  Event<int>& OnPanelChanged() { return onPanelChanged_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  void Layout();
  void SlideToCurrent(bool animate);
  void SetCurrent(int index);
  void UpdatePagination() const;

  ObjectRef<SceneObject> content_;
  ObjectRef<SceneObject> pagination_;
  float panelWidth_ = 100.0f;
  float snapDuration_ = 0.25f;
  bool dragEnabled_ = true;
  int current_ = 0;
  bool dragging_ = false;
  float dragDistance_ = 0.0f;
  float dragStartX_ = 0.0f;
  std::shared_ptr<Tween> slide_;
  Event<int> onPanelChanged_;
};

}  // namespace kavrik::platform
