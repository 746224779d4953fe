/*
 * Checks which files the logger creates, keeps, deletes and reads back. File names carry the
 * clock's time, so tests call Advance to get a new name, and sorting by name is sorting by age.
 * Old files are pruned while a FileLogger is constructed: the pruning tests first fill the folder,
 * then construct the logger and look at the result without logging anything.
 */
#include <gtest/gtest.h>

#include "core/logging/vtr/file_logger.h"
#include "file_logger_test_support.h"

namespace kavrik::core::logging::vtr {
namespace {

using testing::FileLoggerFixture;
using testing::WriteFile;

using FileLoggerFilesTest = FileLoggerFixture;

TEST_F(FileLoggerFilesTest, FullFileIsClosedAndANewDatedFileStartedBeforeTheNextWrite) {
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::milliseconds(0)).MaxFileSize(100).Build());
  const DateTime first = now_;
  // This entry alone passes the 100-byte limit, yet it stays whole in the first file. The size is
  // checked before a write, so the change of file comes with the next entry.
  logger.Log(std::string(120, 'a'), LogLevel::Info);
  // The name is built from the clock, so time must pass for the new file to get a name of its own.
  Advance(std::chrono::seconds(1));
  logger.Log("second", LogLevel::Info);
  EXPECT_EQ(LogFileNames(), (std::vector<std::string>{FileNameAt(first), FileNameAt(now_)}));
  EXPECT_EQ(CurrentFileText(logger), LineAtNow("second") + "\n\n");

  // The second file holds 39 bytes, well below the limit, so here the passing of a day is what
  // starts the third one.
  Advance(std::chrono::hours(24));
  logger.Log("a day later", LogLevel::Info);
  EXPECT_EQ(LogFileNames().back(), FileNameAt(now_));
  EXPECT_EQ(LogFileNames().size(), 3u);
}

TEST_F(FileLoggerFilesTest, RotationOffKeepsOneFile) {
  // Zero rotation days switch off both reasons for a new file: the first entry exceeds 10 bytes,
  // and two days go by.
  FileLogger logger(
      Builder().RotationDays(0).AutoSaveInterval(std::chrono::milliseconds(0)).MaxFileSize(10).Build());
  logger.Log(std::string(50, 'a'), LogLevel::Info);
  Advance(std::chrono::hours(48));
  logger.Log("more", LogLevel::Info);
  EXPECT_EQ(LogFileNames().size(), 1u);
}

// A prefixed file named after `time`, with `size` bytes.
class FileLoggerPruningTest : public FileLoggerFixture {
 protected:
  // The age must be read from the name. The file itself is created during the test run, so its
  // time on disk says nothing about the age the test wants.
  std::string MakeOldFile(DateTime time, std::size_t size) {
    std::string name = FileNameAt(time);
    WriteFile(folder_ + name, std::string(size, 'x'));
    return name;
  }
};

TEST_F(FileLoggerPruningTest, KeepsTheNewestArchiveFilesCountingTheNewOne) {
  std::vector<std::string> old;
  // Eleven files, aged 11 minutes down to 1, are listed oldest first. With the logger's new file
  // there are 12, so a limit of 10 removes the two oldest, hence begin() + 2.
  for (int i = 11; i >= 1; --i) old.push_back(MakeOldFile(now_ - std::chrono::minutes(i), 10));
  WriteFile(folder_ + "other.log", "not ours");
  FileLogger logger(Builder().MaxArchiveFiles(10).Build());
  std::vector<std::string> expected(old.begin() + 2, old.end());
  expected.push_back(FileNameAt(now_));
  EXPECT_EQ(LogFileNames(), expected);
  EXPECT_TRUE(log_files::Exists(folder_ + "other.log"));
}

