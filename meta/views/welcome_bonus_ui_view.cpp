/*
 * Runs the popup's opening and its end. ShowWelcomeBonus writes the texts and passes the seat, the
 * wallet and a closing callback to the animation part, whose trigger starts the clip; the clip's
 * events then call back into the part for the chip flight and the fades. The seat's count-up
 * starts after the clip has ended, and its own end runs the callback, which closes the popup.
 * Since the popup or the seat can go first, the later callbacks hold them by weak references and
 * check them before use.
 */
#include "meta/views/welcome_bonus_ui_view.h"

#include <string>
#include <utility>
#include <vector>

#include "app/localization/localization.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "meta/views/asset_parts.h"
#include "platform/anim/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using game::tables::IPlayerUiView;

using assets::Bind;

void KillTweens(platform::Image* image) {
  if (image != nullptr) platform::TweenManager::Instance().Kill(platform::TweenTarget(*image));
}

// The chip flights still in the air. The popup may close (and its scene go) before the last chip
// has landed; a flight's callbacks hold it only weakly, so it is kept here until it completes and
// gives every item back to its pool.
std::vector<std::shared_ptr<views::MoveCollectItemsCommand>>& FlightsInTheAir() {
  static std::vector<std::shared_ptr<views::MoveCollectItemsCommand>> flights;
  return flights;
}

// Called before a new flight is added and also handed to each flight's settings, so the list does
// not grow with flights that are done.
void ForgetLandedFlights() {
  std::erase_if(FlightsInTheAir(),
                [](const auto& flight) { return flight == nullptr || flight->IsCompleted(); });
}

}  // namespace

// ---- The animation part ----

views::MoveCollectItemSettings WelcomeBonusPopUpUiViewAnimationController::ChipFlight(platform::Vector3 from,
                                                                                      platform::Vector3 to) {
  views::MoveCollectItemsSettings item(
      from, to, views::UiMoveCollectItemSettings(kChipScale, kChipSortingLayer, kChipOrderInLayer),
      kChipFlightSeconds, kChipFlightDelay, views::ItemType::Chips, {});
  return views::MoveCollectItemSettings(std::move(item), ForgetLandedFlights, kChipItemCount);
}

void WelcomeBonusPopUpUiViewAnimationController::Awake() {
  Bind(*this, "PlayChipMoveAnimation", &WelcomeBonusPopUpUiViewAnimationController::PlayChipMoveAnimation);
  Bind(*this, "FadeBackGround", &WelcomeBonusPopUpUiViewAnimationController::FadeBackGround);
  Bind(*this, "FadeOverlay", &WelcomeBonusPopUpUiViewAnimationController::FadeOverlay);
  Bind(*this, "OnViewClosed", &WelcomeBonusPopUpUiViewAnimationController::OnViewClosed);
}

// Has to come before PlayAnimation: it stores what the clip's events will use and enables the
// animator. A null seat is accepted here, since the cast of null gives null, and is caught in
// UpdatePlayerChips.
void WelcomeBonusPopUpUiViewAnimationController::SetTarget(std::shared_ptr<IPlayerUiView> playerUiView,
                                                           std::int64_t walletAmount,
                                                           std::function<void()> onCompleted) {
  playerUiView_ = std::move(playerUiView);
  // Read while the seat is surely there: later it may be gone, and only the handle may be asked.
  auto* seatObject = dynamic_cast<platform::Object*>(playerUiView_.get());
  playerUiViewIsSceneObject_ = seatObject != nullptr;
  playerUiViewAlive_ = platform::ObjectRef<platform::Object>(seatObject);
  walletAmount_ = walletAmount;
  onCompleted_ = std::move(onCompleted);
  if (animator != nullptr) animator->SetEnabled(true);
}

void WelcomeBonusPopUpUiViewAnimationController::PlayAnimation() {
  if (animator == nullptr) {
    core::Log<WelcomeBonusPopUpUiViewAnimationController>::Error(
        "[WelcomeBonusPopUpUiViewAnimationController]::PlayAnimation: Animator is null.");
    return;
  }
  animator->SetTrigger(Start);
}

// The flight goes into the shared list before Execute, because this part keeps only a weak pointer
// and the local one ends with the method. Ten items 0.05 s apart put the last start about 0.45 s
// after the first and its landing about 1.55 s in, close to the start of the seat's count-up at
// 1.5 s.
void WelcomeBonusPopUpUiViewAnimationController::PlayChipMoveAnimation() {
  const platform::Vector3 from = GetSceneObject().GetTransform().Position();
  const platform::Vector3 to = target != nullptr ? target->Position() : from;
  auto flight = std::make_shared<views::MoveCollectItemsCommand>(ChipFlight(from, to));
  ForgetLandedFlights();
  FlightsInTheAir().push_back(flight);
  chipMoveCommand_ = flight;
  flight->Execute();
  UpdatePlayerChips();
}

