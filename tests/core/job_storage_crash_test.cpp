// Kill test of FileJobStorage: a child process stores jobs and reports each one once it is
// written; the test kills it with SIGKILL at a random point, checks the files, and starts the
// next child, which reloads the old jobs and stores them again from its OnJobLoaded handler. Half
// of the rounds kill the child while it reloads and stores the old jobs again, the others while it
// stores new ones. After every kill no job on disk is corrupt and every job ever reported stored
// is still there; after every completed restart no job was loaded twice or is on disk twice.
//
// The child is this test binary again (exec), running JobStorageCrashChild.Run with the
// environment set below, so that it starts with threads of its own.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "core/storage/job_storage_lines.h"
#include "core/util/environment.h"
#include "tests/core/job_storage_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/core/test_child.h"

namespace kavrik::core {
namespace {

constexpr const char* kDirVar = "KAVRIK_CRASH_CHILD_DIR";
constexpr const char* kFdVar = "KAVRIK_CRASH_CHILD_FD";
constexpr const char* kRoundVar = "KAVRIK_CRASH_CHILD_ROUND";
constexpr int kJobsPerChild = 300;

std::string Checksum(const std::string& data) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : data) hash = (hash ^ c) * 1099511628211ull;
  return std::to_string(hash);
}

// A job whose text after the last comma is the checksum of the text before it; long enough that a
// write of it can be cut.
std::string MakeJob(int round, int n) {
  const std::string data = "{\"round\":" + std::to_string(round) + ",\"n\":" + std::to_string(n) +
                           ",\"pad\":\"" + std::string(900, 'p') + "\"}";
  return data + "," + Checksum(data);
}

bool IsWhole(const std::string& job) {
  const JobLineParts parts = SplitJobLine(job);
  return !ValidateJobLine(job) && parts.additional == Checksum(parts.data);
}

void Report(int fd, char kind, const std::string& job) {
  const std::string line = std::string(1, kind) + job + "\n";
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n <= 0) std::_Exit(3);
    done += static_cast<std::size_t>(n);
  }
}

void WaitWritten(testing::TextFileStorage& s) {
  for (int i = 0; i < 100000 && s.storage->QueuedCount() > 0; ++i) s.io->WaitToFinish();
}

// The child's life: "B" before the reload, which stores every loaded job again as an owner does;
// then "L" for each loaded job, "S" for each job written and "R" once the restart is complete.
TEST(JobStorageCrashChild, Run) {
  const auto dir = EnvironmentVariable(kDirVar);
  if (!dir) GTEST_SKIP() << "runs only as the child of the kill test";
  const int fd = std::stoi(EnvironmentVariable(kFdVar).value_or("-1"));
  const int round = std::stoi(EnvironmentVariable(kRoundVar).value_or("0"));
  testing::TextFileStorage s(*dir, nullptr, nullptr, true);
  Report(fd, 'B', "");
  s.storage->Init();
  s.Settle();
  WaitWritten(s);
  for (const auto& job : s.loaded) Report(fd, 'L', job);
  for (const auto& job : s.loaded) Report(fd, 'S', job);
  Report(fd, 'R', "");
  for (int n = 0; n < kJobsPerChild; ++n) {
    const std::string job = MakeJob(round, n);
    s.storage->Store(job);
    WaitWritten(s);
    Report(fd, 'S', job);
    if (n % 30 == 29) s.storage->BeginBatch();  // stays below the wrap to batch 0
  }
  std::_Exit(0);
}

struct ChildRun {
  std::vector<std::string> loaded;
  std::set<std::string> stored;
  bool restarted = false;  // the child reported its restart complete
  std::chrono::microseconds reload{0};
};

// Where a kill lands: `killAfter` new jobs after the restart, plus a pause; or, with
// `duringReload`, the pause after the child begins its reload.
struct KillPoint {
  bool duringReload = false;
  int killAfter = 0;
  int pauseMicros = 0;
};

