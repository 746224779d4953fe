#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/storage/file_system_in_memory.h"
#include "core/storage/io_exceptions.h"

namespace kavrik::core {
namespace {

using ::testing::ElementsAre;

std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DirectoryNotFoundException& e) {
    return "DirectoryNotFound: " + e.Message();
  } catch (const FileLoadException& e) {
    return "FileLoad: " + e.Message();
  } catch (const IOException& e) {
    return "IO: " + e.Message();
  } catch (const UnauthorizedAccessException& e) {
    return "UnauthorizedAccess: " + e.Message();
  } catch (const ExternalException& e) {
    return "External " + std::to_string(e.ErrorCode()) + ": " + e.Message();
  } catch (const NotImplementedException& e) {
    return "NotImplemented";
  }
  return "no error";
}

class InMemoryFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { directory_.CreateDirectory("/work"); }

  FileSystemInMemory fileSystem_{nullptr, "/work"};
  IFileSystemFile& file_ = fileSystem_.File();
  IFileSystemDirectory& directory_ = fileSystem_.Directory();
};

TEST_F(InMemoryFileSystemTest, PathsAreRelativeToTheWorkingDirectoryAndSplitAtBothSeparators) {
  directory_.CreateDirectory("jobs\\batch");
  file_.WriteAllText("jobs/batch/a.txt", "one\ntwo\n");
  EXPECT_EQ(file_.ReadAllText("/work/jobs\\batch/a.txt"), "one\ntwo\n");
  EXPECT_THAT(file_.ReadAllLines("/work/jobs/batch/a.txt"), ElementsAre("one", "two", ""));
  EXPECT_THAT(directory_.GetDirectories("jobs"), ElementsAre("jobs/batch"));
  EXPECT_THAT(directory_.GetFiles("jobs/batch"), ElementsAre("/work/jobs/batch/a.txt"));
  EXPECT_TRUE(fileSystem_.Root()->entries.contains("work"));
}

TEST_F(InMemoryFileSystemTest, ErrorTexts) {
  directory_.CreateDirectory("/d/full");
  directory_.CreateDirectory("/d/other");
  file_.WriteAllText("/d/full/f", "x");
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string error;
  };
  const Case cases[] = {
      {"file as directory", [&] { directory_.CreateDirectory("/d/full/f/sub"); },
       "IO: The directory specified by path is a file"},
      {"list missing", [&] { directory_.GetFiles("/none"); },
       "DirectoryNotFound: The specified path is not found or is invalid (for example, it is on an unmapped "
       "drive)."},
      {"delete file as directory", [&] { directory_.Delete("/d/full/f"); },
       "IO: A file with the same name and location specified by path exists."},
      {"delete non-empty", [&] { directory_.Delete("/d/full"); },
       "IO: The directory specified by path is not empty."},
      {"delete missing", [&] { directory_.Delete("/d/none"); },
       "DirectoryNotFound: Could not find a part of the path '/d/none'."},
      {"move missing source", [&] { directory_.Move("/none", "/x"); },
       "DirectoryNotFound: The path specified by sourceDirName is invalid (for example, it is on an unmapped "
       "drive)."},
      {"move onto existing", [&] { directory_.Move("/d/full", "/d/other"); },
       "IO: destDirName already exists. See the Note in the Remarks section."},
      {"move to missing parent", [&] { directory_.Move("/d/full", "/none/x"); },
       "DirectoryNotFound: The path specified by sourceDirName is invalid (for example, it is on an unmapped "
       "drive)"},
      {"move into itself", [&] { directory_.Move("/d", "/d/other/d"); },
       "IO: The destination directory is inside the source directory."},
      {"write to directory", [&] { file_.WriteAllText("/d/full", "x"); },
       "UnauthorizedAccess: Access to the path '/d/full' is denied."},
      {"write in missing folder", [&] { file_.WriteAllText("/none/f", "x"); },
       "DirectoryNotFound: Could not find a part of the path '/none/f'."},
      {"read directory", [&] { file_.ReadAllBytes("/d/full"); },
       "UnauthorizedAccess: path specified a directory."},
      {"read missing", [&] { file_.ReadAllBytes("/d/full/g"); },
       "DirectoryNotFound: Could not find a part of the path '/d/full/g'."},
      {"delete directory as file", [&] { file_.Delete("/d/other"); },
       "UnauthorizedAccess: path specified a directory."},
      {"move missing file", [&] { file_.Move("/d/none", "/d/g"); },
       "FileLoad: sourceFileName was not found."},
      {"move file onto file", [&] { file_.Move("/d/full/f", "/d/full/f"); },
       "IO: destFileName already exists."},
      {"attributes", [&] { file_.SetAttributes("/d/full/f", FileAttributes::Normal); }, "NotImplemented"},
      {"append stream", [&] { fileSystem_.FileStream("/d/full/f", FileMode::Append); }, "NotImplemented"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf(c.call), c.error);
  }
  EXPECT_EQ(file_.ReadAllText("/d/full/f"), "x");  // nothing above lost the file
}

