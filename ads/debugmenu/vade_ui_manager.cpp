/*
 * Drives the menu from one path of keys, depth_, whose first key is the root "ad_slots". Selecting
 * a cell pushes its key, the back button pops one, and the list shows the configuration node the
 * path leads to. When that node is a slot, or the selected key is a slot added by the tester,
 * displayAdd hides the list and opens the panel for the slot's type. The tester's slots live in
 * customConfig_, name to type, filled from the key-value store in Awake and extended by the add
 * form. atLeaf_ marks an opened configured slot and holds until the back button clears it.
 */
#include "ads/debugmenu/vade_ui_manager.h"

#include <algorithm>
#include <cctype>

#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/ivade_ad_panel.h"
#include "ads/debugmenu/vade_cell.h"
#include "ads/debugmenu/vade_ui_impression_data_manager.h"
#include "ads/native/ads_runner.h"
#include "ads/vade_manager.h"
#include "core/json/json.h"
#include "platform/assets/clone.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/key_value_store.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {
namespace {

// A reference that does not resolve counts as hidden, so OnBackButtonPressed goes past a missing
// screen to its next step.
bool Shown(const platform::ObjectRef<platform::SceneObject>& object) {
  const auto* o = object.Get();
  return o != nullptr && o->ActiveSelf();
}
// Switches the whole scene object the component sits on, whereas SetNavigationShown only enables
// or disables the background and title components themselves.
template <typename T>
void SetButtonShown(const platform::ObjectRef<T>& component, bool shown) {
  if (auto* c = component.Get()) c->GetSceneObject().SetActive(shown);
}

bool IsIosEntry(const std::string& entry) {
  std::string lower = entry;
  // The lambda takes an unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII text.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("ios") != std::string::npos;
}

// The types a tester can add slots for; each code is also the store key under which its slot names
// are kept. REWARDED_MULTIPLE_KEY is not among them, so the add form does not accept it, although
// displayAdd has a panel for it.
constexpr std::string_view kStoredTypes[] = {VADEUIManager::BANNER_KEY, VADEUIManager::PRESTITIAL_KEY,
                                             VADEUIManager::INTERSTITIAL_KEY, VADEUIManager::REWARDED_KEY,
                                             VADEUIManager::CUSTOM_CONTENT_KEY};

std::optional<std::string> TextMember(const core::JsonObject& node, std::string_view key) {
  const auto* value = node.Find(key);
  const auto* text = value == nullptr ? nullptr : value->GetIf<std::string>();
  return text == nullptr ? std::nullopt : std::optional(*text);
}

}  // namespace

void VADEUIManager::Awake() {
  core::JsonValue parsed = core::Json::Deserialize(configJSONFile);
  // Text whose root is not an object leaves config_ empty; GetDataForDepth then returns null and
  // no configured entries are listed.
  if (parsed.GetIf<core::JsonObject>() != nullptr) config_ = std::move(parsed);
  SetShown(selectionsPanel.area, false);
  fetchCustomConfigData();
  const auto bind = [this](const platform::ObjectRef<platform::Button>& button,
                           void (VADEUIManager::*handler)()) {
    if (auto* b = button.Get()) b->OnClick().Subscribe([this, handler] { (this->*handler)(); });
  };
  bind(navigationPanel.backButton, &VADEUIManager::OnBackButtonPressed);
  bind(navigationPanel.managerControlButton, &VADEUIManager::OnPauseButtonPressed);
  bind(navigationPanel.settingsButton, &VADEUIManager::OnSettingsButtonPressed);
}

void VADEUIManager::ShowMenu() {
  GetSceneObject().SetActive(true);
  StartCoroutine(PresentSelectionsPanel());
}

void VADEUIManager::SetTitle(const std::string& title) {
  if (auto* label = navigationPanel.titleLabel.Get()) label->SetText(title);
}

