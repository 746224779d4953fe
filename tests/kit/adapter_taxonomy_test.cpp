// The adapters' taxonomy cannot be built from bare texts, keeps each level where it was named, and
// the package's track base cannot be made on its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "kit/metrics/analytics/adapter_taxonomy.h"

namespace kavrik::kit::analytics::adapters {
namespace {

static_assert(!std::is_constructible_v<Taxonomy, std::string, std::string>, "texts alone are refused");
static_assert(!std::is_default_constructible_v<Taxonomy>, "the marker is required");
static_assert(std::is_abstract_v<TrackSoxServiceBase>);
static_assert(static_cast<int>(ParamEnforcer::UseNamedParameters) == 0);

TEST(AdapterTaxonomyTest, EachLevelKeepsTheTextNamedForItAndTheRestStayAbsent) {
  Taxonomy taxonomy(ParamEnforcer::UseNamedParameters, "game", std::nullopt, "all", std::nullopt, "x");
  EXPECT_EQ(taxonomy.Kingdom, "game");
  EXPECT_EQ(taxonomy.Phylum, std::nullopt);
  EXPECT_EQ(taxonomy.Class, "all");
  EXPECT_EQ(taxonomy.Family, std::nullopt);
  EXPECT_EQ(taxonomy.Genus, "x");
  taxonomy.Phylum = "push";
  EXPECT_EQ(taxonomy.Phylum, "push");
}

}  // namespace
}  // namespace kavrik::kit::analytics::adapters
