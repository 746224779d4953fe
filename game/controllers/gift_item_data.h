// GiftItemData: one tile of the gift panel's list: its gift, its icon and what a press on it does.
// Plain value; main thread only.
#pragma once

#include <utility>

#include "app/views/widgets/item_data_base.h"
#include "game/model/gift.h"

namespace kavrik::game::controllers {

class GiftItemData final : public app::views::ItemDataBase<GiftItemData> {
 public:
  GiftItemData(model::Gift gift, PressAction onPressed) : ItemDataBase(std::move(onPressed)), gift_(gift) {}

  const model::Gift& Gift() const { return gift_; }
  void SetGift(model::Gift gift) { gift_ = gift; }

 private:
  model::Gift gift_;
};

}  // namespace kavrik::game::controllers
