#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/vtr/encrypted_file_writer.h"
#include "core/logging/vtr/file_logger.h"
#include "core/text/format.h"
#include "core/util/crypto_util.h"
#include "file_logger_test_support.h"

namespace kavrik::core::logging::vtr {
namespace {

using testing::FileLoggerFixture;
using testing::ReadFile;
using testing::WriteFile;

Bytes Sequence(std::uint8_t first, std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + 7 * i);
  return bytes;
}

const Bytes kKey16 = Sequence(0x10, 16);  // the game's 16-byte key; the builder pads it to 32
const Bytes kInitialVector = Sequence(0x81, 16);

// NOLINTNEXTLINE(concurrency-mt-unsafe): probed at a test's start, before it runs any thread
bool HaveOpenssl() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

// Runs the openssl command line tool; its standard output, or nullopt when it fails.
std::optional<std::string> RunOpenssl(const std::string& arguments) {
  const std::string command = "openssl " + arguments + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return output;
}

// AES-256-CBC with PKCS7 padding through OpenSSL's EVP interface, from the file format alone and
// apart from the writer's own cipher code; nullopt when deciphering finds no valid padding.
std::optional<std::string> Evp(bool encipher, const std::string& in, const Bytes& key, const Bytes& iv) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  std::string out(in.size() + 16, '\0');
  auto* const to = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encipher ? 1 : 0) !=
          1 ||
      EVP_CipherUpdate(context.get(), to, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), to + written, &last) != 1) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return out;
}

class EncipheredLogTest : public FileLoggerFixture {
 protected:
  LoggerConfig::Builder KeyedBuilder(const Bytes& key = kKey16) const {
    auto builder = Builder();
    builder.SetEncryptionPassword(key).SetEncryptionInitialVector(kInitialVector);
    return builder;
  }

  std::string KeyHex() const {
    Bytes key = kKey16;
    key.resize(32, 0);
    return CryptoUtil::ToHex(key);
  }

  std::string OpensslArguments(const std::string& direction, const std::string& in) const {
    return "enc " + direction + " -aes-256-cbc -K " + KeyHex() + " -iv " + CryptoUtil::ToHex(kInitialVector) +
           " -in '" + in + "'";
  }

  std::unique_ptr<EncryptedFileWriter> writer_;
  Bytes key_;

  void SetUp() override {
    FileLoggerFixture::SetUp();
    auto config = KeyedBuilder().Build();
    key_ = *config->EncryptionPassword();
    writer_ = std::make_unique<EncryptedFileWriter>(config);
  }
};

