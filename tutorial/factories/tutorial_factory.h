// The tutorial's factories: they load every view of the offline tutorial at once, build the
// eight-seat offline table over them, pack views and models into one references holder, create
// the tutorial screen's controller, open it and only then hand it to the caller.
//
// BasicTutorialFactory serves the default first-game funnel, VariantTutorialFactory the two
// variant funnels; they differ only in which overlay, seat views, tutor bubbles, stand-or-discard
// controller and tutorial controller they ask for (TutorialFactoryTraits). The game funnels reach
// them through RegisterTutorialFactories (the funnels sit below the tutorial).
//
// Seat order is the same everywhere: table position 0 is the player (deck 0, seat view 0), table
// positions 1 to 7 the remote decks with seat views 1 to 7.
//
// A load or build that fails is logged at Error; no controller is made, onCreated is never called
// and the failure callback (GameFactoryBase::SetOnFailed) runs, so the lobby can uncover its
// screen. The views that did load are released.
//
// One factory serves one tutorial and must be held by shared_ptr (it keeps itself alive while it
// loads). Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/views/ui_view_factory.h"
#include "game/factories/game_factories.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/views/tutorial_ui_views.h"

namespace kavrik::tutorial::factories {

struct TutorialFactoryTraits {
  std::string_view logName;
  app::views::UiViewOperation overlay;
  app::views::UiViewOperation seatView;
  app::views::UiViewOperation smallBubble;
  app::views::UiViewOperation bigBubble;
  // The variant's stand-or-discard controller and tutorial controller.
  bool variantControllers = false;

  static const TutorialFactoryTraits& Basic();
  static const TutorialFactoryTraits& Variant();
};

class TutorialFactory : public game::factories::GameFactoryBase,
                        public std::enable_shared_from_this<TutorialFactory> {
 public:
  // The seats built: one player deck and seven remote decks.
  static constexpr int DeckCount = 8;

  void CreateGameController(std::shared_ptr<game::model::IGameResultListener> gameResultListener,
                            OnCreated onCreated) override;
  platform::Task<game::tables::IPlayerUiView*> CreatePlayerView() override;

  // Starts every view load before awaiting them together, then hands the views to each other.
  platform::Task<void> LoadViews();
  // Awaits LoadViews, then builds the offline model; the result is the references holder.
  platform::Task<std::shared_ptr<model::BasicTutorialReferencesHolder>> CreateBasicTutorial();

  const TutorialFactoryTraits& Traits() const { return traits_; }
  // What the factory built (for tests).
  const std::shared_ptr<controllers::ITutorialController>& TutorialController() const {
    return tutorialController_;
  }
  views::IBasicTutorialUiView* BasicTutorialUiView() const { return basicTutorialUiView_; }
  const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& PlayerViews() const {
    return playerViews_;
  }
  const std::vector<std::shared_ptr<game::tables::IBasicTutorialRemoteDeckView>>& RemoteDeckViews() const {
    return remoteDeckViews_;
  }
  const std::shared_ptr<game::tables::IPlayerDeckView>& PlayerDeckView() const { return playerDeckView_; }
  const std::shared_ptr<game::tables::IPlayerDeckSkinView>& PlayerDeckSkinView() const {
    return playerDeckSkinView_;
  }
  const std::shared_ptr<game::tables::ITableView>& TableView() const { return tableView_; }
  const std::shared_ptr<game::tables::IJackpotView>& JackpotView() const { return jackpotView_; }
  const std::shared_ptr<views::ISmallWomanUiView>& SmallWomanBubble() const {
    return smallWomanBubbleUiView_;
  }
  const std::shared_ptr<views::IBigWomanBubbleUiView>& BigWomanBubble() const {
    return bigWomanBubbleUiView_;
  }
  const std::shared_ptr<game::tables::IHandView>& HandView() const { return handView_; }
  // The holder it built, while the tutorial holds it.
  std::shared_ptr<model::BasicTutorialReferencesHolder> Holder() const { return referencesHolder_.lock(); }

 protected:
  explicit TutorialFactory(const TutorialFactoryTraits& traits) : traits_(traits) {}

 private:
  std::shared_ptr<model::BasicTutorialReferencesHolder> BuildModel();
  void OnTutorialCreated(const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder,
                         std::shared_ptr<game::model::IGameResultListener> gameResultListener,
                         OnCreated onCreated);
  std::shared_ptr<controllers::ITutorialController> MakeController(
      std::shared_ptr<model::BasicTutorialReferencesHolder> holder) const;

  const TutorialFactoryTraits& traits_;
  std::shared_ptr<controllers::ITutorialController> tutorialController_;
  views::IBasicTutorialUiView* basicTutorialUiView_ = nullptr;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> playerViews_;
  std::vector<std::shared_ptr<game::tables::IBasicTutorialRemoteDeckView>> remoteDeckViews_;
  std::shared_ptr<game::tables::IPlayerDeckView> playerDeckView_;
  std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView_;
  std::shared_ptr<game::tables::ITableView> tableView_;
  std::shared_ptr<game::tables::IJackpotView> jackpotView_;
  std::shared_ptr<views::ISmallWomanUiView> smallWomanBubbleUiView_;
  std::shared_ptr<views::IBigWomanBubbleUiView> bigWomanBubbleUiView_;
  std::shared_ptr<game::tables::IHandView> handView_;
  std::weak_ptr<model::BasicTutorialReferencesHolder> referencesHolder_;
};

class BasicTutorialFactory final : public TutorialFactory {
 public:
  BasicTutorialFactory() : TutorialFactory(TutorialFactoryTraits::Basic()) {}
};

class VariantTutorialFactory final : public TutorialFactory {
 public:
  VariantTutorialFactory() : TutorialFactory(TutorialFactoryTraits::Variant()) {}
};

// Lets the game funnels hand out these factories: the default funnel a BasicTutorialFactory, the
// variant funnels a VariantTutorialFactory, a new one on every GetTutorial. Called once at start-up
// by the composition root.
void RegisterTutorialFactories();

}  // namespace kavrik::tutorial::factories
