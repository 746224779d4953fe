// BinaryPrefs: the Prefs kept in "playerData.dot" of a directory, an MS-NRBF stream of the whole
// map (prefs_file_codec.h), loaded once at construction and rewritten whole by Save.
//
// Load: a missing file is an empty map. An unreadable file (I/O error, not NRBF, not a map) logs
// "[BinaryPrefs]:: <error>" at Error, is reported to the crash reporter as a BinaryPrefsException,
// and the store starts empty; the file stays until the next Save replaces it. A record of a model
// class this build does not register is kept as stored and written back unchanged (codec). An entry
// the file holds as null or as anything else the game does not store is dropped with the Info line
// "[BinaryPrefs]::TypeLoadExceptionHolderCleaner:: <key> is clean." and one report each. The loaded
// keys are then listed at Info with their stored types; values are never logged.
//
// Save writes a temporary file beside the real one, flushes it to the device, and renames it over
// the old file, so a crash at any moment leaves the old or the new map whole. A failed save logs
// "[BinaryPrefs]::Save: <error>" at Error, keeps the old file, and does not throw.
//
// Owned by its creator (start-up); becomes Prefs::Instance when constructed. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/prefs/i_file_system_syncer.h"
#include "app/prefs/prefs.h"
#include "app/prefs/prefs_file_codec.h"
#include "app/reporting/crash_reporter.h"

namespace kavrik::app::prefs {

class BinaryPrefs final : public Prefs {
 public:
  static constexpr std::string_view kFileName = "playerData.dot";
  // A larger file is refused as unreadable: the game's map is a few kilobytes.
  static constexpr std::size_t kMaxFileBytes = 16 << 20;

  BinaryPrefs(const std::string& directoryPath, std::shared_ptr<IFileSystemSyncer> fileSystemSyncer,
              std::shared_ptr<reporting::ICrashReporter> crashReporter = nullptr);

  bool GetBool(const std::string& key, bool defaultVal) override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultVal) override;
  std::int64_t GetLong(const std::string& key, std::int64_t defaultVal) override;
  float GetFloat(const std::string& key, float defaultVal) override;
  std::string GetString(const std::string& key, std::string defaultVal) override;

  void SetBool(const std::string& key, bool val) override { SetValue(key, val); }
  void SetInt(const std::string& key, std::int32_t val) override { SetValue(key, val); }
  void SetLong(const std::string& key, std::int64_t val) override { SetValue(key, val); }
  void SetFloat(const std::string& key, float val) override { SetValue(key, val); }
  void SetString(const std::string& key, std::string val) override { SetValue(key, std::move(val)); }

  void SetMultipleValues(std::span<const std::pair<std::string, PrefsValue>> pairs) override;
  bool HasKey(const std::string& key) override { return dataMap_.contains(key); }
  void DeleteKey(const std::string& key) override { dataMap_.erase(key); }
  void DeleteAll() override { dataMap_.clear(); }
  void Save() override;

  const std::string& FilePath() const { return filePath_; }

 protected:
  PrefsScalar GetTyped(const std::string& key, PrefsScalar defaultVal) override;
  std::optional<PrefsRecord> GetRecord(const std::string& key, std::string_view className) override;
  void SetValue(const std::string& key, PrefsValue value) override {
    dataMap_.insert_or_assign(key, std::move(value));
  }

 private:
  void Load();
  void Clean(const std::vector<std::string>& unreadableKeys);
  void Print() const;
  void Report(const std::string& message) const;
  void LogTypeMismatch(const std::string& key, const PrefsValue& stored, std::string_view asked) const;

  PrefsMap dataMap_;
  std::string filePath_;
  std::shared_ptr<IFileSystemSyncer> fileSystemSyncer_;
  std::shared_ptr<reporting::ICrashReporter> crashReporter_;
};

}  // namespace kavrik::app::prefs
