// GameResponse: the base of every message the game server sends to the client.
//
// Every response body begins with Time (key 0, the server's Unix time in milliseconds) and
// ErrorCode (key 1, 0 for success); the class's own fields follow from key 2. Type (the class's
// own name) and Code (the kind's code, equal to its union key) are set by the constructor and
// never travel. The kind is chosen by the object's class, never by Code.
//
// A response class is declared as
//   struct JackpotResetResponse final : ResponseKind<JackpotResetResponse, ResponseCode::JackpotReset> {
//     KAVRIK_FIELDS(JackpotResetResponse, (std::int64_t, UpdatedJackpotAmount), ...)
//   };
// and listed in the response union (response_union.cpp). Plain data; not synchronised.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "net/protocol/codes.h"
#include "net/protocol/field_table.h"
#include "net/protocol/wire_types.h"

namespace kavrik::net::protocol {

class GameResponse {
 public:
  virtual ~GameResponse() = default;

  std::string_view Type;
  ResponseCode Code;
  std::int64_t Time = 0;
  std::int32_t ErrorCode = 0;

  bool Success() const { return ErrorCode == 0; }

  // Keys 0 and 1 of every response body.
  static constexpr auto BaseFields() {
    return std::tuple{MakeField("Time", &GameResponse::Time),
                      MakeField("ErrorCode", &GameResponse::ErrorCode)};
  }

 protected:
  GameResponse(std::string_view type, ResponseCode code) : Type(type), Code(code) {}
  GameResponse(const GameResponse&) = default;
  GameResponse& operator=(const GameResponse&) = default;
};

// Base of each response class: sets Type and Code; a class without fields of its own keeps the
// empty table declared here.
template <typename Self, ResponseCode C>
class ResponseKind : public GameResponse {
 public:
  static constexpr ResponseCode kCode = C;
  static constexpr auto Fields() { return std::tuple<>(); }
  static constexpr auto WireFields() { return std::tuple_cat(BaseFields(), Self::Fields()); }

 protected:
  ResponseKind() : GameResponse(ShortTypeName<Self>(), C) {}
};

}  // namespace kavrik::net::protocol