TEST_F(EncipheredLogTest, AppendsStayOneStreamThatOpensslDeciphers) {
  if (!HaveOpenssl()) GTEST_SKIP() << "the openssl command line tool is not installed";
  struct Case {
    const char* name;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"one short line", {"hello"}},
      {"5 and 30 bytes", {"aaaaa", std::string(30, 'b')}},
      {"append after a plaintext of 16 bytes", {std::string(15, 'c'), "after"}},
      {"appends after a plaintext of 32 bytes", {std::string(31, 'd'), "x", std::string(40, 'y')}},
      {"a file of one block is extended", {"tiny", std::string(20, 'e')}},
      {"multi-byte text", {"Grüße €", "ünï ✓"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + "case.bin";
    std::filesystem::remove(path);
    std::string expected;
    for (const auto& text : c.texts) {
      writer_->AppendStringToFile(path, text, key_);
      expected += text + "\n";
      EXPECT_EQ(log_files::Size(path), (expected.size() / 16 + 1) * 16);
      EXPECT_EQ(RunOpenssl(OpensslArguments("-d", path)), expected);
      EXPECT_EQ(writer_->ReadStringFromFile(path, key_), expected);
    }
  }
}

TEST_F(EncipheredLogTest, FileSizesFollowThePlaintext) {
  const std::string path = folder_ + "sizes.bin";
  writer_->AppendStringToFile(path, "", key_);
  EXPECT_EQ(log_files::Size(path), 16u);
  EXPECT_EQ(writer_->ReadStringFromFile(path, key_), "\n");
  std::filesystem::remove(path);
  writer_->AppendStringToFile(path, "aaaaa", key_);
  writer_->AppendStringToFile(path, std::string(30, 'b'), key_);
  EXPECT_EQ(log_files::Size(path), 48u);
  EXPECT_EQ(writer_->ReadStringFromFile(path, key_), "aaaaa\n" + std::string(30, 'b') + "\n");
  writer_->WriteStringToFile(path, "whole", key_);
  EXPECT_EQ(log_files::Size(path), 16u);
  EXPECT_EQ(writer_->ReadStringFromFile(path, key_), "whole");
}

TEST_F(EncipheredLogTest, FileEncipheredByOpensslIsExtended) {
  if (!HaveOpenssl()) GTEST_SKIP() << "the openssl command line tool is not installed";
  const std::string plain = folder_ + "plain.txt";
  const std::string path = folder_ + "theirs.bin";
  WriteFile(plain, "from openssl, 32 bytes exactly\n\n");
  ASSERT_TRUE(RunOpenssl(OpensslArguments("-e", plain) + " -out '" + path + "'").has_value());
  writer_->AppendStringToFile(path, "ours", key_);
  EXPECT_EQ(RunOpenssl(OpensslArguments("-d", path)), "from openssl, 32 bytes exactly\n\nours\n");
}

TEST_F(EncipheredLogTest, DamagedFileIsNotAppendedToAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"not whole blocks", std::string(17, 'z')},
      {"last block without valid padding", std::string(32, 'z')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + "damaged.bin";
    WriteFile(path, c.bytes);
    EXPECT_THROW(writer_->AppendStringToFile(path, "text", key_), std::exception);
    EXPECT_EQ(ReadFile(path), c.bytes);
    EXPECT_THROW(writer_->ReadStringFromFile(path, key_), std::exception);
  }
}

// An append torn after every whole block it could have written (a kill stops a write between
// pages, and no block straddles one): every earlier line still reads, the torn tail is left out
// and counted, and the next append continues after the last whole line.
TEST_F(EncipheredLogTest, AppendTornAtAnyBlockKeepsEveryEarlierLine) {
  const std::string path = folder_ + "torn.bin";
  const std::string earlier = "first line\n" + std::string(21, 'a') + "\nthird\n";
  for (const std::string_view line : {"first line", "aaaaaaaaaaaaaaaaaaaaa", "third"})
    writer_->AppendStringToFile(path, std::string(line), key_);
  const std::string before = ReadFile(path);
  const std::string appended = "fourth " + std::string(40, 'b') + "\nfifth " + std::string(30, 'c');
  writer_->AppendStringToFile(path, appended, key_);
  const std::string after = ReadFile(path);
  const std::string all = earlier + appended + "\n";
  ASSERT_EQ(writer_->ReadStringFromFile(path, key_), all);
  for (std::size_t cut = before.size() - 16; cut < after.size(); cut += 16) {
    SCOPED_TRACE("torn after " + std::to_string(cut) + " bytes");
    const std::string torn = after.substr(0, cut) + (cut < before.size() ? before.substr(cut) : "");
    WriteFile(path, torn);
    std::size_t tornTail = 99;
    const std::string text = writer_->ReadStringFromFile(path, key_, &tornTail);
    EXPECT_EQ(text.substr(0, earlier.size()), earlier);
    EXPECT_EQ(all.substr(0, text.size()), text);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(tornTail == 0, torn == before);
    writer_->AppendStringToFile(path, "next", key_);
    EXPECT_EQ(writer_->ReadStringFromFile(path, key_, &tornTail), text + "next\n");
    EXPECT_EQ(tornTail, 0u);
  }
}

