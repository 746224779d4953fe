// The two message unions as seen from outside the codec: which classes each union knows, under
// which union key, and the polymorphic equality and JSON rendering of any message (field_ops.h).
//
// A key names a kind only within its own union. A class is in a union exactly when its objects
// are written as an envelope with its key; an object of any other class is written as nil, and
// a received key that the union does not know yields no message.
//
// The tables are fixed for the life of the process; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "net/protocol/field_ops.h"
#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"

namespace kavrik::net::protocol {

struct UnionKind {
  std::int32_t key;
  std::string_view className;
};

// Every kind of the union, ascending by key.
std::vector<UnionKind> RequestUnionKinds();
std::vector<UnionKind> ResponseUnionKinds();

// The union key of the object's class, or nullopt when its union does not know the class.
std::optional<std::int32_t> UnionKeyOf(const GameRequest& request);
std::optional<std::int32_t> UnionKeyOf(const GameResponse& response);

}  // namespace kavrik::net::protocol
