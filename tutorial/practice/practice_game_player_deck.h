// PracticeGamePlayerDeck: the local seat of a practice table. Besides the ordinary seat it keeps
// the welcome-bonus popup in step with the server: the server's first-time gameplay message
// carries the wallet the welcome chips bring, which the popup counts the seat up to.
//
// A watchdog of WelcomeBonusWatchdogSeconds starts with the seat. When no usable message (a
// success, while the popup is open) has come by then, the popup is closed and the crash reporter
// hears "WelcomeBonus Popup Sync Error" once. Only a popup that was actually opened is waited for:
// later practice tables of the installation never open it, and they report nothing.
//
// The first-time listener is registered after the seat's own (so it is the last to hear the
// message) and removed with them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/controllers/welcome_bonus_popup_controller.h"
#include "game/model/player_deck.h"
#include "net/protocol/session_messages.h"

namespace kavrik::app::util {
class Timer;
}

namespace kavrik::tutorial::practice {

class PracticeGamePlayerDeck : public game::model::PlayerDeck {
 public:
  static constexpr float WelcomeBonusWatchdogSeconds = 20.0F;
  static constexpr const char* SyncErrorMessage = "FirstTimePlayerDeck: Closed WelcomeBonusPopUpController";

  PracticeGamePlayerDeck(
      std::shared_ptr<game::tables::IPlayerDeckView> playerDeckView,
      std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView,
      std::unique_ptr<game::model::Player> player,
      std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFoldController,
      std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscardController,
      std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController);
  ~PracticeGamePlayerDeck() override;

  // Stores the popup and (re)starts the watchdog.
  void SetWelcomeBonusPopupController(
      std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController);
  void OnFirstTimeGameplayResponse(const std::shared_ptr<net::protocol::FirstTimeGameplayResponse>& response);
  // The watchdog's end.
  void OnSendNotification();
  bool ReceivedFirstTimeResponse() const { return receivedFirstTimeResponse_; }
  void Clear() override;

 protected:
  void RegisterForResponses() override;
  void UnregisterFromResponses() override;

 private:
  void RegisterFirstTimeListener();
  void UnregisterFirstTimeListener();
  void StopWatchdog();

  std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController_;
  std::shared_ptr<game::tables::IPlayerDeckView> playerDeckView_;
  bool receivedFirstTimeResponse_ = false;
  // Set once the popup was seen open: only then is a missing message an error.
  bool popupWasOpen_ = false;
  std::shared_ptr<app::util::Timer> watchdog_;
};

}  // namespace kavrik::tutorial::practice