// A log whose lines hold a control character and a lone lead byte of UTF-8, torn 7 bytes into each
// block of its last append in turn (a cut the page-wise kernel write never makes, but a failing
// disk may): the reader keeps every line whose line break lies in the whole blocks, and the next
// append closes the stream after it, so that the file deciphers whole again.
TEST_F(EncipheredLogTest, TornLogOfAnyContentKeepsItsWholeLinesAndIsRepairedByTheNextAppend) {
  const std::string path = folder_ + "torn.bin";
  const std::vector<std::string> earlier = {"first", "control \x01 inside", "lone \xC3 byte",
                                            std::string(20, 'p')};
  std::string earlierText;
  for (const auto& line : earlier) {
    writer_->AppendStringToFile(path, line, key_);
    earlierText += line + "\n";
  }
  const std::size_t before = log_files::Size(path);
  const std::string appended =
      "fourth \x01\xC3 " + std::string(40, 'b') + "\nfifth \xC3" + std::string(30, 'c');
  writer_->AppendStringToFile(path, appended, key_);
  const std::string all = earlierText + appended + "\n";
  const std::string whole = ReadFile(path);
  for (std::size_t cut = before - 16 + 7; cut < whole.size(); cut += 16) {
    SCOPED_TRACE("torn after " + std::to_string(cut) + " bytes");
    WriteFile(path, whole.substr(0, cut));
    const std::size_t lineEnd = all.rfind('\n', cut - 7 - 1);
    const std::string kept = all.substr(0, lineEnd == std::string::npos ? 0 : lineEnd + 1);
    if (cut - 7 >= earlierText.size()) {
      ASSERT_TRUE(kept.starts_with(earlierText));
    }
    std::size_t tornTail = 0;
    EXPECT_EQ(writer_->ReadStringFromFile(path, key_, &tornTail), kept);
    EXPECT_EQ(tornTail, cut - kept.size());

    writer_->AppendStringToFile(path, "next", key_);
    const std::string repaired = ReadFile(path);
    EXPECT_EQ(repaired.size() % 16, 0u);
    EXPECT_EQ(Evp(false, repaired, key_, kInitialVector), kept + "next\n");
    EXPECT_EQ(writer_->ReadStringFromFile(path, key_, &tornTail), kept + "next\n");
    EXPECT_EQ(tornTail, 0u);
  }
}

// A file an earlier run left under this run's name, torn after a line with a control character: the
// logger's first flush repairs it and every flush after it succeeds.
TEST_F(EncipheredLogTest, LoggerContinuesATornFileOfAnEarlierRun) {
  const std::string path = folder_ + FileNameAt(now_);
  writer_->AppendStringToFile(path, "bell \x07 line", key_);
  writer_->AppendStringToFile(path, std::string(40, 'z'), key_);
  std::filesystem::resize_file(path, log_files::Size(path) - 9);
  FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  ASSERT_EQ(logger.LogFilePath(), path);
  std::string expected = "bell \x07 line\n";
  for (const char* text : {"one", "two", "three"}) {
    logger.Log(text, LogLevel::Info);
    expected += LineAtNow(text) + "\n\n";
  }
  const auto errors = ConsoleErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("The log file " + FileNameAt(now_) + " ended in a torn write"))
      << errors[0];
  EXPECT_EQ(Evp(false, ReadFile(path), key_, kInitialVector), expected);
}

