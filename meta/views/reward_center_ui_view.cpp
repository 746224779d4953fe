/*
 * Drives the reward center screen: it turns the server's state into one level card and three vault
 * cards, plays the vault opening, and sends the player's taps to the controller. SetRewardCenter
 * is where data comes in, spreading balances, rewards, costs and timers over the cards and the
 * popup. A vault opens in steps, where a flight to the overlay starts the lock frames and the
 * other steps are separate entry points; ResetAnimation undoes them all, so it has to run before
 * the next opening. Parts are held as references and checked at each use, so an incomplete asset
 * loses an effect instead of crashing.
 */
#include "meta/views/reward_center_ui_view.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/i_controller.h"
#include "app/localization/localization.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "game/model/rule_checkers.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using app::localization::Localization;
using platform::Transform;
using platform::Vector3;
using ViewLog = core::Log<RewardCenterItemUiView>;

// Skips a label the asset doesn't have, so callers can write all their texts without checking each
// one.
void Write(const platform::ObjectRef<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->SetText(text);
}

// The localized text is itself the format string and the value is its first argument, so each
// translation decides where the number stands.
std::string LocalizedFormat(const std::string& term, const std::string& value) {
  return core::Format(Localization::Localized(term), value);
}

// Interactable and enabled are switched together, so a claim button is either fully on or fully
// off.
void SetClaimable(const platform::ObjectRef<app::ScaleButton>& claim, bool claimable) {
  if (app::ScaleButton* button = claim.Get()) {
    button->SetInteractable(claimable);
    button->SetEnabled(claimable);
  }
}

void SetShown(const platform::ObjectRef<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Returns null for a missing part. Callers test the result before they animate or move anything.
Transform* TransformOf(const platform::ObjectRef<platform::RectTransform>& rect) {
  platform::RectTransform* r = rect.Get();
  return r != nullptr ? &r->GetSceneObject().GetTransform() : nullptr;
}

Transform* TransformOf(const platform::ObjectRef<platform::Image>& image) {
  platform::Image* i = image.Get();
  return i != nullptr ? &i->GetSceneObject().GetTransform() : nullptr;
}

}  // namespace

// ---- SpriteAnimation ----

double SpriteAnimation::SecondsPerFrame() const {
  // Without UseDurationFrameRate, FrameRate is taken as the seconds one frame lasts, not as frames
  // per second. Otherwise the duration is shared among all frames of all loops: 2 s, 2 loops and
  // 10 sprites give 2 / 20 = 0.1 s.
  if (!UseDurationFrameRate) return FrameRate;
  // Guards the division below. FrameRoutine treats the zero as an animation that can't be played.
  if (LoopCount <= 0 || Sprites.empty()) return 0.0;
  return static_cast<double>(Duration) /
         (static_cast<double>(LoopCount) * static_cast<double>(Sprites.size()));
}

// An index past the list leaves the current sprite in place, so ShowSprite(0) on an empty
// animation does nothing.
void SpriteAnimation::ShowSprite(std::size_t index) const {
  platform::Image* image = Image.Get();
  if (image != nullptr && index < Sprites.size()) image->SetSprite(Sprites[index]);
}

// ---- RewardCenterVaultAnimationController ----

void RewardCenterVaultAnimationController::Start() {
  // Remembers where the closed door rests, because SetVaultDoorMove slides it away and
  // ResetAnimation needs this position to put it back.
  if (Transform* door = TransformOf(openVaultAnimation.Image))
    startVaultDoorPosition_ = door->LocalPosition();
}

void RewardCenterVaultAnimationController::OnStopBackgroundMusic() {
  game::model::MusicStoppingRuleChecker rule;
  // When the rule isn't available the music plays on; with any other status it fades out over
  // kMusicFadeSeconds.
  if (rule.GetStatus() == game::model::RuleStatus::NotAvailable) return;
  if (auto* audio = app::audio::AudioManager::ExistingInstance()) {
    audio->StopMusic(true, static_cast<float>(kMusicFadeSeconds));
  }
}

