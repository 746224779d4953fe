#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

void AddPages17To20(TutorialPageTable& table) { (void)table; }

}  // namespace kavrik::tutorial::pages
