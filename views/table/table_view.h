// TableView: the middle of the table, the scene view behind ITableView and ITableStatus. It places
// the seat deck views (world) and HUDs (screen units from the centre) on the seven seat points
// and parks the spare view of table position 7 at HidePosition; flies thrown cards to their
// landing poses round the trump point and hands tricks to the winning seat; moves the dealer
// button; shows the trump suit, its reveal and glow; writes ante, pot and pot title; runs the
// round-start count-down; flies the table's chips (MoveChipsCommand, executed at once, not
// queued); and hands its animator and tween animations to TableAnimationController and its status
// line to TableStatusTextController, components beside it.
//
// Landing of seat p: the trump point's up vector turned about its forward axis by
// p x (-360 / 7) + 180 degrees, times 1.25, from the trump point; the card looks along the forward
// axis with its up towards the centre (seat 0: from seat point 0's (0, y, z); others: from the
// reference points round the centre).
//
// A win-amount animation for a seat without a HUD logs an Error and runs its completion at once,
// as the chip flights do, so no caller waits for ever.
//
// The table's clip cues (HandleTrumpCardAnimationFinished, HandlePlayJackpotShakeAnimation,
// HandledShowsJackpotAceParticle) are methods registered under those names. Owned by its scene
// object; the factories hand it out as a shared pointer that does not own it, and Clear releases
// the scene object. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/screen_listeners.h"
#include "app/views/mono_view.h"
#include "core/util/event.h"
#include "game/commands/card_transform.h"
#include "game/model/constants.h"
#include "game/model/hand_profile.h"
#include "game/tables/table_view.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "views/cards/card_view.h"
#include "views/table/table_animation_controller.h"
#include "views/table/table_status_text_controller.h"

