// PlainFileWriter: the file writer of unenciphered logs. Each flushed block is written as the
// text and a line break, straight to the file (so a block of lines ends with an empty line);
// reading back concatenates whole files. Nothing is written while the file could not be opened.
// Thread-safe through FileWriterBase's lock.
#pragma once

#include "core/logging/vtr/file_writer_base.h"

namespace kavrik::core::logging::vtr {

class PlainFileWriter final : public FileWriterBase {
 public:
  using FileWriterBase::FileWriterBase;

 protected:
  bool WriteToStream(std::string_view text) override;
  std::string ReadLogFile(const std::string& path) override;
};

}  // namespace kavrik::core::logging::vtr
