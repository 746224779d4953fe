// Game funnels: which factories the lobby opens a table with. A funnel answers GetGame (the online
// table), GetPracticeGame (a first-time player's practice table) and GetTutorial, each with a new
// factory. The default funnel uses BasicGameFactory, the two variant funnels
// VariantBasicGameFactory; the practice and tutorial factories belong to the tutorial subsystem,
// which registers their makers (RegisterPracticeGame and RegisterTutorial, for the default and for
// the variant forms). Until it has, GetPracticeGame and GetTutorial log an Error and return
// nullptr.
//
// GameFunnelSelector (process-wide) keeps the funnel type the login chose; SetGameFunnel stores it
// and creates the matching funnel, which becomes GameFunnelFactory::Instance() (the last one
// created wins; a type outside the enumeration makes the default funnel). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/experiments/experiment_manager.h"
#include "game/factories/game_factories.h"

namespace kavrik::game::factories {

// The funnel experiment's own type: the login hands its answer over as it stands.
using app::experiments::GameFunnelType;

class GameFunnelFactory {
 public:
  using Maker = std::function<std::shared_ptr<GameFactoryBase>()>;

  // The funnel created last; nullptr before any.
  static GameFunnelFactory* Instance() { return instance_.get(); }

  virtual ~GameFunnelFactory() = default;
  virtual std::shared_ptr<GameFactoryBase> GetGame() = 0;
  virtual std::shared_ptr<GameFactoryBase> GetPracticeGame() = 0;
  virtual std::shared_ptr<GameFactoryBase> GetTutorial() = 0;

  // The tutorial subsystem's factories: `variant` for the variant funnels' forms.
  static void RegisterPracticeGame(bool variant, Maker maker);
  static void RegisterTutorial(bool variant, Maker maker);
  // Forgets the makers and the installed funnel: the shutdown runs it before the services go.
  static void UnregisterAll();
  static void ResetForTests() { UnregisterAll(); }

  // Makes `funnel` the Instance().
  static GameFunnelFactory& Install(std::unique_ptr<GameFunnelFactory> funnel);

 protected:
  GameFunnelFactory() = default;
  static std::shared_ptr<GameFactoryBase> Make(const Maker& maker, std::string_view funnel,
                                               std::string_view operation);
  static const Maker& PracticeGame(bool variant);
  static const Maker& Tutorial(bool variant);

 private:
  inline static std::unique_ptr<GameFunnelFactory> instance_;
};

class DefaultGameFunnel final : public GameFunnelFactory {
 public:
  std::shared_ptr<GameFactoryBase> GetGame() override;
  std::shared_ptr<GameFactoryBase> GetPracticeGame() override;
  std::shared_ptr<GameFactoryBase> GetTutorial() override;
};

// The two variant funnels differ only in the type that chose them.
class VariantGameFunnel : public GameFunnelFactory {
 public:
  std::shared_ptr<GameFactoryBase> GetGame() override;
  std::shared_ptr<GameFactoryBase> GetPracticeGame() override;
  std::shared_ptr<GameFactoryBase> GetTutorial() override;

 protected:
  explicit VariantGameFunnel(std::string_view name) : name_(name) {}

 private:
  std::string_view name_;
};

class VariantBGameFunnel final : public VariantGameFunnel {
 public:
  VariantBGameFunnel() : VariantGameFunnel("VariantBGameFunnel") {}
};

class VariantCGameFunnel final : public VariantGameFunnel {
 public:
  VariantCGameFunnel() : VariantGameFunnel("VariantCGameFunnel") {}
};

class GameFunnelSelector {
 public:
  static GameFunnelSelector& Instance();
  static void ResetForTests();

  GameFunnelType GetGameFunnelType() const { return gameFunnelType_; }
  void SetGameFunnelType(GameFunnelType type) { gameFunnelType_ = type; }
  void SetGameFunnel(GameFunnelType type);

 private:
  GameFunnelType gameFunnelType_ = GameFunnelType::Default;
};

}  // namespace kavrik::game::factories
