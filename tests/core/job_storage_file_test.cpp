// FileJobStorage against real files in a temporary folder: batch file names and rollover, restart
// reload, the line checks, disposal and the disk-full path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/storage/file_system.h"
#include "core/storage/io_exceptions.h"
#include "core/storage/job_storage_lines.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "tests/core/job_storage_test_support.h"
#include "tests/core/log_capture.h"
#include "tests/core/temp_folder.h"

namespace kavrik::core {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TextFileStorage;

// A missing file also reads as "", since a failed open adds nothing to `text`. Comparing the
// result with "" therefore doesn't prove the file exists; that takes `exists` or `FilesIn`.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the folder first, because tests plant files before a storage has run. An existing file
// is replaced, and the temporary stream closes at the end of its statement, so the text is
// complete before a storage opens the file.
void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class FileJobStorageTest : public testing::LogCaptureTest {
 protected:
  std::string Dir() const { return folder_ / "trackCalls"; }
  // The expected log messages are built with this string too, so its form has to match the path
  // the storage logs, not merely name the same file.
  std::string Batch(int id) const { return Dir() + "/TrackCalls" + std::to_string(id) + ".txt"; }

  testing::TempFolder folder_;
};

// `BeginBatch` returns the id of the batch it closes, not of the one it opens: the first call
// returns 0 and later jobs go to file 1.
TEST_F(FileJobStorageTest, EachBatchHasItsFileAndIdsWrapAfterMaxConcurrentBatches) {
  TextFileStorage s(folder_.Path().string());
  s.storage->Init();
  s.storage->Store("a,1");
  EXPECT_EQ(s.storage->BeginBatch(), 0);
  s.storage->Store("b,1");
  s.Settle();
  EXPECT_EQ(ReadFile(Batch(0)), "a,1\n");
  EXPECT_EQ(ReadFile(Batch(1)), "b,1\n");

  // Fifteen calls move the current batch from 1 to 16. The next one closes 16 and wraps to 0, so
  // ids run from 0 to 16.
  for (int i = 2; i <= 16; ++i) s.storage->BeginBatch();
  EXPECT_EQ(s.storage->BeginBatch(), 16) << "the 17th BeginBatch returns 16 and switches to file 0";
  s.storage->Store("c,1");
  s.Settle();
  // The "a,1" written at the start is gone: coming back to an id starts its file afresh instead of
  // appending to it.
  EXPECT_EQ(ReadFile(Batch(0)), "c,1\n");

  s.storage->EndBatch(1);
  s.Settle();
  EXPECT_FALSE(std::filesystem::exists(Batch(1)));
}

TEST_F(FileJobStorageTest, RestartLoadsOldFilesDeletesThemAndEmptiesBatchZero) {
  WriteFile(Batch(0), "a,b\nx,y,z\n");
  // "torn,pa" has a comma and would pass the line check. It is dropped only because no newline
  // ends it, which is why the log below counts 1 loaded call for this file.
  WriteFile(Batch(3), "old,1\ntorn,pa");
  WriteFile(Dir() + "/Other.txt", "not,ours\n");
  TextFileStorage s(folder_.Path().string());
  s.storage->Init();
  s.Settle();
  EXPECT_THAT(s.loaded, ::testing::UnorderedElementsAre("a,b", "x,y,z", "old,1"));
  // This storage's handler only records the loaded jobs, so nothing is written back to batch 0.
  EXPECT_EQ(ReadFile(Batch(0)), "");
  EXPECT_FALSE(std::filesystem::exists(Batch(3)));
  EXPECT_TRUE(std::filesystem::exists(Dir() + "/Other.txt"));
  EXPECT_THAT(capture_->Messages(),
              Contains("Dropped a partly written call at the end of file " + Batch(3) + "."));
  EXPECT_THAT(capture_->Messages(), Contains("Loaded 1 calls from " + Batch(3) + "."));
}

// Every complete line of every file in `dir`, sorted, and the names of those files.
std::vector<std::string> LinesIn(const std::string& dir) {
  std::vector<std::string> lines;
  // The iterator throws if `dir` doesn't exist, so a folder removed by mistake fails the test
  // instead of passing as one without lines.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    for (auto& line : SplitJobFile(ReadFile(entry.path()), 1000).lines) lines.push_back(std::move(line));
  }
  // Directory order is unspecified, so sorting makes the result comparable. Equal lines are kept,
  // which lets a test see a job that is on disk twice.
  std::sort(lines.begin(), lines.end());
  return lines;
}
// Bare names in directory order, which is unspecified; the `ElementsAre` checks on it work because
// each expects exactly one file.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST_F(FileJobStorageTest, LoadedJobsStayOnDiskUntilTheOwnerHasStoredThemAgain) {
  WriteFile(Batch(0), "a,b\n");
  WriteFile(Batch(3), "old,1\n");
  {
    // The owner is gone before its handler ran: the loaded jobs must still be on disk.
    TextFileStorage cut(folder_.Path().string(), nullptr, nullptr, true);
    cut.storage->Init();
    // Waits for the input/output thread only. `Settle` would also let the owner's handler run and
    // store the jobs again, which is the step this block must stop short of.
    cut.io->WaitToFinish();
    EXPECT_EQ(ReadFile(Batch(0)), "");
    EXPECT_FALSE(std::filesystem::exists(Batch(3)));
    // Batch 0 is already empty and file 3 is gone, yet both lines are found: until they are stored
    // again they live in files of another name, the TrackCallsReloaded ones of the next test.
    EXPECT_THAT(LinesIn(Dir()), ElementsAre("a,b", "old,1"));
    cut.storage->Dispose();
  }
  EXPECT_THAT(LinesIn(Dir()), ElementsAre("a,b", "old,1"));

  TextFileStorage s(folder_.Path().string(), nullptr, nullptr, true);
  s.storage->Init();
  s.Settle();
  EXPECT_THAT(s.loaded, ::testing::UnorderedElementsAre("a,b", "old,1"));
  // Once both jobs are in batch 0 the files that held them are deleted, so the next start finds
  // one copy of each.
  EXPECT_THAT(FilesIn(Dir()), ElementsAre("TrackCalls0.txt"));
  EXPECT_THAT(LinesIn(Dir()), ElementsAre("a,b", "old,1"));
}

