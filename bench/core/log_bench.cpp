// Logging and formatting costs. Global operator new is counted so that a disabled log call can
// be shown to allocate nothing ("allocs_per_call").
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/support/allocation_count.h"
#include "core/logging/config.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/text/format.h"

namespace kavrik::core::logging {
namespace {

class BenchTag {};

class NullAppender : public AppenderBase {
 public:
  using AppenderBase::WriteMessage;
  void WriteMessage(LogLevel, std::string_view, std::string_view message, const std::exception_ptr&,
                    std::string_view, DateTime) override {
    benchmark::DoNotOptimize(message.data());
  }
};

// Info and up go to a null appender; Debug is disabled.
void Configure() {
  static const bool done = [] {
    Config::ClearAppenders();
    Config::RegisterAppender("null", std::make_shared<NullAppender>());
    Config::SetCurrent(std::make_shared<Config>(
        std::vector<std::shared_ptr<LogConfig>>{LogConfig::Create(true, LogLevel::Info, ".*", {"null"})}));
    return true;
  }();
  benchmark::DoNotOptimize(done);
}

void BM_DisabledLevel(benchmark::State& state) {
  Configure();
  Log<BenchTag>::Instance();
  const std::string host = "game-1.example";
  const auto before = kavrik::bench::AllocationCount();
  for (auto _ : state) Log<BenchTag>::Debug("Connecting to {0}:{1} attempt {2}", host, 443, 2.5);
  kavrik::bench::ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_DisabledLevel);

void BM_EnabledToNullAppender(benchmark::State& state) {
  Configure();
  const std::string host = "game-1.example";
  const auto before = kavrik::bench::AllocationCount();
  for (auto _ : state) Log<BenchTag>::Info("Connecting to {0}:{1} attempt {2}", host, 443, 2.5);
  kavrik::bench::ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_EnabledToNullAppender);

void BM_Format3Args(benchmark::State& state) {
  const std::string host = "game-1.example";
  for (auto _ : state) benchmark::DoNotOptimize(Format("Connecting to {0}:{1} attempt {2}", host, 443, 2.5));
}
BENCHMARK(BM_Format3Args);

void BM_FmtFormat3Args(benchmark::State& state) {
  const std::string host = "game-1.example";
  for (auto _ : state)
    benchmark::DoNotOptimize(fmt::format("Connecting to {}:{} attempt {}", host, 443, 2.5));
}
BENCHMARK(BM_FmtFormat3Args);

// The masking rule on a typical request line: nothing secret (the common case, which must not
// allocate), and the same line with a token and an authorization header to mask. Copying the
// line is the anchor: every enabled log call makes that copy already.
const std::string kPlainLine =
    "Request #42 - Service Call to iap/v3/transactions/unconsumed?store=google_play: POST "
    "https://services.example/iap/v3/transactions seat=3 chips: 500 {\"product_id\":\"chips\"}";
const std::string kSecretLine =
    "Request #42 - Service Call to iap/v3/transactions/unconsumed?store=google_play&token=abc%26def: "
    "POST https://services.example/iap/v3/transactions Authorization: token s3ss10n "
    "{\"receipt_data\":\"MII\"}";

void BM_CopyLine(benchmark::State& state) {
  for (auto _ : state) {
    std::string copy = kPlainLine;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyLine);

void BM_MaskInPlaceNothingSecret(benchmark::State& state) {
  std::string line = kPlainLine;
  const auto before = kavrik::bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(SecretMasker::MaskInPlace(line));
  kavrik::bench::ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_MaskInPlaceNothingSecret);

void BM_MaskInPlaceWithSecrets(benchmark::State& state) {
  const auto before = kavrik::bench::AllocationCount();
  for (auto _ : state) {
    std::string line = kSecretLine;
    benchmark::DoNotOptimize(SecretMasker::MaskInPlace(line));
  }
  kavrik::bench::ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_MaskInPlaceWithSecrets);

}  // namespace
}  // namespace kavrik::core::logging
