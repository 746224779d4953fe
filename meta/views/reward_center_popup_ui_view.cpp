/*
 * Runs a claimed reward from the items' jump to the counters' final balances. Active notes the
 * balances before the claim, the reward counts start the jumps, and the claim button sends the
 * items flying to the counters. A counter runs up only when its item is claimed, its flight has
 * landed and the server's balance has come, in whatever order the last two happen. Closing only
 * shrinks the popup to nothing, so flights and counts still under way can finish; a refused claim
 * stops them and puts the old balances back.
 */
#include "meta/views/reward_center_popup_ui_view.h"

#include <algorithm>
#include <utility>

#include "app/localization/localization.h"
#include "app/util/util.h"
#include "core/text/format.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "views/items/move_collect_item_commands.h"

namespace kavrik::meta {

namespace {

using app::localization::Localization;
using platform::Vector3;

// Does nothing when the label was not set or has been destroyed, so the setters need no checks of
// their own.
void Write(const platform::ObjectRef<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->SetText(text);
}

platform::Transform* TransformOf(const platform::ObjectRef<platform::RectTransform>& rect) {
  platform::RectTransform* r = rect.Get();
  return r != nullptr ? &r->GetSceneObject().GetTransform() : nullptr;
}

}  // namespace

void RewardCenterPopUpUiView::SetParts(const Parts& parts) {
  rewardTitleText_ = parts.rewardTitleText;
  rewardChipText_ = parts.rewardChipText;
  rewardTicketText_ = parts.rewardTicketText;
  rewardRectTransforms_.assign(parts.rewardRectTransforms.begin(), parts.rewardRectTransforms.end());
  rewardRectTargetTransforms_.assign(parts.rewardRectTargetTransforms.begin(),
                                     parts.rewardRectTargetTransforms.end());
  claimButtonRectTransform_ = parts.claimButtonRectTransform;
  chipMoveTransform_ = parts.chipMoveTransform;
  ticketMoveTransform_ = parts.ticketMoveTransform;
}

// Held weakly: the popup does not keep the controller alive, and each use locks it and skips the
// call if it is gone.
void RewardCenterPopUpUiView::SetRewardCenterController(std::weak_ptr<IRewardCenterController> controller) {
  rewardCenterController_ = std::move(controller);
}

void RewardCenterPopUpUiView::SetRewardTitleText(const std::string& text) { Write(rewardTitleText_, text); }

std::string RewardCenterPopUpUiView::TitleText() const {
  const platform::TextLabel* title = rewardTitleText_.Get();
  return title != nullptr ? title->Text() : std::string();
}

// Item 0 is the chips and item 1 the tickets. An index out of range gives null, as does a rect
// that has been destroyed, so callers check just once.
platform::RectTransform* RewardCenterPopUpUiView::Item(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rewardRectTransforms_.size()) return nullptr;
  return rewardRectTransforms_[static_cast<std::size_t>(index)].Get();
}

void RewardCenterPopUpUiView::SetItemShown(int index, bool shown) {
  if (platform::RectTransform* item = Item(index)) item->GetSceneObject().SetActive(shown);
}

// Call this before SetChipsRewardCount, because the chips' landing place depends on whether the
// tickets item is shown. With no tickets, item 1 is hidden and the chips land in the centre.
void RewardCenterPopUpUiView::SetTicketRewardCount(std::int64_t tickets) {
  rewardTickets_ = tickets;
  ticketsClaimed_ = false;
  if (tickets == 0) {
    SetItemShown(1, false);
    return;
  }
  // Shown before the animation starts, since PlayRewardAnimation reads this very item's active
  // state to choose the landing place.
  SetItemShown(1, true);
  PlayRewardAnimation(1);
  Write(rewardTicketText_, core::Format(Localization::Localized(kTicketsTerm), std::to_string(tickets)));
}

void RewardCenterPopUpUiView::SetChipsRewardCount(std::int64_t chips) {
  rewardChips_ = chips;
  chipsClaimed_ = false;
  if (chips == 0) {
    SetItemShown(0, false);
    return;
  }
  SetItemShown(0, true);
  PlayRewardAnimation(0);
  Write(rewardChipText_,
        app::Util::ChipFormat(chips, true, true) + "  " + Localization::Localized(kChipsTerm));
}

