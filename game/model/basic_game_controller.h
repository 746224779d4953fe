// IGameController and IBasicGameController: the game screen's controller. IGameController is what
// the lobby wires into any table screen (the online and practice games and the tutorials): the
// game-result listener, the store, the profile and the welcome event, whose time-over and complete
// callbacks it hears. IBasicGameController adds what the game screen's panels, the seat HUDs, the
// chat model and the buy-in panel call on it; IPracticeGameController and
// IVariantPracticeGameController are the first-time practice games' forms.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/controllers/i_controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "net/protocol/table_records.h"
#include "net/protocol/wire_types.h"

namespace kavrik::game::tables {
class IBasicGameUiView;
}
namespace kavrik::game::controllers {
class IInGameUserProfileController;
}

namespace kavrik::game::model {

class IGameResultListener;
class InGameChatController;

class IGameController : public virtual app::controllers::IController,
                        public app::controllers::IWelcomeEventTimeOverListener,
                        public app::controllers::IWelcomeEventCompleteListener {
 public:
  // The listener hears the exit once; it owns the controller, which holds it weakly.
  virtual void SetGameResultListener(std::shared_ptr<IGameResultListener> listener) = 0;
  virtual void SetStoreController(std::shared_ptr<app::controllers::IStoreController> storeController) = 0;
  virtual void SetProfileController(
      std::shared_ptr<controllers::IInGameUserProfileController> profileController) = 0;
  virtual void SetWelcomeEventController(
      std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEventController) = 0;
};

class IBasicGameController : public virtual IGameController,
                             public app::controllers::IWelcomeEventInfoUpdateListener {
 public:
  virtual void OnOptionsRequested() = 0;
  // Opens the screen over `view` (the game screen's panel); `onOpened` runs once it shows.
  virtual void Open(tables::IBasicGameUiView* view, app::controllers::Action onOpened) = 0;
  virtual void OnFillRequested() = 0;
  virtual void OnDestroyRequested() = 0;
  virtual void OnTestHandButtonPressed() = 0;
  virtual void OnLeaveGameButtonPressed() = 0;
  virtual void OnJackpotAnimationButtonPressed() = 0;
  virtual void OnJackpotInfoButtonPressed(bool open) = 0;
  virtual void OnStoreButtonPressed() = 0;
  // Loads the user's profile; `onComplete` (may be empty) runs when it is there.
  virtual void OnUserProfileRequested(net::protocol::Record<net::protocol::GameUser> user,
                                      std::function<void()> onComplete) = 0;
  // The empty seat at this table position was pressed.
  virtual void OnSitButtonPressed(int tablePosition) = 0;
  virtual void OnInviteButtonPressed() = 0;
  // The buy-in panel's choice: sit at the seat last pressed with `chips`.
  virtual void OnSitToPosition(std::int64_t chips, bool autoBuyIn, bool buyAtMax) = 0;
  virtual void OnUserProfilePressed() = 0;
  virtual void OnPressedHighLowMiniGameButton() = 0;
  virtual void OnPressedHighLowMiniGameButtonWhileNotInteractable() = 0;
  virtual void OpenGifts(net::protocol::Record<net::protocol::GameUser> user) = 0;
  virtual void OnChatButtonPressed() = 0;
  virtual void SetInGameChatController(std::shared_ptr<InGameChatController> chatController) = 0;
  // The chat button follows whether the local player sits.
  virtual void UpdateChat(bool isMyUserSitting) = 0;

  using IController::Open;
};

class IPracticeGameController : public virtual IBasicGameController {};

class IVariantPracticeGameController : public virtual IPracticeGameController {
 public:
  virtual void OnPressedShowSkipButton() = 0;
  virtual void OnPressedHideSkipButton() = 0;
};

}  // namespace kavrik::game::model