namespace kavrik::views {

struct TrumpPair {
  game::model::CardType CardType = game::model::CardType::None;
  std::shared_ptr<const platform::Sprite> Sprite;
  std::shared_ptr<const platform::Sprite> SpriteGlow;
};

struct TrumpIconColor {
  platform::Color InnerColor;
  platform::Color OuterColor;
};

struct TrumpTableAnimationData {
  platform::EaseFunction GlowCurve;
  float Duration = 1.0f;
};

// What the scene gives the table view.
struct TableViewParts {
  platform::TextLabel* anteText = nullptr;
  platform::TextLabel* potText = nullptr;
  platform::TextLabel* potTitleText = nullptr;
  platform::Transform* dealerTm = nullptr;
  std::vector<platform::Transform*> tablePositions;
  std::vector<platform::Transform*> dealerPositions;
  platform::Transform* trumpCardTm = nullptr;
  std::vector<TrumpPair> trumpPairs;
  platform::SpriteRenderer* trumpIcon = nullptr;
  platform::SpriteRenderer* trumpGlowIcon = nullptr;
  platform::SpriteRenderer* animatedTrumpIcon = nullptr;
  platform::SpriteRenderer* jackpotAsIcon = nullptr;
  std::shared_ptr<const platform::Sprite> jackpotAsIconBlack;
  std::shared_ptr<const platform::Sprite> jackpotAsIconRed;
  std::shared_ptr<const game::model::HandProfile> handProfile;
  TableAnimationController* animationController = nullptr;
  TableStatusTextController* tableStatusTextController = nullptr;
  platform::SpriteRenderer* trumpGlowSpriteRenderer = nullptr;
  TrumpTableAnimationData trumpTableAnimationData;
  platform::TextLabel* trumpIconText = nullptr;
  TrumpIconColor blackColor;
  TrumpIconColor redColor;
  platform::Transform* potHoleTransformForChipAnimation = nullptr;
  std::vector<platform::Transform*> deckTransformsForChipAnimation;
};

class TableView : public app::views::MonoView,
                  public virtual game::tables::ITableView,
                  public app::screens::IScreenResolutionListener,
                  public app::screens::IScreenPtoUListener {
 public:
  using Action = game::tables::ITableView::Action;
  using TableStatus = game::tables::TableStatus;

  static constexpr const char* DotSuffix = ".";
  static constexpr int CountDownTextShowingValue = 10;
  static constexpr int RealCountDeckViews = game::model::Constants::RealCountDecks;
  static constexpr int RealCountPlayerUiViews = game::model::Constants::RealCountDecks;
  static constexpr platform::Vector3 HidePosition{9999.0f, 9999.0f, 9999.0f};

  // Scene set-up (the prefab's builder).
  void SetParts(TableViewParts parts) { parts_ = std::move(parts); }
  const TableViewParts& Parts() const { return parts_; }

  void Initialize() override;

  // ITableView, in slot order.
  void Clear() override;
  void SetPlayerViews(const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& playerViews) override;
  void SetJackpotView(std::shared_ptr<game::tables::IJackpotView> jackpotView) override;
  void SetDeckViews(const std::vector<std::shared_ptr<game::tables::IDeckView>>& deckViews) override;
  void SetWaiting() override;
  void SetCountDown(std::shared_ptr<app::util::Timer> countDownDurationTimer) override;
  void SetAnte(std::int64_t ante) override;
  void SetPot(std::int64_t pot) override;
  void SetDealerPosition(int position, bool force) override;
  void UpdateDealerPosition(int position) override;
  void SetWinnerCard(int winnerCardId) override;
  void TricksAddedToDeck(int deckIndex, const std::vector<game::model::Card>& cardsForTrick) override;
  void ResetState() override;
  void PlayEndTrumpIconAnimation() override;
  void HideDealerIcon() override;
  void SetTrump(game::model::CardType cardType) override;
  void SetForceTrump(game::model::CardType cardType) override;
  void ShowFoldCarOpenLogAnimation(bool disableText) override;
  void ShowTrumpCardAnimation(int winnerPlayerPosition, bool dealerWonJackpot, bool winnerPlayerOpponent,
                              bool showGlow) override;
  core::Event<int>& RoundCountDown() override { return roundCountDown_; }
  void ShowPotLimitOpenHoleAnimation(Action onCompleted) override;
  void ShowPotLimitCloseHoleAnimationForWinner(Action onCompleted) override;
  void ShowPotLimitCloseHoleAnimationForKavrik(Action onCompleted) override;
  void PlayChipAnimationDeckToPotHole(int deckIndex, std::int64_t currentChips, int chipCount,
                                      Action onCompleted) override;
  void PlayChipAnimationPotHoleToDeck(int deckIndex, Action onCompleted) override;
  void PlayChipAnimationJackpotToDeck(int deckIndex, Action onCompleted) override;
  void PlayChipAnimationPotHoleToJackpot(game::model::JackpotStatus jackpotStatus,
                                         Action onCompleted) override;
  void PlayPotLimitWinTextAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) override;
  void PlayWinChipsAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) override;
  game::tables::PlayerGameState GetPlayerGameState(int deckIndex) const override;
  bool HasWinnerPlayer() const override;
  bool HasNonePlayer() const override;
  void PlayPotLimitBackgroundAnimation(Action onCompleted) override;
  void StopPotLimitBackgroundAnimation() override;
  void SetPotTitle(game::tables::PotTitle potTitle) override;
  std::shared_ptr<game::tables::IPlayerUiView> GetPlayerUiView(int deckIndex) const override;
  void UpdateViewsPosition() override;
  void SetPlayerUiViewHolders(bool isMyPlayerSitting) override;
  void SetMiddleDeck(const game::tables::MiddleDeckCards& middleDeckWithClientPos, int winnerCardId) override;
  TableStatus GetTableStatus() const override { return tableStatus_; }
  platform::Vector3 GetPlayerUiViewPosition(int index) const override;
  void DisableWaitingOpponentText() override { disableWaiting_ = true; }
  void EnableStatusText() override;
  void DisableStatusText() override;
  void StopWaitingAnimation() override;
  void StopNewRoundAnimation() override;
  void ShowEndTrumpGlow() override;
  void ShowTrumpGlowAnimation(bool commandEnable) override;

  // ITableStatus.
  void ShowStatusText(TableStatus status, bool dotAnimation, std::int64_t amount,
                      float autoCloseTime) override;
  void HideStatusText() override;

  // The screen listeners.
  void OnScreenResolutionChanged(int screenWidth, int screenHeight) override;
  void OnUnsubscribed() override { unsubscribed_ = true; }
  // A view destroyed without Clear (its scene unloaded under it) must not stay a listener: the
  // handler would call into freed memory at the next screen change.
  void OnDestroy() override { StopListeningToTheScreen(); }
  // Also places the HUDs again: the screen handler tells the ratio after the resolution, so the
  // placing at a resolution change used the ratio of the screen before.
  void OnScreenPixelToUnitRatioChanged(float pixelToUnitRatio) override;

  // Called by the seat deck views and the trump reveal.
  void ThrowCardView(CardView* cardView, const game::tables::IDeckView& deckView);
  game::commands::CardTransform GetTrumpCardTransform() const;
  void HideTrumpIcon();
  void ForceHideDealerIcon();
  void PlayFoldOpenLogoAnimation();

  // The clip cues.
  void HandleTrumpCardAnimationFinished();
  void HandlePlayJackpotShakeAnimation();
  void HandledShowsJackpotAceParticle();

  const std::vector<platform::Transform*>& GetTablePositions() const { return parts_.tablePositions; }
  // The seat HUDs and the jackpot the table was given (for the effects placed on its prefab).
  const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& GetPlayerViews() const {
    return playerViews_;
  }
  const std::shared_ptr<game::tables::IJackpotView>& GetJackpotView() const { return jackpotView_; }
  platform::Quaternion GetTrumpCardRotation() const;
  const std::vector<CardView*>& GetCardViews() const { return cardViews_; }

  // The landing pose of a card thrown from seat `position`.
  platform::Vector3 LandingPosition(int position) const;
  platform::Quaternion LandingRotation(int position) const;

 private:
  void StopListeningToTheScreen();
  template <typename View, typename Place>
  void UpdatePositions(const std::vector<std::shared_ptr<View>>& views, Place place, const char* debugLine);
  void UpdateDeckPositions();
  void UpdateProfilePositions();
  void ApplyWinnerColours();
  void ReturnToPool(const std::vector<CardView*>& cardViews);
  std::shared_ptr<game::tables::IDeckView> FindDeckView(int tablePosition) const;
  void StartCheckOrFoldTimers();
  void ShowTrumpIcon(bool show);
  platform::Vector3 ChipPointOf(int deckIndex) const;
  void FlyChips(platform::Vector3 from, platform::Vector3 to, int chips, float duration, float delay,
                std::optional<game::model::JackpotStatus> jackpotStatus,
                game::commands::RotationSettings rotation, Action onCompleted);
  void PlayWinAmount(const char* operation, int deckIndex, std::int64_t currentChips, Action onCompleted);
  platform::Enumerator CountDown(std::shared_ptr<app::util::Timer> timer);
  void StopCountDown();

  TableViewParts parts_;
  core::Event<int> roundCountDown_;
  TableStatus tableStatus_ = TableStatus::Unknown;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> playerViews_;
  std::vector<std::shared_ptr<game::tables::IDeckView>> deckViews_;
  std::shared_ptr<game::tables::IJackpotView> jackpotView_;
  std::vector<CardView*> cardViews_;
  std::optional<game::model::JackpotAnimationData> jackpotAnimationData_;
  platform::Vector2 screenResolution_;
  platform::RoutineHandle countDownRoutine_;
  float pixelToUnitRatio_ = 0.0f;
  bool unsubscribed_ = false;
  int lastWinningCardId_ = -1;
  bool dealerWonJackpot_ = false;
  bool winnerJackpotPlayerOpponent_ = true;
  bool waiting_ = false;
  bool disableWaiting_ = false;
  bool glowedTrumpHolder_ = false;
  bool registered_ = false;
  // The chip batches in flight: nothing else holds a batch that runs outside the queue.
  std::vector<std::shared_ptr<game::commands::QueueableCommand>> chipFlights_;
};

}  // namespace kavrik::views
