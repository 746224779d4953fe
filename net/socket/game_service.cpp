/*
 * Stands between game code and the socket service: calls go down through socketService_ if one is
 * set, responses come up through OnResponseReceived and are dispatched by NotifyListeners. A pause
 * fills two stores: cachedResponses_ takes whole responses that arrive meanwhile, cachedListeners_
 * the callbacks still owed by a dispatch that was interrupted. Resume empties the owed callbacks
 * first, because their responses are older. The flags connected_, beingDisconnected_ and loggedIn_
 * decide whether a response is accepted and which connection event is raised.
 */
#include "net/socket/game_service.h"

#include <algorithm>
#include <chrono>

#include "core/logging/log.h"
#include "core/util/time_util.h"
#include "net/protocol/composite.h"

namespace kavrik::net::socket {
namespace {

using Log = core::Log<GameService>;

std::unique_ptr<GameService>& InstanceSlot() {
  static std::unique_ptr<GameService> instance;
  return instance;
}

// typeid on a reference gives the dynamic class, so a callback registered for a base class is not
// found for a derived response.
std::type_index TypeOf(const protocol::GameResponse& response) { return std::type_index(typeid(response)); }

}  // namespace

GameService& GameService::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<GameService>();
  return *slot;
}

void GameService::ResetInstance() { InstanceSlot().reset(); }

GameService::GameService() = default;

GameService::~GameService() {
  StopPingTimer();
  // The service is shared and may outlive this object, so the pointer given in SetSocketService is
  // withdrawn.
  if (socketService_) socketService_->SetResponseListener(nullptr);
}

void GameService::SetSocketService(std::shared_ptr<ISocketService> socketService,
                                   std::shared_ptr<core::threading::ThreadDispatcherBase> timerDispatcher) {
  socketService_ = std::move(socketService);
  timerDispatcher_ = std::move(timerDispatcher);
  if (socketService_) socketService_->SetResponseListener(this);
  RegisterForResponse<protocol::PingResponse>(this, &GameService::OnPingReceived, -1);
}

void GameService::AddListener(std::type_index type, const ResponseListener& listener, int index) {
  auto& list = typeResponseMap_[type];
  // Swept before the index is applied, so the index counts live callbacks only: with one dead and
  // one live entry, index 1 appends after the live one.
  std::erase_if(list, [](const ResponseListener& held) { return held.IsOrphaned(); });
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    list.push_back(listener);
  } else {
    list.insert(list.begin() + index, listener);
  }
  // A callback registered during a pause still receives the responses the pause holds back.
  for (auto& entry : cachedListeners_) {
    // The index has no effect here: a late callback runs after those already owed.
    if (TypeOf(*entry.response) == type) entry.listeners.push_back(listener);
  }
}

void GameService::Unregister(std::type_index type, const CallbackKey& key) {
  const auto matches = [&key](const ResponseListener& listener) { return listener.Compare(key); };
  if (const auto found = typeResponseMap_.find(type); found != typeResponseMap_.end()) {
    std::erase_if(found->second, matches);
  }
  // Owed callbacks are removed too, or Resume would still call one that was unregistered during
  // the pause.
  for (auto& entry : cachedListeners_) {
    if (TypeOf(*entry.response) == type) std::erase_if(entry.listeners, matches);
  }
}

void GameService::SendRequest(const protocol::GameRequest& request) {
  if (socketService_) socketService_->Send(request);
}
void GameService::SetAvailableServers(const std::vector<GameServer>& servers) {
  if (socketService_) socketService_->UpdateAvailableServers(servers);
}
void GameService::Connect() {
  if (socketService_) socketService_->Connect();
}
void GameService::ForceDisconnect() {
  if (socketService_) socketService_->ForceDisconnect();
}

void GameService::Disconnect() {
  if (!connected_) return;
  // Set before the call: if the service reports the disconnect from inside it,
  // OnServiceDisconnected clears the flag, and setting it afterwards would leave it stuck.
  beingDisconnected_ = true;
  if (socketService_) socketService_->Disconnect();
}

void GameService::Logout() {
  // Cleared first, so the disconnect that follows raises no onDisconnected_.
  loggedIn_ = false;
  Disconnect();
}

void GameService::Pause() {
  Log::Info("Game Service Paused");
  paused_ = true;
}

void GameService::Resume() {
  Log::Info("Game Service Resumed");
  paused_ = false;
  if (!ResumeCachedListeners()) return;
  cachedListeners_.clear();
  while (!paused_ && !cachedResponses_.empty()) {
    auto response = std::move(cachedResponses_.front());
    cachedResponses_.pop_front();
    // Goes through the connection check again, so held responses are dropped if the connection has
    // ended meanwhile. The loop tests paused_ each time, as a response received while paused would
    // go to the back of the queue.
    OnResponseReceived(response);
  }
}

// Runs the owed callbacks in insertion order; false when one of them paused again.
bool GameService::ResumeCachedListeners() {
  for (std::size_t i = 0; i < cachedListeners_.size(); ++i) {
    while (!paused_ && i < cachedListeners_.size() && !cachedListeners_[i].listeners.empty()) {
      // Copied and popped before Trigger, because the callback may unregister, clear or resume and
      // so change these containers.
      const ResponseListener listener = cachedListeners_[i].listeners.front();
      const auto response = cachedListeners_[i].response;
      cachedListeners_[i].listeners.pop_front();
      listener.Trigger(response);
    }
    if (paused_) return false;
  }
  return true;
}

