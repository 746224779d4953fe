// Every screen the running client can show, as a player meets it: each placement of the UI view
// factory opened through the factory onto its own canvas, layer and order (a view filled the way
// its controller fills it, then shown), and every other registered prefab made where the client
// makes it; then each of its further pages, tabs and states reached the way a player reaches them,
// by a tap on the button that shows them where the view itself answers the tap, or by the view
// operation its controller calls when the answer it waits for arrives.
//
// A screen's buttons that no page of it shows are named with the reason (ShownAs::unreached), so
// a test over these cases sees every button of every prefab or says why it cannot.
//
// For the client tests after the real start-up; main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/i_ui_view.h"
#include "app/views/ui_view_factory.h"
#include "app/views/widgets/buttons/button_base.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::client::testing {

// One instance of a prefab where the client put it.
class OpenScreen {
 public:
  OpenScreen(platform::SceneObject& root, app::views::IUiView* view) : root_(&root), view_(view) {}

  platform::SceneObject* Root() const { return root_.Get(); }
  app::views::IUiView* View() const { return view_; }
  template <typename T>
  T* As() const {
    return dynamic_cast<T*>(view_);
  }
  // The first shown object below the root, depth first, named `name` or, for a `name` with a "/",
  // whose path ends with it ("AccountDetailView/Holder/CloseButton"); null when none is shown.
  platform::SceneObject* Find(std::string_view name) const;
  // Taps the shown button `name` where the player sees it: empty when the tap went in, otherwise
  // what stopped it (no such button shown, off the screen, covered).
  std::string Tap(std::string_view name) const;

 private:
  platform::ObjectRef<platform::SceneObject> root_;
  app::views::IUiView* view_;
};

// Reaches a page from the one before; empty when it got there, otherwise what went wrong.
using Reach = std::function<std::string(OpenScreen&)>;

struct Page {
  std::string name;
  Reach reach;
};

// How a player meets one prefab.
struct ShownAs {
  // Set for a part that only another prefab makes (a list's item): who makes it, and checks it.
  std::string madeBy;
  // Its backdrop or modal dimmer covers the whole screen.
  bool coversScreen = false;
  // What its controller writes into it before it shows it.
  std::function<void(OpenScreen&)> fill;
  // How its controller shows it; none: the view's own Show.
  std::function<void(OpenScreen&)> show;
  // The further pages, each reached from the one before it.
  std::vector<Page> pages;
  // Buttons that no page shows, and why a player never meets them on this screen: by the end of
  // their path below the root (see ListedFor).
  std::map<std::string, std::string> unreached;
};

// The reason `listed` gives for the button at `path`: the entry whose key (a path starting with
// "/") ends `path`, so that a frame laid out above the button (the SafeArea) keeps the entry
// valid; null when none does.
const std::string* ListedFor(const std::map<std::string, std::string>& listed, const std::string& path);

struct ScreenCase {
  // The placement's operation, or the prefab's key.
  std::string name;
  std::string key;
  std::optional<app::views::UiViewOperation> placement;
  const ShownAs* shown = nullptr;
};

// Every placement of the factory, then every other registered prefab, in key order. A placement
// whose view the client registers no prefab for has an empty key.
std::vector<ScreenCase> ScreenCases();
// Why the client registers no prefab for a placement's view; empty for one it does register.
std::string WhyNoPrefab(const ScreenCase& screen);

// The table of how a player meets each prefab, by key (shown_as_table.cpp); a prefab with nothing
// to fill and one page has the empty entry.
const ShownAs& ShownAsFor(const std::string& key);
// Why the client registers no prefab for `name`; empty for a view it registers.
std::string NoPrefabReason(app::views::UiViewName name);

// Shown as a player sees it: active, with an area on the screen, not faded out and not on a
// carousel's panel out of view.
bool IsShown(const platform::SceneObject& object);
// Every button below `root`, shown or not.
std::vector<app::ButtonBase*> ButtonsBelow(platform::SceneObject& root);
// The path of `object` below `root`: "/" for the root itself.
std::string PathBelow(const platform::SceneObject& object, const platform::SceneObject& root);

// What a player reads wrong on the screen `root` as it is drawn now, one line each, starting with
// `where`: each shown button that takes a touch at its centre and shows no caption (the drawn
// glyphs of a text inside its rectangle; a toggle's beside it), unless a picture button whose
// picture is what it is about (a seat's avatar, a chat emoji, a card, a backdrop that closes its
// screen); each shown text that is a name from the code. `checked` counts the buttons looked at.
std::vector<std::string> CaptionProblemsOf(platform::SceneObject& root, const std::string& where,
                                           std::size_t& checked);

// Opens the screens of ScreenCases on the running client. `stepUntil` steps frames until its
// condition holds or its wait runs out.
class ScreenBench {
 public:
  using StepUntil = std::function<bool(const std::function<bool()>&)>;
  explicit ScreenBench(StepUntil stepUntil) : stepUntil_(std::move(stepUntil)) {}

  // Made, filled and shown as the client does it, its opening animation played out; none (with a
  // failure) when it could not be made.
  std::optional<OpenScreen> Open(const ScreenCase& screen);
  // Reaches page `page` (1 for the first of ShownAs::pages) from the page before it; empty when it
  // got there, otherwise the page and what went wrong.
  std::string Reach(const ScreenCase& screen, OpenScreen& open, std::size_t page);
  // Given back as its controller gives it back.
  void Close(OpenScreen& open);
  // The frames an animation of the screens takes to come to rest.
  void Settle();

 private:
  StepUntil stepUntil_;
};

}  // namespace kavrik::client::testing
