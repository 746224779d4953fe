// FileJobStorageBase: the file work of FileJobStorage<TJob>, on serialized lines.
//
// One text file per batch unit, "<path>/<fileName><id>.txt", one serialized job per line, each
// line ended by a line feed and handed to the system in one write, so that a kill at any moment
// leaves each job either whole or absent: a line without its line feed (the tail of a cut write)
// is never loaded and is dropped with a log line. Batch ids run 0..MaxConcurrentBatches and wrap.
//
// Restart: the old files are read and moved aside under the writer lock, batch file 0 is opened,
// and the loaded lines are handed out with no lock held. Each loaded file is moved aside to
// "<fileName>Reloaded<k>.txt" rather than deleted, so that a kill before the owner has stored the
// loaded jobs again loses none of them. The owner stores them from its OnJobLoaded handler; a
// main-thread step queued after the last loaded job then has the input/output thread flush the
// current batch to disk and delete the moved files. A load that finds moved files (a restart cut
// short) delivers a line of them only when no batch file already holds the same line, so an
// interrupted restart leaves no second copy of a job.
//
// Init, Store, BeginBatch and EndBatch run on the owner's thread and only post work; every file
// operation runs on the single input/output dispatcher, in posting order, under the writer lock of
// the job type. Loaded lines go to the owner's loader on the input/output thread; events are
// raised by the owner through the main-thread dispatcher. Disk full (ENOSPC, EDQUOT, or the
// platform's codes 0x27/0x70) disables writes for the batch, removes the partly written file and
// tells the owner on the main thread.
//
// Ownership: the owner holds it by shared_ptr; posted work holds it too, so it lives until the
// input/output thread is done with it. Dispose waits for the writes already accepted.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/storage/batcher_settings.h"
#include "core/storage/i_file_system.h"
#include "core/threading/single_thread_dispatcher.h"
#include "core/threading/thread_dispatcher_base.h"

namespace kavrik::core {

// The log source of file job storages.
class FileJobStorageLog {};

class FileJobStorageBase;

// Class-wide values of one job type: the instance registry and the writer lock.
struct FileJobStorageStatics {
  std::mutex lockObj;
  std::mutex lockWriterObj;
  std::map<std::string, std::weak_ptr<FileJobStorageBase>> instances;
};

class FileJobStorageBase : public std::enable_shared_from_this<FileJobStorageBase> {
 public:
  // Deserializes and posts one loaded line; what it throws is logged and the next line follows.
  using LineLoader = std::function<void(FileJobStorageBase& storage, const std::string& data,
                                        const std::string& additional)>;
  // Serializes the job of one write (on the input/output thread).
  using Serialize = std::function<std::string()>;
  // Raises OnInsufficientJobStorage for the job of one write (on the main thread).
  using Insufficient = std::function<void()>;

  struct Options {
    std::shared_ptr<threading::ThreadDispatcherBase> mainThreadDispatcher;
    std::string jobPath;
    std::string path;  // the caller's directory; jobPath is appended
    std::string fileName;
    std::shared_ptr<threading::SingleThreadDispatcher> ioDispatcher;
    std::shared_ptr<BatcherSettings> batcherSettings;
    std::shared_ptr<IFileSystem> fileSystem;
  };

  // Null when a precondition fails (the storage stays unconfigured).
  static std::shared_ptr<FileJobStorageBase> Create(Options options, FileJobStorageStatics& statics,
                                                    LineLoader loader);
  FileJobStorageBase(Options options, FileJobStorageStatics& statics, LineLoader loader);
  ~FileJobStorageBase();

  void Init();
  // The "initialized && !disposed" check that Store needs the caller to have passed.
  bool CheckCanStore() const;
  void Store(Serialize serialize, Insufficient insufficient);
  std::int32_t BeginBatch();
  void EndBatch(std::int32_t batchId);
  bool IsDisposed() const { return disposed_; }
  std::int32_t QueuedCount() const { return queued_; }
  const std::string& Path() const { return path_; }
  void Dispose(bool disposing);
  // Runs on the main-thread dispatcher.
  void PostToMain(std::function<void()> action);

 private:
  void Register();
  std::string BatchFile(std::int32_t id) const;
  std::string BatchName(std::int32_t id) const;
  struct OldFiles {
    std::vector<std::pair<std::string, std::string>> files;  // path and text, in load order
    bool interrupted = false;                                // moved-aside files were found
  };
  void LoadOldJobs();
  OldFiles ReadOldFiles();
  std::optional<std::string> ReadFile(const std::string& file);
  bool IsHeld(const std::string& file) const;
  void LoadLines(const std::string& file, const std::string& text, std::multiset<std::string>* restored);
  bool Deliver(const std::string& file, const std::string& line, std::multiset<std::string>* restored);
  void Hold(const std::string& file);
  void ReleaseHeldWhenRestored();
  void DeleteHeld();
  void WithWriterLock(const std::function<void()>& work);
  void Write(const Serialize& serialize, const Insufficient& insufficient);
  void WriteLocked(const Serialize& serialize, const Insufficient& insufficient);
  void SwitchTo(std::int32_t id);
  void Open(std::int32_t id);
  void OpenLocked(std::int32_t id);
  void Delete(std::int32_t id);
  void CloseCurrent();
  void CloseOnDispose();
  void OutputFailure(const std::exception_ptr& error, const std::string& text,
                     const Insufficient& insufficient);
  void Post(std::function<void(FileJobStorageBase&)> work);

  std::shared_ptr<threading::ThreadDispatcherBase> mainThreadDispatcher_;
  std::shared_ptr<threading::SingleThreadDispatcher> fileIODispatcher_;
  std::shared_ptr<BatcherSettings> batcherSettings_;
  std::shared_ptr<IFileSystem> fileSystem_;
  FileJobStorageStatics& statics_;
  LineLoader loader_;
  std::string jobPath_;
  std::string path_;
  std::string fileName_;
  std::unique_ptr<IFileStreamWrapper> currentFileStream_;
  bool disableCallsForBatch_ = true;
  std::atomic<std::int32_t> queued_{0};
  std::atomic<bool> disposed_{false};
  std::atomic<bool> disposeBegun_{false};
  bool initialized_ = false;
  std::atomic<std::int32_t> currentBatchId_{0};
  std::atomic<bool> currentBatchEmpty_{true};
  // Loaded files moved aside until their jobs are stored again (input/output thread; Dispose
  // after that thread has stopped).
  std::vector<std::string> heldFiles_;
  // Main-thread steps decided under the writer lock, posted once it is released (input/output
  // thread).
  std::vector<std::function<void()>> outbox_;
  // Every loaded job has been handed to the owner, who has stored it again.
  std::atomic<bool> reloadDelivered_{false};
};

}  // namespace kavrik::core
