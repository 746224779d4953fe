#include "platform/web/http_pump.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/web/http_request.h"

namespace kavrik::platform {

// The hidden helper's component: polls the pump in every frame's Update.
class HttpPumpDriver final : public Component {
 public:
  void Update() override { HttpPump::Instance().Poll(); }
  void OnDestroy() override { HttpPump::Instance().OnDriverDestroyed(); }
};

HttpPump& HttpPump::Instance() {
  static HttpPump* pump = new HttpPump();  // never destroyed: requests may outlive static teardown
  return *pump;
}

HttpPump::HttpPump() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

HttpPump::~HttpPump() { curl_multi_cleanup(static_cast<CURLM*>(multi_)); }

void HttpPump::EnsureDriver() {
  if (driverAlive_) return;
  SceneObject& helper = Engine::Instance().CreateSceneObject("HttpPump");
  helper.SetSurvivesSceneChange(true);
  helper.SetHideFlags(HideFlags::HideAndDontSave);
  helper.AddComponent<HttpPumpDriver>();
  driverAlive_ = true;
  // The engine's reset clears the application's events, and destroys this helper with them.
  quitSubscription_ = Application::Instance().WantsToQuit().Subscribe([this] { OnQuitStarted(); });
}

bool HttpPump::Accepting() const { return !ending_ && !quitting_ && Application::Instance().IsPlaying(); }

bool HttpPump::Add(HttpRequest& request) {
  if (!Accepting()) {
    // Listed with its error, it ends in the running EndAll or when the helper goes.
    request.error_ = HttpRequest::kAborted;
    active_.push_back(&request);
    return false;
  }
  EnsureDriver();
  active_.push_back(&request);
  if (!request.error_.empty()) return false;  // finished with its error at the next Poll
  auto* easy = static_cast<CURL*>(request.EasyHandle());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    request.error_ = "-1000, Bad URL";
    return false;
  }
  return true;
}

void HttpPump::Remove(HttpRequest& request) {
  finishing_.erase(std::remove_if(finishing_.begin(), finishing_.end(),
                                  [&](const auto& entry) { return entry.first == &request; }),
                   finishing_.end());
  const auto it = std::find(active_.begin(), active_.end(), &request);
  if (it == active_.end()) return;
  active_.erase(it);
  if (request.EasyHandle() != nullptr) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.EasyHandle()));
  }
}

void HttpPump::Poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  // A frame callback may abort or drop its own request: walk a copy and skip what has left.
  const std::vector<HttpRequest*> runningNow = active_;
  for (HttpRequest* request : runningNow) {
    if (std::find(active_.begin(), active_.end(), request) == active_.end()) continue;
    if (request->onFrame_) request->onFrame_();
  }
  std::vector<std::pair<HttpRequest*, int>> finished;
  for (HttpRequest* request : active_) {
    if (!request->error_.empty()) finished.emplace_back(request, kNotStarted);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    if (request != nullptr) finished.emplace_back(request, static_cast<int>(message->data.result));
  }
  for (const auto& entry : finished) Remove(*entry.first);
  finishing_.insert(finishing_.end(), finished.begin(), finished.end());
  CompleteFinishing();
}

void HttpPump::CompleteFinishing() {
  // A callback may destroy requests still waiting here: their destructor takes them off this list.
  while (!finishing_.empty()) {
    const auto [request, code] = finishing_.front();
    finishing_.erase(finishing_.begin());
    if (code == kNotStarted) {
      request->Complete(request->error_);
    } else {
      request->Finish(code);
    }
  }
}

void HttpPump::EndAll() {
  if (ending_) return;  // a completion of this very walk quit or reset the engine
  ending_ = true;
  for (int round = 0; round < kEndRounds && !active_.empty(); ++round) {
    const std::vector<HttpRequest*> ending = active_;
    for (HttpRequest* request : ending) {
      // Out of the multi handle, libcurl has stopped (and joined) the transfer's resolver thread.
      Remove(*request);
      request->error_ = HttpRequest::kAborted;
      finishing_.emplace_back(request, kNotStarted);
    }
    CompleteFinishing();
  }
  ending_ = false;
}

void HttpPump::OnQuitStarted() {
  quitting_ = true;
  EndAll();
}

void HttpPump::OnDriverDestroyed() {
  driverAlive_ = false;
  Application::Instance().WantsToQuit().Unsubscribe(quitSubscription_);
  EndAll();
  // A quit is over once its scene is gone: from here the engine's playing state decides.
  quitting_ = false;
}

}  // namespace kavrik::platform
