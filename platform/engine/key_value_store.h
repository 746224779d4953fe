// KeyValueStore: the engine's persistent settings store, where small values (ints, floats, strings)
// live across runs under string keys.
//
// A key holds one value of one type: setting another type replaces it, and reading it as another
// type than stored yields the caller's default. Keys and string values are arbitrary bytes.
//
// Persistence: a store made from a file loads it at construction; Save writes the whole store back
// atomically (temporary file, fsync, rename, fsync of the directory), so a crash at any moment
// leaves either the previous or the new settings whole on disk. A damaged or foreign file loads as
// an empty store with one error line on the Console and is copied aside as "<name>.damaged"; it is
// replaced only by the next Save. A missing file is an empty store, without error.
//
// Thread-safe: every operation may run on any thread. The Console is never written while a lock is
// held, so a console handler may call back into the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kavrik::platform {

class KeyValueStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  // The file Open keeps in the data directory.
  static constexpr std::string_view kFileName = "settings.kvs";

  // Decoding refuses anything beyond these, so a hostile file cannot exhaust memory; the store
  // refuses to hold or save more, so it never writes a file it could not read back.
  static constexpr std::size_t kMaxEntries = 65536;
  static constexpr std::size_t kMaxKeyBytes = 4096;
  static constexpr std::size_t kMaxStringBytes = 1 << 20;
  static constexpr std::size_t kMaxFileBytes = 16 << 20;

  // The process-wide store: in memory (Save writes nothing) until Open is called.
  static KeyValueStore& Instance();
  // Loads "settings.kvs" of `dataDirectory` into Instance(), replacing what it held; it then saves
  // there. References to Instance() taken before stay valid.
  static void Open(const std::filesystem::path& dataDirectory);
  // For tests: Instance() becomes an empty in-memory store again.
  static void ResetInstance();

  // An empty store kept in memory only.
  KeyValueStore() = default;
  // A store loaded from, and saved to, `file`.
  explicit KeyValueStore(std::filesystem::path file);

  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // The string under `key`; nullopt when the key is missing or holds another type (for callers
  // whose default is "no value").
  std::optional<std::string> FindString(std::string_view key) const;

  // A key or string beyond the limits above is refused with an error line; the old value stays.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store to its file. False, with an error line, when the file system refuses or the
  // store exceeds the file limits; the values in memory stay either way. True for an in-memory store.
  bool Save();

  // The file format, shared by the loader and the fuzz target. Encode writes keys in ascending
  // byte order; Decode accepts exactly what Encode writes and, on failure, returns nullopt and puts
  // the reason in `*error` when given.
  static std::string Encode(const Entries& entries);
  static std::optional<Entries> Decode(std::string_view bytes, std::string* error = nullptr);

 private:
  void Load(std::filesystem::path file);
  template <typename T>
  std::optional<T> Find(std::string_view key) const;
  void Store(std::string_view key, Value value);

  mutable std::mutex mutex_;  // guards file_ and entries_
  std::mutex saveMutex_;      // orders whole saves, so an older snapshot never lands after a newer one
  std::filesystem::path file_;
  Entries entries_;
};

}  // namespace kavrik::platform
