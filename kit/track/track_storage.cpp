/*
 * Assembles the storages behind the two track queues; each constructor only picks a location and
 * batch limits, then hands a newly made core storage to TrackStorageAdapter, which owns it and
 * forwards calls to it. The serializer made here wraps the track call factory and is what the core
 * storage gets for its entries. The file classes narrow in two steps: a priority class chooses
 * folder and limits, and FileTrackStorage adds the names common to both queues.
 */
#include "kit/track/track_storage.h"

#include "core/storage/file_path.h"
#include "core/text/format.h"

namespace kavrik::kit::track {

// The job path goes before the directory and the file name after it; all three are strings, so a
// swapped pair would still compile.
FileTrackStorage::FileTrackStorage(
    std::shared_ptr<core::threading::ThreadDispatcherBase> mainThreadDispatcher,
    std::shared_ptr<TrackCallFactoryBase> trackCallFactory, const std::string& path,
    std::shared_ptr<core::threading::SingleThreadDispatcher> ioDispatcher,
    std::shared_ptr<core::BatcherSettings> batcherSettings, std::shared_ptr<core::IFileSystem> fileSystem)
    : TrackStorageAdapter(std::make_unique<core::FileJobStorage<TrackEventPtr>>(
          std::move(mainThreadDispatcher), std::string(kJobPath), path, std::string(kFileName),
          std::move(ioDispatcher), std::move(batcherSettings),
          std::make_shared<TrackJobSerializer>(std::move(trackCallFactory)), std::move(fileSystem))) {}

// Both queues use the same job path and file name, so the folder alone keeps their files apart.
// kFolder is a static constant and can therefore be read before the base is constructed.
NormalPriorityFileTrackStorage::NormalPriorityFileTrackStorage(
    std::shared_ptr<core::threading::ThreadDispatcherBase> mainThreadDispatcher,
    std::shared_ptr<TrackCallFactoryBase> trackCallFactory, const std::string& path,
    const BatchedTrackSettings& batchTrackSettings,
    std::shared_ptr<core::threading::SingleThreadDispatcher> ioDispatcher,
    std::shared_ptr<core::IFileSystem> fileSystem)
    : FileTrackStorage(std::move(mainThreadDispatcher), std::move(trackCallFactory),
                       core::CombinePath(path, kFolder), std::move(ioDispatcher),
                       batchTrackSettings.NormalPrioritySettings(), std::move(fileSystem)) {}

// Folder and limits must be changed as a pair with the queue they belong to: this one takes
// trackCallsHigh together with HighPrioritySettings.
HighPriorityFileTrackStorage::HighPriorityFileTrackStorage(
    std::shared_ptr<core::threading::ThreadDispatcherBase> mainThreadDispatcher,
    std::shared_ptr<TrackCallFactoryBase> trackCallFactory, const std::string& path,
    const BatchedTrackSettings& batchTrackSettings,
    std::shared_ptr<core::threading::SingleThreadDispatcher> ioDispatcher,
    std::shared_ptr<core::IFileSystem> fileSystem)
    : FileTrackStorage(std::move(mainThreadDispatcher), std::move(trackCallFactory),
                       core::CombinePath(path, kFolder), std::move(ioDispatcher),
                       batchTrackSettings.HighPrioritySettings(), std::move(fileSystem)) {}

// No separator is put after the caller's prefix: "game-" gives "game-PreferencesTrackStorage-".
// Queues sharing one preferences store need different prefixes, since nothing else here tells them
// apart.
PreferencesTrackStorage::PreferencesTrackStorage(std::shared_ptr<core::PreferencesBase> prefs,
                                                 std::shared_ptr<TrackCallFactoryBase> trackCallFactory,
                                                 const std::string& storagePrefix,
                                                 std::shared_ptr<core::BatcherSettings> batcherSettings)
    : TrackStorageAdapter(std::make_unique<core::PreferencesJobStorage<TrackEventPtr>>(
          std::move(prefs), std::move(batcherSettings),
          core::Format("{0}PreferencesTrackStorage-", storagePrefix),
          std::make_shared<TrackJobSerializer>(std::move(trackCallFactory)))) {}

}  // namespace kavrik::kit::track