TEST_F(FileLoggerPruningTest, AgesOutOldFilesAndCutsAtTheTotalSize) {
  struct Case {
    const char* name;
    std::int64_t maxTotal;
    std::vector<std::pair<std::chrono::hours, std::size_t>> files;  // age, size; newest first
    std::vector<bool> kept;
  };
  // Both limits are inclusive. A file aged exactly 7 days goes, while one of 6 days and 23 hours
  // stays. Sizes are summed from the newest: 40, 90, then 100 reaches the total, so the third file
  // goes and the fourth with it, although it has 5 bytes. A sum of 99 removes nothing.
  const std::vector<Case> cases = {
      {"old files go whatever their size",
       1'000'000,
       {{std::chrono::hours(1), 10}, {std::chrono::hours(7 * 24), 1}},
       {true, false}},
      {"a day short of the limit stays", 1'000'000, {{std::chrono::hours(6 * 24 + 23), 10}}, {true}},
      {"the file reaching the total goes with all older ones",
       100,
       {{std::chrono::hours(1), 40},
        {std::chrono::hours(2), 50},
        {std::chrono::hours(3), 10},
        {std::chrono::hours(4), 5}},
       {true, true, false, false}},
      {"below the total everything stays",
       100,
       {{std::chrono::hours(1), 40}, {std::chrono::hours(2), 59}},
       {true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Files left from the previous case would count towards the total, so each case starts with an
    // empty folder.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::vector<std::string> names;
    for (const auto& [age, size] : c.files) names.push_back(MakeOldFile(now_ - age, size));
    // The file limit is set far above the number of files, so that just age and total size can
    // remove any.
    FileLogger logger(Builder().MaxArchiveFiles(100).MaxTotalLogSize(c.maxTotal).Build());
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(log_files::Exists(folder_ + names[i]), c.kept[i]) << names[i];
    }
    EXPECT_TRUE(log_files::Exists(logger.LogFilePath()));
  }
}

TEST_F(FileLoggerPruningTest, BadNameIsReportedAndTheOthersAreStillChecked) {
  // The prefix matches but no time can be read from the name. The file is reported once, and the
  // 30-day-old file must still be removed.
  WriteFile(folder_ + "KP-garbage.log", "x");
  const std::string old = MakeOldFile(now_ - std::chrono::hours(24 * 30), 1);
  FileLogger logger(Builder().Build());
  EXPECT_FALSE(log_files::Exists(folder_ + old));
  const auto errors = ConsoleErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Error occured while checking a log file: ")) << errors[0];
  EXPECT_NE(errors[0].find("KP-garbage.log"), std::string::npos);
}

TEST_F(FileLoggerPruningTest, TheFileBeingWrittenIsNeverDeleted) {
  const std::string old = MakeOldFile(now_ - std::chrono::hours(24 * 30), 1);
  {
    // A limit of zero leaves no room for any file, but the one just opened for writing has to
    // survive.
    FileLogger logger(Builder().MaxArchiveFiles(0).Build());
    EXPECT_FALSE(log_files::Exists(folder_ + old));
    EXPECT_TRUE(log_files::Exists(logger.LogFilePath()));
  }
  Advance(std::chrono::seconds(1));
  // The first logger's file and the new one are both kept, as two files are within the limit of
  // 10.
  FileLogger logger(Builder().RotationDays(0).MaxArchiveFiles(10).Build());
  EXPECT_EQ(LogFileNames().size(), 2u);
}

TEST_F(FileLoggerFilesTest, ReadsEveryFileBackOldestFirst) {
  // Both files are younger than the 7 days set by the fixture, so they survive construction.
  // GetLogs joins the contents without adding anything between them.
  WriteFile(folder_ + FileNameAt(now_ - std::chrono::hours(2)), "oldest\n");
  WriteFile(folder_ + FileNameAt(now_ - std::chrono::hours(1)), "older\n");
  FileLogger logger(Builder().AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  logger.Log("newest", LogLevel::Info);
  EXPECT_EQ(logger.GetLogs(), "oldest\nolder\n" + LineAtNow("newest") + "\n\n");
}

TEST_F(FileLoggerFilesTest, MissingFolderIsReportedAndNothingIsWritten) {
  FileLogger logger(
      Builder().SetPath(folder_ + "missing").AutoSaveInterval(std::chrono::milliseconds(0)).Build());
  // A logger whose file could not be created stays usable: Log does not throw, ClearBuffer returns
  // false and GetLogs returns no text.
  logger.Log("lost", LogLevel::Info);
  EXPECT_FALSE(logger.ClearBuffer());
  EXPECT_EQ(logger.GetLogs(), "");
  const auto errors = ConsoleErrors();
  // The number of errors in between is left open; the first must come from creating the file and
  // the last from reading it.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_TRUE(errors[0].starts_with("Cannot create log file: ")) << errors[0];
  EXPECT_TRUE(errors.back().starts_with("Cannot read stream: ")) << errors.back();
}

}  // namespace
}  // namespace kavrik::core::logging::vtr
