// Lines per second written by the buffered file logger (enciphered, as the game runs it, and plain),
// against spdlog's basic file sink writing the same message text in the same run.
//
// The file logger uses the game's settings (prefix "KP-", 7-day rotation at 128 KiB, 10 archive
// files, a block written every 10 lines); spdlog writes through its stdio-buffered file sink with a
// similar time | level | message pattern and no explicit flush.
//
// BM_BlockWritesAlone is the floor under the file logger: only the system calls it cannot avoid,
// one write of each 10-line block (the logger must have a block on disk before the line that
// filled it returns) and a new file every 128 KiB, with nothing formatted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/logging/vtr/file_logger.h"

#if defined(KAVRIK_HAVE_SPDLOG)
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#endif

namespace kavrik::core::logging::vtr {
namespace {

constexpr const char* kMessage = "[GameService]::OnResponse Received response 42 for table 7 after 12 ms";

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavrik-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::shared_ptr<const LoggerConfig> GameConfig(const std::string& folder, bool enciphered) {
  LoggerConfig::Builder builder;
  builder.SetPath(folder)
      .Prefix("KP-")
      .RotationDays(7)
      .AutoSaveInterval(std::chrono::seconds(5))
      .MaxArchiveFiles(10);
  if (enciphered) {
    // A benchmark's own key; the game takes its key from its build settings.
    builder.SetEncryptionPassword(Bytes(16, 0x5A)).SetEncryptionInitialVector(Bytes(16, 0xA5));
  }
  return builder.Build();
}

void RunVtr(benchmark::State& state, bool enciphered) {
  TempFolder folder;
  FileLogger logger(GameConfig(folder.Path(), enciphered));
  logger.Start();
  for (auto _ : state) logger.Log(kMessage, LogLevel::Info);
  logger.Terminate();
  state.SetItemsProcessed(state.iterations());
}

void BM_VtrEncipheredFile(benchmark::State& state) { RunVtr(state, true); }
BENCHMARK(BM_VtrEncipheredFile);

void BM_VtrPlainFile(benchmark::State& state) { RunVtr(state, false); }
BENCHMARK(BM_VtrPlainFile);

void BM_BlockWritesAlone(benchmark::State& state) {
  TempFolder folder;
  std::string block;
  for (int i = 0; i < 10; ++i) block += std::string("20261230 14:00:00.123 | INFO | ") + kMessage + "\n";
  block += '\n';
  int fd = -1;
  std::size_t inFile = 0;
  int files = 0;
  std::int64_t lines = 0;
  for (auto _ : state) {
    if (++lines % 10 != 0) continue;
    if (fd < 0 || inFile >= 128 * 1024) {
      if (fd >= 0) ::close(fd);
      fd = ::open((folder.Path() + "/KP-" + std::to_string(files++ % 10) + ".log").c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      inFile = 0;
    }
    if (::write(fd, block.data(), block.size()) > 0) inFile += block.size();
  }
  if (fd >= 0) ::close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlockWritesAlone);

#if defined(KAVRIK_HAVE_SPDLOG)
void BM_SpdlogBasicFile(benchmark::State& state) {
  TempFolder folder;
  auto logger = spdlog::basic_logger_mt("bench-basic-file", folder.Path() + "/spdlog.log", true);
  logger->set_pattern("%Y%m%d %H:%M:%S.%e | %l | %v", spdlog::pattern_time_type::utc);
  for (auto _ : state) logger->info(kMessage);
  logger->flush();
  spdlog::drop("bench-basic-file");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpdlogBasicFile);
#endif

}  // namespace
}  // namespace kavrik::core::logging::vtr
