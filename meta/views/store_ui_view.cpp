/*
 * Fills the store screen with tiles for the chosen tab, slides that tab's page in, and flies chips
 * or tickets to the balance before its figure counts up. A tab press records the tab and the
 * content object to fill, then passes the request to the controller, which is held weakly.
 * RenderItems puts its tiles under that content object, so the press has to come before the
 * render; OpenCurrentNavigationTab then makes the page visible. Reward updates and chip flights
 * find their tile in the rendered list by ad type or product ID. A separate demo class at the end
 * plays a timed chip animation of its own.
 */
#include "meta/views/store_ui_view.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/util/util.h"
#include "core/logging/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tweens.h"
#include "views/items/move_collect_item_commands.h"

namespace kavrik::meta {

namespace {

using Log = core::Log<StoreUiView>;
using net::rest::AdType;
using platform::Tweens;

// CountUp uses the elapsed seconds directly as its share of the way, which works because this is
// 1.0. With 2.0 the share would reach 1 halfway through, and the figure would stand still for the
// second half.
constexpr double kCountUpSeconds = 1.0;
constexpr double kFlightStagger = 0.05;
constexpr float kChipScale = 10.0f;
constexpr float kTicketScale = 13.0f;

void SetActive(const platform::ObjectRef<platform::SceneObject>& object, bool active) {
  if (platform::SceneObject* found = object.Get()) found->SetActive(active);
}

}  // namespace

void StoreUiView::SetParts(Parts parts) {
  textUserChips_ = parts.textUserChips;
  textUserTicket_ = parts.textUserTicket;
  userTicketTransform_ = parts.userTicketTransform;
  tfChipAnimationTarget_ = parts.tfChipAnimationTarget;
  navigations_ = std::move(parts.navigations);
  storeItemUiView_ = std::move(parts.storeItemUiView);
  storeItemChipImages_ = std::move(parts.storeItemChipImages);
  freeTabImages_ = std::move(parts.freeTabImages);
  startAnimationEaseType_ = parts.startAnimationEaseType;
}

void StoreUiView::Initialize() {
  MonoUiView::Initialize();
  SetVisible(false);  // shown by OpenCurrentNavigationTab, once the first tab has its content
}

// Show only asks for the current tab again; the view itself becomes visible in
// OpenCurrentNavigationTab.
void StoreUiView::Show() { OnPressedTabNavigationButton(currentNavigationType_); }

void StoreUiView::SetStoreController(std::weak_ptr<app::controllers::IStoreController> controller) {
  storeController_ = std::move(controller);
}

// Works by position, not by navigationType: entry 0 is the tab to hide and entry 1 the one whose
// icon holder is moved, so the order of navigations_ matters. Passing true changes nothing and
// does not bring back a tab hidden earlier.
void StoreUiView::SetFreeTabs(bool enabled) {
  if (enabled || navigations_.size() < 2) return;
  if (app::ScaleButton* button = navigations_[0].ButtonTab.Get()) button->GetSceneObject().SetActive(false);
  if (platform::RectTransform* holder = navigations_[1].NavigationIconHolder.Get())
    holder->SetAnchoredPosition({15.0f, 0.0f});
}

// Records where page slides start. The viewport's position is read as it stands at this moment, so
// call this while the viewport is still at its starting place, before SlidePage has moved it
// towards zero.
void StoreUiView::SetInitializeNavigation(NavigationType navigationType) {
  currentNavigationType_ = navigationType;
  const auto found = std::find_if(navigations_.begin(), navigations_.end(), [&](const StoreNavigation& n) {
    return n.navigationType == navigationType;
  });
  if (found == navigations_.end()) {
    Log::Error("[StoreUiView]::SetInitializeNavigation: Sequence contains no matching element ({0})",
               ToString(navigationType));
    // With no matching entry, the first page's viewport supplies the start position instead. The
    // requested type stays in currentNavigationType_, so OpenCurrentNavigationTab treats no tab as
    // current until a listed one is pressed.
    if (!navigations_.empty()) {
      if (platform::RectTransform* viewport = navigations_.front().Viewport.Get()) {
        viewPortResetPosition_ = viewport->GetSceneObject().GetTransform().Position();
      }
    }
    return;
  }
  if (platform::RectTransform* viewport = found->Viewport.Get()) {
    viewPortResetPosition_ = viewport->GetSceneObject().GetTransform().Position();
  }
}

void StoreUiView::OnPressedTabNavigationButton(NavigationType navigationType) {
  if (navigationType == NavigationType::KpCoin) return;
  currentNavigationType_ = navigationType;
  // The loop does not stop at a match, so the last entry of this type wins. If none matches, the
  // content object of the previous press stays in place as the parent for new tiles.
  for (const StoreNavigation& navigation : navigations_) {
    if (navigation.navigationType == navigationType) currentNavigationTfContent_ = navigation.TfContent;
  }
  if (const auto controller = storeController_.lock())
    controller->OnPressedTabNavigationButton(navigationType);
}

// ---- Tiles ----

void StoreUiView::DestroyTiles() {
  // Tiles that are already gone give null and are skipped. Clearing the list afterwards also drops
  // those dead references, so the lookups and the ticket flight work on the new tiles alone.
  for (const auto& tile : goStoreItemUiViewList_) {
    if (StoreItemUiView* view = tile.Get())
      platform::Engine::Instance().DestroyImmediate(view->GetSceneObject());
  }
  goStoreItemUiViewList_.clear();
}

// Pictures for chip packs go by position in the item list. With 5 pictures, index 4 takes the last
// one, and index 7 logs an error and takes the last one too. The unnamed item parameter serves to
// let Render pick this overload by item type.
std::shared_ptr<const platform::Sprite> StoreUiView::PictureFor(std::size_t index,
                                                                const PurchasableItemData&) const {
  if (index < storeItemChipImages_.size()) return storeItemChipImages_[index];
  Log::Error("[StoreUiView]::RenderItems: ArgumentOutOfRangeException");
  return storeItemChipImages_.empty() ? nullptr : storeItemChipImages_.back();
}

// Pictures for free offers go by reward type, and position plays no part. An offer without a
// reward is looked up as Unknown; if no entry fits, the last chip picture stands in, or null when
// there are none.
std::shared_ptr<const platform::Sprite> StoreUiView::PictureFor(std::size_t,
                                                                const FreeTabItemData& item) const {
  const auto& reward = item.AdInfo.reward;
  const net::rest::RewardType type = reward ? reward->Type() : net::rest::RewardType::Unknown;
  const auto found = std::find_if(freeTabImages_.begin(), freeTabImages_.end(),
                                  [&](const FreeTabImage& image) { return image.RewardType == type; });
  if (found != freeTabImages_.end()) return found->Sprite;
  Log::Error("[StoreUiView]::RenderItems: Sequence contains no matching element");
  return storeItemChipImages_.empty() ? nullptr : storeItemChipImages_.back();
}

template <typename Item>
void StoreUiView::Render(const std::vector<std::shared_ptr<Item>>& items) {
  DestroyTiles();
  platform::RectTransform* parent = currentNavigationTfContent_.Get();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::shared_ptr<Item>& item = items[i];
    // A null entry gets no tile but still uses up its index, so the packs after it keep the
    // picture of their own position.
    if (item == nullptr) continue;
    // The icon is written into the caller's shared item, and this must come before SetItem so that
    // the tile is handed data that already has its picture.
    item->SetIcon(PictureFor(i, *item));
    platform::SceneObject* made =
        storeItemUiView_.Instantiate(parent != nullptr ? &parent->GetSceneObject().GetTransform() : nullptr);
    StoreItemUiView* tile = made != nullptr ? made->GetComponent<StoreItemUiView>() : nullptr;
    if (tile == nullptr) {
      Log::Error("[StoreUiView]::RenderItems: the tile template has no StoreItemUiView");
      // An object made from a template without the tile component is destroyed here, because it
      // never enters the list and DestroyTiles could not find it later.
      if (made != nullptr) platform::Engine::Instance().DestroyImmediate(*made);
      continue;
    }
    tile->Initialize();
    tile->SetItem(*item);
    // Activated last, so the object is switched on only after its content has been set.
    made->SetActive(true);
    goStoreItemUiViewList_.emplace_back(tile);
  }
}

