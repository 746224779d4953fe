/*
 * Keeps a typed key-value map in memory and moves it to and from one file. The constructor
 * prepares the directory and path, then loads; after that, getters and setters touch only the map
 * until Save encodes it whole and swaps the file. The scalar getters go through the base class's
 * GetData, which comes back here to GetTyped for the type check.
 */
#include "app/prefs/binary_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <filesystem>

#include "app/reporting/crash_exceptions.h"
#include "core/logging/log.h"
#include "core/storage/file_path.h"
#include "core/storage/file_system.h"
#include "core/storage/file_util.h"
#include "core/util/exception.h"
#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"

namespace kavrik::app::prefs {
namespace {

using Log = core::Log<BinaryPrefs>;

// Makes the rename itself durable; a failure only weakens durability, the file is whole either way.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// The temporary file is complete and on the device before it replaces the old one.
void WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary name is in the same directory, so the rename stays within one file system and
  // replaces the old file in one step.
  const std::string temp = path + ".tmp";
  try {
    core::FileSystem fileSystem;
    auto stream = fileSystem.FileStream(temp, core::FileMode::Create);
    stream->Stream().write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
    // Must come before the rename; otherwise a crash could leave the real name on content that
    // never reached the device.
    stream->Flush(true);
    stream->Dispose();
    std::filesystem::rename(temp, path);
  } catch (...) {
    // The error_code overload keeps a failed removal from throwing in place of the error being
    // rethrown.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  }
}

}  // namespace

BinaryPrefs::BinaryPrefs(const std::string& directoryPath,
                         std::shared_ptr<IFileSystemSyncer> fileSystemSyncer,
                         std::shared_ptr<reporting::ICrashReporter> crashReporter)
    : fileSystemSyncer_(std::move(fileSystemSyncer)), crashReporter_(std::move(crashReporter)) {
  if (fileSystemSyncer_) fileSystemSyncer_->Sync();
  // Load and Save both use this path, so it is set before Load runs.
  filePath_ = core::CombinePath(directoryPath, kFileName);
  try {
    std::filesystem::create_directories(directoryPath);
  } catch (const std::exception& error) {
    Log::Error("[BinaryPrefs]:: {0}", core::ExceptionToString(error));
  }
  Load();
}

void BinaryPrefs::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(filePath_, ec)) return;
  std::string error;
  try {
    // Checked before reading, so an oversized file is not pulled into memory: 16 << 20 is 16777216
    // bytes, which still passes, and one byte more throws into the catch below.
    if (std::filesystem::file_size(filePath_) > kMaxFileBytes)
      throw std::runtime_error("the file is too large");
    const core::Bytes bytes = core::FileUtil::ReadAllBytes(filePath_);
    const platform::NrbfReadResult read = platform::NrbfReader::Read(bytes);
    PrefsFileCodec::Decoded decoded;
    if (read.document) decoded = PrefsFileCodec::Decode(*read.document, PrefsModelRegistry::Instance());
    error = read.document ? decoded.error : read.error;
    if (error.empty()) {
      // Assigned only on success, so a failed load leaves the map empty as constructed.
      dataMap_ = std::move(decoded.map);
      Clean(decoded.unreadableKeys);
      Print();
      return;
    }
  } catch (const std::exception& exception) {
    error = core::ExceptionToString(exception);
  }
  const std::string message = "[BinaryPrefs]:: " + error;
  Log::Error("{0}", message);
  Report(message);
}

// Only logs and reports; the map is not touched here.
void BinaryPrefs::Clean(const std::vector<std::string>& unreadableKeys) {
  for (const std::string& key : unreadableKeys) {
    const std::string message = "[BinaryPrefs]::TypeLoadExceptionHolderCleaner:: " + key + " is clean.";
    Log::Info("{0}", message);
    Report(message);
  }
}

