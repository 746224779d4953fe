// VADEUICustomContentManager: the debug menu's panel for a custom content slot: makes, loads and
// destroys the facade's loader, lists the delivered line items, shows a chosen item's JSON
// payload and reports a click on an address for it (tracked, or tracked and handled).
//
// An AdPanel for its slot name, creation and listening while active; unlike the ad panels it
// masks its log lines (they carry the SDK's addresses and messages) and always answers by toast.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/custom_content.h"
#include "ads/debugmenu/ad_panel.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

class VADECell;

class VADEUICustomContentManager final : public AdPanel {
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

  platform::ObjectRef<platform::Button> loadButton;
  SlotItemsPanel slotsItemPanel;
  LineItemJSONPanel linteItemJSONPanel;
  std::vector<std::shared_ptr<CustomContent>> customContents;
  std::shared_ptr<CustomContent> activeItem;

 protected:
  std::string_view PanelName() const override { return "VADEUICustomContentManager"; }
  void AddHandlers(VADEManager& facade) override;
  // Both item panels hidden; only Load offered.
  void ResetButtons() override;

 private:
  void HandleEvent(const Text& eventSlot, const std::string& eventName, const std::string& message);
};

}  // namespace kavrik::ads::debugmenu
