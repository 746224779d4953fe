/*
 * Binds a cell's button to its selection event, and stacks copies of a cell template down a list
 * through a running position that the caller keeps.
 */
#include "ads/debugmenu/vade_cell.h"

#include "platform/assets/clone.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"

namespace kavrik::ads::debugmenu {

void VADECell::Awake() {
  if (auto* button = GetSceneObject().GetComponent<platform::Button>()) {
    button->OnClick().Subscribe([this] { OnCellSelectionButtonPushed(); });
  }
}

VADECell* PlaceCell(const platform::SceneObject& cellTemplate, platform::RectTransform& content,
                    float& position) {
  platform::SceneObject* copy = platform::Clone(cellTemplate, &content.GetSceneObject().GetTransform());
  if (copy == nullptr) return nullptr;
  copy->SetActive(true);
  copy->GetTransform().SetLocalScale(platform::Vector3::One());
  auto& rect = platform::RectTransform::Of(*copy);
  rect.SetOffsetMin({0.0f, -69.9f});
  rect.SetOffsetMax({-8.0f, -5.9f});
  // This comes after the offsets, which would otherwise overwrite the position.
  rect.SetAnchoredPosition({0.0f, position});
  // With a height of 64, a first cell at -4 puts the next at -72.
  position -= rect.GetRect().height + 4.0f;
  return copy->GetComponent<VADECell>();
}

}  // namespace kavrik::ads::debugmenu
