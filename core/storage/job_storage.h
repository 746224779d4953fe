// The job-storage contract: a storage keeps a copy of every job its owner queued in a Batcher
// until the batch that carried it was delivered, so that jobs survive a crash or kill.
//
// An owner: subscribes OnJobLoaded and calls Init (jobs of an earlier run arrive through
// OnJobLoaded and are queued and stored again); calls Store for every job it adds to its batcher;
// BeginBatch when the batcher hands a batch to the sender (it returns the id of the unit holding
// every job stored since the previous BeginBatch); EndBatch(id) once that batch completed;
// Dispose at shutdown. IJobSerializer writes a job as one line; a stored line is split at its last
// comma into `data` and `additional` for Deserialize.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/util/event.h"

namespace kavrik::core {

template <typename TJob>
class IJobSerializer {
 public:
  virtual ~IJobSerializer() = default;
  virtual std::string Serialize(const TJob& job) = 0;
  virtual TJob Deserialize(const std::string& data, const std::string& additional) = 0;
};

template <typename TJob>
struct JobEventArgs {
  const TJob& Job;
};

template <typename TJob>
struct InsufficientJobStorageEventArgs {
  // The job whose write failed.
  const TJob& JobCall;
};

template <typename TJob>
class IBatchedJobStorage {
 public:
  using JobLoadedEvent = Event<const IBatchedJobStorage&, const JobEventArgs<TJob>&>;
  using InsufficientEvent = Event<const IBatchedJobStorage&, const InsufficientJobStorageEventArgs<TJob>&>;

  virtual ~IBatchedJobStorage() = default;
  virtual JobLoadedEvent& OnJobLoaded() = 0;
  virtual InsufficientEvent& OnInsufficientJobStorage() = 0;
  virtual bool IsDisposed() const = 0;
  virtual void Init() = 0;
  virtual void Store(const TJob& job) = 0;
  virtual std::int32_t BeginBatch() = 0;
  virtual void EndBatch(std::int32_t batchId) = 0;
  virtual void Dispose() = 0;
};

}  // namespace kavrik::core
