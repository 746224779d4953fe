// WebGLSyncFileWrapper: the browser build's call that flushes its files to the page's database.
// This client has no browser build: the call writes an error to the engine's console and answers
// "Invalid Platform" at once. Main thread.
#pragma once

#include <string>

#include "platform/tasks/task.h"

namespace kavrik::core {

class WebGLSyncFileWrapper {
 public:
  static constexpr const char* kInvalidPlatform = "Invalid Platform";

  static platform::Task<std::string> SyncFilesWithDb();
};

}  // namespace kavrik::core