// Whole or torn, a file begun under another key is refused for reading and appending and is left as
// it was, with its key check: also when it happens to decipher with valid padding under this key,
// and when it carries no key check at all but is torn.
TEST_F(EncipheredLogTest, FileOfAnotherKeyIsNeitherReadNorAppendedTo) {
  auto otherConfig = KeyedBuilder(Sequence(0x55, 16)).Build();
  const Bytes otherKey = *otherConfig->EncryptionPassword();
  EncryptedFileWriter other(otherConfig);
  const std::string path = folder_ + "other.bin";
  const std::string text = "control \x01 and lone \xC3 under another key\n" + std::string(30, 'o') + "\n";
  // A text of the other key whose stream this key deciphers with valid padding (about one in 256).
  std::string passing;
  for (int i = 0; passing.empty(); ++i) {
    const std::string candidate = text + std::to_string(i) + "\n";
    if (Evp(false, *Evp(true, candidate, otherKey, kInitialVector), key_, kInitialVector))
      passing = candidate;
  }
  struct Case {
    const char* name;
    std::string plaintext;
    std::size_t cut;  // bytes kept of the file; 0 keeps all
    bool keyCheck;    // begun by the other key's writer, which keeps a key check
  };
  const std::vector<Case> cases = {
      {"whole", text, 0, true},
      {"whole, its padding passing under this key", passing, 0, true},
      {"torn 7 bytes into a block", text, 16 + 7, true},
      {"torn at a block", text, 48, true},
      {"torn, without a key check", text, 32 + 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::filesystem::remove(log_files::KeyCheckPath(path));
    if (c.keyCheck) {
      other.WriteStringToFile(path, c.plaintext, otherKey);
    } else {
      WriteFile(path, *Evp(true, c.plaintext, otherKey, kInitialVector));
    }
    if (c.cut > 0) std::filesystem::resize_file(path, c.cut);
    const std::string bytes = ReadFile(path);
    const std::string check = ReadFile(log_files::KeyCheckPath(path));
    EXPECT_EQ(check.empty(), !c.keyCheck);
    EXPECT_THROW(writer_->ReadStringFromFile(path, key_), std::exception);
    EXPECT_THROW(writer_->AppendStringToFile(path, "mine", key_), std::exception);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(ReadFile(log_files::KeyCheckPath(path)), check);
    if (c.cut == 0) {
      EXPECT_EQ(other.ReadStringFromFile(path, otherKey), c.plaintext);
    }
  }
}

TEST_F(EncipheredLogTest, KeyCheckIsKeptOutOfTheLogListingAndDeletedWithItsLog) {
  const std::string path = folder_ + FileNameAt(now_);
  // A whole line, not a word: random bytes of the check could spell a short one.
  const std::string line = "a line that the key check never holds";
  writer_->AppendStringToFile(path, line, key_);
  EXPECT_TRUE(log_files::Exists(log_files::KeyCheckPath(path)));
  EXPECT_EQ(ReadFile(log_files::KeyCheckPath(path)).find(line), std::string::npos);
  EXPECT_EQ(log_files::ListWithPrefix(folder_, "", false), std::vector<std::string>{path});
  // A damaged check (cut short: the temporary file and rename keep a kill from leaving one) proves
  // nothing: the whole stream is still read and appended to, and the append writes the check again.
  const std::string check = ReadFile(log_files::KeyCheckPath(path));
  WriteFile(log_files::KeyCheckPath(path), "");
  EXPECT_EQ(writer_->ReadStringFromFile(path, key_), line + "\n");
  writer_->AppendStringToFile(path, "again", key_);
  EXPECT_EQ(ReadFile(log_files::KeyCheckPath(path)), check);
  log_files::Delete(path);
  EXPECT_FALSE(log_files::Exists(path));
  EXPECT_FALSE(log_files::Exists(log_files::KeyCheckPath(path)));
}

// The names in the key check folder, sorted; empty when it is not a folder.
std::vector<std::string> KeyCheckFolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder + ".log-keys", error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every log's first append leaves one whole check of its own key in ".log-keys" and nothing else:
// a tear of each log is then recovered, as only a matching check allows.
TEST_F(EncipheredLogTest, EachLogsFirstAppendLeavesOneWholeKeyCheckAndNoTemporaryFile) {
  FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::milliseconds(0)).MaxFileSize(100).Build());
  const std::string first = logger.LogFilePath();
  logger.Log("first", LogLevel::Info);
  logger.Log(std::string(120, 'a'), LogLevel::Info);
  Advance(std::chrono::seconds(1));
  logger.Log("second", LogLevel::Info);
  logger.Log("third", LogLevel::Info);
  const std::string second = logger.LogFilePath();
  ASSERT_NE(first, second);
  EXPECT_EQ(KeyCheckFolderNames(folder_),
            (std::vector<std::string>{log_files::FileName(first), log_files::FileName(second)}));
  for (const std::string& path : {first, second}) {
    SCOPED_TRACE(path);
    const std::string whole = writer_->ReadStringFromFile(path, key_);
    std::filesystem::resize_file(path, log_files::Size(path) - 9);
    std::size_t tornTail = 0;
    std::string torn;
    ASSERT_NO_THROW(torn = writer_->ReadStringFromFile(path, key_, &tornTail));
    EXPECT_FALSE(torn.empty());
    EXPECT_TRUE(whole.starts_with(torn));
    EXPECT_GT(tornTail, 0u);
  }
  EXPECT_TRUE(ConsoleErrors().empty());
}

