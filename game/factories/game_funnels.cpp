/*
 * Decides which factory opens a table, from the chosen funnel type and a small registry of makers.
 * SetGameFunnel installs a funnel, and the funnel's getters then either construct an online
 * factory directly or look up a registered maker and run it through Make. The registry and the
 * installed funnel are process-wide and separate: a maker can be registered before or after the
 * funnel is installed, because it is looked up at each call.
 */
#include "game/factories/game_funnels.h"

#include <array>
#include <utility>

#include "app/reporting/logger.h"

namespace kavrik::game::factories {

namespace {

// Index 0 holds the default form and index 1 the variant form. A slot nobody has filled is an
// empty std::function, which Make tests for.
struct Makers {
  std::array<GameFunnelFactory::Maker, 2> practiceGame;
  std::array<GameFunnelFactory::Maker, 2> tutorial;
};

Makers& Registered() {
  // Constructed on first use, so a registration that runs during static initialization still finds
  // it ready.
  static Makers makers;
  return makers;
}

}  // namespace

void GameFunnelFactory::RegisterPracticeGame(bool variant, Maker maker) {
  Registered().practiceGame[variant ? 1 : 0] = std::move(maker);
}

void GameFunnelFactory::RegisterTutorial(bool variant, Maker maker) {
  Registered().tutorial[variant ? 1 : 0] = std::move(maker);
}

void GameFunnelFactory::UnregisterAll() {
  // Empties all four slots at once. References to the old funnel end with the reset below, and
  // Instance() returns nullptr afterwards.
  Registered() = {};
  instance_.reset();
}

// The funnel must not be null, since it is dereferenced on return. The previous funnel is
// destroyed here, so pointers and references to it must not be kept across a call.
GameFunnelFactory& GameFunnelFactory::Install(std::unique_ptr<GameFunnelFactory> funnel) {
  instance_ = std::move(funnel);
  return *instance_;
}

const GameFunnelFactory::Maker& GameFunnelFactory::PracticeGame(bool variant) {
  return Registered().practiceGame[variant ? 1 : 0];
}

const GameFunnelFactory::Maker& GameFunnelFactory::Tutorial(bool variant) {
  return Registered().tutorial[variant ? 1 : 0];
}

std::shared_ptr<GameFactoryBase> GameFunnelFactory::Make(const Maker& maker, std::string_view funnel,
                                                         std::string_view operation) {
  // Calling an empty std::function would throw std::bad_function_call; callers get nullptr instead
  // and must check for it.
  if (!maker) {
    app::reporting::Logger::Error("[{0}]::{1}: the tutorial and practice games are not in this build", funnel,
                                  operation);
    return nullptr;
  }
  return maker();
}

std::shared_ptr<GameFactoryBase> DefaultGameFunnel::GetGame() { return std::make_shared<BasicGameFactory>(); }
std::shared_ptr<GameFactoryBase> DefaultGameFunnel::GetPracticeGame() {
  return Make(PracticeGame(false), "DefaultGameFunnel", "GetPracticeGame");
}
std::shared_ptr<GameFactoryBase> DefaultGameFunnel::GetTutorial() {
  return Make(Tutorial(false), "DefaultGameFunnel", "GetTutorial");
}

std::shared_ptr<GameFactoryBase> VariantGameFunnel::GetGame() {
  return std::make_shared<VariantBasicGameFactory>();
}
std::shared_ptr<GameFactoryBase> VariantGameFunnel::GetPracticeGame() {
  // name_ is a view, not a copy; both derived constructors pass string literals, which live for
  // the whole program. It makes the log tell the two variant funnels apart although they share
  // these makers.
  return Make(PracticeGame(true), name_, "GetPracticeGame");
}
std::shared_ptr<GameFactoryBase> VariantGameFunnel::GetTutorial() {
  return Make(Tutorial(true), name_, "GetTutorial");
}

GameFunnelSelector& GameFunnelSelector::Instance() {
  static GameFunnelSelector selector;
  return selector;
}

// Puts the type back to Default but leaves the installed funnel alone; GameFunnelFactory has its
// own reset.
void GameFunnelSelector::ResetForTests() { Instance() = GameFunnelSelector(); }

// Installs a new funnel even when the type is unchanged, whereas SetGameFunnelType stores the type
// alone.
void GameFunnelSelector::SetGameFunnel(GameFunnelType type) {
  gameFunnelType_ = type;
  switch (type) {
    case GameFunnelType::VariantC: GameFunnelFactory::Install(std::make_unique<VariantCGameFunnel>()); break;
    case GameFunnelType::VariantB: GameFunnelFactory::Install(std::make_unique<VariantBGameFunnel>()); break;
    default: GameFunnelFactory::Install(std::make_unique<DefaultGameFunnel>()); break;
  }
}

}  // namespace kavrik::game::factories
