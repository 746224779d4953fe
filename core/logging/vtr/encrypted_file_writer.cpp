#include "core/logging/vtr/encrypted_file_writer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/logging/vtr/aes_cbc.h"
#include "core/text/format.h"
#include "platform/engine/console.h"

namespace kavrik::core::logging::vtr {

namespace {

using Block = std::array<std::uint8_t, aes_cbc::kBlockSize>;
constexpr std::size_t kBlock = aes_cbc::kBlockSize;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Puts back the last block and the length an append found; the file is already damaged if this
// fails too, and the append's own failure is what gets reported.
void Restore(LogFile& file, std::uint64_t length, const Block& lastBlock) noexcept {
  try {
    if (length > 0) file.WriteAt(length - aes_cbc::kBlockSize, lastBlock);
    file.Truncate(length);
  } catch (...) {
  }
}

// Where an append continues the stream: the chaining vector for the new blocks, the old last
// block (which the append overwrites), the plaintext that block held, and the offset to write at.
struct StreamEnd {
  Bytes chainingVector;
  Block lastBlock{};
  std::string tail;
  std::uint64_t offset = 0;
};

// One read of at most two blocks: the one before the last (the chaining vector, when there is
// one; else the initial vector) and the last, deciphered without its padding.
StreamEnd ReadStreamEnd(const LogFile& file, std::uint64_t length, const Bytes& key,
                        const Bytes& initialVector) {
  StreamEnd end;
  end.chainingVector = initialVector;
  if (length == 0) return end;
  const std::size_t span = length >= 2 * aes_cbc::kBlockSize ? 2 * aes_cbc::kBlockSize : aes_cbc::kBlockSize;
  std::array<std::uint8_t, 2 * aes_cbc::kBlockSize> blocks{};
  file.ReadAt(length - span, std::span(blocks.data(), span));
  if (span > aes_cbc::kBlockSize)
    end.chainingVector.assign(blocks.begin(), blocks.begin() + aes_cbc::kBlockSize);
  std::copy_n(blocks.begin() + (span - aes_cbc::kBlockSize), aes_cbc::kBlockSize, end.lastBlock.begin());
  const auto tail = aes_cbc::Decrypt(key, end.chainingVector, end.lastBlock);
  end.tail.assign(tail.begin(), tail.end());
  end.offset = length - aes_cbc::kBlockSize;
  return end;
}

// Text as the logger writes it: UTF-8 (a tear may cut the last sequence) without control characters
// other than tab, line feed and carriage return. Damage and a wrong key decipher to bytes that
// almost never pass over a whole block.
bool IsLogText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return false;
      ++i;
      continue;
    }
    const std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                               : c >= 0xE0 && c <= 0xEF ? 3
                               : c >= 0xF0 && c <= 0xF4 ? 4
                                                        : 0;
    if (length == 0) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k == text.size()) return true;
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// What a kill in the middle of an append leaves. The kernel copies a write into a file page by
// page and stops only between pages, and a block never straddles a page, so a torn append leaves
// every block before it and then whole blocks of the new stream without its final padding: they
// decipher to every line written before the append and a part of it. The text is kept up to its
// last line break; the rest is the torn tail.
struct TornStream {
  std::string text;
  std::size_t tornBytes = 0;  // of the file, past the kept text
};

std::optional<TornStream> RecoverTornStream(std::span<const std::uint8_t> ciphertext, const Bytes& key,
                                            const Bytes& initialVector) {
  const std::size_t whole = ciphertext.size() - ciphertext.size() % kBlock;
  if (whole == 0) return std::nullopt;
  const auto plain = aes_cbc::DecryptBlocks(key, initialVector, ciphertext.first(whole));
  const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
  if (!IsLogText(text)) return std::nullopt;
  const std::size_t lineEnd = text.rfind('\n');
  const std::size_t kept = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  return TornStream{std::string(text.substr(0, kept)), ciphertext.size() - kept};
}

void ReportTornTail(std::string_view format, const std::string& path, std::size_t tornBytes) {
  platform::Console::Instance().LogError(Format(format, log_files::FileName(path), tornBytes));
}

// Cuts a torn file back to its last whole line and closes the stream there with padding again:
// first the cut (the file then still reads as torn, the same way), then one block written within
// one page. False, and the file untouched, when it is not a torn log.
bool RepairTornEnd(LogFile& file, const Bytes& key, const Bytes& initialVector) {
  const auto ciphertext = file.ReadAll();
  const auto torn = RecoverTornStream(ciphertext, key, initialVector);
  if (!torn) return false;
  const std::size_t block = torn->text.size() / kBlock;
  const std::span<const std::uint8_t> chainingVector =
      block == 0 ? std::span<const std::uint8_t>(initialVector)
                 : std::span(ciphertext).subspan((block - 1) * kBlock, kBlock);
  const auto closing =
      aes_cbc::Encrypt(key, chainingVector, AsBytes(std::string_view(torn->text).substr(block * kBlock)));
  const std::uint64_t whole = ciphertext.size() - ciphertext.size() % kBlock;
  file.Truncate(std::min<std::uint64_t>(whole, (block + 1) * kBlock));
  file.WriteAt(block * kBlock, closing);
  ReportTornTail(
      "The log file {0} ended in a torn write: {1} bytes after its last whole line were cut before "
      "appending.",
      file.Path(), torn->tornBytes);
  return true;
}

