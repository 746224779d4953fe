/*
 * Exercises the file system layer against real files: whole-file reads and writes, listings,
 * streams with locks, attributes, profiler reports and recursive walks. The fixture gives each
 * test its own temporary folder and reaches the file and directory operations through one
 * FileSystem. Failures are compared by exception kind and exact message, which ErrorOf turns into
 * a single string. The FileUtil walk at the end reports failure through a Result instead of
 * throwing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "core/logging/config.h"
#include "core/storage/file_system.h"
#include "core/storage/file_util.h"
#include "core/storage/io_exceptions.h"
#include "core/util/type_registry.h"
#include "temp_folder.h"

namespace kavrik::core {
namespace {

using ::testing::ElementsAre;

// What a call threw: the kind's name and the message, or "no error".
std::string ErrorOf(const std::function<void()>& call) {
  // Handlers are tried from top to bottom, so the specific kinds stand before IOException and
  // std::exception comes last. A base class placed earlier would swallow the kinds derived from it
  // and give the wrong prefix.
  try {
    call();
  } catch (const DirectoryNotFoundException& e) {
    return "DirectoryNotFound: " + e.Message();
  } catch (const FileNotFoundException& e) {
    return "FileNotFound: " + e.Message();
  } catch (const IOException& e) {
    return "IO: " + e.Message();
  } catch (const UnauthorizedAccessException& e) {
    return "UnauthorizedAccess: " + e.Message();
  } catch (const std::exception& e) {
    return "other: " + std::string(e.what());
  }
  return "no error";
}

class FileSystemTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  // Members are initialised in the order of declaration, so this object must stay above the two
  // references taken from it.
  FileSystem fileSystem_;
  IFileSystemFile& file_ = fileSystem_.File();
  IFileSystemDirectory& directory_ = fileSystem_.Directory();
};

TEST_F(FileSystemTest, WholeFileRoundTrips) {
  const std::string path = folder_ / "a.txt";
  // Mixed line endings survive ReadAllText. ReadAllLines strips both kinds, and the final newline
  // does not add an empty fourth line.
  file_.WriteAllText(path, "one\r\ntwo\nthree\n");
  EXPECT_EQ(file_.ReadAllText(path), "one\r\ntwo\nthree\n");
  EXPECT_THAT(file_.ReadAllLines(path), ElementsAre("one", "two", "three"));
  // The first three bytes are a UTF-8 byte order mark: reading as text drops it, reading as bytes
  // keeps it.
  file_.WriteAllBytes(path, {0xEF, 0xBB, 0xBF, 'h', 'i'});
  EXPECT_EQ(file_.ReadAllText(path), "hi");
  EXPECT_EQ(file_.ReadAllBytes(path), (Bytes{0xEF, 0xBB, 0xBF, 'h', 'i'}));
  EXPECT_TRUE(file_.Exists(path));
  // A folder exists on disk but is not a file, so the file check says no.
  EXPECT_FALSE(file_.Exists(folder_.Path().string()));
}

TEST_F(FileSystemTest, ErrorsHaveThePlatformKinds) {
  const std::string dir = folder_ / "dir";
  const std::string existing = folder_ / "existing.txt";
  // Creates both levels at once; the inner folder is what makes deleting dir without the recursive
  // flag fail.
  directory_.CreateDirectory(dir + "/inner");
  file_.WriteAllText(existing, "x");
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string error;
  };
  // A missing last part is reported as a file not found, a missing parent as a directory not
  // found. Deleting a missing file is no error as long as its folder exists, and moving a file
  // onto itself is refused like any other existing target. The rows share one folder, so no call
  // may change dir or existing. In the expected texts the slash operator binds tighter than plus,
  // so the path is joined before the message.
  const Case cases[] = {
      {"read missing file", [&] { file_.ReadAllBytes(folder_ / "none"); },
       "FileNotFound: Could not find file '" + folder_ / "none" + "'."},
      {"read in missing folder", [&] { file_.ReadAllText(folder_ / "no/file"); },
       "DirectoryNotFound: Could not find a part of the path '" + folder_ / "no/file" + "'."},
      {"read a directory", [&] { file_.ReadAllBytes(dir); },
       "UnauthorizedAccess: Access to the path '" + dir + "' is denied."},
      {"write in missing folder", [&] { file_.WriteAllText(folder_ / "no/file", "x"); },
       "DirectoryNotFound: Could not find a part of the path '" + folder_ / "no/file" + "'."},
      {"delete non-empty folder", [&] { directory_.Delete(dir); }, "IO: Directory not empty : '" + dir + "'"},
      {"delete missing folder", [&] { directory_.Delete(folder_ / "none", true); },
       "DirectoryNotFound: Could not find a part of the path '" + folder_ / "none" + "'."},
      {"list missing folder", [&] { directory_.GetFiles(folder_ / "none"); },
       "DirectoryNotFound: Could not find a part of the path '" + folder_ / "none" + "'."},
      {"move onto existing file", [&] { file_.Move(existing, existing); },
       "IO: The file '" + existing + "' already exists."},
      {"move missing file", [&] { file_.Move(folder_ / "none", folder_ / "b"); },
       "FileNotFound: Could not find file '" + folder_ / "none" + "'."},
      {"delete file in missing folder", [&] { file_.Delete(folder_ / "no/file"); },
       "DirectoryNotFound: Could not find a part of the path '" + folder_ / "no/file" + "'."},
      {"delete missing file", [&] { file_.Delete(folder_ / "none"); }, "no error"},
      {"create new over existing", [&] { fileSystem_.FileStream(existing, FileMode::CreateNew); },
       "IO: The file '" + existing + "' already exists."},
      {"open missing", [&] { fileSystem_.FileStream(folder_ / "none", FileMode::Open); },
       "FileNotFound: Could not find file '" + folder_ / "none" + "'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf(c.call), c.error);
  }
}

TEST_F(FileSystemTest, ListingsAreSortedAndCombined) {
  // Created in reverse order, so that the sorted listing cannot come from the order of creation.
  directory_.CreateDirectory(folder_ / "b");
  directory_.CreateDirectory(folder_ / "a");
  file_.WriteAllText(folder_ / "z.txt", "");
  file_.WriteAllText(folder_ / "y.txt", "");
  EXPECT_THAT(directory_.GetDirectories(folder_.Path().string()), ElementsAre(folder_ / "a", folder_ / "b"));
  // The trailing slash must not lead to a doubled slash in the returned paths.
  EXPECT_THAT(directory_.GetFiles(folder_.Path().string() + "/"),
              ElementsAre(folder_ / "y.txt", folder_ / "z.txt"));
  directory_.Move(folder_ / "a", folder_ / "c");
  EXPECT_FALSE(directory_.Exists(folder_ / "a"));
  EXPECT_TRUE(directory_.Exists(folder_ / "c"));
  // The folder is empty, so the recursive flag is not needed.
  directory_.Delete(folder_ / "c");
  EXPECT_FALSE(directory_.Exists(folder_ / "c"));
}

TEST_F(FileSystemTest, StreamsWriteFlushAndReadBack) {
  const std::string path = folder_ / "stream.txt";
  {
    // The inner scope ends the stream's life, which writes what is still buffered and releases the
    // lock before the file is opened again.
    auto stream = fileSystem_.FileStream(path, FileMode::Create, FileAccess::Write, FileShare::None);
    stream->Stream() << "line 1\n" << std::string(20000, 'x') << "\n";
    stream->Flush(true);
    // After the flush both lines can be read while the stream is still open. The whole-file read
    // is not stopped by the exclusive lock, unlike the second stream below.
    EXPECT_EQ(file_.ReadAllLines(path).size(), 2u);
    // The exclusive lock keeps a second opener out while this stream is open.
    EXPECT_EQ(
        ErrorOf([&] { fileSystem_.FileStream(path, FileMode::Open, FileAccess::Read, FileShare::Read); }),
        "IO: The process cannot access the file '" + path + "' because it is being used by another process.");
    // Not flushed here: the text reaches the file when the stream is closed at the end of the
    // scope.
    stream->Stream() << "tail";
  }
  auto reader = fileSystem_.FileStream(path, FileMode::Open, FileAccess::Read, FileShare::Read);
  std::string first;
  std::getline(reader->Stream(), first);
  EXPECT_EQ(first, "line 1");
  // Four bytes back from the end is exactly where "tail" starts.
  reader->Stream().seekg(-4, std::ios::end);
  std::string last;
  reader->Stream() >> last;
  EXPECT_EQ(last, "tail");
  auto appender = fileSystem_.FileStream(path, FileMode::Append);
  appender->Stream() << "!";
  // Closing the appender first makes sure the character has reached the file before it is read.
  appender->Dispose();
  EXPECT_EQ(file_.ReadAllText(path).back(), '!');
}

TEST_F(FileSystemTest, FullDiskIsRecognisedOnWholeFileAndStreamWrites) {
  // /dev/full refuses every write with ENOSPC, as a full disk does.
  try {
    file_.WriteAllBytes("/dev/full", {1, 2, 3});
    FAIL() << "the write succeeded";
  } catch (const IOException& e) {
    EXPECT_TRUE(IsDiskFull(e));
    // The original errno is kept in the exception along with the disk-full verdict.
    EXPECT_EQ(e.SystemError().value(), ENOSPC);
  }
  auto stream = fileSystem_.FileStream("/dev/full", FileMode::Open, FileAccess::Write, FileShare::Read);
  // Opening succeeds and this short line only fills the buffer, so the error does not show until
  // the flush.
  stream->Stream() << "a job line\n";
  try {
    stream->Flush(true);
    FAIL() << "the flush succeeded";
  } catch (const IOException& e) {
    EXPECT_TRUE(IsDiskFull(e));
  }
  // A write bigger than the buffer goes out at once and fails through the stream itself.
  EXPECT_THROW(stream->Stream() << std::string(100000, 'x'), IOException);
}

TEST(FileErrorsIsDiskFullTest, KnowsThePlatformCodesAndThePosixErrors) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool full;
  };
  // The generic category marks the number as a POSIX errno, which keeps it apart from a platform
  // code of the same value.
  const auto posix = [](int error) { return std::error_code(error, std::generic_category()); };
  // The number alone does not decide: 0x27 as a platform code means a full disk, while errno 39 is
  // the same number and does not. The constant 0x80070070 is too large for a signed 32-bit
  // integer, hence the cast. A null exception pointer simply gives false.
  const Case cases[] = {
      {"handle disk full", std::make_exception_ptr(ExternalException("Disk Full", 0x27)), true},
      {"disk full hresult",
       std::make_exception_ptr(IOException("full", {}, static_cast<std::int32_t>(0x80070070))), true},
      {"ENOSPC", std::make_exception_ptr(IOException("x", posix(ENOSPC))), true},
      {"EDQUOT", std::make_exception_ptr(IOException("x", posix(EDQUOT))), true},
      {"ENOTEMPTY is errno 39 = 0x27, not a platform code",
       std::make_exception_ptr(IOException("x", posix(ENOTEMPTY))), false},
      {"other io error", std::make_exception_ptr(IOException("x")), false},
      {"not ours", std::make_exception_ptr(std::runtime_error("x")), false},
      {"none", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsDiskFull(c.error), c.full);
  }
}

TEST_F(FileSystemTest, SetAttributesTogglesWritePermission) {
  const std::string path = folder_ / "ro.txt";
  file_.WriteAllText(path, "x");
  file_.SetAttributes(path, FileAttributes::ReadOnly);
  // The struct keyword is needed because stat is also the name of a function.
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask 0222 covers the write bits of owner, group and others, and read-only must clear all
  // three.
  EXPECT_EQ(info.st_mode & 0222, 0u);
  file_.SetAttributes(path, FileAttributes::Normal);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Going back to Normal is checked for the owner's write bit only.
  EXPECT_NE(info.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(ErrorOf([&] { file_.SetAttributes(folder_ / "none", FileAttributes::Normal); }),
            "FileNotFound: Could not find file '" + folder_ / "none" + "'.");
}

// A storage profiler registered by name, as a profiling build would.
class ProfilerSpy {
 public:
  ProfilerSpy() {
    auto& registry = TypeRegistry::Instance();
    const std::string name(logging::kStorageProfilerTypeName);
    registry.RegisterProperty<bool>(name, "IsEnabled", [] { return true; });
    // The callbacks keep a pointer to this object, so it must stay in place while they are
    // registered.
    registry.RegisterStaticMethod<void(const std::string&, std::uint64_t)>(
        name, "RegisterStorageInputTransfer", [this](const std::string& file, std::uint64_t bytes) {
          reports.push_back("in " + file + " " + std::to_string(bytes));
        });
    registry.RegisterStaticMethod<void(const std::string&, std::uint64_t)>(
        name, "RegisterStorageOutputTransfer", [this](const std::string& file, std::uint64_t bytes) {
          reports.push_back("out " + file + " " + std::to_string(bytes));
        });
  }
  // The destructor body runs before the members are destroyed, so the callbacks are gone before
  // the list they write to.
  ~ProfilerSpy() { TypeRegistry::Instance().Unregister(logging::kStorageProfilerTypeName); }

  std::vector<std::string> reports;
};

TEST_F(FileSystemTest, ReportsTransfersToAnActiveProfiler) {
  // The fixture built its FileSystem before this registration, so the profiler has to be found
  // later than construction.
  ProfilerSpy profiler;
  const std::string path = folder_ / "p.txt";
  file_.WriteAllText(path, "h\xC3\xA9llo\n\xF0\x9F\x98\x80\n");  // 5 + 1 + 2 + 1 UTF-16 units
  file_.ReadAllText(path);
  file_.ReadAllLines(path);
  file_.WriteAllBytes(path, {1, 2, 3});
  file_.ReadAllBytes(path);
  EXPECT_THROW(file_.ReadAllBytes(folder_ / "none"), FileNotFoundException);
  // Text calls report two bytes per UTF-16 unit, not the size on disk: 9 units give 18, although
  // the file holds 12 bytes. ReadAllLines leaves out the two newlines, so 7 units give 14. Byte
  // calls report the plain count of 3, and the failed read reports nothing.
  EXPECT_THAT(profiler.reports, ElementsAre("out " + path + " 18", "in " + path + " 18", "in " + path + " 14",
                                            "out " + path + " 3", "in " + path + " 3"));
}

TEST_F(FileSystemTest, RecurseFilesWalksFilesBeforeFoldersWithSlashes) {
  directory_.CreateDirectory(folder_ / "sub/deeper");
  file_.WriteAllText(folder_ / "b.log", "");
  file_.WriteAllText(folder_ / "a\\c.log", "");  // a backslash is an ordinary name character here
  file_.WriteAllText(folder_ / "skip.txt", "");
  file_.WriteAllText(folder_ / "sub/d.log", "");
  file_.WriteAllText(folder_ / "sub/deeper/e.log", "");
  std::vector<std::string> seen;
  // The pattern is anchored at the end and the dot is escaped, so skip.txt is passed over.
  const Result<> result = FileUtil::RecurseFiles(folder_.Path().string(), Regex::Compile("\\.log$"),
                                                 [&](const std::string& path) { seen.push_back(path); });
  EXPECT_TRUE(result.IsSuccessful());
  // Files of a folder come in sorted order before its subfolders are entered. The backslash in the
  // first name is reported as a slash, so that path reads a/c.log.
  EXPECT_THAT(seen, ElementsAre(folder_ / "a/c.log", folder_ / "b.log", folder_ / "sub/d.log",
                                folder_ / "sub/deeper/e.log"));
  // A missing folder does not throw out of the walk: the result carries a general message and
  // keeps the cause as its exception.
  const Result<> missing = FileUtil::RecurseFiles(folder_ / "none", nullptr, [](const std::string&) {});
  // ASSERT stops the test here, because the error info read below belongs to a failed result.
  ASSERT_FALSE(missing.IsSuccessful());
  EXPECT_EQ(missing.ErrorInfo()->Message(), "Could not recurse files.");
  EXPECT_NE(missing.ErrorInfo()->Exception(), nullptr);
  FileUtil::WriteAllBytes(folder_ / "u.bin", {9});
  EXPECT_EQ(FileUtil::ReadAllBytes(folder_ / "u.bin"), Bytes{9});
}

}  // namespace
}  // namespace kavrik::core
