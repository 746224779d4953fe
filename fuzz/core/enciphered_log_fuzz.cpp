// Feeds arbitrary bytes to the enciphered log file reader and appender as a file's contents.
// Checks what must hold for any file: reading never crashes; an append either leaves the file as it
// was and fails, or succeeds and the file then reads as what it read before plus the new line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/logging/vtr/encrypted_file_writer.h"

namespace {

using kavrik::core::logging::vtr::Bytes;
using kavrik::core::logging::vtr::EncryptedFileWriter;
using kavrik::core::logging::vtr::LoggerConfig;

struct Setup {
  std::string folder;
  std::unique_ptr<EncryptedFileWriter> writer;
  Bytes key;
};

Setup& TheSetup() {
  static Setup setup = [] {
    Setup s;
    // Every input is written and read back as a file: in memory (tmpfs) when the system has one,
    // so that a run measures the decoder rather than the disk.
    std::error_code error;
    const bool shm = std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0;
    const std::filesystem::path base =
        shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kavrik-fuzz-vtr-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    s.folder = pattern + "/";
    auto config =
        LoggerConfig::Builder().SetPath(s.folder).Prefix("KP-").SetEncryptionPassword(Bytes(16, 3)).Build();
    s.key = *config->EncryptionPassword();
    s.writer = std::make_unique<EncryptedFileWriter>(config);
    return s;
  }();
  return setup;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::string> TryRead(const Setup& s, const std::string& path) {
  try {
    return s.writer->ReadStringFromFile(path, s.key);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup& s = TheSetup();
  const std::string path = s.folder + "input.bin";
  const std::string original(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
  const auto before = TryRead(s, path);
  bool appended = true;
  try {
    s.writer->AppendStringToFile(path, "x", s.key);
  } catch (...) {
    appended = false;
  }
  if (!appended) {
    if (ReadBytes(path) != original) __builtin_trap();
    return 0;
  }
  const auto after = TryRead(s, path);
  if (!after || !before || *after != *before + "x\n") __builtin_trap();
  return 0;
}
