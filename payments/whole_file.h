// Whole-file text storage of the purchase library's saved documents (catalogue cache, pending
// requests). A write goes through the engine's durable replacement (a synced temporary file beside
// the target, renamed over it), so a crash leaves the old document or the new one, never a cut one.
//
// Both throw core::IOException (or a filesystem error) on failure; callers turn that into their
// own error results. Any thread; no locks (one writer per file).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kavrik::payments {

// The path of the unfinished copy a write uses.
std::filesystem::path TemporaryOf(const std::filesystem::path& target);
// Creates the folder when missing.
void WriteWholeFile(const std::filesystem::path& target, const std::string& contents);
std::string ReadWholeFile(const std::filesystem::path& path);
// What the storage profiler is told for a text: two bytes per character, as the platform counted.
inline std::uint64_t ProfiledSize(const std::string& text) {
  return 2 * static_cast<std::uint64_t>(text.size());
}

}  // namespace kavrik::payments
