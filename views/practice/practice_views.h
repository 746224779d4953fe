// The coached practice table's views: the online table's views with the coaching's additions.
//
// - VariantPracticeGameUiView: the game screen's button bar that also tells where its options
//   button is (the coaching points at it) and forwards the skip buttons to the coached game's
//   controller. Only a coached game controller is kept for them; any other kind is logged, and the
//   bar still works as the ordinary one.
// - VariantPracticeGamePlayerUiView: a seat HUD whose invite and sit holders are never switched
//   (a practice table has no free seats to offer).
// - VariantPracticeGameTableView: the ordinary table, as the kind the coached assembly asks for.
// - VariantPracticeGamePlayerDeckView: my hand, which bounces the cards the server recommends
//   changing (one queued command starts every bounce and then tells the game events hub), points
//   the pointing hand at the last of them on request, and stops a card's bounce when the player
//   moves it to or from its selected place. An empty recommendation changes nothing.
// - DarkView: the overlay that dims the table at the end of the practice; its close button runs
//   the one action last set, or nothing.
//
// Scene parts are set by the prefab builders (practice_view_assets.h). Components owned by their
// scene object; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/factories/view_factory.h"
#include "game/model/basic_game_controller.h"
#include "game/tables/basic_game_ui_view.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/seats/player_deck_view.h"
#include "views/seats/player_ui_view.h"
#include "views/table/table_view.h"

namespace kavrik::views {

class VariantPracticeGameUiView final : public BasicGameUiView,
                                        public game::tables::IVariantPracticeGameUiView {
 public:
  // Scene parts.
  platform::Transform* tfButtonOptionMenu = nullptr;

  using BasicGameUiView::SetController;
  void SetController(std::weak_ptr<app::controllers::IController> controller) override;
  // The options button's world position; the origin when the asset has none.
  platform::Vector3 GetButtonOptionMenuPosition() const override;

  // Bound to the skip buttons.
  void OnPressedShowSkipButton();
  void OnPressedHideSkipButton();

 private:
  std::weak_ptr<game::model::IVariantPracticeGameController> variantPracticeGameController_;
};

class VariantPracticeGamePlayerUiView final : public PlayerUiView {
 public:
  void ActiveHolder() override {}
  void DeActiveHolder() override {}
};

class VariantPracticeGameTableView final : public TableView,
                                           public game::tables::IVariantPracticeGameTableView {};

class VariantPracticeGamePlayerDeckView final : public PlayerDeckView,
                                                public game::tables::IVariantPracticeGamePlayerDeckView {
 public:
  static constexpr float kHandScale = 0.82f;

  void ShowRecommendedCards(const std::vector<game::model::Card>& recommendedCards) override;
  void ShowHandOnRecommendedCards() override;
  void HideHandOnRecommendedCards() override;
  void OnStartedPositionSelectedCardCommand(CardView* cardView) override;

  // The last non-empty recommendation, or none yet.
  const std::optional<std::vector<game::model::Card>>& RecommendedCards() const { return recommendedCards_; }

 private:
  std::optional<std::vector<game::model::Card>> recommendedCards_;
};

class DarkView final : public app::views::MonoView, public game::tables::IDarkView {
 public:
  void Show() override;
  void Hide() override;
  void Clear() override;
  // Replaces the action set before.
  void SetOnClose(std::function<void()> onClose) override { RegisterForCloseButton(std::move(onClose)); }
  void RegisterForCloseButton(std::function<void()> onClose) { onClosePressed_ = std::move(onClose); }
  // Bound to the overlay's close button.
  void OnCloseButtonPressed();

 private:
  std::function<void()> onClosePressed_;
};

}  // namespace kavrik::views