// A kill between writing the temporary file of a check and renaming it leaves a part check beside
// a log without blocks: the log's first append writes the check whole and takes the temporary file
// along, and deleting a log whose check a kill cut short removes its temporary file too.
TEST_F(EncipheredLogTest, CheckCutShortBeforeItsRenameIsWrittenAgainAndLeavesNoTemporaryFile) {
  const std::string name = FileNameAt(now_);
  const std::string abandoned = folder_ + "KP-abandoned.log";
  std::filesystem::create_directory(folder_ + ".log-keys");
  for (const std::string& path : {folder_ + name, abandoned}) {
    WriteFile(path, "");
    WriteFile(log_files::TemporaryPath(log_files::KeyCheckPath(path)), std::string(13, 'k'));
  }
  FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  ASSERT_EQ(logger.LogFilePath(), folder_ + name);
  logger.Log("after the kill", LogLevel::Info);
  logger.Log(std::string(20, 'z'), LogLevel::Info);
  log_files::Delete(abandoned);
  EXPECT_EQ(KeyCheckFolderNames(folder_), std::vector<std::string>{name});

  std::filesystem::resize_file(logger.LogFilePath(), log_files::Size(logger.LogFilePath()) - 9);
  std::size_t tornTail = 0;
  EXPECT_EQ(writer_->ReadStringFromFile(logger.LogFilePath(), key_, &tornTail),
            LineAtNow("after the kill") + "\n\n");
  EXPECT_GT(tornTail, 0u);
}

