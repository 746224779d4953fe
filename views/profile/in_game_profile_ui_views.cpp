/*
 * Runs the in-game profile card and its two sub-panels, one for statistics and one for the level
 * reward ladder. A button press on the card goes to the controller, which later hands data back
 * through the setters; the card and the level panel slide in when that data arrives, while the
 * statistics frame slides in as soon as it is shown. The three share PanelSlide, which must be
 * initialised before its holder moves, and one in-line loader. The card's background close button
 * is locked during a switch of sub-panel and freed when the statistics frame has finished opening.
 */
#include "views/profile/in_game_profile_ui_views.h"

#include <cmath>
#include <utility>

#include "app/controllers/controller_services.h"
#include "app/controllers/i_controller.h"
#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "core/text/format.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"

namespace kavrik::views {

using app::reporting::Logger;
using game::model::ProfileImageInfo;
using game::tables::ILevelRewardUiView;
using platform::Tweens;
using platform::Vector2;
using platform::Vector3;
namespace protocol = net::protocol;

namespace {

// Scene parts may be missing from an asset, so an unset label is skipped and callers can write a
// whole panel without checking each one.
void SetText(platform::TextLabel* label, std::string text) {
  if (label != nullptr) label->SetText(std::move(text));
}

void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// The fraction is cut off, not rounded: 66.7 becomes "66". Callers handle a total below 1
// themselves, so the division has a positive total.
std::string Percent(std::int64_t value, std::int64_t total) {
  const float percentage = app::Util::GetPercentage(static_cast<float>(value), static_cast<float>(total));
  return std::to_string(static_cast<std::int64_t>(percentage));
}

app::controllers::IInLineLoading* InLineLoading() {
  return app::controllers::ControllerServices::Instance().inLineLoading.get();
}

// The loader is shared by the sub-panels, so it is moved under the caller's holder before it is
// shown; with no holder it stays under its present parent. If there is no loader at all, onTimeOut
// is dropped and will not run.
void ShowInLineLoading(platform::RectTransform* holder, std::function<void()> onTimeOut, int timeoutSeconds) {
  app::controllers::IInLineLoading* loading = InLineLoading();
  if (loading == nullptr) return;
  if (holder != nullptr) loading->SetParent(*holder);
  loading->Show(timeoutSeconds, std::move(onTimeOut));
}

void HideInLineLoading() {
  if (app::controllers::IInLineLoading* loading = InLineLoading()) loading->Hide();
}

void SetScale(ILevelRewardUiView* slot, float scale) {
  if (slot != nullptr) slot->SlotObject().GetTransform().SetLocalScale({scale, scale, scale});
}

// Gives null both for an index past the end and for an unset slot, so one null check at the caller
// covers both.
ILevelRewardUiView* At(const std::vector<ILevelRewardUiView*>& slots, std::size_t index) {
  return index < slots.size() ? slots[index] : nullptr;
}

}  // namespace

// ---- Texts ----

std::string StatisticsTexts::GamesWon(std::int64_t won, std::int64_t played) {
  // Without a played game there is no rate to compute, so the zero text is fixed and the division
  // is avoided: 0 of 0 gives "0 - % 0".
  if (played < 1) return std::to_string(won) + " - % 0";
  return std::to_string(won) + " - %" + Percent(won, played);
}

std::string StatisticsTexts::TrumpCallsWon(std::int64_t wonByTrump, std::int64_t trumpThrows) {
  if (trumpThrows < 1) return std::to_string(wonByTrump) + " - %0";
  return std::to_string(wonByTrump) + " - %" + Percent(wonByTrump, trumpThrows);
}

// ---- PanelSlide ----

void PanelSlide::Initialize() {
  // The opened place is read from where the holder stands now, so this must run before the first
  // slide: run on a closed panel, it would take the closed place for the opened one. With the
  // holder at x 100 and a distance of 400, the closed place is x -300 at the same height.
  if (holderRectTransform == nullptr) return;
  openedPosition_ = holderRectTransform->AnchoredPosition();
  closedPosition_ = {openedPosition_.x - closedLeftDistance, openedPosition_.y};
  holderRectTransform->SetAnchoredPosition(closedPosition_);
}

// The snap to the anchored origin happens only when a slide was really cut short; a holder at rest
// keeps its place, open or closed.
void PanelSlide::Stop(bool snapToOrigin) {
  const bool running = currentTween_ != nullptr && currentTween_->IsActive();
  if (running) currentTween_->Kill();
  currentTween_ = nullptr;
  if (running && snapToOrigin && holderRectTransform != nullptr)
    holderRectTransform->SetAnchoredPosition({0.0f, 0.0f});
}

void PanelSlide::SlideTo(bool open, std::function<void()> onComplete) {
  // With nothing to move, the slide counts as finished at once, so callers waiting on onComplete
  // still go on.
  if (holderRectTransform == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  // The tween's functions hold the holder itself and not this slide. The start is read from the
  // holder's current position, so a panel stopped halfway goes on from there. An earlier tween is
  // not ended here; Stop belongs before this call when one may be running.
  platform::RectTransform* holder = holderRectTransform;
  currentTween_ =
      Tweens::To<Vector2>([holder] { return holder->AnchoredPosition(); },
                          [holder](Vector2 p) { holder->SetAnchoredPosition(p); },
                          open ? openedPosition_ : closedPosition_, open ? openDuration : closeDuration);
  currentTween_->SetTarget(*holder).SetEase(open ? openEase : closeEase);
  if (onComplete) currentTween_->OnComplete(std::move(onComplete));
}

// ---- InGameUserStatisticsUiView ----

void InGameUserStatisticsUiView::SetUserStatistics(
    const protocol::Record<protocol::GameStatistics>& gameStatistics) {
  // A missing record leaves every label with the text it had.
  if (gameStatistics == nullptr) {
    Logger::Error("[InGameUserStatisticsUiView]::SetUserStatistics: gameStatistics is null.");
    return;
  }
  const protocol::GameStatistics& s = *gameStatistics;
  SetText(walletText, StatisticsTexts::Dollars(s.UserWallet));
  SetText(totalGamesPlayedText, std::to_string(s.NumberOfGamesPlayed));
  SetText(gamesWonText, StatisticsTexts::GamesWon(s.NumberOfGamesWon, s.NumberOfGamesPlayed));
  SetText(longestWinningStreakText, std::to_string(s.LongestWinningStreak));
  SetText(longestLosingStreakText, std::to_string(s.LongestLosingStreak));
  SetText(tricksWonText, std::to_string(s.NumberOfTricksWon));
  SetText(trumpCallsTotalText, std::to_string(s.NumberOfTrumpThrows));
  SetText(trumpCallsWonText,
          StatisticsTexts::TrumpCallsWon(s.NumberOfTricksWonByTrump, s.NumberOfTrumpThrows));
  SetText(highestWonChipsWithJackpotText, StatisticsTexts::Dollars(s.TotalChipsWonWithJackpot));
  SetText(tookAllTricksText, std::to_string(s.NumberOfTimesWinningAllTricksAndJackpot));
  SetText(dealerTrumpAceText, std::to_string(s.NumberOfTimesAGameByThrowingTrumpAceAsDealer));
  SetText(numberOfKavrikText, std::to_string(s.NumberOfKavriks));
}

// ---- InGameComparedStatisticsUiView ----

namespace {

// Writes one column of the comparison; both players go through it, so their columns keep the same
// format. An absent name becomes empty text, and the two streaks share one label: 7 wins and 3
// losses read "7/3".
void WriteSide(const InGameComparedStatisticsUiView::Side& side, const protocol::GameStatistics& s) {
  SetText(side.nameText, s.UserName.value_or(std::string()));
  SetText(side.walletText, StatisticsTexts::Dollars(s.UserWallet));
  SetText(side.totalGamesPlayedText, std::to_string(s.NumberOfGamesPlayed));
  SetText(side.gamesWonText, StatisticsTexts::GamesWon(s.NumberOfGamesWon, s.NumberOfGamesPlayed));
  SetText(side.longestWinningLosingStreakText,
          std::to_string(s.LongestWinningStreak) + "/" + std::to_string(s.LongestLosingStreak));
  SetText(side.tricksWonText, std::to_string(s.NumberOfTricksWon));
  SetText(side.trumpCallsTotalText, std::to_string(s.NumberOfTrumpThrows));
  SetText(side.trumpCallsWonText,
          StatisticsTexts::TrumpCallsWon(s.NumberOfTricksWonByTrump, s.NumberOfTrumpThrows));
  SetText(side.highestWonChipsWithJackpotText, StatisticsTexts::Dollars(s.TotalChipsWonWithJackpot));
  SetText(side.tookAllTricksText, std::to_string(s.NumberOfTimesWinningAllTricksAndJackpot));
  SetText(side.dealerTrumpAceText, std::to_string(s.NumberOfTimesAGameByThrowingTrumpAceAsDealer));
  SetText(side.numberOfKavrikText, std::to_string(s.NumberOfKavriks));
}

}  // namespace

void InGameComparedStatisticsUiView::SetComparedStatistics(
    const protocol::Record<protocol::GameStatistics>& myStatistics,
    const protocol::Record<protocol::GameStatistics>& otherStatistics, const ProfileImageInfo& myImage,
    const ProfileImageInfo& otherImage) {
  // Both records are needed: if either is missing, neither column nor the stored avatars change.
  if (myStatistics == nullptr || otherStatistics == nullptr) {
    Logger::Error(
        "[InGameComparedStatisticsUiView]::SetComparedStatistics: myUserGameStatistics is null or "
        "otherUserStatistics is null.");
    return;
  }
  // The avatar identities are kept because the panel may still be hidden when its data arrives, in
  // which case OnEnable loads the pictures later.
  playerFacebookId_ = myImage.FacebookId;
  playerAvatarName_ = myImage.AvatarName;
  userFacebookId_ = otherImage.FacebookId;
  userAvatarName_ = otherImage.AvatarName;
  hasStatistics_ = true;
  WriteSide(player, *myStatistics);
  WriteSide(user, *otherStatistics);
  // A hidden panel loads its avatars when it is enabled; one already on screen gets no such call,
  // so it must load them here.
  if (GetSceneObject().ActiveInHierarchy()) LoadAvatars();
}

void InGameComparedStatisticsUiView::OnEnable() {
  // The panel can be enabled before any comparison was set, and then there is nothing to load.
  if (hasStatistics_) LoadAvatars();
}

void InGameComparedStatisticsUiView::LoadAvatars() {
  if (avatarHolder == nullptr) return;
  if (player.avatarImage != nullptr)
    app::Util::SetProfileImage(*player.avatarImage, playerFacebookId_, playerAvatarName_, *avatarHolder);
  if (user.avatarImage != nullptr)
    app::Util::SetProfileImage(*user.avatarImage, userFacebookId_, userAvatarName_, *avatarHolder);
}

// ---- InGameStatisticsUiView ----

void InGameStatisticsUiView::SetController(
    std::shared_ptr<game::controllers::IInGameUserProfileController> controller) {
  // The controller is also given this frame, so that it can deliver the statistics to it.
  inGameUserProfileController_ = controller;
  if (controller != nullptr) controller->SetUserStatisticsUiView(this);
}

void InGameStatisticsUiView::Initialize() {
  MonoUiView::Initialize();
  slide.Initialize();
  SetVisible(false);
}

// The sub-panels show and hide on their own: the card's controller hears only the card's slides.
void InGameStatisticsUiView::Show() {
  // isOpening_ stays true from here until EndOpening, and the card reads it through IsOpening to
  // keep its close button locked meanwhile.
  isShowing_ = true;
  isOpening_ = true;
  SetVisible(true);
  // The loader and the tween may call back after the frame is destroyed, so they hold a reference
  // that is checked first, not a bare this. A loading timeout hides the frame again.
  platform::ObjectRef<InGameStatisticsUiView> self(this);
  ShowInLineLoading(
      inLineLoaderHolder,
      [self] {
        if (InGameStatisticsUiView* view = self.Get()) view->Hide();
      },
      kLoadingTimeoutSeconds);
  // Ends a closing slide still under way, whose completion would otherwise hide the frame just
  // shown.
  slide.Stop();
  if (!useTween) {
    EndOpening();
    return;
  }
  slide.SlideTo(true, [self] {
    if (InGameStatisticsUiView* view = self.Get()) view->EndOpening();
  });
}

void InGameStatisticsUiView::EndOpening() {
  // The opening can end by the slide finishing, by Hide, or at once without tweens; this guard
  // lets onOpened run at most once per Show. The flag is cleared before the call, so whoever is
  // told already sees the opening as over.
  if (!isOpening_) return;
  isOpening_ = false;
  if (onOpened) onOpened();
}

void InGameStatisticsUiView::Hide() {
  isShowing_ = false;
  // A frame hidden while it slid in has ended its opening: whoever waited on it goes on.
  EndOpening();
  // The frame disappears at once; the slide that follows carries the holder back to its closed
  // place, so that the next Show slides in from there.
  SetVisible(false);
  if (!useTween) return;
  slide.Stop();
  platform::ObjectRef<InGameStatisticsUiView> self(this);
  slide.SlideTo(false, [self] {
    if (InGameStatisticsUiView* view = self.Get()) view->SetVisible(false);
  });
}

void InGameStatisticsUiView::SetUserStatistics(
    const protocol::Record<protocol::GameStatistics>& myStatistics) {
  // The texts are written before the panel is switched on, and the comparison is switched off, so
  // one of the two contents is on view at a time.
  if (inGameUserStatisticsUiView != nullptr) inGameUserStatisticsUiView->SetUserStatistics(myStatistics);
  if (inGameUserStatisticsUiView != nullptr) inGameUserStatisticsUiView->GetSceneObject().SetActive(true);
  if (inGameComparedStatisticsUiView != nullptr)
    inGameComparedStatisticsUiView->GetSceneObject().SetActive(false);
}

void InGameStatisticsUiView::SetComparedStatistics(
    const protocol::Record<protocol::GameStatistics>& myStatistics,
    const protocol::Record<protocol::GameStatistics>& otherStatistics, const ProfileImageInfo& myImage,
    const ProfileImageInfo& otherImage) {
  // The data goes in before the panel is activated: OnEnable then finds the avatars of this
  // comparison and loads them.
  if (inGameComparedStatisticsUiView != nullptr)
    inGameComparedStatisticsUiView->SetComparedStatistics(myStatistics, otherStatistics, myImage, otherImage);
  if (inGameComparedStatisticsUiView != nullptr)
    inGameComparedStatisticsUiView->GetSceneObject().SetActive(true);
  if (inGameUserStatisticsUiView != nullptr) inGameUserStatisticsUiView->GetSceneObject().SetActive(false);
}

void InGameStatisticsUiView::ShowResponseHolder() {
  // Called when the answer is there: the loader makes way for the content. Both scroll contents go
  // back to height 0, keeping their x, so an earlier scroll position does not carry over.
  HideInLineLoading();
  SetActive(responseHolder, true);
  for (platform::RectTransform* content : {userScrollContent, compareScrollContent}) {
    if (content != nullptr) content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
  }
}

void InGameStatisticsUiView::OnDestroy() {
  slide.Stop();
  MonoUiView::OnDestroy();
}

// ---- InGameUserLevelUiView ----

void InGameUserLevelUiView::SetController(
    std::shared_ptr<game::controllers::IInGameUserProfileController> controller) {
  inGameUserProfileController_ = controller;
}

void InGameUserLevelUiView::Initialize() {
  MonoUiView::Initialize();
  for (ILevelRewardUiView* clone : levelRewardClonesUiViews)
    if (clone != nullptr) clone->SetOpenedPosition();
  slide.Initialize();
  SetVisible(false);
}

// The panel does not slide in yet: it shows the loader and sends the request, and SetUserLevel
// starts the slide when the answer comes. The empty function means a loading timeout does nothing
// further in this panel.
void InGameUserLevelUiView::Show() {
  SetVisible(true);
  ShowInLineLoading(inLineLoaderHolder, {}, kLoadingTimeoutSeconds);
  if (auto controller = inGameUserProfileController_.lock()) controller->SendLevelRequest();
}

void InGameUserLevelUiView::Hide() {
  for (ILevelRewardUiView* slot : levelRewardUiViews)
    if (slot != nullptr) slot->CloseRewardPanel();
  // This also ends a claim slide under way. Since the claim is sent from that slide's completion,
  // hiding the panel in the middle of it sends no claim.
  StopTweens();
  if (!useTween) {
    SetVisible(false);
    return;
  }
  platform::ObjectRef<InGameUserLevelUiView> self(this);
  slide.SlideTo(false, [self] {
    if (InGameUserLevelUiView* view = self.Get()) view->SetVisible(false);
  });
}

void InGameUserLevelUiView::StopTweens() {
  // The bar's tween is deliberately outside this method's reach: SetUserLevel starts the bar
  // rising and then calls StopTweens, which would kill the rise if it were included. SetBar and
  // TweenBar look after that tween.
  if (levelSequence_ != nullptr && levelSequence_->IsActive()) levelSequence_->Kill();
  levelSequence_ = nullptr;
  slide.Stop();
  if (currentRotationTween_ != nullptr && currentRotationTween_->IsActive()) currentRotationTween_->Kill();
  currentRotationTween_ = nullptr;
}

void InGameUserLevelUiView::SetBar(float fill) {
  // A running tween would overwrite the new fill at its next step, so it is ended first.
  if (barTween_ != nullptr && barTween_->IsActive()) barTween_->Kill();
  barTween_ = nullptr;
  if (levelBarImage != nullptr) levelBarImage->SetFillAmount(fill);
}

void InGameUserLevelUiView::TweenBar(float to) {
  if (levelBarImage == nullptr) return;
  // Moves the bar from its current fill to the target in one second. For a rise from empty,
  // SetBar(0) has to come first.
  if (barTween_ != nullptr && barTween_->IsActive()) barTween_->Kill();
  platform::Image* bar = levelBarImage;
  barTween_ = Tweens::To<float>([bar] { return bar->FillAmount(); },
                                [bar](float v) { bar->SetFillAmount(v); }, to, 1.0);
  barTween_->SetTarget(*bar);
}

void InGameUserLevelUiView::SetUserLevelInfo(
    const std::shared_ptr<protocol::UserLevelInfoResponse>& response) {
  // A missing or failed answer changes nothing, and the panel is not slid in.
  if (response == nullptr || !response->Success()) {
    Logger::Error("[InGameUserLevelUiView]::SetUserLevelInfo : userLevelInfoResponse is null!");
    return;
  }
  // The clones left over from a claim animation are hidden before the real slots show the new
  // level.
  for (ILevelRewardUiView* clone : levelRewardClonesUiViews)
    if (clone != nullptr) clone->SlotObject().SetActive(false);
  // An answer without a reward list is treated as an empty ladder; the static list gives the
  // reference something lasting to bind to.
  static const std::vector<protocol::Record<protocol::RewardPrint>> kNone;
  SetUserLevel(response->CurrentLevel, response->LevelRewards != nullptr ? *response->LevelRewards : kNone,
               response->NeededExperienceToLevelUp, response->IsCollectedAllRewards);
}

void InGameUserLevelUiView::SetUserLevel(int level,
                                         const std::vector<protocol::Record<protocol::RewardPrint>>& rewards,
                                         int neededExperience, bool isCollectedAllRewards) {
  // Works in three stages: the slots are filled from the rewards, the last slot is turned into the
  // next-level slot, and then the bar, shine, slide and slots are animated. With level 5 and
  // rewards at 3, 4, 5 and 6, three count as reached and the fill is three times kFillPerReward.
  currentLevel_ = level;
  SetText(levelMainText, std::to_string(level));
  SetText(levelInfoText, core::Format(LevelInfoExp, neededExperience));
  // The reward panel that gets opened is the first slot's, whichever reward is reached, so that
  // slot is looked up once; it is null when there are no slots.
  ILevelRewardUiView* first = At(levelRewardUiViews, 0);
  int fillCount = 0;
  // Each update fills from nothing: a list with no reached reward must not keep the last fill.
  imageFillRate_ = 0.0f;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // Rewards and slots are paired by index. Rewards beyond the last slot are passed over, and
    // slots beyond the last reward are not touched by this loop.
    ILevelRewardUiView* slot = At(levelRewardUiViews, i);
    if (slot == nullptr) continue;
    if (!slot->SlotObject().ActiveSelf()) return;  // a hidden slot ends the ladder here
    const protocol::RewardPrint* reward = rewards[i].get();
    if (reward == nullptr) {
      Logger::Error(
          "[InGameUserLevelUiView]::SetUserLevel: level reward {0} is null; its slot is left as it was", i);
      continue;
    }
    SetScale(slot, 0.0f);
    if (reward->Level > level) {
      slot->SetEmptyIcon();
      slot->DisableRewardPanel();
    } else {
      ++fillCount;
      slot->SetLevelIcon();
      if (reward->Level == level) {
        // The slot's own panel is closed off before the first slot's is enabled. The order matters
        // when both are the same slot: the first one then ends enabled, unless all rewards are
        // collected.
        slot->DisableRewardPanel();
        if (!isCollectedAllRewards && first != nullptr) {
          first->EnableRewardPanel();
          first->OpenRewardPanelFromStart();
        }
      } else if (first != nullptr) {
        first->EnableRewardPanel();
        first->OpenRewardPanelFromStart();
      }
    }
    slot->SetLevelText(std::to_string(reward->Level));
    slot->SetLevelRankText(std::string());
    slot->SetLevelChipsText(reward->Chips);
    slot->SetLevelTicketsText(reward->Tickets);
    // Only rewards reached so far count, so an unreached or null entry leaves the fill as it was.
    imageFillRate_ = static_cast<float>(fillCount) * kFillPerReward;
    SetBar(imageFillRate_);
    SetScale(slot, 1.0f);
  }

  // The next-level slot: one level above the reward the slot before it shows, read from that
  // reward rather than parsed back from its label.
  if (levelRewardUiViews.size() >= 2 && levelRewardUiViews.back() != nullptr) {
    // The slot before the last gives the level: with 5 slots this is index 3, and if that reward
    // is for level 7, the last slot shows 8. This runs after the loop, so it also replaces a label
    // the loop gave the last slot.
    const std::size_t shownBefore = levelRewardUiViews.size() - 2;
    const protocol::RewardPrint* before = shownBefore < rewards.size() ? rewards[shownBefore].get() : nullptr;
    if (before == nullptr) {
      Logger::Warn(
          "[InGameUserLevelUiView]::SetUserLevel: no level reward for slot {0}; the next-level slot is left "
          "as it was",
          shownBefore);
    } else {
      ILevelRewardUiView* next = levelRewardUiViews.back();
      const int nextLevel = before->Level + 1;
      next->SetLevelText(std::to_string(nextLevel));
      next->SetLevelRankText(std::string());
      // Remembers that the next level is reached too, for example level 8 or more when the slot
      // shows 8. PlayClaimAnimation uses it to decide whether a full bar may stay full.
      isFakeRewardEnabled_ = level >= nextLevel;
      if (isFakeRewardEnabled_) {
        next->SetLevelIcon();
      } else {
        next->SetEmptyIcon();
      }
    }
  }

  // Closes the panels the loop opened; the last line of this method reopens the first slot's
  // alone.
  for (ILevelRewardUiView* slot : levelRewardUiViews)
    if (slot != nullptr) slot->CloseRewardPanel();
  // The fill set in the loop is taken back to 0 so that the bar visibly rises to it.
  SetBar(0.0f);
  TweenBar(imageFillRate_);

  // Must come before the new turn and slide, which it would otherwise kill. It also ends the
  // endless turn of an earlier update, so turns do not pile up.
  StopTweens();
  if (shine != nullptr) {
    // A plain turn to 360 degrees would end where it starts, so the mode that allows full turns is
    // needed. Linear easing and incremental loops join the turns without a pause or a jump.
    currentRotationTween_ = Tweens::LocalRotate(shine->GetTransform(), {0.0f, 0.0f, 360.0f},
                                                kShineTurnSeconds, platform::RotateMode::FastBeyond360);
    currentRotationTween_->SetEase(platform::Ease::Linear)
        .SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Incremental);
  }
  if (useTween) {
    slide.SlideTo(true, {});
  } else if (slide.holderRectTransform != nullptr) {
    slide.holderRectTransform->SetAnchoredPosition({0.0f, 0.0f});
  }
  for (std::size_t i = 0; i < levelRewardUiViews.size(); ++i) {
    ILevelRewardUiView* slot = levelRewardUiViews[i];
    if (slot == nullptr) continue;
    // Each slot starts at scale 0, and its animation is given 0.05 more than the slot before: 0,
    // 0.05, 0.1 and so on.
    SetScale(slot, 0.0f);
    slot->OpenAnimation(0.05f * static_cast<float>(i));
  }
  // True from one reached reward upwards, since one reward gives exactly kFillPerReward.
  if (imageFillRate_ >= kFillPerReward && first != nullptr) first->OpenRewardPanelFromStart();
}

