/*
 * Checks how release information is gathered from package classes and how versions are parsed,
 * ordered and printed. Modules announced to DefaultTypeLocator name the classes, TypeRegistry
 * supplies their version constants, and VdkReleaseInfo::GetInfo combines both into a sorted
 * package list and one overall version. Both registries are shared by the tests, so the fixture
 * empties what it filled. The last tests need no fixture, since they use only values and fixed
 * tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/container/type_locator.h"
#include "core/package_data_manager.h"
#include "core/package_info.h"
#include "core/release_info.h"
#include "core/util/type_registry.h"
#include "core/version.h"

namespace kavrik::core {
namespace {

class RegistrationReleaseInfoTest : public ::testing::Test {
 protected:
  // Clearing before the test as well as after it drops modules that other code in the same process
  // may have added.
  void SetUp() override { DefaultTypeLocator::ClearModules(); }
  void TearDown() override {
    DefaultTypeLocator::ClearModules();
    for (const std::string& name : registered_) TypeRegistry::Instance().Unregister(name);
  }

  // A PackageInfo class with the given constants, exported by `moduleName`.
  void AddPackage(const std::string& moduleName, const std::string& className,
                  const std::string& packageVersion, const std::string& releaseVersion) {
    // The getters capture the version strings by copy, because they run after this helper has
    // returned.
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterProperty<std::string>(className, "PackageVersion",
                                           [packageVersion] { return packageVersion; });
    registry.RegisterProperty<std::string>(className, "ReleaseVersion",
                                           [releaseVersion] { return releaseVersion; });
    // Clearing the locator does not unregister properties, so the name is kept for TearDown.
    registered_.push_back(className);
    DefaultTypeLocator::AddModule(moduleName, [className] {
      return std::vector<LocatedType>{{className, std::nullopt}};
    });
  }

  std::vector<std::string> registered_;
};

TEST_F(RegistrationReleaseInfoTest, WithoutKitModulesTheFallbackVersionServes) {
  DefaultTypeLocator::AddModule("Game.Module", [] { return std::vector<LocatedType>{}; });
  ReleaseInfo info = VdkReleaseInfo::GetInfo();
  EXPECT_TRUE(info.Packages().empty());
  // A module without types contributes nothing, which leaves the fallback version as the result.
  EXPECT_EQ(info.VdkVersion(), Version(2022, 6, 1));
  EXPECT_EQ(info.VersionStatString(), "2022-6-1");
  EXPECT_EQ(info.PackageStatString(), "");
}

TEST_F(RegistrationReleaseInfoTest, CollectsTheCoreLibrarysOwnPackages) {
  RegisterPackageModules();
  RegisterPackageModules();  // a second call adds nothing
  ReleaseInfo info = VdkReleaseInfo::GetInfo();
  EXPECT_EQ(info.PackageStatString(), "CO-1.1.2;EH-1.0.3;PL-0.14.1");
  EXPECT_EQ(info.VdkVersion(), VdkReleaseInfo::CurrentVdkVersion);  // release labels are no versions
}

TEST_F(RegistrationReleaseInfoTest, FindsPackagesByRuleByKeyTableAndInOtherModules) {
  // Here the class name repeats the middle part of the module name, while the VTrack module below
  // has an extra Tracking part and Game.Bundle shares nothing with its class.
  AddPackage("Varlo.CSharp.Identity.Source", "Varlo.Identity.PackageInfo", "3.2.1", "2023.2.0");
  AddPackage("Varlo.CSharp.Tracking.VTrack.Source", "Varlo.VTrack.PackageInfo", "5.0", "2023.1.4");
  AddPackage("Game.Bundle", "Varlo.Vexp.PackageInfo", "1.4.2", "VDK-2023-R1-CS");
  AddPackage("Engine.Bundle", "Varlo.Compliance.PackageInfo", "9.9.9", "2099.1.1");  // filtered out
  // The package version does not parse, so no package entry appears, yet the release version still
  // counts. The candidates are 2023.2.0, 2023.1.4 and 2024.1.0, and the highest wins; the label
  // VDK-2023-R1-CS is no version, and the filtered 2099.1.1 would have won had it been read.
  AddPackage("Varlo.CSharp.Broken.Source", "Varlo.Broken.PackageInfo", "one.two", "2024.1.0");
  ReleaseInfo info = VdkReleaseInfo::GetInfo();
  EXPECT_EQ(info.PackageStatString(), "ID-3.2.1;TR-5.0;VX-1.4.2");
  EXPECT_EQ(info.VdkVersion(), Version(2024, 1, 0));
  EXPECT_EQ(info.VersionStatString(), "2024-1-0");
}

TEST(RegistrationReleaseInfoValueTest, PackageStatStringSortsById) {
  ReleaseInfo info;
  EXPECT_EQ(info.VersionStatString(), "");
  // Added in reverse order, so both the text and Packages() show that sorting by id takes place.
  info.AddPackage(PackageVersionIdentifier(Version(2, 0), "BZ"));
  info.AddPackage(PackageVersionIdentifier(Version(1, 0, 3), "AC"));
  EXPECT_EQ(info.PackageStatString(), "AC-1.0.3;BZ-2.0");
  EXPECT_EQ(info.Packages().front().Id(), "AC");
}

TEST(RegistrationPackageDataManagerTest, Tables) {
  EXPECT_EQ(PackageDataManager::GetPackageId("Varlo.Core.PackageInfo"), "CO");
  EXPECT_EQ(PackageDataManager::GetPackageId("Varlo.Nothing.PackageInfo"), std::nullopt);
  EXPECT_EQ(PackageDataManager::GetClassNameForAssemblyKey("Ads.Engine"), "Varlo.Ads.VADE.PackageInfo");
  EXPECT_EQ(PackageDataManager::AssemblyPrefixFilter().size(), 6u);
  std::vector<std::string> ids;
  for (const auto& [name, id] : PackageDataManager::GetPackageNamesAndIds()) {
    EXPECT_EQ(id.size(), 2u) << name;
    ids.push_back(id);
  }
  // adjacent_find compares neighbours only, so equal ids must first be brought together by
  // sorting.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are unique";
}

TEST(RegistrationVersionTest, ParseAndPrint) {
  struct Case {
    const char* text;
    std::optional<Version> version;
  };
  // Two to four non-negative numbers are accepted. Signs, blanks, empty parts and numbers beyond
  // the 32-bit range give nullopt, not an exception.
  const Case cases[] = {
      {"1.1.2", Version(1, 1, 2)}, {"12.0", Version(12, 0)},    {"1.2.3.4", Version(1, 2, 3, 4)},
      {"7", std::nullopt},         {"1.2.3.4.5", std::nullopt}, {"VDK-2022-R6-CS", std::nullopt},
      {"1.-2", std::nullopt},      {"1. 2", std::nullopt},      {"99999999999.0", std::nullopt},
      {"", std::nullopt},          {"1..2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Version::TryParse(c.text), c.version);
    if (c.version) {
      EXPECT_EQ(c.version->ToString(), c.text);
    }
  }
  // A missing part sorts below an explicit zero, so 1.2 comes before 1.2.0.
  EXPECT_LT(Version(1, 2), Version(1, 2, 0));
  // Parts compare as numbers: 6 is less than 10, although as text "10" would come first.
  EXPECT_LT(Version(2022, 6, 1), Version(2022, 10));
}

}  // namespace
}  // namespace kavrik::core
