/*
 * Turns the game server's restart and update responses into the notices the shell understands.
 * Registration goes to the current GameService, whose callback key is then stored by Remember
 * under an id of this class's own. Removal takes the way back from id to key, message class and
 * the service that issued the key.
 */
#include "client/server_notices.h"

#include <memory>
#include <utility>

#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::client {

namespace {

using app::controllers::MobileUpdateKind;
using app::controllers::MobileUpdateNotice;
using app::controllers::ServerRestartNotice;
using net::socket::GameService;

// The server leaves a string out as nil: the notice then carries the empty text.
std::string TextOf(const net::protocol::String& text) { return text.value_or(std::string()); }

// Serves both update responses, which have the same field names but are separate message classes.
template <typename Response>
MobileUpdateNotice UpdateNoticeOf(const Response& response) {
  MobileUpdateNotice notice;
  notice.ErrorCode = response.ErrorCode;
  notice.text = TextOf(response.text);
  notice.buttonCaption = TextOf(response.buttonCaption);
  notice.buttonLink = TextOf(response.buttonLink);
  return notice;
}

template <typename Response>
net::socket::CallbackKey RegisterUpdate(std::function<void(const MobileUpdateNotice&)> listener, int index) {
  // The listener is moved into the callback, which lives with the registration. A null response or
  // an empty listener is dropped here, so the listener always gets a complete notice.
  return GameService::Instance().RegisterForResponse<Response>(
      [listener = std::move(listener)](const std::shared_ptr<Response>& response) {
        if (response != nullptr && listener) listener(UpdateNoticeOf(*response));
      },
      index);
}

// Unregistering needs the message class as a template argument, but the registration holds it only
// as a run-time type; this chain translates one into the other. A type without a branch removes
// nothing, so a newly registered message class needs its own branch here.
void UnregisterKey(GameService& service, std::type_index type, const net::socket::CallbackKey& key) {
  if (type == typeid(net::protocol::ServerRestartResponse)) {
    service.UnregisterForResponse<net::protocol::ServerRestartResponse>(key);
  } else if (type == typeid(net::protocol::ForceMobileUpdateResponse)) {
    service.UnregisterForResponse<net::protocol::ForceMobileUpdateResponse>(key);
  } else if (type == typeid(net::protocol::OptionalMobileUpdateResponse)) {
    service.UnregisterForResponse<net::protocol::OptionalMobileUpdateResponse>(key);
  }
}

}  // namespace

GameServiceNotices::~GameServiceNotices() {
  // The entries stay in the map during the loop, as the map is destroyed right afterwards.
  for (const auto& [id, registration] : registered_) UnregisterFromItsService(registration);
}

GameServiceNotices::ListenerId GameServiceNotices::RegisterServerRestart(
    std::function<void(const ServerRestartNotice&)> listener, int index) {
  using net::protocol::ServerRestartResponse;
  const auto key = GameService::Instance().RegisterForResponse<ServerRestartResponse>(
      [listener = std::move(listener)](const std::shared_ptr<ServerRestartResponse>& response) {
        if (response == nullptr || !listener) return;
        ServerRestartNotice notice;
        notice.ErrorCode = response->ErrorCode;
        notice.ServerRestartTime = TextOf(response->ServerRestartTime);
        listener(notice);
      },
      index);
  return Remember(typeid(ServerRestartResponse), key);
}

GameServiceNotices::ListenerId GameServiceNotices::RegisterMobileUpdate(
    MobileUpdateKind kind, std::function<void(const MobileUpdateNotice&)> listener, int index) {
  // Every kind other than Force is registered as an optional update.
  if (kind == MobileUpdateKind::Force) {
    return Remember(typeid(net::protocol::ForceMobileUpdateResponse),
                    RegisterUpdate<net::protocol::ForceMobileUpdateResponse>(std::move(listener), index));
  }
  return Remember(typeid(net::protocol::OptionalMobileUpdateResponse),
                  RegisterUpdate<net::protocol::OptionalMobileUpdateResponse>(std::move(listener), index));
}

void GameServiceNotices::Unregister(ListenerId id) {
  const auto found = registered_.find(id);
  if (found == registered_.end()) return;
  // Copied because erasing the entry destroys the original. The id is already forgotten when the
  // service is called, so a second Unregister with it finds nothing.
  const Registration registration = found->second;
  registered_.erase(found);
  UnregisterFromItsService(registration);
}

void GameServiceNotices::UnregisterFromItsService(const Registration& registration) {
  // A service that is gone took its listeners with it.
  if (registration.serviceLifetime.expired()) return;
  // The raw service pointer may be followed only after the lifetime check above.
  UnregisterKey(*registration.service, registration.type, registration.key);
}

GameServiceNotices::ListenerId GameServiceNotices::Remember(std::type_index type,
                                                            const net::socket::CallbackKey& key) {
  // Incremented before use, so the first id is 1 and 0 is never handed out; ids are not reused
  // after removal.
  const ListenerId id = ++nextId_;
  // Every Register* has just registered with the current instance.
  GameService& service = GameService::Instance();
  // The stored service must be the one that issued the key, so nothing may replace the instance
  // between registering and this call.
  registered_.emplace(id, Registration{type, key, &service, service.ResponseLifetime()});
  return id;
}

}  // namespace kavrik::client