void InGameUserLevelUiView::EnableClaimButton(int index) {
  if (index < 0) return;
  if (ILevelRewardUiView* slot = At(levelRewardUiViews, static_cast<std::size_t>(index)))
    slot->SlotObject().SetActive(true);
}

void InGameUserLevelUiView::OnLevelRewardButtonPressed(int index) {
  if (index < 0) return;
  ILevelRewardUiView* slot = At(levelRewardUiViews, static_cast<std::size_t>(index));
  if (slot != nullptr && slot->GetActive()) slot->SlotObject().SetActive(true);
}

void InGameUserLevelUiView::ActiveClaimButton() {
  // Both calls are for slot 0, the slot whose reward panel SetUserLevel enables.
  EnableClaimButton(0);
  OnLevelRewardButtonPressed(0);
}

void InGameUserLevelUiView::ShowResponseHolder() {
  HideInLineLoading();
  SetActive(responseHolder, true);
}

void InGameUserLevelUiView::OnClaimButtonPressed() {
  // With two or more reached rewards the ladder first moves up, and the claim goes out at the end
  // of that animation. With one, the fill equals kFillPerReward, the test fails and the claim is
  // sent at once.
  if (imageFillRate_ > kFillPerReward) {
    PlayClaimAnimation();
    return;
  }
  if (auto controller = inGameUserProfileController_.lock()) controller->SetUserNewLevel();
}

