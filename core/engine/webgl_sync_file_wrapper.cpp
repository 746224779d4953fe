#include "core/engine/webgl_sync_file_wrapper.h"

#include "platform/engine/console.h"

namespace kavrik::core {

platform::Task<std::string> WebGLSyncFileWrapper::SyncFilesWithDb() {
  platform::Console::Instance().LogError(
      "This method should only be called on WebGL platform, and not on Engine Editor.");
  return platform::Task<std::string>::FromResult(std::string(kInvalidPlatform));
}

}  // namespace kavrik::core
