// NativeHandle: a Java object of the ads SDK held on this side, with the object's hashCode read
// once when the handle is made. Callbacks name their native object by that hash code, so maps
// key handles on the hash alone (Equals, std::hash), while == compares the object references.
//
// The handle keeps the Java object referenced for as long as any copy of it lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/java/java_bridge.h"

namespace kavrik::ads {

class NativeHandle {
 public:
  // The empty handle: no object, hash 0.
  NativeHandle() = default;
  // Reads the object's hashCode (one instance call); an absent object makes no call.
  explicit NativeHandle(std::shared_ptr<platform::JavaObject> object);

  static const NativeHandle Zero;

  // A lookup handle with no object, its hash parsed from the decimal text of a callback's first
  // field; none when the text is not a signed decimal 32-bit integer.
  static std::optional<NativeHandle> CreateWithNativeMessage(std::string_view text);

  const std::shared_ptr<platform::JavaObject>& NativeObject() const { return nativeObject_; }
  std::int32_t GetHashCode() const { return hash_; }
  // Map equality: same hash, object references not compared.
  bool Equals(const NativeHandle& other) const { return hash_ == other.hash_; }

  friend bool operator==(const NativeHandle& a, const NativeHandle& b) {
    return a.nativeObject_ == b.nativeObject_;
  }

 private:
  std::shared_ptr<platform::JavaObject> nativeObject_;
  std::int32_t hash_ = 0;
};

}  // namespace kavrik::ads
