/*
 * Resolves each path into parts and walks a tree of maps from its root. The directory half, the
 * file half and the streams are all handed one shared State, so a change through either half is
 * seen by the other and by whoever holds the root. Operations on a named entry go through Locate,
 * while listing and creating directories walk the whole path with FindDirectory. Checks come
 * before changes, so the errors thrown here leave the tree as it was.
 */
#include "core/storage/file_system_in_memory.h"

#include <span>

#include "core/storage/file_path.h"
#include "core/storage/file_stream_in_memory.h"
#include "core/storage/io_exceptions.h"
#include "core/text/string_util.h"

namespace kavrik::core {

namespace {

using State = FileSystemInMemory::State;
using Parts = std::vector<std::string>;

constexpr std::string_view kPathNotFound =
    "The specified path is not found or is invalid (for example, it is on an unmapped drive).";
constexpr std::string_view kSourceDirInvalid =
    "The path specified by sourceDirName is invalid (for example, it is on an unmapped drive)";
constexpr std::string_view kIsDirectory = "path specified a directory.";

[[noreturn]] void ThrowPartNotFound(const std::string& path) {
  throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
}

// Yields the names from the root down: "/a//b\c" gives a, b, c, and "/" gives no parts. Nothing
// here resolves "." or "..", and a leading backslash does not make a path absolute.
Parts SplitParts(const State& state, const std::string& path) {
  const std::string absolute =
      path.starts_with(FileSystemInMemory::Separator) ? path : CombinePath(state.cwd, path);
  Parts parts;
  std::string part;
  for (const char c : absolute) {
    if (c != '/' && c != '\\') {
      part += c;
    } else if (!part.empty()) {
      parts.push_back(std::move(part));
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// Returns the directory reached, which is the root when there are no parts. Once one directory has
// been added, everything below it is new too, so the file error can only arise before the first
// insertion and a failed creation adds nothing.
InMemoryDirectory* FindDirectory(State& state, std::span<const std::string> parts, bool creating) {
  InMemoryDirectory* current = state.root.get();
  for (const std::string& part : parts) {
    auto found = current->entries.find(part);
    if (found == current->entries.end()) {
      if (!creating) return nullptr;
      found = current->entries.emplace(part, InMemoryEntry{std::make_shared<InMemoryDirectory>()}).first;
    } else if (!found->second.IsDirectory()) {
      throw IOException("The directory specified by path is a file");
    }
    current = std::get<0>(found->second.value).get();
  }
  return current;
}

// The directory that holds the path's last part (nullptr when missing), and that part.
struct Location {
  // Not owning: it points into the tree and holds only while that directory exists.
  InMemoryDirectory* parent = nullptr;
  std::string name;

  // Looks the name up on each call; the pointer refers to the map's own entry and dangles once
  // that name is erased.
  InMemoryEntry* Entry() const {
    if (parent == nullptr) return nullptr;
    const auto found = parent->entries.find(name);
    return found == parent->entries.end() ? nullptr : &found->second;
  }
};

// For "/a/b" this gives directory a and the name b, which need not exist. The root has no parent,
// so it gives an empty Location and deleting "/" ends in the part-not-found error.
Location Locate(State& state, const Parts& parts) {
  if (parts.empty()) return {};
  return {FindDirectory(state, std::span(parts).first(parts.size() - 1), false), parts.back()};
}

Location Locate(State& state, const std::string& path) { return Locate(state, SplitParts(state, path)); }

std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// state_ is declared before directory_ and file_, so it is already built when both take their
// share of it; the member order matters.
FileSystemInMemory::FileSystemInMemory(std::shared_ptr<InMemoryDirectory> root, std::string cwd)
    : state_(std::make_shared<State>(
          State{root ? std::move(root) : std::make_shared<InMemoryDirectory>(), std::move(cwd), false})),
      directory_(state_),
      file_(state_) {}

std::unique_ptr<IFileStreamWrapper> FileSystemInMemory::FileStream(const std::string& path, FileMode mode) {
  return FileStreamInMemory::Open(path, mode, state_);
}

std::unique_ptr<IFileStreamWrapper> FileSystemInMemory::FileStream(const std::string& path, FileMode mode,
                                                                   FileAccess /*access*/,
                                                                   FileShare /*share*/) {
  return FileStreamInMemory::Open(path, mode, state_);
}

std::vector<std::string> FileSystemInMemory::FileSystemDirectoryInMemory::List(const std::string& path,
                                                                               bool directories,
                                                                               const std::string& prefix) {
  const InMemoryDirectory* directory = FindDirectory(*state_, SplitParts(*state_, path), false);
  if (directory == nullptr) throw DirectoryNotFoundException(std::string(kPathNotFound));
  std::vector<std::string> paths;
  for (const auto& [name, entry] : directory->entries) {
    if (entry.IsDirectory() == directories) paths.push_back(CombinePath(prefix, name));
  }
  return paths;
}

std::vector<std::string> FileSystemInMemory::FileSystemDirectoryInMemory::GetDirectories(
    const std::string& path) {
  return List(path, true, path);
}

std::vector<std::string> FileSystemInMemory::FileSystemDirectoryInMemory::GetFiles(const std::string& path) {
  // Files are listed under the absolute path, whereas GetDirectories keeps the caller's form: with
  // a cwd of "/w", listing "a" names files below "/w/a" but folders below "a".
  const std::string absolute = path.starts_with(Separator) ? path : CombinePath(state_->cwd, path);
  return List(path, false, absolute);
}

void FileSystemInMemory::FileSystemDirectoryInMemory::CreateDirectory(const std::string& path) {
  FindDirectory(*state_, SplitParts(*state_, path), true);
}

bool FileSystemInMemory::FileSystemDirectoryInMemory::Exists(const std::string& path) {
  return FindDirectory(*state_, SplitParts(*state_, path), false) != nullptr;
}

void FileSystemInMemory::FileSystemDirectoryInMemory::Delete(const std::string& path, bool recursive) {
  const Location location = Locate(*state_, path);
  const InMemoryEntry* entry = location.Entry();
  if (entry == nullptr) ThrowPartNotFound(path);
  if (!entry->IsDirectory()) {
    throw IOException("A file with the same name and location specified by path exists.");
  }
  if (!recursive && !std::get<0>(entry->value)->entries.empty()) {
    throw IOException("The directory specified by path is not empty.");
  }
  // Releases the whole subtree unless a shared_ptr elsewhere still holds it; entry dangles from
  // here on.
  location.parent->entries.erase(location.name);
}

void FileSystemInMemory::FileSystemDirectoryInMemory::Move(const std::string& sourceDirName,
                                                           const std::string& destDirName) {
  const Parts source = SplitParts(*state_, sourceDirName);
  const Parts dest = SplitParts(*state_, destDirName);
  const Location from = Locate(*state_, source);
  const InMemoryEntry* moved = from.Entry();
  if (moved == nullptr || !moved->IsDirectory())
    throw DirectoryNotFoundException(std::string(kSourceDirInvalid) + ".");
  const Location to = Locate(*state_, dest);
  if (to.Entry() != nullptr)
    throw IOException("destDirName already exists. See the Note in the Remarks section.");
  if (to.parent == nullptr) throw DirectoryNotFoundException(std::string(kSourceDirInvalid));
  // Source "/a" and destination "/a/b" start with the same parts, so the move is refused;
  // otherwise the directory would end up linked only from inside itself. Equal paths were already
  // stopped by the existing-destination check.
  if (dest.size() > source.size() && std::equal(source.begin(), source.end(), dest.begin())) {
    throw IOException("The destination directory is inside the source directory.");
  }
  // Copies a shared_ptr, so nothing below the directory is duplicated. This must precede Delete,
  // which erases the entry that moved points to.
  to.parent->entries.emplace(to.name, *moved);
  Delete(sourceDirName, true);
}

void FileSystemInMemory::FileSystemFileInMemory::WriteAllText(const std::string& path,
                                                              std::string_view contents) {
  WriteAllBytes(path, Bytes(contents.begin(), contents.end()));
}

void FileSystemInMemory::FileSystemFileInMemory::WriteAllBytes(const std::string& path, const Bytes& bytes) {
  // Comes before the path checks, so a full disk hides a bad path. Empty contents still pass and
  // can create a file or empty an existing one.
  if (state_->StorageIsFull && !bytes.empty()) throw ExternalException("Disk Full", hresult::kHandleDiskFull);
  const Location location = Locate(*state_, path);
  if (location.parent == nullptr) ThrowPartNotFound(path);
  if (const InMemoryEntry* entry = location.Entry(); entry != nullptr && entry->IsDirectory()) {
    throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
  }
  location.parent->entries.insert_or_assign(location.name, InMemoryEntry{bytes});
}

// Returns a copy, so the caller may change it without touching the stored file.
Bytes FileSystemInMemory::FileSystemFileInMemory::ReadAllBytes(const std::string& path) {
  const InMemoryEntry* entry = Locate(*state_, path).Entry();
  if (entry == nullptr) ThrowPartNotFound(path);
  if (entry->IsDirectory()) throw UnauthorizedAccessException(std::string(kIsDirectory));
  return std::get<1>(entry->value);
}

// Bytes become chars one for one: there is no decoding, and a byte-order mark stays in the text.
std::string FileSystemInMemory::FileSystemFileInMemory::ReadAllText(const std::string& path) {
  return ToText(ReadAllBytes(path));
}

std::vector<std::string> FileSystemInMemory::FileSystemFileInMemory::ReadAllLines(const std::string& path) {
  // A carriage return stays on its line: "a\r\nb" gives "a\r" and "b".
  return StringUtil::Split(ReadAllText(path), "\n");
}

// Reads and discards the whole file, so a directory or a missing parent answers false by way of
// the exception.
bool FileSystemInMemory::FileSystemFileInMemory::Exists(const std::string& path) {
  try {
    ReadAllBytes(path);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void FileSystemInMemory::FileSystemFileInMemory::Move(const std::string& sourceFileName,
                                                      const std::string& destFileName) {
  if (!Exists(sourceFileName)) throw FileLoadException("sourceFileName was not found.");
  if (Exists(destFileName)) throw IOException("destFileName already exists.");
  // Write first, delete second: if the write throws for a full disk, a missing parent or a
  // directory at the destination, the source is still there.
  WriteAllBytes(destFileName, ReadAllBytes(sourceFileName));
  Delete(sourceFileName);
}

void FileSystemInMemory::FileSystemFileInMemory::Delete(const std::string& path) {
  const Location location = Locate(*state_, path);
  const InMemoryEntry* entry = location.Entry();
  if (entry == nullptr) ThrowPartNotFound(path);
  if (entry->IsDirectory()) throw UnauthorizedAccessException(std::string(kIsDirectory));
  location.parent->entries.erase(location.name);
}

void FileSystemInMemory::FileSystemFileInMemory::SetAttributes(const std::string& /*path*/,
                                                               FileAttributes /*fileAttributes*/) {
  throw NotImplementedException();
}

}  // namespace kavrik::core
