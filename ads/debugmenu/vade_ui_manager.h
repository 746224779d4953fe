// VADEUIManager: the shell of the ads debug menu. It lists the ad slots of its configuration tree
// (a JSON text resource: "ad_slots" at the root, one entry per key, a slot being an object with
// "ad_slot_name" and "type"), walks into entries, opens the panel of a slot's type, lets the tester
// add slots of their own (stored in the engine's key-value store under their type code), pauses
// and resumes the ads runner, and opens the settings and impression data screens.
//
// List building, clearing and presenting are engine routines, each waiting for the ones it starts;
// a rebuild always clears the list (a frame) before it builds it. Entries whose lower-case text
// holds "ios" are never listed. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/native/ads_runner.h"
#include "core/json/json_value.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

class VADECell;
class VADEUIImpressionDataManager;

class VADEUIManager final : public platform::Component {
 public:
  static constexpr std::string_view BANNER_KEY = "BAN";
  static constexpr std::string_view PRESTITIAL_KEY = "PRE";
  static constexpr std::string_view INTERSTITIAL_KEY = "I12";
  static constexpr std::string_view REWARDED_KEY = "RWD";
  static constexpr std::string_view REWARDED_MULTIPLE_KEY = "RMD";
  static constexpr std::string_view CUSTOM_CONTENT_KEY = "CC";
  static constexpr std::string_view CUSTOM_KEY = "Custom";
  static constexpr std::string_view CUSTOM_ADD_SLOT_KEY = "Add new custom Ad slot";
  static constexpr float kCellSpacing = 4.0f;

  struct NavigationPanel {
    platform::ObjectRef<platform::SceneObject> area;
    platform::ObjectRef<platform::Image> backgroundImage;
    platform::ObjectRef<platform::Button> backButton;
    platform::ObjectRef<platform::TextLabel> titleLabel;
    platform::ObjectRef<platform::Button> managerControlButton;
    std::shared_ptr<const platform::Sprite> pauseImage, playImage;
    platform::ObjectRef<platform::Button> settingsButton;
  };
  struct SettingsPanel {
    platform::ObjectRef<platform::SceneObject> area;
  };
  struct SelectionsPanel {
    platform::ObjectRef<platform::SceneObject> area;
    platform::ObjectRef<platform::ScrollRect> scrollRect;
    platform::ObjectRef<platform::SceneObject> cellTemplate;
  };

  void ShowMenu();
  void HandleOnCellSelected(VADECell& cell);
  void OnBackButtonPressed();
  void OnPauseButtonPressed();
  void OnSettingsButtonPressed();
  void OnCustomAdSlotAddButtonPressed();
  void OnImpressionDataButtonPressed();
  void displayAdd(const std::optional<std::string>& type, const std::optional<std::string>& slotName);
  const core::JsonObject* GetDataForDepth() const;
  std::string GenerateTitleLabel() const;
  void fetchCustomConfigData();
  void OnSessionStartReceived(SDK sdk, const std::string& message);
  void OnSessionStartFailed(SDK sdk, const std::string& message);

  platform::Enumerator PresentSelectionsPanel();
  platform::Enumerator DismissSelectionsPanel();
  platform::Enumerator ClearSelectionsPanelItems();
  platform::Enumerator PresentSubSelectionsPanelItems();
  platform::Enumerator ConstructSelectionPanelCells();

  const std::vector<std::string>& Depth() const { return depth_; }
  const std::map<std::string, std::string>& CustomConfig() const { return customConfig_; }
  bool AtLeaf() const { return atLeaf_; }

  platform::ObjectRef<platform::SceneObject> versionPanel, layoutPanel;
  std::string configJSONFile;
  NavigationPanel navigationPanel;
  SettingsPanel settingsPanel;
  SelectionsPanel selectionsPanel;
  platform::ObjectRef<platform::SceneObject> rewardedAdPanel, rewardedAdMultiplePanel, bannerAdPanel,
      prestitialAdPanel, interstitialAdPanel, customContentPanel, customAdSlotsPanel, impressionDataPanel;
  platform::ObjectRef<platform::InputField> customAdSlotType, customAdSlotName;

 protected:
  void Awake() override;

 private:
  std::vector<platform::SceneObject*> AdPanelAreas() const;
  platform::RectTransform* Content() const;
  void SetTitle(const std::string& title);
  void SetNavigationShown(bool shown);

  std::optional<core::JsonValue> config_;
  std::vector<std::string> depth_;
  std::map<std::string, std::string> customConfig_;
  bool atLeaf_ = false;
};

}  // namespace kavrik::ads::debugmenu
