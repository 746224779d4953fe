#include "core/storage/preferences_job_storage_base.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/storage/job_storage_lines.h"

namespace kavrik::core {

namespace {
using StorageLog = Log<PreferencesJobStorageLog>;
}  // namespace

PreferencesJobStorageBase::PreferencesJobStorageBase(std::shared_ptr<PreferencesBase> prefs,
                                                     std::shared_ptr<BatcherSettings> batcherSettings,
                                                     std::string prefsPrefix)
    : prefsPrefix_(std::move(prefsPrefix)), prefsMaxBatchIdKey_(prefsPrefix_ + "MaxBatchId") {
  if (!Preconditions::NotNull(prefs, "prefs") ||
      !Preconditions::NotNull(batcherSettings, "batcherSettings") ||
      !Preconditions::NotNullOrEmpty(prefsPrefix_, "prefsPrefix")) {
    return;
  }
  prefs_ = std::move(prefs);
  batcherSettings_ = std::move(batcherSettings);
}

void PreferencesJobStorageBase::Init(bool hasListener, const LineLoader& loader) {
  if (!Preconditions::True(!initialized_ && !disposed_, "!initialized && !disposed") ||
      !Preconditions::True(hasListener, "OnJobLoaded")) {
    return;
  }
  initialized_ = true;
  const std::int32_t maxBatchId =
      prefs_->GetInt(prefsMaxBatchIdKey_, batcherSettings_->MaxConcurrentBatches());
  for (std::int32_t id = 0; id <= maxBatchId; ++id) LoadBatch(id, loader);
}

void PreferencesJobStorageBase::LoadBatch(std::int32_t id, const LineLoader& loader) {
  const std::optional<std::string> text = prefs_->GetString(BatchKey(id), std::nullopt);
  // Both keys go before the jobs are handed out: a listener stores them again at once, into the
  // current batch, which must start empty and count from zero (a count left behind would make
  // the stored-again jobs push each other out of the batch).
  prefs_->DeleteKey(BatchKey(id));
  prefs_->DeleteKey(CountKey(id));
  if (!text || text->empty()) return;
  std::size_t start = 0;
  while (start <= text->size()) {
    const std::size_t end = std::min(text->find('\n', start), text->size());
    const std::string entry = text->substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    try {
      JobLineParts parts = SplitJobLine(entry);
      loader(parts.data, parts.additional);
    } catch (...) {
      StorageLog::Error(std::current_exception(), "Error deserializing job from preferences.  String: {0}",
                        entry);
    }
  }
}

bool PreferencesJobStorageBase::CheckCanStore() const {
  return static_cast<bool>(
      Preconditions::True(initialized_ && !disposed_, "Store: initialized && !disposed"));
}

std::string PreferencesJobStorageBase::Appended(std::int32_t count, const std::string& line) {
  if (count == 0) return line;
  std::string text = prefs_->GetString(BatchKey(currentBatchId_), std::string()).value_or(std::string());
  if (count >= maxCallsPerBatch_) {
    const std::size_t feed = text.find('\n');
    text = feed == std::string::npos ? std::string() : text.substr(feed + 1);
  }
  return text.empty() ? line : text + "\n" + line;
}

void PreferencesJobStorageBase::StoreLine(const std::function<std::string()>& serialize,
                                          const std::string& jobText) {
  try {
    const std::string line = serialize();
    const std::int32_t count = prefs_->GetInt(CountKey(currentBatchId_), 0);
    prefs_->SetString(BatchKey(currentBatchId_), Appended(count, line));
    prefs_->SetInt(CountKey(currentBatchId_), count + 1);
    if (prefs_->GetInt(prefsMaxBatchIdKey_, 0) < currentBatchId_)
      prefs_->SetInt(prefsMaxBatchIdKey_, currentBatchId_);
    SaveIfWanted();
  } catch (...) {
    StorageLog::Error(std::current_exception(), "Error saving job to preferences: {0}", jobText);
  }
}

std::int32_t PreferencesJobStorageBase::BeginBatch() {
  if (!Preconditions::True(initialized_ && !disposed_, "BeginBatch: initialized && !disposed")) return 0;
  const std::int32_t previous = currentBatchId_;
  currentBatchId_ = previous + 1 > batcherSettings_->MaxConcurrentBatches() ? 0 : previous + 1;
  prefs_->DeleteKey(CountKey(currentBatchId_));
  return previous;
}

void PreferencesJobStorageBase::EndBatch(std::int32_t batchId) {
  if (!Preconditions::True(initialized_ && !disposed_, "EndBatch: initialized && !disposed")) return;
  try {
    prefs_->DeleteKey(BatchKey(batchId));
    prefs_->DeleteKey(CountKey(batchId));
    SaveIfWanted();
  } catch (...) {
    StorageLog::Error(std::current_exception(), "Error deleting batch ID {0}.", batchId);
  }
}

void PreferencesJobStorageBase::SaveIfWanted() {
  if (savePreferences_) prefs_->Save();
}

void PreferencesJobStorageBase::Dispose(bool disposing) {
  if (disposed_) return;
  disposed_ = true;
  if (disposing && savePreferences_ && prefs_) prefs_->Save();
}

}  // namespace kavrik::core
