/*
 * Checks the text form of stored track entries and that they survive a restart. The serializer
 * writes one line per entry: a JSON payload, a comma and an attribute that ends in a version mark,
 * v1 for calls and v2 for named events. The tests cut that line at its last comma and hand both
 * parts back to the serializer. The restart test runs two storages one after the other over the
 * same folder; disk work goes to an io dispatcher and loaded entries come back through the
 * manually run main dispatcher, so io must finish before main is processed.
 */
#include "kit/track/track_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/threading/manual_thread_dispatcher.h"
#include "core/util/exception.h"
#include "kit/track/track_job_serializer.h"
#include "tests/core/temp_folder.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::track {
namespace {

using testing::KitLogTest;

class TrackStorageTest : public KitLogTest {
 protected:
  TrackEventPtr Call(const std::string& members, const std::optional<std::string>& uuid, std::int32_t index,
                     TrackCallTag tag) {
    // Without a uuid the overload that takes no batch identity is used and the index argument is
    // ignored, which is why the unstamped cases pass 0.
    auto call = uuid ? factory_->FromString(members, "count", uuid, index, tag)
                     : factory_->FromString(members, "count", tag);
    return std::make_shared<TrackEvent>(call);
  }

  std::shared_ptr<JsonTrackCallFactory> factory_ = std::make_shared<JsonTrackCallFactory>();
  // Has to stay below factory_: members are initialized in order of declaration, and this one is
  // built from the factory.
  TrackJobSerializer serializer_{factory_};
};

TEST_F(TrackStorageTest, CallEntriesAreStoredAsV1AndReadBack) {
  struct Case {
    const char* name;
    std::optional<std::string> uuid;
    std::int32_t index;
    TrackCallTag tag;
    std::string line;
  };
  // Fields that are not set are left out of the payload and not written as null or 0: the
  // unstamped call has neither bUuid nor bIndex, and the None tag writes no tag field.
  const Case cases[] = {
      {"stamped", "u1", 7, TrackCallTag::None, R"({"trackCall":"\"a\":1","bUuid":"u1","bIndex":7},count|v1)"},
      {"never stamped", std::nullopt, 0, TrackCallTag::None, R"({"trackCall":"\"a\":1"},count|v1)"},
      {"tagged", std::nullopt, 0, TrackCallTag::ProcessedThroughBatchedTrackService,
       R"({"trackCall":"\"a\":1","tag":2},count|v1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = serializer_.Serialize(Call("\"a\":1", c.uuid, c.index, c.tag));
    EXPECT_EQ(line, c.line);
    // The cut is at the last comma because the payload has commas of its own. The stamped line
    // holds two of them before the one that separates "count|v1".
    const auto comma = line.rfind(',');
    auto back = serializer_.Deserialize(line.substr(0, comma), line.substr(comma + 1));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->TrackCall(), nullptr);
    EXPECT_EQ(back->TrackCall()->SerializeData(), "\"a\":1");
    EXPECT_EQ(back->TrackCall()->TrackType(), "count");
    // Compares optionals, so a call that was never stamped must come back with no uuid, not with
    // an empty one.
    EXPECT_EQ(back->TrackCall()->BatchUuid(), c.uuid);
    EXPECT_EQ(back->TrackCall()->BatchIndex(), c.index);
    EXPECT_EQ(back->TrackCall()->Tag(), c.tag);
  }
}

TEST_F(TrackStorageTest, NamedEventsAreStoredAsV2AndKeepTheirPriority) {
  // The event data is passed with its outer braces but stored and returned without them. The comma
  // inside "x,y" also checks that the cut does not split the data.
  auto event = std::make_shared<TrackEvent>("login", "2", "{\"a\":\"x,y\"}", true);
  event->BatchUuidAndIndex("u9", 3);
  const std::string line = serializer_.Serialize(event);
  EXPECT_EQ(
      line,
      R"({"eventName":"login","eventVersion":"2","isHPEvent":true,"trackEvent":"\"a\":\"x,y\"","bUuid":"u9","bIndex":3},|v2)");
  const auto comma = line.rfind(',');
  auto back = serializer_.Deserialize(line.substr(0, comma), line.substr(comma + 1));
  ASSERT_NE(back, nullptr);
  // A named event carries no track call, so code that reads TrackCall() must expect null for v2
  // entries.
  EXPECT_EQ(back->TrackCall(), nullptr);
  EXPECT_TRUE(back->HighPriority());
  EXPECT_EQ(back->SerializeData(), "\"a\":\"x,y\"");
  EXPECT_EQ(back->BatchUuid(), "u9");
  EXPECT_EQ(back->BatchIndex(), 3);
}

