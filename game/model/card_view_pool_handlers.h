// The process-wide access to the pools of the table's card, chip and collect-item views. Each is
// an abstract handler (view_pool_handler.h): creating one makes it the Instance; the app shell's
// start-up creates the concrete ones over the view pools and decides when they are filled and
// released (the card pool follows the table, the others the lobby). Main thread only.
#pragma once

#include "game/model/view_pool_handler.h"

namespace kavrik::game::model {

class CardViewPoolHandler : public ViewPoolHandlerBase<CardViewPoolHandler> {};
class ChipViewPoolHandler : public ViewPoolHandlerBase<ChipViewPoolHandler> {};
class CollectItemViewPoolHandler : public ViewPoolHandlerBase<CollectItemViewPoolHandler> {};

}  // namespace kavrik::game::model
