// The include graph of the source tree: no library folder includes a header of the composition
// root, and the composition root is the only folder that includes every library folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kavrik::client {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = KAVRIK_SOURCE_DIR;
// Libraries the composition root links but has nothing to hand yet, with the reason.
const std::map<std::string, std::string> kNotYetWired = {
    {"ads", "the ads engine is started by the game's ad manager, which is not in this build"}};
const std::vector<std::string> kLibraries = {"platform", "core",     "app",   "net",  "game",
                                             "views",    "kit",      "login", "meta", "tutorial",
                                             "services", "payments", "ads"};

// The top folders each source file of `folder` includes ("app" for "app/startup/x.h").
std::map<fs::path, std::set<std::string>> IncludedFolders(const std::string& folder) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z_]+)/)re");
  std::map<fs::path, std::set<std::string>> found;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream file(entry.path());
    std::set<std::string>& folders = found[entry.path()];
    std::smatch match;
    for (std::string line; std::getline(file, line);) {
      if (std::regex_search(line, match, include)) folders.insert(match[1]);
    }
  }
  return found;
}

std::vector<std::string> PresentLibraries() {
  std::vector<std::string> present;
  for (const auto& library : kLibraries)
    if (fs::exists(kRoot / library / "CMakeLists.txt")) present.push_back(library);
  return present;
}

TEST(IncludeGraph, NoLibraryIncludesTheCompositionRoot) {
  for (const auto& library : PresentLibraries()) {
    for (const auto& [file, folders] : IncludedFolders(library)) {
      SCOPED_TRACE(file.string());
      EXPECT_FALSE(folders.contains("client"));
    }
  }
}

TEST(IncludeGraph, OnlyTheCompositionRootIncludesEveryLibrary) {
  const auto present = PresentLibraries();
  const auto reaches = [&](const std::string& folder) {
    std::set<std::string> all;
    for (const auto& [file, folders] : IncludedFolders(folder)) all.insert(folders.begin(), folders.end());
    all.insert(folder);
    return all;
  };
  const auto root = reaches("client");
  for (const auto& library : present) {
    SCOPED_TRACE(library);
    EXPECT_EQ(root.contains(library), !kNotYetWired.contains(library));
    const auto own = reaches(library);
    EXPECT_FALSE(std::all_of(present.begin(), present.end(),
                             [&](const std::string& other) { return own.contains(other); }));
  }
}

}  // namespace
}  // namespace kavrik::client
