/*
 * Puts the lobby's data on screen and carries button presses back to the lobby controller. Scene
 * parts are held through references that are looked up again at each use, so an absent part makes
 * its step do nothing. SetParts must come before Initialize, and Initialize before the first Add,
 * because Initialize fetches the page-dot holder from the carousel and empties the record of shown
 * cards. That record decides whether the promotion row can show, scroll or be dragged. On the chip
 * side, currentUserChip_ is the shared state: SetChips writes it, and a chip flight, when it
 * lands, starts a coroutine that reads it and moves it frame by frame.
 */
#include "meta/views/lobby_ui_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/controllers/i_controller.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "meta/lobby/lobby_controller.h"
#include "platform/assets/clone.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "views/items/move_collect_item_commands.h"

namespace kavrik::meta {

namespace {

using PromoLog = core::Log<PromoView>;
using ViewLog = core::Log<LobbyUiView>;

constexpr int kUiOrder = 50;
constexpr float kChipScale = 10.0f;
constexpr float kTicketScale = 14.0f;

}  // namespace

// ---- PromoItem ----

void PromoItem::Awake() {
  // The click handler looks the card up through a reference and reads its action only at click
  // time. SetOnClick can therefore come after Awake, and a click after the card is gone does
  // nothing.
  PromoItemButton* button = button_.Get();
  if (button == nullptr) return;
  button->SetOnClickEvent([self = platform::ObjectRef<PromoItem>(this)] {
    if (PromoItem* item = self.Get()) item->OnClick();
  });
}

// ---- PromoView ----

void PromoView::SetParts(platform::ScrollSnap* scrollSnap,
                         const std::vector<platform::SceneObject*>& promoItemList,
                         platform::SceneObject* goLine, platform::SceneObject* togglePrefab) {
  scrollSnap_ = scrollSnap;
  promoItemList_.clear();
  for (platform::SceneObject* item : promoItemList) promoItemList_.emplace_back(item);
  goLine_ = goLine;
  togglePrefab_ = togglePrefab;
}

void PromoView::Initialize() {
  shownPromoItems_.clear();
  if (platform::ScrollSnap* snap = scrollSnap_.Get()) tfPagination_ = snap->Pagination();
  initialized_ = true;
}

// Finds the card template by reading the PromoItem on each entry; the first entry of the type
// wins, and entries that are gone or carry no PromoItem are passed over. Add treats null as a
// refusal and shows nothing.
platform::SceneObject* PromoView::GetPromoItem(PromoItemType type) const {
  if (promoItemList_.empty()) {
    PromoLog::Warn("[PromoView]::GetPromoItem: PromoItemList count is zero.");
    return nullptr;
  }
  for (const auto& entry : promoItemList_) {
    platform::SceneObject* object = entry.Get();
    if (object == nullptr) continue;
    const auto* item = object->GetComponent<PromoItem>();
    if (item != nullptr && item->Type() == type) return object;
  }
  PromoLog::Error("[PromoView]::GetPromoItem: PromoItem ({0}) is null.", ToString(type));
  return nullptr;
}

void PromoView::Add(PromoItemType type, int index, Action onClick) {
  platform::SceneObject* prefab = GetPromoItem(type);
  if (prefab == nullptr) {
    PromoLog::Warn("[PromoView]::Add: PrefabPromoItem is null. PromoItemType={0} Index={1}", ToString(type),
                   index);
    return;
  }
  // One card per type: a second Add for a type already shown changes neither its position nor its
  // action. Remove it first to replace either.
  if (shownPromoItems_.contains(type)) {
    PromoLog::Warn("[PromoView]::Add: PromoItem is existing. PromoItemType={0} Index={1}", ToString(type),
                   index);
    return;
  }
  platform::SceneObject* pagination = tfPagination_.Get();
  if (platform::SceneObject* toggle = togglePrefab_.Get(); toggle != nullptr && pagination != nullptr) {
    platform::SceneObject* dot = platform::Clone(*toggle, &pagination->GetTransform());
    if (dot != nullptr) dot->SetActive(true);
  }
  // The index is kept as asked, not as placed. Remove clamps it again against the panel count of
  // that moment.
  shownPromoItems_[type] = index;
  platform::ScrollSnap* snap = scrollSnap_.Get();
  // The carousel places a card asked beyond its end at the end.
  platform::SceneObject* panel = nullptr;
  // The upper bound is the panel count itself, not the last index, because inserting after the
  // last card is allowed. With 2 cards, index 5 becomes 2 and the new card goes third; a negative
  // index becomes 0.
  if (snap != nullptr) panel = snap->Add(*prefab, std::clamp(index, 0, snap->NumberOfPanels()));
  PromoLog::Debug("[PromoView]::Add: PromoItemType={0} Index={1}", ToString(type), index);
  PromoItem* card = panel != nullptr ? panel->GetComponent<PromoItem>() : nullptr;
  if (card == nullptr) {
    PromoLog::Warn("[PromoView]::Add: GoPromoItem is null so not set. PromoItemType={0} Index={1}",
                   ToString(type), index);
    return;
  }
  panel->SetActive(true);
  card->Initialize();
  // The action belongs to the copy in the carousel, never to the template: PromoItem's copy
  // constructor leaves onClick_ out, so each new card must be given its own here.
  card->SetOnClick(std::move(onClick));
  UpdatePagination();
}

// Dots and dragging follow the number of recorded types: going from 2 cards to 1 hides the dots
// and locks the drag, and going back to 2 restores both. At zero both stay as they were, since
// Remove then hides the whole row through DeActive.
void PromoView::UpdatePagination() {
  platform::ScrollSnap* snap = scrollSnap_.Get();
  platform::SceneObject* pagination = tfPagination_.Get();
  const std::size_t count = shownPromoItems_.size();
  if (count == 0) {
    PromoLog::Debug("[PromoView]::ShouldShowPagination: Nothing.");
    return;
  }
  const bool show = count > 1;
  if (pagination != nullptr) pagination->SetActive(show);
  if (snap != nullptr) snap->SetDragEnabled(show);
  PromoLog::Debug(show ? "[PromoView]::ShouldShowPagination: Showing."
                       : "[PromoView]::ShouldShowPagination: Not showing.");
}

void PromoView::RemoveToggle() {
  platform::ScrollSnap* snap = scrollSnap_.Get();
  platform::SceneObject* pagination = tfPagination_.Get();
  if (snap == nullptr || snap->NumberOfPanels() == 0 || pagination == nullptr) {
    PromoLog::Warn("[PromoView]::RemoveToggle: simple scroll snap is null or empty.");
    return;
  }
  platform::Transform& dots = pagination->GetTransform();
  if (dots.ChildCount() == 0) return;
  // Every dot Add makes is a copy of the same template, so the last one can go whichever card is
  // being removed.
  platform::Engine::Instance().DestroyImmediate(dots.GetChild(dots.ChildCount() - 1)->GetSceneObject());
}

void PromoView::Remove(PromoItemType type) {
  const auto shown = shownPromoItems_.find(type);
  if (shown != shownPromoItems_.end()) {
    // The dot goes before the card because RemoveToggle gives up when the carousel has no panels.
    // Taking the last card out first would leave its dot behind.
    RemoveToggle();
    // Copied before the erase, which invalidates the iterator.
    const int index = shown->second;
    shownPromoItems_.erase(shown);
    if (platform::ScrollSnap* snap = scrollSnap_.Get()) {
      // Cards added beyond the end sit at the end.
      snap->Remove(std::clamp(index, 0, std::max(0, snap->NumberOfPanels() - 1)));
    }
    PromoLog::Debug("[PromoView]::Remove: PromoItemType={0} Index={1}", ToString(type), index);
    UpdatePagination();
  }
  // Runs even when the type was not shown, so any Remove that finds or leaves no cards hides the
  // row.
  if (shownPromoItems_.empty()) DeActive();
}

void PromoView::Active() {
  // An empty row stays hidden, so Add at least one card before calling this. Showing the row does
  // not start auto-scroll; EnableAutoScroll is a separate call that needs isActive_ set here.
  if (shownPromoItems_.empty()) return;
  if (platform::ScrollSnap* snap = scrollSnap_.Get()) snap->GetSceneObject().SetActive(true);
  if (platform::SceneObject* line = goLine_.Get()) line->SetActive(true);
  isActive_ = true;
  PromoLog::Debug("[PromoView]::Active");
}

void PromoView::DeActive() {
  if (autoScrollCoroutine_.IsRunning()) StopCoroutine(autoScrollCoroutine_);
  if (platform::ScrollSnap* snap = scrollSnap_.Get()) snap->GetSceneObject().SetActive(false);
  if (platform::SceneObject* line = goLine_.Get()) line->SetActive(false);
  isActive_ = false;
  PromoLog::Debug("[PromoView]::DeActive");
}

void PromoView::EnableAutoScroll() {
  // The running check keeps a single loop. A second one would turn pages twice as often, and its
  // handle would overwrite the first, which could then no longer be stopped.
  if (!isActive_ || shownPromoItems_.empty() || autoScrollCoroutine_.IsRunning()) return;
  autoScrollCoroutine_ = StartCoroutine(AutoScroll());
  PromoLog::Debug("[PromoView]::EnableAutoScroll");
}

void PromoView::DisableAutoScroll() {
  if (!isActive_ || !autoScrollCoroutine_.IsRunning()) return;
  StopCoroutine(autoScrollCoroutine_);
  PromoLog::Debug("[PromoView]::DisableAutoScroll");
}

platform::Enumerator PromoView::AutoScroll() {
  while (true) {
    // The wait comes first, so a loop restarted after a drag leaves the player's page up for a
    // full AutoScrollDuration before turning it.
    co_yield platform::WaitForSeconds{AutoScrollDuration};
    // Looked up again after each wait because the carousel can go away in the meantime; the loop
    // then ends by itself.
    platform::ScrollSnap* snap = scrollSnap_.Get();
    if (snap == nullptr) co_return;
    // With 3 panels, 0 and 1 move on to the next, and 2 goes back to 0. The test is "at or past
    // the last" so that a current panel beyond a shrunken row also returns to the start.
    if (snap->CurrentPanel() >= snap->NumberOfPanels() - 1) {
      snap->GoToPanel(0);
    } else {
      snap->GoToNextPanel();
    }
  }
}

void PromoView::OnBeginDrag(platform::PointerEventData& /*eventData*/) { DisableAutoScroll(); }

void PromoView::OnEndDrag(platform::PointerEventData& /*eventData*/) { EnableAutoScroll(); }

// ---- LobbyUiView ----

void LobbyUiView::SetParts(Parts parts) {
  freeSpinButton_ = parts.freeSpinButton;
  txtChipAmount_ = parts.txtChipAmount;
  txtChipTarget_ = parts.txtChipTarget;
  txtLevelAmount_ = parts.txtLevelAmount;
  sliderLevel_ = parts.sliderLevel;
  freeChipsButton_ = parts.freeChipsButton;
  tfRewardCenter_ = parts.tfRewardCenter;
  goPromoView_ = parts.goPromoView;
  playNowAnimationReferences_ = parts.playNowAnimationReferences;
  imgAvatar_ = parts.imgAvatar;
  avatarHolder_ = std::move(parts.avatarHolder);
}

void LobbyUiView::Initialize() {
  if (platform::SceneObject* button = freeChipsButton_.Get()) button->SetActive(true);
  MonoUiView::Initialize();
  if (PromoView* promo = goPromoView_.Get()) promo->Initialize();
}

void LobbyUiView::Release() {
  TerminatePlayNowAnimation();
  for (const auto& flight : flights_) flight->Terminate();
  flights_.clear();
  MonoUiView::Release();
}

std::shared_ptr<LobbyController> LobbyUiView::Lobby() const {
  // Empty when no controller is set or it is of another type; callers check for that before use.
  return std::dynamic_pointer_cast<LobbyController>(ViewController());
}

// Without a carousel the row reads as inactive, and the forwarding calls below do nothing.
bool LobbyUiView::IsActive() const {
  const PromoView* promo = goPromoView_.Get();
  return promo != nullptr && promo->IsActive();
}
void LobbyUiView::Active() {
  if (PromoView* promo = goPromoView_.Get()) promo->Active();
}
void LobbyUiView::DeActive() {
  if (PromoView* promo = goPromoView_.Get()) promo->DeActive();
}
void LobbyUiView::Add(PromoItemType type, int index, Action onClick) {
  if (PromoView* promo = goPromoView_.Get()) promo->Add(type, index, std::move(onClick));
}
void LobbyUiView::Remove(PromoItemType type) {
  if (PromoView* promo = goPromoView_.Get()) promo->Remove(type);
}
void LobbyUiView::EnableAutoScroll() {
  if (PromoView* promo = goPromoView_.Get()) promo->EnableAutoScroll();
}
void LobbyUiView::DisableAutoScroll() {
  if (PromoView* promo = goPromoView_.Get()) promo->DisableAutoScroll();
}

void LobbyUiView::SetLevel(int levelAmount, float levelProgress) {
  if (platform::TextLabel* label = txtLevelAmount_.Get())
    label->SetText("Level: " + std::to_string(levelAmount));
  if (platform::Slider* slider = sliderLevel_.Get()) slider->SetValue(levelProgress);
}

void LobbyUiView::SetChips(std::int64_t chipsAmount) {
  // Stored even without a label, because CountUp and the additional-chip count start from this
  // value rather than from the text.
  currentUserChip_ = chipsAmount;
  if (platform::TextLabel* label = txtChipAmount_.Get())
    label->SetText(app::Util::ChipFormat(chipsAmount, false, false));
}

// Sends count items from this view's position to the target's. Both positions are read once, at
// the start. The target is dereferenced unchecked, so callers must rule out null first.
void LobbyUiView::Fly(int count, views::ItemType type, platform::RectTransform* target, float duration,
                      float scale, std::function<void()> perItem, Action onCompleted) {
  const platform::Vector3 from = GetSceneObject().GetTransform().Position();
  const platform::Vector3 to = target->GetSceneObject().GetTransform().Position();
  views::MoveCollectItemsSettings item(from, to, views::UiMoveCollectItemSettings(scale, "UI", kUiOrder),
                                       duration, kStagger, type, std::move(perItem));
  std::shared_ptr<game::commands::QueueableCommand> flight;
  auto done = [self = platform::ObjectRef<LobbyUiView>(this), onCompleted = std::move(onCompleted)]() {
    if (LobbyUiView* view = self.Get()) {
      // Drops each flight that reports itself completed by now; one that does not yet is dropped
      // by a later flight's callback or by Release. The caller's onCompleted below runs even when
      // the view is gone.
      std::erase_if(view->flights_, [](const auto& command) { return command->IsCompleted(); });
    }
    if (onCompleted) onCompleted();
  };
  flight = std::make_shared<views::MoveCollectItemsCommand>(
      views::MoveCollectItemSettings(item, std::move(done), count));
  // Listed before Execute, so a flight that finishes inside Execute is already there for its
  // callback to remove, while the local pointer keeps the command alive until the call returns.
  flights_.push_back(flight);
  flight->Execute();
}

// newChipAmount is the new total, not the amount won: each landing passes it on as the count-up's
// target. With a zero total or no target nothing flies and onCompleted is not called.
void LobbyUiView::PlayProfileChipAnimation(std::int64_t newChipAmount, Action onCompleted) {
  if (newChipAmount == 0) return;
  platform::RectTransform* target = txtChipTarget_.Get();
  if (target == nullptr) return;
  const platform::ObjectRef<LobbyUiView> self(this);
  Fly(
      kChipItems, views::ItemType::Chips, target, 1.1f, kChipScale,
      [self, newChipAmount] {
        LobbyUiView* view = self.Get();
        if (view == nullptr) return;
        const auto lobby = view->Lobby();
        // Each landing starts its own count-up, and these overlap. They share one target, so the
        // first to finish puts the counter there and the rest then add a difference of zero.
        // Landings after the lobby has stopped being active start none.
        if (lobby != nullptr && lobby->IsActive()) view->PlayUserChipUpdateAnimation(newChipAmount);
      },
      std::move(onCompleted));
}

// Here the amount is a gain, added to whatever the counter holds when the flight is done.
// onCompleted runs as the count-up starts, not when it ends, and not at all without a target.
void LobbyUiView::PlayProfileNewChipAnimation(std::int64_t additionalChipAmount, Action onCompleted) {
  platform::RectTransform* target = txtChipTarget_.Get();
  if (target == nullptr) return;
  const platform::ObjectRef<LobbyUiView> self(this);
  Fly(kChipItems, views::ItemType::Chips, target, 1.0f, kChipScale, {},
      [self, additionalChipAmount, onCompleted = std::move(onCompleted)] {
        if (LobbyUiView* view = self.Get()) view->PlayUserAdditionalChipUpdateAnimation(additionalChipAmount);
        if (onCompleted) onCompleted();
      });
}

void LobbyUiView::PlayTicketAnimationToRewardCenter(Action onCompleted) {
  platform::RectTransform* target = tfRewardCenter_.Get();
  if (target == nullptr || RectTm() == nullptr) {
    ViewLog::Debug("[LobbyUiView]::PlayTicketAnimationToRewardCenter rewardCenter or rect is not found!");
    return;
  }
  Fly(kTicketItems, views::ItemType::Tickets, target, 1.0f, kTicketScale, {}, std::move(onCompleted));
}

void LobbyUiView::PlayUserChipUpdateAnimation(std::int64_t targetChip) {
  ViewLog::Info("[LobbyUiView]::PlayUserChipUpdateAnimation: CurrentChip={0} TargetChip={1} NewChip={2}",
                currentUserChip_, targetChip, targetChip - currentUserChip_);
  StartCoroutine(CountUp(targetChip));
}

void LobbyUiView::PlayUserAdditionalChipUpdateAnimation(std::int64_t additionalChip) {
  ViewLog::Info(
      "[LobbyUiView]::PlayUserAdditionalChipUpdateAnimation: CurrentChip={0} NewTotalChip={1} NewChip={2}",
      currentUserChip_, currentUserChip_ + additionalChip, additionalChip);
  StartCoroutine(CountUp(currentUserChip_ + additionalChip));
}

// Moves the counter to target, up or down, over kCountUpSeconds. The target is fixed at the start:
// a SetChips from elsewhere meanwhile shifts the next step's base, but the count still ends on its
// own target.
platform::Enumerator LobbyUiView::CountUp(std::int64_t target) {
  double elapsed = 0.0;
  while (true) {
    if (elapsed >= kCountUpSeconds) {
      SetChips(target);
      co_return;
    }
    // Each step starts from what the step before showed, so the last second lands on the target.
    const double share = std::clamp(elapsed / kCountUpSeconds, 0.0, 1.0);
    // The share applies to what is left, so the counter runs ahead of an even pace. From 1000 to
    // 2000 in 0.1 s frames it shows 1000, 1100, 1280, then 1496. The cast drops fractions, so the
    // exact end comes from SetChips(target) above.
    SetChips(currentUserChip_ +
             static_cast<std::int64_t>(static_cast<double>(target - currentUserChip_) * share));
    elapsed += platform::Time::Instance().DeltaTime();
    co_yield platform::WaitForEndOfFrame{};
  }
}

void LobbyUiView::OnFreeSpinButtonAvailable() {
  freeSpinAvailable_ = true;
  if (freeSpinButton_ != nullptr) freeSpinButton_->Available();
}

void LobbyUiView::OnFreeSpinButtonNotAvailable(const FreeSpinData& data) {
  freeSpinAvailable_ = false;
  if (freeSpinButton_ != nullptr) freeSpinButton_->NotAvailable(data);
}

void LobbyUiView::SetPlayerProfileImage(std::int64_t userFacebookId, const std::string& userAvatarName) {
  ViewLog::Debug("[LobbyUiView]::SetPlayerProfileImage: FacebookId={0} Avatar={1}", userFacebookId,
                 userAvatarName);
  app::RemoteImage* image = imgAvatar_.Get();
  if (image == nullptr || avatarHolder_ == nullptr) return;
  app::Util::SetProfileImage(*image, userFacebookId, userAvatarName, *avatarHolder_);
}

void LobbyUiView::ShowPlayNowAnimation() {
  // Ends any earlier hint first, so at most one runs at a time.
  TerminatePlayNowAnimation();
  playNowAnimationCommand_ = std::make_shared<views::PlayNowAnimationCommand>(playNowAnimationReferences_);
  playNowAnimationCommand_->Execute();
}

void LobbyUiView::TerminatePlayNowAnimation() {
  if (playNowAnimationCommand_ == nullptr) return;
  // The member is cleared before Terminate, so a call back into this method during termination
  // returns at the first check. The local pointer keeps the command alive until Terminate returns.
  const auto command = std::move(playNowAnimationCommand_);
  playNowAnimationCommand_ = nullptr;
  if (!command->IsCompleted()) command->Terminate();
}

// Each use defines a handler that logs its name and calls the controller method of the same name,
// so the two names must match. Without a lobby controller the press is only logged.
#define KAVRIK_LOBBY_BUTTON(Name)                  \
  void LobbyUiView::Name() {                       \
    ViewLog::Debug("[LobbyUiView]::" #Name);       \
    if (const auto lobby = Lobby()) lobby->Name(); \
  }
KAVRIK_LOBBY_BUTTON(OnProfileButtonPressed)
KAVRIK_LOBBY_BUTTON(OnStoreButtonPressed)
KAVRIK_LOBBY_BUTTON(OnPlayNowButtonPressed)
KAVRIK_LOBBY_BUTTON(OnSelectTableButtonPressed)
KAVRIK_LOBBY_BUTTON(OnWelcomeEventButtonPressed)
KAVRIK_LOBBY_BUTTON(OnFreeChipsButtonPressed)
KAVRIK_LOBBY_BUTTON(OnFreeSpinButtonPressed)
KAVRIK_LOBBY_BUTTON(OnRewardsButtonPressed)
KAVRIK_LOBBY_BUTTON(OnSettingsButtonPressed)
#undef KAVRIK_LOBBY_BUTTON

void LobbyUiView::OnHowToPlayButtonPressed() {
  ViewLog::Debug("[LobbyUiView]::OnHowToPlayButtonPressed");
  // Written out because the controller's method takes an argument, which the macro does not pass.
  if (const auto lobby = Lobby()) lobby->OnHowToPlayButtonPressed({});
}

}  // namespace kavrik::meta
