// The exceptions that reporting sites wrap a failure in, so that the crash service groups them by
// kind. Each carries only its message. The REST and socket decoding failures have theirs where they
// are raised (net::rest::HttpResponseParseException, net::protocol::MessageFormatException).
#pragma once

#include "core/util/exception.h"

namespace kavrik::app::reporting {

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
