// The purchase library's hot paths against plain anchors measured in the same run:
// - reading a signed catalogue (ParseProducts: parse, digest check, product records) against
//   nlohmann::json parse + dump of the catalogue array + OpenSSL HMAC-SHA256 of the same bytes;
// - the pending-request repository's Add and Remove (each rewrites the whole document durably)
//   against writing the same document twice with write, fsync, rename and a directory fsync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/json/json_value.h"
#include "core/logging/log.h"
#include "core/util/time_util.h"
#include "net/foundation/web_result.h"
#include "payments/catalog_service.h"
#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data_repository.h"
#include "platform/engine/application.h"
#include "tests/payments/signed_catalog.h"

namespace {

namespace fs = std::filesystem;
using namespace kavrik;

// Used by both catalogue benchmarks, so for the same count they read a document of the same make.
// The second argument is a piece of JSON that ends in a comma, ready to stand before another
// member.
std::string CatalogDocument(int products) {
  return payments::testing::Signed(payments::testing::ProductsArray(products),
                                   R"("generatedTimestamp":1700000000,)");
}

void BM_ParseProducts(benchmark::State& state) {
  const std::string text = CatalogDocument(static_cast<int>(state.range(0)));
  const auto settings =
      std::make_shared<payments::InAppPurchaseSettings>(payments::InAppPurchaseSettings::Builder().Build());
  // Built once outside the timed loop. The key has to be the one the document was signed with, or
  // the digest check fails and the run is skipped.
  payments::CatalogService service(nullptr, "", std::chrono::seconds(1),
                                   payments::Text(payments::testing::kCatalogKey), settings);
  const net::WebResult answer(nullptr, nullptr);
  for (auto _ : state) {
    auto result = service.ParseProducts(text, answer);
    // A refused document could return early and look fast, so a failure marks the run as an error.
    if (!result.IsSuccessful()) state.SkipWithError("the catalogue did not parse");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseProducts)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParseDumpHmac(benchmark::State& state) {
  const std::string text = CatalogDocument(static_cast<int>(state.range(0)));
  const std::string key = payments::testing::kCatalogKey;
  // Sized for the largest digest OpenSSL supports; SHA-256 fills 32 bytes of it and sets `length`
  // to 32.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  for (auto _ : state) {
    const nlohmann::json document = nlohmann::json::parse(text);
    // Only the catalogue array is written out again and hashed, while the byte rate below counts
    // the whole document, as in BM_ParseProducts.
    const std::string compact = document.at("catalog").dump();
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(compact.data()), compact.size(), digest, &length);
    benchmark::DoNotOptimize(digest);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParseDumpHmac)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The process id keeps simultaneous runs apart. Within one process every call names the same
// folder, which each benchmark removes at its end and the next creates again.
fs::path BenchFolder() {
  const fs::path folder = fs::temp_directory_path() / ("kavrik_payments_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// The number makes each record distinct: 7 gives request-7, chips_7 and slot 7. Remove() goes by
// the request id, so two records must not share a number.
payments::PassthroughData Record(int n) {
  auto item =
      std::make_shared<payments::PurchasableItem>(payments::Text("com.kavrik.chips" + std::to_string(n)));
  item->ProductCode = "chips_" + std::to_string(n);
  return payments::PassthroughData("request-" + std::to_string(n), "com.kavrik.chips" + std::to_string(n),
                                   core::TimeUtil::CurrentDateTime(),
                                   std::make_shared<const core::JsonObject>(core::JsonObject{{"slot", n}}),
                                   item);
}

// Add then Remove of one record beside `records - 1` held ones: two durable rewrites.
void BM_RepositoryAddRemove(benchmark::State& state) {
  const fs::path folder = BenchFolder();
  // Set before the repository is made, so that its document lands in the bench folder.
  platform::Application::Instance().SetPersistentDataPath(folder);
  payments::PassthroughDataRepository repository(std::make_shared<payments::FileIOService>(""),
                                                 "bench_repository");
  // For an argument of 10, nine records are held; Add brings the document to ten and Remove takes
  // it back to nine. For 1, nothing is held.
  const int held = static_cast<int>(state.range(0)) - 1;
  for (int n = 0; n < held; ++n) repository.Add(Record(n));
  const payments::PassthroughData moving = Record(held);
  for (auto _ : state) {
    // Each pass leaves the repository as it found it, so the document does not grow with the
    // iterations. If Add fails, Remove is not tried.
    if (!repository.Add(moving) || !repository.Remove(moving.PurchaseRequestId))
      state.SkipWithError("save failed");
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_RepositoryAddRemove)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool WriteSynced(const fs::path& file, const std::string& bytes) {
  // The temporary file lies beside the target, hence on the same file system, where rename
  // replaces the target in one step.
  const fs::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as a failure and is not continued. The data is synced before the rename,
  // so the final name never points at contents that have not reached the disk.
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  // close() stands on the left so that it runs even after a failed write; the other way round the
  // descriptor would leak.
  ok = ::close(fd) == 0 && ok;
  // Skipped after any earlier failure, which leaves the previous target untouched.
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  // Syncing the folder makes the rename itself durable. It is opened even when an earlier step
  // failed, so closing it depends on `dir` alone and not on `ok`.
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = ok && dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return ok;
}

// The anchor: the same two documents (all records, then without the moving one) written synced.
void BM_SyncedWriteRename(benchmark::State& state) {
  const fs::path folder = BenchFolder();
  platform::Application::Instance().SetPersistentDataPath(folder);
  const int records = static_cast<int>(state.range(0));
  std::string full;
  std::string without;
  {
    // The repository serves only to produce the two documents. This block ends it and both streams
    // before timing starts.
    payments::PassthroughDataRepository repository(std::make_shared<payments::FileIOService>(""),
                                                   "anchor_source");
    for (int n = 0; n < records - 1; ++n) repository.Add(Record(n));
    std::ifstream before(folder / "anchor_source.json", std::ios::binary);
    // Read between the last two Adds: for 10 records this text holds nine and `full`, read after
    // the final Add, holds ten.
    without.assign(std::istreambuf_iterator<char>(before), std::istreambuf_iterator<char>());
    repository.Add(Record(records - 1));
    std::ifstream after(folder / "anchor_source.json", std::ios::binary);
    full.assign(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>());
  }
  const fs::path target = folder / "anchor.json";
  for (auto _ : state) {
    // Larger document first, then the smaller, in the order Add and Remove write them. With one
    // record nothing was added before the first read, so an empty text is replaced by an empty
    // JSON object.
    if (!WriteSynced(target, full) || !WriteSynced(target, without.empty() ? std::string("{}") : without))
      state.SkipWithError("write failed");
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_SyncedWriteRename)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
