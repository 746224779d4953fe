/*
 * Holds the compile-time table that ties each scene-view operation to its view class name and
 * asset. An operation's enum value is its index in the table, so lookup needs no search, and a
 * static_assert stops the build when the rows and the enum disagree in order. LoadSceneView takes
 * only the object name from the entry; the class it loads comes from its template argument.
 */
#include "app/views/scene_view_factory.h"

#include <cstddef>

namespace kavrik::app::views {

namespace {
using Op = SceneViewOperation;

// A new operation needs an enum value, a row at the same position and a larger array size, here
// and in SceneViewEntries.
constexpr std::array<SceneViewEntry, 12> kEntries{{
    {Op::CreateTableView, "CreateTableView", "TableView", ObjectName::Table},
    {Op::CreateTableViewForTutorial, "CreateTableViewForTutorial", "TableView",
     ObjectName::BasicTutorialTable},
    {Op::CreateDeckView, "CreateDeckView", "RemoteDeckView", ObjectName::RemoteDeck},
    {Op::CreatePlayerDeckView, "CreatePlayerDeckView", "PlayerDeckView", ObjectName::PlayerDeck},
    {Op::CreatePlayerDeckSkinView, "CreatePlayerDeckSkinView", "PlayerDeckSkinView",
     ObjectName::PlayerDeckSkinView},
    {Op::CreateTutorialPlayerDeckView, "CreateTutorialPlayerDeckView", "BasicTutorialPlayerDeckView",
     ObjectName::BasicTutorialPlayerDeck},
    {Op::CreateTutorialDeckView, "CreateTutorialDeckView", "BasicTutorialRemoteDeckView",
     ObjectName::BasicTutorialRemoteDeck},
    {Op::CreateJackpotView, "CreateJackpotView", "JackpotView", ObjectName::Jackpot},
    {Op::CreateHand, "CreateHand", "HandView", ObjectName::Hand},
    {Op::CreateVariantPracticeGameTableView, "CreateVariantPracticeGameTableView",
     "VariantPracticeGameTableView", ObjectName::VariantPracticeGameTable},
    {Op::CreateVariantPracticeGamePlayerDeckView, "CreateVariantPracticeGamePlayerDeckView",
     "VariantPracticeGamePlayerDeckView", ObjectName::VariantPracticeGamePlayerDeck},
    {Op::CreateVariantPracticeGameDarkView, "CreateVariantPracticeGameDarkView", "DarkView",
     ObjectName::VariantPracticeGameDarkView},
}};

// Swapping the rows of CreateJackpotView (7) and CreateHand (8), for example, fails at i = 7. A
// size raised without a row fails too, since the empty last entry holds operation 0.
constexpr bool InSlotOrder() {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    if (static_cast<std::size_t>(kEntries[i].operation) != i) return false;
  }
  return true;
}
static_assert(InSlotOrder(), "entries are indexed by operation");
}  // namespace

const std::array<SceneViewEntry, 12>& SceneViewEntries() { return kEntries; }

// A value past the last row makes at() throw std::out_of_range; inside LoadSceneView that faults
// the task.
const SceneViewEntry& SceneViewEntryOf(SceneViewOperation operation) {
  return kEntries.at(static_cast<std::size_t>(operation));
}

}  // namespace kavrik::app::views
