/*
 * Runs KeyValueStore against real files in a temporary directory: values go in through the
 * setters, are saved, and are read back by a second store opened on the same path. The fixture
 * captures the console, so a test can count the error lines that a load, a save or a refused entry
 * produces. Two tests work through child processes, one killed in the middle of its saves and one
 * whose save has to fail. The format tests at the end skip the file and compare Encode and Decode
 * with fixed byte strings.
 */
#include "platform/engine/key_value_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/console.h"

namespace kavrik::platform {
namespace {

namespace fs = std::filesystem;
using Value = KeyValueStore::Value;

// Takes two digits at a time, so "0a10" gives the bytes 10 and 16. A last digit without a partner
// is dropped, and a pair that does not start with a hex digit makes std::stoi throw.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// A printable form that tells floats apart by their bits, so NaN payloads and -0.0 compare exactly.
std::string Describe(const Value& value) {
  // The type's name leads the text, so an int and a float holding the same number still compare as
  // different.
  if (const auto* i = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*i);
  // For example, -0.0 becomes "float bits 2147483648" and 0.0 becomes "float bits 0", though ==
  // calls them equal. A NaN, which does not equal even itself, can be compared this way too.
  if (const auto* f = std::get_if<float>(&value))
    return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(*f));
  std::string hex = "string ";
  // Going through unsigned char lists bytes above 127 as positive decimals: "hi" gives "string
  // 104,105,".
  for (const unsigned char c : std::get<std::string>(value)) hex += std::to_string(c) + ",";
  return hex;
}

// Reads `key` with the getter of `like`'s type and a default no test value uses.
Value ReadAs(const KeyValueStore& store, const std::string& key, const Value& like) {
  // The cases follow the order of the alternatives in Value: int, float, string. Reordering the
  // variant would pick the wrong getter here.
  switch (like.index()) {
    case 0: return store.GetInt(key, 12345);
    case 1: return store.GetFloat(key, 42.5f);
    default: return store.GetString(key, "<default>");
  }
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "kvs_test_XXXXXX").string();
    // mkdtemp replaces the six X characters inside the buffer, so the name has to be a writable
    // string and is copied to dir_ only afterwards.
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    dir_ = name;
    previousOutput_ = Console::Instance().SetOutput(&output_);
  }

  void TearDown() override {
    // The console must let go of output_ before the fixture, and the stream with it, is destroyed.
    Console::Instance().SetOutput(previousOutput_);
    KeyValueStore::ResetInstance();
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
      // A test can leave a directory read-only, and files in it could not be deleted then, so the
      // owner's rights are added back before remove_all.
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  fs::path File() const { return dir_ / "settings.kvs"; }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    // Works on a copy of the captured text, so it can be called repeatedly and counts everything
    // since output_ was last cleared.
    std::istringstream lines(output_.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("Error: ")) errors.push_back(line);
    }
    return errors;
  }

  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
  }

  static void WriteBytes(const fs::path& path, std::string_view bytes) {
    // The temporary stream is closed at the end of the statement, so a store opened after the call
    // sees all the bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
  }

  fs::path dir_;
  std::ostringstream output_;
  std::ostream* previousOutput_ = nullptr;
};

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsBitExactThroughTheFile) {
  struct Case {
    std::string name;
    std::string key;
    Value value;
  };
  // The binary strings pass their length explicitly; built from the bare literal they would end at
  // the first zero byte. The floats are built from bits because a NaN's payload and sign cannot be
  // written as a plain literal.
  const std::vector<Case> cases = {
      {"empty key", "", std::int32_t{7}},
      {"int min", "int min", std::int32_t{INT32_MIN}},
      {"int max", "int max", std::int32_t{INT32_MAX}},
      {"empty string", "empty", std::string()},
      {"binary key and value", std::string("\0\xff\n\x80k", 5), std::string("\0\x01\xfe\0", 4)},
      {"quiet NaN with payload", "nan", std::bit_cast<float>(0x7fc12345u)},
      {"negative NaN", "-nan", std::bit_cast<float>(0xffc00001u)},
      {"+inf", "+inf", std::bit_cast<float>(0x7f800000u)},
      {"-inf", "-inf", std::bit_cast<float>(0xff800000u)},
      {"-0.0", "-0", -0.0f},
      {"smallest denormal", "denormal", std::bit_cast<float>(1u)},
  };
  KeyValueStore store(File());
  for (const auto& c : cases) {
    if (const auto* i = std::get_if<std::int32_t>(&c.value)) store.SetInt(c.key, *i);
    if (const auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (const auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
  }
  ASSERT_TRUE(store.Save());

  // Both stores are checked below, which tells a value changed by the setter from one changed on
  // its way through the file.
  const KeyValueStore reopened(File());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ReadAs(store, c.key, c.value)), Describe(c.value));
    EXPECT_EQ(Describe(ReadAs(reopened, c.key, c.value)), Describe(c.value));
  }
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(KeyValueStoreTest, AKeyHoldsOneTypeAndDeletionsPersist) {
  KeyValueStore store(File());
  store.SetInt("k", 1);
  store.SetString("k", "x");
  // The string replaced the int under the same key, so the getter for the old type returns its
  // default, neither the former 1 nor a conversion of "x".
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k", "d"), "x");
  store.SetFloat("k", 0.5f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_EQ(store.FindString("k"), std::nullopt);
  store.SetString("gone", "soon");
  store.SetString("also gone", "soon");
  store.DeleteKey("gone");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.FindString("also gone"), "soon");
  ASSERT_TRUE(store.Save());

  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetFloat("k", 9.0f), 0.5f);
  EXPECT_EQ(reopened.GetInt("k", 7), 7);
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_TRUE(reopened.HasKey("also gone"));
  // Deleting changes the store in memory; the file follows with the Save below, which the third
  // store then confirms.
  reopened.DeleteAll();
  EXPECT_FALSE(reopened.HasKey("k"));
  ASSERT_TRUE(reopened.Save());
  EXPECT_FALSE(KeyValueStore(File()).HasKey("also gone"));
}