void StoreUiView::RenderItems(const PurchasableItemList& items) { Render(items); }
void StoreUiView::RenderItems(const FreeTabItemList& items) { Render(items); }

// The lock is applied to the tiles present now, and the view keeps no flag for it. Tiles made by a
// later render are not touched by an earlier call.
void StoreUiView::LockBuyButtons() {
  if (goStoreItemUiViewList_.empty()) return;
  for (const auto& tile : goStoreItemUiViewList_) {
    if (StoreItemUiView* view = tile.Get()) view->LockBuyButton();
  }
  Log::Debug("[StoreUiView]::LockBuyButtons");
}

void StoreUiView::UnLockBuyButtons() {
  if (goStoreItemUiViewList_.empty()) return;
  for (const auto& tile : goStoreItemUiViewList_) {
    if (StoreItemUiView* view = tile.Get()) view->UnLockBuyButton();
  }
  Log::Debug("[StoreUiView]::UnLockBuyButtons");
}

// Returns the first live tile, in render order, that satisfies the test, or null. The pointer is
// good for immediate use only, since the next render destroys the tiles.
StoreItemUiView* StoreUiView::FindTile(const std::function<bool(const StoreItemUiView&)>& match) const {
  for (const auto& tile : goStoreItemUiViewList_) {
    if (StoreItemUiView* view = tile.Get(); view != nullptr && match(*view)) return view;
  }
  return nullptr;
}