void RewardCenterVaultAnimationController::OpenLock() {
  OnStopBackgroundMusic();
  platform::RectTransform* vault = vaultParent.Get();
  platform::Image* overlay = overlayImage.Get();
  if (vault == nullptr || overlay == nullptr) {
    core::Log<RewardCenterVaultAnimationController>::Error(
        "[RewardCenterVaultAnimationController]::OpenLock: the vault or its overlay is missing");
    return;
  }
  Transform& vaultTransform = vault->GetSceneObject().GetTransform();
  // Hangs the vault beside the stage instead of under its home parent for the opening. Passing
  // true keeps its world position, so it doesn't jump before the move starts. AnimationEnd hands
  // it back to vaultMainParent.
  if (Transform* stage = TransformOf(vaultAnimationParent); stage != nullptr && stage->Parent() != nullptr) {
    vaultTransform.SetParent(stage->Parent(), true);
  }
  // The sequence finishes later, when this controller may be gone, so the callback goes through a
  // reference that is checked and doesn't capture this.
  const platform::ObjectRef<RewardCenterVaultAnimationController> self(this);
  auto sequence = platform::Tweens::NewSequence();
  // All three tweens are joined, so move, scale and overlay fade run side by side and end together
  // after kMoveSeconds. Only then do the lock frames start.
  sequence->Join(platform::Tweens::Move(vaultTransform, overlay->GetSceneObject().GetTransform().Position(),
                                        kMoveSeconds));
  sequence->Join(platform::Tweens::Scale(vaultTransform, 1.0f, kMoveSeconds));
  sequence->Join(views::FadeTo(*overlay, 1.0f, kMoveSeconds));
  sequence->OnStart([] {
    if (auto* audio = app::audio::AudioManager::ExistingInstance())
      audio->PlaySfx(app::audio::SoundType::VaultsOpen, false);
  });
  sequence->OnComplete([self] {
    if (RewardCenterVaultAnimationController* controller = self.Get()) controller->StartVaultLockAnimation();
  });
}

void RewardCenterVaultAnimationController::StartVaultLockAnimation() {
  // The screen may have been switched off during the flight; then neither the glow nor the frames
  // start.
  if (!GetSceneObject().ActiveInHierarchy()) return;
  if (platform::ParticleSystem* glow = particleSystemGlow.Get()) glow->Play(true);
  PlayFrames(vaultLockAnimation);
}

void RewardCenterVaultAnimationController::PlayVaultAnimation() { PlayFrames(openVaultAnimation); }

// Clearing the handle as well keeps a later call from stopping a routine that is no longer this
// one.
void RewardCenterVaultAnimationController::StopFrames() {
  if (frameRoutine_.IsRunning()) StopCoroutine(frameRoutine_);
  frameRoutine_ = {};
}

// Lock and door animations share one routine handle, so starting either stops the other. On an
// inactive object the old frames are stopped but no new ones begin.
void RewardCenterVaultAnimationController::PlayFrames(SpriteAnimation& animation) {
  StopFrames();
  if (!GetSceneObject().ActiveInHierarchy()) return;
  frameRoutine_ = StartCoroutine(FrameRoutine(&animation));
}

// Steps through the sprites until the duration has passed, waiting before each sprite, so the
// first one appears after one frame time. With 2 s, 2 loops and 10 sprites it makes 20 steps of
// 0.1 s, shows sprites 0 to 9 twice and ends on sprite 9. The pointer is used across frames, so
// the animation must outlive the routine; the callers here pass members of this controller.
platform::Enumerator RewardCenterVaultAnimationController::FrameRoutine(SpriteAnimation* animation) {
  if (!GetSceneObject().ActiveInHierarchy()) co_return;
  const double frameTime = animation->SecondsPerFrame();
  if (frameTime <= 0.0) {
    // A frame of no time would never let the animation's time pass.
    core::Log<RewardCenterVaultAnimationController>::Error(
        "[RewardCenterVaultAnimationController]::FrameRoutine: an animation without frames or frame time");
    co_return;
  }
  // Kept for SetVaultDoorMove, which measures its slide in frames of the animation that got
  // running last.
  currentFrameTime_ = frameTime;
  double elapsed = 0.0;
  std::size_t index = 0;
  while (elapsed < animation->Duration) {
    co_yield platform::WaitForSeconds{frameTime};
    elapsed += frameTime;
    animation->ShowSprite(index);
    // Raised on every step, the last one included, and there before CompleteCallback.
    animation->OnMiddleCallback.Invoke();
    // The frame time is exact binary fractions only by chance; a thousandth of a frame is rounding.
    const bool done = elapsed + frameTime * 1e-3 >= animation->Duration;
    if (!animation->EndlessLoop && done) {
      animation->CompleteCallback.Invoke();
      co_return;
    }
    if (done) co_return;
    // Wraps to the first sprite for the next loop. The empty check avoids a modulo by zero, since
    // a list without sprites still gets this far when FrameRate sets the frame time.
    index = animation->Sprites.empty() ? 0 : (index + 1) % animation->Sprites.size();
  }
}

