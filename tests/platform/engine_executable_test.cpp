// The built client executable: arguments, data directory, frame limit, a clean quit on SIGTERM and
// the screenshot of the last frame written at quit.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/key_value_store.h"
#include "platform/render/jpeg.h"
#include "platform/render/texture.h"
#include "platform/ui/screen.h"

namespace kavrik::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Limit for each single wait, once for the start line and once for the exit, so one run can take
// up to twice this long.
constexpr auto kTimeout = std::chrono::seconds(60);

struct ClientRun {
  // Stays -1 if the fork fails, and is also -1 when the client was ended by a signal instead of
  // exiting.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that does not exist yet reads as an empty string, which lets Run poll for the start line
// before the child has created its output file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EngineExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavrik_client_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the client with `args` and the environment `env`; `whileRunning` (if any) gets its pid
  // once it has written its start line. Kills it if it outlives the time-out. Its output goes to
  // `outputDir` (the test's folder when empty).
  ClientRun Run(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::function<void(pid_t)>& whileRunning = {}, const fs::path& outputDir = {}) {
    // Files instead of pipes: the child cannot block on a full pipe, and the parent can read the
    // text while the client is still running.
    const fs::path outPath = (outputDir.empty() ? dir_ : outputDir) / "stdout.txt";
    const fs::path errPath = (outputDir.empty() ? dir_ : outputDir) / "stderr.txt";
    std::vector<std::string> argvText{KAVRIK_EXECUTABLE};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(argvText);
    std::vector<std::string> envText = env;
    // The argument and environment arrays are built before the fork, because allocating memory in
    // the child of a process with several threads could deadlock.
    std::vector<char*> envp = Pointers(envText);
    const pid_t pid = fork();
    if (pid == 0) {  // only async-signal-safe calls until exec
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // Exit code 126 means that the redirection failed and 127 that the program could not be
      // executed, which keeps both apart from the client's own codes 0, 1 and 2 checked below.
      if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
      // The client sees only the variables in env and inherits nothing from the test process; an
      // empty list therefore means that there is no HOME either.
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    ClientRun run;
    if (pid < 0) return run;
    // If the start line does not come in time, the callback is skipped and the run goes on to wait
    // for the exit. A stdout.txt left by an earlier run in the same folder could match before the
    // child truncates it, so it has to be removed before such a run.
    if (whileRunning &&
        WaitFor([&] { return ReadFile(outPath).find(" started on ") != std::string::npos; })) {
      whileRunning(pid);
    }
    int status = 0;
    // WNOHANG makes this a poll that reaps the child once it has ended. After SIGKILL the blocking
    // waitpid below reaps it instead, so no zombie is left and status is set either way.
    if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the client did not end in time";
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
  }

  fs::path dir_;

 private:
  // The pointers refer to the characters inside texts, so texts must outlive the result and must
  // not be changed after this call. It is not const because execve takes char* entries, and the
  // null at the end marks the end of the array.
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size());

    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  // Tests the condition before it sleeps, so one that already holds returns at once. The steady
  // clock keeps the limit right even if the system time is changed.
  static bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
};

