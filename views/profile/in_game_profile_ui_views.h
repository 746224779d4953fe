// The in-game profile panels, driven by the in-game user profile controller:
//
// - InGameUserProfileUiView: the player card (name, level, avatar, a row of buttons). It slides in
//   from the left when a profile is set on it and out on Hide; the own card shows the level
//   button, another player's hides it (the report button is hidden on both); the buddies and likes
//   icons follow. Its two sub-panels open one at a time.
// - InGameUserLevelUiView: the level bar over the ladder of level-reward slots (the last slot is
//   the next level), with a turning shine and the claim animation that slides the ladder one slot
//   to the left before the claim is sent.
// - InGameStatisticsUiView: the statistics frame, with one player's statistics alone
//   (InGameUserStatisticsUiView) or two side by side (InGameComparedStatisticsUiView). Until the
//   statistics come an in-line loader spins; without them within 30 s the frame hides itself.
//
// Names and statistics are written as plain text: a name like "<b>x</b>" reads as typed. Integers
// are plain digits; a percentage is the rounded whole percent.
//
// Scene parts are set by the prefab builder; a missing part is skipped. Components owned by their
// scene object; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/profile_avatar_holder.h"
#include "app/views/widgets/remote_image.h"
#include "game/tables/profile_panels.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

// The statistics texts, shared by the single and the compared view.
struct StatisticsTexts {
  // "<won> - %<percent>"; "<won> - % 0" when no game was played.
  static std::string GamesWon(std::int64_t won, std::int64_t played);
  // "<won> - %<percent>"; "<won> - %0" when no trump was thrown.
  static std::string TrumpCallsWon(std::int64_t wonByTrump, std::int64_t trumpThrows);
  static std::string Dollars(std::int64_t amount) { return "$" + std::to_string(amount); }
};

// A slide of a panel's holder between its opened and closed anchored positions.
struct PanelSlide {
  platform::RectTransform* holderRectTransform = nullptr;
  platform::Ease openEase = platform::Ease::OutQuad;
  platform::Ease closeEase = platform::Ease::InQuad;
  float openDuration = 0.3f;
  float closeDuration = 0.25f;
  float closedLeftDistance = 900.0f;

  platform::Vector2 closedPosition_{};
  platform::Vector2 openedPosition_{};
  std::shared_ptr<platform::Tweener> currentTween_;

  // Opened = where the scene put the holder; closed = that, moved left; the holder goes there.
  void Initialize();
  // Kills a running slide; with `snapToOrigin` a slide that was still running leaves the holder at
  // anchored (0, 0).
  void Stop(bool snapToOrigin = false);
  void SlideTo(bool open, std::function<void()> onComplete);
};

class InGameUserStatisticsUiView : public app::views::MonoUiView,
                                   public game::tables::IInGameUserStatisticsUiView {
 public:
  // Scene parts.
  platform::TextLabel* walletText = nullptr;
  platform::TextLabel* totalGamesPlayedText = nullptr;
  platform::TextLabel* gamesWonText = nullptr;
  platform::TextLabel* longestWinningStreakText = nullptr;
  platform::TextLabel* longestLosingStreakText = nullptr;
  platform::TextLabel* tricksWonText = nullptr;
  platform::TextLabel* trumpCallsTotalText = nullptr;
  platform::TextLabel* trumpCallsWonText = nullptr;
  platform::TextLabel* highestWonChipsWithJackpotText = nullptr;
  platform::TextLabel* tookAllTricksText = nullptr;
  platform::TextLabel* dealerTrumpAceText = nullptr;
  platform::TextLabel* numberOfKavrikText = nullptr;

  void SetUserStatistics(const net::protocol::Record<net::protocol::GameStatistics>& gameStatistics) override;
};

class InGameComparedStatisticsUiView : public app::views::MonoUiView,
                                       public game::tables::IInGameComparedStatisticsUiView {
 public:
  // One side of the comparison.
  struct Side {
    platform::TextLabel* nameText = nullptr;
    platform::TextLabel* walletText = nullptr;
    platform::TextLabel* totalGamesPlayedText = nullptr;
    platform::TextLabel* gamesWonText = nullptr;
    platform::TextLabel* longestWinningLosingStreakText = nullptr;
    platform::TextLabel* tricksWonText = nullptr;
    platform::TextLabel* trumpCallsTotalText = nullptr;
    platform::TextLabel* trumpCallsWonText = nullptr;
    platform::TextLabel* highestWonChipsWithJackpotText = nullptr;
    platform::TextLabel* tookAllTricksText = nullptr;
    platform::TextLabel* dealerTrumpAceText = nullptr;
    platform::TextLabel* numberOfKavrikText = nullptr;
    app::RemoteImage* avatarImage = nullptr;
  };

  // Scene parts: the local player's side, then the other player's.
  Side player;
  Side user;
  std::shared_ptr<const app::ProfileAvatarHolder> avatarHolder;

  void SetComparedStatistics(const net::protocol::Record<net::protocol::GameStatistics>& myStatistics,
                             const net::protocol::Record<net::protocol::GameStatistics>& otherStatistics,
                             const game::model::ProfileImageInfo& myImage,
                             const game::model::ProfileImageInfo& otherImage) override;

 protected:
  void OnEnable() override;

 private:
  void LoadAvatars();

  std::int64_t playerFacebookId_ = 0;
  std::string playerAvatarName_;
  std::int64_t userFacebookId_ = 0;
  std::string userAvatarName_;
  bool hasStatistics_ = false;
};

