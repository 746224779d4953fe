#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

void AddPages21To23(TutorialPageTable& table) { (void)table; }

}  // namespace kavrik::tutorial::pages
