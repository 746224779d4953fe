// EmptyFileSystemSyncer: the file-system syncer of platforms whose writes need no extra flush
// step; Sync does nothing. Stateless; any thread.
#pragma once

#include "app/prefs/i_file_system_syncer.h"

namespace kavrik::app::reporting {

class EmptyFileSystemSyncer final : public prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

}  // namespace kavrik::app::reporting
