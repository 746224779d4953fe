// SecureKeys: per-install secret keys, kept apart from the data they protect. On a phone the
// system keystore would hold them; here each key is a file "<name>.key" of exactly 32 random
// bytes, mode 0600, in one directory (by default the engine's persistent data path).
//
// Get(name) answers the key, made on first use from the kernel's random source and written
// atomically (temporary file, fsync, rename); later calls, and later runs, read the same file.
// A key file that cannot be read or has the wrong size is reported as an Error on the Console and
// replaced by a new key: whatever the old key protected can no longer be read, which callers
// treat as missing data. A new key that cannot be written (or a missing data path) is reported
// and kept in memory, so it holds for this run only. No key byte ever appears in a log line.
//
// Thread-safe: keys are held in memory after their first Get, under a lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace kavrik::platform {

class SecureKeys {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::size_t kMaxNameLength = 64;
  using Key = std::array<std::uint8_t, kKeyBytes>;

  // The process-wide keys, under Application::PersistentDataPath() as it stands at each Get.
  static std::shared_ptr<SecureKeys> Instance();

  // Follows the Application's persistent data path.
  SecureKeys() = default;
  // Keeps its key files in `directory`.
  explicit SecureKeys(std::filesystem::path directory);

  SecureKeys(const SecureKeys&) = delete;
  SecureKeys& operator=(const SecureKeys&) = delete;

  // `name`: 1 to kMaxNameLength letters, digits, '_' or '-' (it becomes a file name). nullopt,
  // with an Error line, for another name or when the system gives no random bytes.
  std::optional<Key> Get(std::string_view name);

  // The key file of `name` in `directory`.
  static std::filesystem::path KeyFile(const std::filesystem::path& directory, std::string_view name);

 private:
  std::filesystem::path Directory() const;
  std::optional<Key> LoadOrCreate(const std::filesystem::path& directory, std::string_view name);

  std::optional<std::filesystem::path> directory_;
  std::mutex mutex_;  // guards keys_ and orders key file creation
  std::map<std::filesystem::path, Key> keys_;
};

}  // namespace kavrik::platform
