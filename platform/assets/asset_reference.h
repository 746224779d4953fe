// AssetReference: the key (address) under which an asset is registered with the AssetLoader. A
// plain value, set in prefabs and catalogues; two references are equal when their keys are.
// Any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace kavrik::platform {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string key) : key_(std::move(key)) {}

  const std::string& RuntimeKey() const { return key_; }
  // False for a reference that names nothing (an empty key); loading one faults as an unknown key.
  bool RuntimeKeyIsValid() const { return !key_.empty(); }

  friend bool operator==(const AssetReference&, const AssetReference&) = default;

 private:
  std::string key_;
};

}  // namespace kavrik::platform

template <>
struct std::hash<kavrik::platform::AssetReference> {
  std::size_t operator()(const kavrik::platform::AssetReference& reference) const noexcept {
    return std::hash<std::string>()(reference.RuntimeKey());
  }
};
