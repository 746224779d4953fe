// VADECell: one entry of a debug menu list. Its button raises OnCellSelected with the cell; `id`
// is the entry's identity and primaryLabel shows it. The listener list is swapped atomically
// (platform::Event). A clone copies the id and remaps its label, not the listeners.
// The cell's button (on its own object) is bound when the cell wakes. Main thread only.
#pragma once

#include <string>

#include "platform/assets/cloneable.h"
#include "platform/common/event.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

class VADECell final : public platform::Cloneable<VADECell> {
 public:
  using VADECellDelegate = platform::Event<VADECell&>::Handler;

  VADECell() = default;
  VADECell(const VADECell& other) : Cloneable(other), id(other.id), primaryLabel(other.primaryLabel) {}
  void RemapReferences(const platform::CloneMap& map) override { map.Remap(primaryLabel); }

  // Bound to the cell's button.
  void OnCellSelectionButtonPushed() { OnCellSelected.Raise(*this); }

  platform::Event<VADECell&> OnCellSelected;
  std::string id;
  platform::ObjectRef<platform::TextLabel> primaryLabel;

 protected:
  // The scene's binding: the cell's own button selects it.
  void Awake() override;
};

// A copy of a list's cell template in `content`, at scale 1 and the list's offsets, its top at
// `position`; `position` moves down by the cell's height plus the spacing of 4. Nullptr when the
// copy could not be made or holds no cell.
VADECell* PlaceCell(const platform::SceneObject& cellTemplate, platform::RectTransform& content,
                    float& position);

}  // namespace kavrik::ads::debugmenu