void InGameUserLevelUiView::ResetCloneScales() {
  // The first clone ends its slide at scale 0.7, so the scales are put back before the clones are
  // used again.
  for (ILevelRewardUiView* clone : levelRewardClonesUiViews) SetScale(clone, 1.0f);
}

// Each slot's clone slides one place to the left (the first one fading and shrinking out). Every
// new slide replaces the one before it, so only the last slot's completes, and it sends the claim
// when the slide ends.
void InGameUserLevelUiView::PlayClaimAnimation() {
  // The fill is a product of floats, so it is compared with 1 within a small tolerance. A full bar
  // stays full when the next level is reached too, as that level takes the freed place; otherwise
  // the bar drops by one reward.
  const bool full = std::fabs(imageFillRate_ - 1.0f) < 0.01f;
  if (!(full && isFakeRewardEnabled_)) TweenBar(imageFillRate_ - kFillPerReward);
  const std::size_t count = levelRewardUiViews.size();
  platform::ObjectRef<InGameUserLevelUiView> self(this);
  for (std::size_t i = 0; i < count; ++i) {
    ILevelRewardUiView* slot = levelRewardUiViews[i];
    ILevelRewardUiView* clone = At(levelRewardClonesUiViews, i);
    if (slot == nullptr || clone == nullptr) continue;
    platform::Transform& slotTransform = slot->SlotObject().GetTransform();
    platform::Transform& cloneTransform = clone->SlotObject().GetTransform();
    // The clone takes over the slot's texts, sprites, icon state and position, so that it appears
    // exactly on top of the slot before it moves.
    clone->SlotObject().SetActive(true);
    clone->SetLevelText(slot->GetLevelToParse());
    clone->SetLevelRankText(slot->GetLevelRankText());
    clone->SetIconSprites(slot->IconSprite(), slot->IconHolderSprite());
    if (slot->GetActive()) {
      clone->SetLevelIcon();
    } else {
      clone->SetEmptyIcon();
    }
    // Undoes the fade of an earlier claim, which left the first clone's icons fully transparent.
    clone->SetIconsColor(platform::Color::White());
    cloneTransform.SetLocalPosition(slotTransform.LocalPosition());
    // The target is the x of the slot to the left: with slots at 0, 100 and 200, the third clone
    // moves to 100. The first has no left neighbour and moves kFirstCloneShift to the left
    // instead.
    ILevelRewardUiView* previous = i > 0 ? At(levelRewardUiViews, i - 1) : nullptr;
    const float targetX = previous != nullptr ? previous->SlotObject().GetTransform().LocalPosition().x
                                              : slotTransform.LocalPosition().x - kFirstCloneShift;

    if (levelSequence_ != nullptr && levelSequence_->IsActive()) levelSequence_->Kill();
    levelSequence_ = platform::Sequence::Create();
    levelSequence_->Append(Tweens::LocalMove(cloneTransform, platform::Axis::X, targetX, kClaimSlideSeconds));
    if (i == 0) {
      // The fade starts from a constant 1 because the icons were just set to white. Its value goes
      // into the colour channels as well as alpha, so halfway the icons are {0.5, 0.5, 0.5, 0.5}.
      auto fade = Tweens::To<float>([] { return 1.0f; },
                                    [clone](float a) {
                                      clone->SetIconsColor({a, a, a, a});
                                    },
                                    0.0f, kClaimSlideSeconds);
      fade->SetTarget(cloneTransform);
      levelSequence_->Join(fade);
      levelSequence_->Join(Tweens::Scale(cloneTransform, 0.7f, kClaimSlideSeconds));
    }
    const bool last = i + 1 == count;
    // The view may be gone by the time the slide ends, so it is looked up again. The scales are
    // reset and the finished sequence forgotten before the claim is sent, so the controller finds
    // the view ready for new data.
    levelSequence_->OnComplete([self, last] {
      InGameUserLevelUiView* view = self.Get();
      if (view == nullptr) return;
      view->ResetCloneScales();
      view->levelSequence_ = nullptr;
      if (last) {
        if (auto controller = view->inGameUserProfileController_.lock()) controller->SetUserNewLevel();
      }
    });
  }
}