void VADEUIManager::SetNavigationShown(bool shown) {
  SetShown(versionPanel, shown);
  SetShown(layoutPanel, shown);
  SetButtonShown(navigationPanel.backButton, shown);
  SetButtonShown(navigationPanel.managerControlButton, shown);
  SetButtonShown(navigationPanel.settingsButton, shown);
  if (auto* background = navigationPanel.backgroundImage.Get()) background->SetEnabled(shown);
  if (auto* title = navigationPanel.titleLabel.Get()) title->SetEnabled(shown);
  SetShown(selectionsPanel.area, shown);
}

platform::Enumerator VADEUIManager::PresentSelectionsPanel() {
  Log("setting PresentSelectionsPanel");
  SetNavigationShown(true);
  SetTitle("");
  depth_.clear();
  depth_.emplace_back("ad_slots");
  co_yield ConstructSelectionPanelCells();
}

platform::Enumerator VADEUIManager::DismissSelectionsPanel() {
  SetNavigationShown(false);
  co_yield ClearSelectionsPanelItems();
  depth_.clear();
}

platform::RectTransform* VADEUIManager::Content() const {
  auto* scroll = selectionsPanel.scrollRect.Get();
  return scroll == nullptr ? nullptr : scroll->Content();
}

platform::Enumerator VADEUIManager::ClearSelectionsPanelItems() {
  if (auto* content = Content()) {
    auto& transform = content->GetSceneObject().GetTransform();
    // Counting upwards works because Destroy leaves the children in place until the frame ends. If
    // they left at once, the indices would shift and every second cell would be missed.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
      platform::Engine::Instance().Destroy(transform.GetChild(i)->GetSceneObject());
    }
  }
  // The destroyed cells leave at the end of this frame.
  co_yield nullptr;
}

platform::Enumerator VADEUIManager::PresentSubSelectionsPanelItems() {
  co_yield ClearSelectionsPanelItems();
  co_yield ConstructSelectionPanelCells();
}

// Walks the tree along depth_. A key that the current node lacks leaves the walk where it is: for
// "ad_slots", "Custom", "Add new custom Ad slot" the result is still the "Custom" node, so the
// list behind the add form stays the one of "Custom". A member that is not an object ends the walk
// with null.
const core::JsonObject* VADEUIManager::GetDataForDepth() const {
  const core::JsonObject* node = config_ ? config_->GetIf<core::JsonObject>() : nullptr;
  for (const auto& key : depth_) {
    if (node == nullptr) return nullptr;
    if (const auto* value = node->Find(key)) node = value->GetIf<core::JsonObject>();
  }
  return node;
}

platform::Enumerator VADEUIManager::ConstructSelectionPanelCells() {
  const core::JsonObject* node = GetDataForDepth();
  if (node != nullptr && node->Contains("ad_slot_name")) atLeaf_ = true;
  // At a slot no cells are built. Its type and name go to displayAdd, as nullopt where the member
  // is missing or not a string.
  if (atLeaf_) {
    displayAdd(node == nullptr ? std::nullopt : TextMember(*node, "type"),
               node == nullptr ? std::nullopt : TextMember(*node, "ad_slot_name"));
    co_return;
  }
  SetShown(selectionsPanel.area, true);
  std::vector<std::string> entries;
  // The search starts after the root key, and the check for an empty path keeps the iterator from
  // stepping past the end.
  const bool underCustom =
      std::find(depth_.begin() + (depth_.empty() ? 0 : 1), depth_.end(), CUSTOM_KEY) != depth_.end();
  if (underCustom) entries.emplace_back(CUSTOM_ADD_SLOT_KEY);
  if (node != nullptr) {
    for (const auto& [key, value] : *node) entries.push_back(key);
  }
  if (underCustom) {
    for (const auto& [name, type] : customConfig_) entries.push_back(name);
  }
  auto* content = Content();
  auto* cellTemplate = selectionsPanel.cellTemplate.Get();
  // Positions are negative, and the final one with its sign turned becomes the content's height
  // below; with no cell to place that height is 4.
  float position = -kCellSpacing;
  if (content != nullptr && cellTemplate != nullptr) {
    for (const auto& entry : entries) {
      if (IsIosEntry(entry)) continue;
      if (auto* cell = PlaceCell(*cellTemplate, *content, position)) {
        cell->id = entry;
        if (auto* label = cell->primaryLabel.Get()) {
          label->SetText(entry);
          const bool special = entry == CUSTOM_KEY || entry == CUSTOM_ADD_SLOT_KEY;
          label->SetColor(special ? platform::Color{0.0f, 0.0f, 1.0f, 1.0f} : platform::Color::Black());
        }
        cell->OnCellSelected.Subscribe([this](VADECell& selected) { HandleOnCellSelected(selected); });
      }
    }
    // Scrolls back to the top for the new list and keeps the horizontal offset.
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
    content->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, -position);
  }
}

