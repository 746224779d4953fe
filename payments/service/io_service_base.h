// Storage back-ends of the pending purchase requests: whole texts saved, checked, deleted and
// loaded under an id and an extension. FileIOService keeps them as files under the engine's
// persistent data path, PreferencesIOService under keys of the stored preferences.
//
// No operation lets an exception out: a failure is a false answer or an error result, logged.
// The error value of a failed load is the exception that caused it.
//
// Not synchronized; used from one thread at a time.
#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "core/result/result.h"
#include "core/storage/preferences_base.h"

namespace kavrik::payments {

using LoadResult = core::Result<std::string, std::exception_ptr>;

class IOServiceBase {
 public:
  virtual ~IOServiceBase() = default;
  virtual void Dispose() = 0;
  virtual bool SaveString(const std::string& id, const std::string& contents,
                          const std::string& extension) = 0;
  virtual bool Exists(const std::string& id, const std::string& extension) = 0;
  virtual void Delete(const std::string& id, const std::string& extension) = 0;
  virtual LoadResult LoadString(const std::string& id, const std::string& extension) = 0;
  virtual std::string GenerateStorageId(const std::string& id, const std::string& extension) = 0;
  // Renames the text stored under `id` to `toId` (same extension), replacing nothing: false when
  // `toId` is taken or the rename fails (logged).
  virtual bool Move(const std::string& id, const std::string& toId, const std::string& extension) = 0;
};

// Files in the persistent data path, or in its sub-folder `subPath` when that is not empty. A
// save writes a temporary file beside the target and renames it over the target, so a crash
// leaves either the old document or the new one, never a cut one.
class FileIOService : public IOServiceBase {
 public:
  explicit FileIOService(const std::string& subPath);
  static bool IsSupported() { return true; }

  void Dispose() override {}
  bool SaveString(const std::string& id, const std::string& contents, const std::string& extension) override;
  bool Exists(const std::string& id, const std::string& extension) override;
  void Delete(const std::string& id, const std::string& extension) override;
  LoadResult LoadString(const std::string& id, const std::string& extension) override;
  // The base folder joined with the id, or with "id.extension" when there is an extension.
  std::string GenerateStorageId(const std::string& id, const std::string& extension) override;
  bool Move(const std::string& id, const std::string& toId, const std::string& extension) override;

 private:
  std::filesystem::path filePath_;
};

// Preference keys: the id itself with an empty prefix, else "prefix-id-extension".
class PreferencesIOService : public IOServiceBase {
 public:
  PreferencesIOService(std::string prefix, std::shared_ptr<core::PreferencesBase> preferences);
  static bool IsSupported() { return true; }

  void Dispose() override {}
  bool SaveString(const std::string& id, const std::string& contents, const std::string& extension) override;
  bool Exists(const std::string& id, const std::string& extension) override;
  void Delete(const std::string& id, const std::string& extension) override;
  LoadResult LoadString(const std::string& id, const std::string& extension) override;
  std::string GenerateStorageId(const std::string& id, const std::string& extension) override;
  bool Move(const std::string& id, const std::string& toId, const std::string& extension) override;

 private:
  std::shared_ptr<core::PreferencesBase> prefs_;
  std::string prefsPrefix_;
};

}  // namespace kavrik::payments
