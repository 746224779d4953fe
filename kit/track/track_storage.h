// The persistent copies of the two track queues.
//
// The batched service stores every accepted entry in its queue's storage, brackets every send
// with BeginBatch / EndBatch, stores a retried send's entries again, and receives through
// OnTrackEventsLoaded, on the main thread, the entries an earlier run left behind (a line that
// cannot be read gives no entry). Store, BeginBatch and EndBatch may be called from any thread;
// the file storage runs its file work on its own input-output thread, one job at a time.
//
// The storages wrap the core job storages rather than derive from them, so that one interface
// (IBatchedTrackStorage) serves the file and the preferences forms alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/storage/batcher_settings.h"
#include "core/storage/file_job_storage.h"
#include "core/storage/i_file_system.h"
#include "core/storage/job_storage.h"
#include "core/storage/preferences_base.h"
#include "core/storage/preferences_job_storage.h"
#include "core/threading/single_thread_dispatcher.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/track/batched_track_settings.h"
#include "kit/track/track_call_factory.h"
#include "kit/track/track_event.h"
#include "kit/track/track_job_serializer.h"

namespace kavrik::kit::track {

// Holds its entry: a handler may keep the arguments beyond the raise.
struct TrackEventEventArgs {
  TrackEventPtr TrackEvent;
};

class IBatchedTrackStorage : public core::IBatchedJobStorage<TrackEventPtr> {
 public:
  using TrackEventsLoadedEvent = platform::Event<const IBatchedTrackStorage&, const TrackEventEventArgs&>;
  // Raised once for each entry loaded at start, on the main thread.
  virtual TrackEventsLoadedEvent& OnTrackEventsLoaded() = 0;
};

// Forwards the job-storage contract to a core storage and turns each loaded entry into
// OnTrackEventsLoaded.
template <typename Storage>
class TrackStorageAdapter : public IBatchedTrackStorage {
 public:
  TrackStorageAdapter(const TrackStorageAdapter&) = delete;
  TrackStorageAdapter& operator=(const TrackStorageAdapter&) = delete;
  ~TrackStorageAdapter() override { Dispose(); }

  JobLoadedEvent& OnJobLoaded() override { return storage_->OnJobLoaded(); }
  InsufficientEvent& OnInsufficientJobStorage() override { return storage_->OnInsufficientJobStorage(); }
  TrackEventsLoadedEvent& OnTrackEventsLoaded() override { return loaded_; }
  bool IsDisposed() const override { return storage_->IsDisposed(); }
  void Init() override { storage_->Init(); }
  void Store(const TrackEventPtr& job) override { storage_->Store(job); }
  std::int32_t BeginBatch() override { return storage_->BeginBatch(); }
  void EndBatch(std::int32_t batchId) override { storage_->EndBatch(batchId); }
  void Dispose() override {
    if (subscription_ != 0) storage_->OnJobLoaded().Unsubscribe(subscription_);
    subscription_ = 0;
    storage_->Dispose();
  }

 protected:
  explicit TrackStorageAdapter(std::unique_ptr<Storage> storage) : storage_(std::move(storage)) {
    subscription_ = storage_->OnJobLoaded().Subscribe([this](const core::IBatchedJobStorage<TrackEventPtr>&,
                                                             const core::JobEventArgs<TrackEventPtr>& args) {
      if (args.Job == nullptr || !loaded_.HasHandlers()) return;
      loaded_.Raise(*this, TrackEventEventArgs{args.Job});
    });
  }

 private:
  std::unique_ptr<Storage> storage_;
  TrackEventsLoadedEvent loaded_;
  platform::SubscriptionToken subscription_ = 0;
};

class FileTrackStorage : public TrackStorageAdapter<core::FileJobStorage<TrackEventPtr>> {
 public:
  static constexpr std::string_view kJobPath = "trackCalls";
  static constexpr std::string_view kFileName = "TrackCalls";

  // Null input-output dispatcher and file system mean the job storage's own.
  FileTrackStorage(std::shared_ptr<core::threading::ThreadDispatcherBase> mainThreadDispatcher,
                   std::shared_ptr<TrackCallFactoryBase> trackCallFactory, const std::string& path,
                   std::shared_ptr<core::threading::SingleThreadDispatcher> ioDispatcher,
                   std::shared_ptr<core::BatcherSettings> batcherSettings,
                   std::shared_ptr<core::IFileSystem> fileSystem);
  FileTrackStorage(std::shared_ptr<core::threading::ThreadDispatcherBase> mainThreadDispatcher,
                   std::shared_ptr<TrackCallFactoryBase> trackCallFactory, const std::string& path,
                   std::shared_ptr<core::BatcherSettings> batcherSettings)
      : FileTrackStorage(std::move(mainThreadDispatcher), std::move(trackCallFactory), path, nullptr,
                         std::move(batcherSettings), nullptr) {}
};

// The normal queue under "<path>/trackCallsNormal".
class NormalPriorityFileTrackStorage : public FileTrackStorage {
 public:
  static constexpr std::string_view kFolder = "trackCallsNormal";
  NormalPriorityFileTrackStorage(
      std::shared_ptr<core::threading::ThreadDispatcherBase> mainThreadDispatcher,
      std::shared_ptr<TrackCallFactoryBase> trackCallFactory, const std::string& path,
      const BatchedTrackSettings& batchTrackSettings,
      std::shared_ptr<core::threading::SingleThreadDispatcher> ioDispatcher = nullptr,
      std::shared_ptr<core::IFileSystem> fileSystem = nullptr);
};

// The high-priority queue under "<path>/trackCallsHigh".
class HighPriorityFileTrackStorage : public FileTrackStorage {
 public:
  static constexpr std::string_view kFolder = "trackCallsHigh";
  HighPriorityFileTrackStorage(
      std::shared_ptr<core::threading::ThreadDispatcherBase> mainThreadDispatcher,
      std::shared_ptr<TrackCallFactoryBase> trackCallFactory, const std::string& path,
      const BatchedTrackSettings& batchTrackSettings,
      std::shared_ptr<core::threading::SingleThreadDispatcher> ioDispatcher = nullptr,
      std::shared_ptr<core::IFileSystem> fileSystem = nullptr);
};

// For hosts without a file system: key prefix "<storagePrefix>PreferencesTrackStorage-".
class PreferencesTrackStorage : public TrackStorageAdapter<core::PreferencesJobStorage<TrackEventPtr>> {
 public:
  PreferencesTrackStorage(std::shared_ptr<core::PreferencesBase> prefs,
                          std::shared_ptr<TrackCallFactoryBase> trackCallFactory,
                          const std::string& storagePrefix,
                          std::shared_ptr<core::BatcherSettings> batcherSettings);
};

}  // namespace kavrik::kit::track
