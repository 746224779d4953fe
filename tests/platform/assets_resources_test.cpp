// Packaged resources loaded by name, at once: text resources, singleton templates and sprite assets.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "assets_test_fixture.h"
#include "platform/assets/prefab.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace kavrik::platform {
namespace {

// The fixture base resets Resources before and after each test, so names registered in one test
// are unknown in the next. The store is a singleton shared by the whole test process, which is why
// the accessor is static and holds nothing itself. Each test registers an entry, then loads it
// back with no frame stepped in between.
class ResourcesTest : public AssetsFixture {
 protected:
  static Resources& resources() { return Resources::Instance(); }
};

TEST_F(ResourcesTest, TextResourcesLoadByNameAndAMissingOneIsNothing) {
  resources().RegisterText("BuildConfig", R"({"BuildVersion":"1.2.3","BuildNumber":"42"})");
  EXPECT_EQ(resources().LoadText("BuildConfig"), R"({"BuildVersion":"1.2.3","BuildNumber":"42"})");
  // Names are matched with case, so "buildconfig" finds nothing although "BuildConfig" is
  // registered.
  EXPECT_EQ(resources().LoadText("buildconfig"), std::nullopt);
  EXPECT_EQ(resources().LoadText("Missing"), std::nullopt);
  // A name belongs to one kind of resource: the text entry is not found as a prefab.
  EXPECT_EQ(resources().LoadPrefab("BuildConfig"), std::nullopt);

  // Registering the same name again replaces the text, and the empty console below shows that this
  // draws no warning.
  resources().RegisterText("BuildConfig", "{}");
  EXPECT_EQ(resources().LoadText("BuildConfig"), "{}");
  EXPECT_EQ(ConsoleText(), "");
}

TEST_F(ResourcesTest, SpriteAssetsLoadByNameAndANullOneLeavesTheNameAsItWas) {
  const auto icons = std::make_shared<const SpriteAtlas>(std::make_shared<Texture2D>(4, 4));
  resources().RegisterSpriteAsset("kavrik_sprite_assets", icons);
  EXPECT_EQ(resources().LoadSpriteAsset("kavrik_sprite_assets"), icons);
  EXPECT_EQ(resources().LoadSpriteAsset("other"), nullptr);
  EXPECT_EQ(resources().LoadText("kavrik_sprite_assets"), std::nullopt) << "each kind by itself";
  // A null asset is ignored instead of erasing the entry, so the earlier atlas is still found.
  // Only the reset below removes it.
  resources().RegisterSpriteAsset("kavrik_sprite_assets", nullptr);
  EXPECT_EQ(resources().LoadSpriteAsset("kavrik_sprite_assets"), icons);
  resources().ResetForTests();
  EXPECT_EQ(resources().LoadSpriteAsset("kavrik_sprite_assets"), nullptr);
}

TEST_F(ResourcesTest, ASingletonTemplateInstantiatesAtOnce) {
  resources().RegisterPrefab("CanvasFactory", [](SceneObject& root) {
    root.AddComponent<Counter>(1);
    CreateChild(root, "Template").SetActive(false);
  });
  const std::optional<Prefab> prefab = resources().LoadPrefab("CanvasFactory");
  ASSERT_TRUE(prefab.has_value());
  EXPECT_EQ(prefab->Name(), "CanvasFactory");
  EXPECT_EQ(resources().LoadPrefab("ViewLoader"), std::nullopt);

  SceneObject* first = prefab->Instantiate();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine().Find("CanvasFactory"), first);
  // Awake has run by the time Instantiate returns, without an engine step. The child count of 1
  // proves that "Template" was attached before the hook ran.
  EXPECT_TRUE(first->GetComponent<Counter>()->awoke);
  EXPECT_EQ(first->GetComponent<Counter>()->awakeChildCount, 1);
  EXPECT_FALSE(first->GetTransform().GetChild(0)->GetSceneObject().ActiveSelf());

  // Each instantiation is a new tree; the holder used to build it is gone.
  SceneObject* second = prefab->Instantiate();
  EXPECT_NE(second, first);
  // Two trees of two objects each, root and "Template", make 4.
  EXPECT_EQ(engine().SceneObjectCount(), 4u);
}

TEST_F(ResourcesTest, AnEmptyPrefabMakesNothing) {
  EXPECT_EQ(Prefab().Instantiate(), nullptr);
  // A null builder counts as empty just like a default prefab, but here the name is known and
  // appears in the error.
  EXPECT_EQ(Prefab("Nothing", nullptr).Instantiate(), nullptr);
  EXPECT_EQ(engine().SceneObjectCount(), 0u);
  EXPECT_NE(ConsoleText().find("Error: Prefab::Instantiate: the prefab \"Nothing\" is empty"),
            std::string::npos);
}

}  // namespace
}  // namespace kavrik::platform