TEST_F(KeyValueStoreTest, OpenLoadsTheDataDirectoryIntoTheInstance) {
  KeyValueStore& instance = KeyValueStore::Instance();
  instance.SetInt("before open", 1);
  EXPECT_TRUE(instance.Save());  // in memory: nothing to write
  KeyValueStore::Open(dir_);     // a fresh directory: empty, no error
  // The reference taken before Open sees the loaded state, so Open refills the same instance and
  // discards what was set before it.
  EXPECT_FALSE(instance.HasKey("before open"));
  instance.SetString("token", "abc");
  ASSERT_TRUE(instance.Save());
  EXPECT_TRUE(fs::exists(dir_ / "settings.kvs"));

  // Stands in for a restart. The instance is fetched anew from here on, since the earlier
  // reference was taken before the reset.
  KeyValueStore::ResetInstance();
  EXPECT_FALSE(KeyValueStore::Instance().HasKey("token"));
  KeyValueStore::Open(dir_);
  EXPECT_EQ(KeyValueStore::Instance().GetString("token"), "abc");
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(KeyValueStoreTest, ADamagedFileLoadsEmptyWithOneErrorAndIsKeptAside) {
  KeyValueStore::Entries entries{{"name", std::string("player one")}, {"volume", std::int32_t{3}}};
  const std::string valid = KeyValueStore::Encode(entries);
  std::string flipped = valid;
  // A single flipped bit in the middle must be enough for the checksum to notice.
  flipped[valid.size() / 2] ^= 0x01;
  std::string newer = valid;
  // Byte 4 is the low byte of the version, right after the four magic bytes. The change spoils the
  // checksum as well, yet the version is the reason expected below, so it has to be checked first.
  newer[4] = 2;
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // The two cuts fail differently. Six bytes do not even fill the header, while a file short of
  // its last seven bytes still has a full header, and its new last four bytes are taken for a
  // checksum that does not match.
  const std::vector<Case> cases = {
      {"empty file", "", "(truncated)"},
      {"cut in the header", valid.substr(0, 6), "(truncated)"},
      {"cut in an entry", valid.substr(0, valid.size() - 7), "(checksum mismatch)"},
      {"flipped byte", flipped, "(checksum mismatch)"},
      {"foreign file", "[settings]\nvolume=3\n", "(not a settings file)"},
      {"newer version", newer, "(unsupported version 2)"},
      {"oversized", "KVST" + std::string(KeyValueStore::kMaxFileBytes, '\0'), "(larger than 16777216 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(File(), c.bytes);
    // Forgets the output of earlier cases, so the single error counted below belongs to this load.
    output_.str("");
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("volume"));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_TRUE(ReadBytes(File()) == c.bytes) << "overwritten before a save";
    // The directory is not cleared between cases, so the copy must hold this case's bytes and not
    // those of the case before.
    EXPECT_TRUE(ReadBytes(dir_ / "settings.kvs.damaged") == c.bytes);

    // A store that loaded damaged data stays usable: its next save replaces the bad file with one
    // that loads without an error.
    store.SetInt("volume", 4);
    ASSERT_TRUE(store.Save());
    output_.str("");
    EXPECT_EQ(KeyValueStore(File()).GetInt("volume"), 4);
    EXPECT_TRUE(ErrorLines().empty());
  }
}

TEST_F(KeyValueStoreTest, AMissingFileIsEmptyWithoutError) {
  // Even the directory is missing here, and that too counts as a plain empty store.
  const KeyValueStore store(dir_ / "nothing here" / "settings.kvs");
  EXPECT_FALSE(store.HasKey(""));
  EXPECT_TRUE(output_.str().empty());
}

// One complete state of the kill test: every value derives from the counter, so a state mixed from
// two saves shows.
std::string TextOf(std::int32_t counter) {
  // Length and letter change with every step: 0 gives "a", 1 gives "bb" and 700 gives a single
  // "y". Lengths run from 1 to 700, so the file's size changes between saves and leftovers of a
  // longer state would show.
  return std::string(static_cast<std::size_t>(counter % 700 + 1), static_cast<char>('a' + counter % 26));
}

void WriteState(KeyValueStore& store, std::int32_t counter) {
  store.SetInt("counter", counter);
  store.SetString("text", TextOf(counter));
  // Counters stay below 1,000,000, so the half is exact in a float and can be compared with ==.
  store.SetFloat("half", static_cast<float>(counter) / 2.0f);
}

// The child's side: saves ever newer states until killed, and writes to `readyFd` after the first.
[[noreturn]] void SaveUntilKilled(const fs::path& file, int readyFd) {
  KeyValueStore store(file);
  // Goes on from the counter found on disk, so each round's first save is already newer than the
  // state the parent checked last.
  for (std::int32_t counter = store.GetInt("counter") + 1; counter < 1'000'000; ++counter) {
    WriteState(store, counter);
    // _Exit ends the forked copy without running destructors or the test framework's own shutdown,
    // which belong to the parent.
    if (!store.Save()) std::_Exit(3);
    // After one byte has been written the descriptor is set to -1, so later saves skip the pipe.
    if (readyFd >= 0 && ::write(readyFd, "r", 1) == 1) readyFd = -1;
  }
  std::_Exit(0);
}

// Kills the child at random moments; every file it leaves must load whole, holding one complete
// state newer than the one before the child started.
TEST_F(KeyValueStoreTest, KillDuringSavesLeavesTheEarlierOrTheLaterStateWhole) {
  {
    KeyValueStore store(File());
    WriteState(store, 0);
    ASSERT_TRUE(store.Save());
  }
  // Seeded differently on each run, so repeated runs kill the child at different points of a save.
  std::mt19937 random(std::random_device{}());
  std::int32_t previous = 0;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child does not come back from this call; everything below runs in the parent.
    if (child == 0) SaveUntilKilled(File(), ready[1]);
    ::close(ready[1]);
    pollfd readable{ready[0], POLLIN, 0};
    EXPECT_EQ(::poll(&readable, 1, 10'000), 1) << "the child never saved";
    // The byte in the pipe proves that one newer state was saved, which the check against previous
    // relies on. The extra 0 to 20 ms then let the kill land anywhere in the saves that follow.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 20'000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);

    output_.str("");
    const KeyValueStore store(File());
    EXPECT_TRUE(ErrorLines().empty()) << output_.str();
    // A missing counter reads as -1, which is below every previous value and so fails the next
    // check.
    const std::int32_t counter = store.GetInt("counter", -1);
    EXPECT_GT(counter, previous);
    EXPECT_EQ(store.GetString("text"), TextOf(counter));
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) / 2.0f);
    previous = counter;
  }
}

