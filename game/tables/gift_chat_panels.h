// The gift and chat panels as their controllers drive them. IGiftUiView lists the gift catalogue
// for one seat and reports the player's pick back to its IGiftController; IChatUiView lists the
// canned phrases and emojis and reports the one pressed to its IChatUiController. Each panel gets
// its controller right after it is made. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/views/i_ui_view.h"
#include "game/controllers/table_controllers.h"
#include "net/protocol/social_messages.h"

namespace kavrik::game::tables {

class IGiftUiView : public virtual app::views::IUiView {
 public:
  using app::views::IUiView::SetController;
  // The catalogue as the server sent it, and whether the local player blocks gifts.
  virtual void SetAllGifts(const std::vector<net::protocol::Record<net::protocol::GiftPrint>>& giftPrints,
                           bool blockedGifts) = 0;
  virtual void SetController(std::shared_ptr<controllers::IGiftController> controller) = 0;
};

class IChatUiView : public virtual app::views::IUiView {
 public:
  using app::views::IUiView::SetController;
  virtual void SetController(std::shared_ptr<controllers::IChatUiController> controller) = 0;
};

}  // namespace kavrik::game::tables