void RewardCenterVaultAnimationController::ShakeVault() {
  Transform* vault = TransformOf(vaultParentImage);
  // A shake during another tween of the same transform would start from a displaced position and
  // could leave the vault off its place, so it is dropped while one runs.
  if (vault == nullptr || platform::TweenManager::Instance().IsTweening(platform::TweenTarget(*vault)))
    return;
  platform::Tweens::Shake(*vault, platform::TransformProperty::Position, kShakeSeconds, {20.0f, 20.0f, 0.0f},
                          20, 0.0f, true)
      ->SetEase(platform::Ease::InExpo);
}

void RewardCenterVaultAnimationController::SetVaultDoorMove() {
  // The tween pointer doubles as the mark that the door has been set moving. The first call after
  // a reset swaps the lock frames for the still lock image and starts the slide; later calls only
  // hide that image. ResetAnimation clears the pointer and so allows a new slide.
  if (lockMoveTween_ != nullptr) {
    if (platform::Image* lock = vaultLockImage.Get()) lock->SetEnabled(false);
    return;
  }
  if (platform::Image* lockFrames = vaultLockAnimation.Image.Get()) lockFrames->SetEnabled(false);
  if (platform::Image* lock = vaultLockImage.Get()) lock->SetEnabled(true);
  platform::Image* door = openVaultAnimation.Image.Get();
  // Leaves the tween pointer null, so without a door image the next call takes the first path
  // again.
  if (door == nullptr) return;
  platform::RectTransform& rect = platform::RectTransform::Of(door->GetSceneObject());
  const platform::ObjectRef<platform::RectTransform> target(&rect);
  // Slides only the x of the door and reads y anew on each update. The start waits a third of the
  // opening's duration and the slide lasts three frames: with a 1.5 s duration and 0.1 s frames it
  // begins after 0.5 s and takes 0.3 s. Getter and setter both check the target, as the door can
  // go away before the tween ends.
  lockMoveTween_ = platform::Tweens::To<float>(
      [target] { return target.Get() != nullptr ? target.Get()->AnchoredPosition().x : 0.0f; },
      [target](float x) {
        if (platform::RectTransform* r = target.Get()) r->SetAnchoredPosition({x, r->AnchoredPosition().y});
      },
      kDoorOpenX, 3.0 * currentFrameTime_);
  lockMoveTween_->SetTarget(platform::TweenTarget(door->GetSceneObject().GetTransform()));
  lockMoveTween_->SetDelay(openVaultAnimation.Duration / 3.0);
}

void RewardCenterVaultAnimationController::AnimationEnd() {
  if (platform::ParticleSystem* end = particleSystemEnd.Get()) end->Play(true);
  completeAnimationCallback.Invoke();
  // Returns the vault to the parent OpenLock took it from, again keeping its world position.
  // ResetAnimation later zeroes the local position, which is only the home place once this parent
  // is restored.
  if (platform::RectTransform* vault = vaultParent.Get()) {
    if (Transform* home = TransformOf(vaultMainParent))
      vault->GetSceneObject().GetTransform().SetParent(home, true);
  }
  if (GetSceneObject().ActiveInHierarchy()) StartCoroutine(HideVaultImageAfter(kHideAfterSeconds));
}

platform::Enumerator RewardCenterVaultAnimationController::HideVaultImageAfter(double seconds) {
  co_yield platform::WaitForSeconds{seconds};
  // Switches off the whole scene object, not just the image component, so ResetAnimation has to
  // activate it again.
  if (platform::Image* image = vaultParentImage.Get()) image->GetSceneObject().SetActive(false);
}

// Puts the vault back into its closed state from whatever step it has reached. Motion is stopped
// before sprites and positions are restored, since a running routine or tween would overwrite them
// on its next update.
void RewardCenterVaultAnimationController::ResetAnimation() {
  if (platform::RectTransform* vault = vaultParent.Get()) vault->GetSceneObject().SetActive(true);
  if (platform::Image* image = vaultParentImage.Get()) image->GetSceneObject().SetActive(true);
  if (Transform* vault = TransformOf(vaultParent)) vault->SetLocalPosition(Vector3::Zero());
  StopFrames();
  // The door slide must end before the door is put back below, or it would pull the door open
  // again. Nulling the pointer lets the next SetVaultDoorMove start a new slide.
  if (lockMoveTween_ != nullptr && lockMoveTween_->IsActive()) lockMoveTween_->Kill();
  lockMoveTween_ = nullptr;
  if (platform::Image* lockFrames = vaultLockAnimation.Image.Get()) lockFrames->SetEnabled(true);
  if (platform::Image* lock = vaultLockImage.Get()) lock->SetEnabled(false);
  vaultLockAnimation.ShowSprite(0);
  openVaultAnimation.ShowSprite(0);
  if (Transform* door = TransformOf(openVaultAnimation.Image))
    door->SetLocalPosition(startVaultDoorPosition_);
  if (Transform* vault = TransformOf(vaultParent)) vault->SetLocalScale(Vector3::One() * kResetScale);
  resetAnimationCallback.Invoke();
}