// The tile is found by ad type, so with two offers of the same type only the first is updated. If
// the open tab shows no such offer, nothing happens.
void StoreUiView::UpdateReward(const std::shared_ptr<FreeTabItemData>& item) {
  if (item == nullptr) return;
  const AdType type = item->AdInfo.Type();
  StoreItemUiView* tile = FindTile([type](const StoreItemUiView& view) {
    return view.FreeTabItem() && view.FreeTabItem()->AdInfo.Type() == type;
  });
  if (tile != nullptr) tile->UpdateReward(*item);
}

void StoreUiView::SetEarnedExperience(int amount) {
  if (amount <= 0) return;
  StoreItemUiView* tile = FindTile([](const StoreItemUiView& view) {
    return view.FreeTabItem() && view.FreeTabItem()->AdInfo.Type() == AdType::Bonus;
  });
  if (tile != nullptr) tile->SetXPRewardText(amount);
}

void StoreUiView::PlayBonusCollectAnimation(const FreeTabItemData& item) {
  const AdType type = item.AdInfo.Type();
  StoreItemUiView* tile = FindTile([type](const StoreItemUiView& view) {
    return view.FreeTabItem() && view.FreeTabItem()->AdInfo.Type() == type;
  });
  if (tile != nullptr) tile->PlayBonusCollectAnimation(item);
}

// ---- Tabs ----

void StoreUiView::OpenCurrentNavigationTab() {
  for (const StoreNavigation& navigation : navigations_) {
    const bool current = navigation.navigationType == currentNavigationType_;
    SetActive(navigation.GoTab, current);
    for (const auto& extra : navigation.GoExtras) SetActive(extra, current);
    if (app::ScaleButton* button = navigation.ButtonTab.Get()) {
      // The tab's two pictures are its button's own: enabling or disabling the button then shows
      // the tab's picture instead of whatever the button was built with.
      button->defaultSprite = navigation.imageBtnNormal;
      button->disabledSprite = navigation.imageBtnDisable;
      if (auto* image = button->GetSceneObject().GetComponent<platform::Image>()) {
        image->SetSprite(current ? navigation.imageBtnDisable : navigation.imageBtnNormal);
      }
      // The current tab's button is switched off, so the tab that is already open cannot be
      // pressed again; the other buttons are switched back on.
      button->SetButtonEnabled(!current);
      button->SetInteractable(!current);
    }
    if (current) SlidePage(navigation);
  }
  SetVisible(true);
  MonoUiView::Show();
}

