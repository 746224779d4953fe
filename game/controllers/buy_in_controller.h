// BuyInController: the buy-in panel an empty seat's sit button opens. Each opening loads the panel
// afresh, listens for the buy-in information only while the panel lives and asks for it at once;
// the answer fills the slider between the table's limits, starting at the server's suggested
// amount clamped to them. The slider reports every amount it stands on; the last one is what the
// player sits down with. Beyond the wallet the buy button opens the store's chips tab instead.
//
// Buy at max: while the option is on, the first slider report after opening (or after the option
// was turned on) is the one that placed the slider; any further report is a drag and turns the
// option off. The two options live in Constants, shared with the in-game options.
//
// A failed buy-in information still fills the panel (the player may go to the store) after a top
// message. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/controllers/controller.h"
#include "game/controllers/game_screen_controllers.h"
#include "game/model/rule_checkers.h"
#include "game/tables/game_screen_panels.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::controllers {

class BuyInController : public net::socket::ResponseReceiver,
                        public app::controllers::Controller,
                        public IBuyInController {
 public:
  explicit BuyInController(app::controllers::IControllerListener* listener);
  ~BuyInController() override;

  // IBuyInController.
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController> storeController) override {
    storeController_ = std::move(storeController);
  }
  void SetGameController(model::IBasicGameController* basicGameController) override {
    basicGameController_ = basicGameController;
  }
  void OnBuyInButtonPressed() override;
  void OnBuyChipsButtonPressed() override;
  void OnWalletUpdated(std::int64_t fillAmount) override { wallet_ = fillAmount; }
  void SetBuyIn() override;
  void SetSliderBuyInAtMax() override;
  void UpdateSliderAfterChangeForBuyAtMax() override;
  void ResetBuyAtMaxToggle() override { buyToggleUpdated_ = false; }
  void ShouldBuyInAtMaxToggleShow() override;

  using Controller::Close;
  using Controller::Open;

  // The slider's start: `buyIn` clamped to the limits (capped at `max` once more when `buyInAtMax`,
  // which only matters for limits given the wrong way round).
  static std::int64_t StartValue(std::int64_t buyIn, std::int64_t min, std::int64_t max, bool buyInAtMax);

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override;

 private:
  void OnFetchBuyInInfoResponse(const std::shared_ptr<net::protocol::FetchBuyInInfoResponse>& response);
  void Unregister();

  tables::IBuyInUiView* buyInUiView_ = nullptr;
  std::shared_ptr<app::controllers::IStoreController> storeController_;
  model::IBasicGameController* basicGameController_ = nullptr;
  std::int64_t wallet_ = 0;
  std::shared_ptr<const net::protocol::FetchBuyInInfoResponse> fetchBuyInInfoResponse_;
  bool buyToggleUpdated_ = false;
  bool buyAtMaxToggleUpdated_ = false;
  model::BuyInAtMaxRuleChecker buyInAtMaxRuleChecker_;
  bool registered_ = false;
};

}  // namespace kavrik::game::controllers
