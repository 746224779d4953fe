// MessageFormatException: a received frame body that could not be decoded, as reported to the
// crash reporter. It carries the logged message as its message.
#pragma once

#include <string>

#include "core/util/exception.h"

namespace kavrik::net::protocol {

class MessageFormatException : public core::Exception {
 public:
  using core::Exception::Exception;
};

}  // namespace kavrik::net::protocol
