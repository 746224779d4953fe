// TabView: a row of tabs, each showing its own section. Selecting a tab shows its container,
// selects its button (while the tab is active), hides every other section and deselects its
// button, and raises OnSectionOpened. Clicking the tab that is already open does nothing. At
// Start the tab `selectedSection` opens.
//
// Sections (their containers and buttons) are set by the view's prefab with SetSections and must
// outlive the view. Owned by its scene object; main thread only.
#pragma once

#include <optional>
#include <vector>

#include "core/util/event.h"
#include "platform/engine/component.h"

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::app {

class UiSpriteTabButton;

struct TabSection {
  int TabIndex = 0;
  platform::SceneObject* Container = nullptr;
  UiSpriteTabButton* spriteTabButton = nullptr;
};

class TabView : public platform::Component {
 public:
  // Wires each section's button to open its section.
  void SetSections(std::vector<TabSection> sections);
  void SetSelectedSection(int tabIndex) { selectedSection_ = tabIndex; }
  int SelectedSection() const { return selectedSection_; }
  void SelectTabWithIndex(int tabIndex);
  // The open section, if any.
  std::optional<TabSection> CurrentTabSection() const { return currentTabSection_; }

  core::Event<const TabSection&> OnSectionOpened;

 protected:
  void Start() override { SelectTabWithIndex(selectedSection_); }

 private:
  void OnTabClicked(int tabIndex);

  std::vector<TabSection> sections_;
  int selectedSection_ = 0;
  std::optional<TabSection> currentTabSection_;
};

}  // namespace kavrik::app
