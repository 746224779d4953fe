/*
 * Keeps typed settings in a sorted map and converts the whole map to and from one checksummed byte
 * string. Loading reads the file, checks the frame around the entries, then decodes them through a
 * reader whose first error sticks; a failure at any stage leaves an empty store and one logged
 * line. Saving encodes a snapshot under the data lock and writes it with just the save lock held.
 * Functions that can fail return their reason as a string, empty for success, and the public
 * methods log it after the locks are released.
 */
#include "platform/engine/key_value_store.h"

#include <array>
#include <bit>
#include <cerrno>
#include <system_error>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <zlib.h>

#include "platform/engine/console.h"
#include "platform/engine/durable_file.h"

namespace kavrik::platform {

namespace fs = std::filesystem;

namespace {

// File layout, all integers little-endian:
//   "KVST", u32 version, u32 entry count,
//   per entry: u8 type (1 int32, 2 float bits, 3 string), u32 key length, key bytes,
//              int32 / float bits as u32, or u32 string length and bytes,
//   u32 CRC-32 (the zlib polynomial) of every byte before it.
// Keys are strictly ascending bytewise, so a file decodes to exactly one store and back.
constexpr std::string_view kMagic = "KVST";
constexpr std::uint32_t kVersion = 1;
// The count follows 4 bytes of magic and 4 of version; its own 4 bytes end the header at 12.
constexpr std::size_t kCountOffset = 8;
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kChecksumBytes = 4;

std::uint32_t Crc32(std::string_view bytes) {
  // zlib's crc32 takes a uInt length; every file we write or read is far below 4 GiB.
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void PutU32(std::string& out, std::uint32_t value) {
  // Low byte first whatever the host's byte order: 0x0102 goes out as 02 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.append(bytes);
}

// Needs at least four bytes and ignores those after them, so CheckFrame can pass the whole rest of
// the file. The cast to unsigned char stops bytes from 0x80 up from sign-extending over the higher
// bits.
std::uint32_t GetU32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void PutValue(std::string& out, const KeyValueStore::Value& value) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          PutBytes(out, v);
        } else {
          // The int32 and the float are both four bytes wide, so one branch serves them; 1.0f goes
          // out as the bits 0x3F800000.
          PutU32(out, std::bit_cast<std::uint32_t>(v));
        }
      },
      value);
}

// Bounded reading of the entries; the first failure sticks and every later read yields nothing.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool Ok() const { return error_.empty(); }
  bool AtEnd() const { return rest_.empty(); }
  const std::string& Error() const { return error_; }

  // Emptying the rest also makes AtEnd() true, so the end of the input means success only together
  // with Ok().
  void Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    rest_ = {};
  }

  std::uint8_t U8() {
    const std::string_view bytes = Take(1);
    // Zero also stands for a failed read. ReadValue then rejects it as an unknown type, but the
    // earlier reason is the one that stays.
    return bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
  }

  std::uint32_t U32() {
    const std::string_view bytes = Take(4);
    return bytes.empty() ? 0 : GetU32(bytes);
  }

  // A length-prefixed byte run of at most `limit` bytes; `what` names it in the error.
  std::string_view Bytes(std::size_t limit, std::string_view what) {
    const std::uint32_t length = U32();
    if (length > limit) Fail(fmt::format("{} of {} bytes exceeds the limit of {}", what, length, limit));
    // After an oversize length Take sees the error and returns an empty view.
    return Take(length);
  }

 private:
  // The views point into the buffer being decoded and copy nothing, so they are valid only as long
  // as that buffer; DecodeEntries turns what it keeps into strings.
  std::string_view Take(std::size_t count) {
    if (!Ok()) return {};
    if (count > rest_.size()) {
      Fail("truncated entry");
      return {};
    }
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  std::string_view rest_;
  std::string error_;
};

KeyValueStore::Value ReadValue(Reader& reader, std::uint8_t type) {
  switch (type) {
    case 1: return static_cast<std::int32_t>(reader.U32());
    case 2: return std::bit_cast<float>(reader.U32());
    case 3: return std::string(reader.Bytes(KeyValueStore::kMaxStringBytes, "string value"));
    // The empty Value is an int32 zero that never reaches the map, because DecodeEntries checks
    // Ok() before storing.
    default: reader.Fail(fmt::format("unknown value type {}", type)); return {};
  }
}