TEST_F(EngineExecutableTest, RunsTheFrameLimitInTheGivenDataDirectory) {
  // Neither level exists yet, so the check at the end shows that the client creates the whole
  // path.
  const fs::path data = dir_ / "data" / "nested";
  const ClientRun run = Run({"--frames", "120", "--data-dir", data.string()}, {});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("kavrik "));
  EXPECT_THAT(run.out,
              HasSubstr(" started on Linux at 1280x720, data directory \"" + data.string() + "\"\n"));
  EXPECT_THAT(run.out, HasSubstr("kavrik quit after 120 frames\n"));
  EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(EngineExecutableTest, RunsAtTheResolutionItIsGiven) {
  const fs::path shot = dir_ / "wide.jpg";
  // No data directory is passed, so HOME points into the test's folder to keep the default one
  // there.
  const ClientRun run = Run({"--frames", "3", "--resolution", "2340x1080", "--screenshot", shot.string()},
                            {"HOME=" + dir_.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(" started on Linux at 2340x1080, data directory "));
  std::ifstream in(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const std::optional<Texture2D> picture = DecodeJpg(bytes, &error);
  ASSERT_TRUE(picture.has_value()) << error;
  EXPECT_EQ(picture->Width(), 2340);
  EXPECT_EQ(picture->Height(), 1080);
}

TEST_F(EngineExecutableTest, DefaultDataDirectoryFollowsXdgThenHome) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    fs::path expected;
  };
  // XDG_DATA_HOME wins over HOME if it is an absolute path. The relative case uses home2, because
  // the folder under home already exists from the first case and would make the check pass by
  // itself.
  const Case cases[] = {
      {"home", {"HOME=" + (dir_ / "home").string()}, dir_ / "home" / ".local" / "share" / "kavrik"},
      {"xdg",
       {"HOME=" + (dir_ / "home").string(), "XDG_DATA_HOME=" + (dir_ / "xdg").string()},
       dir_ / "xdg" / "kavrik"},
      {"relative xdg is ignored",
       {"HOME=" + (dir_ / "home2").string(), "XDG_DATA_HOME=relative"},
       dir_ / "home2" / ".local" / "share" / "kavrik"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClientRun run = Run({"--frames", "2"}, c.env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_directory(c.expected));
    EXPECT_THAT(run.out, HasSubstr("data directory \"" + c.expected.string() + "\""));
  }
  // With neither variable there is nowhere to put data. That is exit code 1, a failure at run
  // time, as opposed to 2 for bad arguments.
  const ClientRun homeless = Run({"--frames", "2"}, {});
  EXPECT_EQ(homeless.exitCode, 1);
  EXPECT_THAT(homeless.err, HasSubstr("kavrik: no data directory"));
}

TEST_F(EngineExecutableTest, RejectsBadArgumentsWithUsage) {
  // Covers missing and empty values, zero and negative numbers, and numbers with text after them,
  // such as 12x or 1280x720x3. 16385x720 is well formed, so it is refused for its size alone.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "0"},
      {"--frames", "12x"},
      {"--frames", "-3"},
      {"--frames"},
      {"--data-dir"},
      {"--data-dir", ""},
      {"--bogus"},
      {"extra"},
      {"--screenshot"},
      {"--screenshot", ""},
      {"--resolution"},
      {"--resolution", "2340"},
      {"--resolution", "0x720"},
      {"--resolution", "1280x"},
      {"--resolution", "x720"},
      {"--resolution", "16385x720"},
      {"--resolution", "1280x720x3"},
      {"--resolution", "-1280x720"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // HOME is set so that a missing data directory cannot be the reason for the failure; the empty
    // standard output shows that the client never got as far as its start line.
    const ClientRun run = Run(args, {"HOME=" + dir_.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, StartsWith("Usage: kavrik"));
    EXPECT_EQ(run.out, "");
  }
  const ClientRun help = Run({"--help"}, {});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out,
              StartsWith("Usage: kavrik [--frames N] [--data-dir DIR] [--screenshot FILE] [--resolution WxH] "
                         "[--help]\n"));
}

// SIGTERM at 40 moments spread from the start line to the 200th frame (timed by a run with that
// frame limit), four clients at a time: start-up, sign-in attempts and their pending deadlines are
// cut at every stage, and each run still quits cleanly and leaves settings that load.
TEST_F(EngineExecutableTest, QuitsCleanlyOnSigtermAtAnyMomentUpToFrame200) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  // The callback notes when the start line was seen, so span covers the time from there to the end
  // of this run, start-up excluded.
  const ClientRun timed = Run({"--frames", "200", "--data-dir", (dir_ / "timed").string()}, {},
                              [&](pid_t) { started = Clock::now(); });
  ASSERT_EQ(timed.exitCode, 0) << timed.err;
  const auto span = Clock::now() - started;
  constexpr int kMoments = 40;
  constexpr int kParallel = 4;
  std::vector<std::thread> runners;
  runners.reserve(kParallel);

  for (int lane = 0; lane < kParallel; ++lane) {
    runners.emplace_back([&, lane] {
      // Each lane takes every fourth moment, for example 1, 5, 9 up to 37 for lane 1, so the lanes
      // share the 40 moments without a common counter.
      for (int moment = lane; moment < kMoments; moment += kParallel) {
        // Clients run at the same time, so each needs its own folder for output and data; in a
        // shared one they would overwrite each other's files.
        const fs::path folder = dir_ / ("moment" + std::to_string(moment));
        fs::create_directories(folder);
        // Moment 0 signals right after the start line and moment 39 after the full span; dividing
        // by 39 and not 40 is what makes the last one reach the end.
        const auto delay = span * moment / (kMoments - 1);
        bool signalled = false;
        // No frame limit is given, so only the signal can end this client before the time-out.
        const ClientRun run = Run(
            {"--data-dir", (folder / "data").string()}, {},
            [&](pid_t pid) {
              std::this_thread::sleep_for(delay);
              signalled = kill(pid, SIGTERM) == 0;
            },
            folder);
        const std::string where = "moment " + std::to_string(moment) + " of " + std::to_string(kMoments);
        EXPECT_TRUE(signalled) << where;
        EXPECT_EQ(run.exitCode, 0) << where << "\n" << run.err;
        EXPECT_THAT(run.out, HasSubstr("kavrik quit after ")) << where;
        const fs::path settings = folder / "data" / "settings.kvs";
        EXPECT_TRUE(fs::exists(settings)) << where;
        // Loads the file before the check for settings.kvs.damaged, so that the check also covers
        // damage found during this load.
        const KeyValueStore loaded(settings);
        EXPECT_FALSE(fs::exists(folder / "data" / "settings.kvs.damaged")) << where;
      }
    });
  }
  // The lanes use locals of this test by reference, and destroying a thread that was not joined
  // would terminate the process.
  for (std::thread& runner : runners) runner.join();
}

