// PreferencesJobStorage<TJob>: the job storage that keeps each batch as one string value of a
// preferences store (PreferencesJobStorageBase does the key work).
//
// OnJobLoaded is raised synchronously inside Init, on the calling thread; OnInsufficientJobStorage
// is never raised. Every operation runs on the calling thread. TJob must be default-constructible
// and equality-comparable (the default value is no job).
#pragma once

#include <memory>
#include <string>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/storage/job_storage.h"
#include "core/storage/preferences_job_storage_base.h"
#include "core/text/to_text.h"

namespace kavrik::core {

template <typename TJob>
class PreferencesJobStorage : public IBatchedJobStorage<TJob> {
 public:
  using Base = IBatchedJobStorage<TJob>;

  PreferencesJobStorage(std::shared_ptr<PreferencesBase> prefs,
                        std::shared_ptr<BatcherSettings> batcherSettings, std::string prefsPrefix,
                        std::shared_ptr<IJobSerializer<TJob>> serializer)
      : base_(std::move(prefs), std::move(batcherSettings), std::move(prefsPrefix)),
        serializer_(Preconditions::NotNull(serializer, "serializer") ? std::move(serializer) : nullptr) {}
  PreferencesJobStorage(const PreferencesJobStorage&) = delete;
  PreferencesJobStorage& operator=(const PreferencesJobStorage&) = delete;
  ~PreferencesJobStorage() override { Dispose(true); }

  typename Base::JobLoadedEvent& OnJobLoaded() override { return loaded_; }
  typename Base::InsufficientEvent& OnInsufficientJobStorage() override { return insufficient_; }
  bool IsDisposed() const override { return base_.IsDisposed(); }

  void Init() override {
    if (!Configured()) return;
    base_.Init(loaded_.HasHandlers(), [this](const std::string& data, const std::string& additional) {
      const TJob job = serializer_->Deserialize(data, additional);
      loaded_.Raise(*this, JobEventArgs<TJob>{job});
    });
  }
  void Store(const TJob& job) override {
    if (!Preconditions::True(!(job == TJob{}), "!job.Equals(default(TJob))") || !Configured() ||
        !base_.CheckCanStore()) {
      return;
    }
    base_.StoreLine([&] { return serializer_->Serialize(job); }, ToText(job));
  }
  std::int32_t BeginBatch() override { return Configured() ? base_.BeginBatch() : 0; }
  void EndBatch(std::int32_t batchId) override {
    if (Configured()) base_.EndBatch(batchId);
  }

  std::int32_t MaxCallsPerBatch() const { return base_.MaxCallsPerBatch(); }
  void SetMaxCallsPerBatch(std::int32_t value) { base_.SetMaxCallsPerBatch(value); }
  bool SavePreferences() const { return base_.SavePreferences(); }
  void SetSavePreferences(bool value) { base_.SetSavePreferences(value); }
  const std::string& PrefsPrefix() const { return base_.PrefsPrefix(); }

  void Dispose() override { Dispose(true); }

 protected:
  virtual void Dispose(bool disposing) { base_.Dispose(disposing); }

 private:
  bool Configured() const { return base_.IsConfigured() && serializer_; }

  PreferencesJobStorageBase base_;
  std::shared_ptr<IJobSerializer<TJob>> serializer_;
  typename Base::JobLoadedEvent loaded_;
  typename Base::InsufficientEvent insufficient_;
};

}  // namespace kavrik::core
