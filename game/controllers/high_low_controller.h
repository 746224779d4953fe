// HighLowController: the high-low side game at the table. It asks the server whether the game is
// available now (the game screen turns its mini-game button on or off from AvailableEvent), opens
// the panel by itself the first time the local player waits for the next hand and the first time
// he folds (once per installation each, kept in the preferences), and otherwise when the player
// presses the button. The server decides every round; the controller shows its answers and
// forwards the player's guesses. An open game is closed with a tip when the server says the
// player lacks chips (error 1) or the game is no longer available (error 2), and by the next
// hand's countdown.
//
// Stored flags: "MgHighLowFirstWait" and "MgHighLowFirstFold" (true until the game opened by
// itself for a wait, for a fold) and "MgHighLowWon" (false until the first win).
//
// Built by the game controller factory with the controllers handler's listener. Clear drops the
// response listeners and every AvailableEvent handler. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/controllers/controller.h"
#include "app/controllers/popups/tips_top_popup_controller.h"
#include "app/util/timer.h"
#include "game/controllers/table_controllers.h"
#include "game/model/high_low_bet_rewards.h"
#include "game/tables/high_low_ui_view.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::controllers {

class HighLowController final : public net::socket::ResponseReceiver,
                                public app::controllers::Controller,
                                public IHighLowController {
 public:
  static constexpr float MsgShowTime = 3.3f;
  static constexpr float OpenGameWaitTimeForFirstFold = 0.5f;
  static constexpr float kButtonTipShowTime = 4.3f;
  static constexpr float kAutoOpenTipShowTime = 4.3f;
  static constexpr const char* kFirstWaitKey = "MgHighLowFirstWait";
  static constexpr const char* kFirstFoldKey = "MgHighLowFirstFold";
  static constexpr const char* kWonKey = "MgHighLowWon";

  explicit HighLowController(app::controllers::IControllerListener* listener);
  ~HighLowController() override;

  // IHighLowController.
  core::Event<bool>& AvailableEvent() override { return availableEvent_; }
  void SendStartRequest() override;
  void OnPressedHighButton(const std::optional<model::HighLowBetReward>& highLowBetReward) override;
  void OnPressedLowButton(const std::optional<model::HighLowBetReward>& highLowBetReward) override;
  void OnPressedCloseButton() override;
  void OnPressedHighLowMiniGameButtonWhileNotInteractable() override;
  void OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) override;

  void Clear() override;

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { uiView_ = nullptr; }
  void OnClosed() override;

 private:
  void OnHighLowBetIsAvailable(const std::shared_ptr<net::protocol::HighLowBetIsAvailableResponse>& response);
  void OnHighLowBetStart(const std::shared_ptr<net::protocol::HighLowBetStartResponse>& response);
  void OnHighLowBetPlay(const std::shared_ptr<net::protocol::HighLowBetPlayResponse>& response);
  void OnCheckOrFold(const std::shared_ptr<net::protocol::CheckOrFoldResponse>& response);
  void OnGameCountDown(const std::shared_ptr<net::protocol::GameCountDownResponse>& response);
  void OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  template <typename Handler>
  void ForEachListener(Handler&& handler);
  void UnregisterResponses();

  static void SendIsAvailableRequest();
  void SendPlayRequest(bool high, const std::optional<model::HighLowBetReward>& highLowBetReward);
  void StartRound(const model::HighLowBetRewards& rewards, int cardId,
                  const std::optional<model::HighLowBetReward>& lastSelected);
  void OpenGame(const model::HighLowBetRewards& rewards, int cardId);
  void OnGameOpened(const model::HighLowBetRewards& rewards, int cardId);
  void ShowWinTip(std::int64_t resultChips);
  void OnError(std::int32_t errorCode);
  void CloseGame(bool isUserTrigger);
  void ShowTips(const app::controllers::Tips& tips) const;
  app::controllers::Tips MakeTips(const std::string& key, float showTime) const;

  core::Event<bool> availableEvent_;
  tables::IHighLowUiView* uiView_ = nullptr;
  bool isMyUserWaitingForNextHand_ = false;
  bool isMyUserSitting_ = false;
  bool isFirstWait_ = false;
  bool isFirstFold_ = false;
  std::string msgHeader_;
  app::controllers::Tips tipsOnClickMiniGameButton_;
  app::controllers::Tips tipsInsufficientChips_;
  app::controllers::Tips tipsNotAvailable_;
  std::optional<model::HighLowBetReward> lastSelectedHighLowBetReward_;
  std::shared_ptr<app::util::Timer> openTimer_;
  bool registered_ = false;
};

}  // namespace kavrik::game::controllers