void InGameUserLevelUiView::OnDestroy() {
  StopTweens();
  // StopTweens leaves the bar's tween alone; setting the bar ends it too, so it does not outlive
  // the view.
  SetBar(0.0f);
  MonoUiView::OnDestroy();
}

// ---- InGameUserProfileUiView ----

void InGameUserProfileUiView::SetController(
    std::shared_ptr<game::controllers::IInGameUserProfileController> controller) {
  inGameUserProfileController_ = controller;
  // The base gets the same controller in its general form. A null controller clears both links and
  // stops there; otherwise the two sub-panels are handed over here, while the card itself is
  // registered in Show.
  MonoUiView::SetController(std::weak_ptr<app::controllers::IController>(controller));
  if (controller == nullptr) return;
  controller->SetInGameStatisticsUIView(inGameStatisticsUiView);
  controller->SetInGameUserLevelUiView(inGameUserLevelUiView);
}

void InGameUserProfileUiView::Initialize() {
  MonoUiView::Initialize();
  SetActive(customizationButton, false);
  slide.Initialize();
  // The loader initialises the card it made; the sub-panels inside it are the card's to initialise,
  // so that each starts hidden, its holder at its closed place, until its button opens it.
  if (inGameUserLevelUiView != nullptr) inGameUserLevelUiView->Initialize();
  if (inGameStatisticsUiView != nullptr) {
    inGameStatisticsUiView->Initialize();
    // The statistics frame is inside the card and dies with it.
    inGameStatisticsUiView->onOpened = [this] { SetBgCloseButtonEnabled(true); };
  }
}