// Root ignores permission bits, so the failing save runs in a child that gives them up first.
void DropRootPrivileges() {
  // The group goes first, because after setuid the process would no longer have the right to
  // change it. Exit code 2 keeps a failure here apart from the 1 that reports a wrong save.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
}

TEST_F(KeyValueStoreTest, ASaveTheFileSystemRefusesReturnsFalseAndKeepsTheValues) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> breakDirectory;
    std::int32_t volumeOnDisk;  // -1: no file left
  };
  const std::vector<Case> cases = {
      {"read-only directory", [](const fs::path& d) { fs::permissions(d, fs::perms(0555)); }, 3},
      {"directory removed", [](const fs::path& d) { fs::remove_all(d); }, -1},
      {"directory replaced by a file",
       [](const fs::path& d) {
         fs::remove_all(d);
         WriteBytes(d, "x");
       },
       -1},
  };
  // mkdtemp creates the directory for its owner alone. A child that has given up root must still
  // be able to pass through it to reach the case's own directory.
  fs::permissions(dir_, fs::perms(0755));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir_ / c.name;
    fs::create_directory(data);
    KeyValueStore store(data / "settings.kvs");
    store.SetInt("volume", 3);
    ASSERT_TRUE(store.Save());
    c.breakDirectory(data);
    // From here memory holds 9 and the file, where it survives, 3, so the checks can tell which
    // one they read.
    store.SetInt("volume", 9);
    // The statement runs in a child process, so dropping the rights, clearing output_ and the
    // failed save leave the parent's state as it was.
    EXPECT_EXIT(
        {
          DropRootPrivileges();
          output_.str("");
          const bool saved = store.Save();
          const auto errors = ErrorLines();
          const bool kept = store.GetInt("volume") == 9;
          std::cerr << "saved " << saved << ", kept " << kept << ", output: " << output_.str();
          const bool failedCleanly =
              !saved && kept && errors.size() == 1 && errors[0].find("cannot save") != std::string::npos;
          std::_Exit(failedCleanly ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The refused save must not have touched the old file: the read-only directory still yields 3,
    // and where the directory is gone the default -1 comes back.
    EXPECT_EQ(KeyValueStore(data / "settings.kvs").GetInt("volume", -1), c.volumeOnDisk);
  }
}

TEST_F(KeyValueStoreTest, EntriesBeyondTheLimitsAreRefusedAndTheRestSaves) {
  KeyValueStore store(File());
  // With the limit at 65536 this adds 65534 keys, and the two strings below fill the store
  // exactly.
  for (std::size_t i = 0; i < KeyValueStore::kMaxEntries - 2; ++i) store.SetInt(std::to_string(i), 1);
  store.SetString("longest", std::string(KeyValueStore::kMaxStringBytes, 's'));
  store.SetString(std::string(KeyValueStore::kMaxKeyBytes, 'k'), "longest key");
  EXPECT_TRUE(ErrorLines().empty());

  // One byte over the limit is refused and the value already stored under the key stays, as the
  // size check below shows.
  store.SetString("longest", std::string(KeyValueStore::kMaxStringBytes + 1, 's'));
  store.SetInt(std::string(KeyValueStore::kMaxKeyBytes + 1, 'k'), 1);
  store.SetInt("one key too many", 1);
  store.SetInt("0", 2);  // replacing within a full store is fine
  EXPECT_EQ(ErrorLines().size(), 3u);
  EXPECT_EQ(store.GetString("longest").size(), KeyValueStore::kMaxStringBytes);
  EXPECT_FALSE(store.HasKey("one key too many"));
  ASSERT_TRUE(store.Save());

  // Reopening reports nothing new, so the error count stays at three: a store filled to its limits
  // is also within what a load accepts.
  const KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetString("longest").size(), KeyValueStore::kMaxStringBytes);
  EXPECT_EQ(reopened.GetString(std::string(KeyValueStore::kMaxKeyBytes, 'k')), "longest key");
  EXPECT_EQ(reopened.GetInt("0"), 2);
  EXPECT_EQ(ErrorLines().size(), 3u);
}

