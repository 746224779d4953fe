/*
 * Turns a shipped file into a named text resource: RegisterText asks Find for a path, reads the
 * file under a size bound and hands the text to the platform's resources. The file system queries
 * use the error_code overloads, so a missing or unreadable place gives an empty result instead of
 * an exception.
 */
#include "app/util/packaged_resources.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/logging/log.h"
#include "platform/assets/resources.h"

namespace kavrik::app::util {

namespace {

using Log = core::logging::Log<PackagedResources>;

// Folders above the executable's own that Find searches (build/<preset>/tests/<folder>).
constexpr int kSearchDepth = 4;

std::vector<std::filesystem::path> SearchFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // Depth runs from 0 to kSearchDepth inclusive, so at most five folders come from here: the
  // executable's own and four ancestors. If the link cannot be read, the loop is skipped and just
  // the working directory remains.
  for (int depth = 0; !error && depth <= kSearchDepth && !folder.empty(); ++depth) {
    folders.push_back(folder);
    if (folder == folder.root_path()) break;
    folder = folder.parent_path();
  }
  const std::filesystem::path workingFolder = std::filesystem::current_path(error);
  if (!error) folders.push_back(workingFolder);
  return folders;
}

}  // namespace

// The first match wins, so a copy nearer the executable hides one further up or under the working
// directory.
std::optional<std::filesystem::path> PackagedResources::Find(std::string_view fileName) {
  std::error_code error;
  for (const auto& candidate : SearchFolders()) {
    const std::filesystem::path file = candidate / Folder / fileName;
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> PackagedResources::ReadSmallFile(const std::filesystem::path& file,
                                                            std::uintmax_t maxBytes) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // The size is tested before the file is opened, so an oversized file is not loaded into memory;
  // a file of exactly maxBytes is accepted.
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) return std::nullopt;
  return text;
}

bool PackagedResources::RegisterText(std::string_view resourceName, std::string_view fileName,
                                     std::uintmax_t maxBytes) {
  platform::Resources& resources = platform::Resources::Instance();
  // Asked before the disk is touched, so a repeated call for a loaded name does no folder search.
  if (resources.LoadText(resourceName)) return true;
  const std::optional<std::filesystem::path> file = Find(fileName);
  if (!file) return false;
  std::optional<std::string> text = ReadSmallFile(*file, maxBytes);
  if (!text) {
    Log::Error(
        "Packaged resource file \"{0}\" cannot be read or is larger than {1} bytes; \"{2}\" is not loaded",
        file->string(), maxBytes, resourceName);
    return false;
  }
  resources.RegisterText(std::string(resourceName), std::move(*text));
  return true;
}

}  // namespace kavrik::app::util
