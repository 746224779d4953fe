/*
 * Builds the ads debug menu and its demo scene in code, as trees of scene objects whose components
 * are wired to each other. RegisterDebugMenuAssets stores the example configuration and two
 * builder functions by name; a builder receives a root object and fills it. BuildMenu creates the
 * menu component first and then sets its fields panel by panel, since the panel builders bind
 * buttons to it and read fields set earlier. BuildDemoScene loads the menu by its registered name,
 * so the menu must be registered before the demo scene is built.
 */
#include "ads/debugmenu/debug_menu_assets.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/debugmenu/safe_area_panel.h"
#include "ads/debugmenu/test_demo.h"
#include "ads/debugmenu/ui_dialog_manager.h"
#include "ads/debugmenu/ui_toast_manager.h"
#include "ads/debugmenu/vade_cell.h"
#include "ads/debugmenu/vade_ui_custom_content_manager.h"
#include "ads/debugmenu/vade_ui_full_screen_managers.h"
#include "ads/debugmenu/vade_ui_impression_data_manager.h"
#include "ads/debugmenu/vade_ui_manager.h"
#include "ads/debugmenu/vade_ui_rewarded_manager.h"
#include "ads/debugmenu/vade_ui_rewarded_multiple_ad_slot_manager.h"
#include "ads/debugmenu/vade_ui_settings_manager.h"
#include "ads/debugmenu/vade_ui_version_label.h"
#include "ads/vade_manager.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"

namespace kavrik::ads::debugmenu {
namespace {

using platform::SceneObject;

// Slots are grouped by kind and then by a key such as Default or iOS_Rewarded. The Rewarded
// Multiple entry holds two slot names in one string, joined by a comma, and BuildRewardedMultiple
// makes two rows. The compiler doesn't check the JSON inside this raw string, so a slip shows only
// at run time.
constexpr std::string_view kExampleConfig = R"({
  "ad_slots": {
    "Rewarded": {
      "Default": {"ad_slot_name": "rewarded_default", "type": "RWD"},
      "iOS_Rewarded": {"ad_slot_name": "rewarded_ios", "type": "RWD"}
    },
    "Interstitial": {"Default": {"ad_slot_name": "interstitial_default", "type": "I12"}},
    "Prestitial": {"Default": {"ad_slot_name": "prestitial_default", "type": "PRE"}},
    "Banner": {"Default": {"ad_slot_name": "banner_default", "type": "BAN"}},
    "Rewarded Multiple": {"Default": {"ad_slot_name": "rewarded_a,rewarded_b", "type": "RMD"}},
    "Custom Content": {"Default": {"ad_slot_name": "custom_content_default", "type": "CC"}},
    "Custom": {}
  }
})";

// The anchors span the parent from corner to corner and the size delta is zero, so the child takes
// the parent's size: 400 by 300 in a parent of 400 by 300. The active flag is applied before the
// return, so a panel made with false is already inactive when its builder adds components to it.
SceneObject& Area(SceneObject& parent, std::string name, bool active = true) {
  SceneObject& object = platform::CreateChild(parent, std::move(name));
  auto& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  object.SetActive(active);
  return object;
}

platform::TextLabel* Label(SceneObject& parent, std::string name, std::string text = {}) {
  auto* label = Area(parent, std::move(name)).AddComponent<platform::TextLabel>();
  label->SetText(std::move(text));
  return label;
}

// The caption is a child label named after the button, so "ShowButton" gets "ShowButtonCaption".
// Without a handler nothing is subscribed here; the navigation buttons and the dialog's OK button
// are made that way.
platform::Button* MakeButton(SceneObject& parent, const std::string& name, std::string caption,
                             std::function<void()> onClick = nullptr) {
  SceneObject& object = Area(parent, name);
  object.AddComponent<platform::Image>();
  auto* button = object.AddComponent<platform::Button>();
  Label(object, name + "Caption", std::move(caption));
  if (onClick) button->OnClick().Subscribe(std::move(onClick));
  return button;
}

