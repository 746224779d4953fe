// DurableFile: whole-file reads and crash-safe whole-file replacement for the engine's own
// persistent files (the key-value store, the secure keys).
//
// ReplaceAtomically writes a temporary file beside the target (owner-only, mode 0600), fsyncs
// it, renames it over the target and fsyncs the directory, so a crash at any moment leaves
// either the previous or the new file whole on disk. Read takes at most one byte more than the
// caller's limit, so an oversized file is seen for what it is without being read whole.
//
// Errors come back as one short reason text (the failed step and the system's message), never
// with the file's content. Any thread; callers order concurrent writes of one file themselves.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kavrik::platform::durable_file {

enum class ReadStatus { kRead, kMissing, kFailed };

// Appends to `bytes`; on kFailed `error` holds the reason. A missing file is kMissing, not an error.
ReadStatus Read(const std::filesystem::path& file, std::size_t limit, std::string& bytes, std::string& error);

// Empty on success, else the reason; on failure the temporary file is removed and the old file stays.
std::string ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kavrik::platform::durable_file
