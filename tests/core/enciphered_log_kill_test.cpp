// Kill test of the enciphered file logger: a child process logs lines as fast as it can and
// reports how many it has logged each time a block has been written; the test kills it with
// SIGKILL at a random point and starts the next child, which continues the same file (its clock
// is pinned, so it opens the same name) from what the killed one left. After every kill the file
// still deciphers whole and holds, in order, every line of every round up to at least the last
// one reported written.
//
// The child is this test binary again (exec), running EncipheredLogKillChild.Run with the
// environment set below, so that it starts with threads of its own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/vtr/encrypted_file_writer.h"
#include "core/logging/vtr/file_logger.h"
#include "core/text/date_time.h"
#include "core/util/environment.h"
#include "core/util/time_util.h"
#include "tests/core/temp_folder.h"
#include "tests/core/test_child.h"

namespace kavrik::core::logging::vtr {
namespace {

constexpr const char* kDirVar = "KAVRIK_LOG_KILL_DIR";
constexpr const char* kFdVar = "KAVRIK_LOG_KILL_FD";
constexpr const char* kRoundVar = "KAVRIK_LOG_KILL_ROUND";
constexpr int kLinesPerChild = 20'000;
constexpr int kBlockLines = 10;

std::shared_ptr<const LoggerConfig> KillConfig(const std::string& dir) {
  LoggerConfig::Builder builder;
  builder.SetPath(dir)
      .Prefix("KP-")
      .RotationDays(0)
      .AutoSaveInterval(std::chrono::seconds(30))
      .SetEncryptionPassword(Bytes(16, 0x3C))
      .SetEncryptionInitialVector(Bytes(16, 0xC3));
  return builder.Build();
}

std::string LineText(int round, int n) {
  return "round " + std::to_string(round) + " line " + std::to_string(n) + " " + std::string(n % 37, 'x');
}

TEST(EncipheredLogKillChild, Run) {
  const auto dir = EnvironmentVariable(kDirVar);
  if (!dir) GTEST_SKIP() << "runs only as the child of the kill test";
  const int fd = std::stoi(EnvironmentVariable(kFdVar).value_or("-1"));
  const int round = std::stoi(EnvironmentVariable(kRoundVar).value_or("0"));
  TimeUtil::SetOverrideDateTimeUtc(MakeDateTime(2026, 12, 30, 9, 0, 0, 0));
  FileLogger logger(KillConfig(*dir));
  logger.Start();
  for (int n = 0; n < kLinesPerChild; ++n) {
    logger.Log(LineText(round, n), LogLevel::Info);
    // The line that fills the buffer returns once its block is on disk.
    if (n % kBlockLines == kBlockLines - 1) {
      const std::string report = std::to_string(n + 1) + "\n";
      if (::write(fd, report.data(), report.size()) < 0) std::_Exit(3);
    }
  }
  std::_Exit(0);
}

// Runs one child and kills it once it has reported `killAfter` lines, after a pause; returns the
// last count it reported.
int RunChild(const std::string& dir, int round, int killAfter, int pauseMicros) {
  const core::testing::TestChild child = core::testing::StartTestChild(
      "EncipheredLogKillChild.Run", {{kDirVar, dir}, {kRoundVar, std::to_string(round)}}, kFdVar);
  const pid_t pid = child.pid;
  int reported = 0;
  bool killed = false;
  std::string pending;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(child.reports, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (!killed) reported = std::stoi(pending.substr(0, end));
    }
    if (!killed && reported >= killAfter) {
      std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  ::close(child.reports);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "child failed, status " << status;
  return reported;
}

// The number of lines of each round in the file, checking that they come in order, each whole.
std::vector<int> LinesPerRound(const std::string& text, int rounds) {
  std::vector<int> counts(static_cast<std::size_t>(rounds), 0);
  std::istringstream in(text);
  int currentRound = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;  // each block ends with an empty line
    const std::size_t body = line.find("| INFO | ");
    EXPECT_NE(body, std::string::npos) << line;
    if (body == std::string::npos) continue;
    const std::string message = line.substr(body + 9);
    int round = -1;
    int n = -1;
    std::istringstream fields(message);
    std::string word;
    fields >> word >> round >> word >> n;
    EXPECT_GE(round, currentRound) << message;
    if (round < 0 || round >= rounds) continue;
    currentRound = round;
    EXPECT_EQ(n, counts[round]) << "a line lost or out of order: " << message;
    EXPECT_EQ(message, LineText(round, n));
    counts[round] = n + 1;
  }
  return counts;
}

TEST(EncipheredLogKillTest, KilledLoggerLeavesEveryWrittenLineReadable) {
  core::testing::TempFolder folder;
  const std::string dir = folder.Path().string();
  std::mt19937 random(20261230);
  constexpr int kRounds = 8;
  std::vector<int> reported;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int killAfter = std::uniform_int_distribution<int>(50, 3000)(random);
    const int pause = std::uniform_int_distribution<int>(0, 3000)(random);
    reported.push_back(RunChild(dir, round, killAfter, pause));

    const auto files = log_files::ListWithPrefix(dir, "KP-", false);
    ASSERT_EQ(files.size(), 1u);
    core::testing::TempFolder readerFolder;
    EncryptedFileWriter reader(KillConfig(readerFolder.Path().string()));
    std::string text;
    ASSERT_NO_THROW(text = reader.ReadStringFromFile(files[0], *KillConfig(dir)->EncryptionPassword()));
    const std::vector<int> counts = LinesPerRound(text, kRounds);
    for (int r = 0; r <= round; ++r) {
      EXPECT_GE(counts[r], reported[r]) << "round " << r << " lost written lines";
    }
  }
}

}  // namespace
}  // namespace kavrik::core::logging::vtr
