/*
 * Turns the client's UI placements and registered prefabs into a list of cases, opens a case in
 * the running engine, walks it through its pages and gives it back, and judges what of it a player
 * can see, tap and read. ScreenCases pairs a prefab key with its entry from ShownAsFor;
 * ScreenBench::Open makes the object and wraps it in an OpenScreen, which Reach and Close then
 * work on. Pages build on one another, so the order is Open, Reach from page 1 upward, then Close.
 * Finding, tapping and caption checks share IsShown as their one test of visibility. Keys are read
 * from the live loaders, so the list is complete once the client has registered its prefabs.
 */
#include "tests/client/screens_as_shown.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/views/canvas_factory.h"
#include "app/views/mono_ui_view.h"
#include "app/views/mono_view.h"
#include "app/views/ui_view_loader.h"
#include "app/views/widgets/buttons/sprite_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "tests/support/screen_checks.h"
#include "views/seats/player_deck_skin_view.h"
#include "views/table/table_view.h"

namespace kavrik::client::testing {

namespace {

using app::views::UiViewPlacement;

// Walks inactive objects too, unlike the Collect of scene_query.h, because a test must be able to
// name a button that no page shows. A parent's buttons come before those of its children.
void Collect(platform::Transform& transform, std::vector<app::ButtonBase*>& found) {
  for (app::ButtonBase* button : transform.GetSceneObject().GetComponents<app::ButtonBase>())
    found.push_back(button);
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) Collect(*transform.GetChild(i), found);
}

// Whether `object` is the one `name` names: by its name, or by the end of its path ("Page/Button").
bool Named(const platform::SceneObject& object, std::string_view name) {
  if (name.find('/') == std::string_view::npos) return object.Name() == name;
  std::string path;
  // Builds the path from the object upward and stops once it is long enough to decide. For
  // "Page/Button" (11 characters), "/Button" has 7 and goes on, "/Page/Button" has 12 and stops.
  for (const platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
    path.insert(0, at->GetSceneObject().Name()).insert(0, "/");
    if (path.size() > name.size()) break;
  }
  // The leading "/" makes the first part match as a whole name: "Page/Button" does not match an
  // object at "/MyPage/Button".
  return path.ends_with("/" + std::string(name));
}

platform::SceneObject* FindShown(platform::Transform& transform, std::string_view name) {
  platform::SceneObject& object = transform.GetSceneObject();
  // An inactive object ends the search of its whole branch, since nothing below it can be active
  // in the hierarchy.
  if (!object.ActiveInHierarchy()) return nullptr;
  // Failing IsShown does not end the branch: a holder with no area of its own can still have
  // children that are shown.
  if (Named(object, name) && IsShown(object)) return &object;
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    if (platform::SceneObject* found = FindShown(*transform.GetChild(i), name)) return found;
  return nullptr;
}

// The key of the prefab the loader makes for `placement`; empty when it has none.
std::string KeyOf(const UiViewPlacement& placement) {
  // No loader and no matching pair both give the empty key, which ScreenCases passes on as a
  // placement without a prefab.
  auto* loader = app::views::UiViewLoader::Instance();
  if (loader == nullptr) return {};
  for (const auto& pair : loader->PanelRefPairs())
    if (pair.name == placement.viewName) return pair.reference.RuntimeKey();
  return {};
}

platform::Canvas* DefaultCanvas() {
  app::views::CanvasFactory* canvases = app::views::CanvasFactory::Instance();
  return canvases != nullptr ? canvases->GetDefaultCanvas() : nullptr;
}

}  // namespace

platform::SceneObject* OpenScreen::Find(std::string_view name) const {
  platform::SceneObject* root = Root();
  return root != nullptr ? FindShown(root->GetTransform(), name) : nullptr;
}

// Find has already dropped hidden objects of that name, so when a page repeats a name the tap goes
// to the first shown one in depth-first order.
std::string OpenScreen::Tap(std::string_view name) const {
  platform::SceneObject* object = Find(name);
  if (object == nullptr) return "no button " + std::string(name) + " is shown";
  return screen_checks::Tap(*object);
}

