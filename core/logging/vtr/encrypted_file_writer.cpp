#include "core/logging/vtr/encrypted_file_writer.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/logging/vtr/aes_cbc.h"
#include "core/text/format.h"
#include "core/util/crypto_util.h"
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

// What a kill in the middle of an append leaves. The kernel copies a write into a file page by
// page and stops only between pages, and a block never straddles a page, so a torn append leaves
// every block before it and then whole blocks of the new stream without its final padding: they
// decipher to every line written before the append and a part of it. Other tears (a cut inside a
// block) end in a part block, which is left out. The text is kept up to its last line break; the
// rest is the torn tail.
struct TornStream {
  std::string text;
  std::size_t tornBytes = 0;  // of the file, past the kept text
};

TornStream RecoverTornStream(std::span<const std::uint8_t> ciphertext, const Bytes& key,
                             const Bytes& initialVector) {
  const std::size_t whole = ciphertext.size() - ciphertext.size() % kBlock;
  const auto plain = aes_cbc::DecryptBlocks(key, initialVector, ciphertext.first(whole));
  const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
  const std::size_t lineEnd = text.rfind('\n');
  const std::size_t kept = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  return TornStream{std::string(text.substr(0, kept)), ciphertext.size() - kept};
}

// The key check: proof, kept beside a log (log_files::KeyCheckPath), that its stream was begun
// under the key. The format has no header and nothing authenticated, and a stream cut short has no
// padding left to fail, so a torn file deciphers under any key to bytes that could be anyone's
// log; only the check tells a tear of this key's log (whatever its lines hold) from a file of
// another key. It also refuses such a file whose padding happens to pass. A stream without a check
// (made by another tool, or before checks were kept) is trusted on its padding alone, and a torn
// one is never recovered. The check is written before a stream's first block, so a stream that
// has blocks and was begun here always has one.
enum class KeyCheck { Absent, Matches, Differs };

Bytes KeyCheckValue(const std::string& path, const Bytes& key) {
  const std::string label = "Kavrik enciphered log key check\n" + log_files::FileName(path);
  return CryptoUtil::ComputeHMACSHA256Hash(key, CryptoUtil::AsBytes(label));
}

// A check shorter or longer than a digest is damaged, and one that cannot be read (".log-keys" is
// not a folder, or not one this process may enter) is not there for this log: neither proves
// anything, and the log is taken as one without a check.
KeyCheck ReadKeyCheck(const std::string& path, const Bytes& key) {
  std::vector<std::uint8_t> stored;
  try {
    stored = LogFile(log_files::KeyCheckPath(path), LogFile::Mode::Read).ReadAll();
  } catch (const std::system_error&) {
    return KeyCheck::Absent;
  }
  const Bytes expected = KeyCheckValue(path, key);
  if (stored.size() != expected.size()) return KeyCheck::Absent;
  return CryptoUtil::FixedTimeEquals(stored, expected) ? KeyCheck::Matches : KeyCheck::Differs;
}

// Written whole or not at all, so that a kill never leaves a part check in place.
void WriteKeyCheck(const std::string& path, const Bytes& key) {
  const std::filesystem::path checkPath = log_files::KeyCheckPath(path);
  std::filesystem::create_directories(checkPath.parent_path());
  log_files::ReplaceWhole(checkPath.string(), KeyCheckValue(path, key));
}

// The key check of a file that is about to be read or appended to; throws for another key's.
KeyCheck RequireOwnKey(const std::string& path, const Bytes& key) {
  const KeyCheck check = ReadKeyCheck(path, key);
  if (check == KeyCheck::Differs) {
    throw CipherException("The log file " + log_files::FileName(path) + " was begun under another key.");
  }
  return check;
}

void ReportTornTail(std::string_view format, const std::string& path, std::size_t tornBytes) {
  platform::Console::Instance().LogError(Format(format, log_files::FileName(path), tornBytes));
}

