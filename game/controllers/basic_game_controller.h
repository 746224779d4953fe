// The game screen's controllers. GameController is the base every table screen shares (the online
// and practice games, the tutorials): it fades the music out when its view is there. BasicGameController
// is the online game's screen: it opens over the panel view the game assembly loaded (it loads no
// view of its own), owns the screen's sub-controllers, turns the panel's and the seat HUDs' presses
// into openings, requests and tracked view events, and hears the table-level responses about the
// local player: leaving, leaving for a similar table, being kicked, levelling up.
//
// Every way out ends in ExitGame, which hands the exit to the game-result listener exactly once:
// the listener is dropped before it answers, so a second exit (a second own leave response, or the
// leave button after one) is refused with a warning and a crash-report notice. Leaving for a
// similar table forces the queue to finish and then waits in a WaitForActionCommand that only the
// listener's completion triggers, so nothing queued after it runs under the next table.
//
// The response listeners are registered at creation, each at the end of its list, and removed in
// OnClosed (or at destruction when the screen never closed). PracticeGameController ignores the
// welcome event; VariantPracticeGameController also tells its practice game where the options
// button is and when the menu opens. Main thread only; owned by shared_ptr (Controller::Make).
#pragma once

#include <cstdint>
#include <memory>

#include "app/controllers/controller.h"
#include "core/util/event.h"
#include "game/controllers/game_screen_controllers.h"
#include "game/controllers/hand_profile_editor_controller.h"
#include "game/controllers/table_controllers.h"
#include "game/model/basic_game_controller.h"
#include "game/model/game.h"
#include "game/model/game_result_listener.h"
#include "game/model/game_services.h"
#include "game/tables/basic_game_ui_view.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::commands {
class WaitForActionCommand;
}

namespace kavrik::game::controllers {

class GameController : public app::controllers::Controller, public virtual model::IGameController {
 public:
  using Controller::Close;
  using Controller::Open;

 protected:
  using Controller::Controller;
  void OnViewLoaded() override;
  virtual void OnUiViewLoaded() {}
};

struct BasicGameControllers {
  std::shared_ptr<IInGameOptionsController> inGameOptions;
  std::shared_ptr<IJackpotInfoController> jackpotInfo;
  std::shared_ptr<IBuyInController> buyIn;
  std::shared_ptr<IGiftController> gift;
  std::shared_ptr<IHighLowController> highLow;  // none in the practice games
  std::shared_ptr<IChatUiController> chatUi;
};

class BasicGameController : public net::socket::ResponseReceiver,
                            public GameController,
                            public virtual model::IBasicGameController {
 public:
  static constexpr int PausedNotificationCountdownSeconds = 15;

  BasicGameController(app::controllers::IControllerListener* listener,
                      std::shared_ptr<model::IBasicGame> basicGame, BasicGameControllers controllers);
  ~BasicGameController() override;

  // IGameController.
  void SetGameResultListener(std::shared_ptr<model::IGameResultListener> listener) override;
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController> storeController) override;
  void SetProfileController(std::shared_ptr<IInGameUserProfileController> profileController) override;
  void SetWelcomeEventController(
      std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEventController) override;
  void OnTimeOver() override;
  void OnEventCompleted(std::int64_t currentChips) override;
  void OnUpdateInfo(const app::controllers::WelcomeEventInfo& info) override;

  // IBasicGameController.
  void Open(tables::IBasicGameUiView* view, app::controllers::Action onOpened) override;
  void OnOptionsRequested() override;
  void OnFillRequested() override;
  void OnDestroyRequested() override;
  void OnTestHandButtonPressed() override;
  void OnLeaveGameButtonPressed() override;
  void OnJackpotAnimationButtonPressed() override;
  void OnJackpotInfoButtonPressed(bool open) override;
  void OnStoreButtonPressed() override;
  void OnUserProfileRequested(net::protocol::Record<net::protocol::GameUser> user,
                              std::function<void()> onComplete) override;
  void OnSitButtonPressed(int tablePosition) override;
  void OnInviteButtonPressed() override;
  void OnSitToPosition(std::int64_t chips, bool autoBuyIn, bool buyAtMax) override;
  void OnUserProfilePressed() override;
  void OnPressedHighLowMiniGameButton() override;
  void OnPressedHighLowMiniGameButtonWhileNotInteractable() override;
  void OpenGifts(net::protocol::Record<net::protocol::GameUser> user) override;
  void OnChatButtonPressed() override;
  void SetInGameChatController(std::shared_ptr<model::InGameChatController> chatController) override;
  void UpdateChat(bool isMyUserSitting) override;
  using GameController::Open;

