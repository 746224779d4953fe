// GameRequest: the base of every message the client sends to the game server.
//
// A request's kind is its class: the union codec picks the union key from the object's dynamic
// type alone, never from Code, which only mirrors it and never travels. A request body holds
// only the fields of its own class (see field_table.h); the base adds nothing to the wire.
//
// A request class is declared as
//   struct ThrowCardRequest final : RequestKind<ThrowCardRequest, RequestCode::ThrowCard> {
//     KAVRIK_FIELDS(ThrowCardRequest, (std::int32_t, CardId))
//   };
// and listed in the request union (request_union.cpp). Plain data; not synchronised.
#pragma once

#include <tuple>

#include "net/protocol/codes.h"
#include "net/protocol/field_table.h"
#include "net/protocol/wire_types.h"

namespace kavrik::net::protocol {

class GameRequest {
 public:
  virtual ~GameRequest() = default;

  RequestCode Code;

 protected:
  explicit GameRequest(RequestCode code) : Code(code) {}
  GameRequest(const GameRequest&) = default;
  GameRequest& operator=(const GameRequest&) = default;
};

// Base of each request class: sets the code; a class without fields of its own keeps the empty
// table declared here.
template <typename Self, RequestCode C>
class RequestKind : public GameRequest {
 public:
  static constexpr RequestCode kCode = C;
  static constexpr auto Fields() { return std::tuple<>(); }

 protected:
  RequestKind() : GameRequest(C) {}
};

}  // namespace kavrik::net::protocol
