// DebugMenuTest: a started facade, the debug menu built from its registered view asset over the
// headless ads SDK, the engine stepped on a test clock, and the key-value store kept in a file of
// a temporary folder so that a test can reopen it as a restart would.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/debug_menu_assets.h"
#include "ads/debugmenu/ui_dialog_manager.h"
#include "ads/debugmenu/ui_toast_manager.h"
#include "ads/debugmenu/vade_cell.h"
#include "ads/debugmenu/vade_ui_full_screen_managers.h"
#include "ads/debugmenu/vade_ui_impression_data_manager.h"
#include "ads/debugmenu/vade_ui_manager.h"
#include "ads/vade_manager.h"
#include "ads_test_fixture.h"
#include "platform/assets/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

inline constexpr const char* kTestConfig = R"({"ad_slots":{
  "Rewarded":{"Default":{"ad_slot_name":"rewarded_default","type":"RWD"}},
  "iOS_Rewarded":{"ad_slot_name":"rewarded_ios","type":"RWD"},
  "Custom":{}}})";

using platform::HeadlessAdsSdk;

class DebugMenuTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    NativeInterface::ResetForTests();
    VADEManager::ResetForTests();
    Commons::ResetForTests();
    VADEUIBannerManager::bannerPosition = BannerRectangle::BannerPosition::Bottom;
    VADEUIImpressionDataManager::isBanner = false;
    std::string pattern = (std::filesystem::temp_directory_path() / "kavrik-debugmenu-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    platform::KeyValueStore::Open(folder_);
    platform::Resources::Instance().ResetForTests();
    RegisterDebugMenuAssets();
    platform::Resources::Instance().RegisterText(std::string(kMenuConfigText), kTestConfig);
    facade_ = platform::Engine::Instance().CreateSceneObject("VADEManager").AddComponent<VADEManager>();
    facade_->InitializeSDKWithVadeContext(5, "app", nullptr, "1.0");
  }

  void TearDown() override {
    platform::Engine::Instance().ResetForTests();
    VADEManager::ResetForTests();
    platform::KeyValueStore::ResetInstance();
    platform::Resources::Instance().ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    AdsTest::TearDown();
  }

  // Builds the menu and shows it, as the demo scene does.
  VADEUIManager& OpenMenu() {
    menuRoot_ = platform::Resources::Instance().LoadPrefab(kMenuPrefab)->Instantiate();
    menu_ = menuRoot_->GetComponent<VADEUIManager>();
    menu_->ShowMenu();
    Frames(2);
    return *menu_;
  }

  // A restart: the scene goes, the store is read back from its file, the menu is built anew.
  void Restart() {
    platform::Engine::Instance().DestroyImmediate(*menuRoot_);
    platform::KeyValueStore::Open(folder_);
    OpenMenu();
  }

  static void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) platform::Engine::Instance().Step(seconds);
  }

  std::vector<VADECell*> Cells() const {
    std::vector<VADECell*> cells;
    auto& content = menu_->selectionsPanel.scrollRect.Get()->Content()->GetSceneObject().GetTransform();
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
      if (auto* cell = content.GetChild(i)->GetSceneObject().GetComponent<VADECell>()) cells.push_back(cell);
    }
    return cells;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> ids;
    for (auto* cell : Cells()) ids.push_back(cell->id);
    return ids;
  }
  // Presses the entry's cell button and lets the list routines run.
  void Choose(const std::string& id) {
    for (auto* cell : Cells()) {
      if (cell->id == id) {
        ASSERT_TRUE(cell->GetSceneObject().GetComponent<platform::Button>()->Press());
        Frames(2);
        return;
      }
    }
    FAIL() << "no entry " << id;
  }
  template <typename T>
  T& Panel() const {
    return *menuRoot_->GetComponentInChildren<T>(true);
  }
  std::string ToastText() const { return UIToastManager::Instance()->messageLabel.Get()->Text(); }
  bool ToastShown() const { return UIToastManager::Instance()->panel.Get()->ActiveSelf(); }
  std::string DialogText() const { return UIDialogManager::Instance()->messageLabel.Get()->Text(); }
  static std::vector<bool> States(std::initializer_list<platform::ObjectRef<platform::Button>> buttons) {
    std::vector<bool> states;
    for (const auto& button : buttons) states.push_back(button.Get()->Interactable());
    return states;
  }

  std::filesystem::path folder_;
  VADEManager* facade_ = nullptr;
  platform::SceneObject* menuRoot_ = nullptr;
  VADEUIManager* menu_ = nullptr;
};

}  // namespace kavrik::ads::debugmenu