// Reads the child's reports until it ends, killing it at `at`.
ChildRun RunChild(const std::string& dir, int round, const KillPoint& at) {
  const testing::TestChild child = testing::StartTestChild(
      "JobStorageCrashChild.Run", {{kDirVar, dir}, {kRoundVar, std::to_string(round)}}, kFdVar);
  const pid_t pid = child.pid;
  ChildRun run;
  std::string pending;
  bool begun = false;
  std::chrono::steady_clock::time_point begin;
  int storedAfterReady = 0;
  bool killed = false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(child.reports, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const char kind = pending[0];
      const std::string job = pending.substr(1, end - 1);
      if (kind == 'L') run.loaded.push_back(job);
      if (kind == 'S') run.stored.insert(job);
      if (kind == 'B') {
        begun = true;
        begin = std::chrono::steady_clock::now();
      }
      if (kind == 'R') {
        run.restarted = true;
        run.reload =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
      }
      if (kind == 'S' && run.restarted) ++storedAfterReady;
    }
    const bool due = at.duringReload ? begun : run.restarted && storedAfterReady >= at.killAfter;
    if (!killed && due) {
      std::this_thread::sleep_for(std::chrono::microseconds(at.pauseMicros));
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  ::close(child.reports);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "child failed, status " << status;
  return run;
}

// Every complete line of every batch file.
std::vector<std::string> LinesOnDisk(const std::string& dir) {
  std::vector<std::string> lines;
  if (!std::filesystem::exists(dir)) return lines;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (auto& line : SplitJobFile(text.str(), 1'000'000).lines) lines.push_back(std::move(line));
  }
  return lines;
}

// Each job is reported stored once, so a second copy of one on disk or among the loaded jobs is a
// job delivered twice.
void ExpectNoTwice(const std::vector<std::string>& jobs, const char* where) {
  const std::set<std::string> unique(jobs.begin(), jobs.end());
  EXPECT_EQ(unique.size(), jobs.size()) << "a job twice " << where;
}

TEST(JobStorageCrashTest, KilledWriterNeverLosesOrCorruptsAStoredJob) {
  testing::TempFolder folder;
  const std::string dir = folder.Path().string();
  std::mt19937 random(20261230);
  std::set<std::string> mustHave;
  // Pauses of reload kills spread over the last reload's length, so they land all through it.
  int reloadMicros = 5000;
  int cutDuringReload = 0;
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    KillPoint at;
    at.duringReload = round % 2 == 1;
    at.killAfter = std::uniform_int_distribution<int>(0, kJobsPerChild / 2)(random);
    at.pauseMicros = std::uniform_int_distribution<int>(0, at.duringReload ? reloadMicros : 3000)(random);
    const ChildRun run = RunChild(dir, round, at);
    if (run.restarted) reloadMicros = std::max(1000, static_cast<int>(run.reload.count()));
    if (at.duringReload && !run.restarted) ++cutDuringReload;

    if (run.restarted) {
      const std::set<std::string> reloaded(run.loaded.begin(), run.loaded.end());
      for (const auto& job : mustHave)
        ASSERT_TRUE(reloaded.count(job)) << "lost on reload: " << job.substr(0, 40);
      ExpectNoTwice(run.loaded, "loaded");
    }
    for (const auto& job : run.loaded)
      ASSERT_TRUE(IsWhole(job)) << "corrupt job loaded: " << job.substr(0, 40);

    const std::vector<std::string> onDisk = LinesOnDisk(dir + "/trackCalls");
    const std::set<std::string> disk(onDisk.begin(), onDisk.end());
    for (const auto& line : onDisk)
      ASSERT_TRUE(IsWhole(line)) << "corrupt line on disk: " << line.substr(0, 40);
    mustHave.insert(run.stored.begin(), run.stored.end());
    for (const auto& job : mustHave) ASSERT_TRUE(disk.count(job)) << "lost after kill: " << job.substr(0, 40);
    if (run.restarted) ExpectNoTwice(onDisk, "on disk");
  }
  EXPECT_GT(cutDuringReload, 0) << "no kill landed inside a reload";
}

}  // namespace
}  // namespace kavrik::core
