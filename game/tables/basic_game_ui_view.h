// IBasicGameUiView: the game screen's button bar over the table; BasicGameUiView in views/
// implements it. The game screen's controller is given with the base SetController (the panel
// reports its presses to it as IBasicGameController); the welcome challenge's controller with the
// second SetController, for the challenge widget. The table views use the jackpot information
// panel's toggle, the rectangle the five-trick flight aims at (owned by the panel's scene) and the
// welcome-event win presentation at a seat.
//
// IVariantPracticeGameUiView: the practice-variant form of the panel, which also tells where its
// options button is (the practice hints point at it).
//
// IWelcomeChallengeGameUiView: the welcome challenge widget on the panel (the lobby's view); the
// panel initialises and releases it with itself, and the challenge's controller drives its
// tooltip and bar.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/controllers/i_lobby_controllers.h"
#include "app/views/i_ui_view.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class RectTransform;
}

namespace kavrik::game::tables {

class IPlayerUiView;

class IBasicGameUiView : public virtual app::views::IUiView {
 public:
  using app::views::IUiView::SetController;
  virtual void SetController(std::shared_ptr<app::controllers::IWelcomeEventController> controller) = 0;
  // Opens (true) or closes (false) the jackpot information panel through the controller.
  virtual void OnJackpotInfoPressed(bool open) = 0;
  virtual platform::RectTransform* GetJackpotRectTransform() const = 0;
  // The challenge widget shows exactly while the status is Available.
  virtual void SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus status) = 0;
  // Plays the welcome challenge's win at the seat's HUD: onStepCompleted when the reward is shown
  // (the chips then fly), onCompleted at the end.
  virtual void PlayWelcomeEventWinAnimation(IPlayerUiView* playerUiView, std::function<void()> onCompleted,
                                            std::function<void()> onStepCompleted) = 0;
  // The high-low button (if the panel has one): taking presses, and shown at all.
  virtual void SetMiniGameButtonStatus(bool active) = 0;
  virtual void SetActiveMiniGameButton(bool active) = 0;
  // The chat button takes presses only while the local player sits.
  virtual void UpdateChatButton(bool isMyUserSitting) = 0;
};

class IVariantPracticeGameUiView : public virtual IBasicGameUiView {
 public:
  virtual platform::Vector3 GetButtonOptionMenuPosition() const = 0;
};

class IWelcomeChallengeGameUiView {
 public:
  virtual ~IWelcomeChallengeGameUiView() = default;
  virtual void Initialize() = 0;
  virtual void Release() = 0;
  virtual void SetController(std::shared_ptr<app::controllers::IWelcomeEventController> controller) = 0;
  virtual void PlayWinAnimation(IPlayerUiView* playerUiView, std::function<void()> onCompleted,
                                std::function<void()> onStepCompleted) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The widget's button: opens or closes the tooltip (ignored while it slides).
  virtual void OnPressedWelcomeChallengeButton() = 0;
  // The challenge's shared record changed (may be none).
  virtual void OnUpdateInfo(const app::controllers::WelcomeEventInfo* info) = 0;
  // Slide the tooltip open or closed; `onCompleted` (may be empty) once it has, before the widget
  // reports the new state to the controller.
  virtual void OpenTooltip(bool userTriggered, std::function<void()> onCompleted) = 0;
  virtual void CloseTooltip(bool userTriggered, std::function<void()> onCompleted) = 0;
  // The widget's object exists and is active.
  virtual bool InActive() const = 0;
};

}  // namespace kavrik::game::tables
