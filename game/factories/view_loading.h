// What the factories of table screens (the online game's, the practice games' and the tutorials')
// share to load their views: the process-wide view factories and card pool, each a thrown failure
// when missing, so that a load that cannot start fails like one that could not finish; scene
// ownership of a delivered view; and the text of a failure for the log line. Main thread only.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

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

}  // namespace kavrik::game::factories