TEST_F(FileJobStorageTest, RestartCutShortLoadsEachJobOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> loaded;
  };
  // Copies are matched by count, not just by text. In the last case one "x,1" in a batch file
  // stands for one of the two in the reloaded file, so two jobs load: three would deliver one
  // twice, one would lose a job. `loaded` is listed in sorted order because it is also compared
  // with the sorted `LinesIn`.
  const std::vector<Case> cases = {
      {"cut before any job was stored again",
       {{"TrackCallsReloaded0.txt", "a,b\n"}, {"TrackCallsReloaded1.txt", "old,1\n"}},
       {"a,b", "old,1"}},
      {"cut after some jobs were stored again",
       {{"TrackCalls0.txt", "a,b\n"}, {"TrackCallsReloaded0.txt", "a,b\nold,1\n"}},
       {"a,b", "old,1"}},
      {"cut after all jobs were stored again, before the old files went",
       {{"TrackCalls0.txt", "old,1\na,b\n"},
        {"TrackCallsReloaded1.txt", "a,b\n"},
        {"TrackCallsReloaded0.txt", "old,1\n"}},
       {"a,b", "old,1"}},
      {"two equal jobs, one stored again",
       {{"TrackCalls2.txt", "x,1\n"}, {"TrackCallsReloaded0.txt", "x,1\nx,1\n"}},
       {"x,1", "x,1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Dir());
    for (const auto& [name, text] : c.files) WriteFile(Dir() + "/" + name, text);
    TextFileStorage s(folder_.Path().string(), nullptr, nullptr, true);
    s.storage->Init();
    s.Settle();
    EXPECT_THAT(s.loaded, ::testing::UnorderedElementsAreArray(c.loaded));
    EXPECT_THAT(FilesIn(Dir()), ElementsAre("TrackCalls0.txt"));
    EXPECT_THAT(LinesIn(Dir()), ::testing::ElementsAreArray(c.loaded));
  }
}

TEST_F(FileJobStorageTest, InvalidLineSkipsTheRestOfItsFile) {
  struct Case {
    const char* name;
    std::string badLine;
    std::string reason;
  };
  // The checks run in order: "ab" has no comma either but is reported as too short, while "ab," is
  // long enough and has a comma, so it reaches the last-comma check. Positions count from 0, which
  // puts the control char after "abcde" at 5.
  const std::vector<Case> cases = {
      {"two characters", "ab", "Serialized string is too short"},
      {"no comma", "abc", "Serialized string does not contain 'comma' as separator"},
      {"ends with its comma", "ab,", "Serialized string ends with 'comma'"},
      {"control char at 5", std::string("abcde\x01gh,i"),
       "Serialized string contains wrong char with code 1 at position 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    // "last,1" is valid but follows the bad line, so it must not load; "first,1" was read before
    // it and is kept.
    WriteFile(Batch(2), "first,1\n" + c.badLine + "\nlast,1\n");
    TextFileStorage s(folder_.Path().string());
    s.storage->Init();
    s.Settle();
    EXPECT_THAT(s.loaded, ElementsAre("first,1"));
    EXPECT_THAT(capture_->Messages(),
                Contains("Corrupted data while validate saved call from line: " + c.badLine + " in file " +
                         Batch(2) + ". Reason: " + c.reason + " -- skipping file."));
    s.storage->Dispose();
  }
}

TEST(JobStorageLinesTest, ValidationAndSplit) {
  EXPECT_EQ(ValidateJobLine("a,b"), std::nullopt);
  EXPECT_EQ(ValidateJobLine("a\tb,c"), std::nullopt) << "white space is not a wrong char";
  // The control char sits at index 40, beyond the checked prefix.
  EXPECT_EQ(ValidateJobLine(std::string(40, 'x') + "\x01,z"), std::nullopt)
      << "only the first 32 are checked";
  EXPECT_EQ(ValidateJobLine(""), "Serialized string is null or empty");
  EXPECT_EQ(SplitJobLine("a,b").data, "a");
  EXPECT_EQ(SplitJobLine("a,b").additional, "b");
  // The split is at the last comma, so the data may contain commas itself, as JSON does.
  EXPECT_EQ(SplitJobLine("x,y,z").data, "x,y");
  EXPECT_EQ(SplitJobLine("x,y,z").additional, "z");
  // Three lines are complete and the limit is 2, so the oldest, "1,a", is dropped. The tail "4,"
  // has no newline: it sets `tornTail` and is not counted in `dropped`.
  const JobFileLines lines = SplitJobFile("1,a\n2,b\n3,c\n4,", 2);
  EXPECT_THAT(lines.lines, ElementsAre("2,b", "3,c"));
  EXPECT_EQ(lines.dropped, 1u);
  EXPECT_TRUE(lines.tornTail);
}

TEST_F(FileJobStorageTest, LoadKeepsTheNewest64000LinesOfAFile) {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += std::to_string(i) + ",v\n";
  WriteFile(Batch(5), text);
  TextFileStorage s(folder_.Path().string());
  s.storage->Init();
  s.Settle();
  ASSERT_EQ(s.loaded.size(), 64000u);
  EXPECT_EQ(s.loaded.front(), "6000,v");
  EXPECT_THAT(capture_->Messages(),
              Contains("Dropped 6000 calls from " + Batch(5) + " due to queue size limits."));
}

TEST_F(FileJobStorageTest, DeserializerFailureSkipsOnlyThatLine) {
  // "throw,1" is a well-formed line, so it passes validation and fails only in the serializer.
  // Unlike an invalid line, that doesn't stop the rest of the file from loading.
  WriteFile(Batch(1), "throw,1\nok,1\n");
  TextFileStorage s(folder_.Path().string());
  s.storage->Init();
  s.Settle();
  EXPECT_THAT(s.loaded, ElementsAre("ok,1"));
  EXPECT_THAT(capture_->Messages(),
              Contains("Error while deserializing saved call from line: throw,1 in file " + Batch(1) +
                       " -- skipping line."));
}

TEST_F(FileJobStorageTest, DisposeAfterInitRemovesTheEmptyFileAndFolder) {
  TextFileStorage s(folder_.Path().string());
  s.storage->Init();
  s.Settle();
  EXPECT_TRUE(std::filesystem::exists(Batch(0)));
  s.storage->Dispose();
  EXPECT_FALSE(std::filesystem::exists(Dir()));
}

TEST_F(FileJobStorageTest, DisposeWritesTheJobsAlreadyAccepted) {
  TextFileStorage s(folder_.Path().string());
  s.storage->Init();
  for (int i = 0; i < 200; ++i) s.storage->Store("job" + std::to_string(i) + ",1");
  // There is no `Settle` before this call, so `Dispose` itself has to wait until all 200 queued
  // writes are done.
  s.storage->Dispose();
  EXPECT_EQ(SplitJobFile(ReadFile(Batch(0)), 1000).lines.size(), 200u);
}

TEST_F(FileJobStorageTest, InvalidSerializedJobIsNotWritten) {
  TextFileStorage s(folder_.Path().string());
  s.storage->Init();
  s.storage->Store("nocomma");
  s.Settle();
  EXPECT_EQ(ReadFile(Batch(0)), "");
  EXPECT_THAT(
      capture_->Messages(),
      Contains("Validation error while serialize job call from line: nocomma for batch 0. Reason: Serialized "
               "string does not contain 'comma' as separator"));
}

// Neither storage is initialized: constructing the second one for the same path is enough to
// dispose the first.
TEST_F(FileJobStorageTest, SecondStorageForThePathDisposesTheFirst) {
  TextFileStorage first(folder_.Path().string());
  TextFileStorage second(folder_.Path().string());
  EXPECT_TRUE(first.storage->IsDisposed());
  EXPECT_FALSE(second.storage->IsDisposed());
  EXPECT_THAT(capture_->Messages(), Contains(HasSubstr("that already exists in memory.  Make sure")));
}

// A file system whose batch files report a full disk on every write that reaches the device.
class FullDiskFileSystem : public IFileSystem {
 public:
  IFileSystemDirectory& Directory() override { return real_.Directory(); }
  IFileSystemFile& File() override { return real_.File(); }
  std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode) override {
    return real_.FileStream(path, mode);
  }
  std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, FileMode mode, FileAccess access,
                                                 FileShare share) override {
    auto stream = real_.FileStream(path, mode, access, share);
    // Reads pass through untouched, so old batch files can still be reloaded while the disk counts
    // as full.
    if (access == FileAccess::Read) return stream;
    return std::make_unique<FullStream>(std::move(stream));
  }

 private:
  class FullStream : public IFileStreamWrapper {
   public:
    explicit FullStream(std::unique_ptr<IFileStreamWrapper> inner) : inner_(std::move(inner)) {}
    // Throws on each call, whether or not anything was written. Writing into `Stream()` still
    // succeeds, so the failure shows up only at the flush.
    void Flush(bool) override {
      throw IOException("No space left on device", std::make_error_code(std::errc::no_space_on_device));
    }
    std::iostream& Stream() override { return inner_->Stream(); }
    void Dispose() override {}

   private:
    std::unique_ptr<IFileStreamWrapper> inner_;
  };

  FileSystem real_;
};