// The field and the label that displays its text are separate objects: the label is a child, and
// the field has to be told about it.
platform::InputField* Input(SceneObject& parent, const std::string& name) {
  SceneObject& object = Area(parent, name);
  auto* field = object.AddComponent<platform::InputField>();
  field->SetTextComponent(Label(object, name + "Text"));
  return field;
}

platform::Toggle* MakeToggle(SceneObject& parent, const std::string& name) {
  SceneObject& object = Area(parent, name);
  Label(object, name + "Label", name);
  return object.AddComponent<platform::Toggle>();
}

// The list starts without options. BuildSettings adds them only for the banner location and leaves
// the environment and mediator lists empty.
platform::Dropdown* MakeDropdown(SceneObject& parent, const std::string& name) {
  SceneObject& object = Area(parent, name);
  auto* list = object.AddComponent<platform::Dropdown>();
  list->SetCaptionText(Label(object, name + "Caption"));
  return list;
}

// A vertical scroll list whose content is anchored to the top of its view.
platform::ScrollRect* ScrollList(SceneObject& parent, std::string name) {
  SceneObject& view = Area(parent, std::move(name));
  auto* scroll = view.AddComponent<platform::ScrollRect>();
  scroll->SetHorizontal(false);
  // Area isn't used for the content because it would stretch it to the view's height. With both
  // vertical anchors at 1 the height comes from the size delta alone, starting at 0, while the
  // width still follows the view. The pivot on the top edge makes added height extend downwards: a
  // height of 500 reaches 500 below the top of the view.
  SceneObject& content = platform::CreateChild(view, "Content");
  auto& rect = platform::RectTransform::Of(content);
  rect.SetAnchorMin({0.0f, 1.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  scroll->SetContent(&rect);
  return scroll;
}

// The inactive template a list copies per entry: a button with a label, anchored to the top.
SceneObject& CellTemplate(SceneObject& parent, std::string name) {
  SceneObject& object = platform::CreateChild(parent, std::move(name));
  auto& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 1.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  object.AddComponent<platform::Image>();
  object.AddComponent<platform::Button>();
  auto* cell = object.AddComponent<VADECell>();
  // The cell component holds a direct link to its label, so code that fills a cell needn't search
  // for the label by name.
  cell->primaryLabel = Label(object, "PrimaryLabel");
  object.SetActive(false);
  return object;
}

// Only a name and a size of 64 by 64 are set, with no picture data. The Pause and Play images
// therefore differ in nothing but their names.
std::shared_ptr<const platform::Sprite> ButtonImage(std::string name) {
  platform::Sprite::Settings settings;
  settings.name = std::move(name);
  settings.size = {64.0f, 64.0f};
  return platform::Sprite::Create(std::move(settings));
}

// Binds a method without arguments to a click. The closure keeps an ObjectRef instead of the raw
// pointer and resolves it at each click, so a click after the component is gone does nothing. A
// pointer to a virtual method still reaches the override of the actual object, which lets
// PanelControls bind through the base class AdPanel.
template <typename T, typename Method>
std::function<void()> Call(T* component, Method method) {
  return [ref = platform::ObjectRef<T>(component), method] {
    if (auto* c = ref.Get()) (c->*method)();
  };
}

// The buttons and offer image every single-slot panel may have.
void PanelControls(SceneObject& area, AdPanel& panel, VADEUIManager& menu, bool precache, bool hide,
                   bool hud) {
  // The three flags choose the optional controls, and a control left out leaves its field in the
  // panel unset. BuildMenu asks for precache and the branded image on the rewarded and
  // interstitial panels, precache alone on the prestitial panel, and hide alone on the banner
  // panel.
  panel.slotNameLabel = Label(area, "SlotNameLabel");
  panel.createButton = MakeButton(area, "CreateButton", "Create", Call(&panel, &AdPanel::Create));
  if (precache)
    panel.precacheButton = MakeButton(area, "PrecacheButton", "Precache", Call(&panel, &AdPanel::Precache));
  panel.showButton = MakeButton(area, "ShowButton", "Show", Call(&panel, &AdPanel::Show));
  if (hide) panel.hideButton = MakeButton(area, "HideButton", "Hide", Call(&panel, &AdPanel::Hide));
  panel.disposeButton = MakeButton(area, "DisposeButton", "Dispose", Call(&panel, &AdPanel::Dispose));
  // This button calls the menu and not the panel, because a single impression data screen serves
  // the different ad panels.
  panel.impressionDataButton = MakeButton(area, "ImpressionDataButton", "Impression Data",
                                          Call(&menu, &VADEUIManager::OnImpressionDataButtonPressed));
  if (hud) {
    panel.dismissHudButton =
        MakeButton(area, "DismissHudButton", "Dismiss", Call(&panel, &AdPanel::DismissBrandedHUD));
    // The image starts inactive. The dismiss button is its sibling, not its child, so hiding the
    // image doesn't hide the button.
    panel.brandedHud = Area(area, "BrandedHud", false).AddComponent<platform::Image>();
  }
}

void BuildSettings(SceneObject& area) {
  // The controls go into the scroll list's content, while the settings component sits on the
  // surrounding area.
  SceneObject& list = ScrollList(area, "SettingsList")->Content()->GetSceneObject();
  // The controls exist before the screen wakes: it reads them when it does.
  auto* settings = area.AddComponent<VADEUISettingsManager>();
  settings->vapEnvironmentDropdown = MakeDropdown(list, "EnvironmentDropdown");
  settings->mediatorDropdown = MakeDropdown(list, "MediatorDropdown");
  settings->developmentModeToggle = MakeToggle(list, "DevelopmentModeToggle");
  settings->continueLoadingI12Toggle = MakeToggle(list, "ContinueLoadingI12Toggle");
  settings->surfaceNameEnabledToggle = MakeToggle(list, "SurfaceNameEnabledToggle");
  settings->automatedInAppPurchaseTrackingEnabledToggle =
      MakeToggle(list, "AutomatedInAppPurchaseTrackingToggle");
  settings->automationDialogEnabledToggle = MakeToggle(list, "AutomationDialogEnabledToggle");
  settings->useSafeAreaOnlyForBannersToggle = MakeToggle(list, "UseSafeAreaOnlyForBannersToggle");
  settings->networksTestModeEnabledToggle = MakeToggle(list, "NetworksTestModeEnabledToggle");
  settings->eagerReloadExpiredAdEnabledToggle = MakeToggle(list, "EagerReloadExpiredAdEnabledToggle");
  auto* location = MakeDropdown(list, "BannerLocationDropdown");
  // Options are numbered in the order they are added: Bottom is 0, Top is 1 and Middle is 2.
  // Reordering them changes the meaning of an index that is stored or compared.
  location->AddOptions({"Bottom", "Top", "Middle"});
  settings->bannerLocationDropdown = location;
}

void BuildImpressionData(SceneObject& area, VADEUIManager& menu) {
  auto* screen = area.AddComponent<VADEUIImpressionDataManager>();
  // The version panel is copied from the menu's field here, once, so BuildMenu has to set that
  // field before it calls this builder.
  screen->versionPanel = menu.versionPanel;
  // The screen component sits on the very object it is given as its panel.
  screen->impressionDataPanel = &area;
  screen->impressionIdInputField = Input(area, "ImpressionId");
  screen->slotNameInputField = Input(area, "SlotName");
  screen->slotTypeInputField = Input(area, "SlotType");
  screen->creativeTypeInputField = Input(area, "CreativeType");
  screen->lineItemInputField = Input(area, "LineItem");
  screen->creativeIdInputField = Input(area, "CreativeId");
  screen->providerIdInputField = Input(area, "ProviderId");
  screen->networkInputField = Input(area, "Network");
  screen->attemptDateInputField = Input(area, "AttemptDate");
  screen->adGroupIdInputField = Input(area, "AdGroupId");
  screen->revenueInputField = Input(area, "Revenue");
  screen->currencyTypeInputField = Input(area, "CurrencyType");
  MakeButton(area, "CloseButton", "Close", Call(screen, &VADEUIImpressionDataManager::OnClose));
}

// This panel has a Load button and two nested views, and its handlers belong to its own class, so
// it is wired by hand instead of through PanelControls. Both nested views start hidden and carry
// their own back button.
void BuildCustomContent(SceneObject& area, VADEUIManager& menu) {
  auto* panel = area.AddComponent<VADEUICustomContentManager>();
  panel->slotNameLabel = Label(area, "SlotNameLabel");
  panel->createButton =
      MakeButton(area, "CreateButton", "Create", Call(panel, &VADEUICustomContentManager::Create));
  panel->loadButton = MakeButton(area, "LoadButton", "Load", Call(panel, &VADEUICustomContentManager::Load));
  panel->disposeButton =
      MakeButton(area, "DisposeButton", "Dispose", Call(panel, &VADEUICustomContentManager::Dispose));
  MakeButton(area, "ImpressionDataButton", "Impression Data",
             Call(&menu, &VADEUIManager::OnImpressionDataButtonPressed));
  SceneObject& items = Area(area, "SlotItemsPanel", false);
  panel->slotsItemPanel.area = &items;
  panel->slotsItemPanel.scrollRect = ScrollList(items, "LineItems");
  // The template is placed beside the scroll list and not inside its content, which keeps it apart
  // from the entries.
  panel->slotsItemPanel.cellTemplate = &CellTemplate(items, "LineItemCell");
  panel->slotsItemPanel.backButton = MakeButton(
      items, "BackButton", "<", Call(panel, &VADEUICustomContentManager::SlotsItemPanelBackButtonPushed));
  panel->slotsItemPanel.urlInputField = Input(items, "UrlInputField");
  MakeButton(items, "HandleButton", "Handle",
             Call(panel, &VADEUICustomContentManager::URLHandleButtonPushed));
  MakeButton(items, "TrackButton", "Track", Call(panel, &VADEUICustomContentManager::URLTrackButtonPushed));
  SceneObject& payload = Area(area, "LineItemJSONPanel", false);
  panel->linteItemJSONPanel.area = &payload;
  panel->linteItemJSONPanel.scrollRect = ScrollList(payload, "Payload");
  panel->linteItemJSONPanel.backButton =
      MakeButton(payload, "BackButton", "<",
                 Call(panel, &VADEUICustomContentManager::LineItemJSONPanelBackButtonPushed));
  // The label goes into the list's content so that a payload longer than the view can be scrolled.
  // The scroll list has to be assigned first, because its content is reached through the panel's
  // field without a null check.
  panel->linteItemJSONPanel.jsonLabel =
      Label(panel->linteItemJSONPanel.scrollRect.Get()->Content()->GetSceneObject(), "JsonLabel");
}

// Both rows share one component, whose methods take a row number. The buttons therefore need
// handlers that carry the row, which Call can't supply.
void BuildRewardedMultiple(SceneObject& area, VADEUIManager& menu) {
  auto* panel = area.AddComponent<VADEUIRewardedMultipleAdSlotManager>();
  panel->rewardLabel = Label(area, "RewardLabel");
  panel->impressionDataButton = MakeButton(area, "ImpressionDataButton", "Impression Data",
                                           Call(&menu, &VADEUIManager::OnImpressionDataButtonPressed));
  for (int row = 0; row < 2; ++row) {
    SceneObject& line = Area(area, "AdSlotRow" + std::to_string(row));
    const platform::ObjectRef<VADEUIRewardedMultipleAdSlotManager> ref(panel);
    // Given a method, this returns a click handler with its own copies of the reference, the row
    // and the method, so the handler stays valid after the loop iteration ends. Show in the second
    // row, for example, calls ShowRewardedAd(1).
    const auto call = [ref, row](void (VADEUIRewardedMultipleAdSlotManager::*method)(int)) {
      return [ref, row, method] {
        if (auto* p = ref.Get()) (p->*method)(row);
      };
    };
    AdSlotUI ui;
    ui.adSlotLabel = Label(line, "AdSlotLabel");
    ui.createButton = MakeButton(line, "CreateButton", "Create",
                                 call(&VADEUIRewardedMultipleAdSlotManager::CreateRewardAd));
    ui.precacheButton = MakeButton(line, "PrecacheButton", "Precache",
                                   call(&VADEUIRewardedMultipleAdSlotManager::PrecacheRewardAd));
    ui.showButton =
        MakeButton(line, "ShowButton", "Show", call(&VADEUIRewardedMultipleAdSlotManager::ShowRewardedAd));
    ui.disposeButton = MakeButton(line, "DisposeButton", "Dispose",
                                  call(&VADEUIRewardedMultipleAdSlotManager::DisposeRewardedAd));
    ui.brandedHud = Area(line, "BrandedHud", false).AddComponent<platform::Image>();
    // The image reference is copied into the handler because the local ui is gone once the
    // iteration ends. Dismissing needs no call to the panel, as it only hides this row's image.
    ui.dismissHudButton = MakeButton(line, "DismissHudButton", "Dismiss", [image = ui.brandedHud] {
      if (auto* i = image.Get()) i->GetSceneObject().SetActive(false);
    });
    // Rows are appended in loop order, so the index in adSlots equals the row number bound into
    // the handlers. Adding rows in another order would make a button act on the wrong entry.
    panel->adSlots.push_back(ui);
  }
}

void BuildMenu(SceneObject& root) {
  // This comes before SafeAreaPanel is added, because that component destroys its own object, here
  // the whole menu, if it wakes without a RectTransform.
  platform::RectTransform::Of(root);
  root.AddComponent<SafeAreaPanel>();
  auto* menu = root.AddComponent<VADEUIManager>();
  // If no text is registered under this name, the configuration is an empty string and building
  // goes on.
  menu->configJSONFile = platform::Resources::Instance().LoadText(kMenuConfigText).value_or("");

  SceneObject& version = Area(root, "VersionPanel", false);
  Area(version, "VersionLabel").AddComponent<platform::TextLabel>();
  // GetChild(0) is the VersionLabel object made on the line before, the only child at this point.
  // Inserting another child ahead of it would put the component on the wrong object.
  version.GetTransform().GetChild(0)->GetSceneObject().AddComponent<VADEUIVersionLabel>();
  menu->versionPanel = &version;

  // The navigation bar, the selection list and the ad panels are children of this object, so its
  // active flag shows or hides them together. The version, settings and impression data panels
  // hang from the root and are switched separately.
  SceneObject& layout = Area(root, "LayoutPanel", false);
  menu->layoutPanel = &layout;
  SceneObject& navigation = Area(layout, "NavigationPanel");
  menu->navigationPanel.area = &navigation;
  menu->navigationPanel.backgroundImage = navigation.AddComponent<platform::Image>();
  menu->navigationPanel.backButton = MakeButton(navigation, "BackButton", "<");
  menu->navigationPanel.titleLabel = Label(navigation, "TitleLabel");
  // The caption is empty; the pause and play images for the navigation bar are stored separately
  // below.
  menu->navigationPanel.managerControlButton = MakeButton(navigation, "ManagerControlButton", "");
  menu->navigationPanel.pauseImage = ButtonImage("Pause");
  menu->navigationPanel.playImage = ButtonImage("Play");
  menu->navigationPanel.settingsButton = MakeButton(navigation, "SettingsButton", "Settings");

  SceneObject& selections = Area(layout, "SelectionsPanel");
  menu->selectionsPanel.area = &selections;
  menu->selectionsPanel.scrollRect = ScrollList(selections, "SelectionsList");
  menu->selectionsPanel.cellTemplate = &CellTemplate(selections, "VADECell");

  // Ad panels start hidden and fill the same area of the layout, so two shown at once would
  // overlap.
  const auto panelArea = [&layout](const char* name) -> SceneObject& { return Area(layout, name, false); };
  SceneObject& rewarded = panelArea("RewardedAdPanel");
  auto* rewardedPanel = rewarded.AddComponent<VADEUIRewardedManager>();
  PanelControls(rewarded, *rewardedPanel, *menu, true, false, true);
  rewardedPanel->rewardLabel = Label(rewarded, "RewardLabel", "Reward: None");
  menu->rewardedAdPanel = &rewarded;

  SceneObject& interstitial = panelArea("InterstitialAdPanel");
  PanelControls(interstitial, *interstitial.AddComponent<VADEUIInterstitialManager>(), *menu, true, false,
                true);
  menu->interstitialAdPanel = &interstitial;

  SceneObject& prestitial = panelArea("PrestitialAdPanel");
  PanelControls(prestitial, *prestitial.AddComponent<VADEUIPrestitialManager>(), *menu, true, false, false);
  menu->prestitialAdPanel = &prestitial;

  SceneObject& banner = panelArea("BannerAdPanel");
  auto* bannerPanel = banner.AddComponent<VADEUIBannerManager>();
  PanelControls(banner, *bannerPanel, *menu, false, true, false);
  bannerPanel->deviceNameLabel = Label(banner, "DeviceNameLabel");
  bannerPanel->screenWidthLabel = Label(banner, "ScreenWidthLabel");
  bannerPanel->screenHeightLabel = Label(banner, "ScreenHeightLabel");
  bannerPanel->bannerWidthLabel = Label(banner, "BannerWidthLabel");
  bannerPanel->bannerHeightLabel = Label(banner, "BannerHeightLabel");
  menu->bannerAdPanel = &banner;

  SceneObject& multiple = panelArea("RewardedAdMultiplePanel");
  BuildRewardedMultiple(multiple, *menu);
  menu->rewardedAdMultiplePanel = &multiple;

  SceneObject& customContent = panelArea("CustomContentPanel");
  BuildCustomContent(customContent, *menu);
  menu->customContentPanel = &customContent;

  SceneObject& customSlots = panelArea("CustomAdSlotsPanel");
  menu->customAdSlotType = Input(customSlots, "CustomAdSlotType");
  menu->customAdSlotName = Input(customSlots, "CustomAdSlotName");
  MakeButton(customSlots, "AddButton", "Add", Call(menu, &VADEUIManager::OnCustomAdSlotAddButtonPressed));
  menu->customAdSlotsPanel = &customSlots;

  // The area is inactive before BuildSettings adds the settings component, which leaves time to
  // create the controls that component reads on waking.
  SceneObject& settings = Area(root, "SettingsPanel", false);
  BuildSettings(settings);
  menu->settingsPanel.area = &settings;

  SceneObject& impression = Area(root, "ImpressionDataPanel", false);
  menu->impressionDataPanel = &impression;
  BuildImpressionData(impression, *menu);

  // The manager sits on the outer object and its panel is a child, so the panel can be hidden
  // without switching off the manager. The dialog manager below has the same structure.
  SceneObject& toasts = Area(root, "UIToastManager");
  auto* toastManager = toasts.AddComponent<UIToastManager>();
  SceneObject& toastPanel = Area(toasts, "ToastPanel");
  toastManager->panel = &toastPanel;
  toastManager->messageLabel = Label(toastPanel, "MessageLabel");

  SceneObject& dialogs = Area(root, "UIDialogManager");
  auto* dialogManager = dialogs.AddComponent<UIDialogManager>();
  SceneObject& dialogPanel = Area(dialogs, "DialogPanel");
  dialogManager->panel = &dialogPanel;
  dialogManager->messageLabel = Label(dialogPanel, "MessageLabel");
  dialogManager->okButton = MakeButton(dialogPanel, "OkButton", "OK");
}

// Adds the facade with its app id, then the menu, then the demo script, whose start fails if the
// scene holds no facade. If the menu prefab isn't registered, the scene is built without a menu.
void BuildDemoScene(SceneObject& root) {
  SceneObject& facadeObject = platform::CreateChild(root, "VADEManager");
  facadeObject.AddComponent<VADEManager>()->SetAppID(std::string(kDemoAppId));
  if (const auto menu = platform::Resources::Instance().LoadPrefab(kMenuPrefab)) {
    menu->Instantiate(&root.GetTransform());
  }
  platform::CreateChild(root, "TestDemo").AddComponent<TestDemo>();
}

}  // namespace

void RegisterDebugMenuAssets() {
  auto& resources = platform::Resources::Instance();
  // The name constants are string views, so each is copied into a string for the registry.
  // BuildMenu and BuildDemoScene look these entries up by the same constants.
  resources.RegisterText(std::string(kMenuConfigText), std::string(kExampleConfig));
  resources.RegisterPrefab(std::string(kMenuPrefab), BuildMenu);
  resources.RegisterPrefab(std::string(kDemoScenePrefab), BuildDemoScene);
}

}  // namespace kavrik::ads::debugmenu