void GameService::Clear() {
  paused_ = false;
  cachedListeners_.clear();
  cachedResponses_.clear();
}

void GameService::SetUserInGame(bool inGame) {
  bgTimeoutDuration_ = inGame ? 60.0F : 180.0F;
  if (const auto& analytics = NeighbourServices::Analytics())
    analytics->SetGamePhase(inGame ? GamePhase::InGame : GamePhase::InMainMenu);
  userInGame_ = inGame;
}

void GameService::OnApplicationPause(bool isPaused) {
  Log::Info("[GameService]::OnApplicationPause {0}", isPaused ? "True" : "False");
  if (isPaused) {
    StopPingTimer();
  } else {
    // Restarts the measurement: a ping sent at 0 s and answered at 101 s, after a return at 100 s,
    // counts as 1 s.
    latestPingSentDate_ = core::TimeUtil::CurrentDateTime();
  }
  if (socketService_) socketService_->OnApplicationPause(isPaused);
}

void GameService::ConfigureTest() {
  connected_ = true;
  beingDisconnected_ = false;
}

void GameService::OnServiceConnected() {
  beingDisconnected_ = false;
  connected_ = true;
  onConnected_.Raise();
}

void GameService::OnServiceDisconnected() {
  beingDisconnected_ = false;
  // A disconnect without a connection before it is a failed attempt. One that ends a connection
  // before login raises no event.
  if (!connected_) return onConnectionFailed_.Raise();
  connected_ = false;
  if (loggedIn_) onDisconnected_.Raise();
  loggedIn_ = false;
}

void GameService::OnResponseReceived(const std::shared_ptr<protocol::GameResponse>& response) {
  if (!response || !connected_ || beingDisconnected_) return;
  if (paused_) return cachedResponses_.push_back(response);
  const auto* composite = dynamic_cast<const protocol::CompositeResponse*>(response.get());
  if (!composite) return NotifyListeners(response);
  // A pause in one part doesn't end the loop: NotifyListeners then caches the callbacks of each
  // later part.
  for (const auto& part : *composite) {
    if (part) NotifyListeners(part);
  }
}

void GameService::NotifyListeners(const std::shared_ptr<protocol::GameResponse>& response) {
  const std::type_index type = TypeOf(*response);
  // Callbacks whose owners are gone are dropped here; one that goes during this loop is skipped.
  std::erase_if(typeResponseMap_[type], [](const ResponseListener& held) { return held.IsOrphaned(); });
  // List and size are looked up anew each round, since a callback may change them. If the first of
  // three callbacks pauses, i is 1 and the last two are cached.
  for (std::size_t i = 0; i < typeResponseMap_[type].size(); ++i) {
    if (paused_) return CacheRest(response, type, i);
    const ResponseListener listener = typeResponseMap_[type][i];
    listener.Trigger(response);
  }
  // The last callback may have paused. An entry with no callbacks is still kept, so that one
  // registered during the pause gets this response.
  if (paused_) CacheRest(response, type, typeResponseMap_[type].size());
}

void GameService::CacheRest(const std::shared_ptr<protocol::GameResponse>& response, std::type_index type,
                            std::size_t from) {
  const auto& list = typeResponseMap_[type];
  CachedEntry entry{
      response, std::deque<ResponseListener>(list.begin() + static_cast<std::ptrdiff_t>(from), list.end())};
  // Matched by pointer, not by content: two equal but separate responses keep an entry each.
  const auto same =
      std::find_if(cachedListeners_.begin(), cachedListeners_.end(),
                   [&response](const CachedEntry& cached) { return cached.response == response; });
  if (same != cachedListeners_.end()) {
    *same = std::move(entry);
  } else {
    cachedListeners_.push_back(std::move(entry));
  }
}

void GameService::OnPingSent(core::DateTime date) {
  latestPingSentDate_ = date;
  // Only the latest ping is timed; an older timer would otherwise report it as slow too early.
  StopPingTimer();
  beingSlowConnection_ = false;
  if (timerDispatcher_) {
    pingTimer_ = timerDispatcher_->StartTimer(std::chrono::seconds(5), [this] { OnPingTimeOut(); });
  }
}

void GameService::OnPingTimeOut() {
  Log::Info("[GameService]::OnPingTimeOut");
  beingSlowConnection_ = true;
  onSlowConnection_.Raise();
  // Tells OnPingReceived that the timeout has fired, so a late answer doesn't clear the slow flag.
  pingTimer_ = nullptr;
}

void GameService::OnPingReceived(const std::shared_ptr<protocol::PingResponse>&) {
  if (pingTimer_) {
    StopPingTimer();
    beingSlowConnection_ = false;
  }
  const double seconds =
      std::chrono::duration<double>(core::TimeUtil::CurrentDateTime() - latestPingSentDate_).count();
  // An answer after 3 s ends here. One after 7 s raises the event again after the timer did at 5
  // s; without a dispatcher this is the only warning.
  if (seconds < SlowConnectionThreshold) return;
  Log::Info("[GameService]::OnPingReceived - exceeded slow connection threshold: {0}", seconds);
  beingSlowConnection_ = true;
  onSlowConnection_.Raise();
}

void GameService::StopPingTimer() {
  if (pingTimer_) pingTimer_->Cancel();
  pingTimer_ = nullptr;
}

}  // namespace kavrik::net::socket
