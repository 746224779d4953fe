// Every button of every prefab the running client registers answers a tap. After the real
// start-up, each prefab is made through the asset loader where the client makes it (a UI view on
// the default canvas, anything else at the scene's root), and each of its buttons in turn is
// brought on screen (its hidden parents shown, as its view shows them), tapped where the player
// would see it (a touch down and up that the event system delivers, frames stepped) and must raise
// its event to a handler the prefab or its view bound. A fresh instance serves each button, so no
// tap changes what the next one meets; of alternatives its view shows one at a time (pages, states),
// what lies over the button is hidden. The buttons whose action their controller or tutorial page
// gives them at run time are listed with the reason.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/screens/camera_controller.h"
#include "app/views/canvas_factory.h"
#include "app/views/mono_ui_view.h"
#include "app/views/ui_view_loader.h"
#include "app/views/widgets/buttons/button_base.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/buttons/sprite_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "tests/client/client_fixture.h"
#include "tests/client/scene_query.h"

namespace kavrik::client {
namespace {

using testing::PathOf;
using testing::ScreenPointOf;
using testing::Uncovered;

// Buttons whose handler is not the prefab's to bind, by prefab and path below its root, and why.
const std::map<std::string, std::string>& Unbound() {
  static const std::map<std::string, std::string> unbound = {
      {"FreeSpin:/SpinButton", "the free spin controller gives the spin its action once the wheel is filled"},
      {"FreeSpin:/CollectButton",
       "the wheel's clip shows it in the spin's place only after a spin, when the controller gives it its "
       "action"},
      {"SelectTable:/AutoBuyInToggle", "a switch: the view reads its state when the player buys in"},
      {"WelcomePopUp:/SafeArea/WelcomePopUpBackground/FirstButton",
       "the welcome bonus controller gives the popup's buttons their actions"},
      {"WelcomePopUp:/SafeArea/WelcomePopUpBackground/SecondButton",
       "the welcome bonus controller gives the popup's buttons their actions"},
      {"DiscardCard:/Buttons/RightButton", "the exchange takes a tap only once the player has picked cards"},
      {"PlayerDeckSkinView:/Buttons/LeftButton",
       "the hand frame's buttons are looks: the frame reads no action of theirs, the decision panels take "
       "the choice"},
      {"PlayerDeckSkinView:/Buttons/RightButton",
       "the hand frame's buttons are looks: the frame reads no action of theirs, the decision panels take "
       "the choice"},
      {"BigWomanBubble:/ExitButton", "the tutorial page gives the bubble its exit when it shows it"},
      {"VariantBigWomanBubble:/ExitButton", "the tutorial page gives the bubble its exit when it shows it"},
  };
  return unbound;
}

// Listed by rule rather than one by one, with the reason.
std::string UnboundByRule(const std::string& name) {
  if (name.ends_with(":/ProfileHolder"))
    return "a seat's avatar takes its tap from the seat's view once a player sits there";
  if (name.starts_with("InGameUserProfile:/") && name.find("/LevelReward") != std::string::npos &&
      name.ends_with("/ClaimButton"))
    return "a level badge's claim button only shows that the reward is ready; the panel's own claims it";
  return {};
}

// Listens to the event `button` raises on a tap; how many handlers it had before is `bound`.
// False for a kind of button the walk does not know.
bool Listen(app::ButtonBase& button, std::size_t& bound, bool& heard) {
  const auto hear = [&heard] { heard = true; };
  const auto hearToggle = [&heard](bool) { heard = true; };
  if (auto* scale = dynamic_cast<app::ScaleButton*>(&button)) {
    bound = scale->onClick.ListenerCount();
    scale->onClick.AddListener(hear);
  } else if (auto* sprite = dynamic_cast<app::SpriteButton*>(&button)) {
    bound = sprite->onClick.ListenerCount();
    sprite->onClick.AddListener(hear);
  } else if (auto* ui = dynamic_cast<app::UiSpriteButton*>(&button)) {
    bound = ui->onClick.ListenerCount();
    ui->onClick.AddListener(hear);
  } else if (auto* toggle = dynamic_cast<app::UiToggleSpriteButton*>(&button)) {
    bound = toggle->onToggle.ListenerCount();
    toggle->onToggle.AddListener(hearToggle);
  } else if (auto* spriteToggle = dynamic_cast<app::SpriteToggleSpriteButton*>(&button)) {
    bound = spriteToggle->onToggle.ListenerCount();
    spriteToggle->onToggle.AddListener(hearToggle);
  } else {
    return false;
  }
  return true;
}

void CollectButtons(platform::Transform& transform, std::vector<app::ButtonBase*>& found) {
  for (app::ButtonBase* button : transform.GetSceneObject().GetComponents<app::ButtonBase>())
    found.push_back(button);
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) CollectButtons(*transform.GetChild(i), found);
}

// The path of `object` below `root`, "/" for the root itself.
std::string PathBelow(platform::SceneObject& object, const platform::SceneObject& root) {
  std::string path;
  for (platform::Transform* at = &object.GetTransform(); at != nullptr && &at->GetSceneObject() != &root;
       at = at->Parent())
    path.insert(0, at->GetSceneObject().Name()).insert(0, "/");
  return path.empty() ? "/" : path;
}

class ClientButtonWalk : public testing::ClientStartUp {
 protected:
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    ClientStartUp::TearDown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
  }
  // Where the client makes an instance of `key`: a UI view goes on the default canvas.
  static platform::Transform* ParentOf(const std::string& key) {
    auto* loader = app::views::UiViewLoader::Instance();
    if (loader == nullptr) return nullptr;
    for (const auto& pair : loader->PanelRefPairs()) {
      if (pair.reference.RuntimeKey() != key) continue;
      platform::Canvas* canvas = DefaultCanvas();
      return canvas != nullptr ? &canvas->GetTransform() : nullptr;
    }
    return nullptr;
  }
  // A fresh instance of `key`, initialised as its loader initialises it. A UI part that is not a
  // view of its own (a list item, a panel's piece) goes on the default canvas, as under its view;
  // a piece of the world (touched through its colliders) stays in the world.
  platform::SceneObject* Instantiate(const std::string& key) {
    auto& assets = platform::AssetLoader::Instance();
    auto task = assets.InstantiateAsync(platform::AssetReference(key), ParentOf(key));
    if (!StepUntil([&] { return task.IsCompleted(); }) || !task.IsCompletedSuccessfully()) {
      task.MarkExceptionObserved();
      ADD_FAILURE() << key << " could not be made";
      return nullptr;
    }
    platform::SceneObject* root = task.Result().Get();
    if (root == nullptr) return nullptr;
    if (root->GetTransform().Parent() == nullptr &&
        root->GetComponent<platform::RectTransform>() != nullptr &&
        root->GetComponentInChildren<platform::Canvas>(true) == nullptr &&
        root->GetComponentInChildren<platform::BoxCollider2D>(true) == nullptr) {
      if (platform::Canvas* canvas = DefaultCanvas())
        root->GetTransform().SetParent(&canvas->GetTransform(), false);
    }
    if (auto* view = root->GetComponent<app::views::MonoUiView>()) view->Initialize();
    return root;
  }
  // Given back as its loader takes it back: a UI view through its Release.
  static void Release(const platform::ObjectRef<platform::SceneObject>& instance) {
    platform::SceneObject* root = instance.Get();
    if (root == nullptr) return;
    if (auto* view = root->GetComponent<app::views::MonoUiView>()) view->Release();
    if (platform::SceneObject* left = instance.Get())
      platform::AssetLoader::Instance().ReleaseInstance(*left);
  }
  static platform::Canvas* DefaultCanvas() {
    app::views::CanvasFactory* canvases = app::views::CanvasFactory::Instance();
    return canvases != nullptr ? canvases->GetDefaultCanvas() : nullptr;
  }
  // Hides, in `root`, the branch that lies over `object` (the view shows one of such alternatives
  // at a time); false when nothing of `root` covers it.
  static bool HideWhatCovers(platform::SceneObject& object, platform::SceneObject& root) {
    const auto hits = platform::EventSystem::RaycastAll(ScreenPointOf(object));
    platform::SceneObject* top = hits.empty() ? nullptr : hits[0].gameObject.Get();
    if (top == nullptr || !top->GetTransform().IsChildOf(root.GetTransform()) ||
        top->GetTransform().IsChildOf(object.GetTransform()))
      return false;
    platform::Transform* branch = &top->GetTransform();
    while (branch->Parent() != nullptr && !object.GetTransform().IsChildOf(*branch->Parent()))
      branch = branch->Parent();
    if (object.GetTransform().IsChildOf(*branch)) return false;
    branch->GetSceneObject().SetActive(false);
    return true;
  }
  // The outcome of tapping button `index` of a fresh `key`; empty when it reached its handler.
  std::string Tap(const std::string& key, std::size_t index, std::string& path) {
    platform::SceneObject* root = Instantiate(key);
    if (root == nullptr) return "no instance";
    const platform::ObjectRef<platform::SceneObject> rootRef(root);
    std::vector<app::ButtonBase*> buttons;
    CollectButtons(root->GetTransform(), buttons);
    app::ButtonBase& button = *buttons.at(index);
    platform::SceneObject& object = button.GetSceneObject();
    path = PathBelow(object, *root);
    // Shown as its view shows it: every hidden parent on, at its full size.
    for (platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
      at->GetSceneObject().SetActive(true);
      if (at->LocalScale().x == 0.0f || at->LocalScale().y == 0.0f) at->SetLocalScale({1.0f, 1.0f, 1.0f});
      if (&at->GetSceneObject() == root) break;
    }
    Frames(1);
    for (int hidden = 0; hidden < 8 && HideWhatCovers(object, *root); ++hidden) {
    }
    std::string outcome;
    std::size_t bound = 0;
    bool heard = false;
    std::string covered;
    if (!Listen(button, bound, heard)) {
      outcome = "a kind of button the walk does not know";
    } else if (!Uncovered(object, covered)) {
      const platform::Vector2 at = ScreenPointOf(object);
      outcome = "covered by " + covered + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
    } else {
      platform::Input::Instance().InjectTap(0, ScreenPointOf(object));
      Frames(10);
      if (!heard) {
        outcome = "the tap raised no event";
      } else if (bound == 0) {
        outcome = "no handler is bound";
      }
    }
    Release(rootRef);
    Frames(1);
    return outcome;
  }
};