void StoreUiView::SlidePage(const StoreNavigation& navigation) {
  // The earlier slide is stopped even if this tab turns out to have no viewport, so at most one
  // slide runs at a time.
  if (viewportTweener_ != nullptr) viewportTweener_->Kill();
  viewportTweener_ = nullptr;
  platform::RectTransform* viewport = navigation.Viewport.Get();
  if (viewport == nullptr) return;
  // The page must be at its start before the tween is made, because the tween reads its starting
  // value through the getter below. The reset is in world coordinates, while the slide runs in
  // anchored coordinates and ends at (0, 0).
  viewport->GetSceneObject().GetTransform().SetPosition(viewPortResetPosition_);
  // The tween's functions reach the viewport through this reference, so once it is destroyed the
  // getter gives zero and the setter does nothing.
  const platform::ObjectRef<platform::RectTransform> page(viewport);
  viewportTweener_ = Tweens::To(
      [page] { return page.Get() != nullptr ? page.Get()->AnchoredPosition() : platform::Vector2{}; },
      [page](platform::Vector2 position) {
        if (platform::RectTransform* found = page.Get()) found->SetAnchoredPosition(position);
      },
      platform::Vector2{0.0f, 0.0f}, kSlideSeconds);
  viewportTweener_->SetEase(startAnimationEaseType_).SetTarget(*viewport);
}

// ---- Wallet ----

void StoreUiView::SetUserChips(std::int64_t chips) {
  // The number is kept beside the text because CountUp reads it back as the start of each step.
  currentUserChip_ = chips;
  if (platform::TextLabel* label = textUserChips_.Get())
    label->SetText(app::Util::ChipFormat(chips, false, true));
}

void StoreUiView::SetUserTickets(std::int64_t tickets) {
  currentUserTickets_ = tickets;
  if (platform::TextLabel* label = textUserTicket_.Get()) label->SetText(std::to_string(tickets));
}

void StoreUiView::OpenPurchaseCanceled() {
  if (const auto controller = storeController_.lock())
    controller->SetPurchaseCanceledPopUp(kPurchaseFailedTerm);
}

// If no tile matches, the error is logged and the flight starts from the zero position; it is not
// cancelled.
platform::Vector3 StoreUiView::FlightStart(const std::function<bool(const StoreItemUiView&)>& match) const {
  if (StoreItemUiView* tile = FindTile(match)) return tile->GetCenterPosition();
  Log::Error("[StoreUiView]::GetStoreItemView: Sequence contains no matching element");
  return {};
}

// Both end points are fixed when the flight starts, so a target that moves later is not followed.
// Without a target nothing flies and onLanded is not called, which means the count-up behind it
// does not start either.
void StoreUiView::Fly(platform::Vector3 from, platform::RectTransform* target, views::ItemType type,
                      double duration, float scale, std::function<void()> onLanded) {
  if (target == nullptr) return;
  const platform::Vector3 to = target->GetSceneObject().GetTransform().Position();
  views::MoveCollectItemsSettings item(from, to, views::UiMoveCollectItemSettings(scale, "UI", kFlightOrder),
                                       static_cast<float>(duration), static_cast<float>(kFlightStagger), type,
                                       {});
  // The callback holds a reference to the view that can go null, so a landing after the view is
  // destroyed does nothing. A landing also clears finished commands out of flights_.
  auto done = [self = platform::ObjectRef<StoreUiView>(this), onLanded = std::move(onLanded)] {
    if (StoreUiView* view = self.Get()) {
      std::erase_if(view->flights_, [](const auto& command) { return command->IsCompleted(); });
      if (onLanded) onLanded();
    }
  };
  auto flight = std::make_shared<views::MoveCollectItemsCommand>(
      views::MoveCollectItemSettings(item, std::move(done), kFlightItems));
  // The list owns the command while it flies. It is added before Execute, so a landing reported
  // during that call would already find it there.
  flights_.push_back(flight);
  flight->Execute();
}