// The magic, version and checksum around the entries; empty when they hold.
std::string CheckFrame(std::string_view bytes) {
  if (bytes.size() > KeyValueStore::kMaxFileBytes) {
    return fmt::format("larger than {} bytes", KeyValueStore::kMaxFileBytes);
  }
  // Asked this way round so that a file cut inside the magic is told apart from a foreign one:
  // "KV" is a prefix and goes on to "truncated", while "AB" is refused here.
  if (!kMagic.starts_with(bytes.substr(0, kMagic.size()))) return "not a settings file";
  // Sixteen bytes is an empty store: the header with a count of zero, then the checksum. Past this
  // line the fixed-offset reads and subtractions cannot run out of range.
  if (bytes.size() < kHeaderBytes + kChecksumBytes) return "truncated";
  const std::uint32_t version = GetU32(bytes.substr(kMagic.size()));
  // Tested before the checksum, so a file of another version is reported as that and not as
  // damaged.
  if (version != kVersion) return fmt::format("unsupported version {}", version);
  const std::size_t content = bytes.size() - kChecksumBytes;
  if (Crc32(bytes.substr(0, content)) != GetU32(bytes.substr(content))) return "checksum mismatch";
  return {};
}

// Reads the entry count and the entries that follow it, up to the checksum.
std::string DecodeEntries(std::string_view body, KeyValueStore::Entries& entries) {
  Reader reader(body);
  const std::uint32_t count = reader.U32();
  if (count > KeyValueStore::kMaxEntries) {
    return fmt::format("{} entries exceed the limit of {}", count, KeyValueStore::kMaxEntries);
  }
  for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
    const std::uint8_t type = reader.U8();
    const std::string_view key = reader.Bytes(KeyValueStore::kMaxKeyBytes, "key");
    KeyValueStore::Value value = ReadValue(reader, type);
    // After a failure the key and value are only zeros or empty views; stop before they reach the
    // order check or the map.
    if (!reader.Ok()) break;
    // The last key in the map is the largest so far, so one strict comparison catches both
    // disorder and repeats.
    if (!entries.empty() && !(entries.rbegin()->first < key)) {
      reader.Fail("keys out of order or repeated");
      break;
    }
    // The order check proves that the key belongs at the end, so the hint spares a search of the
    // tree.
    entries.emplace_hint(entries.end(), std::string(key), std::move(value));
  }
  // Without this, a count lower than the number of entries present would silently drop the rest.
  if (reader.Ok() && !reader.AtEnd()) reader.Fail("bytes after the last entry");
  return reader.Error();
}

// Keeps the damaged file's bytes beside it and returns the one error line that reports it.
std::string SetAside(const fs::path& file, const std::string& reason) {
  fs::path copy = file;
  copy += ".damaged";
  std::error_code ec;
  // Replaces the copy left by an earlier damaged load, so only the latest is kept. A failed copy
  // changes the wording of the report but does not stop the load.
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
  const std::string kept = ec ? fmt::format("it could not be copied aside: {}", ec.message())
                              : fmt::format("a copy is kept as '{}'", copy.string());
  return fmt::format("KeyValueStore: '{}' is damaged ({}); starting with empty settings, {}.", file.string(),
                     reason, kept);
}

// Returns the finished error line, or an empty string when the entry fits. The limits are
// inclusive: a key of 4096 bytes is stored, one of 4097 is refused.
std::string CheckEntryLimits(std::string_view key, const KeyValueStore::Value& value) {
  const auto* text = std::get_if<std::string>(&value);
  if (key.size() > KeyValueStore::kMaxKeyBytes) {
    return fmt::format("KeyValueStore: a key of {} bytes exceeds the limit of {}; not stored.", key.size(),
                       KeyValueStore::kMaxKeyBytes);
  }
  if (text != nullptr && text->size() > KeyValueStore::kMaxStringBytes) {
    return fmt::format("KeyValueStore: a string of {} bytes exceeds the limit of {}; not stored.",
                       text->size(), KeyValueStore::kMaxStringBytes);
  }
  return {};
}

}  // namespace

KeyValueStore& KeyValueStore::Instance() {
  static KeyValueStore store;
  return store;
}

void KeyValueStore::Open(const fs::path& dataDirectory) { Instance().Load(dataDirectory / kFileName); }

void KeyValueStore::ResetInstance() {
  KeyValueStore& store = Instance();
  std::lock_guard lock(store.mutex_);
  // With the path gone, Save returns true without writing.
  store.file_.clear();
  store.entries_.clear();
}

KeyValueStore::KeyValueStore(fs::path file) { Load(std::move(file)); }