TEST_F(ClientButtonWalk, EveryButtonOfEveryRegisteredPrefabReachesItsHandler) {
  Start();
  auto& assets = platform::AssetLoader::Instance();
  ASSERT_TRUE(StepUntil([&] { return assets.IsRegistered(platform::AssetReference("Lobby")); }));
  ASSERT_NE(platform::EventSystem::Current(), nullptr);
  // The camera the world's buttons (the table's pieces) take their touches through, as the client
  // makes it once a table needs it.
  ASSERT_NE(app::screens::CameraController::Instance(), nullptr);
  ASSERT_NE(platform::Camera::Main(), nullptr);
  std::size_t walked = 0;
  std::set<std::string> listedAndSeen;
  for (const std::string& key : assets.PrefabKeys()) {
    platform::SceneObject* probe = Instantiate(key);
    if (probe == nullptr) continue;
    std::vector<app::ButtonBase*> buttons;
    CollectButtons(probe->GetTransform(), buttons);
    const std::size_t count = buttons.size();
    Release(platform::ObjectRef<platform::SceneObject>(probe));
    for (std::size_t i = 0; i < count; ++i) {
      std::string path;
      const std::string outcome = Tap(key, i, path);
      std::string name = key;
      name.append(":").append(path);
      ++walked;
      if (const auto listed = Unbound().find(name); listed != Unbound().end()) {
        listedAndSeen.insert(name);
        EXPECT_NE(outcome, "") << name << " reaches its handler: it is listed as " << listed->second;
        continue;
      }
      if (const std::string reason = UnboundByRule(name); !reason.empty()) {
        EXPECT_NE(outcome, "") << name << " reaches its handler: it is listed as " << reason;
        continue;
      }
      EXPECT_EQ(outcome, "") << name;
    }
  }
  EXPECT_GT(walked, 100U);
  for (const auto& [name, reason] : Unbound())
    EXPECT_TRUE(listedAndSeen.contains(name)) << name << " is gone";
}

}  // namespace
}  // namespace kavrik::client
