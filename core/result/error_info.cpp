/*
 * Settles an error's message once, at construction, and builds its full text on request, so
 * changing the code or inner error later leaves the message as it was.
 */
#include "core/result/error_info.h"

#include "core/text/format.h"

namespace kavrik::core {

namespace {

std::string ChooseMessage(const std::optional<std::string>& message, const AnyValue& error,
                          const std::shared_ptr<ErrorInfo<>>& inner, const std::exception_ptr& exception) {
  if (message) return *message;
  if (error.HasValue()) return error.ToString();
  // The inner message was itself chosen this way, so a text deep in the chain is carried up link
  // by link.
  if (inner) return inner->Message();
  if (exception) return DescribeException(exception).message;
  return {};
}

}  // namespace

// Depends on the members' declaration order: error_ and message_ are initialised first, so
// ChooseMessage reads innerError and exception before they are moved from.
ErrorInfo<>::ErrorInfo(AnyValue error, const std::optional<std::string>& message,
                       std::shared_ptr<ErrorInfo<>> innerError, std::exception_ptr exception)
    : error_(std::move(error)),
      message_(ChooseMessage(message, error_, innerError, exception)),
      exception_(std::move(exception)),
      innerError_(std::move(innerError)) {}

std::string ErrorInfo<>::ToString() const {
  const std::string code = error_.ToString();
  if (exception_) {
    const ExceptionDetails details = DescribeException(exception_);
    return Format("Error={0}, Message={1}, Exception Type={2}, Exception Message={3}, Stack Trace: {4}", code,
                  message_, details.typeName, details.message, details.stackTrace);
  }
  const std::string inner = innerError_ ? "  Inner Error: \n" + innerError_->ToString() : std::string();
  return Format("Error={0}, Message={1}.{2}", code, message_, inner);
}

}  // namespace kavrik::core