// ---- RewardCenterItemUiView ----

std::string RewardCenterItemUiView::DisplayTime(std::int64_t milliseconds) {
  // Whole minutes only, the remaining seconds are dropped: 3,725,000 ms are 62 minutes, shown as
  // "01h 02m", and anything under a minute reads "00h 00m".
  const std::int64_t totalMinutes = milliseconds / 60'000;
  return core::Format("{0:D2}h {1:D2}m", (totalMinutes / 60) % 24, totalMinutes % 60);
}

void RewardCenterItemUiView::SetItemTransformScale(Transform& transform, float x) {
  // Changes x alone and keeps the y and z the side already has. Flip uses it to bring a side back
  // from zero width.
  Vector3 scale = transform.LocalScale();
  scale.x = x;
  transform.SetLocalScale(scale);
}

float RewardCenterItemUiView::LevelFill(std::int32_t current, std::int32_t next, std::int32_t initial) {
  // The server sends next == initial at the top level; that bar is full, not a division by zero.
  if (next <= initial) return 1.0f;
  // The share of the way through the current level: from 100 to 200 with 150 reached gives 50 /
  // 100 = 0.5.
  return static_cast<float>(static_cast<double>(current - initial) / static_cast<double>(next - initial));
}

void RewardCenterItemUiView::SetRewardItem(bool levelOrVault, VaultType vaultType,
                                           std::int32_t currentExperience, std::int32_t nextExperience,
                                           std::int32_t initialExperience,
                                           const net::protocol::RewardPrint* levelReward, bool currentLevel,
                                           const net::protocol::Vault* vault) {
  // Flip reads this later to choose between the level's sides and the vault's.
  levelOrVault_ = levelOrVault;
  if (levelOrVault) {
    SetLevelItem(currentExperience, nextExperience, initialExperience, levelReward, currentLevel);
  } else {
    SetVaultItem(vaultType, vault);
  }
}

void RewardCenterItemUiView::SetLevelItem(std::int32_t current, std::int32_t next, std::int32_t initial,
                                          const net::protocol::RewardPrint* reward, bool currentLevel) {
  isFlipped_ = false;
  // A card without level parts is left as it is; no text or button is touched.
  if (!levelItem.has_value() || levelItem->LevelFront.Get() == nullptr) return;
  LevelItem& level = *levelItem;
  SetShown(level.FillImageHolder, !currentLevel);
  // SetRewardCenter passes currentLevel as true when the state lists no level rewards. The card
  // then shows the current level's reward, which can't be claimed yet.
  SetClaimable(level.ClaimButton, !currentLevel);
  // A missing reward is shown as level 0 with zero chips and tickets, so texts of an earlier state
  // don't linger.
  level.TicketCount = reward != nullptr ? reward->Tickets : 0;
  level.ChipCount = reward != nullptr ? reward->Chips : 0;
  level.EndExperience = next;
  level.CurrentExperience = current;
  level.InitialExperience = initial;
  level.LevelCount = reward != nullptr ? reward->Level : 0;
  const std::string header = Localization::Localized("rewardcenter_level");
  const std::string secondary = LocalizedFormat("rewardcenter_levelreward", std::to_string(level.LevelCount));
  Write(level.LevelHeaderText, header);
  Write(level.InfoHeaderText, header);
  Write(level.LevelHeaderSecondaryText, secondary);
  Write(level.InfoHeaderSecondaryText, secondary);
  Write(level.LevelText, std::to_string(level.LevelCount));
  // The chips term is appended to the number, while the tickets term below is a format that takes
  // the number as its argument.
  Write(level.ChipCountText,
        std::to_string(level.ChipCount) + Localization::Localized("rewardcenter_rewardpopup_chips"));
  Write(level.TicketCountText,
        LocalizedFormat("rewardcenter_rewardpopup_tickets", std::to_string(level.TicketCount)));
  if (platform::Image* fill = level.FillImage.Get()) fill->SetFillAmount(LevelFill(current, next, initial));
}