void WelcomeBonusPopUpUiViewAnimationController::UpdatePlayerChips() {
  // A seat that is not a scene object has no lifetime to watch: it counts as alive.
  const bool watched = playerUiViewIsSceneObject_;
  if (playerUiView_ == nullptr || (watched && !playerUiViewAlive_.IsAlive())) {
    core::Log<WelcomeBonusPopUpUiViewAnimationController>::Error(
        "[WelcomeBonusPopUpUiViewAnimationController]::UpdatePlayerChips: PlayerUiView is null.");
    return;
  }
  playerUiView_->PlayPunchAnimation(kPunchDelay, kPunchDuration, kPunchStrength);
  const std::int64_t amount = playerUiView_->GetWinningChipAmount(walletAmount_);
  const platform::ObjectRef<WelcomeBonusPopUpUiViewAnimationController> self(this);
  // The wallet and the seat's handles are captured by value, so the seat still gets its final
  // amount when this part is gone. Locking the weak pointer is not enough for a scene object:
  // another owner may keep the C++ object after its scene life has ended.
  playerUiView_->PlayChipsWinAnimation(
      amount, kCountUpDelay,
      [self, seat = std::weak_ptr<IPlayerUiView>(playerUiView_), alive = playerUiViewAlive_, watched,
       wallet = walletAmount_] {
        const std::shared_ptr<IPlayerUiView> playerUiView = seat.lock();
        if (playerUiView != nullptr && (!watched || alive.IsAlive())) playerUiView->SetUserChips(wallet);
        WelcomeBonusPopUpUiViewAnimationController* part = self.Get();
        if (part == nullptr) return;
        // The completion closes the popup, and closing resets onCompleted_. Moving it into a local
        // first keeps that reset from destroying the function while it runs, and lets it run only
        // once.
        if (std::function<void()> completed = std::exchange(part->onCompleted_, {})) completed();
      });
}

// Remembers each image through an ObjectRef, so CloseAnimations can also reach images passed to
// ImageFade, such as the ribbon, which have no field here.
void WelcomeBonusPopUpUiViewAnimationController::Fade(platform::Image* image, float duration) {
  if (image == nullptr) return;
  views::FadeTo(*image, 0.0f, duration);
  fadedImages_.emplace_back(image);
}

void WelcomeBonusPopUpUiViewAnimationController::FadeBackGround() { Fade(backgroundImage, FadeDuration); }

void WelcomeBonusPopUpUiViewAnimationController::FadeOverlay() { Fade(overlayImage, FadeDuration); }

void WelcomeBonusPopUpUiViewAnimationController::ImageFade(platform::Image* image, float duration) {
  Fade(image, duration);
}

void WelcomeBonusPopUpUiViewAnimationController::CloseAnimations() {
  KillTweens(backgroundImage);
  KillTweens(overlayImage);
  for (const auto& image : fadedImages_) KillTweens(image.Get());
  fadedImages_.clear();
}

// Close and Release both call this, so it may run twice; the second time it finds an empty
// completion and an empty list. A count-up that ends later then sets the seat but closes nothing.
void WelcomeBonusPopUpUiViewAnimationController::OnViewClosed() {
  onCompleted_ = nullptr;
  CloseAnimations();
}

// ---- The popup ----

void WelcomeBonusUiPopUiView::Initialize() {
  MonoUiView::Initialize();
  if (welcomeBonusPopUpUiViewAnimationController != nullptr)
    welcomeBonusPopUpUiViewAnimationController->Initialize();
}

void WelcomeBonusUiPopUiView::ShowWelcomeBonus() {
  if (welcomeBonusWalletText != nullptr)
    welcomeBonusWalletText->SetText(app::Util::ChipFormat(walletAmount_, false, true));
  if (welcomeBonusInfoText != nullptr) {
    welcomeBonusInfoText->SetText(app::localization::Localization::Localized(BonusInfoString));
  }
  WelcomeBonusPopUpUiViewAnimationController* part = welcomeBonusPopUpUiViewAnimationController;
  if (part == nullptr) {
    core::Log<WelcomeBonusUiPopUiView>::Error(
        "[WelcomeBonusUiPopUiView]::ShowWelcomeBonus: WelcomeBonusPopUpUiViewAnimationController is null.");
    return;
  }
  // The callback runs at the end of the seat's count-up, when this view may already be destroyed,
  // so it holds a reference that can tell.
  const platform::ObjectRef<WelcomeBonusUiPopUiView> self(this);
  part->SetTarget(playerUiView_, walletAmount_, [self] {
    if (WelcomeBonusUiPopUiView* view = self.Get()) view->Close();
  });
  part->PlayAnimation();
}

void WelcomeBonusUiPopUiView::Close() {
  if (welcomeBonusPopUpUiViewAnimationController != nullptr)
    welcomeBonusPopUpUiViewAnimationController->OnViewClosed();
  Hide();
}

// Does the part's clean-up without hiding, and before the base releases the view.
void WelcomeBonusUiPopUiView::Release() {
  if (welcomeBonusPopUpUiViewAnimationController != nullptr)
    welcomeBonusPopUpUiViewAnimationController->OnViewClosed();
  MonoUiView::Release();
}

}  // namespace kavrik::meta
