/*
 * Turns a request into a libcurl easy handle, and libcurl's outcome back into a status, headers,
 * bytes and an error text. Send builds the handle and hands the request to the pump. While the
 * pump steps libcurl, the callbacks here write straight into the request through raw pointers, so
 * it must leave the pump before it dies. The pump ends it through Finish with libcurl's code or
 * through Complete with a ready text; both ways meet in Complete, which runs the completion
 * callback at most once.
 */
#include "platform/web/http_request.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstring>

#include "platform/web/http_pump.h"

namespace kavrik::platform {

// The easy handle is freed before the header list because it still points to that list; libcurl
// does not copy it.
struct HttpRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(user);
  // A body can arrive in many pieces, so each is appended; returning less than the size offered
  // would make libcurl fail the transfer.
  out->insert(out->end(), data, data + size * count);
  return size * count;
}

std::string ReasonOf(const std::string& statusLine) {
  // "HTTP/1.1 404 Not Found": the reason follows the second space.
  const auto first = statusLine.find(' ');
  if (first == std::string::npos) return {};
  const auto second = statusLine.find(' ', first + 1);
  // A line without a reason, such as "HTTP/2 404", has no second space and gives an empty text.
  return second == std::string::npos ? std::string() : statusLine.substr(second + 1);
}

// "host:80/a" gives "host": without "://" the search starts at 0 and stops at the colon, index 4.
std::string HostOf(const std::string& url) {
  auto start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  const auto end = url.find_first_of(":/?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// The header callback sees every status line (also of interim 1xx answers and redirects); each one
// starts a fresh header set so that only the final answer's headers remain.
struct HeaderSink {
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const std::string line = Trim(std::string(data, size * count));
    if (line.rfind("HTTP/", 0) == 0) {
      Reset(*request, line);
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
      Store(*request, Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
  }
  static void Reset(HttpRequest& request, const std::string& statusLine);
  static void Store(HttpRequest& request, std::string name, std::string value);
  static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                        curl_off_t ulNow);
  static bool Configure(HttpRequest& request, CURL* easy);
};

HttpRequest::HttpRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

HttpRequest::~HttpRequest() {
  // Until it is done, the pump may hold this pointer in its active or finishing list. It must go
  // before transfer_ frees the easy handle, which libcurl's multi handle may still use.
  if (sent_ && !done_) HttpPump::Instance().Remove(*this);
}

void HttpRequest::Send() {
  if (sent_) return;
  sent_ = true;
  transfer_ = std::make_unique<Transfer>();
  transfer_->easy = curl_easy_init();
  if (transfer_->easy == nullptr || !HeaderSink::Configure(*this, transfer_->easy)) {
    // A failed set-up still joins the pump, which sees the text and completes the request later,
    // so the callback does not run inside Send.
    error_ = "-1000, Bad URL";
  }
  HttpPump::Instance().Add(*this);
}

void HttpRequest::Abort() {
  if (!sent_ || done_) return;
  // Remove also drops a completion already queued in the pump, so the pump does not touch the
  // request again after the callback.
  HttpPump::Instance().Remove(*this);
  Complete(kAborted);
}

void* HttpRequest::EasyHandle() const { return transfer_ != nullptr ? transfer_->easy : nullptr; }

float HttpRequest::DownloadProgress() const {
  if (done_) return 1.0f;
  return downloadTotal_ > 0 ? static_cast<float>(downloadNow_ / downloadTotal_) : 0.0f;
}

float HttpRequest::UploadProgress() const {
  if (done_) return 1.0f;
  return uploadTotal_ > 0 ? static_cast<float>(uploadNow_ / uploadTotal_) : 0.0f;
}

void HttpRequest::Finish(int curlCode) {
  if (transfer_ != nullptr && transfer_->easy != nullptr) {
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  }
  timedOut_ = curlCode == CURLE_OPERATION_TIMEDOUT;
  // libcurl counts a 404 as success, so the status is checked here: "HTTP/1.0 404 Not Found" gives
  // the error "HTTP/1.1 404 Not Found", whatever version the server named.
  if (curlCode == CURLE_OK && responseCode_ >= 400) {
    Complete("HTTP/1.1 " + std::to_string(responseCode_) + " " + ReasonOf(statusLine_));
  } else {
    Complete(curlCode == CURLE_OK ? std::string() : ErrorTextFor(curlCode));
  }
}

void HttpRequest::Complete(std::string error) {
  if (done_) return;
  error_ = std::move(error);
  // Set before the callback runs, so an Abort from inside it returns at once.
  done_ = true;
  // The callback may drop the last owner of this request: move it out first.
  auto callback = std::move(onCompleted_);
  // This object may be gone when the callback returns, so no member may be used after it.
  if (callback) callback();
}

std::string HttpRequest::ErrorTextFor(int curlCode) const {
  long osError = 0;
  if (transfer_ != nullptr && transfer_->easy != nullptr) {
    // Stays 0 when there is no handle or no system error, which selects the general connect text
    // below.
    curl_easy_getinfo(transfer_->easy, CURLINFO_OS_ERRNO, &osError);
  }
  switch (curlCode) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "Could not resolve host: " + HostOf(url_);
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_COULDNT_CONNECT:
      return osError == ENETUNREACH ? "Network is unreachable" : "Cannot connect to destination host";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return "The network connection was lost.";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return "-1200, An SSL error has occurred and a secure connection to the server cannot be made.";
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return "-1000, Bad URL";
    default:
      // The buffer's text is more specific than the general one for the code, but libcurl may
      // leave it empty.
      return transfer_ != nullptr && transfer_->errorBuffer[0] != '\0'
                 ? std::string(transfer_->errorBuffer)
                 : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
  }
}

void HeaderSink::Reset(HttpRequest& request, const std::string& statusLine) {
  request.statusLine_ = statusLine;
  request.responseHeaders_.clear();
}

void HeaderSink::Store(HttpRequest& request, std::string name, std::string value) {
  request.responseHeaders_[std::move(name)] = std::move(value);
}

int HeaderSink::OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                           curl_off_t ulNow) {
  auto* request = static_cast<HttpRequest*>(user);
  request->downloadTotal_ = static_cast<double>(dlTotal);
  request->downloadNow_ = static_cast<double>(dlNow);
  request->uploadTotal_ = static_cast<double>(ulTotal);
  request->uploadNow_ = static_cast<double>(ulNow);
  // Zero lets the transfer go on; a value such as 1 would abort it.
  return 0;
}

bool HeaderSink::Configure(HttpRequest& request, CURL* easy) {
  auto& transfer = *request.transfer_;
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str()) == CURLE_OK;
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Limits the whole transfer, redirects included: 30 seconds become 30000, and 0 sets no limit.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds_) * 1000L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request.downloaded_);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderSink::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HeaderSink::OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &request);
  if (request.method_ == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method_.c_str());
  }
  if (!request.upload_.empty()) {
    // libcurl keeps this pointer without a copy, so upload_ must stay unchanged while the transfer
    // runs. The size is given because the bytes may include zeros.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.upload_.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.upload_.size()));
  }
  // The web layer sets every header itself; libcurl's own defaults would change the bytes sent.
  transfer.headers = curl_slist_append(transfer.headers, "Expect:");
  if (!request.upload_.empty() && !request.requestHeaders_.contains("Content-Type")) {
    // A name with nothing after the colon removes the form type libcurl would add to a body.
    transfer.headers = curl_slist_append(transfer.headers, "Content-Type:");
  }
  for (const auto& [name, value] : request.requestHeaders_) {
    std::string line = name;
    line.append(": ").append(value);
    transfer.headers = curl_slist_append(transfer.headers, line.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  return ok;
}

}  // namespace kavrik::platform
