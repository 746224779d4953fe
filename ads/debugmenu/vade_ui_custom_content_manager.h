// VADEUICustomContentManager: the debug menu's panel for a custom content slot: makes, loads and
// destroys the facade's loader, lists the delivered line items, shows a chosen item's JSON
// payload and reports a click on an address for it (tracked, or tracked and handled).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/custom_content.h"
#include "ads/debugmenu/ivade_ad_panel.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

class VADECell;

class VADEUICustomContentManager final : public platform::Component, public IVADEAdPanel {
 public:
  struct SlotItemsPanel {
    platform::ObjectRef<platform::SceneObject> area;
    platform::ObjectRef<platform::ScrollRect> scrollRect;
    platform::ObjectRef<platform::SceneObject> cellTemplate;
    platform::ObjectRef<platform::Button> backButton;
    platform::ObjectRef<platform::InputField> urlInputField;
    std::optional<std::vector<platform::ObjectRef<VADECell>>> lineItemCells;
  };
  struct LineItemJSONPanel {
    platform::ObjectRef<platform::SceneObject> area;
    platform::ObjectRef<platform::ScrollRect> scrollRect;
    platform::ObjectRef<platform::Button> backButton;
    platform::ObjectRef<platform::TextLabel> jsonLabel;
  };

  const std::string& SlotName() const override { return slotName; }
  void SetSlotName(const std::string& value) override;
  void Create() override;
  void Precache() override { Load(); }
  void Load();
  void Show() override {}
  void Hide() override {}
  void Dispose() override;

  void SlotsItemPanelBackButtonPushed() { ResetAndHideSlotsItemPanel(); }
  void LineItemJSONPanelBackButtonPushed() { ResetAndHideLineItemJSONPanel(); }
  void URLHandleButtonPushed();
  void URLTrackButtonPushed();
  void HandleContentLoaded(CustomContentLoader& sender, const ContentLoadedEventArgs& args);
  void BuildUpAndShowSlotsItemPanel();
  void ResetAndHideSlotsItemPanel();
  void OnLineItemCellSelected(VADECell& cell);
  void BuildUpAndShowLineItemJSONPanel(const std::string& cellId);
  void ResetAndHideLineItemJSONPanel();
  void SetButtonInteractable(bool create, bool load, bool dispose);
  const std::shared_ptr<CustomContent>& ActiveItem() const { return activeItem; }

  bool autoCreate = true;
  platform::ObjectRef<platform::TextLabel> slotNameLabel;
  platform::ObjectRef<platform::Button> createButton, loadButton, disposeButton;
  SlotItemsPanel slotsItemPanel;
  LineItemJSONPanel linteItemJSONPanel;
  std::string slotName;
  std::vector<std::shared_ptr<CustomContent>> customContents;
  std::shared_ptr<CustomContent> activeItem;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleEvent(const Text& eventSlot, const std::string& eventName, const std::string& message);
  std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace kavrik::ads::debugmenu
