// PackagedResources: the files shipped with the client in its "resources/" folder, and the text
// resources made from them.
//
// Find looks for a file in "resources/" beside the running executable and in its ancestors (so a
// build tree finds the copy its build places at its top, or the repository's own), then under the
// working directory. ReadSmallFile gives a file's bytes, or nothing when it is missing, unreadable
// or larger than the caller's bound: packaged files are small, and a huge one is not one of them.
//
// RegisterText makes a packaged file the text resource of a name, unless a resource of that name
// is registered already (one the platform or a test put there wins). It is true when the resource
// is there afterwards. A file that is not found registers nothing and logs nothing (the reader of
// the resource says what its absence means); a file found but unreadable or too large is one Error
// line naming it. The line goes to the kit's log (source kavrik::app::util::PackagedResources),
// because resources are read before the game log starts.
//
// Any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kavrik::app::util {

class PackagedResources {
 public:
  static constexpr std::string_view Folder = "resources";

  static std::optional<std::filesystem::path> Find(std::string_view fileName);
  static std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes);
  static bool RegisterText(std::string_view resourceName, std::string_view fileName, std::uintmax_t maxBytes);
};

}  // namespace kavrik::app::util
