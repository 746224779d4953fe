// Test support for the job storages: a text job serializer (the job is its own line) and a file
// storage wired to a manual main-thread dispatcher and a real input/output thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/storage/file_job_storage.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/threading/single_thread_dispatcher.h"

namespace kavrik::core::testing {

// A job "data,additional" is written as itself and rebuilt from its two parts.
class TextJobSerializer : public IJobSerializer<std::string> {
 public:
  std::string Serialize(const std::string& job) override { return job; }
  std::string Deserialize(const std::string& data, const std::string& additional) override {
    if (data == "throw") throw std::runtime_error("bad job");
    return data + "," + additional;
  }
};

// One file storage of text jobs; Settle runs the posted file work, then the events, then the file
// work they posted. With `storeLoaded` the OnJobLoaded handler stores each loaded job again, as an
// owner does.
struct TextFileStorage {
  TextFileStorage(const std::string& folder, const std::shared_ptr<BatcherSettings>& settings = nullptr,
                  std::shared_ptr<IFileSystem> fileSystem = nullptr, bool storeLoaded = false)
      : main(std::make_shared<threading::ManualThreadDispatcher>(false)),
        io(std::make_shared<threading::SingleThreadDispatcher>(1'000'000)),
        storage(std::make_unique<FileJobStorage<std::string>>(
            main, "trackCalls", folder, "TrackCalls", io,
            settings ? settings : std::make_shared<BatcherSettings>(), std::make_shared<TextJobSerializer>(),
            std::move(fileSystem))) {
    storage->OnJobLoaded().Subscribe(
        [this, storeLoaded](const IBatchedJobStorage<std::string>&, const JobEventArgs<std::string>& e) {
          loaded.push_back(e.Job);
          if (storeLoaded) storage->Store(e.Job);
        });
    storage->OnInsufficientJobStorage().Subscribe(
        [this](const IBatchedJobStorage<std::string>&,
               const InsufficientJobStorageEventArgs<std::string>& e) { insufficient.push_back(e.JobCall); });
  }

  void Settle() {
    for (int i = 0; i < 1000 && (storage->QueuedCount() > 0 || i == 0); ++i) io->WaitToFinish();
    io->WaitToFinish();
    main->ProcessQueue();
    io->WaitToFinish();
  }

  std::shared_ptr<threading::ManualThreadDispatcher> main;
  std::shared_ptr<threading::SingleThreadDispatcher> io;
  std::unique_ptr<FileJobStorage<std::string>> storage;
  std::vector<std::string> loaded;
  std::vector<std::string> insufficient;
};

}  // namespace kavrik::core::testing