void RewardCenterPopUpUiView::PlayRewardAnimation(int index) {
  platform::RectTransform* item = Item(index);
  if (item == nullptr) return;
  platform::Transform& transform = item->GetSceneObject().GetTransform();
  // With the tickets item shown each item has its place; a lone chips item takes the centre.
  Vector3 landing = Vector3::Zero();
  platform::RectTransform* tickets = Item(1);
  if (tickets != nullptr && tickets->GetSceneObject().ActiveSelf() &&
      static_cast<std::size_t>(index) < rewardRectTargetTransforms_.size()) {
    if (platform::Transform* rest =
            TransformOf(rewardRectTargetTransforms_[static_cast<std::size_t>(index)])) {
      landing = rest->LocalPosition();
    }
  }
  // The sequence below is registered under this transform, so the kill also ends a jump left from
  // an earlier reward, which would otherwise move the item at the same time.
  platform::TweenManager::Instance().Kill(platform::TweenTarget(transform));
  transform.SetLocalPosition(Vector3::Zero());
  transform.SetLocalScale(Vector3::Zero());
  const platform::ObjectRef<RewardCenterPopUpUiView> self(this);
  auto sequence = platform::Tweens::NewSequence();
  // The first step of the sequence, so listeners hear of the item as its jump begins. The
  // ObjectRef covers a popup destroyed during the delay.
  sequence->AppendCallback([self] {
    if (RewardCenterPopUpUiView* view = self.Get()) view->claimCallback.Invoke();
  });
  sequence->Append(platform::Tweens::Scale(transform, 1.0f, kJumpSeconds));
  // Joined to the scaling, so the item grows while it jumps, and both take kJumpSeconds.
  sequence->Join(platform::Tweens::LocalJump(transform, landing, kJumpPower, 1, kJumpSeconds));
  sequence->SetTarget(platform::TweenTarget(transform));
  sequence->SetDelay(kJumpDelaySeconds);
  sequence->OnComplete([self] {
    if (RewardCenterPopUpUiView* view = self.Get()) view->EnableClaimButton();
  });
}

// Called at the end of each item's jump, so with two rewards it runs twice; both tweens aim at a
// scale of 1.
void RewardCenterPopUpUiView::EnableClaimButton() {
  if (platform::Transform* button = TransformOf(claimButtonRectTransform_)) {
    platform::Tweens::Scale(*button, 1.0f, kClaimButtonSeconds);
  }
}

// Must come before SetClaimedBalances for the same claim, because it drops the targets of the
// previous one. The claimed flags are not touched here; the two reward count setters clear them.
void RewardCenterPopUpUiView::Active() {
  open_ = true;
  // A claim opens the popup: the screen shows the balances before it, and the server's answer
  // with the balances after it is still to come.
  chipsBefore_ = currentUserChip_;
  ticketsBefore_ = currentUserTicket_;
  chipTarget_.reset();
  ticketTarget_.reset();
  chipsLanded_ = ticketsLanded_ = false;
  GetSceneObject().GetTransform().SetLocalScale(Vector3::One());
  if (platform::Transform* button = TransformOf(claimButtonRectTransform_)) {
    // A growth tween left from the last opening would bring the button back before the new items
    // have landed.
    platform::TweenManager::Instance().Kill(platform::TweenTarget(*button));
    button->SetLocalScale(Vector3::Zero());
  }
}

// Puts the items back to a hidden state at the centre, then tells the controller. The claim's
// flights, counts and targets are left alone; CloseWithoutReward clears those before it calls
// this.
void RewardCenterPopUpUiView::DeActive() {
  open_ = false;
  GetSceneObject().GetTransform().SetLocalScale(Vector3::Zero());
  for (const auto& item : rewardRectTransforms_) {
    platform::RectTransform* rect = item.Get();
    if (rect == nullptr) continue;
    platform::Transform& transform = rect->GetSceneObject().GetTransform();
    platform::TweenManager::Instance().Kill(platform::TweenTarget(transform));
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalScale(Vector3::Zero());
  }
  if (const auto controller = rewardCenterController_.lock()) controller->Active();
}

