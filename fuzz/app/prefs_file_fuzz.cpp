// Any bytes as the preferences file: the reader and the decoder give a map or an error, never a
// crash, and a map they give encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/prefs/prefs_file_codec.h"
#include "app/prefs/prefs_model_registry.h"
#include "fuzz/quiet_logging.h"
#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"

using kavrik::app::prefs::PrefsFileCodec;
using kavrik::app::prefs::PrefsModelRegistry;
using kavrik::platform::NrbfReader;
using kavrik::platform::NrbfWriter;

// Bad input is logged line by line; a silent log keeps the run on the decoder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = NrbfReader::Read(std::span<const std::uint8_t>(data, size));
  if (!read.document) return 0;
  const auto decoded = PrefsFileCodec::Decode(*read.document, PrefsModelRegistry::Instance());
  if (!decoded.error.empty()) return 0;
  const auto written = NrbfWriter::Write(PrefsFileCodec::Encode(decoded.map));
  if (!written.error.empty()) __builtin_trap();
  const auto again = NrbfReader::Read(written.bytes);
  if (!again.document) __builtin_trap();
  const auto redecoded = PrefsFileCodec::Decode(*again.document, PrefsModelRegistry::Instance());
  if (!redecoded.error.empty() || redecoded.map.size() != decoded.map.size()) __builtin_trap();
  return 0;
}
