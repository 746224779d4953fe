/*
 * Saves, loads, moves and deletes whole texts, either as files or as values in a preferences
 * store. Each operation first turns the id and extension into a path or key through
 * GenerateStorageId, which is what makes a later load find an earlier save. Both back-ends refuse
 * to save an empty text and report an empty one as a failed load, so "empty" never passes for a
 * document. The file side leans on error_code overloads and a temporary file, while the
 * preferences side follows its changes with Save().
 */
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "core/logging/log.h"
#include "core/storage/io_exceptions.h"
#include "core/storage/storage_profiler.h"
#include "core/text/format.h"
#include "payments/service/io_service_base.h"
#include "payments/whole_file.h"
#include "platform/engine/application.h"

namespace kavrik::payments {
namespace {

namespace fs = std::filesystem;

core::logging::LoggerBase& FileLog() { return core::Log<FileIOService>::Instance(); }
core::logging::LoggerBase& PrefsLog() { return core::Log<PreferencesIOService>::Instance(); }

}  // namespace

// The empty case is separate because joining a path with an empty one appends a trailing
// separator. The base folder is read once, here.
FileIOService::FileIOService(const std::string& subPath)
    : filePath_(subPath.empty() ? platform::Application::Instance().PersistentDataPath()
                                : platform::Application::Instance().PersistentDataPath() / subPath) {}

// With the id "requests", the extension "json" gives "<base>/requests.json" and an empty extension
// gives "<base>/requests". The id must be relative, since joining with an absolute path discards
// the base.
std::string FileIOService::GenerateStorageId(const std::string& id, const std::string& extension) {
  return (filePath_ / (extension.empty() ? id : core::Format("{0}.{1}", id, extension))).string();
}

bool FileIOService::SaveString(const std::string& id, const std::string& contents,
                               const std::string& extension) {
  if (id.empty()) {
    FileLog().Warn("File name is not specified");
    return false;
  }
  // Refused before the file is touched, so an earlier document under the same id stays as it was.
  if (contents.empty()) {
    FileLog().Warn("Empty contents to save");
    return false;
  }
  const fs::path path = GenerateStorageId(id, extension);
  try {
    WriteWholeFile(path, contents);
    // Reached only when the write did not throw, so failed saves are not counted.
    core::StorageProfiler::RegisterStorageOutputTransfer(path.string(), ProfiledSize(contents));
    return true;
  } catch (...) {
    FileLog().Error(std::current_exception(), "Failed to save data to file {0}", path.string());
    // Only the unfinished copy goes; the last complete document stays readable.
    std::error_code ignored;
    // TemporaryOf has to name the same file that WriteWholeFile writes. The error_code overload
    // keeps a failed clean-up from throwing out of this handler.
    fs::remove(TemporaryOf(path), ignored);
    return false;
  }
}

bool FileIOService::Exists(const std::string& id, const std::string& extension) {
  // With an error_code, a path that cannot be examined answers false instead of throwing.
  std::error_code error;
  return fs::exists(GenerateStorageId(id, extension), error);
}

void FileIOService::Delete(const std::string& id, const std::string& extension) {
  const std::string path = GenerateStorageId(id, extension);
  std::error_code error;
  // A missing file is not an error. When remove answers false without an error, the file vanished
  // after the exists check, which is the wanted outcome, so nothing is logged.
  if (fs::exists(path, error) && !fs::remove(path, error) && error) {
    FileLog().Error("Could not delete file {0} from local storage", path);
  }
}

bool FileIOService::Move(const std::string& id, const std::string& toId, const std::string& extension) {
  const fs::path from = GenerateStorageId(id, extension);
  const fs::path to = GenerateStorageId(toId, extension);
  std::error_code error;
  // Needed because a POSIX rename silently replaces an existing target. The check and the rename
  // are two steps, so the rule holds only while nobody else writes to the folder.
  if (fs::exists(to, error)) return false;
  fs::rename(from, to, error);
  if (error) {
    FileLog().Error("Could not move file {0} to {1}: {2}", from.string(), to.string(), error.message());
    return false;
  }
  return true;
}

LoadResult FileIOService::LoadString(const std::string& id, const std::string& extension) {
  const std::string path = GenerateStorageId(id, extension);
  try {
    std::string text = ReadWholeFile(path);
    core::StorageProfiler::RegisterStorageInputTransfer(path, ProfiledSize(text));
    // Thrown into the handler below so that an empty file takes the same logged path as an
    // unreadable one, with this exception as the error value.
    if (text.empty()) throw core::IOException("File " + path + " is empty");
    return LoadResult::Success(std::move(text));
  } catch (...) {
    const std::string message = core::Format("Failed to load contents of file {0}", path);
    FileLog().Error(std::current_exception(), message);
    return LoadResult::Error(std::current_exception(), message);
  }
}

PreferencesIOService::PreferencesIOService(std::string prefix,
                                           std::shared_ptr<core::PreferencesBase> preferences)
    : prefs_(std::move(preferences)), prefsPrefix_(std::move(prefix)) {}

// The prefix "pay", id "requests" and extension "json" give "pay-requests-json". Without a prefix
// the extension is dropped, so ids alone must then be unique. Changing the pattern would orphan
// values already stored.
std::string PreferencesIOService::GenerateStorageId(const std::string& id, const std::string& extension) {
  return prefsPrefix_.empty() ? id : core::Format("{0}-{1}-{2}", prefsPrefix_, id, extension);
}

bool PreferencesIOService::SaveString(const std::string& id, const std::string& contents,
                                      const std::string& extension) {
  if (id.empty()) {
    PrefsLog().Warn("Key name is not specified");
    return false;
  }
  if (contents.empty()) {
    PrefsLog().Warn("Empty contents to save");
    return false;
  }
  const std::string key = GenerateStorageId(id, extension);
  try {
    prefs_->SetString(key, contents);
    // Setting and saving share one try block, so a throw from either answers false.
    prefs_->Save();
    return true;
  } catch (...) {
    PrefsLog().Error(std::current_exception(), "Failed to save data to key {0}", key);
    return false;
  }
}

bool PreferencesIOService::Exists(const std::string& id, const std::string& extension) {
  return prefs_->HasKey(GenerateStorageId(id, extension));
}

void PreferencesIOService::Delete(const std::string& id, const std::string& extension) {
  const std::string key = GenerateStorageId(id, extension);
  // Returns early so that nothing is saved when there is nothing to delete.
  if (!prefs_->HasKey(key)) return;
  prefs_->DeleteKey(key);
  prefs_->Save();
}

bool PreferencesIOService::Move(const std::string& id, const std::string& toId,
                                const std::string& extension) {
  const std::string from = GenerateStorageId(id, extension);
  const std::string to = GenerateStorageId(toId, extension);
  if (prefs_->HasKey(to)) return false;
  try {
    // The text is copied before the old key is deleted, so a throw while writing the new key
    // leaves the old one in place. One Save() then covers both changes.
    prefs_->SetString(to, prefs_->GetString(from, std::string()).value_or(""));
    prefs_->DeleteKey(from);
    prefs_->Save();
    return true;
  } catch (...) {
    PrefsLog().Error(std::current_exception(), "Could not move key {0} to {1}", from, to);
    return false;
  }
}

LoadResult PreferencesIOService::LoadString(const std::string& id, const std::string& extension) {
  try {
    // A missing key and an empty value both become "" here, so they fail alike on the next line.
    std::string text = prefs_->GetString(GenerateStorageId(id, extension), std::string()).value_or("");
    if (text.empty()) throw core::IOException("Key " + id + " is empty");
    return LoadResult::Success(std::move(text));
  } catch (...) {
    const std::string message = core::Format("Failed to load value of key {0}", id);
    PrefsLog().Error(std::current_exception(), message);
    return LoadResult::Error(std::current_exception(), message);
  }
}

}  // namespace kavrik::payments
