// ViewPoolHandlerBase<Handler>: the process-wide access to one pool of pooled views (the chat
// bubbles, the flying gifts). The implementation over the generic view pool lives with the view
// pools; the lobby creates it and fills it. Creating a handler makes it the Instance; destroying
// the installed one clears Instance. InitializePool's task completes when the pool is filled;
// Release empties it. Main thread only.
#pragma once

#include "platform/tasks/task.h"

namespace kavrik::game::model {

template <typename Handler>
class ViewPoolHandlerBase {
 public:
  virtual ~ViewPoolHandlerBase() {
    if (instance_ == this) instance_ = nullptr;
  }
  ViewPoolHandlerBase(const ViewPoolHandlerBase&) = delete;
  ViewPoolHandlerBase& operator=(const ViewPoolHandlerBase&) = delete;

  // The handler created last; nullptr before any or once it is destroyed.
  static Handler* Instance() { return static_cast<Handler*>(instance_); }

  virtual platform::Task<void> InitializePool() = 0;
  virtual void Release() = 0;

 protected:
  ViewPoolHandlerBase() { instance_ = this; }

 private:
  static inline ViewPoolHandlerBase* instance_ = nullptr;
};

}  // namespace kavrik::game::model
