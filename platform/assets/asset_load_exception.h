// AssetLoadException: how a load of the AssetLoader fails (unknown key, an asset of another kind,
// an injected failure, a parent destroyed before the instance could be placed). The message says
// which; Key() names the asset asked for. Any thread.
#pragma once

#include <stdexcept>
#include <string>

namespace kavrik::platform {

class AssetLoadException : public std::runtime_error {
 public:
  AssetLoadException(std::string key, const std::string& message)
      : std::runtime_error(message), key_(std::move(key)) {}

  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace kavrik::platform
