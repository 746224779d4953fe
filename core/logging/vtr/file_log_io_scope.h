// FileLogIoScope: marks the calling thread as busy with the file logger's own file work (a flush,
// a write, a read-back, a pruning pass) while it lives.
//
// That work reports its failures on the engine console, and with engine log capture on the console
// feeds those reports back into the logger on the same thread. Such an entry is buffered like any
// other, but must not start a synchronous flush there: that flush would wait for the locks this
// thread already holds. IsActive() tells the logger so. Thread-local; nestable.
#pragma once

namespace kavrik::core::logging::vtr {

class FileLogIoScope {
 public:
  FileLogIoScope() { ++Depth(); }
  ~FileLogIoScope() { --Depth(); }
  FileLogIoScope(const FileLogIoScope&) = delete;
  FileLogIoScope& operator=(const FileLogIoScope&) = delete;

  static bool IsActive() { return Depth() > 0; }

 private:
  static int& Depth() {
    thread_local int depth = 0;
    return depth;
  }
};

}  // namespace kavrik::core::logging::vtr
