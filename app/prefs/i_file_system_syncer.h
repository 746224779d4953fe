// IFileSystemSyncer: makes files just written durable on platforms that need an extra step after
// the write (BinaryPrefs calls it after loading and after each save). Main thread.
#pragma once

namespace kavrik::app::prefs {

class IFileSystemSyncer {
 public:
  virtual ~IFileSystemSyncer() = default;
  virtual void Sync() = 0;
};

}  // namespace kavrik::app::prefs
