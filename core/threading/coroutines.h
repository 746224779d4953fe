// Coroutines: the entry point of the custom coroutine runner (one per service kit, held by
// CoroutinesPackage). Begin wraps a routine, prepares it — the runner's dispatcher, adapters and
// unhandled-error handler, and the same preparation for every child it starts — and starts it.
//
// - Begin refuses (nullptr) once disposed ("disposed") or for a null coroutine ("coroutine").
// - UnhandledException is raised for an error no catch handled at the top of a coroutine; with no
//   handler the runner logs "Unhandled coroutine exception: {0}" with the stack at Error.
// - Exclusive() gives a routine to yield at the start of a routine so that only one routine of
//   that name runs at a time; later ones wait until the holder finishes.
// - Dispose (once) disposes the disposable adapters and the runner's dispatcher.
//
// Everything runs on the runner's dispatcher thread; Begin may be called from any thread that the
// dispatcher accepts posts from. Coroutines may outlive the runner.
#pragma once

#include <memory>
#include <vector>

#include "core/threading/custom_coroutine.h"

namespace kavrik::core::threading {

class Coroutines {
 public:
  using UnhandledExceptionEvent = CustomCoroutine::UnhandledExceptionEvent;

  // A null dispatcher fails the "threadDispatcher" precondition; Begin then refuses.
  Coroutines(std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
             std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters = {});
  ~Coroutines();
  Coroutines(const Coroutines&) = delete;
  Coroutines& operator=(const Coroutines&) = delete;

  std::shared_ptr<CustomCoroutine> Begin(platform::Enumerator routine);
  std::shared_ptr<CustomCoroutine> Begin(std::shared_ptr<CustomCoroutine> customCoroutine);
  platform::Enumerator Exclusive();
  UnhandledExceptionEvent& UnhandledException();
  void Dispose();

 private:
  struct Shared;

  static void Prepare(const std::shared_ptr<Shared>& shared, CustomCoroutine& coroutine);
  static platform::Enumerator ExclusiveRoutine(std::shared_ptr<Shared> shared,
                                               std::shared_ptr<CustomCoroutine> claimant);

  std::shared_ptr<Shared> shared_;
};

class ICoroutinesPackage {
 public:
  virtual ~ICoroutinesPackage() = default;
  virtual Coroutines& GetCoroutines() = 0;
  virtual void Dispose() = 0;
};

// Owns the runner for the life of the kit; disposing it (once) disposes the runner.
class CoroutinesPackage final : public ICoroutinesPackage {
 public:
  CoroutinesPackage(std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                    std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters);
  ~CoroutinesPackage() override;

  Coroutines& GetCoroutines() override { return *coroutines_; }
  void Dispose() override;

 private:
  std::unique_ptr<Coroutines> coroutines_;
  bool disposed_ = false;
};

}  // namespace kavrik::core::threading
