/*
 * Keeps one process-wide logger factory behind a mutex and creates the default one on first
 * request. Calls into a factory are made after the lock is released, so a factory or logger that
 * calls Instance() does not deadlock on it.
 */
#include "core/logging/logger_factory.h"

#include <mutex>

#include "core/logging/logger.h"

namespace kavrik::core::logging {

namespace {

constexpr std::string_view kReplaceError =
    "Attempting to set new LoggerFactory.Instance while one already exists";

struct Holder {
  std::mutex lock;
  std::shared_ptr<LoggerFactoryBase> factory;
};

Holder& State() {
  static Holder holder;
  return holder;
}

}  // namespace

// Each call builds a new Logger with its own configuration subscription; nothing is cached by
// name.
std::shared_ptr<LoggerBase> LoggerFactoryVLogger::ForName(std::string_view name) {
  return std::make_shared<Logger>(std::string(name));
}

std::shared_ptr<LoggerFactoryBase> LoggerFactory::Instance() {
  Holder& h = State();
  std::lock_guard lock(h.lock);
  if (!h.factory) h.factory = std::make_shared<LoggerFactoryVLogger>();
  return h.factory;
}

void LoggerFactory::SetInstance(std::shared_ptr<LoggerFactoryBase> factory) {
  Holder& h = State();
  std::shared_ptr<LoggerFactoryBase> previous;
  {
    std::lock_guard lock(h.lock);
    previous = h.factory;
  }
  // The error is reported through both factories, but the replacement still takes place. A null
  // factory leaves the holder empty, so the next Instance() creates the default.
  if (previous) {
    previous->ForType<LoggerFactory>()->Error(kReplaceError);
    if (factory) factory->ForType<LoggerFactory>()->Error(kReplaceError);
  }
  std::lock_guard lock(h.lock);
  h.factory = std::move(factory);
}

void LoggerFactory::Dispose() {
  std::shared_ptr<LoggerFactoryBase> previous;
  {
    std::lock_guard lock(State().lock);
    // Moving the pointer out empties the holder, so a later Instance() starts a fresh default
    // factory.
    previous = std::move(State().factory);
  }
  if (previous) previous->Dispose();
}

}  // namespace kavrik::core::logging
