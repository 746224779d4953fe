#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

void AddPages24To26(TutorialPageTable& table) { (void)table; }

}  // namespace kavrik::tutorial::pages
