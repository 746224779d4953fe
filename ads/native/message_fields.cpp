/*
 * Cuts callback texts at a separator and logs those with too few fields, for the callback entries
 * to share.
 */
#include "ads/native/message_fields.h"

#include "core/text/format.h"
#include "platform/engine/console.h"

namespace kavrik::ads {

std::vector<std::string> SplitFields(std::string_view text, char separator, std::size_t maxFields) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    // The last allowed field takes the rest: "a:b:c" with a limit of 2 gives "a" and "b:c".
    const bool last = maxFields > 0 && fields.size() + 1 == maxFields;
    const std::size_t end = last ? std::string_view::npos : text.find(separator, start);
    // Reached even for empty text, so there is at least one field, and "a:" gives "a" and an empty
    // one.
    if (end == std::string_view::npos) {
      fields.emplace_back(text.substr(start));
      return fields;
    }
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

void LogMalformedMessage(std::string_view method, std::string_view kind, std::string_view message) {
  platform::Console::Instance().LogError(
      core::Format("VADE: method={0} msg=Malformed {1} message: {2}", method, kind, message));
}

}  // namespace kavrik::ads

namespace kavrik::ads {

bool HasFields(const std::vector<std::string>& fields, std::size_t count, std::string_view kind,
               std::string_view message) {
  if (fields.size() >= count) return true;
  LogMalformedMessage("RaiseEventForNativeMessage", kind, message);
  return false;
}

}  // namespace kavrik::ads