// Reads and decodes into locals without a lock, then sets both fields under one lock, so other
// threads never see the new path with the old entries.
void KeyValueStore::Load(fs::path file) {
  std::string bytes;
  std::string error;
  std::string message;
  Entries entries;
  switch (durable_file::Read(file, kMaxFileBytes, bytes, error)) {
    case durable_file::ReadStatus::kMissing: break;
    case durable_file::ReadStatus::kFailed:
      message = fmt::format("KeyValueStore: cannot read '{}' ({}); starting with empty settings.",
                            file.string(), error);
      break;
    case durable_file::ReadStatus::kRead:
      if (auto decoded = Decode(bytes, &error)) {
        entries = std::move(*decoded);
      } else {
        message = SetAside(file, error);
      }
      break;
  }
  {
    std::lock_guard lock(mutex_);
    // Set after a failed or damaged read as well, so the next Save writes to this path.
    file_ = std::move(file);
    entries_ = std::move(entries);
  }
  if (!message.empty()) Console::Instance().LogError(message);
}

// Returns a copy made under the lock, since another thread could change or erase the entry once it
// is released. A value of another type counts as missing: an int is not converted for GetFloat.
template <typename T>
std::optional<T> KeyValueStore::Find(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? std::optional<T>(*value) : std::nullopt;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return Find<std::int32_t>(key).value_or(defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  return Find<float>(key).value_or(defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<std::string> value = Find<std::string>(key);
  return value ? std::move(*value) : std::string(defaultValue);
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) const {
  return Find<std::string>(key);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Store(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Store(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void KeyValueStore::Store(std::string_view key, Value value) {
  std::string refusal = CheckEntryLimits(key, value);
  if (refusal.empty()) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    // An existing key is tried first, so a full store still takes new values for the keys it
    // holds; only a new key counts against the limit.
    if (it != entries_.end()) {
      it->second = std::move(value);
    } else if (entries_.size() < kMaxEntries) {
      entries_.emplace(std::string(key), std::move(value));
    } else {
      refusal = fmt::format("KeyValueStore: the store holds the limit of {} keys; not stored.", kMaxEntries);
    }
  }
  if (!refusal.empty()) Console::Instance().LogError(refusal);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return entries_.find(key) != entries_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  // The path stays, so the file keeps its old entries until the next Save writes a count of zero.
  entries_.clear();
}

bool KeyValueStore::Save() {
  fs::path file;
  std::string error;
  {
    // Held through the disk write, while mutex_ covers only the snapshot, so readers and setters
    // do not wait for the disk. This is the one place that takes both locks; keep this order if
    // another is added.
    std::lock_guard saveLock(saveMutex_);
    std::string bytes;
    {
      std::lock_guard lock(mutex_);
      if (file_.empty()) return true;
      file = file_;
      bytes = Encode(entries_);
    }
    // The limits per entry do not bound the file: sixteen strings of 1 MiB are all accepted, yet
    // with their keys and framing they exceed 16 MiB.
    if (bytes.size() > kMaxFileBytes) {
      error = fmt::format("{} bytes exceed the file limit of {}", bytes.size(), kMaxFileBytes);
    } else {
      error = durable_file::ReplaceAtomically(file, bytes);
    }
  }
  if (error.empty()) return true;
  Console::Instance().LogError(fmt::format(
      "KeyValueStore: cannot save '{}' ({}); the settings stay in memory.", file.string(), error));
  return false;
}

// The map iterates in ascending key order, so equal stores give equal bytes. A single int under
// "a" takes 26: 12 of header, 1 type, 4 length, 1 key, 4 value, 4 checksum.
std::string KeyValueStore::Encode(const Entries& entries) {
  std::string out(kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<std::uint32_t>(entries.size()));
  for (const auto& [key, value] : entries) {
    // The type byte is the variant index plus one, which ReadValue's cases mirror; reordering the
    // alternatives of Value would change what existing files mean.
    out.push_back(static_cast<char>(value.index() + 1));
    PutBytes(out, key);
    PutValue(out, value);
  }
  // The checksum is computed before PutU32 appends, so it covers everything but its own four
  // bytes.
  PutU32(out, Crc32(out));
  return out;
}

std::optional<KeyValueStore::Entries> KeyValueStore::Decode(std::string_view bytes, std::string* error) {
  std::string reason = CheckFrame(bytes);
  Entries entries;
  if (reason.empty()) {
    // The body starts at the count and stops before the checksum; for a 16-byte file that leaves
    // the 4 bytes of the count. Entries decoded before a failure are discarded with the local map.
    reason = DecodeEntries(bytes.substr(kCountOffset, bytes.size() - kCountOffset - kChecksumBytes), entries);
  }
  if (reason.empty()) return entries;
  if (error != nullptr) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace kavrik::platform
