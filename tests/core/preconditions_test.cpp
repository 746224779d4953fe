/*
 * Checks the two ways of reporting a broken condition. A failed precondition returns a result
 * holding the message and logs the same text, and several results can be gathered into one bounded
 * message. A failed assertion throws, or calls a callback if one is enabled. Callbacks are
 * process-wide state, so the fixture removes them after each test.
 */
#include <gtest/gtest.h>

#include "core/result/assert.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "log_capture.h"

namespace kavrik::core {
namespace {

class PreconditionsTest : public testing::LogCaptureTest {
 protected:
  // Tests install lambdas that capture their local variables by reference. They must be dropped
  // here, before a later failure could call them with those variables gone.
  void TearDown() override {
    Preconditions::DisablePreconditionFailCallback();
    Assert::DisableAssertCallback();
    LogCaptureTest::TearDown();
  }
};

TEST_F(PreconditionsTest, FailureTexts) {
  struct Case {
    const char* name;
    PreconditionsResult result;
    std::string text;
  };
  int* none = nullptr;
  // Building this table runs the checks. They fail in list order and log one entry apiece, so
  // message i belongs to case i.
  const Case cases[] = {
      {"True", Preconditions::True(false), "Precondition Failed! Statement is not true."},
      {"False", Preconditions::False(true), "Precondition Failed! Statement is not false."},
      {"NotNull with message", Preconditions::NotNull(none, "id {0}", 7),
       "Precondition Failed! Object is null when it's supposed to be not null. id 7"},
      {"Null two args", Preconditions::Null(std::make_shared<int>(1), "{0}-{1}", "a", "b"),
       "Precondition Failed! Object is not null when it's supposed to be null. a-b"},
      {"NotNullStruct", Preconditions::NotNullStruct(std::optional<int>()),
       "Precondition Failed! Nullable struct is null when it's supposed to be not null."},
      {"NullStruct", Preconditions::NullStruct(std::optional<int>(1)),
       "Precondition Failed! Nullable struct is not null when it's supposed to be null."},
      {"NotNullOrEmpty", Preconditions::NotNullOrEmpty(static_cast<const char*>(nullptr)),
       "Precondition Failed! String is null or empty when it's supposed to be not null or empty."},
      {"NullOrEmpty", Preconditions::NullOrEmpty(std::string("x")),
       "Precondition Failed! String is not null or empty when it's supposed to be null or empty."},
  };
  const auto messages = capture_->Messages();
  // Stops the test on a mismatch, since the loop below indexes messages by case number.
  ASSERT_EQ(messages.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_FALSE(cases[i].result);
    EXPECT_EQ(cases[i].result.ErrorMessage(), cases[i].text);
    EXPECT_EQ(messages[i], cases[i].text);
  }
}

TEST_F(PreconditionsTest, PassedChecksAreSilent) {
  int calls = 0;
  Preconditions::EnablePreconditionFailCallback([&](const std::string&) { ++calls; });
  int value = 1;
  EXPECT_TRUE(Preconditions::True(true, "never {0}", 1));
  EXPECT_TRUE(Preconditions::NotNull(&value));
  EXPECT_TRUE(Preconditions::NotNullOrEmpty(std::string_view("x")));
  // A passed check has no message at all, which is different from an empty one.
  EXPECT_FALSE(Preconditions::True(true).ErrorMessage().has_value());
  EXPECT_TRUE(capture_->Entries().empty());
  EXPECT_EQ(calls, 0);
  Preconditions::True(false);
  // Shows that the callback was installed, which gives the count of 0 above its meaning.
  EXPECT_EQ(calls, 1);
}

TEST_F(PreconditionsTest, MultiJoinsAndBoundsMessages) {
  MultiPreconditions multi;
  EXPECT_TRUE(multi.IsSuccessful());
  EXPECT_EQ(multi.ErrorMessage(), "");
  EXPECT_TRUE(multi.AsPreconditionsResult());
  for (int i = 0; i < 20; ++i) multi.True(false, "n{0}", i);
  EXPECT_FALSE(multi.IsSuccessful());
  std::string expected;
  // The first 16 of the 20 messages, n0 to n15, are kept and the other 4 are only counted. Kept
  // messages are joined by a semicolon and a newline; the count line follows after a newline
  // alone.
  for (int i = 0; i < 16; ++i) {
    if (i > 0) expected += ";\n";
    expected += "Precondition Failed! Statement is not true. n" + std::to_string(i);
  }
  expected += "\n4 additional error messages not included";
  EXPECT_EQ(multi.ErrorMessage(), expected);
  EXPECT_EQ(multi.AsPreconditionsResult().ErrorMessage(), expected);
}

TEST_F(PreconditionsTest, MultiCutsLongMessagesInUtf16Units) {
  MultiPreconditions multi;
  multi.CheckForFailure(PreconditionsResult(std::string(9000, 'x')));
  // The limit is 8192 units including the dots: 8189 + 3.
  EXPECT_EQ(multi.ErrorMessage(), std::string(8189, 'x') + "...");
  MultiPreconditions wide;  // "é" is one unit in two bytes
  std::string accented;
  for (int i = 0; i < 9000; ++i) accented += "\xC3\xA9";
  wide.CheckForFailure(PreconditionsResult(accented));
  // 8189 units of two bytes are 16378 bytes, so the cut falls between characters. A limit counted
  // in bytes would keep about half as many.
  EXPECT_EQ(wide.ErrorMessage(), accented.substr(0, std::size_t{8189} * 2) + "...");
}

TEST_F(PreconditionsTest, AssertThrowsOrCallsBack) {
  // Two null pointers count as equal.
  EXPECT_NO_THROW(Assert::Equal(static_cast<int*>(nullptr), static_cast<int*>(nullptr)));
  int value = 3;
  try {
    Assert::Equal(static_cast<int*>(nullptr), &value);
    FAIL() << "expected a throw";
  } catch (const AssertionException& e) {
    // A null prints as nothing, hence the two spaces before "expected". The other pointer prints
    // the value it points to, 3.
    EXPECT_STREQ(e.what(), "Assertion Failed!  expected, but 3 actual.");
  }
  try {
    Assert::True(false, "seat {0}", 4);
    FAIL() << "expected a throw";
  } catch (const AssertionException& e) {
    EXPECT_STREQ(e.what(), "Assertion Failed! seat 4");
  }
  int calls = 0;
  Assert::EnableAssertCallback([&](const AssertionException& e) {
    ++calls;
    EXPECT_STREQ(e.what(), "Assertion Failed! Statement not true.");
  });
  // With a callback enabled the failure goes there and the call returns, so code after a failed
  // assertion keeps running.
  EXPECT_NO_THROW(Assert::True(false));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kavrik::core
