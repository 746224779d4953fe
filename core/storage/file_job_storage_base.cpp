#include "core/storage/file_job_storage_base.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/storage/file_path.h"
#include "core/storage/file_system.h"
#include "core/storage/io_exceptions.h"
#include "core/storage/job_storage_lines.h"
#include "core/storage/storage_profiler.h"

namespace kavrik::core {

namespace {

using StorageLog = Log<FileJobStorageLog>;

bool IsAccessError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const DirectoryNotFoundException&) {
    return true;
  } catch (const UnauthorizedAccessException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// A missing error logs the message at Error; a missing directory or refused access logs the
// access message at Info; anything else logs the message at Error.
void Report(const std::exception_ptr& error, const std::string& message,
            const std::string& accessMessage = {}) {
  if (!error) {
    StorageLog::Error(message);
  } else if (IsAccessError(error)) {
    StorageLog::Info(error, accessMessage.empty() ? message : accessMessage);
  } else {
    StorageLog::Error(error, message);
  }
}

std::uint64_t ProfiledSize(const std::string& text) { return 2 * static_cast<std::uint64_t>(text.size()); }

}  // namespace

std::shared_ptr<FileJobStorageBase> FileJobStorageBase::Create(Options options,
                                                               FileJobStorageStatics& statics,
                                                               LineLoader loader) {
  const bool valid = Preconditions::NotNull(options.mainThreadDispatcher, "mainThreadDispatcher") &&
                     Preconditions::True(!options.path.empty(), "!string.IsNullOrEmpty(path)") &&
                     Preconditions::True(!options.fileName.empty(), "!string.IsNullOrEmpty(fileName)") &&
                     Preconditions::NotNull(options.batcherSettings, "batcherSettings") &&
                     Preconditions::NotNull(loader, "serializer");
  if (!valid) return nullptr;
  auto storage = std::make_shared<FileJobStorageBase>(std::move(options), statics, std::move(loader));
  storage->Register();
  return storage;
}

FileJobStorageBase::FileJobStorageBase(Options options, FileJobStorageStatics& statics, LineLoader loader)
    : mainThreadDispatcher_(std::move(options.mainThreadDispatcher)),
      fileIODispatcher_(std::move(options.ioDispatcher)),
      batcherSettings_(std::move(options.batcherSettings)),
      fileSystem_(std::move(options.fileSystem)),
      statics_(statics),
      loader_(std::move(loader)),
      jobPath_(std::move(options.jobPath)),
      path_(CombinePath(options.path, jobPath_)),
      fileName_(std::move(options.fileName)) {
  if (!fileIODispatcher_) {
    fileIODispatcher_ =
        std::make_shared<threading::SingleThreadDispatcher>(batcherSettings_->MaxQueuedJobs());
  }
  if (!fileSystem_) fileSystem_ = std::make_shared<FileSystem>();
}

FileJobStorageBase::~FileJobStorageBase() { Dispose(false); }

void FileJobStorageBase::Register() {
  std::shared_ptr<FileJobStorageBase> older;
  {
    std::lock_guard lock(statics_.lockObj);
    auto it = statics_.instances.find(path_);
    if (it != statics_.instances.end()) older = it->second.lock();
  }
  if (older) {
    StorageLog::Warn(
        "Creating a file job storage for {0} that already exists in memory.  Make sure you are properly "
        "disposing "
        "the FileJobStorage (e.g., through TrackPackage.Dispose or BatchedTrackServiceBase.Dispose or "
        "BatchedLogService.Dispose) before creating another instance for the same path.",
        path_);
    older->Dispose(true);
  }
  std::lock_guard lock(statics_.lockObj);
  statics_.instances[path_] = weak_from_this();
}

std::string FileJobStorageBase::BatchName(std::int32_t id) const {
  return fileName_ + std::to_string(id) + ".txt";
}
std::string FileJobStorageBase::BatchFile(std::int32_t id) const { return CombinePath(path_, BatchName(id)); }

void FileJobStorageBase::Post(std::function<void(FileJobStorageBase&)> work) {
  fileIODispatcher_->Invoke([self = shared_from_this(), work = std::move(work)] { work(*self); });
}

void FileJobStorageBase::PostToMain(std::function<void()> action) {
  mainThreadDispatcher_->Invoke(std::move(action));
}

// Main-thread steps decided under the writer lock are posted after it is released: a dispatcher
// that runs them inline (and an owner that stores again from them) must not meet the lock held.
void FileJobStorageBase::WithWriterLock(const std::function<void()>& work) {
  {
    std::lock_guard lock(statics_.lockWriterObj);
    work();
  }
  std::vector<std::function<void()>> outbox;
  outbox.swap(outbox_);
  for (auto& action : outbox) PostToMain(std::move(action));
}

void FileJobStorageBase::Init() {
  if (!Preconditions::True(!initialized_ && !disposed_, "!initialized && !disposed")) return;
  StorageLog::Trace("Initialized called.");
  initialized_ = true;
  Post([](FileJobStorageBase& s) { s.LoadOldJobs(); });
}

// The old files are read and moved aside under the writer lock, batch file 0 is opened, and only
// then are the jobs handed out with no lock held: an owner whose dispatcher runs the loaded-job
// handler inline stores the job again at once, on this thread, into the new batch file.
void FileJobStorageBase::LoadOldJobs() {
  OldFiles old = ReadOldFiles();
  Open(0);
  std::multiset<std::string> restored;
  for (const auto& [file, text] : old.files) LoadLines(file, text, old.interrupted ? &restored : nullptr);
  if (!heldFiles_.empty()) ReleaseHeldWhenRestored();
}

FileJobStorageBase::OldFiles FileJobStorageBase::ReadOldFiles() {
  OldFiles old;
  if (!Preconditions::True(path_.ends_with(jobPath_), "path.EndsWith(jobPath)")) return old;
  StorageLog::Trace("Loading track calls from file storage.");
  std::lock_guard lock(statics_.lockWriterObj);
  if (!fileSystem_->Directory().Exists(path_)) return old;
  std::vector<std::string> files;
  try {
    files = fileSystem_->Directory().GetFiles(path_);
  } catch (...) {
    Report(std::current_exception(), "Error while getting a file list from the directory " + path_,
           "Directory " + path_ + " is inaccessible to get a file list");
  }
  const std::string marker = "/" + fileName_;
  std::erase_if(files, [&](const std::string& file) { return file.find(marker) == std::string::npos; });
  // Batch files first: a moved-aside file's line that a batch file already holds was stored again.
  std::stable_partition(files.begin(), files.end(), [this](const std::string& f) { return !IsHeld(f); });
  old.interrupted = !files.empty() && IsHeld(files.back());
  for (const auto& file : files) {
    if (auto text = ReadFile(file)) old.files.emplace_back(file, std::move(*text));
  }
  return old;
}

bool FileJobStorageBase::IsHeld(const std::string& file) const {
  return file.find("/" + fileName_ + "Reloaded") != std::string::npos;
}

// Reads one old file and moves it aside; a file that cannot be read stays where it is.
std::optional<std::string> FileJobStorageBase::ReadFile(const std::string& file) {
  StorageLog::Info("Loading jobs from file {0}.", file);
  try {
    std::string text;
    {
      auto stream = fileSystem_->FileStream(file, FileMode::Open, FileAccess::Read, FileShare::None);
      text.assign(std::istreambuf_iterator<char>(stream->Stream()), std::istreambuf_iterator<char>());
      stream->Dispose();
    }
    Hold(file);
    return text;
  } catch (...) {
    Report(
        std::current_exception(),
        Format("Error while loading track calls from file: {0} -- skipping remainder of file after line #{1}",
               file, 0),
        "Access denied while loading track calls from file: " + file);
    return std::nullopt;
  }
}

// Hands the valid lines of one file to the loader.
void FileJobStorageBase::LoadLines(const std::string& file, const std::string& text,
                                   std::multiset<std::string>* restored) {
  JobFileLines lines =
      SplitJobFile(text, static_cast<std::size_t>(std::max(batcherSettings_->MaxQueuedJobs(), 0)));
  if (StorageProfiler::IsEnabled()) {
    for (const auto& line : lines.lines)
      StorageProfiler::RegisterStorageInputTransfer(file, ProfiledSize(line));
  }
  if (lines.tornTail) StorageLog::Info("Dropped a partly written call at the end of file {0}.", file);
  if (lines.dropped > 0)
    StorageLog::Info("Dropped {0} calls from {1} due to queue size limits.", lines.dropped, file);
  std::size_t valid = 0;
  for (const auto& line : lines.lines) {
    if (auto reason = ValidateJobLine(line)) {
      StorageLog::Info(
          "Corrupted data while validate saved call from line: {0} in file {1}. Reason: {2} -- skipping "
          "file.",
          line, file, *reason);
      break;
    }
    if (Deliver(file, line, restored)) ++valid;
  }
  StorageLog::Info("Loaded {0} calls from {1}.", valid, file);
}

// Hands one valid line to the loader unless it is the moved-aside copy of a job that a batch file
// holds again; returns whether it counts as loaded.
bool FileJobStorageBase::Deliver(const std::string& file, const std::string& line,
                                 std::multiset<std::string>* restored) {
  if (restored != nullptr && IsHeld(file)) {
    if (auto it = restored->find(line); it != restored->end()) {
      restored->erase(it);
      return false;
    }
  } else if (restored != nullptr) {
    restored->insert(line);
  }
  try {
    JobLineParts parts = SplitJobLine(line);
    loader_(*this, parts.data, parts.additional);
  } catch (...) {
    StorageLog::Error(std::current_exception(),
                      "Error while deserializing saved call from line: {0} in file {1} -- skipping line.",
                      line, file);
  }
  return true;
}

// Moves a loaded file out of the batch names (batch file 0 is opened afresh after the load, the
// others may be reused by later batches) until its jobs are stored again.
void FileJobStorageBase::Hold(const std::string& file) {
  std::string held;
  for (std::size_t k = heldFiles_.size();; ++k) {
    held = CombinePath(path_, fileName_ + "Reloaded" + std::to_string(k) + ".txt");
    if (held == file || !fileSystem_->File().Exists(held)) break;
  }
  if (held != file) fileSystem_->File().Move(file, held);
  heldFiles_.push_back(held);
}

// Queued on the main thread after every loaded job, so the owner's stores of them are posted to
// the input/output thread before the moved files are deleted there.
void FileJobStorageBase::ReleaseHeldWhenRestored() {
  PostToMain([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    self->reloadDelivered_ = true;
    self->Post([](FileJobStorageBase& s) {
      if (s.disposed_) return;
      std::lock_guard lock(s.statics_.lockWriterObj);
      if (!s.disposed_) s.DeleteHeld();
    });
  });
}

// The jobs stored again reach the disk before their old copies go; if they cannot, the old copies
// stay and are loaded again at the next start.
void FileJobStorageBase::DeleteHeld() {
  if (disableCallsForBatch_) {
    Report(nullptr, "Could not store the jobs loaded again; keeping their old files");
    return;
  }
  try {
    if (currentFileStream_) currentFileStream_->Flush(true);
  } catch (...) {
    Report(std::current_exception(), "Could not flush the jobs loaded again; keeping their old files");
    return;
  }
  for (const auto& file : heldFiles_) {
    try {
      fileSystem_->File().Delete(file);
    } catch (...) {
      Report(std::current_exception(), Format("Could not delete reloaded file {0}", file));
    }
  }
  heldFiles_.clear();
}

bool FileJobStorageBase::CheckCanStore() const {
  return static_cast<bool>(Preconditions::True(initialized_ && !disposed_, "initialized && !disposed"));
}

void FileJobStorageBase::Store(Serialize serialize, Insufficient insufficient) {
  ++queued_;
  Post([serialize = std::move(serialize), insufficient = std::move(insufficient)](FileJobStorageBase& s) {
    s.Write(serialize, insufficient);
  });
}

void FileJobStorageBase::Write(const Serialize& serialize, const Insufficient& insufficient) {
  struct Done {
    std::atomic<std::int32_t>& queued;
    ~Done() { --queued; }
  } done{queued_};
  if (disposed_) return;
  WithWriterLock([&] { WriteLocked(serialize, insufficient); });
}

void FileJobStorageBase::WriteLocked(const Serialize& serialize, const Insufficient& insufficient) {
  if (disposed_ || disableCallsForBatch_ || !currentFileStream_) return;
  std::string text;
  try {
    text = serialize();
  } catch (...) {
    StorageLog::Error(std::current_exception(), "Exception thrown during execution");
    return;
  }
  if (auto reason = ValidateJobLine(text)) {
    StorageLog::Error("Validation error while serialize job call from line: {0} for batch {1}. Reason: {2}",
                      text, currentBatchId_.load(), *reason);
    return;
  }
  try {
    // One write per line, the line feed last: the line feed marks the job as whole.
    const std::string line = text + "\n";
    currentFileStream_->Stream().write(line.data(), static_cast<std::streamsize>(line.size()));
    currentFileStream_->Flush(false);
    if (StorageProfiler::IsEnabled()) {
      StorageProfiler::RegisterStorageOutputTransfer(BatchName(currentBatchId_), ProfiledSize(text));
    }
    currentBatchEmpty_ = false;
  } catch (...) {
    disableCallsForBatch_ = true;
    OutputFailure(
        std::current_exception(),
        "Could not write job to a file for backup, disabling future writes for the remainder of the batch.",
        insufficient);
  }
}

std::int32_t FileJobStorageBase::BeginBatch() {
  if (!Preconditions::True(initialized_ && !disposed_, "initialized && !disposed")) return 0;
  const std::int32_t previous = currentBatchId_;
  StorageLog::Trace("Beginning batch #{0}", previous);
  const std::int32_t next = previous + 1 > batcherSettings_->MaxConcurrentBatches() ? 0 : previous + 1;
  currentBatchId_ = next;
  currentBatchEmpty_ = true;
  Post([next](FileJobStorageBase& s) { s.SwitchTo(next); });
  StorageLog::Trace("Current batch switched to #{0}", next);
  return previous;
}

void FileJobStorageBase::SwitchTo(std::int32_t id) {
  if (disposed_) {
    disableCallsForBatch_ = true;
    return;
  }
  bool stopped = false;
  WithWriterLock([&] {
    if (disposed_) {
      disableCallsForBatch_ = stopped = true;
      return;
    }
    if (currentFileStream_) {
      try {
        currentFileStream_->Flush(true);
      } catch (...) {
        OutputFailure(std::current_exception(),
                      Format("Error closing current stream while switching to new batch: {0}", id), nullptr);
      }
    }
    CloseCurrent();
  });
  if (!stopped) Open(id);
}

void FileJobStorageBase::Open(std::int32_t id) {
  if (disposed_) return;
  WithWriterLock([&] { OpenLocked(id); });
}

void FileJobStorageBase::OpenLocked(std::int32_t id) {
  if (disposed_) return;
  StorageLog::Trace("Open file {0}/{1}{2}.txt", path_, fileName_, id);
  try {
    if (!fileSystem_->Directory().Exists(path_)) fileSystem_->Directory().CreateDirectory(path_);
    currentFileStream_ =
        fileSystem_->FileStream(BatchFile(id), FileMode::Create, FileAccess::Write, FileShare::None);
    disableCallsForBatch_ = false;
  } catch (...) {
    disableCallsForBatch_ = true;
    OutputFailure(std::current_exception(), Format("Error while opening stream for new batch: {0}", id),
                  nullptr);
  }
}

void FileJobStorageBase::EndBatch(std::int32_t batchId) {
  if (!Preconditions::True(initialized_ && !disposed_, "initialized && !disposed")) return;
  StorageLog::Trace("Ending batch #{0}", batchId);
  Post([batchId](FileJobStorageBase& s) { s.Delete(batchId); });
}

void FileJobStorageBase::Delete(std::int32_t id) {
  if (disposed_) return;
  std::lock_guard lock(statics_.lockWriterObj);
  StorageLog::Trace("Deleting file {0}/{1}{2}.txt", path_, fileName_, id);
  try {
    const std::string file = BatchFile(id);
    if (!fileSystem_->Directory().Exists(path_) || !fileSystem_->File().Exists(file)) return;
    if (id == currentBatchId_) CloseCurrent();
    fileSystem_->File().SetAttributes(file, FileAttributes::Normal);
    fileSystem_->File().Delete(file);
  } catch (...) {
    Report(std::current_exception(), Format("Could not delete batchId {0}", id));
  }
}

void FileJobStorageBase::CloseCurrent() {
  if (!currentFileStream_) return;
  try {
    currentFileStream_->Dispose();
  } catch (...) {  // the file is given up either way
  }
  currentFileStream_.reset();
}

void FileJobStorageBase::OutputFailure(const std::exception_ptr& error, const std::string& text,
                                       const Insufficient& insufficient) {
  if (!IsDiskFull(error)) {
    Report(error, text, "Access denied. " + text);
    return;
  }
  outbox_.push_back([error, text, insufficient] {
    StorageLog::Info(error, "Disk is full. {0}", text);
    if (insufficient) insufficient();
  });
  disableCallsForBatch_ = true;
  CloseCurrent();
  const std::int32_t id = currentBatchId_;
  try {
    if (fileSystem_->File().Exists(BatchFile(id))) fileSystem_->File().Delete(BatchFile(id));
  } catch (...) {
    outbox_.push_back([e = std::current_exception(), path = path_, name = fileName_, id] {
      StorageLog::Info(e, "Failed to delete possibly corrupted file {0}/{1}{2}.txt", path, name, id);
    });
  }
}

void FileJobStorageBase::Dispose(bool disposing) {
  if (disposeBegun_.exchange(true)) return;
  if (disposing) {
    // The writes already accepted finish before the file closes, so that a job stored just before
    // shutdown is on disk.
    fileIODispatcher_->Dispose();
    StorageLog::Trace("File I/O thread dispatcher disposed, waiting for jobs to finish...");
    StorageLog::Trace("File I/O thread jobs finished.");
  }
  disposed_ = true;
  if (disposing && reloadDelivered_ && !heldFiles_.empty()) {
    std::lock_guard lock(statics_.lockWriterObj);
    DeleteHeld();
  }
  if (disposing && (currentFileStream_ || currentBatchEmpty_)) CloseOnDispose();
  std::lock_guard lock(statics_.lockObj);
  auto it = statics_.instances.find(path_);
  if (it != statics_.instances.end() && (it->second.expired() || it->second.lock().get() == this)) {
    statics_.instances.erase(it);
  }
}

void FileJobStorageBase::CloseOnDispose() {
  std::lock_guard lock(statics_.lockWriterObj);
  try {
    const std::int32_t id = currentBatchId_;
    if (currentFileStream_) {
      currentFileStream_->Flush(true);
      StorageLog::Trace("Closing stream {0}/{1}{2}.txt", path_, fileName_, id);
      CloseCurrent();
      disableCallsForBatch_ = true;
    }
    if (currentBatchEmpty_ && fileSystem_->File().Exists(BatchFile(id))) {
      StorageLog::Trace("Deleting empty file {0}/{1}{2}.txt", path_, fileName_, id);
      fileSystem_->File().Delete(BatchFile(id));
      if (fileSystem_->Directory().GetFiles(path_).empty()) fileSystem_->Directory().Delete(path_);
    }
  } catch (...) {
    StorageLog::Error(std::current_exception(), "Error while closing stream.");
  }
}

}  // namespace kavrik::core