// Cuts a torn file back to its last whole line and closes the stream there with padding again:
// first the cut (the file then still reads as torn, the same way), then one block written within
// one page.
void RepairTornEnd(LogFile& file, const Bytes& key, const Bytes& initialVector) {
  const auto ciphertext = file.ReadAll();
  const TornStream torn = RecoverTornStream(ciphertext, key, initialVector);
  const std::size_t block = torn.text.size() / kBlock;
  const std::span<const std::uint8_t> chainingVector =
      block == 0 ? std::span<const std::uint8_t>(initialVector)
                 : std::span(ciphertext).subspan((block - 1) * kBlock, kBlock);
  const auto closing =
      aes_cbc::Encrypt(key, chainingVector, AsBytes(std::string_view(torn.text).substr(block * kBlock)));
  const std::uint64_t whole = ciphertext.size() - ciphertext.size() % kBlock;
  file.Truncate(std::min<std::uint64_t>(whole, (block + 1) * kBlock));
  file.WriteAt(block * kBlock, closing);
  ReportTornTail(
      "The log file {0} ended in a torn write: {1} bytes after its last whole line were cut before "
      "appending.",
      file.Path(), torn.tornBytes);
}

// The end of the stream of an open file, after repairing a torn one; a new stream, and a whole
// one without a check, gets its key check first (`keepKeyCheck` of the path). Throws for a file of
// another key and for a damaged file without a key check.
template <typename KeepKeyCheck>
StreamEnd OpenStreamEnd(LogFile& file, const Bytes& key, const Bytes& initialVector,
                        const KeepKeyCheck& keepKeyCheck) {
  const std::uint64_t length = file.Length();
  if (length == 0) {
    keepKeyCheck(file.Path());
    return ReadStreamEnd(file, 0, key, initialVector);
  }
  const KeyCheck check = RequireOwnKey(file.Path(), key);
  if (length % kBlock == 0) {
    try {
      StreamEnd end = ReadStreamEnd(file, length, key, initialVector);
      if (check == KeyCheck::Absent) keepKeyCheck(file.Path());
      return end;
    } catch (const CipherException&) {
      if (check != KeyCheck::Matches) throw;
    }
  } else if (check != KeyCheck::Matches) {
    throw CipherException("The log file " + log_files::FileName(file.Path()) +
                          " is not a whole number of blocks.");
  }
  RepairTornEnd(file, key, initialVector);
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
  StreamEnd end = OpenStreamEnd(file, key, InitialVector(), KeyCheckKeeper(key));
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
  const KeyCheck check = RequireOwnKey(fileName, key);
  try {
    const auto plaintext = aes_cbc::Decrypt(key, InitialVector(), ciphertext);
    return {plaintext.begin(), plaintext.end()};
  } catch (const CipherException&) {
    if (check != KeyCheck::Matches) throw;
  }
  TornStream torn = RecoverTornStream(ciphertext, key, InitialVector());
  if (tornTail != nullptr) *tornTail = torn.tornBytes;
  return std::move(torn.text);
}

void EncryptedFileWriter::WriteStringToFile(const std::string& fileName, std::string_view text,
                                            const Bytes& key) const {
  const auto ciphertext = aes_cbc::Encrypt(key, InitialVector(), AsBytes(text));
  LogFile file(fileName, LogFile::Mode::Replace);
  KeepKeyCheck(fileName, key);
  file.Write(ciphertext);
}

void EncryptedFileWriter::KeepKeyCheck(const std::string& path, const Bytes& key) const {
  {
    const std::lock_guard lock(keyCheckMutex_);
    if (unkeptKeyChecks_.contains(path)) return;
  }
  try {
    WriteKeyCheck(path, key);
  } catch (const std::system_error& error) {
    {
      const std::lock_guard lock(keyCheckMutex_);
      unkeptKeyChecks_.insert(path);
    }
    const std::string folder = std::filesystem::path(log_files::KeyCheckPath(path)).parent_path().string();
    platform::Console::Instance().LogError(
        Format("The key check of the log file {0} cannot be kept in {1}: {2}. The log is written without it.",
               log_files::FileName(path), folder, error.what()));
  }
}

void EncryptedFileWriter::Dispose() {
  FileWriterBase::Dispose();
  // Writes are refused from here on, so nothing uses the stream any more.
  stream_.reset();
}

void EncryptedFileWriter::ReadEnd(OpenStream& stream) const {
  const StreamEnd end = OpenStreamEnd(stream.file, Key(), InitialVector(), KeyCheckKeeper(Key()));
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