class InGameStatisticsUiView : public app::views::MonoUiView, public game::tables::IInGameStatisticsUiView {
 public:
  static constexpr int kLoadingTimeoutSeconds = 30;

  // Scene parts.
  bool useTween = true;
  PanelSlide slide;
  platform::RectTransform* userScrollContent = nullptr;
  platform::RectTransform* compareScrollContent = nullptr;
  InGameUserStatisticsUiView* inGameUserStatisticsUiView = nullptr;
  InGameComparedStatisticsUiView* inGameComparedStatisticsUiView = nullptr;
  platform::RectTransform* inLineLoaderHolder = nullptr;
  platform::SceneObject* responseHolder = nullptr;

  using MonoUiView::SetController;
  void SetController(std::shared_ptr<game::controllers::IInGameUserProfileController> controller) override;
  void Initialize() override;
  void Show() override;
  void Hide() override;
  void ShowStatistics() override { Show(); }
  void Close() { Hide(); }
  void SetUserStatistics(const net::protocol::Record<net::protocol::GameStatistics>& myStatistics) override;
  void SetComparedStatistics(const net::protocol::Record<net::protocol::GameStatistics>& myStatistics,
                             const net::protocol::Record<net::protocol::GameStatistics>& otherStatistics,
                             const game::model::ProfileImageInfo& myImage,
                             const game::model::ProfileImageInfo& otherImage) override;
  void ShowResponseHolder() override;
  bool IsShowing() const override { return isShowing_; }
  // The frame is sliding in: what lies under it waits for the slide to end.
  bool IsOpening() const { return isOpening_; }

  // Runs when an opening slide has ended (at once without a slide); the card takes its shade's
  // close back then.
  std::function<void()> onOpened;

 protected:
  void OnDestroy() override;

 private:
  void EndOpening();

  std::weak_ptr<game::controllers::IInGameUserProfileController> inGameUserProfileController_;
  bool isShowing_ = false;
  bool isOpening_ = false;
};

class InGameUserLevelUiView : public app::views::MonoUiView, public game::tables::IInGameUserLevelUiView {
 public:
  static constexpr std::string_view LevelInfoExp = "You need {0} XP more to Level Up and earn Level Prizes!";
  static constexpr int kLoadingTimeoutSeconds = 30;
  static constexpr float kFillPerReward = 0.25f;
  static constexpr float kShineTurnSeconds = 30.0f;
  static constexpr float kClaimSlideSeconds = 1.0f;
  static constexpr float kFirstCloneShift = 150.0f;

  // Scene parts.
  bool useTween = true;
  PanelSlide slide;
  platform::Image* levelBarImage = nullptr;
  platform::SceneObject* shine = nullptr;
  platform::TextLabel* levelMainText = nullptr;
  platform::TextLabel* levelInfoText = nullptr;
  // The ladder; the last slot is the next-level slot.
  std::vector<game::tables::ILevelRewardUiView*> levelRewardUiViews;
  // One clone per slot, for the claim animation.
  std::vector<game::tables::ILevelRewardUiView*> levelRewardClonesUiViews;
  platform::RectTransform* inLineLoaderHolder = nullptr;
  platform::SceneObject* responseHolder = nullptr;

  using MonoUiView::SetController;
  void SetController(std::shared_ptr<game::controllers::IInGameUserProfileController> controller) override;
  void Initialize() override;
  void Show() override;
  void Hide() override;
  void SetUserLevelInfo(const std::shared_ptr<net::protocol::UserLevelInfoResponse>& response) override;
  void ActiveClaimButton() override;
  void ShowResponseHolder() override;

  // Bound to the claim button.
  void OnClaimButtonPressed();
  void EnableClaimButton(int index);
  void OnLevelRewardButtonPressed(int index);

