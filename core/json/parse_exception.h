// ParseException: the streaming JSON reader's error — the message, where it arose and the raw
// text of the token being read at the time.
//
// Immutable once thrown; any thread.
#pragma once

#include <string>

#include "core/json/text_location.h"
#include "core/util/exception.h"

namespace kavrik::core {

class ParseException : public Exception {
 public:
  ParseException(std::string message, TextLocation location, std::string lastToken)
      : Exception(std::move(message)), location_(std::move(location)), lastToken_(std::move(lastToken)) {}

  const TextLocation& Location() const { return location_; }
  const std::string& LastToken() const { return lastToken_; }

 private:
  TextLocation location_;
  std::string lastToken_;
};

}  // namespace kavrik::core
