// DropDown and DropDownItem: a button that opens a list panel of text rows; choosing a row shows
// it in the selected-text label, raises onSelected with its index and closes the panel.
//
// Rows are made from the item prefab (the one the hidden prototype row was built from) under the
// prototype's parent, one per item, and surplus rows are destroyed from the end; rows alternate
// the even and odd backgrounds starting with the even one at index 0. SetIndex changes the shown
// entry without raising onSelected. While the panel is shown its size follows the content (capped
// at maxHeight when that is above 0), or a frame is fitted around it.
//
// Until its owner gives real items it shows three placeholder entries. The parts are given by the
// view's prefab (Initialize) and must outlive the drop-down. Owned by its scene object; main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/event.h"
#include "platform/assets/prefab.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/sprite.h"

namespace kavrik::platform {
class Image;
class RectTransform;
class SceneObject;
class TextLabel;
}  // namespace kavrik::platform

namespace kavrik::app {

class UiSpriteButton;

class DropDownItem : public platform::Component {
 public:
  struct Parts {
    std::shared_ptr<const platform::Sprite> evenImage;
    std::shared_ptr<const platform::Sprite> oddImage;
    platform::TextLabel* text = nullptr;
    UiSpriteButton* spriteButton = nullptr;
  };

  // Takes its parts and wires its button to OnSelected (index).
  void Initialize(Parts parts);
  int Index() const { return index_; }
  // Even rows take the even background, odd rows the odd one (image and button sprites).
  void SetIndex(int index);
  void SetText(const std::string& text);
  // Drawn above (true) or below (false) its siblings.
  void HighLight(bool highlight);
  void Clear() { OnSelected = nullptr; }

  std::function<void(int)> OnSelected;

 private:
  Parts parts_;
  platform::Image* image_ = nullptr;
  int index_ = 0;
};

class DropDown : public platform::Component {
 public:
  static constexpr const char* kPlaceholderItems[] = {"1241234", "035476035", "298379234"};

  struct Parts {
    platform::SceneObject* dropDownHolder = nullptr;
    DropDownItem* prototype = nullptr;
    platform::Prefab itemPrefab;
    platform::TextLabel* selectedText = nullptr;
    platform::RectTransform* frame = nullptr;
    platform::RectTransform* content = nullptr;
    platform::Vector2 frameMargin{};
    bool adjustFrameHeightPerContent = false;
    float maxHeight = 0.0f;
  };

  // Takes its parts and shows the placeholder entries with the first selected.
  void Initialize(Parts parts);
  void UpdateItems(std::vector<std::string> items, bool updateSelectedField);
  void SetIndex(int index);
  int Index() const { return index_; }
  // The drop-down's own button: opens or closes the list panel.
  void OnButtonClicked();
  const std::vector<DropDownItem*>& CurrentItems() const { return currentItems_; }

  core::Event<int> onSelected;

 private:
  void OnItemSelected(int index);
  DropDownItem* NewItem();
  void ShowSelected();
  void UpdateFrame();

  Parts parts_;
  std::vector<DropDownItem*> currentItems_;
  std::vector<std::string> items_;
  int index_ = 0;
  platform::RectTransform* holderRectTm_ = nullptr;
};

}  // namespace kavrik::app
