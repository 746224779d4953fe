/*
 * Routes button clicks and direct calls into one pass over the sections, which toggles containers
 * and buttons and then records the open tab.
 */
#include "app/views/widgets/tab_view.h"

#include <utility>

#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "platform/engine/scene_object.h"

namespace kavrik::app {

void TabView::SetSections(std::vector<TabSection> sections) {
  sections_ = std::move(sections);
  for (const TabSection& section : sections_) {
    if (section.spriteTabButton == nullptr) continue;
    // Copied by value: the listener can run after a later SetSections has destroyed the element
    // `section` refers to.
    const int tabIndex = section.TabIndex;
    section.spriteTabButton->AddOnClickListener([this, tabIndex] { OnTabClicked(tabIndex); });
  }
}

void TabView::OnTabClicked(int tabIndex) {
  // Filters clicks only; calling SelectTabWithIndex directly for the open tab repeats the pass and
  // raises OnSectionOpened again.
  if (currentTabSection_ && currentTabSection_->TabIndex == tabIndex) return;
  SelectTabWithIndex(tabIndex);
}

void TabView::SelectTabWithIndex(int tabIndex) {
  for (const TabSection& section : sections_) {
    const bool selected = section.TabIndex == tabIndex;
    if (section.Container != nullptr) section.Container->SetActive(selected);
    UiSpriteTabButton* button = section.spriteTabButton;
    if (button != nullptr && button->IsTabActive()) {
      if (selected) {
        button->Select();
      } else {
        button->Deselect();
      }
    }
    if (!selected) continue;
    // Stored before the event, so listeners already read the new section.
    currentTabSection_ = section;
    selectedSection_ = tabIndex;
    OnSectionOpened.Raise(section);
  }
}

}  // namespace kavrik::app
