/*
 * Runs the free prize wheel's popup from opening to collecting, and the lobby's free spin button.
 * SetAndShowSpin passes the data to the wheel's Render, hooks up the buttons, shows the popup and
 * last runs the wheel's Initialize, which reads the data Render kept, so that order matters.
 * Presses go to a weakly held controller; PlaySpin starts the turn and a coroutine that swaps the
 * prize labels a moment later. The lobby button works on timer and info objects held by shared
 * pointer, so the seconds it takes off and the status it sets are visible to other holders.
 */
#include "meta/views/free_spin_ui_views.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "meta/free_spin/free_spin_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"

namespace kavrik::meta {

namespace {

void PlaySound(app::audio::SoundType sound) {
  if (auto* audio = app::audio::AudioManager::ExistingInstance()) audio->PlaySfx(sound, false);
}

void SetActive(const platform::ObjectRef<platform::SceneObject>& object, bool active) {
  if (auto* target = object.Get()) target->SetActive(active);
}

}  // namespace

// ---- Prize slot ----

void PrizeSlotView::SetParts(int slotId, platform::TextLabel* txtAmount, bool bestReward) {
  id_ = slotId;
  txtAmount_ = txtAmount;
  bestReward_ = bestReward;
}

// The prize is kept even when the label is gone, because SetTargetPrize finds and swaps slots by
// the stored prize, not by the text.
void PrizeSlotView::SetPrize(const net::rest::Prize& prize) {
  prize_ = prize;
  if (auto* text = txtAmount_.Get()) text->SetText(app::Util::ChipFormat(prize.Amount(), false, false));
}

std::string PrizeSlotView::AmountText() const {
  const auto* text = txtAmount_.Get();
  return text != nullptr ? text->Text() : std::string();
}

// ---- Wheel ----

void FreeSpinView::SetParts(const Parts& parts) {
  animator_ = parts.animator;
  btnSpin_ = parts.btnSpin;
  btnCollect_ = parts.btnCollect;
  txtTimer_ = parts.txtTimer;
  rewardViews_.clear();
  for (PrizeSlotView* slot : parts.rewardViews) rewardViews_.emplace_back(slot);
}

// Binds the animation cue by name: the turn's stop reaches this wheel only while the string equals
// the cue's name, so change both together.
void FreeSpinView::Awake() {
  RegisterMethod("OnHandledSpinStopped", [this] { OnHandledSpinStopped(); });
}

// Expects Render to have run. With no data kept, breakChain is false and the wheel opens ready to
// spin, without the sound.
void FreeSpinView::Initialize() {
  MonoView::Initialize();
  const bool breakChain =
      freeSpinData_.has_value() && freeSpinData_->SpinInitType == SpinInitType::BreakChain;
  if (auto* animator = animator_.Get()) animator->SetBool(ParameterAvailableSpin, !breakChain);
  if (breakChain) PlaySound(app::audio::SoundType::FreeSpinUnlocked);
}

void FreeSpinView::Render(const FreeSpinData& freeSpinData) {
  using Log = core::Log<FreeSpinView>;
  if (freeSpinData.FreeSpinInfo == nullptr) {
    Log::Error("[FreeSpinView]::Render: FreeSpinInfo is null.");
    return;
  }
  // Kept before the prize checks, so a prize list that is absent or of the wrong size leaves the
  // old labels and timer text but still lets Initialize choose the opening from the new
  // SpinInitType.
  freeSpinData_ = freeSpinData;
  const net::rest::FreeSpinInfo& info = *freeSpinData.FreeSpinInfo;
  if (!info.prizes.has_value()) {
    Log::Error("[FreeSpinView]::Render: Prizes is null.");
    return;
  }
  if (info.prizes->size() != kSlotCount) {
    Log::Error("[FreeSpinView]::Render: Prizes count is not 15.");
    return;
  }
  if (auto* text = txtTimer_.Get()) text->SetText(app::Util::TimeFormat(info.CountDown(), "Spin"));
  // Prizes are dealt in order of slot id, not in the order the parts were listed: with ids 0 to
  // 14, the prize at index 6 lands on slot 6. Slots that no longer exist are left out first, since
  // the sort dereferences its arguments.
  std::vector<PrizeSlotView*> slots;
  for (const auto& slot : rewardViews_)
    if (auto* view = slot.Get()) slots.push_back(view);
  std::stable_sort(slots.begin(), slots.end(),
                   [](const auto* a, const auto* b) { return a->SlotId() < b->SlotId(); });
  for (std::size_t k = 0; k < slots.size() && k < info.prizes->size(); ++k)
    slots[k]->SetPrize((*info.prizes)[k]);
}

void FreeSpinView::SetSpinButton(std::function<void()> onPressed) {
  if (auto* button = btnSpin_.Get()) button->SetOnClickEvent(std::move(onPressed));
}

void FreeSpinView::SetCollectButton(std::function<void()> onPressed) {
  if (auto* button = btnCollect_.Get()) button->SetOnClickEvent(std::move(onPressed));
}

// Returns the first live match in list order, so of two slots with the same prize id the one
// listed first wins; null means no match.
PrizeSlotView* FreeSpinView::Slot(const std::function<bool(const PrizeSlotView&)>& match) const {
  for (const auto& slot : rewardViews_) {
    PrizeSlotView* view = slot.Get();
    if (view != nullptr && match(*view)) return view;
  }
  return nullptr;
}

void FreeSpinView::SetTargetPrize(const net::rest::Prize& targetPrize) {
  try {
    PrizeSlotView* winSlot = Slot([](const PrizeSlotView& slot) { return slot.SlotId() == WinSlotId; });
    if (winSlot == nullptr) throw std::runtime_error("the wheel has no win slot");
    // Looked up before the win slot is overwritten; afterwards the search could find slot 6
    // itself, which then holds the won id.
    PrizeSlotView* targetSlot =
        Slot([&](const PrizeSlotView& slot) { return slot.Prize().Id() == targetPrize.Id(); });
    // A copy, since the next SetPrize replaces the prize it is read from. If slot 6 holds A and
    // slot 2 holds the won B, slot 6 gets B and then slot 2 gets A. If slot 6 already holds the
    // won id, both writes go to it and it ends with the prize it had.
    const net::rest::Prize kept = winSlot->Prize().Clone();
    winSlot->SetPrize(targetPrize.Clone());
    // Thrown only after slot 6 has its new label, so a prize found in no slot still shows under
    // the pointer and the error is just logged.
    if (targetSlot == nullptr)
      throw std::runtime_error("no slot holds prize " + std::to_string(targetPrize.Id()));
    targetSlot->SetPrize(kept);
  } catch (const std::exception& error) {
    core::Log<FreeSpinView>::Error("[FreeSpinView]::SetTargetPrize: {0}", error.what());
  }
}

void FreeSpinView::PlaySpinAnimation() {
  core::Log<FreeSpinView>::Debug("[FreeSpinView]::PlaySpinAnimation");
  if (auto* animator = animator_.Get()) animator->SetTrigger(TriggerSpin);
  PlaySound(app::audio::SoundType::FreeSpinWheel);
}

void FreeSpinView::Clear() {
  if (auto* button = btnSpin_.Get()) button->RemoveOnClickAllListeners();
  if (auto* button = btnCollect_.Get()) button->RemoveOnClickAllListeners();
}

void FreeSpinView::OnHandledSpinStopped() { PlaySound(app::audio::SoundType::FreeSpinStops); }

// ---- Popup ----

void FreeSpinUiView::SetParts(FreeSpinView* freeSpinView, platform::SceneObject* goBtnClose) {
  freeSpinView_ = freeSpinView;
  goBtnClose_ = goBtnClose;
}

void FreeSpinUiView::Initialize() {
  MonoUiView::Initialize();
  GetSceneObject().SetActive(false);
}

void FreeSpinUiView::Release() {
  if (auto* wheel = freeSpinView_.Get()) wheel->Clear();
  MonoUiView::Release();
}

void FreeSpinUiView::SetAndShowSpin(const FreeSpinData& freeSpinData) {
  if (freeSpinData.FreeSpinInfo == nullptr) return;
  FreeSpinView* wheel = freeSpinView_.Get();
  if (wheel != nullptr) {
    wheel->Render(freeSpinData);
    // The handlers capture a reference that is resolved at each press, not a bare this, so a press
    // after the popup is gone does nothing.
    platform::ObjectRef<FreeSpinUiView> self(this);
    wheel->SetSpinButton([self] {
      if (auto* view = self.Get()) view->OnPressedSpinButton();
    });
    wheel->SetCollectButton([self] {
      if (auto* view = self.Get()) view->OnPressedCollectButton();
    });
  }
  // Named with its class because this class's own Show is empty; a plain Show() would do nothing.
  MonoUiView::Show();
  if (wheel != nullptr) wheel->Initialize();
}

void FreeSpinUiView::PlaySpin(const net::rest::Prize* resultPrize) {
  if (resultPrize == nullptr) {
    core::Log<FreeSpinUiView>::Error("[FreeSpinUiView]::PlaySpin: Result Prize is null!");
    return;
  }
  SetActive(goBtnClose_, false);
  // An earlier routine still in its delay is dropped, so its prize cannot be swapped in over the
  // new one.
  StopCoroutine(spinRoutine_);
  spinRoutine_ = StartCoroutine(PlaySpinRoutine(*resultPrize));
}

// Takes the prize by value: the coroutine outlives the PlaySpin call, and the caller's pointer
// need not stay valid through the delay.
platform::Enumerator FreeSpinUiView::PlaySpinRoutine(net::rest::Prize resultPrize) {
  if (auto* wheel = freeSpinView_.Get()) wheel->PlaySpinAnimation();
  // The wheel is already turning when the labels change, so the swap is never seen.
  co_yield platform::WaitForSeconds{kTargetDelaySeconds};
  if (auto* wheel = freeSpinView_.Get()) wheel->SetTargetPrize(resultPrize);
}

// Once the controller is gone the lock gives null and the press is dropped; the spin and collect
// presses below work the same way.
void FreeSpinUiView::OnPressedCloseButton() {
  if (const auto controller = freeSpinController_.lock()) controller->Close();
}

void FreeSpinUiView::OnPressedSpinButton() {
  core::Log<FreeSpinUiView>::Debug("[FreeSpinUiView]::OnPressedSpinButton");
  if (const auto controller = freeSpinController_.lock()) controller->OnPressedSpinButton();
}

void FreeSpinUiView::OnPressedCollectButton() {
  core::Log<FreeSpinUiView>::Debug("[FreeSpinUiView]::OnPressedCollectButton");
  if (const auto controller = freeSpinController_.lock()) controller->OnPressedCollectButton();
}

// ---- Lobby button ----

void FreeSpinButtonView::SetParts(const Parts& parts) {
  animator_ = parts.animator;
  goLights_.clear();
  for (auto* light : parts.goLights) goLights_.emplace_back(light);
  txtRemainingTime_ = parts.txtRemainingTime;
  goFreeDailySpin_ = parts.goFreeDailySpin;
  goChain_ = parts.goChain;
  button_ = parts.button;
}

// A disabled button shows its disabled look and takes no taps.
void FreeSpinButtonView::SetButton(bool enabled) {
  auto* button = button_.Get();
  if (button == nullptr) return;
  button->SetButtonEnabled(enabled);
  button->SetInteractable(enabled);
}

void FreeSpinButtonView::SetLights(bool on) {
  for (const auto& light : goLights_) SetActive(light, on);
}

// The countdown stops first; left running, it would go on lowering the shared timer and set the
// info's status again at its end.
void FreeSpinButtonView::Available() {
  StopCoroutine(timerRoutine_);
  ShowAvailable();
}

void FreeSpinButtonView::ShowAvailable() {
  SetButton(true);
  if (auto* text = txtRemainingTime_.Get()) text->GetSceneObject().SetActive(false);
  SetActive(goFreeDailySpin_, true);
  SetActive(goChain_, false);
  SetLights(true);
  if (auto* animator = animator_.Get()) animator->SetEnabled(true);
}

void FreeSpinButtonView::NotAvailable(const FreeSpinData& freeSpinData) {
  if (auto* animator = animator_.Get()) animator->SetEnabled(false);
  SetButton(false);
  // The old countdown must stop before the data is replaced, since it reads freeSpinData_ again
  // when it ends; two running on one timer would also take off two seconds each second.
  StopCoroutine(timerRoutine_);
  freeSpinData_ = freeSpinData;
  const bool timeLeft =
      freeSpinData.FreeSpinTimerData != nullptr && freeSpinData.FreeSpinTimerData->TotalRemainingTime > 0;
  if (!timeLeft) {
    // Nothing to count: the countdown's end is all there is, and the button ends available.
    if (freeSpinData.FreeSpinTimerData == nullptr) {
      // Without a timer the routine waits for one yield before it sets the status and the
      // available look, so the button stays disabled until then.
      timerRoutine_ = StartCoroutine(CountDown());
    } else {
      if (freeSpinData.FreeSpinInfo != nullptr)
        freeSpinData.FreeSpinInfo->SetStatus(net::rest::SpinStatus::Available);
      Available();
    }
    return;
  }
  timerRoutine_ = StartCoroutine(CountDown());
  if (auto* text = txtRemainingTime_.Get()) text->GetSceneObject().SetActive(true);
  SetActive(goFreeDailySpin_, false);
  SetActive(goChain_, true);
  SetLights(false);
}

platform::Enumerator FreeSpinButtonView::CountDown() {
  if (!freeSpinData_.has_value() || freeSpinData_->FreeSpinTimerData == nullptr) {
    co_yield nullptr;
    if (freeSpinData_.has_value() && freeSpinData_->FreeSpinInfo != nullptr)
      freeSpinData_->FreeSpinInfo->SetStatus(net::rest::SpinStatus::Available);
    ShowAvailable();
    co_return;
  }
  // Holds its own share of the timer and lowers the shared object itself. With 3 seconds left, the
  // text is written for 3, 2 and 1, and the available look follows the third wait.
  const std::shared_ptr<FreeSpinTimerData> timer = freeSpinData_->FreeSpinTimerData;
  while (timer->TotalRemainingTime > 0) {
    if (auto* text = txtRemainingTime_.Get())
      text->SetText(app::Util::TimeFormat(static_cast<int>(timer->TotalRemainingTime), "Next Spin"));
    co_yield platform::WaitForSeconds{1.0};
    timer->TotalRemainingTime -= 1;
  }
  if (freeSpinData_->FreeSpinInfo != nullptr)
    freeSpinData_->FreeSpinInfo->SetStatus(net::rest::SpinStatus::Available);
  ShowAvailable();
}

// Judged by the artwork and the chain alone; if either object is gone the answer is false.
bool FreeSpinButtonView::LooksAvailable() const {
  const auto* free = goFreeDailySpin_.Get();
  const auto* chain = goChain_.Get();
  return free != nullptr && free->ActiveSelf() && chain != nullptr && !chain->ActiveSelf();
}

// Available stores no data, so a button that was never given a countdown ends here with only the
// warning.
void FreeSpinButtonView::OnDisable() {
  if (!freeSpinData_.has_value() || freeSpinData_->FreeSpinTimerData == nullptr) {
    core::Log<FreeSpinButtonView>::Warn(
        "[FreeSpinButtonView]::OnDisable: FreeSpinTimerData is null! TimerClosedTimeStamp not set!");
    return;
  }
  freeSpinData_->FreeSpinTimerData->OnTimerClosed();
}

}  // namespace kavrik::meta
