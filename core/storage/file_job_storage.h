// FileJobStorage<TJob>: the job storage that keeps each batch unit as one text file,
// "<path>/<jobPath>/<fileName><id>.txt", written on a dedicated input/output thread
// (FileJobStorageBase does the file work; this class serializes and raises the events).
//
// OnJobLoaded and OnInsufficientJobStorage are raised through the main-thread dispatcher; a
// posted event for a storage that is gone is dropped. Init, Store, BeginBatch, EndBatch: the
// owner's thread. A storage whose construction failed a precondition does nothing (BeginBatch 0).
// TJob must be default-constructible and equality-comparable (the default value is no job).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/logging/log.h"
#include "core/storage/file_job_storage_base.h"
#include "core/storage/job_storage.h"

namespace kavrik::core {

template <typename TJob>
class FileJobStorage : public IBatchedJobStorage<TJob> {
 public:
  using Base = IBatchedJobStorage<TJob>;

  FileJobStorage(std::shared_ptr<threading::ThreadDispatcherBase> mainThreadDispatcher, std::string jobPath,
                 std::string path, std::string fileName,
                 std::shared_ptr<threading::SingleThreadDispatcher> ioDispatcher,
                 std::shared_ptr<BatcherSettings> batcherSettings,
                 std::shared_ptr<IJobSerializer<TJob>> serializer, std::shared_ptr<IFileSystem> fileSystem)
      : events_(std::make_shared<Events>(*this)), serializer_(std::move(serializer)) {
    FileJobStorageBase::Options options{std::move(mainThreadDispatcher),
                                        std::move(jobPath),
                                        std::move(path),
                                        std::move(fileName),
                                        std::move(ioDispatcher),
                                        std::move(batcherSettings),
                                        std::move(fileSystem)};
    FileJobStorageBase::LineLoader loader;
    if (serializer_) loader = MakeLoader();
    base_ = FileJobStorageBase::Create(std::move(options), Statics(), std::move(loader));
  }
  FileJobStorage(std::shared_ptr<threading::ThreadDispatcherBase> mainThreadDispatcher, std::string jobPath,
                 std::string path, std::string fileName, std::shared_ptr<BatcherSettings> batcherSettings,
                 std::shared_ptr<IJobSerializer<TJob>> serializer)
      : FileJobStorage(std::move(mainThreadDispatcher), std::move(jobPath), std::move(path),
                       std::move(fileName), nullptr, std::move(batcherSettings), std::move(serializer),
                       nullptr) {}
  FileJobStorage(const FileJobStorage&) = delete;
  FileJobStorage& operator=(const FileJobStorage&) = delete;
  ~FileJobStorage() override { Dispose(true); }

  typename Base::JobLoadedEvent& OnJobLoaded() override { return events_->loaded; }
  typename Base::InsufficientEvent& OnInsufficientJobStorage() override { return events_->insufficient; }
  bool IsDisposed() const override { return !base_ || base_->IsDisposed(); }
  std::int32_t QueuedCount() const { return base_ ? base_->QueuedCount() : 0; }

  void Init() override {
    if (base_) base_->Init();
  }
  void Store(const TJob& job) override {
    if (!Preconditions::True(!(job == TJob{}), "!job.Equals(default(TJob))") || !base_ ||
        !base_->CheckCanStore()) {
      return;
    }
    Log<FileJobStorageLog>::Trace("Storing job call: {0}", job);
    auto serialize = [serializer = serializer_, job] { return serializer->Serialize(job); };
    auto insufficient = [weak = std::weak_ptr<Events>(events_), job] {
      if (auto events = weak.lock(); events && events->insufficient.HasHandlers()) {
        events->insufficient.Raise(events->owner, InsufficientJobStorageEventArgs<TJob>{job});
      }
    };
    base_->Store(std::move(serialize), std::move(insufficient));
  }
  std::int32_t BeginBatch() override { return base_ ? base_->BeginBatch() : 0; }
  void EndBatch(std::int32_t batchId) override {
    if (base_) base_->EndBatch(batchId);
  }
  void Dispose() override { Dispose(true); }

 protected:
  virtual void Dispose(bool disposing) {
    if (!base_ || base_->IsDisposed()) return;
    Log<FileJobStorageLog>::Trace("Disposing FileJobStorage.");
    base_->Dispose(disposing);
  }

 private:
  struct Events {
    explicit Events(const FileJobStorage& o) : owner(o) {}
    const FileJobStorage& owner;
    typename Base::JobLoadedEvent loaded;
    typename Base::InsufficientEvent insufficient;
  };

  static FileJobStorageStatics& Statics() {
    static FileJobStorageStatics statics;
    return statics;
  }

  // Deserializes on the input/output thread, raises on the main thread.
  FileJobStorageBase::LineLoader MakeLoader() {
    return [serializer = serializer_, weak = std::weak_ptr<Events>(events_)](
               FileJobStorageBase& storage, const std::string& data, const std::string& additional) {
      TJob job = serializer->Deserialize(data, additional);
      storage.PostToMain([weak, job = std::move(job)] {
        if (auto events = weak.lock(); events && events->loaded.HasHandlers()) {
          events->loaded.Raise(events->owner, JobEventArgs<TJob>{job});
        }
      });
    };
  }

  std::shared_ptr<Events> events_;
  std::shared_ptr<IJobSerializer<TJob>> serializer_;
  std::shared_ptr<FileJobStorageBase> base_;
};

}  // namespace kavrik::core
