/*
 * Runs a paged carousel around one current index, from which the content's resting x and the lit
 * dot are both derived. Adding, removing or choosing a panel settles the children and the index
 * first, then moves the content, then refreshes the dots. A drag moves the content directly and,
 * on release, turns into a page change or a slide back. All slides share one tween handle, which
 * is killed before a new slide or a drag starts.
 */
#include "platform/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/clone.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_data.h"
#include "platform/ui/graphic.h"

namespace kavrik::platform {

namespace {
constexpr float kDragShare = 0.2f;  // of a panel: a drag farther than this turns the page
}

// Only settings and references are copied. The current index, drag state, running slide and event
// keep their defaults, so the clone starts at index 0 and does not share the source's tween.
ScrollSnap::ScrollSnap(const ScrollSnap& other)
    : Cloneable(other),
      content_(other.content_),
      pagination_(other.pagination_),
      panelWidth_(other.panelWidth_),
      snapDuration_(other.snapDuration_),
      dragEnabled_(other.dragEnabled_) {}

void ScrollSnap::RemapReferences(const CloneMap& map) {
  map.Remap(content_);
  map.Remap(pagination_);
}

int ScrollSnap::NumberOfPanels() const {
  SceneObject* content = Content();
  return content != nullptr ? static_cast<int>(content->GetTransform().ChildCount()) : 0;
}

// Returns nullptr for a bad index or missing content, which Remove uses as its validity check.
SceneObject* ScrollSnap::Panel(int index) const {
  SceneObject* content = Content();
  if (content == nullptr || index < 0 || index >= NumberOfPanels()) return nullptr;
  return &content->GetTransform().GetChild(static_cast<std::size_t>(index))->GetSceneObject();
}

SceneObject* ScrollSnap::Add(const SceneObject& panelTemplate, int index) {
  SceneObject* content = Content();
  if (content == nullptr || index < 0 || index > NumberOfPanels()) {
    Console::Instance().LogWarning("ScrollSnap.Add: no content, or index " + std::to_string(index) +
                                   " outside 0.." + std::to_string(NumberOfPanels()));
    return nullptr;
  }
  SceneObject* panel = Clone(panelTemplate, &content->GetTransform(), false);
  if (panel == nullptr) return nullptr;
  panel->SetActive(true);
  // Layout places panels by child index, so the sibling order has to be settled before it runs.
  panel->GetTransform().SetSiblingIndex(static_cast<std::size_t>(index));
  Layout();
  // The current index is kept, not the panel: inserting at or before it brings whichever panel now
  // has that index into view, without raising the event.
  SlideToCurrent(false);
  UpdatePagination();
  return panel;
}

bool ScrollSnap::Remove(int index) {
  SceneObject* panel = Panel(index);
  if (panel == nullptr) {
    Console::Instance().LogWarning("ScrollSnap.Remove: no panel at index " + std::to_string(index));
    return false;
  }
  // Detached first, so that the count and the layout are right before the end of the frame.
  panel->GetTransform().SetParent(nullptr, false);
  Engine::Instance().DestroyImmediate(*panel);
  Layout();
  // With three panels and current 2, removing one makes the current index 1 and raises the event.
  // When none are left, the inner max keeps the upper bound at 0 instead of -1, as clamp needs low
  // <= high.
  SetCurrent(std::clamp(current_, 0, std::max(0, NumberOfPanels() - 1)));
  SlideToCurrent(false);
  UpdatePagination();
  return true;
}

void ScrollSnap::GoToPanel(int index) {
  if (NumberOfPanels() == 0) return;
  SetCurrent(std::clamp(index, 0, NumberOfPanels() - 1));
  SlideToCurrent(true);
  UpdatePagination();
}

void ScrollSnap::GoToNextPanel() { GoToPanel(current_ + 1); }
void ScrollSnap::GoToPreviousPanel() { GoToPanel(current_ - 1); }

void ScrollSnap::SetDragEnabled(bool enabled) {
  dragEnabled_ = enabled;
  if (!enabled) dragging_ = false;
}

// Listeners run before the caller slides the content and updates the dots, so they see the new
// index but the old position.
void ScrollSnap::SetCurrent(int index) {
  if (index == current_) return;
  current_ = index;
  onPanelChanged_.Raise(index);
}

void ScrollSnap::Layout() {
  for (int i = 0; i < NumberOfPanels(); ++i) {
    Transform& panel = Panel(i)->GetTransform();
    Vector3 position = panel.LocalPosition();
    position.x = static_cast<float>(i) * panelWidth_;
    panel.SetLocalPosition(position);
  }
}

void ScrollSnap::SlideToCurrent(bool animate) {
  SceneObject* content = Content();
  if (content == nullptr) return;
  if (slide_ != nullptr) slide_->Kill();
  slide_.reset();
  // Cancels the panel's own offset: at width 100, panel 2 sits at x 200 and the content goes to
  // -200.
  const float target = -static_cast<float>(current_) * panelWidth_;
  Transform& transform = content->GetTransform();
  if (!animate || snapDuration_ <= 0.0f) {
    Vector3 position = transform.LocalPosition();
    position.x = target;
    transform.SetLocalPosition(position);
    return;
  }
  slide_ = Tweens::LocalMove(transform, Axis::X, target, snapDuration_);
}

void ScrollSnap::UpdatePagination() const {
  SceneObject* pagination = Pagination();
  if (pagination == nullptr) return;
  Transform& dots = pagination->GetTransform();
  for (std::size_t i = 0; i < dots.ChildCount(); ++i) {
    Graphic* dot = dots.GetChild(i)->GetSceneObject().GetComponent<Graphic>();
    if (dot == nullptr) continue;
    Color color = dot->GetColor();
    // Dots are matched by child index, so a child without a graphic is skipped but still uses up a
    // page number.
    color.a = static_cast<int>(i) == current_ ? 1.0f : kDimAlpha;
    dot->SetColor(color);
  }
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
  // A refused start leaves the flag false, which makes OnDrag and OnEndDrag ignore the rest of the
  // gesture.
  dragging_ = dragEnabled_ && IsActiveAndEnabled() && Content() != nullptr;
  if (!dragging_) return;
  if (slide_ != nullptr) slide_->Kill();
  slide_.reset();
  dragDistance_ = 0.0f;
  // Read after the slide is killed, so content caught in mid-slide is dragged from where it is.
  dragStartX_ = Content()->GetTransform().LocalPosition().x;
}

void ScrollSnap::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || Content() == nullptr) return;
  dragDistance_ += eventData.delta.x;
  Transform& transform = Content()->GetTransform();
  Vector3 position = transform.LocalPosition();
  position.x = dragStartX_ + dragDistance_;
  transform.SetLocalPosition(position);
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // At width 100 the threshold is 20: a drag of -25 goes to the next panel, one of 15 slides back.
  const float threshold = std::abs(panelWidth_) * kDragShare;
  // GoToPanel slides even when clamping leaves the index unchanged, so a drag past the last panel
  // still returns to it.
  if (dragDistance_ < -threshold) return GoToNextPanel();
  if (dragDistance_ > threshold) return GoToPreviousPanel();
  SlideToCurrent(true);
}

}  // namespace kavrik::platform
