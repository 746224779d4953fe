// GamePhase: the phase of play that analytics keys its figures by. It is the game socket's phase
// (the socket path tells analytics when the player sits down or leaves a table through net's
// AnalyticsServiceBase, which the analytics service derives from), so there is one phase type.
#pragma once

#include <string>
#include <string_view>

#include "net/socket/neighbour_services.h"

namespace kavrik::kit::analytics {

using GamePhase = net::socket::GamePhase;

// The declared name; a value outside the declared ones is printed as its number.
std::string ToString(GamePhase phase);

// The phase text of tracked figures: the phase's name, or name "-" user data when there is some.
std::string GetCurrentGamePhase(GamePhase phase, std::string_view userData);

}  // namespace kavrik::kit::analytics
