// UrlOpener: the seam through which the client hands an address to the system (browser or the
// app that handles the scheme).
//
// IUrlOpener implementations open what they are given; deciding which addresses may be opened is
// the caller's job. The default opener is a RecordingUrlOpener, which opens nothing and keeps the
// addresses in order, so a headless run and the tests can see what would have been opened.
// Main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::platform {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void Open(std::string_view url) = 0;
};

class RecordingUrlOpener : public IUrlOpener {
 public:
  void Open(std::string_view url) override { opened_.emplace_back(url); }
  const std::vector<std::string>& Opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

class UrlOpener {
 public:
  // The current opener; a RecordingUrlOpener until one is set.
  static IUrlOpener& Instance();
  // Replaces the opener; nullptr restores a fresh RecordingUrlOpener.
  static void Set(std::shared_ptr<IUrlOpener> opener);
};

}  // namespace kavrik::platform
