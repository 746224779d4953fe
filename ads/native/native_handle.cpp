/*
 * Fills the hash that makes a handle findable, either from the Java object's hashCode or from a
 * callback's text.
 */
#include "ads/native/native_handle.h"

#include <charconv>

namespace kavrik::ads {

const NativeHandle NativeHandle::Zero;

NativeHandle::NativeHandle(std::shared_ptr<platform::JavaObject> object) : nativeObject_(std::move(object)) {
  if (!nativeObject_) return;
  const platform::JavaValue hash =
      platform::JavaRuntime::Instance().CallMethod(*nativeObject_, "hashCode", {});
  if (const auto* value = std::get_if<std::int32_t>(&hash)) hash_ = *value;
}

std::optional<NativeHandle> NativeHandle::CreateWithNativeMessage(std::string_view text) {
  std::int32_t hash = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, hash);
  // from_chars stops at the first non-digit, so last must reach the end: "12x" is refused, as are
  // "+12" and 2147483648.
  if (text.empty() || error != std::errc() || last != end) return std::nullopt;
  NativeHandle handle;
  handle.hash_ = hash;
  return handle;
}

}  // namespace kavrik::ads
