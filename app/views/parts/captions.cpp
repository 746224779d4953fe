/*
 * Builds text labels for buttons and toggles. Terms pass through CaptionText, while symbols go to
 * the label unchanged; button captions then share popup_parts::Caption, and a toggle's caption is
 * laid out here. Text is looked up once, when the label is built.
 */
#include "app/views/parts/captions.h"

#include <utility>

#include "app/localization/localization.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::app::views::parts {

std::string CaptionText(const std::string& term) {
  if (localization::Localization::Service() == nullptr) return term;
  return localization::Localization::Localized(term);
}

platform::TextLabel* TranslatedCaption(platform::SceneObject& button, const char* name,
                                       const std::string& term, float fontSize) {
  return popup_parts::Caption(button, name, CaptionText(term), fontSize);
}

platform::TextLabel* SymbolCaption(platform::SceneObject& button, const char* name, const std::string& symbol,
                                   float fontSize) {
  return popup_parts::Caption(button, name, symbol, fontSize);
}

platform::TextLabel* CaptionBeside(platform::SceneObject& toggle, const char* name, const std::string& term,
                                   float width, float fontSize, float gap) {
  auto& toggleRect = platform::RectTransform::Of(toggle);
  // A toggle without a parent holds the label itself.
  platform::SceneObject* parent =
      toggle.GetTransform().Parent() != nullptr ? &toggle.GetTransform().Parent()->GetSceneObject() : &toggle;
  platform::SceneObject& object = platform::CreateChild(*parent, name);
  const platform::Vector2 size = toggleRect.GetRect().Size();
  auto& rect = platform::RectTransform::Of(object);
  // Sharing the toggle's anchors makes both anchored positions count from the same point, so the
  // toggle's can be used below.
  rect.SetAnchorMin(toggleRect.AnchorMin());
  rect.SetAnchorMax(toggleRect.AnchorMax());
  // With the pivot at the middle of the left edge, the position set below is where the text
  // starts.
  rect.SetPivot({0.0f, 0.5f});
  rect.SetSizeDelta({width, size.y});
  const platform::Vector2 at = toggleRect.AnchoredPosition();
  // Steps from the toggle's pivot to its right edge and vertical middle. A 40 by 40 toggle at
  // (100, 20) with pivot (0.5, 0) and gap 8 gives x = 100 + 20 + 8 = 128 and y = 20 + 20 = 40.
  rect.SetAnchoredPosition(
      {at.x + (1.0f - toggleRect.Pivot().x) * size.x + gap, at.y + (0.5f - toggleRect.Pivot().y) * size.y});
  auto* label = object.AddComponent<platform::TextLabel>();
  label->SetRaycastTarget(false);
  label->SetAlignment(platform::TextAnchor::MiddleLeft);
  label->SetFontSize(fontSize);
  label->SetText(CaptionText(term));
  return label;
}

}  // namespace kavrik::app::views::parts
