// The page groups that fill the tutorial's page table. Each group lives in its own file
// (pages_NN_MM.h / .cpp: the page classes and the function that adds their rows) and adds one row
// per page, in page order, naming the basic page and the variant page of that row. TutorialPages()
// calls the groups in this order, so the rows come out numbered 1 to 26.
#pragma once

#include "tutorial/pages/tutorial_page_table.h"

namespace kavrik::tutorial::pages {

void AddPages1To3(TutorialPageTable& table);
void AddPages4To7(TutorialPageTable& table);
void AddPages8To9(TutorialPageTable& table);
void AddPages10To13(TutorialPageTable& table);
void AddPages14To16(TutorialPageTable& table);
void AddPages17To20(TutorialPageTable& table);
void AddPages21To23(TutorialPageTable& table);
void AddPages24To26(TutorialPageTable& table);

// A row whose two columns build these page classes, each given the holder. For pages that derive
// from TutorialPageCommand.
template <typename Basic, typename Variant = Basic>
TutorialPageRow PageRow(int page) {
  return TutorialPageRow{page,
                         [](const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder) {
                           return std::make_shared<Basic>()->SetTutorialReferencesHolder(holder);
                         },
                         [](const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder) {
                           return std::make_shared<Variant>()->SetTutorialReferencesHolder(holder);
                         }};
}

}  // namespace kavrik::tutorial::pages
