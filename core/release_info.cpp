/*
 * Sorts the loaded modules into kit and other ones, then feeds the PackageInfo classes they export
 * to a Collector, which reads the versions and builds the ReleaseInfo. Kit modules have to be
 * handled first, because the table pass over the other modules skips the classes the Collector has
 * already processed. The two stat strings are made later from the finished value.
 */
#include "core/release_info.h"

#include <algorithm>
#include <functional>

#include "core/container/type_locator.h"
#include "core/package_data_manager.h"
#include "core/text/format.h"
#include "core/util/type_registry.h"

namespace kavrik::core {

namespace {

using Module = DefaultTypeLocator::Module;

bool Exports(const Module& module, std::string_view className) {
  if (!module.exportedTypes) return false;
  try {
    for (const LocatedType& type : module.exportedTypes()) {
      if (type.name == className) return true;
    }
  } catch (...) {
    // A module whose types cannot be listed contributes nothing.
  }
  return false;
}

std::optional<Version> ReadVersion(std::string_view className, std::string_view field) {
  const auto text = TypeRegistry::Instance().TryGetProperty<std::string>(className, field);
  return text ? Version::TryParse(*text) : std::nullopt;
}

// Collects the package infos of the classes found, each class once.
class Collector {
 public:
  bool Processed(const std::string& className) const { return processed_.contains(className); }

  // The class is marked before its versions are read, so one without a usable version still counts
  // as processed. The two versions are independent: a release label that does not parse does not
  // keep the package out of the list.
  void Add(const std::string& className) {
    processed_.insert(className);
    if (const auto release = ReadVersion(className, "ReleaseVersion")) kitVersions_.insert(*release);
    if (const auto version = ReadVersion(className, "PackageVersion")) {
      info_.AddPackage(
          PackageVersionIdentifier(*version, PackageDataManager::GetPackageId(className).value_or("")));
    }
  }

  ReleaseInfo Finish() {
    // The set is sorted ascending, so its last element is the highest version. If no release text
    // parsed, as with labels like "VDK-2022-R5-CS", the set is empty and the constant is used.
    info_.SetVdkVersion(kitVersions_.empty() ? VdkReleaseInfo::CurrentVdkVersion : *kitVersions_.rbegin());
    // Moves the result out, so the collector is spent after this call.
    return std::move(info_);
  }

 private:
  std::set<std::string> processed_;
  std::set<Version> kitVersions_;
  ReleaseInfo info_;
};

bool IsFiltered(std::string_view name) {
  const auto prefixes = PackageDataManager::AssemblyPrefixFilter();
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [name](std::string_view prefix) { return name.starts_with(prefix); });
}

bool IsKitModule(std::string_view name) {
  // The length test stops the prefix and suffix from sharing a dot. "Varlo.CSharp.Source" has 19
  // characters and passes both tests below, yet 13 plus 7 need 20, and AddKitModule would then cut
  // more than is left.
  return name.size() >= VdkReleaseInfo::VdkAssemblyPrefix.size() + VdkReleaseInfo::VdkAssemblySuffix.size() &&
         name.starts_with(VdkReleaseInfo::VdkAssemblyPrefix) &&
         name.ends_with(VdkReleaseInfo::VdkAssemblySuffix);
}

void AddKitModule(const Module& module, Collector& collector) {
  std::string_view key = module.name;
  key.remove_prefix(VdkReleaseInfo::VdkAssemblyPrefix.size());
  key.remove_suffix(VdkReleaseInfo::VdkAssemblySuffix.size());
  const std::string byRule = "Varlo." + std::string(key) + ".PackageInfo";
  // The class named by the rule wins; the exception table is consulted only when the module does
  // not export that class.
  if (Exports(module, byRule)) {
    collector.Add(byRule);
  } else if (const auto mapped = PackageDataManager::GetClassNameForAssemblyKey(key);
             mapped && Exports(module, *mapped)) {
    collector.Add(*mapped);
  }
}

}  // namespace

std::string ReleaseInfo::VersionStatString() const {
  if (!vdkVersion_) return {};
  // 2022.6.1 becomes "2022-6-1".
  return Format("{0}-{1}-{2}", vdkVersion_->Major(), vdkVersion_->Minor(), vdkVersion_->Build());
}

std::string ReleaseInfo::PackageStatString() {
  // A stable sort keeps packages with equal ids, such as several empty ones, in the order they
  // were added.
  std::stable_sort(
      packages_.begin(), packages_.end(),
      [](const PackageVersionIdentifier& a, const PackageVersionIdentifier& b) { return a.Id() < b.Id(); });
  std::string text;
  for (const PackageVersionIdentifier& package : packages_) {
    if (!text.empty()) text += ';';
    text += Format("{0}-{1}", package.Id(), package.Version().ToString());
  }
  return text;
}

ReleaseInfo VdkReleaseInfo::GetInfo() {
  std::vector<Module> kitModules;
  std::vector<Module> otherModules;
  for (Module& module : DefaultTypeLocator::LoadedModules()) {
    // Filtering comes first, so an excluded module is never asked for its types.
    if (IsFiltered(module.name)) continue;
    (IsKitModule(module.name) ? kitModules : otherModules).push_back(std::move(module));
  }
  Collector collector;
  for (const Module& module : kitModules) AddKitModule(module, collector);
  for (const auto& [className, id] : PackageDataManager::GetPackageNamesAndIds()) {
    if (collector.Processed(className)) continue;
    for (const Module& module : otherModules) {
      if (Exports(module, className)) collector.Add(className);
    }
  }
  return collector.Finish();
}

}  // namespace kavrik::core
