// The preferences file as other readers see it: an independent reader (tests/app/nrbf_dump.py)
// parses what the game wrote, and a file crafted to name an unknown class loads without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/nrbf/nrbf_writer.h"
#include "tests/app/prefs_test_support.h"

namespace kavrik::app::testing {
namespace {

using core::logging::LogLevel;
using PrefsFileFormatTest = PrefsFixture;

// Runs a shell command and returns its standard output, or an empty string if the pipe cannot be
// opened. Output is read in pieces of at most 511 characters and joined, so long lines arrive
// whole. The exit status is not passed on, so a caller has to recognise failure from the text.
std::string RunAndRead(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) output += chunk;
  ::pclose(pipe);
  return output;
}

TEST_F(PrefsFileFormatTest, AnIndependentReaderParsesTheSavedFile) {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): probed before the test starts anything that runs threads
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  {
    auto store = Open();
    store->SetBool("PrefKeySoundOn", false);
    store->SetInt("ChangeCardsRule", 3);
    // Larger than 32 bits can hold, so the reader must find it stored as a 64-bit integer.
    store->SetLong("AttributesLastCollectedTimestampPrefsKey", std::int64_t{1700000000123});
    // Exact in binary, so the reader prints it as plain 0.5 with no rounding digits.
    store->SetFloat("volume", 0.5f);
    store->SetString("SavedServerState", "Production");
    store->SetData("CheckOrFoldRule", RoundRuleModel{"round-7", 2});
    // A second object of the same class: the format allows it to refer back to the class
    // description of the first, and the reader must still find the same class, library and members
    // for both.
    store->SetData("TrumpAnimationRule", RoundRuleModel{"round-8", 1});
    store->Save();
  }
  const std::string script = (std::filesystem::path(KAVRIK_TEST_SOURCE_DIR) / "nrbf_dump.py").string();
  // The single quotes keep paths with spaces in one piece. Sending stderr to the same pipe makes a
  // Python error appear in the compared text instead of vanishing.
  const std::string output = RunAndRead("python3 '" + script + "' '" + FilePath() + "' 2>&1");
  const std::string model =
      "\"$class\":\"Kavrik.Core.RuleCheckers.CheckOrFoldRuleModel\","
      "\"$library\":\"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\",";
  // The whole line is compared, so an extra key, a changed type or another order fails too. The
  // keys come out sorted by byte value, with "volume" last because lower case follows upper case,
  // not in the order they were set.
  EXPECT_EQ(output,
            "{\"AttributesLastCollectedTimestampPrefsKey\":1700000000123,"
            "\"ChangeCardsRule\":3,"
            "\"CheckOrFoldRule\":{" +
                model +
                "\"LastRoundId\":\"round-7\",\"ShowCount\":2},"
                "\"PrefKeySoundOn\":false,"
                "\"SavedServerState\":\"Production\","
                "\"TrumpAnimationRule\":{" +
                model +
                "\"LastRoundId\":\"round-8\",\"ShowCount\":1},"
                "\"volume\":0.5}\n");
}

// The file names a platform class that would do harm if it were ever built by name; the loader
// keeps it as nothing but an unreadable entry.
TEST_F(PrefsFileFormatTest, ACraftedFileNamingAnUnknownTypeLoadsWithoutIt) {
  using namespace platform;
  // One description is shared by all the pairs. Declaring `value` as Object lets each pair carry a
  // different kind of value, as a real map does.
  const auto pairInfo = std::make_shared<const NrbfClassInfo>(
      NrbfClassInfo{std::string(prefs::PrefsFileCodec::kPairClass),
                    std::nullopt,
                    {{"key", NrbfMemberType::Of(NrbfBinaryType::String)},
                     {"value", NrbfMemberType::Of(NrbfBinaryType::Object)}}});
  const auto hostile = std::make_shared<const NrbfClassInfo>(
      NrbfClassInfo{"System.Diagnostics.Process",
                    "System, Version=4.0.0.0",
                    {{"StartInfo", NrbfMemberType::Of(NrbfBinaryType::String)}}});
  auto pair = [&](std::string key, NrbfValue value) {
    return NrbfValue(
        std::make_shared<const NrbfObject>(NrbfObject{pairInfo, {std::move(key), std::move(value)}}));
  };
  auto pairs = std::make_shared<NrbfArray>();
  pairs->elementType = NrbfMemberType::SystemClass(std::string(prefs::PrefsFileCodec::kPairClass));
  // Only "lucky" holds a value that the store accepts. It sits between the refused entries, so
  // reading it back shows that a bad entry before it does not stop the load.
  pairs->items = {
      pair("exploit", std::make_shared<const NrbfObject>(NrbfObject{hostile, {std::string("rm -rf /")}})),
      pair("lucky", NrbfPrimitive(std::int32_t{7})), pair("nothing", NrbfNull{}),
      pair("double", NrbfPrimitive(2.5))};
  const auto root = std::make_shared<const NrbfClassInfo>(
      NrbfClassInfo{std::string(prefs::PrefsFileCodec::kDictionaryClass),
                    std::nullopt,
                    {{"Version", NrbfMemberType::Of(NrbfPrimitiveType::Int32)},
                     {"KeyValuePairs",
                      NrbfMemberType::SystemClass(std::string(prefs::PrefsFileCodec::kPairClass) + "[]")}}});
  const auto written = NrbfWriter::Write(std::make_shared<const NrbfObject>(
      NrbfObject{root, {NrbfPrimitive(std::int32_t{4}), std::shared_ptr<const NrbfArray>(pairs)}}));
  // Stops here if the crafted stream could not be written, since the checks on absent keys would
  // then prove nothing.
  ASSERT_EQ(written.error, "");
  // An output stream does not create directories, and no store has been opened yet in this test.
  std::filesystem::create_directories(Directory());
  std::ofstream(FilePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(written.bytes.data()),
             static_cast<std::streamsize>(written.bytes.size()));

  auto store = Open();
  EXPECT_EQ(store->GetInt("lucky", 0), 7);
  EXPECT_FALSE(store->HasKey("exploit"));
  EXPECT_FALSE(store->HasKey("nothing"));
  EXPECT_FALSE(store->HasKey("double"));
  // One report for each refused entry: "exploit", "nothing" and "double". No Error line goes with
  // them, because the file as a whole was readable.
  EXPECT_EQ(crash_->reports.size(), 3u);
  EXPECT_TRUE(MessagesAt(LogLevel::Error).empty());
  // The text inside the refused object must not reach the log at any level.
  for (const auto& message : capture_->Messages()) EXPECT_EQ(message.find("rm -rf"), std::string::npos);
}

}  // namespace
}  // namespace kavrik::app::testing