// The end of the stream of an open file, after repairing a torn one. Throws for a damaged file.
StreamEnd OpenStreamEnd(LogFile& file, const Bytes& key, const Bytes& initialVector) {
  const std::uint64_t length = file.Length();
  if (length % kBlock == 0) {
    try {
      return ReadStreamEnd(file, length, key, initialVector);
    } catch (const CipherException&) {
      if (!RepairTornEnd(file, key, initialVector)) throw;
    }
  } else if (!RepairTornEnd(file, key, initialVector)) {
    throw CipherException("The log file " + log_files::FileName(file.Path()) +
                          " is not a whole number of blocks.");
  }
  return ReadStreamEnd(file, file.Length(), key, initialVector);
}

std::shared_ptr<const LoggerConfig> RequireKey(std::shared_ptr<const LoggerConfig> config) {
  if (!config || !config->EncryptionPassword()) {
    throw std::invalid_argument("An enciphered log needs an encryption key.");
  }
  return config;
}

}  // namespace

EncryptedFileWriter::EncryptedFileWriter(std::shared_ptr<const LoggerConfig> config)
    : FileWriterBase(RequireKey(std::move(config))) {}

void EncryptedFileWriter::AppendStringToFile(const std::string& fileName, std::string_view text,
                                             const Bytes& key) const {
  LogFile file(fileName, LogFile::Mode::ReadWrite);
  StreamEnd end = OpenStreamEnd(file, key, InitialVector());
  const std::uint64_t length = file.Length();
  end.tail.append(text).push_back('\n');
  const auto ciphertext = aes_cbc::Encrypt(key, end.chainingVector, AsBytes(end.tail));
  try {
    file.WriteAt(end.offset, ciphertext);
  } catch (...) {
    Restore(file, length, end.lastBlock);
    throw;
  }
}

std::string EncryptedFileWriter::ReadStringFromFile(const std::string& fileName, const Bytes& key,
                                                    std::size_t* tornTail) const {
  if (tornTail != nullptr) *tornTail = 0;
  const auto ciphertext = LogFile(fileName, LogFile::Mode::Read).ReadAll();
  if (ciphertext.empty()) return {};
  try {
    const auto plaintext = aes_cbc::Decrypt(key, InitialVector(), ciphertext);
    return {plaintext.begin(), plaintext.end()};
  } catch (const CipherException&) {
    auto torn = RecoverTornStream(ciphertext, key, InitialVector());
    if (!torn) throw;
    if (tornTail != nullptr) *tornTail = torn->tornBytes;
    return std::move(torn->text);
  }
}

void EncryptedFileWriter::WriteStringToFile(const std::string& fileName, std::string_view text,
                                            const Bytes& key) const {
  const auto ciphertext = aes_cbc::Encrypt(key, InitialVector(), AsBytes(text));
  LogFile(fileName, LogFile::Mode::Replace).Write(ciphertext);
}

void EncryptedFileWriter::Dispose() {
  FileWriterBase::Dispose();
  // Writes are refused from here on, so nothing uses the stream any more.
  stream_.reset();
}

void EncryptedFileWriter::ReadEnd(OpenStream& stream) const {
  const StreamEnd end = OpenStreamEnd(stream.file, Key(), InitialVector());
  const std::uint64_t length = stream.file.Length();
  std::copy_n(end.chainingVector.begin(), kBlock, stream.chainingVector.begin());
  stream.lastBlock = end.lastBlock;
  stream.tail = end.tail;
  stream.length = length;
}

EncryptedFileWriter::OpenStream& EncryptedFileWriter::CurrentStream() {
  const std::string& path = CurrentLogFilePath();
  if (stream_ && stream_->file.Path() == path) return *stream_;
  stream_.reset();
  OpenStream opened;
  opened.file = LogFile(path, LogFile::Mode::ReadWrite);
  ReadEnd(opened);
  stream_ = std::move(opened);
  return *stream_;
}

bool EncryptedFileWriter::WriteToStream(std::string_view text) {
  try {
    OpenStream& stream = CurrentStream();
    if (!encipherer_) encipherer_.emplace(Key());
    plaintext_.assign(stream.tail).append(text).push_back('\n');
    encipherer_->Encrypt(stream.chainingVector, AsBytes(plaintext_), ciphertext_);
    const std::uint64_t offset = stream.length == 0 ? 0 : stream.length - kBlock;
    try {
      stream.file.WriteAt(offset, ciphertext_);
    } catch (...) {
      Restore(stream.file, stream.length, stream.lastBlock);
      throw;
    }
    // The new end: the last block written, the one before it (or, for a single block, what the old
    // last block chained from), and the plaintext past the last whole block.
    const std::size_t blocks = ciphertext_.size() / kBlock;
    if (blocks >= 2) std::copy_n(ciphertext_.end() - 2 * kBlock, kBlock, stream.chainingVector.begin());
    std::copy_n(ciphertext_.end() - kBlock, kBlock, stream.lastBlock.begin());
    stream.length = offset + ciphertext_.size();
    stream.tail.assign(plaintext_, plaintext_.size() - plaintext_.size() % kBlock);
    NoteFileLength(stream.length);
  } catch (...) {
    stream_.reset();
    throw;
  }
  return true;
}

std::string EncryptedFileWriter::ReadLogFile(const std::string& path) {
  std::size_t tornTail = 0;
  std::string text = ReadStringFromFile(path, Key(), &tornTail);
  if (tornTail > 0) {
    ReportTornTail(
        "Cannot read stream: {0}: it ends in a torn write, {1} bytes after its last whole line are left out.",
        path, tornTail);
  }
  return text;
}

}  // namespace kavrik::core::logging::vtr
