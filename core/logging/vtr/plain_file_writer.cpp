/*
 * Puts a flushed block on the open stream in one write and keeps the tracked file length in step
 * with it.
 */
#include "core/logging/vtr/plain_file_writer.h"

#include <string>

namespace kavrik::core::logging::vtr {

bool PlainFileWriter::WriteToStream(std::string_view text) {
  if (!StreamWriter().IsOpen()) return false;
  std::string block;
  block.reserve(text.size() + 1);
  block.append(text).push_back('\n');
  // Read before the write, so the block is counted once: 100 bytes plus "abc" gives 104.
  const std::uint64_t before = CurrentFileLength();
  StreamWriter().Write({reinterpret_cast<const std::uint8_t*>(block.data()), block.size()});
  NoteFileLength(before + block.size());
  return true;
}

std::string PlainFileWriter::ReadLogFile(const std::string& path) {
  const auto bytes = LogFile(path, LogFile::Mode::Read).ReadAll();
  return {bytes.begin(), bytes.end()};
}

}  // namespace kavrik::core::logging::vtr
