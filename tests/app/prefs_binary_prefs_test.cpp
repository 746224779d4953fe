/*
 * Exercises the binary preferences store against real files: values are set and saved, the store
 * is destroyed, and a new one is opened on the same path to show what the file really carried.
 * PrefsFixture supplies the path, the log capture, the crash reports and the sync counter that the
 * checks read. Each test ends one store before it opens the next, since the store also publishes
 * itself as Prefs::Instance. Opening a store logs as well, so tests that compare exact messages
 * clear the capture first where an earlier open would add to them. Tests about unknown classes
 * also swap the contents of the model registry between two opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/storage/file_util.h"
#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"
#include "tests/app/prefs_test_support.h"

namespace kavrik::app::testing {
namespace {

using core::logging::LogLevel;
using prefs::Prefs;
using prefs::PrefsValue;

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // bytes can be read back as soon as the function returns. Opening it this way also truncates an
  // earlier file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using BinaryPrefsTest = PrefsFixture;

TEST_F(BinaryPrefsTest, FirstStartHasOnlyDefaultsAndTheFirstSaveCreatesTheFile) {
  auto store = Open();
  EXPECT_EQ(Prefs::Instance(), store.get());
  // One sync comes from opening; the save below brings the count to two.
  EXPECT_EQ(syncer_->syncs, 1);
  EXPECT_FALSE(store->HasKey("PrefKeySoundOn"));
  EXPECT_TRUE(store->GetBool("PrefKeySoundOn", true));
  EXPECT_EQ(store->GetInt("k", 7), 7);
  EXPECT_EQ(store->GetString("s", "d"), "d");
  EXPECT_EQ(store->GetData<RoundRuleModel>("CheckOrFoldRule", {"UnknownRoundId", 0}).LastRoundId,
            "UnknownRoundId");
  // Opening the store and reading defaults must not create a file; only Save does.
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  store->Save();
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
  EXPECT_EQ(syncer_->syncs, 2);
  EXPECT_TRUE(crash_->reports.empty());
  store.reset();
  EXPECT_EQ(Prefs::Instance(), nullptr);
}

TEST_F(BinaryPrefsTest, EveryValueTypeSurvivesARestart) {
  {
    auto store = Open();
    store->SetInt("k", 3);
    store->SetBool("b", true);
    // 2^40 does not fit in 32 bits, and its low 32 bits are all zero, so a store that cut it short
    // would return 0 and fail the check below.
    store->SetLong("l", std::int64_t{1} << 40);
    // 0.25 is exact in binary, so the value can be compared without a tolerance after the restart.
    store->SetFloat("f", 0.25f);
    // The accented letter takes two bytes in UTF-8, so a length counted in characters (5) instead
    // of bytes (6) would damage the string.
    store->SetString("s", "héllo");
    store->SetData("CheckOrFoldRule", RoundRuleModel{"round-9", 4});
    const std::vector<std::pair<std::string, PrefsValue>> pairs = {{"PrefKeySoundOn", false},
                                                                   {"k2", std::int32_t{5}}};
    store->SetMultipleValues(pairs);
    store->Save();
  }
  // The first store is gone by now, so these values can only come from the file. Each default
  // below differs from the stored value, so a lost key cannot pass unnoticed.
  auto store = Open();
  EXPECT_EQ(store->GetInt("k", 0), 3);
  EXPECT_TRUE(store->GetBool("b", false));
  EXPECT_EQ(store->GetLong("l", 0), std::int64_t{1} << 40);
  EXPECT_EQ(store->GetFloat("f", 0), 0.25f);
  EXPECT_EQ(store->GetString("s", ""), "héllo");
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
  // comma inside them would split the macro argument.
  EXPECT_EQ(store->GetData<RoundRuleModel>("CheckOrFoldRule", {}), (RoundRuleModel{"round-9", 4}));
  EXPECT_FALSE(store->GetBool("PrefKeySoundOn", true));
  EXPECT_EQ(store->GetData<std::int32_t>("k2", 0), 5);
  EXPECT_TRUE(MessagesAt(LogLevel::Error).empty());
}

TEST_F(BinaryPrefsTest, ReadingAnotherTypeGivesTheDefaultAndNamesOnlyKeyAndTypes) {
  auto store = Open();
  store->SetString("token", "secret-value-123");
  store->SetInt("count", 2);
  EXPECT_EQ(store->GetInt("token", 9), 9);
  EXPECT_EQ(store->GetData<RoundRuleModel>("count", {"x", 1}), (RoundRuleModel{"x", 1}));
  // Comparing the whole list also proves that there is one line per wrong read and that neither
  // the stored string nor the number 2 is quoted.
  EXPECT_EQ(MessagesAt(LogLevel::Error),
            (std::vector<std::string>{"[BinaryPrefs]::GetData: token holds String, not Int32",
                                      "[BinaryPrefs]::GetData: count holds Int32, not " +
                                          std::string(RoundRuleModel::kPrefsClassName)}));
}

TEST_F(BinaryPrefsTest, LoadListsKeysAndTypesButNeverValues) {
  {
    auto store = Open();
    store->SetString("token", "secret-value-123");
    store->SetInt("count", 2);
    store->Save();
  }
  // Drops what the first store logged, so the listing checked below is that of the load alone.
  capture_->Clear();
  auto store = Open();
  EXPECT_EQ(MessagesAt(LogLevel::Info),
            (std::vector<std::string>{"[BinaryPrefs] Printing:\ncount: Int32\ntoken: ***"}))
      << "a key named like a secret has whatever follows it masked";
  // Goes through messages of every level, not just the Info listing.
  for (const auto& message : capture_->Messages())
    EXPECT_EQ(message.find("secret-value-123"), std::string::npos);
}

TEST_F(BinaryPrefsTest, DeleteAllThenSaveLeavesAFileWithAnEmptyMap) {
  auto store = Open();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteKey("a");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  // This save puts "b" on disk. Without it, the reopened store would lack "b" even if the save
  // after DeleteAll had written nothing.
  store->Save();
  store->DeleteAll();
  store->Save();
  store.reset();
  store = Open();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
  EXPECT_TRUE(crash_->reports.empty());
}

TEST_F(BinaryPrefsTest, UnreadableFilesStartEmptyWithOneErrorAndOneReport) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uintmax_t sizeOnDisk = 0;  // 0: as written; else the file is grown (sparse) to it
    const char* reason = "";        // a part of the Error line, where the case fixes it
  };
  // A well-formed stream whose root object is of the wrong class, so it gets past decoding and
  // must be refused for what it holds.
  const auto notAMap = platform::NrbfWriter::Write(
      platform::NrbfValue(std::make_shared<const platform::NrbfObject>(platform::NrbfObject{
          std::make_shared<const platform::NrbfClassInfo>(platform::NrbfClassInfo{"Other", {}, {}}), {}})));
  // Bytes of a genuine save, read before the cases overwrite the file. Half of them make the
  // truncated case, and all of them start the oversized one.
  std::vector<std::uint8_t> good;
  {
    auto store = Open();
    store->SetInt("k", 3);
    store->Save();
    std::ifstream in(FilePath(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const Case cases[] = {{"truncated", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
                        {"foreign", {'P', 'K', 3, 4, 0, 0}},
                        {"not a map", notAMap.bytes},
                        // A readable map behind a size no preferences file reaches is not read.
                        {"oversized", good, prefs::BinaryPrefs::kMaxFileBytes + 1, "the file is too large"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(FilePath(), c.bytes);
    // Growing the file leaves the valid map at its front and puts it one byte over the limit, so a
    // missing "k" shows that the size alone stopped the load.
    if (c.sizeOnDisk != 0) std::filesystem::resize_file(FilePath(), c.sizeOnDisk);
    capture_->Clear();
    crash_->reports.clear();
    auto store = Open();
    EXPECT_FALSE(store->HasKey("k"));
    const auto errors = MessagesAt(LogLevel::Error);
    // ASSERT rather than EXPECT, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(errors[0].rfind("[BinaryPrefs]:: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    ASSERT_EQ(crash_->reports.size(), 1u);
    EXPECT_EQ(crash_->reports[0], std::make_pair(std::string("BinaryPrefsException"), errors[0]));
  }
}

struct Retired {
  static constexpr std::string_view kPrefsClassName = "Kavrik.Core.Retired.GoneModel";
  static constexpr auto PrefsFields() { return std::tuple{prefs::PrefsField{"Payload", &Retired::Payload}}; }
  std::string Payload;
};
// Writes under the class name of RoundRuleModel but with ShowCount as a string, so the file holds
// a known class with a field of the wrong type.
struct Changed {
  static constexpr std::string_view kPrefsClassName = RoundRuleModel::kPrefsClassName;
  static constexpr auto PrefsFields() {
    return std::tuple{prefs::PrefsField{"LastRoundId", &Changed::LastRoundId},
                      prefs::PrefsField{"ShowCount", &Changed::ShowCount}};
  }
  std::string LastRoundId;
  std::string ShowCount;
};

// A file written when the game had another model class (now gone) and a model whose field changed
// type: the record of the class this build does not know is kept as stored (nothing is built from
// it), the changed one is dropped on its own, and the rest of the map loads.
TEST_F(BinaryPrefsTest, UnknownClassesAreKeptAndChangedOnesCleaned) {
  {
    auto store = Open();
    store->SetData("gone", Retired{"System.Diagnostics.Process"});
    store->SetData("changed", Changed{"r", "many"});
    store->SetInt("kept", 1);
    store->Save();
  }
  // Must happen before the next Open, which then meets "gone" as an unknown class while
  // RoundRuleModel is still known.
  prefs::PrefsModelRegistry::Instance().Clear();
  prefs::PrefsModelRegistry::Instance().Register<RoundRuleModel>();
  capture_->Clear();
  auto store = Open();
  EXPECT_EQ(store->GetInt("kept", 0), 1);
  EXPECT_TRUE(store->HasKey("gone"));
  EXPECT_FALSE(store->HasKey("changed"));
  auto infos = MessagesAt(LogLevel::Info);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0], "[BinaryPrefs]::TypeLoadExceptionHolderCleaner:: changed is clean.");
  EXPECT_EQ(infos[1], "[BinaryPrefs] Printing:\ngone: Kavrik.Core.Retired.GoneModel\nkept: Int32");
  // The single report is for the dropped "changed"; keeping "gone" is not reported.
  ASSERT_EQ(crash_->reports.size(), 1u);
  EXPECT_EQ(crash_->reports[0].second, infos[0]);
  EXPECT_TRUE(MessagesAt(LogLevel::Error).empty());
}

// A model class of another build.
struct Future {
  // The fields cover a string, a bool, both integer widths and a float, so keeping the record
  // unchanged is tested for each of these kinds.
  static constexpr std::string_view kPrefsClassName = "Kavrik.Core.RuleCheckers.FutureRuleModel";
  static constexpr auto PrefsFields() {
    return std::tuple{prefs::PrefsField{"LastTableId", &Future::LastTableId},
                      prefs::PrefsField{"Seen", &Future::Seen}, prefs::PrefsField{"Count", &Future::Count},
                      prefs::PrefsField{"Since", &Future::Since}, prefs::PrefsField{"Rate", &Future::Rate}};
  }
  std::string LastTableId;
  bool Seen = false;
  std::int32_t Count = 0;
  std::int64_t Since = 0;
  float Rate = 0;
};

// A build that no longer knows a model class loads and saves a file holding its record: the file
// comes out byte for byte the same, so a later build that knows the class again still finds it.
TEST_F(BinaryPrefsTest, ARecordOfAnUnknownClassSurvivesALoadAndASaveByteForByte) {
  {
    auto store = Open();
    store->SetData("future", Future{"t-9", true, 3, 1'700'000'000'123, 0.25f});
    store->SetData("CheckOrFoldRule", RoundRuleModel{"r1", 2});
    store->Save();
  }
  const core::Bytes written = core::FileUtil::ReadAllBytes(FilePath());
  prefs::PrefsModelRegistry::Instance().Clear();
  prefs::PrefsModelRegistry::Instance().Register<RoundRuleModel>();
  crash_->reports.clear();
  {
    // Nothing is set between load and save, so a difference in the bytes could only come from
    // reading or writing the records.
    auto store = Open();
    EXPECT_TRUE(store->HasKey("future"));
    store->Save();
  }
  EXPECT_EQ(core::FileUtil::ReadAllBytes(FilePath()), written);
  EXPECT_TRUE(crash_->reports.empty());
}

TEST_F(BinaryPrefsTest, AFailedSaveKeepsTheOldFileAndDoesNotThrow) {
  auto store = Open();
  store->SetInt("k", 1);
  store->Save();
  std::filesystem::create_directory(FilePath() + ".tmp");  // the temporary file cannot be created
  // The entry inside keeps the directory from being removed by a plain remove, which works only on
  // empty directories.
  std::filesystem::create_directory(FilePath() + ".tmp/x");
  store->SetInt("k", 2);
  EXPECT_NO_THROW(store->Save());
  const auto errors = MessagesAt(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("[BinaryPrefs]::Save: ", 0), 0u) << errors[0];
  store.reset();
  // The 2 existed only in memory. Reading 1 shows that neither the failed save nor the destruction
  // of the store touched the old file.
  EXPECT_EQ(Open()->GetInt("k", 0), 1);
}

}  // namespace
}  // namespace kavrik::app::testing
