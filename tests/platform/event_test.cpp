/*
 * Pins what Event does when a handler interferes with a running raise. A handler removed during a
 * raise is gone from the next one, and SafeRaise passes a thrown exception to its callback and
 * goes on to the remaining handlers.
 */
#include "platform/common/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kavrik::platform {
namespace {

TEST(EventTest, RaisesInOrderAndSurvivesRemovalDuringRaise) {
  Event<int> event;
  std::vector<int> seen;
  // Declared ahead of the first handler, which captures it by reference before the real token
  // exists.
  SubscriptionToken second = 0;
  event.Subscribe([&](int v) {
    seen.push_back(v);
    event.Unsubscribe(second);  // the running raise still calls the snapshot it started with
  });
  second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
  EXPECT_FALSE(event.Unsubscribe(second));
}

TEST(EventTest, SafeRaiseReportsAndContinues) {
  Event<> event;
  int calls = 0;
  int errors = 0;
  event.Subscribe([] { throw std::runtime_error("boom"); });
  event.Subscribe([&] { ++calls; });
  event.SafeRaise([&](const std::exception_ptr&) { ++errors; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace kavrik::platform
