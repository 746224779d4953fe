// After the real start-up, every effect component the client plays is on at least one of the
// prefabs start-up registered, found by instantiating each through the asset loader.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "meta/effects/jackpot_effects.h"
#include "meta/effects/scene_effects.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/scene_object.h"
#include "tests/client/client_fixture.h"

namespace kavrik::client {
namespace {

using testing::ClientStartUp;

// The true argument includes inactive objects, so an effect that stays hidden until it is played
// is found as well.
template <typename T>
bool Carries(const platform::SceneObject& root) {
  return root.GetComponentInChildren<T>(true) != nullptr;
}

TEST_F(ClientStartUp, EveryPlayedEffectIsOnAPrefabThatStartUpRegistered) {
  Start();
  auto& assets = platform::AssetLoader::Instance();
  // Prefabs are registered while the client steps, so the keys are read only once "Table" is
  // there, which the PotLimit check below also needs.
  ASSERT_TRUE(StepUntil([&] { return assets.IsRegistered(platform::AssetReference("Table")); }));
  const std::map<std::string, std::function<bool(const platform::SceneObject&)>> effects = {
      {"CardsTrump", Carries<meta::CardsTrump>},
      {"PotLimit", Carries<meta::PotLimit>},
      {"JackpotShake", Carries<meta::JackpotShake>},
      {"WinChips", Carries<meta::WinChips>},
  };
  std::map<std::string, std::vector<std::string>> carriers;
  for (const std::string& key : assets.PrefabKeys()) {
    auto task = assets.InstantiateAsync(platform::AssetReference(key));
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); })) << key;
    // A prefab that cannot be instantiated is skipped with its exception marked as observed; the
    // test fails only if an effect is then found on no other prefab.
    if (!task.IsCompletedSuccessfully()) {
      task.MarkExceptionObserved();
      continue;
    }
    platform::SceneObject* instance = task.Result().Get();
    if (instance == nullptr) continue;
    for (const auto& [name, carries] : effects)
      if (carries(*instance)) carriers[name].push_back(key);
    // Each instance is released before the next key is loaded, so only its key is kept.
    assets.ReleaseInstance(*instance);
  }
  for (const auto& [name, carries] : effects) {
    SCOPED_TRACE(name);
    // Indexing the map creates an empty list for an effect that was never found, which fails here
    // under its name.
    EXPECT_FALSE(carriers[name].empty()) << "no registered prefab carries it";
  }
  // These two compare the whole list, so a second prefab carrying the effect fails as well as a
  // missing one.
  EXPECT_EQ(carriers["PotLimit"], std::vector<std::string>{"Table"});
  EXPECT_EQ(carriers["WinChips"], std::vector<std::string>{"Jackpot"});
}

}  // namespace
}  // namespace kavrik::client