// Where the key check cannot be kept, logging goes on as it did before checks were kept: every
// flush succeeds and its lines are on disk, one Error per log names the ".log-keys" folder, no
// temporary file is left, and a tear of such a log is taken as one of a log without a check.
TEST_F(EncipheredLogTest, LogWhoseKeyCheckCannotBeKeptIsWrittenAsWithoutChecks) {
  struct Case {
    const char* name;
    std::function<void(const std::string& logName)> prepare;
    bool deniesWriting = false;  // relies on the folder's permissions
  };
  const std::string keys = folder_ + ".log-keys";
  const std::vector<Case> cases = {
      {"\".log-keys\" is a regular file", [&](const std::string&) { WriteFile(keys, "not a folder"); }},
      {"\".log-keys\" is a folder without write access",
       [&](const std::string&) {
         std::filesystem::create_directory(keys);
         std::filesystem::permissions(
             keys, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       true},
      {"the check's place is taken by a folder",
       [&](const std::string& logName) { std::filesystem::create_directories(keys + "/" + logName); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Advance(std::chrono::seconds(1));
    const std::string logName = FileNameAt(now_);
    c.prepare(logName);
    if (c.deniesWriting && ::access(keys.c_str(), W_OK) == 0) {
      // Run as root, which writes into any folder: the case cannot be made here.
      std::filesystem::remove_all(keys);
      continue;
    }
    const std::size_t errorsBefore = ConsoleErrors().size();
    const std::vector<std::string> keysBefore = KeyCheckFolderNames(folder_);
    std::string expected;
    {
      FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::seconds(5)).Build());
      ASSERT_EQ(logger.LogFilePath(), folder_ + logName);
      for (const std::vector<const char*>& block : {std::vector{"one", "two"}, std::vector{"three"}}) {
        for (const char* text : block) {
          logger.Log(text, LogLevel::Info);
          expected += LineAtNow(text) + "\n";
        }
        expected += "\n";
        EXPECT_TRUE(logger.ClearBuffer());
      }
      EXPECT_EQ(Evp(false, ReadFile(logger.LogFilePath()), key_, kInitialVector), expected);
      EXPECT_TRUE(logger.GetLogs().ends_with(expected));
    }
    const auto errors = ConsoleErrors();
    ASSERT_EQ(errors.size(), errorsBefore + 1);
    const std::string report =
        Format("The key check of the log file {0} cannot be kept in {1}: ", logName, keys);
    EXPECT_TRUE(errors.back().starts_with(report)) << errors.back();
    EXPECT_EQ(KeyCheckFolderNames(folder_), keysBefore);

    const std::string path = folder_ + logName;
    EXPECT_EQ(writer_->ReadStringFromFile(path, key_), expected);
    std::filesystem::resize_file(path, log_files::Size(path) - 9);
    EXPECT_THROW(writer_->ReadStringFromFile(path, key_), std::exception);
    log_files::Delete(path);  // so that the next case's read-back does not meet it

    std::filesystem::permissions(keys, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(keys);
  }
}

TEST_F(EncipheredLogTest, LoggerWritesEncipheredFilesThatOpensslDeciphers) {
  if (!HaveOpenssl()) GTEST_SKIP() << "the openssl command line tool is not installed";
  FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::seconds(5)).Build());
  logger.Start();
  EXPECT_EQ(log_files::FileName(logger.LogFilePath()), "KP-20240310-12.00.00.123.log");
  std::string expected;
  for (int i = 0; i < 12; ++i) {
    const std::string text = "secret line " + std::to_string(i);
    logger.Log(text, LogLevel::Info);
    expected += LoggerBase::FormatLine(text, LogLevel::Info, now_) + "\n";
    if (i == 9) expected += "\n";
  }
  logger.Terminate();
  expected += "\n";
  const std::string bytes = ReadFile(logger.LogFilePath());
  EXPECT_EQ(bytes.find("secret line"), std::string::npos);
  EXPECT_EQ(RunOpenssl(OpensslArguments("-d", logger.LogFilePath())), expected);
}

TEST_F(EncipheredLogTest, WrongKeyReadsAsEmpty) {
  {
    FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
    logger.Log("written with the right key", LogLevel::Info);
    EXPECT_NE(logger.GetLogs(), "");
  }
  Advance(std::chrono::seconds(1));
  FileLogger other(KeyedBuilder(Sequence(0x55, 16)).Build());
  EXPECT_EQ(other.GetLogs(), "");
  const auto errors = ConsoleErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Cannot read stream: " + FileNameAt(now_ - std::chrono::seconds(1))))
      << errors[0];
}

TEST_F(EncipheredLogTest, OneDamagedFileIsSkippedWithALogLine) {
  const std::string oldest = folder_ + FileNameAt(now_ - std::chrono::hours(3));
  const std::string damaged = folder_ + FileNameAt(now_ - std::chrono::hours(2));
  writer_->AppendStringToFile(oldest, "oldest", key_);
  writer_->AppendStringToFile(damaged, std::string(40, 'q'), key_);
  std::filesystem::resize_file(damaged, 40);
  FileLogger logger(
      KeyedBuilder().AutoSaveInterval(std::chrono::milliseconds(0)).EnableNativeLogs(true).Build());
  logger.Start();
  logger.Log("current", LogLevel::Info);
  const std::string current = LoggerBase::FormatLine("current", LogLevel::Info, now_) + "\n\n";
  EXPECT_EQ(logger.GetLogs(), "oldest\n" + current);

  const auto errors = ConsoleErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Cannot read stream: " + log_files::FileName(damaged))) << errors[0];
  logger.Terminate();
  // The report was captured as a log line of its own and reached the file at termination.
  const std::string logs = writer_->ReadStringFromFile(logger.LogFilePath(), key_);
  EXPECT_NE(logs.find("| ERROR | Cannot read stream: " + log_files::FileName(damaged)), std::string::npos)
      << logs;
}

TEST_F(EncipheredLogTest, FailedAppendIsReportedAndTheFileLeftAsItWas) {
  FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  const std::string good = ReadFile(logger.LogFilePath());
  WriteFile(logger.LogFilePath(), "not a cipher stream");
  logger.Log("lost", LogLevel::Info);
  EXPECT_EQ(ReadFile(logger.LogFilePath()), "not a cipher stream");
  const auto errors = ConsoleErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Cannot flush streamWriter: ")) << errors[0];
  EXPECT_EQ(good, "");
}

// The logger's writer keeps its file open and remembers the end of the stream between appends; the
// bytes must be exactly those of a fresh append of each block.
TEST_F(EncipheredLogTest, KeptOpenStreamWritesTheSameBytesAsOneAppendPerCall) {
  struct Case {
    const char* name;
    std::vector<std::string> blocks;
  };
  const std::vector<Case> cases = {
      {"lines within one block", {"abc", "de", "f"}},
      {"plaintext ending on a block edge", {std::string(15, 'a'), std::string(31, 'b'), "c"}},
      {"one block, then many", {"x", std::string(1500, 'y'), std::string(3, 'z'), std::string(16, 'w')}},
      {"multi-byte text", {"Grüße €", "ünï ✓", std::string(40, 'q')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Advance(std::chrono::seconds(1));
    EncryptedFileWriter writer(KeyedBuilder().Build());
    const std::string current = writer.LogFilePath();
    const std::string reference = folder_ + "reference.bin";
    std::filesystem::remove(reference);
    std::string expected;
    for (const auto& block : c.blocks) {
      ASSERT_TRUE(writer.WriteToFile(block));
      writer_->AppendStringToFile(reference, block, key_);
      expected += block + "\n";
      EXPECT_EQ(ReadFile(current), ReadFile(reference));
    }
    EXPECT_EQ(writer_->ReadStringFromFile(current, key_), expected);
    writer.Dispose();
  }
}

TEST_F(EncipheredLogTest, FileOfAnEarlierRunIsContinuedAndReadBackWhole) {
  // An earlier run's file under the name this run's clock gives: written one append per call.
  const std::string path = folder_ + FileNameAt(now_);
  const std::vector<std::string> earlier = {"first run", std::string(15, 'p'), "third"};
  std::string expected;
  for (const auto& text : earlier) {
    writer_->AppendStringToFile(path, text, key_);
    expected += text + "\n";
  }
  FileLogger logger(KeyedBuilder().AutoSaveInterval(std::chrono::seconds(5)).Build());
  logger.Start();
  ASSERT_EQ(logger.LogFilePath(), path);
  for (int i = 0; i < 25; ++i) {
    const std::string text = "line " + std::to_string(i);
    logger.Log(text, LogLevel::Info);
    expected += LineAtNow(text) + "\n";
    if (i % 10 == 9) expected += "\n";
  }
  logger.Terminate();
  expected += "\n";
  EXPECT_EQ(writer_->ReadStringFromFile(path, key_), expected);
  EXPECT_EQ(logger.GetLogs(), expected);
}

}  // namespace
}  // namespace kavrik::core::logging::vtr
