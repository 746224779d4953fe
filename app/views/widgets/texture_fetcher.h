// ITextureFetcher: the seam through which remote images download their pictures.
//
// Fetch starts a download of `url` and returns its handle. `onDone` is called exactly once, on the
// main thread and never inside Fetch itself, with the decoded texture or, on any failure, a null
// texture and an error text - unless the handle is destroyed first: then the download is cancelled
// and `onDone` is never called.
//
// HttpTextureFetcher is the client's fetcher, over the engine's HTTP requests (JPEG pictures; the
// server sends profile pictures as JPEG). InMemoryTextureFetcher serves textures that a test
// registers, when the test says so. TextureFetcher::Instance() is the fetcher remote images use;
// the HTTP one until another is set. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <vector>

#include "platform/render/texture.h"

namespace kavrik::app {

struct TextureFetchResult {
  std::shared_ptr<platform::Texture2D> texture;  // nullptr on failure
  std::string error;
};

class ITextureDownload {
 public:
  virtual ~ITextureDownload() = default;
};

class ITextureFetcher {
 public:
  using Callback = std::function<void(TextureFetchResult)>;
  virtual ~ITextureFetcher() = default;
  virtual std::unique_ptr<ITextureDownload> Fetch(const std::string& url, Callback onDone) = 0;
};

class HttpTextureFetcher : public ITextureFetcher {
 public:
  static constexpr int kTimeoutSeconds = 30;
  std::unique_ptr<ITextureDownload> Fetch(const std::string& url, Callback onDone) override;
};

// Fetch records the request; Serve answers the pending requests of one address (a registered
// texture, or the failure "not found"), ServeAll every pending request, in the order asked.
class InMemoryTextureFetcher : public ITextureFetcher {
 public:
  void Add(const std::string& url, std::shared_ptr<platform::Texture2D> texture) {
    textures_[url] = std::move(texture);
  }
  std::unique_ptr<ITextureDownload> Fetch(const std::string& url, Callback onDone) override;
  void Serve(const std::string& url);
  void ServeAll();
  // Requests asked and not yet answered nor cancelled.
  std::vector<std::string> Pending() const;
  // Every address asked so far, in order.
  const std::vector<std::string>& Requested() const { return requested_; }

 private:
  struct Request;
  class Download;
  void Answer(const std::shared_ptr<Request>& request);

  std::map<std::string, std::shared_ptr<platform::Texture2D>> textures_;
  std::vector<std::shared_ptr<Request>> pending_;
  std::vector<std::string> requested_;
};

class TextureFetcher {
 public:
  static ITextureFetcher& Instance();
  // nullptr restores the HTTP fetcher.
  static void Set(std::shared_ptr<ITextureFetcher> fetcher);
};

}  // namespace kavrik::app
