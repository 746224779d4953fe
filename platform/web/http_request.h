// HttpRequest: the engine's HTTP request facility (the stand-in for the phone engine's web
// request), over libcurl's multi interface.
//
// The caller fills URL, upper-case method name, headers, an optional upload body and a time-out in
// whole seconds (0: none), then calls Send(). Nothing blocks: HttpPump advances every request once
// per engine frame (Update of its hidden helper object) and, when a request ends, sets IsDone and
// calls the completion callback there, on the main thread. TLS certificates and host names are
// always verified; nothing can switch that off.
//
// Outcome: ResponseCode (0 when no HTTP answer arrived), ResponseHeaders (names as the server sent
// them; a repeated header keeps its last value), the downloaded bytes, and Error: empty after a clean
// exchange, otherwise one of the texts below, chosen to match the web layer's error-text tables:
//   "HTTP/1.1 <code> <reason>"                           status 400 or more
//   "Could not resolve host: <host>"                     failed name look-up
//   "Request timeout"                                    the time-out elapsed (TimedOut() is true)
//   "Network is unreachable"                             no route to the network
//   "Cannot connect to destination host"                 connection refused or failed
//   "The network connection was lost."                   the link broke during the exchange
//   "-1200, An SSL error has occurred and a secure connection to the server cannot be made."
//   "-1000, Bad URL"                                     malformed URL or unsupported scheme
//   "Request aborted"                                    Abort() was called, or the engine quit or
//                                                        was reset while it ran (see HttpPump)
//   libcurl's own text for anything else.
//
// Main thread only. Owned by the caller through std::shared_ptr; destroying or aborting a request
// that is still running takes it out of the pump, and its callback is not called after destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kavrik::platform {

class HttpPump;

class HttpRequest {
 public:
  using Headers = std::map<std::string, std::string>;

  HttpRequest(std::string url, std::string method);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }
  void SetRequestHeader(const std::string& name, const std::string& value) { requestHeaders_[name] = value; }
  const Headers& RequestHeaders() const { return requestHeaders_; }
  void SetUploadData(std::vector<std::uint8_t> body) { upload_ = std::move(body); }
  void SetTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds < 0 ? 0 : seconds; }
  int TimeoutSeconds() const { return timeoutSeconds_; }
  void SetOnCompleted(std::function<void()> callback) { onCompleted_ = std::move(callback); }
  // Called in every engine frame while the request runs (before any completion of that frame).
  void SetOnFrame(std::function<void()> callback) { onFrame_ = std::move(callback); }

  // Starts the transfer; a second call does nothing. A request that cannot start ends at the
  // next frame with its error text.
  void Send();
  // Ends a running transfer now with "Request aborted" (the callback is called).
  void Abort();

  bool IsSent() const { return sent_; }
  bool IsDone() const { return done_; }
  bool TimedOut() const { return timedOut_; }
  long ResponseCode() const { return responseCode_; }
  const Headers& ResponseHeaders() const { return responseHeaders_; }
  const std::vector<std::uint8_t>& DownloadedBytes() const { return downloaded_; }
  std::string DownloadedText() const { return std::string(downloaded_.begin(), downloaded_.end()); }
  const std::string& Error() const { return error_; }
  // Fractions from 0 to 1; 1 once done, 0 while the size is unknown.
  float DownloadProgress() const;
  float UploadProgress() const;

 private:
  friend class HttpPump;
  friend struct HeaderSink;
  struct Transfer;

  static constexpr const char* kAborted = "Request aborted";

  void Finish(int curlCode);
  void Complete(std::string error);
  std::string ErrorTextFor(int curlCode) const;
  // The libcurl easy handle; nullptr before Send or when it could not be made.
  void* EasyHandle() const;

  std::string url_;
  std::string method_;
  Headers requestHeaders_;
  std::vector<std::uint8_t> upload_;
  int timeoutSeconds_ = 0;
  std::function<void()> onCompleted_;
  std::function<void()> onFrame_;

  std::unique_ptr<Transfer> transfer_;
  bool sent_ = false;
  bool done_ = false;
  bool timedOut_ = false;
  long responseCode_ = 0;
  std::string statusLine_;
  Headers responseHeaders_;
  std::vector<std::uint8_t> downloaded_;
  std::string error_;
  double downloadNow_ = 0, downloadTotal_ = 0, uploadNow_ = 0, uploadTotal_ = 0;
};

}  // namespace kavrik::platform
