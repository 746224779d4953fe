/*
 * Hands out a random key of fixed size per name: from memory, from its file, or newly made, in
 * that order. Get checks the name and holds the lock over the whole lookup. ReadKey gives the same
 * empty answer for a missing and an unusable file, so LoadOrCreate makes a new key for both. A key
 * that cannot be stored is still returned and remembered, so later calls under the same path see
 * the same bytes.
 */
#include "platform/secure_keys.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/durable_file.h"

namespace kavrik::platform {

namespace fs = std::filesystem;

namespace {

// The name becomes part of a path; without '/' and '.' it cannot lead to another directory.
bool IsValidName(std::string_view name) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  return !name.empty() && name.size() <= SecureKeys::kMaxNameLength &&
         std::all_of(name.begin(), name.end(), allowed);
}

std::optional<SecureKeys::Key> RandomKey() {
  SecureKeys::Key key{};
  std::size_t filled = 0;
  // getrandom may deliver less than asked or be interrupted by a signal: after 20 of 32 bytes, the
  // next round asks for the remaining 12.
  while (filled < key.size()) {
    const ssize_t got = ::getrandom(key.data() + filled, key.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      Console::Instance().LogError(fmt::format("SecureKeys: no random bytes for a new key ({}).",
                                               std::generic_category().message(errno)));
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(got);
  }
  return key;
}

// The key stored in `file`; nullopt when there is none yet or it is unusable (the latter logged).
std::optional<SecureKeys::Key> ReadKey(const fs::path& file) {
  std::string bytes;
  std::string error;
  const auto status = durable_file::Read(file, SecureKeys::kKeyBytes, bytes, error);
  if (status == durable_file::ReadStatus::kMissing) return std::nullopt;
  if (status == durable_file::ReadStatus::kRead && bytes.size() == SecureKeys::kKeyBytes) {
    SecureKeys::Key key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
  }
  const std::string reason = status == durable_file::ReadStatus::kFailed
                                 ? error
                                 : fmt::format("{} bytes instead of {}", bytes.size(), SecureKeys::kKeyBytes);
  Console::Instance().LogError(fmt::format(
      "SecureKeys: the key file '{}' is unusable ({}); a new key replaces it and what the old one "
      "protected is lost.",
      file.string(), reason));
  return std::nullopt;
}

}  // namespace

std::shared_ptr<SecureKeys> SecureKeys::Instance() {
  static const std::shared_ptr<SecureKeys> keys = std::make_shared<SecureKeys>();
  return keys;
}

SecureKeys::SecureKeys(fs::path directory) : directory_(std::move(directory)) {}

fs::path SecureKeys::KeyFile(const fs::path& directory, std::string_view name) {
  return directory / (std::string(name) + ".key");
}

// Without a fixed directory the application's path is asked for at each call, so a change of it
// takes effect at the next Get.
fs::path SecureKeys::Directory() const {
  return directory_ ? *directory_ : Application::Instance().PersistentDataPath();
}

std::optional<SecureKeys::Key> SecureKeys::Get(std::string_view name) {
  if (!IsValidName(name)) {
    Console::Instance().LogError(fmt::format("SecureKeys: '{}' is not a valid key name.", name));
    return std::nullopt;
  }
  const fs::path directory = Directory();
  std::lock_guard lock(mutex_);
  // The map is keyed by the full path, not the name, so one name under two directories has two
  // entries.
  const fs::path file = KeyFile(directory, name);
  if (const auto it = keys_.find(file); it != keys_.end()) return it->second;
  // Runs under the lock: two threads asking first for one name could otherwise each make a key,
  // and the later file would replace the one already handed out.
  std::optional<Key> key = LoadOrCreate(directory, name);
  // A failure is not remembered, so the next Get tries again.
  if (key) keys_.emplace(file, *key);
  return key;
}

std::optional<SecureKeys::Key> SecureKeys::LoadOrCreate(const fs::path& directory, std::string_view name) {
  if (directory.empty()) {
    std::optional<Key> key = RandomKey();
    if (key) {
      Console::Instance().LogError(fmt::format(
          "SecureKeys: no persistent data path is set; the key '{}' holds for this run only.", name));
    }
    return key;
  }
  const fs::path file = KeyFile(directory, name);
  if (std::optional<Key> stored = ReadKey(file)) return stored;
  std::optional<Key> key = RandomKey();
  if (!key) return std::nullopt;
  const std::string_view bytes(reinterpret_cast<const char*>(key->data()), key->size());
  const std::string error = durable_file::ReplaceAtomically(file, bytes);
  if (!error.empty()) {
    Console::Instance().LogError(
        fmt::format("SecureKeys: cannot write the key file '{}' ({}); the key holds for this run only.",
                    file.string(), error));
  }
  return key;
}

}  // namespace kavrik::platform
