// What the factories of table screens (the online game's, the practice games' and the tutorials')
// share to load their views: the process-wide view factories and card pool, each a thrown failure
// when missing, so that a load that cannot start fails like one that could not finish; scene
// ownership of a delivered view; the load-then-build sequence with its one failure line; and the
// text of a failure for that line. Main thread only.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/reporting/logger.h"
#include "app/views/ui_view_factory.h"
#include "game/factories/view_factory.h"
#include "platform/tasks/task.h"

namespace kavrik::game::factories {

// The scene owns every table view; a view releases its scene object in its own Clear, which the
// models call when the table is cleared, dropping the view with it (so a late call finds none). Only
// the factories that load the views hold these non-owning pointers. A load that delivered nothing
// throws.
template <typename T>
std::shared_ptr<T> SceneOwned(T* view) {
  if (view == nullptr) throw std::runtime_error("a view load delivered no view");
  return std::shared_ptr<T>(view, [](T*) {});
}

ViewFactory& Views();
app::views::UiViewFactory& UiViews();
// Starts filling the card-view pool.
platform::Task<void> FillCardPool();
std::string MessageOf(const std::exception_ptr& error);

// Awaits `load` (the views), then returns what `build` makes over them. A failure of either is
// logged once at Error, as "[<logName>]::<operation>: <what>", and goes on to the awaiting opener.
// The steps hold whatever must outlive the suspension (the factory's own shared pointer).
template <typename T, typename Load, typename Build>
platform::Task<T> LoadThenBuild(Load load, Build build, std::string logName, std::string operation) {
  std::exception_ptr failure;
  try {
    co_await load();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    try {
      co_return build();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  app::reporting::Logger::Error("[{0}]::{1}: {2}", logName, operation, MessageOf(failure));
  std::rethrow_exception(failure);
}

}  // namespace kavrik::game::factories
