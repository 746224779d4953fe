// The shared first steps of the ad types' callback entries: split the message at ":", make a
// lookup handle from field 0 and find the live ad in the type's registry. A field 0 that is not a
// decimal 32-bit integer is logged as malformed; an ad that is gone gets the type's warning
// through the ads Logger. Either way the entry raises nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/native/logger.h"
#include "ads/native/message_fields.h"
#include "ads/native/native_handle.h"

namespace kavrik::ads {

template <typename Ad>
std::shared_ptr<Ad> FindAdForMessage(const std::vector<std::string>& fields, const std::string& message,
                                     std::string_view kind, std::string_view notFoundWarning) {
  const auto handle = NativeHandle::CreateWithNativeMessage(fields[0]);
  if (!handle) {
    LogMalformedMessage("RaiseEventForNativeMessage", kind, message);
    return nullptr;
  }
  auto ad = Ad::Registry().Get(*handle);
  if (!ad) Logger::LogWarning(notFoundWarning);
  return ad;
}

}  // namespace kavrik::ads
