#include "platform/tasks/unobserved_task_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/task.h"
#include "platform/tasks/task_combinators.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
namespace {

class UnobservedTaskExceptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    token_ = UnobservedTaskException().Subscribe(
        [this](const AggregateException& e) { raised_.push_back(e.what()); });
  }
  void TearDown() override { UnobservedTaskException().Unsubscribe(token_); }

  std::vector<std::string> raised_;

 private:
  SubscriptionToken token_ = 0;
};

Task<void> Faulted(const char* message) {
  return Task<void>::FromException(std::make_exception_ptr(std::runtime_error(message)));
}

Task<void> AwaitIgnoringErrors(Task<void> task) {
  try {
    co_await task;
  } catch (...) {
  }
}

TEST_F(UnobservedTaskExceptionTest, RaisedOnlyWhenTheLastReferenceToAnUnobservedFaultGoes) {
  struct Case {
    const char* name;
    std::function<void(Task<void>&)> use;
    bool raised;
  };
  const std::vector<Case> cases = {
      {"never read", [](Task<void>&) {}, true},
      {"continuation that ignores it", [](Task<void>& t) { (void)t.ContinueWith([](const Task<void>&) {}); },
       true},
      {"Exception()", [](Task<void>& t) { (void)t.Exception(); }, false},
      {"Wait()", [](Task<void>& t) { EXPECT_THROW(t.Wait(), AggregateException); }, false},
      {"MarkExceptionObserved()", [](Task<void>& t) { t.MarkExceptionObserved(); }, false},
      {"co_await", [](Task<void>& t) { (void)AwaitIgnoringErrors(t); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    raised_.clear();
    {
      Task<void> task = Faulted("lost");
      Task<void> copy = task;
      c.use(task);
      task = Task<void>();
      EXPECT_TRUE(raised_.empty()) << "a copy is still alive";
    }
    EXPECT_EQ(raised_, c.raised ? std::vector<std::string>{"One or more errors occurred. (lost)"}
                                : std::vector<std::string>{});
  }
}

TEST_F(UnobservedTaskExceptionTest, WhenAllObservesItsInputsButNotItself) {
  {
    Task<void> all = WhenAll({Faulted("a"), Faulted("b")});
    ASSERT_TRUE(all.IsFaulted());
  }
  EXPECT_EQ(raised_, std::vector<std::string>{"One or more errors occurred. (a) (b)"});
}

TEST_F(UnobservedTaskExceptionTest, HandlerFailureDoesNotStopOtherHandlers) {
  const SubscriptionToken failing = UnobservedTaskException().Subscribe(
      [](const AggregateException&) { throw std::runtime_error("handler failed"); });
  // Dropped on purpose: an unobserved fault is what raises the event.
  (void)Faulted("lost");
  UnobservedTaskException().Unsubscribe(failing);
  EXPECT_EQ(raised_.size(), 1u);
}

}  // namespace
}  // namespace kavrik::platform
