/*
 * Keeps a list of row objects in step with a list of strings and reports which row is chosen. A
 * click travels from the row's button through DropDownItem::OnSelected to OnItemSelected, which
 * updates the label, raises the event and hides the panel. Rows are reused between updates, so
 * their index, background and text are written again each time.
 */
#include "app/views/widgets/drop_down.h"

#include <algorithm>
#include <utility>

#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::app {
namespace {

// Past the end: SetSiblingIndex moves the object to the last place.
void MoveToLast(platform::Transform& transform) { transform.SetSiblingIndex(static_cast<std::size_t>(-1)); }

}  // namespace

void DropDownItem::Initialize(Parts parts) {
  parts_ = std::move(parts);
  image_ = GetSceneObject().GetComponent<platform::Image>();
  if (parts_.spriteButton != nullptr) {
    parts_.spriteButton->AddOnClickListener([this] {
      // index_ is read at click time, so a row that was renumbered reports its new place. After
      // Clear the function is empty and a click reports nothing.
      if (OnSelected) OnSelected(index_);
    });
  }
}

void DropDownItem::SetIndex(int index) {
  index_ = index;
  const auto& sprite = index % 2 == 0 ? parts_.evenImage : parts_.oddImage;
  if (image_ != nullptr) image_->SetSprite(sprite);
  if (parts_.spriteButton != nullptr) parts_.spriteButton->SetSprites(sprite, sprite);
}

void DropDownItem::SetText(const std::string& text) {
  if (parts_.text != nullptr) parts_.text->SetText(text);
}

void DropDownItem::HighLight(bool highlight) {
  if (highlight) {
    MoveToLast(GetTransform());
  } else {
    GetTransform().SetSiblingIndex(0);
  }
}

void DropDown::Initialize(Parts parts) {
  parts_ = std::move(parts);
  if (parts_.dropDownHolder != nullptr) holderRectTm_ = &platform::RectTransform::Of(*parts_.dropDownHolder);
  index_ = 0;
  UpdateItems({std::begin(kPlaceholderItems), std::end(kPlaceholderItems)}, true);
}

DropDownItem* DropDown::NewItem() {
  if (parts_.prototype == nullptr) return nullptr;
  platform::SceneObject* row = parts_.itemPrefab.Instantiate(parts_.prototype->GetTransform().Parent());
  if (row == nullptr) return nullptr;
  row->SetActive(true);
  auto* item = row->GetComponent<DropDownItem>();
  // A row without a DropDownItem cannot be tracked in currentItems_, so it is destroyed here
  // instead of staying under the parent.
  if (item == nullptr) {
    platform::Engine::Instance().Destroy(*row);
    return nullptr;
  }
  item->OnSelected = [this](int index) { OnItemSelected(index); };
  return item;
}

// Creates or destroys only the difference: going from 3 to 5 items adds two rows, then going to 1
// removes four from the end. index_ is left as it was.
void DropDown::UpdateItems(std::vector<std::string> items, bool updateSelectedField) {
  items_ = std::move(items);
  while (currentItems_.size() < items_.size()) {
    DropDownItem* item = NewItem();
    // Stopping here leaves fewer rows than items. The loop below counts rows, so items_[i] stays
    // in range.
    if (item == nullptr) break;
    currentItems_.push_back(item);
  }
  while (currentItems_.size() > items_.size()) {
    DropDownItem* surplus = currentItems_.back();
    currentItems_.pop_back();
    surplus->Clear();
    platform::Engine::Instance().Destroy(surplus->GetSceneObject());
  }
  for (std::size_t i = 0; i < currentItems_.size(); ++i) {
    // Sending each row to the last place in index order leaves them in list order, even if
    // HighLight had moved one.
    MoveToLast(currentItems_[i]->GetTransform());
    currentItems_[i]->SetIndex(static_cast<int>(i));
    currentItems_[i]->SetText(items_[i]);
  }
  if (updateSelectedField) ShowSelected();
}

void DropDown::ShowSelected() {
  // An index outside the list leaves the label's text unchanged. The negative test must come
  // before the cast, which would turn -1 into a huge value.
  if (parts_.selectedText == nullptr || index_ < 0 || static_cast<std::size_t>(index_) >= items_.size())
    return;
  parts_.selectedText->SetText(items_[static_cast<std::size_t>(index_)]);
}

void DropDown::OnItemSelected(int index) {
  index_ = index;
  ShowSelected();
  // Index() and the label already hold the new choice when listeners run; the panel is hidden only
  // after they return.
  onSelected.Raise(index);
  if (parts_.dropDownHolder != nullptr) parts_.dropDownHolder->SetActive(false);
}

void DropDown::SetIndex(int index) {
  index_ = index;
  ShowSelected();
}

void DropDown::OnButtonClicked() {
  if (parts_.dropDownHolder == nullptr) return;
  parts_.dropDownHolder->SetActive(!parts_.dropDownHolder->ActiveSelf());
  UpdateFrame();
}

void DropDown::UpdateFrame() {
  // holderRectTm_ is set only when there is a holder, so this test also covers the dereference
  // after it.
  if (holderRectTm_ == nullptr || !parts_.dropDownHolder->ActiveSelf()) return;
  using Axis = platform::RectTransform::Axis;
  if (parts_.adjustFrameHeightPerContent && parts_.content != nullptr) {
    // The layout is rebuilt first so that the height read next reflects the current rows.
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*parts_.content);
    float height = parts_.content->GetRect().height + parts_.frameMargin.y;
    // Content of 300 with a margin of 20 gives 320; a maxHeight of 250 cuts that to 250, while 0
    // leaves 320.
    if (parts_.maxHeight > 0.0f) height = std::min(height, parts_.maxHeight);
    holderRectTm_->SetSizeWithCurrentAnchors(Axis::Vertical, height);
  } else if (parts_.frame != nullptr) {
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*holderRectTm_);
    MoveToLast(parts_.frame->GetTransform());
    const platform::Rect panel = holderRectTm_->GetRect();
    parts_.frame->SetSizeWithCurrentAnchors(Axis::Horizontal, panel.width + parts_.frameMargin.x);
    parts_.frame->SetSizeWithCurrentAnchors(Axis::Vertical, panel.height + parts_.frameMargin.y);
  }
}

}  // namespace kavrik::app
