// HttpPump: the one libcurl multi handle that drives every HttpRequest from the engine frame.
//
// Poll() runs libcurl's non-blocking step (curl_multi_perform) and finishes every transfer that
// ended; completion callbacks run after that bookkeeping, so a callback may start or drop requests.
// The first Add() creates a hidden scene object, kept across scene changes, whose component calls
// Poll() in each frame's Update; if the engine destroys it (a test reset) the next Add() makes a new
// one. Tests that run no frames may call Poll() themselves.
//
// Main thread only. A process-wide single instance.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kavrik::platform {

class HttpRequest;

class HttpPump {
 public:
  static HttpPump& Instance();

  HttpPump(const HttpPump&) = delete;
  HttpPump& operator=(const HttpPump&) = delete;

  void Poll();
  std::size_t ActiveCount() const { return active_.size(); }

 private:
  friend class HttpRequest;
  friend class HttpPumpDriver;

  HttpPump();
  ~HttpPump();

  // False when libcurl refused the transfer.
  bool Add(HttpRequest& request);
  void Remove(HttpRequest& request);
  void EnsureDriver();

  static constexpr int kNotStarted = -1;

  void* multi_ = nullptr;
  std::vector<std::pair<HttpRequest*, int>> finishing_;
  std::vector<HttpRequest*> active_;
  bool driverAlive_ = false;
};

}  // namespace kavrik::platform