TEST_F(TrackStorageTest, UnreadableAttributesGiveNoEntry) {
  // An attribute without a "|" has no version. It is taken whole as the call type, and the data is
  // the bare member text without a JSON wrapper.
  auto legacy = serializer_.Deserialize("\"a\":1", "count");
  ASSERT_NE(legacy, nullptr);
  EXPECT_EQ(legacy->TrackCall()->SerializeData(), "\"a\":1");
  EXPECT_EQ(legacy->EventName(), "count");

  struct Case {
    const char* name;
    std::string data;
    std::string additional;
    const char* text;
  };
  // Each row breaks one step of the reading: the version mark, the number of parts ("count|v1|x"
  // splits into 3), then the payload, which must be a JSON object for both versions. The result is
  // null plus one log line.
  const Case cases[] = {
      {"unknown version", R"({"trackCall":""})", "count|v3", "actual = v3"},
      {"two delimiters", R"({"trackCall":""})", "count|v1|x", "actual = 3"},
      {"v1 not an object", "[1]", "count|v1", "Json.Deserialize(v1/data) is Dictionary<string, object>"},
      {"v2 not an object", "nope", "|v2", "Json.Deserialize(v2/data) is Dictionary<string, object>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    EXPECT_EQ(serializer_.Deserialize(c.data, c.additional), nullptr);
    EXPECT_EQ(CountLogs(c.text), 1u) << AllLogs();
  }
  EXPECT_EQ(serializer_.Serialize(nullptr), "");
  // Call text that is not JSON members throws; the job storage logs and skips such a line.
  EXPECT_THROW(serializer_.Deserialize("\"a\":oull", "count"), core::ArgumentException);
}

// A file that cannot be opened gives an empty string and no exception, so a missing file shows up
// as a failed comparison in the caller.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(TrackStorageTest, EntriesInFlightSurviveARestartWithTheirBatchIdentity) {
  core::testing::TempFolder folder;
  auto settings = BatchedTrackSettings::DefaultBuilder().Build();
  auto main = std::make_shared<core::threading::ManualThreadDispatcher>(false);
  const std::string file = folder / "trackCallsNormal/trackCalls/TrackCalls0.txt";
  {
    auto io = std::make_shared<core::threading::SingleThreadDispatcher>(1'000'000);
    NormalPriorityFileTrackStorage storage(main, factory_, folder.Path().string(), *settings, io);
    storage.Init();
    // Lets the initial load end before anything is stored, so the entries below cannot mix with
    // it.
    io->WaitToFinish();
    storage.Store(Call("\"a\":1", "u1", 0, TrackCallTag::None));
    storage.Store(std::make_shared<TrackEvent>("e", "1", "{\"b\":2}", true));
    EXPECT_EQ(storage.BeginBatch(), 0);  // the send is in flight when the process ends
    io->WaitToFinish();
    // Beginning a batch must not remove its entries from the file. Both lines are still there, in
    // the order they were stored, and the second has no bUuid because that event was never
    // stamped.
    EXPECT_EQ(ReadFile(file),
              std::string(R"({"trackCall":"\"a\":1","bUuid":"u1","bIndex":0},count|v1)") + "\n" +
                  R"({"eventName":"e","eventVersion":"1","isHPEvent":true,"trackEvent":"\"b\":2"},|v2)" +
                  "\n");
  }
  auto io = std::make_shared<core::threading::SingleThreadDispatcher>(1'000'000);
  NormalPriorityFileTrackStorage storage(main, factory_, folder.Path().string(), *settings, io);
  std::vector<TrackEventPtr> loaded;
  // Subscribed before Init(), so no loaded entry can be delivered before there is a handler for
  // it.
  storage.OnTrackEventsLoaded().Subscribe(
      [&](const IBatchedTrackStorage& sender, const TrackEventEventArgs& args) {
        EXPECT_EQ(&sender, &storage);
        loaded.push_back(args.TrackEvent);
      });
  storage.Init();
  io->WaitToFinish();
  // Delivers the loaded entries to the handler. Run before the wait above, it could find the queue
  // still empty.
  main->ProcessQueue();
  ASSERT_EQ(loaded.size(), 2u);
  ASSERT_NE(loaded[0]->TrackCall(), nullptr);
  EXPECT_EQ(loaded[0]->TrackCall()->BatchUuid(), "u1");
  // The uuid and index come back unchanged, so a resend after the restart can carry the same batch
  // identity as the first attempt.
  EXPECT_EQ(loaded[0]->TrackCall()->BatchIndex(), 0);
  EXPECT_EQ(loaded[1]->EventName(), "e");
  EXPECT_TRUE(loaded[1]->HighPriority());
  storage.Dispose();
  // Lets queued disk work end while the storage and the temporary folder still exist; both go away
  // at the end of the test.
  io->WaitToFinish();
}

}  // namespace
}  // namespace kavrik::kit::track
