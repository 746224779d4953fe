// GameService: the one entry point of game code to the game server. Sends requests, dispatches
// each response to the callbacks registered for its exact class (in registration order), reports
// the connection made, lost or failed, and warns when the server answers a ping slowly.
//
// While paused, arriving responses are held back, and so are the callbacks a response still owed
// when a callback paused; Resume() delivers them in order. Clear() drops what is held back and
// keeps registrations. Responses that arrive before OnServiceConnected, or while a disconnect asked
// for by game code is under way, are dropped. Callbacks may register, unregister, pause and resume
// from inside a dispatch.
//
// A member callback is held with its owner's lifetime (ResponseReceiver): once the owner is
// destroyed the callback is never called, and the owner need not unregister. A plain callback lives until
// its key is unregistered, so whatever it captures must outlive that.
//
// A process-wide single instance (Instance(); tests ResetInstance()). Main thread only; the ping
// timer runs on the dispatcher given to SetSocketService.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/text/date_time.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/util/event.h"
#include "net/protocol/session_messages.h"
#include "net/socket/i_socket_service.h"
#include "net/socket/neighbour_services.h"
#include "net/socket/response_listener.h"

namespace kavrik::net::socket {

class GameService final : public IResponseListener, public ResponseReceiver {
 public:
  static constexpr float SlowConnectionThreshold = 5.0F;

  static GameService& Instance();
  static void ResetInstance();

  GameService();
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;
  ~GameService() override;

  // Keeps the service, becomes its listener and registers the ping callback first of its class.
  // `timerDispatcher` runs the 5 s ping timer.
  void SetSocketService(std::shared_ptr<ISocketService> socketService,
                        std::shared_ptr<core::threading::ThreadDispatcherBase> timerDispatcher);

  // A plain callback; the key it returns unregisters it. Index < 0 appends.
  template <typename T>
  CallbackKey RegisterForResponse(std::function<void(const std::shared_ptr<T>&)> callback, int index = -1) {
    CallbackKey key;
    key.Id = ++nextCallbackId_;
    Register<T>(key, std::move(callback), index);
    return key;
  }
  // A member callback of a ResponseReceiver, called only while `target` lives; unregistered by the
  // same target and member.
  template <typename T, typename Object>
  void RegisterForResponse(Object* target, void (Object::*method)(const std::shared_ptr<T>&),
                           int index = -1) {
    static_assert(std::is_base_of_v<ResponseReceiver, Object>,
                  "a class registering member callbacks derives from ResponseReceiver");
    Register<T>(
        CallbackKey::ForMember(target, method),
        [target, method](const std::shared_ptr<T>& response) { (target->*method)(response); }, index,
        static_cast<const ResponseReceiver&>(*target).ResponseLifetime());
  }
  template <typename T>
  void UnregisterForResponse(const CallbackKey& key) {
    Unregister(std::type_index(typeid(T)), key);
  }
  template <typename T, typename Object>
  void UnregisterForResponse(Object* target, void (Object::*method)(const std::shared_ptr<T>&)) {
    Unregister(std::type_index(typeid(T)), CallbackKey::ForMember(target, method));
  }

  void SendRequest(const protocol::GameRequest& request);
  void SetAvailableServers(const std::vector<GameServer>& servers);
  void Connect();
  void ForceDisconnect();
  void Disconnect();
  void Logout();
  void OnLoggedIn() { loggedIn_ = true; }
  void Pause();
  void Resume();
  void Clear();
  void SetUserInGame(bool inGame);
  void OnApplicationPause(bool isPaused);
  void ConfigureTest();

  bool SlowConnection() const { return beingSlowConnection_; }
  bool UserInGame() const { return userInGame_; }
  float BgTimeoutDuration() const { return bgTimeoutDuration_; }
  bool IsPaused() const { return paused_; }

  core::Event<>& OnConnected() { return onConnected_; }
  core::Event<>& OnDisconnected() { return onDisconnected_; }
  core::Event<>& OnConnectionFailed() { return onConnectionFailed_; }
  core::Event<>& OnSlowConnection() { return onSlowConnection_; }

  void OnResponseReceived(const std::shared_ptr<protocol::GameResponse>& response) override;
  void OnServiceConnected() override;
  void OnServiceDisconnected() override;
  void OnServiceConnectionFailed() override { onConnectionFailed_.Raise(); }
  void OnPingSent(core::DateTime date) override;

 private:
  struct CachedEntry {
    std::shared_ptr<protocol::GameResponse> response;
    std::deque<ResponseListener> listeners;
  };

  template <typename T>
  void Register(const CallbackKey& key, std::function<void(const std::shared_ptr<T>&)> callback, int index,
                std::weak_ptr<const void> owner = {}) {
    ResponseListener listener;
    listener.SetAction<T>(key, std::move(callback));
    if (!owner.expired()) listener.SetOwner(std::move(owner));
    AddListener(std::type_index(typeid(T)), listener, index);
  }
  void AddListener(std::type_index type, const ResponseListener& listener, int index);
  void Unregister(std::type_index type, const CallbackKey& key);
  void NotifyListeners(const std::shared_ptr<protocol::GameResponse>& response);
  void CacheRest(const std::shared_ptr<protocol::GameResponse>& response, std::type_index type,
                 std::size_t from);
  bool ResumeCachedListeners();
  void OnPingTimeOut();
  void OnPingReceived(const std::shared_ptr<protocol::PingResponse>& response);
  void StopPingTimer();

  std::map<std::type_index, std::vector<ResponseListener>> typeResponseMap_;
  std::vector<CachedEntry> cachedListeners_;
  std::deque<std::shared_ptr<protocol::GameResponse>> cachedResponses_;
  core::Event<> onConnected_;
  core::Event<> onDisconnected_;
  core::Event<> onConnectionFailed_;
  core::Event<> onSlowConnection_;
  std::shared_ptr<ISocketService> socketService_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> timerDispatcher_;
  bool paused_ = false;
  core::DateTime latestPingSentDate_{};
  bool connected_ = false;
  bool loggedIn_ = false;
  std::shared_ptr<core::threading::ITimer> pingTimer_;
  bool beingDisconnected_ = false;
  bool beingSlowConnection_ = false;
  bool userInGame_ = false;
  float bgTimeoutDuration_ = 180.0F;
  std::uint64_t nextCallbackId_ = 0;
};

}  // namespace kavrik::net::socket
