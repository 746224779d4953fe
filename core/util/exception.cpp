/*
 * Reduces any caught exception to type name, message and stack, then joins them into one text. The
 * exception_ptr overload rethrows to reach the object and hands it to the reference overload.
 */
#include "core/util/exception.h"

#include <typeinfo>

#include "core/util/type_name.h"

namespace kavrik::core {

Exception::Exception(std::string message) : message_(std::move(message)), stack_(CallStack::Capture(1)) {}

std::string Exception::TypeName() const { return DemangledName(typeid(*this)); }

ExceptionDetails DescribeException(const std::exception& error) {
  // Only the project's own exceptions carry a stack, so others get an empty one.
  if (const auto* own = dynamic_cast<const Exception*>(&error)) {
    return {own->TypeName(), own->Message(), own->StackTrace()};
  }
  return {DemangledName(typeid(error)), error.what(), {}};
}

ExceptionDetails DescribeException(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // The details are string copies, so they stay valid after this handler releases e.
    return DescribeException(e);
  } catch (...) {
    return {"unknown exception", {}, {}};
  }
}

namespace {
std::string FullText(const ExceptionDetails& details) {
  // An empty type name marks a null exception_ptr, which gives empty text instead of ": ".
  if (details.typeName.empty()) return {};
  std::string text = details.typeName + ": " + details.message;
  if (!details.stackTrace.empty()) text += "\n" + details.stackTrace;
  return text;
}
}  // namespace

std::string ExceptionToString(const std::exception_ptr& error) { return FullText(DescribeException(error)); }
std::string ExceptionToString(const std::exception& error) { return FullText(DescribeException(error)); }

}  // namespace kavrik::core