// Fills in the texts and stored values only. The claim button and timer come from
// CheckTicketsForEnableVault, which SetRewardCenter calls right after.
void RewardCenterItemUiView::SetVaultItem(VaultType vaultType, const net::protocol::Vault* vault) {
  if (vault == nullptr || vaultAnimationController.Get() == nullptr || !vaultItem.has_value() ||
      vaultItem->VaultInfoSide.Get() == nullptr) {
    return;
  }
  VaultItem& parts = *vaultItem;
  parts.TicketCount = vault->TicketCost;
  parts.Timer = vault->remainingTime;
  Write(parts.InfoHeaderText, Localization::Localized("rewardcenter_infocard_main"));
  Write(parts.InfoHeaderSecondaryText, Localization::Localized("rewardcenter_infocard_secondline"));
  Write(parts.InfoText, Localization::Localized("rewardcenter_infocard_explanation"));
  Write(parts.VaultTypeText, std::string(VaultTypeName(vaultType)));
  Write(parts.TicketCountText, std::to_string(parts.TicketCount));
}

void RewardCenterItemUiView::CheckTicketsForEnableVault(std::int64_t tickets, std::int64_t ticketCost,
                                                        std::int64_t timeMs) {
  if (!vaultItem.has_value()) return;
  VaultItem& parts = *vaultItem;
  // Claiming needs both enough tickets and a timer that has run out. With 5 tickets against a cost
  // of 10 and no time left, the button goes off and the timer panel is hidden; with 20 tickets and
  // 90,000 ms left, the button goes off and the panel shows "00h 01m".
  if (tickets < ticketCost || timeMs > 0) {
    SetClaimable(parts.ClaimButton, false);
    if (timeMs >= 1) {
      Write(parts.CollectInText, Localization::Localized("rewardcenter_collectIn") + DisplayTime(timeMs));
      SetShown(parts.TimerPanel, true);
    } else {
      SetShown(parts.TimerPanel, false);
    }
    return;
  }
  SetShown(parts.TimerPanel, false);
  SetClaimable(parts.ClaimButton, true);
}

// Sets levelOrVault_ too, so that Flip still treats the card as a vault although SetRewardItem is
// not called for it.
void RewardCenterItemUiView::SetVaultMissing() {
  levelOrVault_ = false;
  if (!vaultItem.has_value()) return;
  SetClaimable(vaultItem->ClaimButton, false);
  SetShown(vaultItem->TimerPanel, false);
}

void RewardCenterItemUiView::ResetItem() {
  if (RewardCenterVaultAnimationController* animation = vaultAnimationController.Get())
    animation->ResetAnimation();
}

void RewardCenterItemUiView::EnableClaimButton() {
  if (levelItem.has_value()) SetClaimable(levelItem->ClaimButton, true);
  if (vaultItem.has_value()) SetClaimable(vaultItem->ClaimButton, true);
}

void RewardCenterItemUiView::DisableClaimButton() {
  if (levelItem.has_value()) SetClaimable(levelItem->ClaimButton, false);
  if (vaultItem.has_value()) SetClaimable(vaultItem->ClaimButton, false);
}

// Punches the whole card while the visible side narrows to zero width; once it is gone, the other
// side snaps to full width. If either side is missing, only the punch plays.
void RewardCenterItemUiView::Flip() {
  Transform& card = GetSceneObject().GetTransform();
  platform::Tweens::Punch(card, platform::TransformProperty::Scale, {-1.0f, 0.0f, 0.0f}, kFlipPunchSeconds, 1,
                          1.0f)
      ->SetEase(platform::Ease::OutBounce);
  platform::SceneObject* front = nullptr;
  platform::SceneObject* info = nullptr;
  if (levelOrVault_ && levelItem.has_value()) {
    front = levelItem->LevelFront.Get();
    info = levelItem->LevelInfoObject.Get();
  } else if (vaultItem.has_value()) {
    front = vaultItem->VaultFront.Get();
    info = vaultItem->VaultInfoSide.Get();
  }
  if (front == nullptr || info == nullptr) return;
  // Both sides are picked from the old value of isFlipped_, so it may be toggled only after this.
  // From the front, the front shrinks, the info side appears and isFlipped_ becomes true; the next
  // call goes the other way.
  platform::SceneObject* shrinking = isFlipped_ ? info : front;
  const platform::ObjectRef<platform::SceneObject> growing(isFlipped_ ? front : info);
  isFlipped_ = !isFlipped_;
  platform::Tweens::Scale(shrinking->GetTransform(), platform::Axis::X, 0.0f, kFlipSideSeconds)
      ->OnComplete([growing] {
        if (platform::SceneObject* side = growing.Get()) SetItemTransformScale(side->GetTransform(), 1.0f);
      });
}

