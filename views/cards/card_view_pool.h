// The card and chip view pools (the pools of the table's short-lived views) and the game's pool
// handlers over them: the card pool follows the table, the chip pool the lobby.
#pragma once

#include "app/views/pools/pool_definitions.h"
#include "app/views/pools/view_pool_handler.h"
#include "game/model/card_view_pool_handlers.h"
#include "views/cards/card_view.h"
#include "views/chips/chip_view.h"

namespace kavrik::views {

class CardViewPool final
    : public app::views::DefinedViewPool<CardViewPool, CardView, app::views::kCardViewPool> {};
class ChipViewPool final
    : public app::views::DefinedViewPool<ChipViewPool, ChipView, app::views::kChipViewPool> {};

using CardViewPoolHandlerImp = app::views::ViewPoolHandlerImp<CardViewPool, game::model::CardViewPoolHandler>;
using ChipViewPoolHandlerImp = app::views::ViewPoolHandlerImp<ChipViewPool, game::model::ChipViewPoolHandler>;

}  // namespace kavrik::views
