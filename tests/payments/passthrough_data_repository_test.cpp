/*
 * Runs the repository of purchase records against a real temporary folder and checks what reaches
 * the disk, what a reopened repository finds and which lines are logged. The fixture points the
 * application's data path at that folder and freezes UTC time, so stored text and start times can
 * be compared exactly. A typical test opens a repository, changes it, then opens another over the
 * same key, which can know only what was stored. Loading and the merge of legacy requests happen
 * while a repository is constructed, so a test must write its input files before opening one. The
 * last tests drive the file and preferences services directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/json/json.h"
#include "core/storage/in_memory_preferences.h"
#include "core/util/time_util.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments_test_util.h"
#include "platform/engine/application.h"

namespace kavrik::payments {
namespace {

namespace fs = std::filesystem;
using core::logging::LogLevel;

// The file service stores this key as a file name with the extension added. Document() spells that
// name out by hand, so the two must change together.
constexpr const char* kKey = "passthrough_data_repository";

class PassthroughDataRepositoryTest : public testing::PaymentsLogTest {
 protected:
  void SetUp() override {
    PaymentsLogTest::SetUp();
    std::random_device random;
    // The random suffix gives each test its own folder, so documents from another run are not
    // loaded as stored state.
    folder_ = fs::temp_directory_path() / ("kavrik_payments_" + std::to_string(random()));
    fs::create_directories(folder_);
    // The old path has to be read before it is replaced, because TearDown puts it back.
    previous_ = platform::Application::Instance().PersistentDataPath();
    platform::Application::Instance().SetPersistentDataPath(folder_);
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
  }
  // The clock override and the data path are shared by the whole process. Leaving either set would
  // change the results of tests that run later in the same binary.
  void TearDown() override {
    core::TimeUtil::ClearOverrideDateTimeUtc();
    platform::Application::Instance().SetPersistentDataPath(previous_);
    fs::remove_all(folder_);
    PaymentsLogTest::TearDown();
  }

  // Each call builds a new file service and a new repository, so nothing in memory carries over
  // and a second Open() stands for a restart. The empty folder name puts files directly into the
  // data folder. Without withLegacy the serializer pointer is null and purchase_requests.json is
  // left alone.
  std::unique_ptr<PassthroughDataRepository> Open(bool withLegacy = false) {
    auto files = std::make_shared<FileIOService>("");
    auto legacy = withLegacy
                      ? std::make_shared<PurchaseRequestLegacySerializer>(files, "purchase_requests.json")
                      : nullptr;
    return std::make_unique<PassthroughDataRepository>(files, kKey, legacy);
  }
  fs::path Document() const { return folder_ / "passthrough_data_repository.json"; }
  // A file that cannot be opened reads as an empty string, so tests that must tell a missing file
  // from an empty one use fs::exists.
  std::string Read(const fs::path& path) const {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The temporary stream closes at the end of the statement, so the text is complete on disk
  // before the next line opens a repository. An existing file is replaced.
  void Write(const fs::path& path, const std::string& text) const { std::ofstream(path) << text; }

  // The start time is the frozen clock, so two records built from the same ids also agree on time.
  // Passing false for withItem leaves the item null, which the PassthroughData constructor reports
  // as an error in the log.
  PassthroughData Record(const std::string& requestId, const std::string& productId,
                         bool withItem = true) const {
    return PassthroughData(requestId, productId, now_, nullptr,
                           withItem ? std::make_shared<const PurchasableItem>(Item(productId)) : nullptr);
  }
  // Equal product ids give equal items, which lets a test compare a reloaded item with a fresh
  // one. The adjustment list makes the round trip cover a nested value too.
  static PurchasableItem Item(const std::string& productId) {
    PurchasableItem item{Text(productId)};
    item.ProductCode = "code_" + productId;
    item.Adjustments = AdjustmentList{{"chips", 100}};
    return item;
  }
  // The text has no item field. Anything passed as extra lands just before the closing brace, so
  // it has to start with a comma to keep the JSON valid.
  static std::string StoredRecord(const std::string& requestId, const std::string& extra = "") {
    return R"({"request_id":")" + requestId +
           R"(","product_id":"p","start_time":"2024-03-04T05:06:07.0000000Z","metadata":{})" + extra + "}";
  }

  fs::path folder_;
  fs::path previous_;
  // The same instant is written out in StoredRecord and in the legacy JSON below; changing it here
  // means changing it there.
  core::DateTime now_ = core::MakeDateTime(2024, 3, 4, 5, 6, 7);
};

TEST_F(PassthroughDataRepositoryTest, RecordsAreEqualByRequestAndProductAndKeepTheRequestTime) {
  const PassthroughData a = Record("r1", "p");
  // Time and item differ from the first record on purpose: equality and hash must still agree, as
  // they look at request id and product id alone.
  PassthroughData b("r1", "p", now_ - std::chrono::hours(1), nullptr, nullptr);
  EXPECT_EQ(
      CountLogs(LogLevel::Error, "PurchasableItem is null when constructing PassthroughData. ProductId=p"),
      1u);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a == Record("r1", "q"));
  EXPECT_EQ(PassthroughData("", "", now_, nullptr, nullptr).GetHashCode(), 0);
  // Moving the frozen clock instead of sleeping makes the elapsed time exactly 2500 ms.
  core::TimeUtil::SetOverrideDateTimeUtc(now_ + std::chrono::milliseconds(2500));
  EXPECT_EQ(a.MillsecondsSinceStartTime(), 2500);
  EXPECT_EQ(a.ToPurchaseRequestInfo().RequestId(), "r1");
  EXPECT_EQ(a.ToPurchaseRequestInfo().PurchasableItem(), a.PurchasableItem);
}

// Missing storage is a normal first start, logged at Info, unlike the Error for a document that
// exists but cannot be used. Neither loading nor a lookup creates the file.
TEST_F(PassthroughDataRepositoryTest, FirstStartIsEmptyAndWritesNothingUntilAChange) {
  auto repository = Open();
  EXPECT_FALSE(repository->FindByPurchaseRequestId("r1").has_value());
  EXPECT_FALSE(fs::exists(Document()));
  EXPECT_EQ(CountLogs(LogLevel::Info,
                      "PassthroughDataRepository - unable to load. Data doesn't exist in storage. "
                      "key=passthrough_data_repository, extension=json"),
            1u);
}

// The comparison is on the exact text, so it pins field names, field order and date format. A null
// item is stored as an empty object, and the associated map is written even with no entries.
TEST_F(PassthroughDataRepositoryTest, AddWritesTheWholeDocument) {
  auto repository = Open();
  ASSERT_TRUE(repository->Add(Record("r1", "p", false)));
  EXPECT_EQ(
      Read(Document()),
      R"({"passthroughData":{"r1":{"request_id":"r1","product_id":"p","start_time":"2024-03-04T05:06:07.0000000Z",)"
      R"("metadata":{},"item":{}}},"associated":{}})");
  EXPECT_FALSE(fs::exists(folder_ / "passthrough_data_repository.json.tmp"));
}

TEST_F(PassthroughDataRepositoryTest, RecordsAndAssociationsSurviveARestart) {
  auto metadata = std::make_shared<const core::JsonObject>(core::JsonObject{{"slot", 4}});
  {
    // The inner scope destroys this repository before the next one opens, so what is found
    // afterwards came from the file.
    auto repository = Open();
    repository->Add(
        PassthroughData("r1", "p", now_, metadata, std::make_shared<const PurchasableItem>(Item("p"))));
    repository->Add(Record("r2", "q"));
    ASSERT_TRUE(repository->Associate("r2", "t2"));
  }
  auto reopened = Open();
  const auto first = reopened->FindByPurchaseRequestId("r1");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first->Metadata, *metadata);
  EXPECT_EQ(first->StartTime, now_);
  ASSERT_NE(first->PurchasableItem, nullptr);
  // The reloaded item is a new object, so the pointers are followed and the values compared.
  EXPECT_EQ(*first->PurchasableItem, Item("p"));
  // Record equality ignores metadata, time and item, so this proves which record the transaction
  // leads to, not that its contents survived; r1 covers the contents.
  EXPECT_EQ(reopened->FindByTransactionId("t2"), Record("r2", "q"));
  EXPECT_EQ(reopened->GetAssociated("r2"), "t2");
  EXPECT_EQ(reopened->GetAssociated("r1"), std::nullopt);
}

// Associating t1 with r2 takes it away from r1: the last association wins, and r1 then has no
// transaction.
TEST_F(PassthroughDataRepositoryTest, ATransactionBelongsToOneRequestOnly) {
  auto repository = Open();
  repository->Add(Record("r1", "p"));
  repository->Add(Record("r2", "p"));
  repository->Associate("r1", "t1");
  repository->Associate("r2", "t1");
  EXPECT_EQ(repository->GetAssociated("r1"), std::nullopt);
  EXPECT_EQ(repository->FindByTransactionId("t1")->PurchaseRequestId, "r2");
  EXPECT_FALSE(repository->FindByTransactionId("").has_value());
}

// A request has to be added before a transaction can be attached to it. Otherwise the call returns
// false, warns and skips the save, so no document appears.
TEST_F(PassthroughDataRepositoryTest, AssociatingAnUnknownRequestFailsAndWritesNothing) {
  auto repository = Open();
  EXPECT_FALSE(repository->Associate("r9", "t1"));
  EXPECT_EQ(CountLogs(LogLevel::Warn,
                      "Unable to associate transaction with passthrough data because passthrough "
                      "data doesn't exist. transactionId=t1, purchaseRequestId=r9"),
            1u);
  EXPECT_FALSE(fs::exists(Document()));
}

// An unreadable document is never written over: the next change moves it aside first, so support
// can still recover the requests it held.
TEST_F(PassthroughDataRepositoryTest, AnUnreadableDocumentIsMovedAsideByTheNextChange) {
  // The cases go from text that is not JSON, through a wrong root type, to an object whose records
  // are missing or of the wrong type. A missing passthroughData member therefore counts as
  // unreadable, not as an empty repository.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"not json", "{passthroughData:"},
      {"an array", "[1,2]"},
      {"no records", R"({"associated":{}})"},
      {"records not an object", R"({"passthroughData":[],"associated":{}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared in each round so that the counts of one below apply to this case alone.
    capture_->Clear();
    Write(Document(), c.text);
    // The copy set aside by the previous round has to go. With that name taken, the next document
    // would be moved to a numbered name and the Read below would see the earlier text.
    fs::remove(folder_ / "passthrough_data_repository.unreadable.json");
    auto repository = Open();
    EXPECT_EQ(CountLogs(LogLevel::Error, "code=passthrough_data_load_failed"), 1u);
    EXPECT_EQ(Read(Document()), c.text) << "loading alone changes nothing";
    ASSERT_TRUE(repository->Add(Record("r1", "p")));
    EXPECT_EQ(Read(folder_ / "passthrough_data_repository.unreadable.json"), c.text);
    EXPECT_EQ(CountLogs(LogLevel::Warn,
                        "moved to " + (folder_ / "passthrough_data_repository.unreadable.json").string()),
              1u);
    EXPECT_TRUE(Open()->FindByPurchaseRequestId("r1").has_value());
  }
}

// A document the service cannot read (not a damaged one: here an empty file) is kept too, and a
// second one found later takes the next free name.
TEST_F(PassthroughDataRepositoryTest, AFailedReadKeepsTheDocumentUnderTheNextFreeName) {
  Write(folder_ / "passthrough_data_repository.unreadable.json", "older");
  // The file service reports a zero-length file as a failed load, so the repository meets a
  // document that exists but gives no text.
  Write(Document(), "");
  auto repository = Open();
  ASSERT_TRUE(repository->Add(Record("r1", "p")));
  // The plain name is occupied by the older copy, so the suffix -1 is used and the older copy
  // keeps its contents.
  EXPECT_TRUE(fs::exists(folder_ / "passthrough_data_repository.unreadable-1.json"));
  EXPECT_EQ(Read(folder_ / "passthrough_data_repository.unreadable.json"), "older");
  EXPECT_TRUE(Open()->FindByPurchaseRequestId("r1").has_value());
}

TEST_F(PassthroughDataRepositoryTest, RecordsThatDoNotParseAreDroppedAndTheOthersLoad) {
  // Four records: "bad" has an unusable date and no metadata, "noitem" lacks the item, "late" has
  // its 28-character date replaced by "tomorrow", and "keyed" sits under a key that differs from
  // its own request id. The associations hold one usable string and one number.
  Write(Document(), R"({"passthroughData":{"bad":{"request_id":"bad","product_id":"p","start_time":"x"},)"
                    R"("noitem":)" +
                        StoredRecord("noitem") + R"(,"late":)" +
                        StoredRecord("late").replace(StoredRecord("late").find("2024"), 28, "tomorrow") +
                        R"(,"keyed":)" + StoredRecord("other-id") +
                        R"(},"associated":{"noitem":"t1","late":5}})");
  auto repository = Open();
  EXPECT_FALSE(repository->FindByPurchaseRequestId("bad").has_value());
  EXPECT_EQ(CountLogs(LogLevel::Warn,
                      "Failed to load PassthroughData due to parsing issues. PassthroughData JSON "
                      "parsing. Unable to create an object from json."),
            1u);
  const auto noItem = repository->FindByPurchaseRequestId("noitem");
  ASSERT_TRUE(noItem.has_value());
  // A missing item does not drop the record; it loads with a null item, and its association still
  // works.
  EXPECT_EQ(noItem->PurchasableItem, nullptr);
  EXPECT_EQ(repository->FindByTransactionId("t1"), noItem);
  // An unparsable date alone is survived: the start time falls back to the current time, which is
  // the frozen clock here.
  EXPECT_EQ(repository->FindByPurchaseRequestId("late")->StartTime, now_);
  EXPECT_EQ(CountLogs(LogLevel::Warn, "Cannot parse date for PassthroughData. StartTime=tomorrow"), 1u);
  // The stored association was the number 5, not a string, so it is skipped while its record
  // stays.
  EXPECT_EQ(repository->GetAssociated("late"), std::nullopt);
  // Lookup goes by the key in the stored map, not by the request_id inside the record.
  EXPECT_EQ(repository->FindByPurchaseRequestId("keyed")->PurchaseRequestId, "other-id");
}

// A held record with an empty product id gives way to the legacy one, while a held record with a
// product stays as it is. Of two legacy entries with the same id, the transaction of the first
// survives.
TEST_F(PassthroughDataRepositoryTest, LegacyRequestsAreMergedOnceByRankAndThenDeleted) {
  {
    auto repository = Open();
    repository->Add(Record("held-empty", "", true));
    repository->Add(Record("held-same", "p", true));
  }
  const std::string legacyRecord =
      R"({"request_id":"{0}","product_id":"p","start_time_8601":"2024-03-04T05:06:07.0000000Z","metadata":{"m":1},)"
      R"("purchasable_item":{"product_code":"c","product_id":"p"}{1}})";
  // Each placeholder is replaced once, by position. The extra text follows purchasable_item inside
  // the same object, so it needs its own leading comma.
  auto legacy = [&](const std::string& id, const std::string& extra) {
    std::string text = legacyRecord;
    text.replace(text.find("{0}"), 3, id);
    text.replace(text.find("{1}"), 3, extra);
    return text;
  };
  Write(folder_ / "purchase_requests.json", "[" + legacy("held-empty", "") + "," + legacy("held-same", "") +
                                                "," + legacy("new", R"(,"transaction_id":"t9")") + "," +
                                                legacy("new", "") + ",7]");
  // Merge, save and deletion of the legacy file are all done by the time the constructor returns.
  auto repository = Open(true);
  EXPECT_FALSE(fs::exists(folder_ / "purchase_requests.json"));
  EXPECT_EQ(repository->FindByPurchaseRequestId("held-empty")->ProductId, "p");
  // Empty metadata shows that the held record won, because the legacy entry carries {"m":1}.
  EXPECT_TRUE(repository->FindByPurchaseRequestId("held-same")->Metadata->empty());
  EXPECT_EQ(repository->FindByTransactionId("t9")->PurchaseRequestId, "new");
  EXPECT_EQ(CountLogs(LogLevel::Warn, "Loaded mutliple legacy Purchase Requests with the same Id."), 1u);
  EXPECT_EQ(CountLogs(LogLevel::Warn, "not being a JSON Dictionary. dropped_data=7"), 1u);
  // Opened without the legacy serializer, so the record can only come from the merged document.
  EXPECT_TRUE(Open()->FindByPurchaseRequestId("new").has_value());
}

// The file service of the data folder whose saves fail while `failing` is set.
class FailingSaves final : public IOServiceBase {
 public:
  void Dispose() override {}
  // While failing is set the real service is not reached, so a refused save touches no file.
  bool SaveString(const std::string& id, const std::string& contents, const std::string& extension) override {
    return !failing && files.SaveString(id, contents, extension);
  }
  bool Exists(const std::string& id, const std::string& extension) override {
    return files.Exists(id, extension);
  }
  void Delete(const std::string& id, const std::string& extension) override { files.Delete(id, extension); }
  LoadResult LoadString(const std::string& id, const std::string& extension) override {
    return files.LoadString(id, extension);
  }
  // Names come from the real service, so ids lead to the same files that Open() uses.
  std::string GenerateStorageId(const std::string& id, const std::string& extension) override {
    return files.GenerateStorageId(id, extension);
  }
  bool Move(const std::string& id, const std::string& toId, const std::string& extension) override {
    return files.Move(id, toId, extension);
  }
  FileIOService files{""};
  // Set from the start because the save after a merge runs inside the repository constructor,
  // before a test could change the flag.
  bool failing = true;
};

TEST_F(PassthroughDataRepositoryTest, LegacyRequestsStayWhenTheMergedSaveFails) {
  const std::string item =
      R"(","product_id":"p","start_time_8601":"2024-03-04T05:06:07.0000000Z","metadata":{},)"
      R"("purchasable_item":{"product_code":"c","product_id":"p"}})";
  // The shared tail starts with the quote that closes the request id and ends with the braces of
  // both the item and the record, so each element needs only its opening and id.
  const std::string two = R"([{"request_id":"r1)" + item + R"(,{"request_id":"r2)" + item + "]";
  Write(folder_ / "purchase_requests.json", two);
  {
    // One service serves both the repository and the legacy serializer. Since only saves fail, the
    // legacy file can still be read.
    auto service = std::make_shared<FailingSaves>();
    PassthroughDataRepository repository(
        service, kKey, std::make_shared<PurchaseRequestLegacySerializer>(service, "purchase_requests.json"));
    // The merged records are usable in memory although they could not be stored.
    EXPECT_TRUE(repository.FindByPurchaseRequestId("r2").has_value());
    EXPECT_EQ(CountLogs(LogLevel::Warn, "PassthroughDataRepository - Saving Failed"), 1u);
  }
  // After the failed save the legacy file is the only stored copy, so it must stay unchanged; the
  // next start then repeats the merge.
  EXPECT_EQ(Read(folder_ / "purchase_requests.json"), two);
  auto restarted = Open(true);
  EXPECT_TRUE(restarted->FindByPurchaseRequestId("r1").has_value());
  EXPECT_TRUE(restarted->FindByPurchaseRequestId("r2").has_value());
  EXPECT_FALSE(fs::exists(folder_ / "purchase_requests.json"));
}

// The root here is an object, not an array. Nothing is merged, so there is nothing to save and the
// file is kept.
TEST_F(PassthroughDataRepositoryTest, ALegacyFileThatIsNotAnArrayStaysForTheNextStart) {
  Write(folder_ / "purchase_requests.json", R"({"request_id":"r1"})");
  auto repository = Open(true);
  EXPECT_TRUE(fs::exists(folder_ / "purchase_requests.json"));
  EXPECT_FALSE(repository->FindByPurchaseRequestId("r1").has_value());
  EXPECT_FALSE(fs::exists(Document()));
}

TEST_F(PassthroughDataRepositoryTest, RemovingRecords) {
  auto repository = Open();
  // No record matches, so the call returns false and does not write a document.
  EXPECT_FALSE(repository->Remove(std::vector<PassthroughData>{Record("r1", "p")}, nullptr));
  EXPECT_FALSE(fs::exists(Document()));
  EXPECT_FALSE(repository->Remove("r1"));
  EXPECT_FALSE(repository->Remove(""));

  repository->Add(Record("r1", "p"));
  repository->Add(Record("r2", "p"));
  repository->Add(Record("r3", "p"));
  repository->Associate("r1", "t1");
  std::vector<std::string> handled;
  // The result is true although r8 is unknown: one removed record is enough. The handler runs just
  // for records that were held, and its exception for r1 is logged without stopping the removal of
  // r2.
  EXPECT_TRUE(repository->Remove(
      std::vector<PassthroughData>{Record("r1", "p"), Record("r2", "p"), Record("r8", "p")},
      [&](const PassthroughData& data) {
        handled.push_back(data.PurchaseRequestId);
        if (data.PurchaseRequestId == "r1") throw std::runtime_error("handler broke");
      }));
  EXPECT_EQ(handled, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(CountLogs(LogLevel::Error, "Encountered exception in event handler"), 1u);
  // Removing a record also removes its association.
  EXPECT_FALSE(repository->FindByTransactionId("t1").has_value());
  EXPECT_TRUE(repository->Remove("r3"));
  // The predicate accepts everything, so an empty result means that the stored document holds no
  // records.
  EXPECT_FALSE(
      Open()->Select([](const PassthroughData&, const std::optional<std::string>&) { return true; }));
}

TEST_F(PassthroughDataRepositoryTest, SelectWalksRecordsInInsertionOrderWithTheirTransactions) {
  auto repository = Open();
  for (const char* id : {"r1", "r2", "r3"}) repository->Add(Record(id, "p"));
  repository->Associate("r2", "t2");
  const auto unassociated = [](const PassthroughData&, const std::optional<std::string>& transaction) {
    return !transaction.has_value();
  };
  EXPECT_EQ(repository->Select(unassociated)->PurchaseRequestId, "r1");
  const auto all = repository->SelectMany(unassociated);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].PurchaseRequestId, "r3");
  repository->Add(Record("r1", "p2"));  // replaced in place, keeps its position
  // Had the replaced record moved to the end, r3 would come first and its product would be "p".
  EXPECT_EQ(repository->Select(unassociated)->ProductId, "p2");
}

TEST_F(PassthroughDataRepositoryTest, FileServiceRefusesEmptyNamesAndContentsAndReportsEmptyFiles) {
  FileIOService files("sub");
  EXPECT_EQ(files.GenerateStorageId(kKey, "json"),
            (folder_ / "sub" / "passthrough_data_repository.json").string());
  // With an empty extension no dot is added.
  EXPECT_EQ(files.GenerateStorageId("plain", ""), (folder_ / "sub" / "plain").string());
  EXPECT_FALSE(files.SaveString("", "text", "json"));
  EXPECT_FALSE(files.SaveString("a", "", "json"));
  EXPECT_EQ(CountLogs(LogLevel::Warn, "File name is not specified"), 1u);
  EXPECT_EQ(CountLogs(LogLevel::Warn, "Empty contents to save"), 1u);

  ASSERT_TRUE(files.SaveString("a", "text", "json"));
  EXPECT_TRUE(files.Exists("a", "json"));
  EXPECT_EQ(files.LoadString("a", "json").SuccessValue(), "text");
  // The sub folder exists by now because the save above succeeded in it; Write would not create
  // it.
  Write(folder_ / "sub" / "empty.json", "");
  // The service refuses to save empty contents, and in the same way treats an empty file as a
  // failed load.
  const LoadResult empty = files.LoadString("empty", "json");
  EXPECT_FALSE(empty.IsSuccessful());
  EXPECT_EQ(empty.ErrorInfo()->Message(),
            "Failed to load contents of file " + (folder_ / "sub" / "empty.json").string());
  EXPECT_FALSE(files.LoadString("missing", "json").IsSuccessful());
  files.Delete("a", "json");
  EXPECT_FALSE(files.Exists("a", "json"));
}

TEST_F(PassthroughDataRepositoryTest, AFailedFileSaveIsReportedAndLeavesNoPartialFile) {
  // A regular file occupies the name of the service's folder, so that folder cannot be created and
  // the save fails early.
  Write(folder_ / "blocker", "a file where the folder should be");
  FileIOService blocked("blocker");
  EXPECT_FALSE(blocked.SaveString("a", "text", "json"));

  FileIOService files("");
  // The target name is a folder with something in it, which a file cannot replace. This fails at
  // the last step of a save, so the temporary file has to be cleaned up.
  fs::create_directories(folder_ / "taken.json" / "inside");
  EXPECT_FALSE(files.SaveString("taken", "text", "json"));
  EXPECT_FALSE(fs::exists(folder_ / "taken.json.tmp"));
  EXPECT_TRUE(fs::exists(folder_ / "taken.json" / "inside"));
  EXPECT_EQ(CountLogs(LogLevel::Error, "Failed to save data to file"), 2u);
}

TEST_F(PassthroughDataRepositoryTest, PreferencesServiceNamesItsKeysByPrefix) {
  auto prefs = std::make_shared<core::InMemoryPreferences>();
  PreferencesIOService prefixed("iap", prefs);
  PreferencesIOService bare("", prefs);
  EXPECT_EQ(prefixed.GenerateStorageId(kKey, "json"), "iap-passthrough_data_repository-json");
  // With an empty prefix the id alone is the key and the extension is dropped. With a prefix, all
  // three parts are joined by hyphens.
  EXPECT_EQ(bare.GenerateStorageId(kKey, "json"), kKey);

  // Two services over the same preferences object play the part of a restart, since only that
  // object is shared.
  PassthroughDataRepository repository(std::make_shared<PreferencesIOService>("iap", prefs), kKey);
  repository.Add(Record("r1", "p"));
  EXPECT_TRUE(prefs->HasKey("iap-passthrough_data_repository-json"));
  EXPECT_TRUE(PassthroughDataRepository(std::make_shared<PreferencesIOService>("iap", prefs), kKey)
                  .FindByPurchaseRequestId("r1")
                  .has_value());
  const LoadResult missing = bare.LoadString("absent", "json");
  EXPECT_FALSE(missing.IsSuccessful());
  EXPECT_EQ(missing.ErrorInfo()->Message(), "Failed to load value of key absent");
  prefixed.Delete(kKey, "json");
  EXPECT_FALSE(prefs->HasKey("iap-passthrough_data_repository-json"));
}

}  // namespace
}  // namespace kavrik::payments