void RewardCenterPopUpUiView::StopClaim() {
  if (closeRoutine_.IsRunning()) StopCoroutine(closeRoutine_);
  closeRoutine_ = {};
  for (const auto& countUp : countUps_) {
    if (countUp.IsRunning()) StopCoroutine(countUp);
  }
  countUps_.clear();
  // The list is moved out first because a flight's callback erases from flights_. A callback run
  // during Terminate would otherwise change the list being walked.
  auto flights = std::move(flights_);
  flights_.clear();
  for (const auto& flight : flights) flight->Terminate();
}

void RewardCenterPopUpUiView::CloseWithoutReward() {
  if (!open_) return;
  // Copied before anything is stopped. Only a counter whose item was claimed is put back; the
  // other is left as the screen shows it.
  const bool chipsClaimed = chipsClaimed_;
  const bool ticketsClaimed = ticketsClaimed_;
  StopClaim();
  // The claim was refused: the counters show the balances before it.
  if (chipsClaimed) ShowCounter(Counter::Chips, chipsBefore_);
  if (ticketsClaimed) ShowCounter(Counter::Tickets, ticketsBefore_);
  chipsClaimed_ = ticketsClaimed_ = false;
  // Reset after StopClaim, since a flight's callback may set a landed flag while it is being
  // ended.
  chipsLanded_ = ticketsLanded_ = false;
  chipTarget_.reset();
  ticketTarget_.reset();
  rewardChips_ = rewardTickets_ = 0;
  DeActive();
}

// Stops the claim's routines and flights while the view is still whole, then lets the base class
// release.
void RewardCenterPopUpUiView::Release() {
  StopClaim();
  MonoUiView::Release();
}

void RewardCenterPopUpUiView::ShowCounter(Counter counter, std::int64_t value) {
  const auto controller = rewardCenterController_.lock();
  if (controller == nullptr) return;
  if (counter == Counter::Chips) {
    controller->SetChips(value);
  } else {
    controller->SetTickets(value);
  }
}

void RewardCenterPopUpUiView::SetClaimedBalances(std::int64_t chips, std::int64_t tickets) {
  // Kept even when the popup has closed already: its flights may still be on their way.
  chipTarget_ = chips;
  ticketTarget_ = tickets;
  // Covers an answer that comes after the landing. Before the landing these calls change nothing,
  // and the flight's callback tries again with the stored target.
  CountUpWhenReady(Counter::Chips);
  CountUpWhenReady(Counter::Tickets);
}

void RewardCenterPopUpUiView::PlayChipMoveCommand() {
  // Leaves when there are no chips to give or they are already on their way, so a repeated tap
  // does not send them twice.
  if (rewardChips_ == 0 || chipsClaimed_) return;
  chipsClaimed_ = true;
  chipsLanded_ = false;
  // The balance before the reward, whatever the screen has shown since the popup opened.
  ShowCounter(Counter::Chips, chipsBefore_);
  // The wait runs from the tap and depends on neither the landing nor the server's answer. The
  // running check keeps it to one timer.
  if (!closeRoutine_.IsRunning() && GetSceneObject().ActiveInHierarchy()) {
    closeRoutine_ = StartCoroutine(CloseAfter(kCloseAfterSeconds));
  }
  Fly(Counter::Chips);
}

void RewardCenterPopUpUiView::PlayTicketMoveCommand() {
  if (rewardTickets_ == 0 || ticketsClaimed_) return;
  ticketsClaimed_ = true;
  ticketsLanded_ = false;
  ShowCounter(Counter::Tickets, ticketsBefore_);
  Fly(Counter::Tickets);
}

void RewardCenterPopUpUiView::CountUpWhenReady(Counter counter) {
  const bool chips = counter == Counter::Chips;
  bool& claimed = chips ? chipsClaimed_ : ticketsClaimed_;
  bool& landed = chips ? chipsLanded_ : ticketsLanded_;
  const std::optional<std::int64_t>& target = chips ? chipTarget_ : ticketTarget_;
  // With 1000 before and 1500 from the server, the counter stays at 1000 until the chips have
  // landed and the 1500 is known; whichever comes last starts the count.
  if (!claimed || !landed || !target) return;
  landed = false;  // one count per claim
  if (chips) {
    PlayUserChipUpdateAnimation(*target);
  } else {
    PlayUserTicketUpdateAnimation(*target);
  }
}

