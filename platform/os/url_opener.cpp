#include "platform/os/url_opener.h"

namespace kavrik::platform {
namespace {

std::shared_ptr<IUrlOpener>& Current() {
  static std::shared_ptr<IUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
  return opener;
}

}  // namespace

IUrlOpener& UrlOpener::Instance() { return *Current(); }

void UrlOpener::Set(std::shared_ptr<IUrlOpener> opener) {
  Current() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

}  // namespace kavrik::platform
