// MonoViewFactory: the game's ViewFactory over the scene assets. Each operation loads its view's
// asset through the view loader (app/views/scene_view_factory.h names the asset and the component
// of every operation), and delivers a new, initialised instance at the scene's root that the
// caller owns; a failed load faults the task. Constructing one makes it ViewFactory::Instance().
// Views whose classes come with the tutorial and practice screens (the tutorial's remote deck,
// the practice variant's table, hand and dark layer) fault their task until those screens are in
// the build. Main thread only.
#pragma once

#include "game/factories/view_factory.h"

namespace kavrik::views {

class MonoViewFactory final : public game::factories::ViewFactory {
 public:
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
};

}  // namespace kavrik::views