void VADEUIManager::HandleOnCellSelected(VADECell& cell) {
  Log("HandleOnCellSelected: " + cell.GetSceneObject().Name());
  const std::string id = cell.id;
  // The add entry is also pushed onto the path further down, so closing the form with the back
  // button has a key of its own to pop.
  if (id == CUSTOM_ADD_SLOT_KEY) SetShown(customAdSlotsPanel, true);
  // The tester's slots need no node in the tree, so they open directly instead of through a
  // rebuild, and atLeaf_ stays false. As this check comes first, such a slot wins over a
  // configured entry of the same name.
  if (const auto custom = customConfig_.find(id); custom != customConfig_.end()) {
    depth_.push_back(id);
    SetTitle(GenerateTitleLabel());
    displayAdd(custom->second, id);
    return;
  }
  if (atLeaf_) return;
  depth_.push_back(id);
  SetTitle(GenerateTitleLabel());
  StartCoroutine(PresentSubSelectionsPanelItems());
}

// Leaves out the root key: "ad_slots", "Custom", "A" gives "Custom/A", and the root alone gives an
// empty title.
std::string VADEUIManager::GenerateTitleLabel() const {
  std::string title;
  for (std::size_t i = 1; i < depth_.size(); ++i) {
    if (i > 1) title += "/";
    title += depth_[i];
  }
  return title;
}

void VADEUIManager::displayAdd(const std::optional<std::string>& type,
                               const std::optional<std::string>& slotName) {
  SetShown(selectionsPanel.area, false);
  // Set before the check for a missing type, so that a slot without one counts as not a banner
  // when the impression screen next opens.
  VADEUIImpressionDataManager::isBanner = type && *type == BANNER_KEY;
  if (!type) return;
  const std::pair<std::string_view, const platform::ObjectRef<platform::SceneObject>*> areas[] = {
      {BANNER_KEY, &bannerAdPanel},
      {PRESTITIAL_KEY, &prestitialAdPanel},
      {INTERSTITIAL_KEY, &interstitialAdPanel},
      {REWARDED_KEY, &rewardedAdPanel},
      {REWARDED_MULTIPLE_KEY, &rewardedAdMultiplePanel},
      {CUSTOM_CONTENT_KEY, &customContentPanel},
  };
  for (const auto& [code, area] : areas) {
    if (*type != code) continue;
    auto* object = area->Get();
    if (object == nullptr) return;
    object->SetActive(true);
    if (auto* panel = object->GetComponent<IVADEAdPanel>()) panel->SetSlotName(slotName.value_or(""));
    return;
  }
}

// The settings and impression data screens are left out because the back button closes each of
// them in a step of its own, without touching the path.
std::vector<platform::SceneObject*> VADEUIManager::AdPanelAreas() const {
  std::vector<platform::SceneObject*> areas;
  for (const auto* area : {&rewardedAdPanel, &rewardedAdMultiplePanel, &bannerAdPanel, &prestitialAdPanel,
                           &interstitialAdPanel, &customContentPanel, &customAdSlotsPanel}) {
    if (auto* object = area->Get()) areas.push_back(object);
  }
  return areas;
}

