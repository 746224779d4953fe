// MonoViewFactory: the game's ViewFactory over the scene assets. Each operation loads its view's
// asset through the view loader (app/views/scene_view_factory.h names the asset and the component
// of every operation), and delivers a new, initialised instance at the scene's root that the
// caller owns; a failed load faults the task. Constructing one makes it ViewFactory::Instance().
// The tutorial's remote deck comes with the tutorial, which stands above the table views: the
// tutorial sets its loader with SetTutorialDeckViewLoader when it registers its views; until then
// (and after it is set empty) CreateTutorialDeckView faults its task. The coached practice
// table's table, hand and dark overlay are views/practice's. Main thread only.
#pragma once

#include <functional>

#include "game/factories/view_factory.h"

namespace kavrik::views {

class MonoViewFactory final : public game::factories::ViewFactory {
 public:
  using TutorialDeckViewLoader = std::function<platform::Task<game::tables::IBasicTutorialRemoteDeckView*>()>;
  static void SetTutorialDeckViewLoader(TutorialDeckViewLoader loader) {
    tutorialDeckViewLoader_ = std::move(loader);
  }

  platform::Task<game::tables::ITableView*> CreateTableView() override;
  platform::Task<game::tables::ITableView*> CreateTableViewForTutorial() override;
  platform::Task<game::tables::IDeckView*> CreateDeckView() override;
  platform::Task<game::tables::IPlayerDeckView*> CreatePlayerDeckView() override;
  platform::Task<game::tables::IPlayerDeckSkinView*> CreatePlayerDeckSkinView() override;
  platform::Task<game::tables::IPlayerDeckView*> CreateTutorialPlayerDeckView() override;
  platform::Task<game::tables::IBasicTutorialRemoteDeckView*> CreateTutorialDeckView() override;
  platform::Task<game::tables::IJackpotView*> CreateJackpotView() override;
  platform::Task<game::tables::IHandView*> CreateHand() override;
  platform::Task<game::tables::IVariantPracticeGameTableView*> CreateVariantPracticeGameTableView() override;
  platform::Task<game::tables::IVariantPracticeGamePlayerDeckView*> CreateVariantPracticeGamePlayerDeckView()
      override;
  platform::Task<game::tables::IDarkView*> CreateVariantPracticeGameDarkView() override;

 private:
  inline static TutorialDeckViewLoader tutorialDeckViewLoader_;
};

}  // namespace kavrik::views
