// The free prize wheel's views.
//
// FreeSpinUiView: the popup the free spin controller loads; invisible until SetAndShowSpin gives
// it data with an info; its close, spin and collect buttons call the controller. PlaySpin switches
// the close button off, fires the wheel's "Spin" trigger and, 0.25 s into the turn, puts the won
// prize under the pointer.
//
// FreeSpinView: the wheel of exactly fifteen PrizeSlotView slots (ids 0..14, 24 degrees each); the
// turn of its animator always stops at slot 6 (WinSlotId), so SetTargetPrize swaps the labels of
// slot 6 and the slot that holds the won prize. Initialize sets "IsAvailableSpin": false with the
// unlock sound for a BreakChain opening, true otherwise.
//
// FreeSpinButtonView: the lobby's free spin button: available (lights, artwork, animator on), or
// disabled (its disabled look, taking no taps) and counting down the shared seconds once a second
// with "Next Spin In 00h 00m"; at 0 the shared info
// reads "available" and the button turns available. A countdown given with no time left ends in
// the available look. Switched off (the lobby left or hidden), it stamps the shared timer.
//
// Scene components; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/mono_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/free_spin/free_spin_views.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

class PrizeSlotView final : public platform::Component {
 public:
  void SetParts(int slotId, platform::TextLabel* txtAmount, bool bestReward = false);
  int SlotId() const { return id_; }
  const net::rest::Prize& Prize() const { return prize_; }
  // Keeps the prize and shows its amount in the short chip form.
  void SetPrize(const net::rest::Prize& prize);
  std::string AmountText() const;

 private:
  net::rest::Prize prize_;
  int id_ = 0;
  platform::ObjectRef<platform::TextLabel> txtAmount_;
  bool bestReward_ = false;
};

class FreeSpinView final : public app::views::MonoView, public IFreeSpinView {
 public:
  static constexpr const char* TriggerSpin = "Spin";
  static constexpr const char* ParameterAvailableSpin = "IsAvailableSpin";
  static constexpr int WinSlotId = 6;
  static constexpr std::size_t kSlotCount = 15;

  struct Parts {
    platform::Animator* animator = nullptr;
    app::ScaleButton* btnSpin = nullptr;
    app::ScaleButton* btnCollect = nullptr;
    platform::TextLabel* txtTimer = nullptr;
    std::vector<PrizeSlotView*> rewardViews;
  };
  void SetParts(const Parts& parts);

  void Initialize() override;
  void Render(const FreeSpinData& freeSpinData) override;
  void SetSpinButton(std::function<void()> onPressed) override;
  void SetCollectButton(std::function<void()> onPressed) override;
  void SetTargetPrize(const net::rest::Prize& targetPrize) override;
  void PlaySpinAnimation() override;
  void Clear() override;
  // The turn's stop (an animation cue).
  void OnHandledSpinStopped();

  platform::Animator* WheelAnimator() const { return animator_.Get(); }
  const std::vector<platform::ObjectRef<PrizeSlotView>>& Slots() const { return rewardViews_; }
  const platform::TextLabel* TimerText() const { return txtTimer_.Get(); }

 protected:
  void Awake() override;

 private:
  PrizeSlotView* Slot(const std::function<bool(const PrizeSlotView&)>& match) const;

  platform::ObjectRef<platform::Animator> animator_;
  platform::ObjectRef<app::ScaleButton> btnSpin_;
  platform::ObjectRef<app::ScaleButton> btnCollect_;
  platform::ObjectRef<platform::TextLabel> txtTimer_;
  std::vector<platform::ObjectRef<PrizeSlotView>> rewardViews_;
  std::optional<FreeSpinData> freeSpinData_;
};

class FreeSpinUiView final : public app::views::MonoUiView, public IFreeSpinUiView {
 public:
  static constexpr double kTargetDelaySeconds = 0.25;

  void SetParts(FreeSpinView* freeSpinView, platform::SceneObject* goBtnClose);

  void Initialize() override;
  void Show() override {}
  void Release() override;
  using app::views::MonoUiView::SetController;
  void SetController(std::weak_ptr<IFreeSpinController> controller) override {
    freeSpinController_ = controller;
  }
  void SetAndShowSpin(const FreeSpinData& freeSpinData) override;
  void PlaySpin(const net::rest::Prize* resultPrize) override;

  // The buttons.
  void OnPressedCloseButton();
  void OnPressedSpinButton();
  void OnPressedCollectButton();

  FreeSpinView* Wheel() const { return freeSpinView_.Get(); }
  platform::SceneObject* CloseButton() const { return goBtnClose_.Get(); }

 private:
  platform::Enumerator PlaySpinRoutine(net::rest::Prize resultPrize);

  platform::ObjectRef<FreeSpinView> freeSpinView_;
  platform::ObjectRef<platform::SceneObject> goBtnClose_;
  std::weak_ptr<IFreeSpinController> freeSpinController_;
  platform::RoutineHandle spinRoutine_;
};

class FreeSpinButtonView final : public app::views::MonoView, public IFreeSpinButtonView {
 public:
  struct Parts {
    platform::Animator* animator = nullptr;
    std::vector<platform::SceneObject*> goLights;
    platform::TextLabel* txtRemainingTime = nullptr;
    platform::SceneObject* goFreeDailySpin = nullptr;
    platform::SceneObject* goChain = nullptr;
    app::ScaleButton* button = nullptr;
  };
  void SetParts(const Parts& parts);

  void Available() override;
  void NotAvailable(const FreeSpinData& freeSpinData) override;

  const platform::TextLabel* RemainingTimeText() const { return txtRemainingTime_.Get(); }
  bool LooksAvailable() const;

 protected:
  void OnDisable() override;

 private:
  platform::Enumerator CountDown();
  // The available look, leaving a running countdown alone (it may be the caller).
  void ShowAvailable();
  void SetButton(bool enabled);
  void SetLights(bool on);

  platform::ObjectRef<platform::Animator> animator_;
  std::vector<platform::ObjectRef<platform::SceneObject>> goLights_;
  platform::ObjectRef<platform::TextLabel> txtRemainingTime_;
  platform::ObjectRef<platform::SceneObject> goFreeDailySpin_;
  platform::ObjectRef<platform::SceneObject> goChain_;
  platform::ObjectRef<app::ScaleButton> button_;
  std::optional<FreeSpinData> freeSpinData_;
  platform::RoutineHandle timerRoutine_;
};

}  // namespace kavrik::meta