void InGameUserProfileUiView::Show() {
  if (auto controller = Controller()) controller->SetInGameUserProfileUIView(this);
  // Cuts short a slide still running from an earlier Hide, so its completion cannot hide the card
  // again. The slide in starts later, in SetUserProfile, once the player's data is there.
  slide.Stop(true);
  SetVisible(true);
}

void InGameUserProfileUiView::Hide() {
  slide.Stop(true);
  // The loader may have been started by a sub-panel, which closes along with the card.
  HideInLineLoading();
  platform::ObjectRef<InGameUserProfileUiView> self(this);
  slide.SlideTo(false, [self] {
    InGameUserProfileUiView* view = self.Get();
    if (view == nullptr) return;
    // The card is hidden before the controller hears that the closing ended, so the controller
    // acts on a card already out of sight. Without a holder this happens within the call to Hide.
    view->SetVisible(false);
    if (auto controller = view->ViewController()) controller->OnCloseAnimationEnded();
  });
}

void InGameUserProfileUiView::SetUserProfile(const game::model::GameUserProfile& profile) {
  SetText(playerName, profile.UserName);
  platform::ObjectRef<InGameUserProfileUiView> self(this);
  // The slide starts before the level and avatar are written. With no holder it completes at once,
  // so the controller then hears of the opening before those two are set.
  slide.SlideTo(true, [self] {
    InGameUserProfileUiView* view = self.Get();
    if (view == nullptr) return;
    if (auto controller = view->ViewController()) controller->OnOpenAnimationEnded();
  });
  SetText(playerLevelText, std::string(kLevelPrefix) + std::to_string(profile.UserLevel));
  if (playerAvatarImage != nullptr && profileAvatarHolder != nullptr)
    app::Util::SetProfileImage(*playerAvatarImage, profile.ProfileImageInfo.FacebookId,
                               profile.ProfileImageInfo.AvatarName, *profileAvatarHolder);
}