// Whether `object` lies on a panel of a carousel other than the one in view: the player meets those
// after a swipe.
bool OnAnotherPanel(const platform::SceneObject& object) {
  // Climbs from the object until one of its ancestors, or the object itself, turns out to be a
  // panel of the nearest ScrollSnap above it. With panel 0 in view, a button inside panel 1 gives
  // 1 != 0, so it is on another panel. An object below no panel reaches the scene root and gives
  // false.
  for (const platform::Transform* at = &object.GetTransform(); at->Parent() != nullptr; at = at->Parent()) {
    const platform::Transform* content = at->Parent();
    for (const platform::Transform* up = content; up != nullptr; up = up->Parent()) {
      const auto* snap = up->GetSceneObject().GetComponent<platform::ScrollSnap>();
      if (snap == nullptr) continue;
      for (int i = 0; i < snap->NumberOfPanels(); ++i)
        if (snap->Panel(i) == &at->GetSceneObject()) return i != snap->CurrentPanel();
      // Looks no further than the nearest carousel for this ancestor; the outer loop then tries
      // the next ancestor up.
      break;
    }
  }
  return false;
}

bool IsShown(const platform::SceneObject& object) {
  if (!object.ActiveInHierarchy() || OnAnotherPanel(object)) return false;
  if (platform::CanvasGroup::StateAt(object).alpha <= 0.0f) return false;
  auto& self = const_cast<platform::SceneObject&>(object);
  // Without a RectTransform there is no UI rectangle to measure, so a piece of the world counts as
  // shown once it is active, on the panel in view and not faded out.
  if (self.GetComponent<platform::RectTransform>() == nullptr) return true;
  const platform::Rect rect = screen_checks::VisibleRectOf(self);
  return rect.width > 0.0f && rect.height > 0.0f;
}

std::vector<app::ButtonBase*> ButtonsBelow(platform::SceneObject& root) {
  std::vector<app::ButtonBase*> found;
  Collect(root.GetTransform(), found);
  return found;
}

std::string PathBelow(const platform::SceneObject& object, const platform::SceneObject& root) {
  std::string path;
  // Stops before adding the root's name, so a CloseButton in a Holder under the root reads
  // "/Holder/CloseButton". If `root` is not above `object`, the path runs up to the top of the
  // scene.
  for (const platform::Transform* at = &object.GetTransform();
       at != nullptr && &at->GetSceneObject() != &root; at = at->Parent())
    path.insert(0, at->GetSceneObject().Name()).insert(0, "/");
  return path.empty() ? "/" : path;
}

// The first match in key order wins, not the longest. The result points into `listed`, so the map
// must outlive it.
const std::string* ListedFor(const std::map<std::string, std::string>& listed, const std::string& path) {
  for (const auto& [key, reason] : listed)
    if (path.ends_with(key)) return &reason;
  return nullptr;
}

std::vector<ScreenCase> ScreenCases() {
  std::vector<ScreenCase> cases;
  std::set<std::string> placed;
  for (const UiViewPlacement& placement : app::views::UiViewPlacements()) {
    const std::string key = KeyOf(placement);
    // Two placements that share a prefab stay separate cases, since they may open it differently.
    // The case keeps a pointer to the ShownAs, so ShownAsFor must return an entry that outlives
    // the list.
    cases.push_back({std::string(placement.operationName), key, placement.operation, &ShownAsFor(key)});
    if (!key.empty()) placed.insert(key);
  }
  for (const std::string& key : platform::AssetLoader::Instance().PrefabKeys()) {
    if (placed.contains(key)) continue;
    // The missing placement is what sends this case down the direct instantiation path in Open.
    cases.push_back({key, key, std::nullopt, &ShownAsFor(key)});
  }
  return cases;
}

std::string WhyNoPrefab(const ScreenCase& screen) {
  if (!screen.key.empty() || !screen.placement) return {};
  return NoPrefabReason(app::views::PlacementOf(*screen.placement).viewName);
}

