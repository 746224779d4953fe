// PreferencesJobStorageBase: the key work of PreferencesJobStorage<TJob>, on serialized lines.
//
// Per batch id N: key prefix+N holds the batch's lines joined by line feeds, prefix+N+"-cnt" the
// number of stores into the batch since it was last started, prefix+"MaxBatchId" the highest
// batch id ever written. A batch keeps at most MaxCallsPerBatch lines: a store beyond that drops
// the oldest line. Init reads every batch back, deletes the batch key and its count, then hands
// each line to the loader, so that the jobs stored again after a restart land in a fresh batch.
//
// Everything runs on the calling thread; the store's own thread rules apply.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/storage/batcher_settings.h"
#include "core/storage/preferences_base.h"

namespace kavrik::core {

// The log source of preferences job storages.
class PreferencesJobStorageLog {};

class PreferencesJobStorageBase {
 public:
  using LineLoader = std::function<void(const std::string& data, const std::string& additional)>;
  static constexpr std::int32_t kDefaultMaxCallsPerBatch = 100;

  PreferencesJobStorageBase(std::shared_ptr<PreferencesBase> prefs,
                            std::shared_ptr<BatcherSettings> batcherSettings, std::string prefsPrefix);

  // False when construction failed a precondition.
  bool IsConfigured() const { return prefs_ && batcherSettings_; }
  // `hasListener`: whether OnJobLoaded has a handler.
  void Init(bool hasListener, const LineLoader& loader);
  // The "!initialized ... " check Store needs the caller to have passed.
  bool CheckCanStore() const;
  // `line` is the serialized job; a failure is logged with `jobText`.
  void StoreLine(const std::function<std::string()>& serialize, const std::string& jobText);
  std::int32_t BeginBatch();
  void EndBatch(std::int32_t batchId);
  bool IsDisposed() const { return disposed_; }
  void Dispose(bool disposing);

  std::int32_t MaxCallsPerBatch() const { return maxCallsPerBatch_; }
  void SetMaxCallsPerBatch(std::int32_t value) { maxCallsPerBatch_ = value; }
  bool SavePreferences() const { return savePreferences_; }
  void SetSavePreferences(bool value) { savePreferences_ = value; }
  const std::string& PrefsPrefix() const { return prefsPrefix_; }

 private:
  std::string BatchKey(std::int32_t id) const { return prefsPrefix_ + std::to_string(id); }
  std::string CountKey(std::int32_t id) const { return BatchKey(id) + "-cnt"; }
  void LoadBatch(std::int32_t id, const LineLoader& loader);
  std::string Appended(std::int32_t count, const std::string& line);
  void SaveIfWanted();

  std::shared_ptr<PreferencesBase> prefs_;
  std::shared_ptr<BatcherSettings> batcherSettings_;
  std::string prefsPrefix_;
  std::string prefsMaxBatchIdKey_;
  std::int32_t currentBatchId_ = 0;
  std::int32_t maxCallsPerBatch_ = kDefaultMaxCallsPerBatch;
  bool savePreferences_ = true;
  bool initialized_ = false;
  bool disposed_ = false;
};

}  // namespace kavrik::core