// The layout of version 1, byte for byte (CRC-32 as zlib computes it). A change here makes saved
// settings unreadable: a new layout needs a new version.
TEST(KeyValueStoreFormatTest, EncodesAndDecodesTheVersionOneLayout) {
  const KeyValueStore::Entries entries{{"a", std::int32_t{-2}}, {"b", 1.5f}, {"c", std::string("hi")}};
  // An entry is a type byte, the key's length in four bytes, the key and then the value. Numbers
  // are little-endian: feffffff is -2, and 0000c03f is 0x3fc00000, the bits of 1.5. A string value
  // brings its own four-byte length.
  const std::string golden = FromHex(
      "4b5653540100000003000000"  // magic, version 1, three entries
      "010100000061feffffff"      // int "a" = -2
      "0201000000620000c03f"      // float "b" = 1.5
      "030100000063020000006869"  // string "c" = "hi"
      "a1c11b9f");                // CRC-32
  EXPECT_EQ(KeyValueStore::Encode(entries), golden);
  EXPECT_EQ(KeyValueStore::Decode(golden), entries);
  // No entries still make 16 bytes: magic, version, a count of zero and the checksum, four bytes
  // each.
  EXPECT_EQ(KeyValueStore::Encode({}), FromHex("4b565354010000000000000059ef181b"));
}