void RewardCenterItemUiView::SetFadeOverlay() {
  if (platform::Image* overlay = overlayImage.Get()) views::FadeTo(*overlay, 1.0f, kOverlaySeconds);
}

// ---- RewardCenterUiView ----

void RewardCenterUiView::SetParts(const Parts& parts) {
  scrollRect_ = parts.scrollRect;
  rewardCenterPopUpUiView_ = parts.rewardCenterPopUpUiView;
  rewardCenterItemUiViews_.assign(parts.rewardCenterItemUiViews.begin(), parts.rewardCenterItemUiViews.end());
  overlay_ = parts.overlay;
  viewportRectTransform_ = parts.viewportRectTransform;
  startAnimationEaseType_ = parts.startAnimationEaseType;
  ChipText_ = parts.ChipText;
  TicketText_ = parts.TicketText;
}

RewardCenterItemUiView* RewardCenterUiView::Card(int index) const {
  // Out of range and unset cards both come back as null, so callers make a single check.
  if (index < 0 || static_cast<std::size_t>(index) >= rewardCenterItemUiViews_.size()) return nullptr;
  return rewardCenterItemUiViews_[static_cast<std::size_t>(index)].Get();
}

void RewardCenterUiView::SetController(std::weak_ptr<app::controllers::IController> controller) {
  // Invisible until the state arrives.
  GetSceneObject().GetTransform().SetLocalScale(Vector3::Zero());
  // Has to come before the move in the next line, which empties the pointer. A controller of
  // another kind makes the cast null, and OpenRewardPopUp then has nobody to ask and does nothing.
  rewardCenterController_ = std::dynamic_pointer_cast<IRewardCenterController>(controller.lock());
  MonoUiView::SetController(std::move(controller));
}

void RewardCenterUiView::Initialize() {
  MonoUiView::Initialize();
  platform::RectTransform* viewport = viewportRectTransform_.Get();
  // Taken before OpenViewport runs for the first time, because that puts the viewport back on this
  // position before each slide.
  if (viewport != nullptr) viewPortResetPosition_ = viewport->GetSceneObject().GetTransform().Position();
  // Beside the screen, the popup stays drawn while the screen itself is switched off.
  if (RewardCenterPopUpUiView* popup = PopUp()) {
    popup->GetSceneObject().GetTransform().SetParent(GetSceneObject().GetTransform().Parent(), true);
  }
  if (viewport != nullptr) OpenViewport(*viewport);
}

void RewardCenterUiView::OpenViewport(platform::RectTransform& viewport) {
  // Ends an earlier slide first; two tweens would otherwise write the same position in turn.
  if (viewportTweener_ != nullptr && viewportTweener_->IsActive()) viewportTweener_->Kill();
  viewport.GetSceneObject().GetTransform().SetPosition(viewPortResetPosition_);
  const platform::ObjectRef<platform::RectTransform> target(&viewport);
  // Slides the viewport from its reset position to the anchored origin after a delay, with the
  // ease the asset chose. The callbacks check the target because the viewport may be gone by then.
  viewportTweener_ = platform::Tweens::To<platform::Vector2>(
      [target] { return target.Get() != nullptr ? target.Get()->AnchoredPosition() : platform::Vector2{}; },
      [target](platform::Vector2 position) {
        if (platform::RectTransform* rect = target.Get()) rect->SetAnchoredPosition(position);
      },
      platform::Vector2{0.0f, 0.0f}, kViewportSeconds);
  viewportTweener_->SetTarget(platform::TweenTarget(viewport.GetSceneObject().GetTransform()));
  viewportTweener_->SetDelay(kViewportDelaySeconds).SetEase(startAnimationEaseType_);
}

void RewardCenterUiView::Release() {
  // Initialize moved the popup out from under this screen, so it doesn't go away with the screen's
  // object and is torn down here, before the base class releases the rest.
  if (RewardCenterPopUpUiView* popup = PopUp()) popup->DestroyRewardPopUp();
  MonoUiView::Release();
}

IRewardCenterPopUpUiView* RewardCenterUiView::GetRewardCenterPopUpUiView() { return PopUp(); }