TEST_F(EngineExecutableTest, QuitsCleanlyOnSigterm) {
  bool signalled = false;
  const ClientRun run = Run({"--data-dir", (dir_ / "data").string()}, {},
                            [&](pid_t pid) { signalled = kill(pid, SIGTERM) == 0; });
  EXPECT_TRUE(signalled);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("kavrik quit after "));
}

// The picture is the whole screen at the headless default size, and not one flat colour: the login
// screen's panels and texts are in it.
TEST_F(EngineExecutableTest, WritesTheLastFrameAsAJpegAtQuit) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool signal;
  };
  const Case cases[] = {
      {"frame limit", {"--frames", "90"}, false},
      {"SIGTERM", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shot = dir_ / (std::string(c.signal ? "signal" : "limit") + ".jpg");
    fs::remove(dir_ / "stdout.txt");  // so the signal waits for this run's start line
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", (dir_ / "data").string(), "--screenshot", shot.string()});
    const ClientRun run = Run(args, {},
                              c.signal ? std::function<void(pid_t)>([](pid_t pid) {
                                // Leaves the client time to draw some frames after its start line
                                // before the signal arrives.
                                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                                kill(pid, SIGTERM);
                              })
                                       : std::function<void(pid_t)>());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (!c.signal) {
      EXPECT_THAT(run.out, HasSubstr("kavrik quit after 90 frames\n"));
    }
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // An assertion that stops the test here, as there is nothing to decode if no picture was
    // written.
    ASSERT_GT(bytes.size(), 2u) << run.out;
    std::string error;
    const std::optional<Texture2D> picture = DecodeJpg(bytes, &error);
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_EQ(picture->Width(), Screen::kDefaultWidth);
    EXPECT_EQ(picture->Height(), Screen::kDefaultHeight);
    int differing = 0;
    const Color32 corner = picture->GetPixel32(0, 0);
    // Looks at every fourth pixel in both directions, which at 1280x720 gives 320 by 180, or 57600
    // samples.
    for (int y = 0; y < picture->Height(); y += 4) {
      for (int x = 0; x < picture->Width(); x += 4) {
        const Color32 p = picture->GetPixel32(x, y);
        // Adds up the differences of the three channels: 25 + 20 + 20 = 65 counts, 20 + 20 + 20 =
        // 60 does not. The margin keeps the small colour errors of JPEG compression from passing
        // as content.
        differing +=
            std::abs(p.r - corner.r) + std::abs(p.g - corner.g) + std::abs(p.b - corner.b) > 60 ? 1 : 0;
      }
    }
    EXPECT_GT(differing, 200) << "the screen's panels and texts";
    // The temporary name must be gone once the picture has its final one.
    EXPECT_FALSE(fs::exists(fs::path(shot.string() + ".partial")));
  }
}

}  // namespace
}  // namespace kavrik::platform