void InGameUserProfileUiView::SetActivePlayerProfile() {
  // Sets the same parts as SetOtherPlayerProfile, so one card can switch between my own profile
  // and another player's without leftovers. The level button belongs to my own profile.
  SetActive(levelButton, true);
  SetActive(reportAbuseButton, false);
  if (buddiesButtonIconImage != nullptr) buddiesButtonIconImage->SetSprite(buddiesButtonSprite);
  if (likesButtonIconImage != nullptr) likesButtonIconImage->SetSprite(likeButtonSprite);
}

void InGameUserProfileUiView::SetOtherPlayerProfile() {
  SetActive(levelButton, false);
  SetActive(reportAbuseButton, false);
  if (buddiesButtonIconImage != nullptr) buddiesButtonIconImage->SetSprite(removeBuddiesButtonSprite);
  if (likesButtonIconImage != nullptr) likesButtonIconImage->SetSprite(dislikeButtonSprite);
}

void InGameUserProfileUiView::ResetButtonImages() {
  // Clears the earlier mark before a press sets its own. The buddies and likes buttons are not in
  // the list: their icons depend on whose profile is shown, and pressing them marks no button.
  for (platform::Image* image : {playerCustomizationButtonImage, reportAbuseButtonImage,
                                 gameStatisticsButtonImage, playerLevelButtonImage})
    SetDefaultButtonSprite(image);
}

