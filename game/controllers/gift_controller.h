// GiftController: the gift panel opened on one seat. The game screen opens it, then tells it the
// local player's block flag, the seat's user, the local player's chips and the table's player
// count, before the catalogue arrives. Once the panel is there it asks for the catalogue and fills
// the panel with it; a failed catalogue leaves the panel empty. The buy buttons are allowed only
// while the chips exceed the price (once, or once per player at the table); the server still
// decides whether a gift is paid. Requests are sent without waiting for an answer: what was sent
// or blocked comes back to the whole table through the seat HUDs. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/controllers/controller.h"
#include "game/controllers/table_controllers.h"
#include "game/tables/gift_chat_panels.h"
#include "net/protocol/social_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::controllers {

class GiftController final : public net::socket::ResponseReceiver,
                             public app::controllers::Controller,
                             public IGiftController {
 public:
  explicit GiftController(app::controllers::IControllerListener* listener) : Controller(listener) {}
  ~GiftController() override;

  using Controller::Close;
  using Controller::Open;

  // IGiftController.
  bool CheckForEnableBuyAllGiftButton(std::int64_t giftItemGiftCost) const override;
  bool CheckForEnableBuyGiftButton(std::int64_t giftItemGiftCost) const override;
  void SetChips(std::int64_t userChipsForTotal) override { chips_ = userChipsForTotal; }
  void SetActivePlayerCount(int deckCount) override { userCount_ = deckCount; }
  void SendGiftToPlayer(const model::Gift& giftItem) override;
  void TriggerBlockGift() override;
  void SendGiftMyUserAfterUnblockGift(const model::Gift& giftItem) override;
  void SendGiftToAll(const model::Gift& giftItem) override;
  void SetSendUser(net::protocol::Record<net::protocol::GameUser> user) override;
  void SetMyUserBlock(bool getMyUserBlockGifts) override { blocked_ = getMyUserBlockGifts; }
  bool GetMyUser() const override { return isMyUser_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override;

 private:
  void OnFetchAllGiftsResponse(const std::shared_ptr<net::protocol::FetchAllGiftsResponse>& response);
  void SendGift(const model::Gift& giftItem, bool sendToAll);
  void Unregister();

  tables::IGiftUiView* giftUiView_ = nullptr;
  std::int64_t chips_ = 0;
  int userCount_ = 0;
  net::protocol::Record<net::protocol::GameUser> user_;
  bool blocked_ = false;
  bool isMyUser_ = false;
  bool registered_ = false;
};

}  // namespace kavrik::game::controllers
