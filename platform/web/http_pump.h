// HttpPump: the one libcurl multi handle that drives every HttpRequest from the engine frame.
//
// Poll() runs libcurl's non-blocking step (curl_multi_perform) and finishes every transfer that
// ended; completion callbacks run after that bookkeeping, so a callback may start or drop requests.
// The first Add() creates a hidden scene object, kept across scene changes, whose component calls
// Poll() in each frame's Update; if the engine destroys it (a test reset) the next Add() makes a new
// one. Tests that run no frames may call Poll() themselves.
//
// No transfer outlives the engine that drives it: when the application starts to quit (its
// WantsToQuit notice, before any component's quit hook, so before the shell lets go of its
// services) and again when the hidden object is destroyed (the scene's teardown at the end of the
// quit, or a test reset), every transfer still in flight ends with "Request aborted" and its
// completion callback runs; so do those the callbacks start meanwhile. Taking a transfer out of
// libcurl stops and joins its resolver thread, so none is left running when the process ends.
// From the start of the quit until the engine is reset no transfer reaches libcurl: a request sent
// then gets the same text, and ends in the ending under way or else at the pump's next one or Poll.
//
// Main thread only. A process-wide single instance.
#pragma once

#include <cstddef>
#include <cstdint>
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

  // False when libcurl refused the transfer, or transfers are not taken now.
  bool Add(HttpRequest& request);
  void Remove(HttpRequest& request);
  void EnsureDriver();
  bool Accepting() const;
  // Ends every transfer in flight, and those the completions start, with "Request aborted".
  void EndAll();
  // Completes the requests queued in finishing_, first to last.
  void CompleteFinishing();
  void OnQuitStarted();
  void OnDriverDestroyed();

  static constexpr int kNotStarted = -1;
  // A callback that starts a new request every time its last one ended would keep EndAll going
  // for ever; after this many rounds what is left stays out of libcurl, listed with its error.
  static constexpr int kEndRounds = 64;

  void* multi_ = nullptr;
  std::vector<std::pair<HttpRequest*, int>> finishing_;
  std::vector<HttpRequest*> active_;
  bool driverAlive_ = false;
  bool quitting_ = false;
  bool ending_ = false;
  std::uint64_t quitSubscription_ = 0;
};

}  // namespace kavrik::platform
