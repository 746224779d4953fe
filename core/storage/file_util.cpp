/*
 * Passes whole-file calls to a temporary FileSystem and walks folder trees depth first, turning
 * exceptions from the walk into a failed Result.
 */
#include "core/storage/file_util.h"

#include <algorithm>

#include "core/storage/file_system.h"

namespace kavrik::core {

namespace {

constexpr std::string_view kRecurseFailed = "Could not recurse files.";

Result<> Recurse(IFileSystemDirectory& directory, const std::string& folderPath,
                 const std::shared_ptr<const Regex>& pattern,
                 const std::function<void(const std::string&)>& action) {
  // Both listings are taken before the action runs on this folder's files, so files or folders it
  // adds here do not join the pass over this folder.
  const std::vector<std::string> files = directory.GetFiles(folderPath);
  const std::vector<std::string> folders = directory.GetDirectories(folderPath);
  for (const std::string& file : files) {
    // The pattern sees the path as listed, before backslashes are replaced.
    if (pattern && !pattern->IsMatch(file)) continue;
    std::string slashed = file;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    action(slashed);
  }
  for (const std::string& folder : folders) {
    Result<> result = Recurse(directory, folder, pattern, action);
    if (!result.IsSuccessful()) return result;
  }
  return Result<>::Success();
}

}  // namespace

Bytes FileUtil::ReadAllBytes(const std::string& path) { return FileSystem().File().ReadAllBytes(path); }

void FileUtil::WriteAllBytes(const std::string& path, const Bytes& bytes) {
  FileSystem().File().WriteAllBytes(path, bytes);
}

Result<> FileUtil::RecurseFiles(const std::string& folderPath, const std::shared_ptr<const Regex>& pattern,
                                const std::function<void(const std::string&)>& action) {
  // Covers the listings, the pattern and the action alike. Files handled before the throw stay
  // handled; nothing is rolled back.
  try {
    FileSystem fileSystem;
    return Recurse(fileSystem.Directory(), folderPath, pattern, action);
  } catch (...) {
    return Result<>::Error(AnyValue::From(std::string(kRecurseFailed)), std::string(kRecurseFailed), nullptr,
                           std::current_exception());
  }
}

}  // namespace kavrik::core
