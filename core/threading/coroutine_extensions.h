// CoroutineExtensions: the CustomCoroutine settings as one-liners on a plain routine. Each wraps
// the routine first (CustomCoroutine::Wrap) and gives the wrapper, to Begin or to yield:
//
//   co_yield CoroutineExtensions::OnTimeout(Download(url).Named("Download"), 2.0f, onTimeout);
//
// OnTimeout = SetTimeout, then a TryCatch of CoroutineTimeoutException, so a time-out ends the
// routine and its parent goes on. IgnoreExceptions gives a task that completes successfully
// whatever the source's outcome (marking a fault observed). Threads as CustomCoroutine.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "core/threading/custom_coroutine.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::core::threading {

class CoroutineExtensions {
 public:
  static std::shared_ptr<CustomCoroutine> SetTimeout(platform::Enumerator routine, float time) {
    auto coroutine = CustomCoroutine::Wrap(std::move(routine));
    coroutine->SetTimeout(time);
    return coroutine;
  }

  static std::shared_ptr<CustomCoroutine> OnTimeout(
      platform::Enumerator routine, float time,
      std::function<void(const CoroutineTimeoutException&)> callback) {
    return SetTimeout(std::move(routine), time)->TryCatch<CoroutineTimeoutException>(std::move(callback));
  }

  static std::shared_ptr<CustomCoroutine> Finally(platform::Enumerator routine,
                                                  std::function<void()> callback) {
    return CustomCoroutine::Wrap(std::move(routine))->Finally(std::move(callback));
  }

  static std::shared_ptr<CustomCoroutine> OnFinished(platform::Enumerator routine,
                                                     CustomCoroutine::FinishCallback callback) {
    return CustomCoroutine::Wrap(std::move(routine))->OnFinished(std::move(callback));
  }

  template <typename TException>
  static std::shared_ptr<CustomCoroutine> TryCatch(platform::Enumerator routine,
                                                   std::function<void(const TException&)> callback) {
    return CustomCoroutine::Wrap(std::move(routine))->TryCatch<TException>(std::move(callback));
  }

  template <typename TException>
  static std::shared_ptr<CustomCoroutine> TryCatch(
      platform::Enumerator routine, std::function<void(const TException&, const CoroutineStack&)> callback) {
    return CustomCoroutine::Wrap(std::move(routine))->TryCatch<TException>(std::move(callback));
  }

  template <typename T>
  static platform::Task<void> IgnoreExceptions(const platform::Task<T>& task) {
    platform::TaskCompletionSource<void> done;
    // The outcome reaches the caller through done; the continuation's own task carries nothing.
    (void)task.ContinueWith([done](const platform::Task<T>& source) mutable {
      if (source.IsFaulted()) source.MarkExceptionObserved();
      done.TrySetResult();
    });
    return done.Task();
  }
};

}  // namespace kavrik::core::threading