// targetChips is the balance to end on, not the amount won, and 0 means there is nothing to play.
// The lambda can take productId by reference because FlightStart runs it before returning.
void StoreUiView::PlayChipAnimation(const std::string& productId, std::int64_t targetChips) {
  if (targetChips == 0) return;
  const platform::Vector3 from = FlightStart([&productId](const StoreItemUiView& view) {
    return view.PurchasableItem() && view.PurchasableItem()->PurchasableItem != nullptr &&
           view.PurchasableItem()->PurchasableItem->ProductId.value_or("") == productId;
  });
  FlyChipsAndCountUp(from, targetChips);
}

// The chips fly from their tile to the balance, which then counts up to `targetChips`.
void StoreUiView::FlyChipsAndCountUp(platform::Vector3 from, std::int64_t targetChips) {
  const platform::ObjectRef<StoreUiView> self(this);
  Fly(from, tfChipAnimationTarget_.Get(), views::ItemType::Chips, 1.1, kChipScale, [self, targetChips] {
    StoreUiView* view = self.Get();
    if (view == nullptr) return;
    Log::Info("[StoreUiView]::PlayUserChipUpdateAnimation: CurrentChip={0} TargetChip={1}",
              view->currentUserChip_, targetChips);
    view->StartCoroutine(view->CountUp(targetChips, true));
  });
}

// Works out the final balance from the figure on display at the time of the call: 5000 shown and a
// reward of 2000 give a target of 7000. A missing reward counts as 0.
void StoreUiView::PlayChipAnimation(const FreeTabItemData& item) {
  const std::int64_t amount = item.AdInfo.reward ? item.AdInfo.reward->amount : 0;
  PlayChipAnimation(item, currentUserChip_ + amount);
}

void StoreUiView::PlayChipAnimation(const FreeTabItemData& item, std::int64_t targetChips) {
  if (targetChips == 0) return;
  const AdType type = item.AdInfo.Type();
  const platform::Vector3 from = FlightStart([type](const StoreItemUiView& view) {
    return view.FreeTabItem() && view.FreeTabItem()->AdInfo.Type() == type;
  });
  FlyChipsAndCountUp(from, targetChips);
}

void StoreUiView::MoveTicketAnimation(std::int64_t tickets) {
  // Without a tile there is nowhere for the tickets to fly from: the figure is set at once.
  if (goStoreItemUiViewList_.empty() || goStoreItemUiViewList_.back().Get() == nullptr) {
    SetUserTickets(tickets);
    return;
  }
  // Tickets leave from the last tile rendered, whatever it offers, so the order of the item list
  // decides the starting point.
  const platform::Vector3 from = goStoreItemUiViewList_.back().Get()->GetCenterPosition();
  const platform::ObjectRef<StoreUiView> self(this);
  Fly(from, userTicketTransform_.Get(), views::ItemType::Tickets, 1.0, kTicketScale, [self, tickets] {
    StoreUiView* view = self.Get();
    if (view == nullptr) return;
    Log::Info("[StoreUiView]::PlayUserTicketUpdateAnimation: CurrentTicket={0} TargetTicket={1}",
              view->currentUserTickets_, tickets);
    view->StartCoroutine(view->CountUp(tickets, false));
  });
}

// Each frame covers a growing share of the distance still left. From 1000 to 2000 with frames of
// 0.25 s, it shows 1000, 1250, 1625 and 1906, then 2000. A lower target counts down in the same
// way.
platform::Enumerator StoreUiView::CountUp(std::int64_t target, bool chips) {
  double elapsed = 0.0;
  while (elapsed < kCountUpSeconds) {
    // Each step starts from what the step before showed, so the last second lands on the target.
    const std::int64_t shown = chips ? currentUserChip_ : currentUserTickets_;
    const double share = std::clamp(elapsed, 0.0, 1.0);
    const auto next = shown + static_cast<std::int64_t>(static_cast<double>(target - shown) * share);
    chips ? SetUserChips(next) : SetUserTickets(next);
    elapsed += platform::Time::Instance().DeltaTime();
    co_yield platform::WaitForEndOfFrame{};
  }
  // The loop ends before its share reaches 1, so this line closes the remaining gap, 94 in the
  // example above. It also settles the figure on the target if something else set it during the
  // run.
  chips ? SetUserChips(target) : SetUserTickets(target);
}

