// TaskExtensions: fire-and-forget continuation of a task with a success and a failure callback.
//
// Await calls completedCallback once the task has run to completion; when the task faults or is
// cancelled, or completedCallback throws, it calls errorCallBack (when given) with the exception
// and writes the exception to the engine's console as an error. Nothing escapes to the caller or
// to the completing thread. The callbacks run on the thread that completes the task (inline when
// it has already completed); post to the main thread inside them when they touch game objects.
#pragma once

#include <exception>
#include <functional>

#include "platform/tasks/task.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::app {

class TaskExtensions {
 public:
  using ErrorCallback = std::function<void(std::exception_ptr)>;

  template <typename T>
  static void Await(const platform::Task<T>& task, std::function<void()> completedCallback,
                    ErrorCallback errorCallBack = {}) {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)task.ContinueWith([completed = std::move(completedCallback),
                             onError = std::move(errorCallBack)](const platform::Task<T>& done) {
      try {
        done.Wait();  // throws the task's fault or cancellation
        if (completed) completed();
      } catch (...) {
        ReportFailure(std::current_exception(), onError);
      }
    });
  }

 private:
  static void ReportFailure(const std::exception_ptr& error, const ErrorCallback& onError);
};

}  // namespace kavrik::app
