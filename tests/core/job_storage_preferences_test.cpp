// PreferencesJobStorage over an in-memory store: the key layout, the per-batch line cap, reload on
// Init, and the reloaded batch that must keep all its jobs after a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/storage/in_memory_preferences.h"
#include "core/storage/preferences_job_storage.h"
#include "tests/core/job_storage_test_support.h"
#include "tests/core/log_capture.h"

namespace kavrik::core {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

constexpr const char* kPrefix = "trackPreferencesTrackStorage-";

class PreferencesJobStorageTest : public testing::LogCaptureTest {
 protected:
  std::unique_ptr<PreferencesJobStorage<std::string>> Make() {
    auto storage = std::make_unique<PreferencesJobStorage<std::string>>(
        prefs_, std::make_shared<BatcherSettings>(), kPrefix, std::make_shared<testing::TextJobSerializer>());
    storage->OnJobLoaded().Subscribe(
        [this](const IBatchedJobStorage<std::string>&, const JobEventArgs<std::string>& e) {
          loaded_.push_back(e.Job);
        });
    return storage;
  }
  std::string Key(const std::string& suffix) { return prefs_->GetString(kPrefix + suffix); }

  std::shared_ptr<InMemoryPreferences> prefs_ = std::make_shared<InMemoryPreferences>();
  std::vector<std::string> loaded_;
};

TEST_F(PreferencesJobStorageTest, BatchesAreKeysJoinedByLineFeeds) {
  auto storage = Make();
  storage->Init();
  storage->Store("a,1");
  storage->Store("b,1");
  EXPECT_EQ(storage->BeginBatch(), 0);
  storage->Store("c,1");
  EXPECT_EQ(Key("0"), "a,1\nb,1");
  EXPECT_EQ(prefs_->GetInt(std::string(kPrefix) + "0-cnt", 0), 2);
  EXPECT_EQ(Key("1"), "c,1");
  EXPECT_EQ(prefs_->GetInt(std::string(kPrefix) + "MaxBatchId", 0), 1);
  storage->EndBatch(0);
  EXPECT_FALSE(prefs_->HasKey(std::string(kPrefix) + "0"));
  EXPECT_FALSE(prefs_->HasKey(std::string(kPrefix) + "0-cnt"));
}

TEST_F(PreferencesJobStorageTest, TheHundredAndFirstStoreDropsTheOldestLine) {
  auto storage = Make();
  storage->Init();
  for (int i = 0; i < 101; ++i) storage->Store("job" + std::to_string(i) + ",1");
  const std::string text = Key("0");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 99) << "100 lines";
  EXPECT_EQ(text.substr(0, 7), "job1,1\n");
  EXPECT_EQ(prefs_->GetInt(std::string(kPrefix) + "0-cnt", 0), 101);
}

TEST_F(PreferencesJobStorageTest, RestartReloadsAndTheStoredAgainBatchKeepsAllItsJobs) {
  {
    auto before = Make();
    before->Init();
    for (int i = 0; i < 100; ++i) before->Store("job" + std::to_string(i) + ",1");
    before->Store("throw,1");
  }
  loaded_.clear();
  auto after = Make();
  std::vector<std::string> reloaded;
  after->OnJobLoaded().Subscribe(
      [&](const IBatchedJobStorage<std::string>& storage, const JobEventArgs<std::string>& e) {
        const_cast<IBatchedJobStorage<std::string>&>(storage).Store(
            e.Job);  // as an owner stores loaded jobs again
      });
  after->Init();
  EXPECT_EQ(loaded_.size(), 99u) << "the oldest was pushed out; the failing entry is skipped";
  EXPECT_THAT(capture_->Messages(), Contains("Error deserializing job from preferences.  String: throw,1"));
  const std::string text = Key("0");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 98) << "all 99 reloaded jobs are kept";
}

TEST_F(PreferencesJobStorageTest, InitNeedsAListenerAndRunsOnce) {
  PreferencesJobStorage<std::string> storage(prefs_, std::make_shared<BatcherSettings>(), kPrefix,
                                             std::make_shared<testing::TextJobSerializer>());
  storage.Init();
  storage.Store("a,1");
  EXPECT_FALSE(prefs_->HasKey(std::string(kPrefix) + "0"));
  EXPECT_THAT(capture_->Messages(), Contains(::testing::HasSubstr("Store: initialized && !disposed")));
}

}  // namespace
}  // namespace kavrik::core