void InGameUserProfileUiView::SetBgCloseButtonEnabled(bool enabled) {
  if (bgCloseButton != nullptr) bgCloseButton->SetInteractable(enabled);
}

void InGameUserProfileUiView::ReleaseBgCloseButton() {
  // While the statistics frame is still sliding in, the button stays locked; its onOpened callback
  // enables it when the opening ends.
  if (inGameStatisticsUiView != nullptr && inGameStatisticsUiView->IsOpening()) return;
  SetBgCloseButtonEnabled(true);
}

void InGameUserProfileUiView::OnBuddiesButtonPressed() {
  ResetButtonImages();
  if (auto controller = Controller()) controller->OnBuddiesButtonPressed();
}

void InGameUserProfileUiView::OnLikesButtonPressed() {
  ResetButtonImages();
  if (auto controller = Controller()) controller->OnLikesButtonPressed();
}

void InGameUserProfileUiView::OnUserLevelButtonPressed() {
  ResetButtonImages();
  // The close button is locked while the panels change over. If the statistics frame was still
  // opening, the Hide below ends that opening, so the release at the end finds nothing to wait
  // for.
  SetBgCloseButtonEnabled(false);
  if (auto controller = Controller()) controller->OnUserLevelButtonPressed();
  if (inGameStatisticsUiView != nullptr) inGameStatisticsUiView->Hide();
  SetClickedButtonSprite(playerLevelButtonImage);
  ReleaseBgCloseButton();
}

