// Path helpers shared by the file systems.
//
// CombinePath appends `b` to `a` with one "/" between, as the platform combines paths: a rooted
// `b` replaces `a`, an empty side gives the other.
// ThrowFileError turns a POSIX error of an operation on `path` into the platform's error kind
// (io_exceptions.h), keeping the errno: a missing file is FileNotFoundException when its
// directory exists and DirectoryNotFoundException otherwise (always the latter for directory
// operations); EACCES, EPERM, EROFS and EISDIR are UnauthorizedAccessException; the rest are
// IOException "<strerror> : '<path>'".
//
// Pure functions (ThrowFileError looks at the file system); any thread.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::core {

std::string CombinePath(std::string_view a, std::string_view b);

enum class PathKind { File, Directory };

[[noreturn]] void ThrowFileError(int error, const std::string& path, PathKind kind = PathKind::File);

}  // namespace kavrik::core
