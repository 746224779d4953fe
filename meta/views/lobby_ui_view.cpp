#include "meta/views/lobby_ui_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "app/views/widgets/remote_image.h"
#include "meta/lobby/lobby_controller.h"
#include "platform/assets/clone.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "views/items/move_collect_item_commands.h"

namespace kavrik::meta {

using app::reporting::Logger;

namespace {

std::string Name(PromoItemType type) { return std::string(ToString(type)); }

}  // namespace

// --- PromoItem -----------------------------------------------------------------------------------

void PromoItem::OnClick() {
  if (_onClick) _onClick();
}

// --- PromoView -----------------------------------------------------------------------------------

void PromoView::Initialize() {
  _shownPromoItems.clear();
  _tfPagination = simpleScrollSnap != nullptr ? simpleScrollSnap->Pagination() : nullptr;
  MonoView::Initialize();
}

PromoItem* PromoView::GetPromoItem(PromoItemType type) const {
  if (!hasPromoItemList) {
    Logger::Error("[PromoView]::GetPromoItem: PromoItemList is null.");
    return nullptr;
  }
  if (promoItemList.empty()) {
    Logger::Warn("[PromoView]::GetPromoItem: PromoItemList count is zero.");
    return nullptr;
  }
  for (PromoItem* item : promoItemList) {
    if (item != nullptr && item->promoItemType == type) return item;
  }
  Logger::Error("[PromoView]::GetPromoItem: PromoItem ({0}) is null.", Name(type));
  return nullptr;
}

PromoItem* PromoView::FindShownItem(PromoItemType type, int* panelIndex) const {
  if (simpleScrollSnap == nullptr) return nullptr;
  for (int i = 0; i < simpleScrollSnap->NumberOfPanels(); ++i) {
    platform::SceneObject* panel = simpleScrollSnap->Panel(i);
    auto* item = panel != nullptr ? panel->GetComponent<PromoItem>() : nullptr;
    if (item != nullptr && item->promoItemType == type) {
      if (panelIndex != nullptr) *panelIndex = i;
      return item;
    }
  }
  return nullptr;
}

void PromoView::Add(PromoItemType type, int index, Action onClick) {
  PromoItem* prefab = GetPromoItem(type);
  if (prefab == nullptr) {
    Logger::Warn("[PromoView]::Add: PrefabPromoItem is null. PromoItemType={0} Index={1}", Name(type), index);
    return;
  }
  if (_shownPromoItems.contains(type)) {
    Logger::Warn("[PromoView]::Add: PromoItem is existing. PromoItemType={0} Index={1}", Name(type), index);
    return;
  }
  AddToggle();
  _shownPromoItems[type] = index;
  if (simpleScrollSnap != nullptr) {
    // A card asked for beyond the row (the invitation at 1 with no challenge card) goes last.
    simpleScrollSnap->Add(prefab->GetSceneObject(), std::clamp(index, 0, simpleScrollSnap->NumberOfPanels()));
  }
  Logger::Debug("[PromoView]::Add: PromoItemType={0} Index={1}", Name(type), index);
  PromoItem* item = FindShownItem(type, nullptr);
  if (item == nullptr) {
    Logger::Warn("[PromoView]::Add: GoPromoItem is null so not set. PromoItemType={0} Index={1}", Name(type), index);
    return;
  }
  item->GetSceneObject().SetActive(true);
  item->Initialize();
  item->SetOnClick(std::move(onClick));
  ShouldShowPagination();
}

void PromoView::Remove(PromoItemType type) {
  const auto shown = _shownPromoItems.find(type);
  if (shown != _shownPromoItems.end()) {
    const int index = shown->second;
    RemoveToggle();
    _shownPromoItems.erase(shown);
    // The card is found where it stands: a card placed last has no panel at its asked index.
    int panelIndex = -1;
    if (FindShownItem(type, &panelIndex) != nullptr) simpleScrollSnap->Remove(panelIndex);
    Logger::Debug("[PromoView]::Remove: PromoItemType={0} Index={1}", Name(type), index);
    ShouldShowPagination();
  }
  if (_shownPromoItems.empty()) DeActive();
}

void PromoView::AddToggle() {
  if (_tfPagination == nullptr || togglePrefab == nullptr) return;
  if (platform::SceneObject* dot = platform::Clone(*togglePrefab, &_tfPagination->GetTransform())) dot->SetActive(true);
}

void PromoView::RemoveToggle() {
  if (simpleScrollSnap == nullptr || simpleScrollSnap->NumberOfPanels() == 0 || _tfPagination == nullptr) {
    Logger::Debug("[PromoView]::RemoveToggle: simple scroll snap is null or empty.");
    return;
  }
  platform::Transform& dots = _tfPagination->GetTransform();
  if (dots.ChildCount() == 0) return;
  platform::Engine::Instance().DestroyImmediate(dots.GetChild(dots.ChildCount() - 1)->GetSceneObject());
}

void PromoView::ShouldShowPagination() {
  const auto count = _shownPromoItems.size();
  if (count == 0) {
    Logger::Debug("[PromoView]::ShouldShowPagination: Nothing.");
    return;
  }
  const bool show = count > 1;
  Logger::Debug(show ? "[PromoView]::ShouldShowPagination: Showing." : "[PromoView]::ShouldShowPagination: Not showing.");
  if (_tfPagination != nullptr) _tfPagination->SetActive(show);
  if (simpleScrollSnap != nullptr) simpleScrollSnap->SetDragEnabled(show);
}

void PromoView::SetCarouselVisible(bool visible) {
  if (simpleScrollSnap != nullptr) simpleScrollSnap->GetSceneObject().SetActive(visible);
  if (goLine != nullptr) goLine->SetActive(visible);
}

void PromoView::Active() {
  if (_shownPromoItems.empty()) return;
  SetCarouselVisible(true);
  _isActive = true;
  Logger::Debug("[PromoView]::Active");
}

void PromoView::DeActive() {
  if (_autoScrollCoroutine.IsRunning()) StopCoroutine(_autoScrollCoroutine);
  _autoScrollCoroutine = {};
  SetCarouselVisible(false);
  _isActive = false;
  Logger::Debug("[PromoView]::DeActive");
}

void PromoView::EnableAutoScroll() {
  if (!_isActive || _shownPromoItems.empty() || _autoScrollCoroutine.IsRunning()) return;
  Logger::Debug("[PromoView]::EnableAutoScroll");
  _autoScrollCoroutine = StartCoroutine(AutoScroll());
}

void PromoView::DisableAutoScroll() {
  if (!_isActive || !_autoScrollCoroutine.IsRunning()) return;
  StopCoroutine(_autoScrollCoroutine);
  _autoScrollCoroutine = {};
  Logger::Debug("[PromoView]::DisableAutoScroll");
}

platform::Enumerator PromoView::AutoScroll() {
  while (true) {
    co_yield platform::WaitForSeconds{AutoScrollDuration};
    if (simpleScrollSnap == nullptr) continue;
    const int last = simpleScrollSnap->NumberOfPanels() - 1;
    if (simpleScrollSnap->CurrentPanel() >= last) {
      simpleScrollSnap->GoToPanel(0);
    } else {
      simpleScrollSnap->GoToNextPanel();
    }
  }
}

void PromoView::OnBeginDrag(platform::PointerEventData&) { DisableAutoScroll(); }
void PromoView::OnEndDrag(platform::PointerEventData&) { EnableAutoScroll(); }

// --- LobbyUiView ---------------------------------------------------------------------------------

void LobbyUiView::Initialize() {
  MonoUiView::Initialize();
  // The button is hidden in the asset until a view is made of it.
  if (freeChipsButton != nullptr) freeChipsButton->SetActive(true);
  if (goPromoView != nullptr) goPromoView->Initialize();
}

void LobbyUiView::Release() {
  TerminatePlayNowAnimation();
  for (auto& flight : _flights) flight->Terminate();
  _flights.clear();
  MonoUiView::Release();
}

std::shared_ptr<LobbyController> LobbyUiView::Lobby() const {
  return std::dynamic_pointer_cast<LobbyController>(ViewController());
}

void LobbyUiView::SetLevel(int levelAmount, float levelProgress) {
  if (txtLevelAmount != nullptr) txtLevelAmount->SetText("Level: " + std::to_string(levelAmount));
  if (sliderLevel != nullptr) sliderLevel->SetValue(levelProgress);
}

void LobbyUiView::SetChips(std::int64_t chipsAmount) {
  _currentUserChip = chipsAmount;
  if (txtChipAmount != nullptr) txtChipAmount->SetText(app::Util::ChipFormat(chipsAmount, false, false));
}

void LobbyUiView::Fly(int count, views::ItemType type, platform::RectTransform* target, float duration, float scale,
                      Action perItem, Action onCompleted) {
  std::erase_if(_flights, [](const auto& flight) { return flight->IsCompleted(); });
  const platform::Vector3 from = GetSceneObject().GetTransform().Position();
  const platform::Vector3 to = target != nullptr ? target->GetTransform().Position() : from;
  views::MoveCollectItemsSettings item(from, to, views::UiMoveCollectItemSettings(scale, "UI", FlightOrder), duration,
                                       Stagger, type, std::move(perItem));
  auto flight = std::make_shared<views::MoveCollectItemsCommand>(
      views::MoveCollectItemSettings(std::move(item), std::move(onCompleted), count));
  _flights.push_back(flight);
  flight->Execute();
}

void LobbyUiView::PlayProfileChipAnimation(std::int64_t newChipAmount, Action onCompleted) {
  if (newChipAmount == 0) return;
  auto self = platform::ObjectRef<LobbyUiView>(this);
  Fly(ChipItemCount, views::ItemType::Chips, txtChipTarget, ChipFlightSeconds, ChipScale,
      [self, newChipAmount] {
        LobbyUiView* view = self.Get();
        if (view == nullptr) return;
        const auto lobby = view->Lobby();
        if (lobby != nullptr && lobby->IsActive()) view->PlayUserChipUpdateAnimation(newChipAmount);
      },
      std::move(onCompleted));
}

void LobbyUiView::PlayProfileNewChipAnimation(std::int64_t additionalChipAmount, Action onCompleted) {
  auto self = platform::ObjectRef<LobbyUiView>(this);
  Fly(ChipItemCount, views::ItemType::Chips, txtChipTarget, NewChipFlightSeconds, ChipScale, {},
      [self, additionalChipAmount, onCompleted = std::move(onCompleted)] {
        if (LobbyUiView* view = self.Get()) view->PlayUserAdditionalChipUpdateAnimation(additionalChipAmount);
        if (onCompleted) onCompleted();
      });
}

void LobbyUiView::PlayTicketAnimationToRewardCenter(Action onCompleted) {
  if (tfRewardCenter == nullptr || RectTm() == nullptr) {
    Logger::Debug("[LobbyUiView]::PlayTicketAnimationToRewardCenter rewardCenter or rect is not found!");
    return;
  }
  Fly(TicketItemCount, views::ItemType::Tickets, tfRewardCenter, TicketFlightSeconds, TicketScale, {},
      std::move(onCompleted));
}

void LobbyUiView::PlayUserChipUpdateAnimation(std::int64_t targetChip) {
  Logger::Info("[LobbyUiView]::PlayUserChipUpdateAnimation: CurrentChip={0} TargetChip={1} NewChip={2}",
               _currentUserChip, targetChip, targetChip - _currentUserChip);
  StartCountUp(targetChip);
}

void LobbyUiView::PlayUserAdditionalChipUpdateAnimation(std::int64_t additionalChip) {
  const std::int64_t target = _currentUserChip + additionalChip;
  Logger::Info("[LobbyUiView]::PlayUserAdditionalChipUpdateAnimation: CurrentChip={0} NewTotalChip={1} NewChip={2}",
               _currentUserChip, target, additionalChip);
  StartCountUp(target);
}

void LobbyUiView::StartCountUp(std::int64_t targetChip) {
  std::erase_if(_countUps, [](const platform::RoutineHandle& handle) { return !handle.IsRunning(); });
  _countUps.push_back(StartCoroutine(CountUp(targetChip)));
}

int LobbyUiView::RunningCountUps() const {
  return static_cast<int>(std::count_if(_countUps.begin(), _countUps.end(),
                                        [](const platform::RoutineHandle& handle) { return handle.IsRunning(); }));
}

platform::Enumerator LobbyUiView::CountUp(std::int64_t targetChip) {
  double elapsed = 0.0;
  while (true) {
    if (elapsed >= CountUpSeconds) {
      SetChips(targetChip);
      co_return;
    }
    const double t = std::clamp(elapsed / CountUpSeconds, 0.0, 1.0);
    const std::int64_t current = _currentUserChip;
    SetChips(current + static_cast<std::int64_t>(static_cast<double>(targetChip - current) * t));
    elapsed += platform::Time::Instance().DeltaTime();
    co_yield platform::WaitForEndOfFrame{};
  }
}

void LobbyUiView::OnFreeSpinButtonAvailable() {
  if (freeSpinButtonView != nullptr) freeSpinButtonView->Available();
}

void LobbyUiView::OnFreeSpinButtonNotAvailable(const FreeSpinData& data) {
  if (freeSpinButtonView != nullptr) freeSpinButtonView->NotAvailable(data);
}

void LobbyUiView::SetPlayerProfileImage(std::int64_t userFacebookId, const std::string& userAvatarName) {
  if (imgAvatar == nullptr || avatarHolder == nullptr) return;
  app::Util::SetProfileImage(*imgAvatar, userFacebookId, userAvatarName, *avatarHolder);
}

void LobbyUiView::ShowPlayNowAnimation() {
  TerminatePlayNowAnimation();
  _playNowAnimationCommand = std::make_shared<views::PlayNowAnimationCommand>(playNowAnimationReferences);
  _playNowAnimationCommand->Execute();
}

void LobbyUiView::TerminatePlayNowAnimation() {
  if (_playNowAnimationCommand && !_playNowAnimationCommand->IsCompleted()) _playNowAnimationCommand->Terminate();
  _playNowAnimationCommand.reset();
}

void LobbyUiView::Active() {
  if (goPromoView != nullptr) goPromoView->Active();
}
void LobbyUiView::DeActive() {
  if (goPromoView != nullptr) goPromoView->DeActive();
}
void LobbyUiView::Add(PromoItemType type, int index, Action onClick) {
  if (goPromoView != nullptr) goPromoView->Add(type, index, std::move(onClick));
}
void LobbyUiView::Remove(PromoItemType type) {
  if (goPromoView != nullptr) goPromoView->Remove(type);
}
void LobbyUiView::EnableAutoScroll() {
  if (goPromoView != nullptr) goPromoView->EnableAutoScroll();
}
void LobbyUiView::DisableAutoScroll() {
  if (goPromoView != nullptr) goPromoView->DisableAutoScroll();
}

#define KAVRIK_LOBBY_BUTTON(Name)                     \
  void LobbyUiView::Name() {                          \
    Logger::Debug("[LobbyUiView]::" #Name);           \
    if (const auto lobby = Lobby()) lobby->Name();    \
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
  Logger::Debug("[LobbyUiView]::OnHowToPlayButtonPressed");
  if (const auto lobby = Lobby()) lobby->OnHowToPlayButtonPressed({});
}

}  // namespace kavrik::meta