void RewardCenterPopUpUiView::Fly(Counter counter) {
  const bool chips = counter == Counter::Chips;
  platform::RectTransform* from = Item(chips ? 0 : 1);
  platform::RectTransform* to = (chips ? chipMoveTransform_ : ticketMoveTransform_).Get();
  const platform::ObjectRef<RewardCenterPopUpUiView> self(this);
  auto countUp = [self, chips] {
    RewardCenterPopUpUiView* view = self.Get();
    if (view == nullptr) return;
    std::erase_if(view->flights_, [](const auto& flight) { return flight->IsCompleted(); });
    (chips ? view->chipsLanded_ : view->ticketsLanded_) = true;
    view->CountUpWhenReady(chips ? Counter::Chips : Counter::Tickets);
  };
  // Without both ends there is nothing to fly, so the item counts as landed at once and the
  // balance is still brought up to date.
  if (from == nullptr || to == nullptr) {
    countUp();
    return;
  }
  const views::MoveCollectItemsSettings item(
      from->GetSceneObject().GetTransform().Position(), to->GetSceneObject().GetTransform().Position(),
      views::UiMoveCollectItemSettings(chips ? kChipScale : kTicketScale, "UI", kFlightOrder), kFlightSeconds,
      kFlightStagger, chips ? views::ItemType::Chips : views::ItemType::Tickets, {});
  auto flight = std::make_shared<views::MoveCollectItemsCommand>(
      views::MoveCollectItemSettings(item, std::move(countUp), chips ? kChipItems : kTicketItems));
  // Stored before Execute so that StopClaim can reach it and a callback finds it in the list. The
  // local pointer keeps the command alive if that callback erases it.
  flights_.push_back(flight);
  flight->Execute();
}

void RewardCenterPopUpUiView::PlayUserChipUpdateAnimation(std::int64_t target) {
  // With the popup's object inactive no coroutine is started, and the counter takes the final
  // balance in one step.
  if (!GetSceneObject().ActiveInHierarchy()) {
    ShowCounter(Counter::Chips, target);
    return;
  }
  countUps_.push_back(StartCoroutine(CountUp(Counter::Chips, target, kCountUpSeconds)));
}

void RewardCenterPopUpUiView::PlayUserTicketUpdateAnimation(std::int64_t target) {
  if (!GetSceneObject().ActiveInHierarchy()) {
    ShowCounter(Counter::Tickets, target);
    return;
  }
  countUps_.push_back(StartCoroutine(CountUp(Counter::Tickets, target, kCountUpSeconds)));
}

platform::Enumerator RewardCenterPopUpUiView::CountUp(Counter counter, std::int64_t target, double duration) {
  double elapsed = 0.0;
  while (elapsed < duration) {
    // Each step starts from what the counter shows, so the gap closes by a growing share.
    const std::int64_t current = counter == Counter::Chips ? currentUserChip_ : currentUserTicket_;
    const double share = std::clamp(elapsed / duration, 0.0, 1.0);
    // From 1000 towards 2000, a share of 0.5 shows 1500; a next step at 0.6 adds 60 percent of the
    // remaining 500 and shows 1800. The cast drops fractions, so a small gap can stand still for
    // some frames.
    ShowCounter(counter, current + static_cast<std::int64_t>(static_cast<double>(target - current) * share));
    elapsed += platform::Time::Instance().DeltaTime();
    co_yield platform::WaitForEndOfFrame{};
  }
  // The loop ends before its share reaches 1, so this last write is what makes the counter exact.
  ShowCounter(counter, target);
  if (counter == Counter::Chips) {
    chipsClaimed_ = false;
  } else {
    ticketsClaimed_ = false;
  }
}

platform::Enumerator RewardCenterPopUpUiView::CloseAfter(double seconds) {
  co_yield platform::WaitForSeconds{seconds};
  // The handle is dropped before closing, so code reached from DeActive finds no close pending.
  closeRoutine_ = {};
  DeActive();
}

void RewardCenterPopUpUiView::CloseRewardItemPopUpView(int index) { SetItemShown(index, false); }

void RewardCenterPopUpUiView::OpenRewardItemPopUpView(int index) { SetItemShown(index, true); }

void RewardCenterPopUpUiView::DestroyRewardPopUp() { platform::Engine::Instance().Destroy(GetSceneObject()); }

}  // namespace kavrik::meta
