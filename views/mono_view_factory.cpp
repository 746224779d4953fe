/*
 * Opens the table's scene views by pairing, for each operation, the interface the caller receives
 * with the concrete component class behind it, and hands that pair to one shared loader. No method
 * waits for a load or keeps its result; the loader's task goes back to the caller as it is. The
 * tutorial's remote deck takes another path: a loader held in a static member, with an already
 * faulted task as the fallback.
 */
#include "views/mono_view_factory.h"

#include <stdexcept>
#include <string>

#include "app/views/scene_view_factory.h"
#include "views/jackpot/jackpot_view.h"
#include "views/practice/practice_views.h"
#include "views/seats/hand_view.h"
#include "views/seats/player_deck_skin_view.h"
#include "views/seats/player_deck_view.h"
#include "views/seats/remote_deck_view.h"
#include "views/table/table_view.h"

namespace kavrik::views {

namespace {

using app::views::LoadSceneView;
using Op = app::views::SceneViewOperation;
namespace tables = game::tables;

// The failure travels inside the returned task instead of being thrown here, so a caller handles
// an absent tutorial the same way as a failed load.
template <typename T>
platform::Task<T*> NotInThisBuild(Op operation) {
  const std::string message =
      "[MonoViewFactory]::" + std::string(app::views::SceneViewEntryOf(operation).operationName) +
      ": the tutorial's views are not in this build";
  return platform::Task<T*>::FromException(std::make_exception_ptr(std::runtime_error(message)));
}

}  // namespace

platform::Task<tables::ITableView*> MonoViewFactory::CreateTableView() {
  return LoadSceneView<tables::ITableView, TableView>(Op::CreateTableView);
}
// Loads the same component class as CreateTableView under another operation, so a change to
// TableView reaches the tutorial's table too.
platform::Task<tables::ITableView*> MonoViewFactory::CreateTableViewForTutorial() {
  return LoadSceneView<tables::ITableView, TableView>(Op::CreateTableViewForTutorial);
}
platform::Task<tables::IDeckView*> MonoViewFactory::CreateDeckView() {
  return LoadSceneView<tables::IDeckView, RemoteDeckView>(Op::CreateDeckView);
}
platform::Task<tables::IPlayerDeckView*> MonoViewFactory::CreatePlayerDeckView() {
  return LoadSceneView<tables::IPlayerDeckView, PlayerDeckView>(Op::CreatePlayerDeckView);
}
platform::Task<tables::IPlayerDeckSkinView*> MonoViewFactory::CreatePlayerDeckSkinView() {
  return LoadSceneView<tables::IPlayerDeckSkinView, PlayerDeckSkinView>(Op::CreatePlayerDeckSkinView);
}
platform::Task<tables::IPlayerDeckView*> MonoViewFactory::CreateTutorialPlayerDeckView() {
  // The tutorial's hand view is a PlayerDeckView subclass; the loader finds subclasses too.
  return LoadSceneView<tables::IPlayerDeckView, PlayerDeckView>(Op::CreateTutorialPlayerDeckView);
}
platform::Task<tables::IBasicTutorialRemoteDeckView*> MonoViewFactory::CreateTutorialDeckView() {
  // The loader is read at each call, so one registered later also serves factories that already
  // exist. The test must come first: calling an empty std::function throws std::bad_function_call
  // out of this method instead of faulting the task.
  if (tutorialDeckViewLoader_) return tutorialDeckViewLoader_();
  return NotInThisBuild<tables::IBasicTutorialRemoteDeckView>(Op::CreateTutorialDeckView);
}
platform::Task<tables::IJackpotView*> MonoViewFactory::CreateJackpotView() {
  return LoadSceneView<tables::IJackpotView, JackpotView>(Op::CreateJackpotView);
}
platform::Task<tables::IHandView*> MonoViewFactory::CreateHand() {
  return LoadSceneView<tables::IHandView, HandView>(Op::CreateHand);
}
platform::Task<tables::IVariantPracticeGameTableView*> MonoViewFactory::CreateVariantPracticeGameTableView() {
  return LoadSceneView<tables::IVariantPracticeGameTableView, VariantPracticeGameTableView>(
      Op::CreateVariantPracticeGameTableView);
}
platform::Task<tables::IVariantPracticeGamePlayerDeckView*>
MonoViewFactory::CreateVariantPracticeGamePlayerDeckView() {
  return LoadSceneView<tables::IVariantPracticeGamePlayerDeckView, VariantPracticeGamePlayerDeckView>(
      Op::CreateVariantPracticeGamePlayerDeckView);
}
platform::Task<tables::IDarkView*> MonoViewFactory::CreateVariantPracticeGameDarkView() {
  return LoadSceneView<tables::IDarkView, DarkView>(Op::CreateVariantPracticeGameDarkView);
}

}  // namespace kavrik::views