// Files whose checksum holds but whose content does not.
TEST(KeyValueStoreFormatTest, DecodeRejectsInconsistentContentWithTheReason) {
  struct Case {
    std::string name;
    std::string hex;
    std::string reason;
  };
  // The lengths beyond the limit point far past the end of the data, and the limit is still the
  // reason reported, so it is checked before the bytes are looked for. Keys must rise strictly,
  // which is why a repeated key and a wrong order share one message.
  const std::vector<Case> cases = {
      {"entry count beyond the limit", "4b56535401000000010001007db9bfba",
       "65537 entries exceed the limit of 65536"},
      {"key length beyond the limit", "4b565354010000000100000001ffffffff8b2f9e32",
       "key of 4294967295 bytes exceeds the limit of 4096"},
      {"string length beyond the limit", "4b5653540100000001000000030100000061010010009b0cecbe",
       "string value of 1048577 bytes exceeds the limit of 1048576"},
      {"unknown type", "4b56535401000000010000000901000000610000000066e9b05b", "unknown value type 9"},
      {"repeated key", "4b56535401000000020000000101000000610100000001010000006102000000fc37eaf0",
       "keys out of order or repeated"},
      {"keys out of order", "4b56535401000000020000000101000000620100000001010000006102000000855d97e1",
       "keys out of order or repeated"},
      {"fewer entries than counted", "4b5653540100000002000000010100000061010000002cebba8c",
       "truncated entry"},
      {"bytes after the entries", "4b565354010000000000000000321eaec0", "bytes after the last entry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(KeyValueStore::Decode(FromHex(c.hex), &error), std::nullopt);
    // The whole text is compared, so rewording a message in Decode means changing it here too.
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace kavrik::platform
