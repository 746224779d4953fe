// The exceptions that reporting sites wrap a failure in, so that the crash service groups them by
// kind. Each carries only its message.
#pragma once

#include "core/util/exception.h"

namespace kavrik::app::reporting {

// A REST response that cannot be parsed.
class HttpResponseParseException : public core::Exception {
  using Exception::Exception;
};
// A socket response frame that cannot be decoded.
class MessageFormatException : public core::Exception {
  using Exception::Exception;
};
// The preferences file cannot be loaded or cleaned.
class BinaryPrefsException : public core::Exception {
  using Exception::Exception;
};
// A failure in the store's purchase flow.
class PurchaseItemException : public core::Exception {
  using Exception::Exception;
};
// A failed upload of login-funnel records.
class SumoLogicRequestException : public core::Exception {
  using Exception::Exception;
};

}  // namespace kavrik::app::reporting
