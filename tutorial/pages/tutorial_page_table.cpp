#include "tutorial/pages/tutorial_page_table.h"

namespace kavrik::tutorial::pages {

const TutorialPageTable& TutorialPages() {
  static const TutorialPageTable table;
  return table;
}

}  // namespace kavrik::tutorial::pages