void BinaryPrefs::Print() const {
  std::string text = "[BinaryPrefs] Printing:";
  for (const auto& [key, value] : dataMap_) text += "\n" + key + ": " + TypeNameOf(value);
  Log::Info("{0}", text);
}

void BinaryPrefs::Report(const std::string& message) const {
  if (crashReporter_) crashReporter_->LogException(reporting::BinaryPrefsException(message));
}

void BinaryPrefs::Save() {
  Log::Info("[BinaryPrefs]::Save");
  const platform::NrbfWriteResult written = platform::NrbfWriter::Write(PrefsFileCodec::Encode(dataMap_));
  try {
    // Thrown so that an encoding error shares the catch below, before the old file is touched.
    if (!written.error.empty()) throw std::runtime_error(written.error);
    WriteAtomically(filePath_, written.bytes);
    SyncDirectory(std::filesystem::path(filePath_).parent_path().string());
  } catch (const std::exception& error) {
    Log::Error("[BinaryPrefs]::Save: {0}", core::ExceptionToString(error));
  }
  // Runs after a failed save too.
  if (fileSystemSyncer_) fileSystemSyncer_->Sync();
}

void BinaryPrefs::SetMultipleValues(std::span<const std::pair<std::string, PrefsValue>> pairs) {
  // With pairs {"a", 1} and {"a", 2} the key ends as 2, since the later one replaces the earlier.
  for (const auto& [key, value] : pairs) SetValue(key, value);
}

void BinaryPrefs::LogTypeMismatch(const std::string& key, const PrefsValue& stored,
                                  std::string_view asked) const {
  Log::Error("[BinaryPrefs]::GetData: {0} holds {1}, not {2}", key, TypeNameOf(stored), asked);
}

PrefsScalar BinaryPrefs::GetTyped(const std::string& key, PrefsScalar defaultVal) {
  const auto found = dataMap_.find(key);
  if (found == dataMap_.end()) return defaultVal;
  // Comparing indexes works only while the scalar types hold the same positions in PrefsValue as
  // in PrefsScalar. GetInt("k", 5) on a key holding a 64-bit integer logs the mismatch and returns
  // 5.
  if (found->second.index() != defaultVal.index()) {
    LogTypeMismatch(key, found->second, ScalarTypeName(defaultVal.index()));
    return defaultVal;
  }
  return std::visit(
      [](const auto& v) -> PrefsScalar {
        // The index check above rules a record out; the branch is here because std::visit must
        // compile for each alternative.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, PrefsRecord>) {
          return {};
        } else {
          return v;
        }
      },
      found->second);
}

std::optional<PrefsRecord> BinaryPrefs::GetRecord(const std::string& key, std::string_view className) {
  const auto found = dataMap_.find(key);
  if (found == dataMap_.end()) return std::nullopt;
  const auto* record = std::get_if<PrefsRecord>(&found->second);
  // A scalar gives a null pointer here, so it is refused like a record of another class.
  if (record == nullptr || record->className != className) {
    LogTypeMismatch(key, found->second, className);
    return std::nullopt;
  }
  return *record;
}

// GetTyped returns the default or a value of the same alternative, so the std::get in GetData
// finds its type.
bool BinaryPrefs::GetBool(const std::string& key, bool defaultVal) { return GetData<bool>(key, defaultVal); }
std::int32_t BinaryPrefs::GetInt(const std::string& key, std::int32_t defaultVal) {
  return GetData<std::int32_t>(key, defaultVal);
}
std::int64_t BinaryPrefs::GetLong(const std::string& key, std::int64_t defaultVal) {
  return GetData<std::int64_t>(key, defaultVal);
}
float BinaryPrefs::GetFloat(const std::string& key, float defaultVal) {
  return GetData<float>(key, defaultVal);
}
std::string BinaryPrefs::GetString(const std::string& key, std::string defaultVal) {
  return GetData<std::string>(key, std::move(defaultVal));
}

}  // namespace kavrik::app::prefs