std::optional<OpenScreen> ScreenBench::Open(const ScreenCase& screen) {
  app::views::IUiView* view = nullptr;
  platform::SceneObject* root = nullptr;
  if (screen.placement) {
    auto* factory = app::views::UiViewFactory::Instance();
    if (factory == nullptr) {
      ADD_FAILURE() << "no UI view factory";
      return std::nullopt;
    }
    const UiViewPlacement& placement = app::views::PlacementOf(*screen.placement);
    if (placement.form == app::views::UiViewForm::Callback) {
      // A flag of its own, because `view` may still be null after the callback has run; that case
      // ends at the check for a scene object below.
      bool made = false;
      factory->Create<app::views::IUiView>(*screen.placement, [&](app::views::IUiView* created) {
        view = created;
        made = true;
      });
      if (!stepUntil_([&] { return made; })) {
        ADD_FAILURE() << screen.name << ": the factory made no view";
        return std::nullopt;
      }
    } else {
      auto task = factory->CreateAsync<app::views::IUiView>(*screen.placement);
      // Fails both when the wait runs out and when the task ends without a result, so Result is
      // read only after success.
      if (!stepUntil_([&] { return task.IsCompleted(); }) || !task.IsCompletedSuccessfully()) {
        task.MarkExceptionObserved();
        ADD_FAILURE() << screen.name << ": the factory made no view";
        return std::nullopt;
      }
      view = task.Result();
    }
    // A null view, or one that is not a MonoUiView, leaves `root` null and is reported as having
    // no scene object.
    auto* mono = dynamic_cast<app::views::MonoUiView*>(view);
    root = mono != nullptr ? &mono->GetSceneObject() : nullptr;
  } else {
    // A piece of the world goes to the scene's root, as the scene view factory puts it; a part of
    // a UI view (a list's item) goes on the default canvas, as under its view.
    auto task = platform::AssetLoader::Instance().InstantiateAsync(platform::AssetReference(screen.key));
    if (!stepUntil_([&] { return task.IsCompleted(); }) || !task.IsCompletedSuccessfully()) {
      task.MarkExceptionObserved();
      ADD_FAILURE() << screen.key << " could not be made";
      return std::nullopt;
    }
    root = task.Result().Get();
    // A RectTransform alone is not enough: a prefab that brings its own canvas or a 2D box
    // collider stays at the scene's root.
    if (root != nullptr && root->GetComponent<platform::RectTransform>() != nullptr &&
        root->GetComponentInChildren<platform::Canvas>(true) == nullptr &&
        root->GetComponentInChildren<platform::BoxCollider2D>(true) == nullptr) {
      if (platform::Canvas* canvas = DefaultCanvas())
        root->GetTransform().SetParent(&canvas->GetTransform(), false);
    }
    if (root != nullptr) {
      // This path bypasses the view factory, so the views are initialized here. Only a MonoUiView
      // is also kept as `view`, which lets As reach it and the default Show below run on it.
      if (auto* mono = root->GetComponent<app::views::MonoView>()) mono->Initialize();
      if (auto* mono = root->GetComponent<app::views::MonoUiView>()) {
        mono->Initialize();
        view = mono;
      }
    }
  }
  if (root == nullptr) {
    ADD_FAILURE() << screen.name << ": no scene object";
    return std::nullopt;
  }
  OpenScreen open(*root, view);
  const ShownAs& shown = *screen.shown;
  // Filling comes before showing, so the view opens with its content in place. An entry's own
  // `show` replaces the view's Show rather than adding to it.
  if (shown.fill) shown.fill(open);
  if (shown.show) {
    shown.show(open);
  } else if (view != nullptr) {
    view->Show();
  }
  Settle();
  return open;
}

std::string ScreenBench::Reach(const ScreenCase& screen, OpenScreen& open, std::size_t page) {
  // Pages count from 1, so page 1 is pages[0]. Page 0 or one past the last makes at() throw.
  const Page& next = screen.shown->pages.at(page - 1);
  std::string problem = next.reach(open);
  Settle();
  return problem.empty() ? problem : next.name + ": " + problem;
}

