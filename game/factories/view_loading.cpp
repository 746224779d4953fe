/*
 * Looks up the shared view factories and the card pool afresh on each call and throws
 * std::runtime_error when one is not there, so callers never get a null reference or an empty
 * task.
 */
#include "game/factories/view_loading.h"

#include "game/model/card_view_pool_handlers.h"

namespace kavrik::game::factories {

ViewFactory& Views() {
  ViewFactory* factory = ViewFactory::Instance();
  if (factory == nullptr) throw std::runtime_error("there is no ViewFactory");
  return *factory;
}

app::views::UiViewFactory& UiViews() {
  app::views::UiViewFactory* factory = app::views::UiViewFactory::Instance();
  if (factory == nullptr) throw std::runtime_error("there is no UiViewFactory");
  return *factory;
}

platform::Task<void> FillCardPool() {
  model::CardViewPoolHandler* pool = model::CardViewPoolHandler::Instance();
  if (pool == nullptr) throw std::runtime_error("there is no CardViewPoolHandler");
  return pool->InitializePool();
}

// An exception_ptr can only be read by rethrowing it. Error must not be null, as rethrowing a null
// pointer is undefined.
std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace kavrik::game::factories