  void OnPaused(bool paused) override;
  // The options menu's leave: asks the server to leave the table.
  void OnExitRequested();

 protected:
  virtual void ShouldShowWelcomeChallenge();
  void LoadView() override;
  void OnViewUnloaded() override { basicGameUiView_ = nullptr; }
  void OnClosed() override;
  tables::IBasicGameUiView* BasicGameUiView() const { return basicGameUiView_; }

 private:
  template <typename Handler>
  void ForEachListener(Handler&& handler);
  void UnregisterResponses();
  void OnLeaveTable(const std::shared_ptr<net::protocol::LeaveTableResponse>& response);
  void OnLeaveTableToJoinSimilarOne(
      const std::shared_ptr<net::protocol::LeaveTableToJoinSimilarOneResponse>& response);
  void OnKickUserFromTable(const std::shared_ptr<net::protocol::KickUserFromTableResponse>& response);
  void OnKickUserWhoDoesNotHaveEnoughChips(
      const std::shared_ptr<net::protocol::KickUserWhoDoesNotHaveEnoughChipsResponse>& response);
  void OnLevelUp(const std::shared_ptr<net::protocol::LevelUpResponse>& response);
  void OnHighLowBetIsAvailable(bool available);
  // True when the response is a success about the local user; then the queue is finished first.
  bool IsOwnLeave(std::int64_t userId, bool success);
  void ExitGame(model::LeaveTableReason reason,
                const std::shared_ptr<commands::WaitForActionCommand>& waitCommand);
  void OnLeaveTableCommand(model::LeaveTableReason reason);
  void OpenSub(const std::shared_ptr<app::controllers::IController>& sub);

  tables::IBasicGameUiView* basicGameUiView_ = nullptr;
  // The lobby owns this controller: held weakly, so a table still open at quit frees both.
  std::weak_ptr<model::IGameResultListener> gameResultListener_;
  bool exited_ = false;
  std::shared_ptr<IInGameOptionsController> inGameOptionsController_;
  std::shared_ptr<IJackpotInfoController> jackpotInfoController_;
  std::shared_ptr<IInGameUserProfileController> inGameUserProfileController_;
  std::shared_ptr<IBuyInController> buyInController_;
  std::shared_ptr<app::controllers::IStoreController> storeController_;
  std::shared_ptr<IGiftController> giftController_;
  std::shared_ptr<IChatUiController> chatUiController_;
  std::shared_ptr<model::IBasicGame> basicGame_;
  std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEventController_;
  std::shared_ptr<IHighLowController> highLowController_;
  std::shared_ptr<IHandProfileEditorController> handProfileEditorController_;
  int tablePosition_ = -1;
  std::unique_ptr<model::IOnPausedNotificationIdentifier> onPausedNotificationIdentifier_;
  std::shared_ptr<model::InGameChatController> inGameChatController_;
  std::unique_ptr<model::IOnDayOneNotificationIdentifier> onDayOneNotificationIdentifier_;
  core::SubscriptionToken highLowAvailableToken_{};
  bool registered_ = false;
};

class PracticeGameController : public BasicGameController, public virtual model::IPracticeGameController {
 public:
  using BasicGameController::BasicGameController;
  void OnTimeOver() override {}
  void OnEventCompleted(std::int64_t) override {}
  void OnUpdateInfo(const app::controllers::WelcomeEventInfo&) override {}

 protected:
  void ShouldShowWelcomeChallenge() override {}
};

class VariantPracticeGameController final : public PracticeGameController,
                                            public model::IVariantPracticeGameController {
 public:
  VariantPracticeGameController(app::controllers::IControllerListener* listener,
                                std::shared_ptr<model::IVariantPracticeGame> variantPracticeGame,
                                BasicGameControllers controllers);

  void Open(tables::IBasicGameUiView* view, app::controllers::Action onOpened) override;
  void OnOptionsRequested() override;
  void OnPressedShowSkipButton() override;
  void OnPressedHideSkipButton() override;
  using PracticeGameController::Open;

 private:
  std::shared_ptr<model::IVariantPracticeGame> variantPracticeGame_;
  tables::IVariantPracticeGameUiView* variantPracticeGameUiView_ = nullptr;
};

}  // namespace kavrik::game::controllers