void VADEUIManager::OnBackButtonPressed() {
  // The impression data button hides the version panel, so it is brought back here whichever step
  // follows.
  if (!Shown(versionPanel)) SetShown(versionPanel, true);
  if (Shown(settingsPanel.area)) return SetShown(settingsPanel.area, false);
  if (Shown(impressionDataPanel)) return SetShown(impressionDataPanel, false);
  atLeaf_ = false;
  // From "ad_slots", "Custom", "A" this goes back to the list of "Custom". From "ad_slots" alone
  // the path becomes empty and the menu is dismissed.
  if (!depth_.empty()) depth_.pop_back();
  if (depth_.empty()) {
    StartCoroutine(DismissSelectionsPanel());
    return;
  }
  for (auto* area : AdPanelAreas()) area->SetActive(false);
  SetTitle(GenerateTitleLabel());
  StartCoroutine(PresentSubSelectionsPanelItems());
}

void VADEUIManager::OnPauseButtonPressed() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr) return;
  auto* button = navigationPanel.managerControlButton.Get();
  auto* image = button == nullptr ? nullptr : button->GetSceneObject().GetComponent<platform::Image>();
  if (facade->IsPaused()) {
    if (image != nullptr) image->SetSprite(navigationPanel.playImage);
    facade->Resume();
  } else {
    if (image != nullptr) image->SetSprite(navigationPanel.pauseImage);
    facade->Pause();
  }
}

void VADEUIManager::OnSettingsButtonPressed() { SetShown(settingsPanel.area, !Shown(settingsPanel.area)); }

void VADEUIManager::OnImpressionDataButtonPressed() {
  SetShown(versionPanel, false);
  SetShown(impressionDataPanel, !Shown(impressionDataPanel));
}

void VADEUIManager::fetchCustomConfigData() {
  auto& prefs = platform::KeyValueStore::Instance();
  for (const auto code : kStoredTypes) {
    const auto parts = SplitText(prefs.GetString(code, ""), ':');
    // The first part is skipped, so ":A:B" gives A and B. A name stored under two types ends up
    // with the one later in kStoredTypes, since the map holds one type per name.
    for (std::size_t i = 1; i < parts.size(); ++i) customConfig_[parts[i]] = std::string(code);
  }
}

void VADEUIManager::OnCustomAdSlotAddButtonPressed() {
  auto* typeField = customAdSlotType.Get();
  auto* nameField = customAdSlotName.Get();
  if (typeField != nullptr && nameField != nullptr) {
    const std::string type = typeField->Text();
    // The type must match a code exactly. Any other text stores nothing and stays in the fields,
    // but the back step at the end still runs.
    if (std::find(std::begin(kStoredTypes), std::end(kStoredTypes), type) != std::end(kStoredTypes)) {
      const std::string name = nameField->Text();
      customConfig_[name] = type;
      auto& prefs = platform::KeyValueStore::Instance();
      auto parts = SplitText(prefs.GetString(type, ""), ':');
      parts.push_back(name);
      std::string joined;
      // The parts "", "A" and the new "B" become ":A:B", the form that fetchCustomConfigData
      // reads.
      for (std::size_t i = 0; i < parts.size(); ++i) joined += (i == 0 ? "" : ":") + parts[i];
      prefs.SetString(type, joined);
      // Kept across restarts, like every other stored choice of the menu.
      prefs.Save();
      typeField->SetText("");
      nameField->SetText("");
    }
  }
  // With no settings or impression data screen open, this pops the add entry, hides the form and
  // rebuilds the list, which then includes a newly added name.
  OnBackButtonPressed();
}

void VADEUIManager::OnSessionStartReceived(SDK sdk, const std::string& /*message*/) {
  Log(std::string(ToString(sdk)) + " started successfully!");
}

void VADEUIManager::OnSessionStartFailed(SDK sdk, const std::string& message) {
  platform::Console::Instance().LogError(std::string(ToString(sdk)) + " failed to start. Error: " + message);
}

}  // namespace kavrik::ads::debugmenu