  float ImageFillRate() const { return imageFillRate_; }
  int CurrentLevel() const { return currentLevel_; }
  bool IsFakeRewardEnabled() const { return isFakeRewardEnabled_; }

 protected:
  void OnDestroy() override;

 private:
  void SetUserLevel(int level, const std::vector<net::protocol::Record<net::protocol::RewardPrint>>& rewards,
                    int neededExperience, bool isCollectedAllRewards);
  void StopTweens();
  void PlayClaimAnimation();
  void ResetCloneScales();
  void SetBar(float fill);
  void TweenBar(float to);

  std::weak_ptr<game::controllers::IInGameUserProfileController> inGameUserProfileController_;
  float imageFillRate_ = 0.0f;
  int currentLevel_ = 0;
  bool isFakeRewardEnabled_ = false;
  std::shared_ptr<platform::Tweener> currentRotationTween_;
  std::shared_ptr<platform::Tweener> barTween_;
  std::shared_ptr<platform::Sequence> levelSequence_;
};

class InGameUserProfileUiView : public app::views::MonoUiView, public game::tables::IInGameUserProfileUIView {
 public:
  static constexpr std::string_view kLevelPrefix = "LEVEL : ";

  // Scene parts.
  PanelSlide slide;
  platform::SceneObject* levelButton = nullptr;
  platform::SceneObject* reportAbuseButton = nullptr;
  platform::SceneObject* customizationButton = nullptr;
  app::ScaleButton* bgCloseButton = nullptr;
  platform::TextLabel* playerName = nullptr;
  platform::TextLabel* playerLevelText = nullptr;
  platform::TextLabel* buddiesText = nullptr;
  platform::TextLabel* likesText = nullptr;
  platform::TextLabel* levelButtonText = nullptr;
  InGameStatisticsUiView* inGameStatisticsUiView = nullptr;
  InGameUserLevelUiView* inGameUserLevelUiView = nullptr;
  platform::Slider* playerLevelSlider = nullptr;
  app::RemoteImage* playerAvatarImage = nullptr;
  platform::Image* playerLevelButtonImage = nullptr;
  platform::Image* gameStatisticsButtonImage = nullptr;
  platform::Image* playerCustomizationButtonImage = nullptr;
  platform::Image* reportAbuseButtonImage = nullptr;
  platform::Image* buddiesButtonIconImage = nullptr;
  platform::Image* likesButtonIconImage = nullptr;
  std::shared_ptr<const platform::Sprite> pressedButtonSprite;
  std::shared_ptr<const platform::Sprite> unpressedBlueButtonSprite;
  std::shared_ptr<const platform::Sprite> likeButtonSprite;
  std::shared_ptr<const platform::Sprite> dislikeButtonSprite;
  std::shared_ptr<const platform::Sprite> buddiesButtonSprite;
  std::shared_ptr<const platform::Sprite> removeBuddiesButtonSprite;
  std::shared_ptr<const app::ProfileAvatarHolder> profileAvatarHolder;

  using MonoUiView::SetController;
  void SetController(std::shared_ptr<game::controllers::IInGameUserProfileController> controller) override;
  void Initialize() override;
  void Show() override;
  void Hide() override;
  void SetUserProfile(const game::model::GameUserProfile& profile) override;
  void SetActivePlayerProfile() override;
  void SetOtherPlayerProfile() override;

  // Bound to the buttons.
  void OnBuddiesButtonPressed();
  void OnLikesButtonPressed();
  void OnUserLevelButtonPressed();
  void OnGameStaticsButtonPressed();
  void OnReportAbuseButtonPressed();
  void OnCustomizationsButtonPressed();
  void OpenBgButton();

  // Whether a tap on the shade closes the card.
  bool BgCloseButtonEnabled() const { return bgCloseButton != nullptr && bgCloseButton->Interactable(); }

  // Helpers for the scene: the level slider at actual / maximum (0 for a maximum of 0), and the
  // pressed / unpressed look of a button image.
  void CalculateSliderValue(std::int64_t actual, std::int64_t maximum);
  void SetClickedButtonSprite(platform::Image* image);
  void SetDefaultButtonSprite(platform::Image* image);

 protected:
  void OnDestroy() override;

 private:
  void ResetButtonImages();
  void SetBgCloseButtonEnabled(bool enabled);
  // After a page button: the shade's close comes back unless the statistics frame is still
  // sliding in, whose end brings it back; a page that did not open never leaves the card shut.
  void ReleaseBgCloseButton();
  std::shared_ptr<game::controllers::IInGameUserProfileController> Controller() const {
    return inGameUserProfileController_.lock();
  }

  std::weak_ptr<game::controllers::IInGameUserProfileController> inGameUserProfileController_;
};

}  // namespace kavrik::views
