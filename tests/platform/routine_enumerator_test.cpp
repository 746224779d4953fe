// Enumerator on its own, without the engine: the protocol the engine and other runners drive.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/enumerator.h"

namespace kavrik::platform {
namespace {

// Never asks to wait, so the test can recognise it through the base class by its answer.
class Flag final : public CustomYieldInstruction {
 public:
  bool KeepWaiting() override { return false; }
};

// The co_return is what makes this a coroutine; it ends on its first MoveNext without yielding.
Enumerator Empty() { co_return; }

// Yields one value of each kind a routine may hand to its runner. The reference is kept in the
// coroutine frame, so the caller's variable must outlive the routine.
Enumerator Mixed(int& progress) {
  progress = 1;
  co_yield nullptr;
  progress = 2;
  co_yield 42;
  co_yield std::string("text");
  co_yield WaitForSeconds{1.5};
  co_yield WaitUntil([] { return true; });
  co_yield std::make_shared<Flag>();
  co_yield Empty().Named("child");
  progress = 3;
}

TEST(RoutineEnumeratorTest, YieldsTypeErasedValuesStepByStep) {
  int progress = 0;
  Enumerator routine = Mixed(progress);
  EXPECT_EQ(progress, 0);  // nothing runs before the first MoveNext
  EXPECT_FALSE(routine.Current().has_value());

  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(progress, 1);
  // Yielding nullptr leaves Current empty, the same as before the first step, so only the result
  // of MoveNext tells a plain pause from the end.
  EXPECT_FALSE(routine.Current().has_value());
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(std::any_cast<int>(routine.Current()), 42);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(std::any_cast<std::string>(routine.Current()), "text");
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_DOUBLE_EQ(std::any_cast<WaitForSeconds>(routine.Current()).seconds, 1.5);
  for (int i = 0; i < 2; ++i) {  // a custom instruction by value and by pointer look the same
    SCOPED_TRACE(i);
    ASSERT_TRUE(routine.MoveNext());
    // any_cast matches the exact stored type. This succeeds for both yields only because each is
    // stored as a shared pointer to the base class; a shared_ptr<Flag> stored as it is would give
    // nullptr.
    const auto* instruction = std::any_cast<std::shared_ptr<CustomYieldInstruction>>(&routine.Current());
    ASSERT_NE(instruction, nullptr);
    EXPECT_FALSE((*instruction)->KeepWaiting());
  }
  ASSERT_TRUE(routine.MoveNext());
  const auto* child = std::any_cast<std::shared_ptr<Enumerator>>(&routine.Current());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ((*child)->Name(), "child");
  // MoveNext on the parent hands the child over without running it. Driving the child is left to
  // whoever runs the parent, here the test.
  EXPECT_FALSE((*child)->MoveNext());

  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(progress, 3);
  EXPECT_TRUE(routine.IsFinished());
  // Calling MoveNext past the end is allowed: it returns false again and Current stays empty.
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_FALSE(routine.Current().has_value());
}

Enumerator FailsOnSecondStep() {
  co_yield 1;
  throw std::runtime_error("step failed");
}

TEST(RoutineEnumeratorTest, AThrownErrorLeavesMoveNextAndEndsTheEnumerator) {
  Enumerator routine = FailsOnSecondStep();
  ASSERT_TRUE(routine.MoveNext());
  // The inner catch checks the message and throws again, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      {
        try {
          routine.MoveNext();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "step failed");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_TRUE(routine.IsFinished());
  EXPECT_FALSE(routine.MoveNext());
}

TEST(RoutineEnumeratorTest, EmptyAndMovedFromEnumeratorsEndAtOnce) {
  Enumerator none;
  EXPECT_FALSE(none.MoveNext());
  EXPECT_TRUE(none.IsFinished());

  int progress = 0;
  Enumerator original = Mixed(progress);
  // The move takes the suspended coroutine along, so the first step, which sets progress to 1,
  // runs through the new owner.
  Enumerator moved = std::move(original);
  EXPECT_FALSE(original.MoveNext());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
  EXPECT_TRUE(moved.MoveNext());
  EXPECT_EQ(progress, 1);
}

}  // namespace
}  // namespace kavrik::platform
