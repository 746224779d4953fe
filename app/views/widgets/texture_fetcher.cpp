/*
 * Downloads pictures over HTTP, or answers from registered textures, behind one process-wide
 * fetcher. Both kinds tie a request to the handle Fetch returns: the HTTP handle owns its request,
 * while the in-memory handle shares its request with the pending list and marks it cancelled on
 * destruction. Either way the outcome reaches the callback as a texture, or as a null texture with
 * an error text.
 */
#include "app/views/widgets/texture_fetcher.h"

#include <algorithm>
#include <utility>

#include "platform/render/jpeg.h"
#include "platform/web/http_request.h"

namespace kavrik::app {
namespace {

// Built on first use and shared by Instance and Set, so it does not depend on the initialization
// order of other statics.
std::shared_ptr<ITextureFetcher>& CurrentFetcher() {
  static std::shared_ptr<ITextureFetcher> fetcher = std::make_shared<HttpTextureFetcher>();
  return fetcher;
}

class HttpDownload : public ITextureDownload {
 public:
  HttpDownload(const std::string& url, ITextureFetcher::Callback onDone)
      : request_(std::make_shared<platform::HttpRequest>(url, "GET")) {
    request_->SetTimeoutSeconds(HttpTextureFetcher::kTimeoutSeconds);
    // The request lives in this handle; its callback cannot outlive it.
    platform::HttpRequest* request = request_.get();
    // Captures the raw pointer because a shared_ptr stored in the request's own callback would
    // keep the request alive for good. The callback is set before Send, so it is in place when the
    // request completes.
    request_->SetOnCompleted([request, onDone = std::move(onDone)] { onDone(Decode(*request)); });
    request_->Send();
  }

 private:
  static TextureFetchResult Decode(const platform::HttpRequest& request) {
    // A request error takes precedence over the status, and only a 200 body is decoded; a 404
    // yields "HTTP 404".
    if (!request.Error().empty()) return {nullptr, request.Error()};
    if (request.ResponseCode() != 200) return {nullptr, "HTTP " + std::to_string(request.ResponseCode())};
    std::string error;
    auto texture = platform::DecodeJpg(request.DownloadedBytes(), &error);
    if (!texture) return {nullptr, error.empty() ? std::string("unreadable picture") : error};
    return {std::make_shared<platform::Texture2D>(std::move(*texture)), {}};
  }

  std::shared_ptr<platform::HttpRequest> request_;
};

}  // namespace

std::unique_ptr<ITextureDownload> HttpTextureFetcher::Fetch(const std::string& url, Callback onDone) {
  return std::make_unique<HttpDownload>(url, std::move(onDone));
}

struct InMemoryTextureFetcher::Request {
  std::string url;
  Callback onDone;
  bool cancelled = false;
};

class InMemoryTextureFetcher::Download : public ITextureDownload {
 public:
  explicit Download(std::shared_ptr<Request> request) : request_(std::move(request)) {}
  // Sets only the flag: the request stays in pending_ until it is served, and Answer then drops
  // it.
  ~Download() override { request_->cancelled = true; }

 private:
  std::shared_ptr<Request> request_;
};

std::unique_ptr<ITextureDownload> InMemoryTextureFetcher::Fetch(const std::string& url, Callback onDone) {
  auto request = std::make_shared<Request>(Request{url, std::move(onDone)});
  pending_.push_back(request);
  requested_.push_back(url);
  return std::make_unique<Download>(request);
}

void InMemoryTextureFetcher::Answer(const std::shared_ptr<Request>& request) {
  // Tested at answer time, so a callback that destroys another handle of the same batch still
  // silences that one.
  if (request->cancelled) return;
  auto found = textures_.find(request->url);
  if (found == textures_.end() || found->second == nullptr) {
    request->onDone({nullptr, "not found"});
  } else {
    request->onDone({found->second, {}});
  }
}

void InMemoryTextureFetcher::Serve(const std::string& url) {
  std::vector<std::shared_ptr<Request>> due;
  // Matches leave pending_ before any callback runs, so a callback may call Fetch, which appends
  // to pending_, without disturbing this traversal. Such a new request waits for the next Serve.
  std::erase_if(pending_, [&](const std::shared_ptr<Request>& request) {
    if (request->url != url) return false;
    due.push_back(request);
    return true;
  });
  for (const auto& request : due) Answer(request);
}

void InMemoryTextureFetcher::ServeAll() {
  auto due = std::exchange(pending_, {});
  for (const auto& request : due) Answer(request);
}

std::vector<std::string> InMemoryTextureFetcher::Pending() const {
  std::vector<std::string> urls;
  for (const auto& request : pending_) {
    if (!request->cancelled) urls.push_back(request->url);
  }
  return urls;
}

ITextureFetcher& TextureFetcher::Instance() { return *CurrentFetcher(); }

void TextureFetcher::Set(std::shared_ptr<ITextureFetcher> fetcher) {
  CurrentFetcher() = fetcher != nullptr ? std::move(fetcher) : std::make_shared<HttpTextureFetcher>();
}

}  // namespace kavrik::app
