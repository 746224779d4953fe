// The tutorial's page list: one row per page, in the order the page executor runs them, naming how
// the basic and the variant tutorial each build that page. A variant form reports the number of
// the page it replaces, so both columns of a row give pages of the same Id.
//
// A maker receives the tutorial's references holder and returns the page ready to be added (most
// pages take the holder through SetTutorialReferencesHolder; a page that speaks only through the
// big bubble may ignore it). Plain data; main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/commands/page_command.h"

namespace kavrik::tutorial::model {
class BasicTutorialReferencesHolder;
}

namespace kavrik::tutorial::pages {

using PageMaker = std::function<std::shared_ptr<game::commands::ReusableCommand>(
    const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder)>;

struct TutorialPageRow {
  int page = 0;
  PageMaker basic;
  PageMaker variant;
};

using TutorialPageTable = std::vector<TutorialPageRow>;

// The tutorial's own pages, in order: the page groups of tutorial_page_groups.h, one after another.
const TutorialPageTable& TutorialPages();

}  // namespace kavrik::tutorial::pages
