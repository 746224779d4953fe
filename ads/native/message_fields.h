// Splitting of the SDK's callback texts into fields, and the log line for one that does not hold
// the fields its format needs. Such a message raises nothing: no event gets invented values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::ads {

// Splits at every `separator`, keeping empty fields. With maxFields above 0 there are at most that
// many fields, the last keeping any further separators.
std::vector<std::string> SplitFields(std::string_view text, char separator, std::size_t maxFields = 0);

// Logs at error level "VADE: method={0} msg=Malformed {1} message: {2}".
void LogMalformedMessage(std::string_view method, std::string_view kind, std::string_view message);

}  // namespace kavrik::ads

namespace kavrik::ads {

// True when the message has at least `count` fields; otherwise logs it as malformed.
bool HasFields(const std::vector<std::string>& fields, std::size_t count, std::string_view kind,
               std::string_view message);

}  // namespace kavrik::ads