TEST_F(InMemoryFileSystemTest, DeleteNeedsRecursiveForAFolderWithFiles) {
  file_.WriteAllText("a", "");
  directory_.CreateDirectory("/work/sub");
  EXPECT_EQ(ErrorOf([&] { directory_.Delete("/work"); }),
            "IO: The directory specified by path is not empty.");
  directory_.Delete("/work", true);
  EXPECT_FALSE(directory_.Exists("/work"));
}

TEST_F(InMemoryFileSystemTest, MovesKeepContents) {
  file_.WriteAllText("/work/a.txt", "A");
  file_.Move("/work/a.txt", "/work/b.txt");
  EXPECT_FALSE(file_.Exists("/work/a.txt"));
  EXPECT_EQ(file_.ReadAllText("/work/b.txt"), "A");
  directory_.CreateDirectory("/other");
  directory_.Move("/work", "/other/moved");
  EXPECT_FALSE(directory_.Exists("/work"));
  EXPECT_EQ(file_.ReadAllText("/other/moved/b.txt"), "A");
}

TEST_F(InMemoryFileSystemTest, FullStorageRefusesBytesAndStreamFlushes) {
  fileSystem_.SetStorageIsFull(true);
  file_.WriteAllBytes("/work/empty", {});
  EXPECT_TRUE(file_.Exists("/work/empty"));
  EXPECT_EQ(ErrorOf([&] { file_.WriteAllBytes("/work/b", {1}); }), "External 39: Disk Full");
  auto stream =
      fileSystem_.FileStream("/work/jobs.txt", FileMode::Create, FileAccess::Write, FileShare::None);
  stream->Stream() << "job\n";
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      stream->Flush(true);
      ADD_FAILURE() << "the flush succeeded";
    } catch (const ExternalException& e) {
      EXPECT_EQ(e.ErrorCode(), 0x27);
      EXPECT_TRUE(IsDiskFull(e));
    }
  }
  EXPECT_THROW(stream->Stream().flush(), ExternalException);
  fileSystem_.SetStorageIsFull(false);
  stream->Dispose();
  EXPECT_EQ(file_.ReadAllText("/work/jobs.txt"), "job\n");
}

TEST_F(InMemoryFileSystemTest, CreateStreamReplacesTheFileOnlyWhenDisposed) {
  file_.WriteAllText("/work/f", "old contents");
  {
    auto stream = fileSystem_.FileStream("/work/f", FileMode::Create);
    stream->Stream() << "new";
    stream->Flush(false);
    EXPECT_EQ(file_.ReadAllText("/work/f"), "old contents");
  }
  EXPECT_EQ(file_.ReadAllText("/work/f"), "new");
  {
    auto stream = fileSystem_.FileStream("/work/g", FileMode::CreateNew);
    EXPECT_TRUE(file_.Exists("/work/g"));
  }
  EXPECT_EQ(file_.ReadAllBytes("/work/g"), Bytes{});
  auto reader = fileSystem_.FileStream("/work/f", FileMode::Open);
  std::string text;
  reader->Stream() >> text;
  EXPECT_EQ(text, "new");
  reader->Stream() << "changed";
  reader->Dispose();
  EXPECT_EQ(file_.ReadAllText("/work/f"), "new");
}

}  // namespace
}  // namespace kavrik::core