void InGameUserProfileUiView::OnGameStaticsButtonPressed() {
  ResetButtonImages();
  SetBgCloseButtonEnabled(false);
  if (auto controller = Controller()) controller->OnGameStatisticsButtonPressed();
  if (inGameUserLevelUiView != nullptr) inGameUserLevelUiView->Hide();
  SetClickedButtonSprite(gameStatisticsButtonImage);
  // If the controller's call has started the statistics frame opening, this leaves the close
  // button locked until the slide ends; otherwise it is enabled straight away.
  ReleaseBgCloseButton();
}

void InGameUserProfileUiView::OnReportAbuseButtonPressed() {
  ResetButtonImages();
  if (auto controller = Controller()) controller->OnReportAbuseButtonPressed();
  SetClickedButtonSprite(reportAbuseButtonImage);
}

void InGameUserProfileUiView::OnCustomizationsButtonPressed() {
  ResetButtonImages();
  if (auto controller = Controller()) controller->OnCustomizationsButtonPressed();
  SetClickedButtonSprite(playerCustomizationButtonImage);
}

void InGameUserProfileUiView::OpenBgButton() {
  ResetButtonImages();
  SetBgCloseButtonEnabled(true);
}

// A maximum of 0 sets 0 rather than dividing by it.
void InGameUserProfileUiView::CalculateSliderValue(std::int64_t actual, std::int64_t maximum) {
  if (playerLevelSlider == nullptr) return;
  // The division is done in double, so large 64-bit counts lose less precision than they would as
  // floats: 250 of 1000 gives 0.25. The result is not limited here, so an actual above the maximum
  // gives more than 1.
  playerLevelSlider->SetValue(
      maximum == 0 ? 0.0f : static_cast<float>(static_cast<double>(actual) / static_cast<double>(maximum)));
}

void InGameUserProfileUiView::SetClickedButtonSprite(platform::Image* image) {
  if (image != nullptr) image->SetSprite(pressedButtonSprite);
}

void InGameUserProfileUiView::SetDefaultButtonSprite(platform::Image* image) {
  if (image != nullptr) image->SetSprite(unpressedBlueButtonSprite);
}

void InGameUserProfileUiView::OnDestroy() {
  // Ends the card's own slide only; the sub-panels stop theirs when they are destroyed.
  slide.Stop();
  MonoUiView::OnDestroy();
}

}  // namespace kavrik::views
