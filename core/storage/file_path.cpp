#include "core/storage/file_path.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/storage/io_exceptions.h"

namespace kavrik::core {

std::string CombinePath(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  if (a.empty() || b.front() == '/') return std::string(b);
  std::string combined(a);
  if (combined.back() != '/') combined += '/';
  combined += b;
  return combined;
}

namespace {

bool ParentDirectoryExists(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() || std::filesystem::is_directory(parent, ignored);
}

}  // namespace

void ThrowFileError(int error, const std::string& path, PathKind kind) {
  const std::error_code code(error, std::generic_category());
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      if (kind == PathKind::File && ParentDirectoryExists(path)) {
        throw FileNotFoundException("Could not find file '" + path + "'.", code);
      }
      throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.", code);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.", code);
    default: throw IOException(code.message() + " : '" + path + "'", code);
  }
}

}  // namespace kavrik::core
