/*
 * Holds a group's layer and order and finds the group that ranks a given element. Layers are
 * resolved through SortingLayers when they are set, so only an id is stored.
 */
#include "platform/ui/sorting_group.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::platform {

void SortingGroup::SetSortingLayerId(int id) {
  if (!SortingLayers::Instance().IsValid(id)) {
    Console::Instance().LogError(
        fmt::format("SortingGroup::SetSortingLayerId refused: no sorting layer has id {0}", id));
    return;
  }
  sortingLayerId_ = id;
}

std::string SortingGroup::SortingLayerName() const {
  return SortingLayers::Instance().IdToName(sortingLayerId_);
}

void SortingGroup::SetSortingLayerName(const std::string& name) {
  // An unknown name still changes the layer: NameToId answers with the Default id.
  sortingLayerId_ = SortingLayers::Instance().NameToId(name);
}

void SortingGroup::SetSortingOrder(int order) { sortingOrder_ = std::clamp(order, -32768, 32767); }

// Climbs from the transform through its parents to the first active, enabled group. A disabled
// group is passed over, so one higher up can still govern.
const SortingGroup* SortingGroup::Governing(const Transform& transform) {
  for (const Transform* node = &transform; node != nullptr; node = node->Parent()) {
    const auto* group = node->GetSceneObject().GetComponent<SortingGroup>();
    if (group != nullptr && group->IsActiveAndEnabled()) return group;
  }
  return nullptr;
}

}  // namespace kavrik::platform
