/*
 * Turns presses on the gift panel into server requests and fills the panel with the gift
 * catalogue. The seat's user, the chips, the player count and the block flag are pushed in through
 * setters and read when a request or price check is made. Loading the view registers the catalogue
 * listener and sends the request; unloading the view or destroying the controller removes the
 * listener again.
 */
#include "game/controllers/gift_controller.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/model/game_services.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

using app::reporting::Logger;
using net::socket::GameService;
namespace protocol = net::protocol;

GiftController::~GiftController() { Unregister(); }

bool GiftController::CheckForEnableBuyGiftButton(std::int64_t giftItemGiftCost) const {
  // Strictly greater: with 100 chips a gift of 100 stays disabled, with 101 it is enabled.
  return chips_ > giftItemGiftCost;
}

bool GiftController::CheckForEnableBuyAllGiftButton(std::int64_t giftItemGiftCost) const {
  // The price is widened to 64 bits before the comparison. With 500 chips and a gift of 100, four
  // players give 500 > 400 and enable the button; five give 500 > 500 and do not.
  return chips_ > giftItemGiftCost * static_cast<std::int64_t>(userCount_);
}

void GiftController::SendGift(const model::Gift& giftItem, bool sendToAll) {
  protocol::SendGiftRequest request;
  // Request ids run one above the model's: the gift with Id 0 goes out as GiftId 1.
  request.GiftId = giftItem.Id() + 1;
  // Without a user the receiver is 0. A gift to all still carries the seat's user next to the
  // SendToAll flag.
  request.ReceiverId = user_ ? user_->Uid : 0;
  request.SendToAll = sendToAll;
  GameService::Instance().SendRequest(request);
}

void GiftController::SendGiftToPlayer(const model::Gift& giftItem) { SendGift(giftItem, false); }

void GiftController::SendGiftToAll(const model::Gift& giftItem) { SendGift(giftItem, true); }

void GiftController::TriggerBlockGift() {
  protocol::SetBlockGiftsRequest request;
  // Asks for the opposite of the current flag but leaves blocked_ alone; it changes only through
  // SetMyUserBlock.
  request.BlockGifts = !blocked_;
  GameService::Instance().SendRequest(request);
}

void GiftController::SendGiftMyUserAfterUnblockGift(const model::Gift& giftItem) {
  if (!isMyUser_ || !blocked_) return;
  // The unblock request goes out ahead of the gift, so that the gift is not sent while the block
  // is still being asked off.
  TriggerBlockGift();
  SendGiftToPlayer(giftItem);
}

void GiftController::SetSendUser(protocol::Record<protocol::GameUser> user) {
  // Must run before the move below, which leaves user empty. A null user counts as not the local
  // player.
  isMyUser_ = user != nullptr && user->Uid == model::GameServices::Instance().MyUserId();
  user_ = std::move(user);
}

void GiftController::LoadView() {
  std::weak_ptr<GiftController> self = std::dynamic_pointer_cast<GiftController>(shared_from_this());
  RequestView<tables::IGiftUiView>(app::views::UiViewOperation::CreateGiftUiView,
                                   [this, self](tables::IGiftUiView& view) {
                                     giftUiView_ = &view;
                                     view.SetController(std::shared_ptr<IGiftController>(self.lock()));
                                   });
}

// The panel is there: listen for the catalogue, then ask for it.
void GiftController::OnViewLoaded() {
  // Registering comes before the request so that the answer finds its listener; the flag prevents
  // a second registration.
  if (!registered_) {
    GameService::Instance().RegisterForResponse(this, &GiftController::OnFetchAllGiftsResponse);
    registered_ = true;
  }
  GameService::Instance().SendRequest(protocol::FetchAllGiftsRequest{});
}

void GiftController::OnViewUnloaded() {
  Unregister();
  giftUiView_ = nullptr;
}

void GiftController::Unregister() {
  if (!registered_) return;
  GameService::Instance().UnregisterForResponse(this, &GiftController::OnFetchAllGiftsResponse);
  registered_ = false;
}

void GiftController::OnFetchAllGiftsResponse(
    const std::shared_ptr<protocol::FetchAllGiftsResponse>& response) {
  if (response == nullptr || !response->Success()) {
    if (response != nullptr)
      Logger::Warn("[GiftController]::FetchAllGiftsResponse is no success ErrorCode={0}",
                   response->ErrorCode);
    return;
  }
  if (giftUiView_ == nullptr) return;
  static const std::vector<protocol::Record<protocol::GiftPrint>> kNone;
  // An answer without a list fills the panel with no gifts. The block flag is the one held at this
  // moment, so SetMyUserBlock has to come earlier.
  giftUiView_->SetAllGifts(response->GiftPrints ? *response->GiftPrints : kNone, blocked_);
}

}  // namespace kavrik::game::controllers
