/*
 * Writes and reads a document in one piece, turning an error text from the engine or a bad stream
 * into core::IOException.
 */
#include "payments/whole_file.h"

#include <fstream>
#include <iterator>

#include "core/storage/io_exceptions.h"
#include "platform/engine/durable_file.h"

namespace kavrik::payments {

namespace fs = std::filesystem;

fs::path TemporaryOf(const fs::path& target) {
  fs::path temporary = target;
  // Appends to the file name itself, so "cache.json" becomes "cache.json.tmp" in the same folder.
  temporary += ".tmp";
  return temporary;
}

void WriteWholeFile(const fs::path& target, const std::string& contents) {
  // A bare file name has no parent, hence no folder to create.
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  if (const std::string error = platform::durable_file::ReplaceAtomically(target, contents); !error.empty())
    throw core::IOException("Could not write " + TemporaryOf(target).string() + ": " + error);
}

std::string ReadWholeFile(const fs::path& path) {
  // Binary mode keeps line endings exactly as stored.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw core::IOException("Could not open " + path.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file is not an error and gives the empty text.
  if (in.bad()) throw core::IOException("Could not read " + path.string());
  return text;
}

}  // namespace kavrik::payments
