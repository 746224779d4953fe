/*
 * Builds the tutorial's page table once, on the first call, by passing one row list through the
 * page groups in page order; later calls return that same table.
 */
#include "tutorial/pages/tutorial_page_table.h"

#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

const TutorialPageTable& TutorialPages() {
  static const TutorialPageTable table = [] {
    TutorialPageTable rows;
    AddPages1To3(rows);
    AddPages4To7(rows);
    AddPages8To9(rows);
    AddPages10To13(rows);
    AddPages14To16(rows);
    AddPages17To20(rows);
    AddPages21To23(rows);
    AddPages24To26(rows);
    return rows;
  }();
  return table;
}

}  // namespace kavrik::tutorial::pages