void RewardCenterUiView::SetScrollEnabled(bool enabled) {
  if (platform::ScrollRect* scroll = scrollRect_.Get()) scroll->SetEnabled(enabled);
}

void RewardCenterUiView::DeActive() { GetSceneObject().SetActive(false); }

void RewardCenterUiView::Active() {
  // The object is switched on before the cards are reset, and each vault card is brought back to
  // its closed state every time the screen is shown.
  GetSceneObject().SetActive(true);
  SetScrollEnabled(true);
  for (const auto& card : rewardCenterItemUiViews_) {
    if (RewardCenterItemUiView* item = card.Get()) item->ResetItem();
  }
  if (platform::Image* overlay = overlay_.Get()) views::FadeTo(*overlay, 0.0f, kOverlaySeconds);
}

void RewardCenterUiView::SetRewardCenter(const net::protocol::RewardCenterOutputResponse& state,
                                         std::int64_t chips) {
  // Ends the invisible state that SetController began; until the first state arrives the screen
  // stays at scale zero.
  GetSceneObject().GetTransform().SetLocalScale(Vector3::One());
  UpdateChips(chips);
  UpdateTickets(state.Tickets);
  // The first listed level reward is shown as claimable. Without one, the card falls back to the
  // current level's reward, and noLevelReward also goes in as currentLevel, which turns its button
  // off.
  const bool noLevelReward = state.LevelRewards == nullptr || state.LevelRewards->empty();
  const net::protocol::RewardPrint* reward =
      noLevelReward ? state.CurrentLevelsReward.get() : state.LevelRewards->front().get();
  if (RewardCenterItemUiView* level = Card(0)) {
    level->SetRewardItem(true, VaultType::None, state.CurrentExperience, state.NextLevelExperience,
                         state.CurrentLevelInitialExperience, reward, noLevelReward, nullptr);
  }
  const VaultType kinds[] = {VaultType::Bronze, VaultType::Silver, VaultType::Gold};
  const std::size_t vaults = state.Vaults != nullptr ? state.Vaults->size() : 0;
  // Card 0 is the level, so vault i belongs to card i + 1: entry 0 is bronze on card 1, entry 2 is
  // gold on card 3. With only two vaults in the state, card 3 is marked as missing.
  for (int i = 0; i < 3; ++i) {
    RewardCenterItemUiView* card = Card(i + 1);
    if (card == nullptr) continue;
    const std::size_t at = static_cast<std::size_t>(i);
    const net::protocol::Vault* vault = at < vaults ? (*state.Vaults)[at].get() : nullptr;
    if (vault == nullptr) {
      // The state holds no such vault: the card offers nothing rather than reading past the list.
      card->SetVaultMissing();
      continue;
    }
    card->SetRewardItem(false, kinds[i], 0, 0, 0, nullptr, false, vault);
    // Follows SetRewardItem, which sets no button for a vault; without this call the button would
    // keep its state from the previous update.
    card->CheckTicketsForEnableVault(state.Tickets, vault->TicketCost, vault->remainingTime);
  }
}

void RewardCenterUiView::UpdateChips(std::int64_t chips) {
  // The popup keeps its own copy of the balance, so label and popup are set together. Writing the
  // label alone would leave the popup counting from an old value.
  if (RewardCenterPopUpUiView* popup = PopUp()) popup->SetUserChips(chips);
  Write(ChipText_, app::Util::ChipFormat(chips, true, true));
}

void RewardCenterUiView::UpdateTickets(std::int64_t tickets) {
  if (RewardCenterPopUpUiView* popup = PopUp()) popup->SetUserTickets(tickets);
  Write(TicketText_, std::to_string(tickets));
}

void RewardCenterUiView::OpenScroll() { SetScrollEnabled(true); }

void RewardCenterUiView::CloseScroll() { SetScrollEnabled(false); }

void RewardCenterUiView::OpenRewardPopUp(int index) {
  EnableClaimButtons();
  // The accepted range matches the four cards SetRewardCenter fills, and keeps the cast below from
  // making a RewardType out of a stray number.
  if (index < 0 || index > 3) {
    ViewLog::Error("[RewardCenterUiView]::OpenRewardPopUp: no card {0}", index);
    return;
  }
  // The controller is held weakly; the lock keeps it alive for the call, and if it is gone the tap
  // does nothing.
  if (const auto controller = rewardCenterController_.lock())
    controller->OpenRewardPopUp(static_cast<RewardType>(index));
}

void RewardCenterUiView::OnCloseButtonPressed() {
  if (const auto controller = ViewController()) controller->Close();
}