TEST_F(FileJobStorageTest, DiskFullTellsTheOwnerAndRemovesTheBatchFile) {
  TextFileStorage s(folder_.Path().string(), nullptr, std::make_shared<FullDiskFileSystem>());
  s.storage->Init();
  s.storage->Store("a,1");
  s.storage->Store("b,1");
  s.Settle();
  // "b,1" brings no second event: the failure of "a,1" turned writing off for the batch, and later
  // jobs are skipped without telling the owner.
  EXPECT_THAT(s.insufficient, ElementsAre("a,1")) << "writes stay disabled for the rest of the batch";
  EXPECT_FALSE(std::filesystem::exists(Batch(0)));
  EXPECT_THAT(
      capture_->Messages(),
      Contains("Disk is full. Could not write job to a file for backup, disabling future writes for the "
               "remainder of the batch."));
}

}  // namespace
}  // namespace kavrik::core

namespace kavrik::core {
namespace {

// An owner whose main-thread dispatcher runs posted work at once stores each loaded job again, and
// each job a full disk refused, from inside the storage's own callbacks on the input/output thread.
TEST_F(FileJobStorageTest, RestartWithAnInlineMainDispatcherCompletes) {
  struct Case {
    const char* name;
    bool fullDisk;
  };
  for (const Case& c : {Case{"writable disk", false}, Case{"full disk", true}}) {
    SCOPED_TRACE(c.name);
    // The first case leaves TrackCalls0.txt behind, which the second would otherwise load as
    // another old job.
    std::filesystem::remove_all(Dir());
    WriteFile(Batch(2), "old,1\n");
    std::shared_ptr<IFileSystem> files = std::make_shared<FileSystem>();
    if (c.fullDisk) files = std::make_shared<FullDiskFileSystem>();
    // The test keeps its own reference to the dispatcher, so it can wait for the thread on which
    // the handlers below run.
    auto io = std::make_shared<threading::SingleThreadDispatcher>(1000);
    FileJobStorage<std::string> storage(std::make_shared<threading::ImmediateThreadDispatcher>(),
                                        "trackCalls", folder_.Path().string(), "TrackCalls", io,
                                        std::make_shared<BatcherSettings>(),
                                        std::make_shared<testing::TextJobSerializer>(), files);
    std::vector<std::string> loaded;
    int refused = 0;
    storage.OnJobLoaded().Subscribe(
        [&](const IBatchedJobStorage<std::string>&, const JobEventArgs<std::string>& e) {
          loaded.push_back(e.Job);
          storage.Store(e.Job);
        });
    storage.OnInsufficientJobStorage().Subscribe(
        [&](const IBatchedJobStorage<std::string>&, const InsufficientJobStorageEventArgs<std::string>& e) {
          // The cap keeps a regression finite: if each refused job raised the event again, storing
          // it here would never end. With the cap, `refused` would stop at 3 and fail the check
          // for 1.
          if (++refused < 3) storage.Store(e.JobCall);
        });
    storage.Init();
    io->WaitToFinish();
    storage.Dispose();
    EXPECT_THAT(loaded, ElementsAre("old,1"));
    if (c.fullDisk) {
      EXPECT_EQ(refused, 1) << "writes stay off for the batch, so storing again is refused quietly";
      // The job was loaded but never written again, so its old file has to stay. It came from
      // TrackCalls2.txt and is now number 0, so the number in a reloaded name is not the batch id.
      // Batch 0's own file is removed by the disk-full path.
      EXPECT_THAT(FilesIn(Dir()), ElementsAre("TrackCallsReloaded0.txt"))
          << "the job is kept for the next start";
      EXPECT_EQ(ReadFile(Dir() + "/TrackCallsReloaded0.txt"), "old,1\n");
    } else {
      EXPECT_THAT(FilesIn(Dir()), ElementsAre("TrackCalls0.txt"));
      EXPECT_EQ(ReadFile(Batch(0)), "old,1\n");
    }
  }
}

}  // namespace
}  // namespace kavrik::core
