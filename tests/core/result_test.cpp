/*
 * Checks the Result and ErrorInfo types: how an error gets its message and text form, which
 * accessors mark an error as checked, and how results are mapped and combined. A Result holds
 * either a value or an error info, and reading it the wrong way logs a precondition failure and
 * returns a default instead of throwing. The tests therefore inspect the captured log along with
 * the returned values. AnyError is an event shared by all result types, so a subscriber on
 * Result<> also hears of typed errors.
 */
#include <gtest/gtest.h>

#include "core/result/result.h"
#include "log_capture.h"

namespace kavrik::core {
namespace {

enum class LoginError { None = 0, Timeout = 3, Banned = 4 };
inline constexpr auto kLoginErrorNames = MakeEnumTable<LoginError>(
    {{LoginError::None, "None"}, {LoginError::Timeout, "Timeout"}, {LoginError::Banned, "Banned"}});
// The parameter has no name because only its type matters: it selects the name table that belongs
// to the enum.
constexpr const auto& EnumNamesOf(LoginError) { return kLoginErrorNames; }

// A second enum with its own table lets MapError change the error type and shows which table the
// new message comes from.
enum class PaymentError { Unknown = 0, Declined = 1 };
inline constexpr auto kPaymentErrorNames =
    MakeEnumTable<PaymentError>({{PaymentError::Unknown, "Unknown"}, {PaymentError::Declined, "Declined"}});
constexpr const auto& EnumNamesOf(PaymentError) { return kPaymentErrorNames; }

class ResultTest : public testing::LogCaptureTest {};

TEST_F(ResultTest, MessageFallbackOrder) {
  const auto inner = std::make_shared<ErrorInfo<>>(AnyValue(), "inner text");
  const auto exception = std::make_exception_ptr(InvalidOperationException("exception text"));
  struct Case {
    const char* name;
    ErrorInfo<> info;
    std::string message;
  };
  // The first source present wins: the given message, the name of the enum code, the inner error's
  // message, then the exception's message. An empty string counts as given; only an absent one
  // falls through. The fourth case supplies both an inner error and an exception, and the inner
  // text is taken.
  const Case cases[] = {
      {"given message", ErrorInfo<>(AnyValue::From(LoginError::Timeout), "given"), "given"},
      {"empty message counts", ErrorInfo<>(AnyValue::From(LoginError::Timeout), ""), ""},
      {"enum code name", ErrorInfo<>(AnyValue::From(LoginError::Timeout)), "Timeout"},
      {"inner message", ErrorInfo<>(AnyValue(), std::nullopt, inner, exception), "inner text"},
      {"exception message", ErrorInfo<>(AnyValue(), std::nullopt, nullptr, exception), "exception text"},
      {"nothing", ErrorInfo<>(AnyValue()), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.info.Message(), c.message);
  }
  EXPECT_EQ((ErrorInfo<LoginError>(LoginError::Banned).Message()), "Banned");
}

TEST_F(ResultTest, TextForms) {
  const auto inner = std::make_shared<ErrorInfo<LoginError>>(LoginError::Timeout, "slow");
  const auto failed = Result<int, LoginError>::Error(LoginError::Banned, "no entry", inner);
  EXPECT_EQ(failed.ToString(),
            "Error: Error=Banned, Message=no entry.  Inner Error: \nError=Timeout, Message=slow.");
  // Printing an error does not count as checking it.
  EXPECT_FALSE(failed.ErrorChecked());
  EXPECT_EQ((Result<int, LoginError>::Success(42).ToString()), "Success: 42");
  EXPECT_EQ(Result<>::Success().ToString(), "Success");
  EXPECT_EQ(Result<>::Error(AnyValue::From(7), "m").ToString(), "Error: Error=7, Message=m.");

  const auto exception = std::make_exception_ptr(InvalidOperationException("bad"));
  // Both an inner error and an exception are supplied, but the text shows only the exception part.
  const auto withException = Result<LoginError>::Error(LoginError::Timeout, "m", inner, exception);
  // The stack text depends on the build, so the expected string takes it from DescribeException
  // instead of a literal.
  const std::string stack = DescribeException(exception).stackTrace;
  EXPECT_EQ(
      withException.ToString(),
      "Error: Error=Timeout, Message=m, Exception Type=kavrik::core::InvalidOperationException, Exception "
      "Message=bad, Stack Trace: " +
          stack);
  EXPECT_FALSE(stack.empty());
}

TEST_F(ResultTest, ReadingMarksChecked) {
  auto result = Result<int, LoginError>::Error(LoginError::Timeout);
  // Peeking leaves the flag alone, and so does asking an error for its success value, which logs
  // one failure and returns 0. IsSuccessful sets the flag, ResetErrorCheck clears it, and
  // ErrorValue sets it again.
  EXPECT_FALSE(result.PeekSuccessful());
  EXPECT_FALSE(result.ErrorChecked());
  EXPECT_EQ(result.SuccessValue(), 0);
  EXPECT_FALSE(result.ErrorChecked());
  EXPECT_EQ(capture_->Messages(), std::vector<std::string>{"Precondition Failed! Statement is not true."});
  EXPECT_EQ(capture_->Entries()[0].name, "kavrik::core::PreconditionsFail");
  EXPECT_EQ(capture_->Entries()[0].level, LogLevel::Error);
  EXPECT_FALSE(result.IsSuccessful());
  EXPECT_TRUE(result.ErrorChecked());
  EXPECT_FALSE(result.ResetErrorCheck().ErrorChecked());
  EXPECT_EQ(result.ErrorValue(), LoginError::Timeout);
  EXPECT_TRUE(result.IsErrorChecked());
}

TEST_F(ResultTest, ErrorValueOfASuccess) {
  const auto result = Result<LoginError>::Success();
  // A success has no error code, so the enum's zero value comes back and the misuse is logged.
  EXPECT_EQ(result.ErrorValue(), LoginError::None);
  EXPECT_EQ(capture_->Messages(), std::vector<std::string>{"Precondition Failed! Statement is not false."});
  // For the untyped result the default is an AnyValue that holds nothing.
  EXPECT_FALSE(Result<>::Success().ErrorValue().HasValue());
}

TEST_F(ResultTest, MapKeepsTheErrorInfoAndMapErrorTakesTheCodeName) {
  const auto failed = Result<int, LoginError>::Error(LoginError::Timeout, "took too long");
  bool called = false;
  // On an error the function is not run. The source becomes checked and the mapped result carries
  // the same error info, message included.
  const auto mapped = failed.Map([&](int v) {
    called = true;
    return std::to_string(v);
  });
  EXPECT_FALSE(called);
  EXPECT_TRUE(failed.ErrorChecked());
  EXPECT_EQ(mapped.ErrorInfo(), failed.ErrorInfo());

  // A new code gets a new error info: "took too long" is dropped, the message becomes the name
  // Declined, and the old error is not kept as the inner one.
  const auto remapped = failed.MapError([](LoginError) { return PaymentError::Declined; });
  EXPECT_EQ(remapped.ErrorValue(), PaymentError::Declined);
  EXPECT_EQ(remapped.ErrorInfo()->Message(), "Declined");
  EXPECT_EQ(remapped.ErrorInfo()->InnerError(), nullptr);

  const auto doubled = Result<int, LoginError>::Success(21).Map([](int v) { return v * 2; });
  EXPECT_EQ(doubled.SuccessValue(), 42);
  // MapError leaves a success as it is, so the function's 5 never appears.
  EXPECT_EQ((Result<int, LoginError>::Success(1).MapError([](LoginError) { return 5; }).SuccessValue()), 1);
}

TEST_F(ResultTest, AndOrMatchAndFallbacks) {
  const auto ok = Result<int, LoginError>::Success(1);
  const auto other = Result<int, LoginError>::Success(2);
  const auto bad = Result<int, LoginError>::Error(LoginError::Banned);
  // And yields the second result only after a success, Or only after an error; otherwise the first
  // one is passed on.
  EXPECT_EQ(ok.And(other).SuccessValue(), 2);
  EXPECT_EQ(bad.And(other).ErrorInfo(), bad.ErrorInfo());
  EXPECT_EQ(ok.Or(bad).SuccessValue(), 1);
  EXPECT_EQ(bad.Or(other).SuccessValue(), 2);
  EXPECT_EQ(bad.Match([](int) { return std::string("ok"); }, [](LoginError e) { return EnumName(e); }),
            "Banned");
  // An error yields the caller's fallback, or the value type's default, which is 0 for int.
  EXPECT_EQ(bad.SuccessOrElse(9), 9);
  EXPECT_EQ(bad.SuccessOrDefault(), 0);
  EXPECT_EQ(bad.GetValueOrDefaultOnError(), 0);
  EXPECT_EQ(ok.SuccessOrThrow(), 1);
  try {
    bad.SuccessOrThrow();
    FAIL() << "expected a throw";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Result was not successful.");
  }
  // Unlike SuccessValue on an error, none of these calls logs a precondition failure.
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(ResultTest, AnyErrorIsRaisedOnceBeforeTheFactoryReturns) {
  int calls = 0;
  std::shared_ptr<ErrorInfo<>> seen;
  const auto token = Result<>::AnyError().Subscribe([&](const Result<>& sender, const ResultEventArgs& args) {
    ++calls;
    // The sender and the event arguments refer to one and the same object.
    EXPECT_EQ(&sender, &args.Result());
    seen = sender.errorInfo();
  });
  const auto result = Result<LoginError>::Error(LoginError::Timeout);
  // The handler has already run when the factory returns, so no waiting is needed.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, result.errorInfo());
  EXPECT_FALSE(result.ErrorChecked());
  // Only its construction matters: a success raises no AnyError.
  (void)Result<LoginError>::Success();
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy must not raise AnyError again
  const auto copy = result;
  EXPECT_EQ(calls, 1);
  // The handler refers to local variables and the event outlives this test, so leaving it
  // subscribed would let a later error write through dangling references.
  Result<>::AnyError().Unsubscribe(token);
}

TEST_F(ResultTest, TrackedResultsDrainEmpty) {
  EXPECT_TRUE(Result<>::DrainTrackedResults().empty());
  EXPECT_TRUE(Result<>::DrainTrackedResults().empty());
  const UncheckedErrorEventArgs args{Result<>::Error(AnyValue::From(1), "m"), "trace"};
  // The full stop before the comma ends the nested result's text; the comma belongs to the
  // surrounding form.
  EXPECT_EQ(args.ToString(), "[Result: Error: Error=1, Message=m., Stack trace on creation: \ntrace]");
}

TEST_F(ResultTest, DropErrorsMarksAndReturns) {
  auto result = ResultHelper::DropErrors(Result<>::Error(AnyValue::From(1)));
  EXPECT_TRUE(result.ErrorChecked());
  // An absent result passes through and stays absent.
  std::optional<Result<>> absent;
  EXPECT_FALSE(ResultHelper::DropErrors(absent).has_value());
}

}  // namespace
}  // namespace kavrik::core