void ScreenBench::Close(OpenScreen& open) {
  if (platform::SceneObject* root = open.Root()) {
    // The table's owners clear its views, which ends their screen listening; the table's Clear
    // also gives its instance back.
    if (auto* table = root->GetComponent<views::TableView>()) table->Clear();
  }
  // The root is fetched anew after each Clear, because a Clear may already have given the instance
  // back; a null root then skips the second release.
  if (platform::SceneObject* root = open.Root()) {
    if (auto* skin = root->GetComponent<views::PlayerDeckSkinView>()) skin->Clear();
  }
  if (platform::SceneObject* root = open.Root()) {
    if (auto* view = root->GetComponent<app::views::MonoUiView>()) {
      view->Release();
    } else {
      platform::AssetLoader::Instance().ReleaseInstance(*root);
    }
  }
  platform::Engine::Instance().Step(1.0 / 60.0);
}

void ScreenBench::Settle() {
  // A second and a half: the longest opening, slide and page animation of the screens ends in it.
  for (int i = 0; i < 90; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
}

namespace {

// Picture buttons: the picture is itself what the button is about, so it needs no caption. By the
// end of the path below the prefab's root (as ListedFor), and why.
const std::map<std::string, std::string>& PictureButtons() {
  // Static because ListedFor returns pointers into it. Both entries are needed: a path ending in
  // "/ProfileHolder/ProfileButton" does not end in "/ProfileHolder".
  static const std::map<std::string, std::string> pictures = {
      {"/ProfileHolder/ProfileButton", "a seat's avatar: the player's picture opens the player's profile"},
      {"/ProfileHolder", "a seat's avatar: the player's picture opens the player's profile"},
  };
  return pictures;
}

// Listed by rule rather than one by one, with the reason; empty for a button that needs a caption.
std::string PictureByRule(const std::string& path, platform::SceneObject& object) {
  if (const std::string* listed = ListedFor(PictureButtons(), path)) return *listed;
  const std::string& name = object.Name();
  if (name.starts_with("Emoji")) return "a chat emoji: the picture is the message";
  // Matches the start or end of the name, case included, so "SelectTableCard" is exempt by its
  // ending.
  if (name.starts_with("Card") || name.ends_with("Card")) return "a card: the card's face is what it shows";
  // A backdrop over the whole screen that closes its screen on a tap beside its panel.
  if (screen_checks::NotCoveringTheScreen(object).empty())
    return "a backdrop: a tap beside the panel closes it";
  return {};
}

bool IsToggle(const app::ButtonBase& button) {
  return dynamic_cast<const app::UiToggleSpriteButton*>(&button) != nullptr ||
         dynamic_cast<const app::SpriteToggleSpriteButton*>(&button) != nullptr;
}

}  // namespace

// Works from one draw list for both passes, so the texts and the buttons are judged on the same
// frame. Call it after the screen has settled.
std::vector<std::string> CaptionProblemsOf(platform::SceneObject& root, const std::string& where,
                                           std::size_t& checked) {
  std::vector<std::string> problems;
  const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
  std::vector<screen_checks::DrawnText> texts;
  for (const screen_checks::DrawnText& text : screen_checks::DrawnTexts(items)) {
    if (!screen_checks::IsBelow(text.label->GetSceneObject(), root)) continue;
    // A text that reads as a name from the code is reported and still kept as a possible caption
    // for the second pass.
    texts.push_back(text);
    if (screen_checks::IsIdentifier(text.label->Text()))
      problems.push_back(fmt::format("{0}: {1} reads \"{2}\", a name from the code", where,
                                     screen_checks::PathOf(text.label->GetSceneObject()),
                                     text.label->Text()));
  }
  for (app::ButtonBase* button : ButtonsBelow(root)) {
    platform::SceneObject& object = button->GetSceneObject();
    if (!IsShown(object) || !screen_checks::TapProblem(object).empty()) continue;
    // Adds to the caller's count without resetting it, so it can run over many screens. Picture
    // buttons count too, as they are exempted only afterwards.
    ++checked;
    const std::string path = PathBelow(object, root);
    if (!PictureByRule(path, object).empty()) continue;
    if (std::string problem = screen_checks::CaptionProblem(object, texts, IsToggle(*button));
        !problem.empty())
      problems.push_back(fmt::format("{0}: {1}", where, problem));
  }
  return problems;
}

}  // namespace kavrik::client::testing
