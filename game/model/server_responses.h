// ServerResponses: whether a table or seat model listens to the game server. Online every model
// does; the offline tutorial's table and decks are driven by its pages alone, so a frame a server
// sends meanwhile must not move them. Plain value.
#pragma once

namespace kavrik::game::model {

enum class ServerResponses { Listened, Ignored };

}  // namespace kavrik::game::model
