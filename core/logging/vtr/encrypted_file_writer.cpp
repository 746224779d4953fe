#include "core/logging/vtr/encrypted_file_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/logging/vtr/aes_cbc.h"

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
  const std::uint64_t length = file.Length();
  if (length % aes_cbc::kBlockSize != 0) {
    throw CipherException("The log file " + log_files::FileName(fileName) +
                          " is not a whole number of blocks.");
  }
  StreamEnd end = ReadStreamEnd(file, length, key, InitialVector());
  end.tail.append(text).push_back('\n');
  const auto ciphertext = aes_cbc::Encrypt(key, end.chainingVector, AsBytes(end.tail));
  try {
    file.WriteAt(end.offset, ciphertext);
  } catch (...) {
    Restore(file, length, end.lastBlock);
    throw;
  }
}

std::string EncryptedFileWriter::ReadStringFromFile(const std::string& fileName, const Bytes& key) const {
  const auto ciphertext = LogFile(fileName, LogFile::Mode::Read).ReadAll();
  if (ciphertext.empty()) return {};
  const auto plaintext = aes_cbc::Decrypt(key, InitialVector(), ciphertext);
  return {plaintext.begin(), plaintext.end()};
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
  const std::uint64_t length = stream.file.Length();
  if (length % kBlock != 0) {
    throw CipherException("The log file " + log_files::FileName(stream.file.Path()) +
                          " is not a whole number of blocks.");
  }
  const StreamEnd end = ReadStreamEnd(stream.file, length, Key(), InitialVector());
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
  return ReadStringFromFile(path, Key());
}

}  // namespace kavrik::core::logging::vtr
