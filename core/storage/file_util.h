// FileUtil: whole-file helpers over the real file system, and a recursive walk of a folder.
//
// ReadAllBytes and WriteAllBytes behave as FileSystem's (errors, profiler reports).
// RecurseFiles(folderPath, pattern, action) calls `action` for every file under `folderPath`
// whose path matches `pattern` (every file when it is null) — the files of a folder first, in
// listing order, then each subfolder in turn — with every backslash of the path made a slash.
// It stops at the first failed result of a subfolder and returns it; any error on the way gives
// the failure "Could not recurse files." carrying the exception. Any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/result/result.h"
#include "core/storage/i_file_system.h"
#include "core/text/regex.h"

namespace kavrik::core {

class FileUtil {
 public:
  static Bytes ReadAllBytes(const std::string& path);
  static void WriteAllBytes(const std::string& path, const Bytes& bytes);
  static Result<> RecurseFiles(const std::string& folderPath, const std::shared_ptr<const Regex>& pattern,
                               const std::function<void(const std::string&)>& action);
};

}  // namespace kavrik::core