// ---- StoreChipsDemo ----

void StoreChipsDemo::SetParts(Parts parts) {
  // Chips are appended, so call this once; a second call would add to the earlier list rather than
  // replace it. A chip's place in the list sets its delay in both animations.
  for (auto* chip : parts.buyChips) buyChips_.emplace_back(chip);
  chipArea_ = parts.chipArea;
  chipEaseX_ = std::move(parts.chipEaseX);
  chipEaseY_ = std::move(parts.chipEaseY);
}

void StoreChipsDemo::ChipScaleAndFadeAnim() {
  platform::RectTransform* area = chipArea_.Get();
  if (area == nullptr) return;
  platform::Transform& areaTransform = area->GetSceneObject().GetTransform();
  // The area's position is the point all chips fly to, so it is read before the tweens on the area
  // are created.
  chipPosition_ = areaTransform.Position();
  Tweens::Shake(areaTransform, platform::TransformProperty::Scale, 0.75, {0.75f, 0.75f, 0.75f}, 25, 0.0f,
                true)
      ->SetDelay(0.65);
  const platform::ObjectRef<StoreChipsDemo> self(this);
  // With zero strength this shake moves nothing and serves as a timer: 0.6 s of delay plus 0.25 s
  // of running calls ChipAnim at 0.85 s.
  Tweens::Shake(areaTransform, platform::TransformProperty::Position, 0.25, {0.0f, 0.0f, 0.0f}, 0, 0.0f, true)
      ->SetDelay(0.6)
      .OnComplete([self] {
        if (StoreChipsDemo* demo = self.Get()) demo->ChipAnim();
      });
  for (std::size_t i = 0; i < buyChips_.size(); ++i) {
    platform::Image* chip = buyChips_[i].Get();
    if (chip == nullptr) continue;
    // Chips start 0.1 s apart: chip 2 begins to fade in and move at 0.2 s and arrives at 0.95 s.
    // The scaling below has no delay, so all chips shrink or grow to 0.4 together.
    const double delay = static_cast<double>(i) * 0.1;
    platform::Transform& transform = chip->GetSceneObject().GetTransform();
    Tweens::Fade(
        *chip, [chip] { return chip->GetColor(); }, [chip](platform::Color c) { chip->SetColor(c); }, 1.0f,
        0.1)
        ->SetDelay(delay)
        .SetEase(platform::Ease::Linear);
    Tweens::Scale(transform, 0.4f, 0.25)->SetEase(platform::Ease::Linear);
    // X and Y are separate tweens so that each can have its own ease; two different eases bend the
    // path into a curve.
    auto moveX = Tweens::Move(transform, platform::Axis::X, chipPosition_.x, 0.75);
    moveX->SetDelay(delay);
    if (chipEaseX_) moveX->SetEase(chipEaseX_);
    auto moveY = Tweens::Move(transform, platform::Axis::Y, chipPosition_.y, 0.75);
    moveY->SetDelay(delay);
    if (chipEaseY_) moveY->SetEase(chipEaseY_);
  }
}

// Fades the chips out 0.05 s apart, counted from the 0.85 s mark. Chip 0 lands at 0.75 s and
// starts to fade at 0.85 s; chip 2 starts at 0.95 s, just as its move ends.
void StoreChipsDemo::ChipAnim() {
  for (std::size_t i = 0; i < buyChips_.size(); ++i) {
    platform::Image* chip = buyChips_[i].Get();
    if (chip == nullptr) continue;
    Tweens::Fade(
        *chip, [chip] { return chip->GetColor(); }, [chip](platform::Color c) { chip->SetColor(c); }, 0.0f,
        0.1)
        ->SetDelay(static_cast<double>(i) * 0.05)
        .SetEase(platform::Ease::Linear);
  }
}

}  // namespace kavrik::meta
