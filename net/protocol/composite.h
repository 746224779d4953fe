// CompositeRequest and CompositeResponse (key 4999 in each union): a batch of messages in one
// frame. Each entry travels as a union envelope of its own.
//
// An entry that is nil, or whose key its union does not know, decodes as an absent entry
// (nullptr), and a nil list leaves the list absent: whoever walks a composite skips absent
// entries and treats an absent list as empty. Iteration walks the list as it stands, absent
// entries included; an absent list iterates as empty.
//
// Plain data; not synchronised.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"

namespace kavrik::net::protocol {

// clang-format off
struct CompositeRequest final : RequestKind<CompositeRequest, RequestCode::Composite> {
  KAVRIK_FIELDS(CompositeRequest,
    (List<std::shared_ptr<GameRequest>>, Requests))

  CompositeRequest() : Requests(MakeList<std::shared_ptr<GameRequest>>()) {}

  void Add(std::shared_ptr<GameRequest> request);
  std::span<const std::shared_ptr<GameRequest>> Parts() const;
  auto begin() const { return Parts().begin(); }
  auto end() const { return Parts().end(); }
};

struct CompositeResponse final : ResponseKind<CompositeResponse, ResponseCode::Composite> {
  KAVRIK_FIELDS(CompositeResponse,
    (List<std::shared_ptr<GameResponse>>, Responses))

  CompositeResponse() : Responses(MakeList<std::shared_ptr<GameResponse>>()) {}

  void Add(std::shared_ptr<GameResponse> response);
  std::span<const std::shared_ptr<GameResponse>> Parts() const;
  auto begin() const { return Parts().begin(); }
  auto end() const { return Parts().end(); }
};
// clang-format on

}  // namespace kavrik::net::protocol