void RewardCenterUiView::EnableClaimButtons() {
  for (const auto& card : rewardCenterItemUiViews_) {
    if (RewardCenterItemUiView* item = card.Get()) item->EnableClaimButton();
  }
}

void RewardCenterUiView::DisableClaimButtons() {
  for (const auto& card : rewardCenterItemUiViews_) {
    if (RewardCenterItemUiView* item = card.Get()) item->DisableClaimButton();
  }
}

// ---- RewardCenter ----

void RewardCenter::TicketShake() {
  for (const auto* area : {&ticketArea_, &chipArea_}) {
    if (Transform* transform = TransformOf(*area)) {
      platform::Tweens::Shake(*transform, platform::TransformProperty::Scale, 0.9, Vector3::One() * 0.25f, 10,
                              0.0f, true);
    }
  }
}

void RewardCenter::ChipScaleAndFadeAnim() {
  // The targets are read when the effect starts, so the images fly to where the areas are now. If
  // an area is missing, its last stored position is used.
  if (Transform* chips = TransformOf(chipArea_)) chipPosition = chips->Position();
  if (Transform* tickets = TransformOf(ticketArea_)) ticketPosition = tickets->Position();
  for (const auto* area : {&chipArea_, &ticketArea_}) {
    if (Transform* transform = TransformOf(*area)) {
      platform::Tweens::Shake(*transform, platform::TransformProperty::Scale, 0.75, Vector3::One() * 0.75f,
                              25, 0.0f, true)
          ->SetDelay(0.65);
    }
  }
  if (Transform* chips = TransformOf(chipArea_)) {
    const platform::ObjectRef<RewardCenter> self(this);
    // A shake of zero strength moves nothing and serves as a timer: 0.85 s of delay plus 0.25 s of
    // running start the fade-out in ChipAnim after 1.1 s. It hangs on the chip area, so without
    // that area the fade-out doesn't run.
    platform::Tweens::Shake(*chips, platform::TransformProperty::Position, 0.25, Vector3::Zero(), 10, 0.0f,
                            true)
        ->SetDelay(0.85)
        .OnComplete([self] {
          if (RewardCenter* effect = self.Get()) effect->ChipAnim();
        });
  }
  FlyImages(buyChips_, chipPosition);
  FlyImages(buyTickets_, ticketPosition);
}

// Sends the images off one after another. Image 3 starts fading in after 0.15 s and moving after
// 0.3 s, while the scaling of all images starts at once.
void RewardCenter::FlyImages(const std::vector<platform::ObjectRef<platform::Image>>& images, Vector3 to) {
  for (std::size_t i = 0; i < images.size(); ++i) {
    platform::Image* image = images[i].Get();
    if (image == nullptr) continue;
    Transform& transform = image->GetSceneObject().GetTransform();
    const double index = static_cast<double>(i);
    views::FadeTo(*image, 1.0f, 0.05)->SetDelay(0.05 * index).SetEase(platform::Ease::Linear);
    platform::Tweens::Scale(transform, Vector3::One(), 0.25)->SetEase(platform::Ease::Linear);
    // Each axis has its own tween so that it can have its own ease; different eases bend the path
    // into a curve. An empty ease leaves the tween's default.
    auto x = platform::Tweens::Move(transform, platform::Axis::X, to.x, duration_);
    x->SetDelay(0.1 * index);
    if (chipEaseX) x->SetEase(chipEaseX);
    auto y = platform::Tweens::Move(transform, platform::Axis::Y, to.y, duration_);
    y->SetDelay(0.1 * index);
    if (chipEaseY) y->SetEase(chipEaseY);
  }
}

void RewardCenter::ChipAnim() {
  // Fades out chip i and ticket i together, each pair 0.05 s after the one before, so pair 4
  // starts after 0.2 s. The loop follows the chips, and the size check allows a shorter ticket
  // list.
  for (std::size_t i = 0; i < buyChips_.size(); ++i) {
    const double delay = 0.05 * static_cast<double>(i);
    if (platform::Image* chip = buyChips_[i].Get()) {
      views::FadeTo(*chip, 0.0f, 0.1)->SetDelay(delay).SetEase(platform::Ease::Linear);
    }
    if (i < buyTickets_.size()) {
      if (platform::Image* ticket = buyTickets_[i].Get()) {
        views::FadeTo(*ticket, 0.0f, 0.1)->SetDelay(delay).SetEase(platform::Ease::Linear);
      }
    }
  }
}

}  // namespace kavrik::meta
