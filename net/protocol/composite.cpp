/*
 * Gives both composites the same list handling: Append makes an absent list before adding, and
 * View shows an absent list as an empty span.
 */
#include "net/protocol/composite.h"

namespace kavrik::net::protocol {
namespace {

template <typename T>
void Append(List<std::shared_ptr<T>>& list, std::shared_ptr<T> message) {
  // The constructor makes a list, but decoding a nil one takes it away again.
  if (list == nullptr) list = MakeList<std::shared_ptr<T>>();
  list->push_back(std::move(message));
}

template <typename T>
std::span<const std::shared_ptr<T>> View(const List<std::shared_ptr<T>>& list) {
  // The span does not own the entries; adding to the list may invalidate it, so do not call Add
  // while iterating.
  if (list == nullptr) return {};
  return *list;
}

}  // namespace

void CompositeRequest::Add(std::shared_ptr<GameRequest> request) { Append(Requests, std::move(request)); }
std::span<const std::shared_ptr<GameRequest>> CompositeRequest::Parts() const { return View(Requests); }

void CompositeResponse::Add(std::shared_ptr<GameResponse> response) {
  Append(Responses, std::move(response));
}
std::span<const std::shared_ptr<GameResponse>> CompositeResponse::Parts() const { return View(Responses); }

}  // namespace kavrik::net::protocol
