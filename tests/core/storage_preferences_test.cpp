#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "core/storage/engine_preferences.h"
#include "core/storage/in_memory_preferences.h"
#include "core/util/type_name.h"
#include "log_capture.h"
#include "platform/engine/key_value_store.h"
#include "temp_folder.h"

namespace kavrik::core {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

std::vector<std::string> ErrorLines(const testing::CaptureAppender& capture) {
  std::vector<std::string> errors;
  for (const auto& entry : capture.Entries()) {
    if (entry.level == logging::LogLevel::Error) errors.push_back(entry.message);
  }
  return errors;
}

TEST(InMemoryPreferencesTest, AKeyLivesInOneTypeAtATime) {
  InMemoryPreferences preferences;
  preferences.SetInt("k", 1);
  preferences.SetString("k", "x");
  EXPECT_EQ(preferences.GetInt("k", 7), 7);
  EXPECT_EQ(preferences.GetString("k", std::nullopt), "x");
  EXPECT_EQ(preferences.GetString("missing"), "");
  EXPECT_EQ(preferences.GetString("missing", std::nullopt), std::nullopt);
  preferences.SetLong("l", std::numeric_limits<std::int64_t>::max());
  preferences.SetDouble("d", 0.1);
  preferences.SetBool("b", true);
  preferences.SetFloat("f", 1.5f);
  EXPECT_EQ(preferences.GetLong("l"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(preferences.GetDouble("d"), 0.1);
  EXPECT_TRUE(preferences.GetBool("b"));
  EXPECT_FALSE(preferences.GetBool("f"));
  EXPECT_EQ(preferences.GetFloat("f"), 1.5f);
  EXPECT_TRUE(preferences.HasKey("b"));
  preferences.DeleteKey("b");
  EXPECT_FALSE(preferences.HasKey("b"));
  preferences.DeleteAll();
  EXPECT_FALSE(preferences.HasKey("k"));
}

TEST(InMemoryPreferencesTest, ChangedUntilSaved) {
  InMemoryPreferences preferences;
  EXPECT_FALSE(preferences.IsChanged());
  preferences.SetInt("k", 1);
  EXPECT_TRUE(preferences.IsChanged());
  preferences.Save();
  EXPECT_FALSE(preferences.IsChanged());
  preferences.DeleteKey("k");
  EXPECT_TRUE(preferences.IsChanged());
}

// A store that knows only the four basic kinds, to exercise the inherited double and bool forms.
class BasicStore final : public PreferencesBase {
 public:
  bool IsChanged() const override { return false; }
  std::int32_t GetInt(std::string_view key, std::int32_t defaultVal) override {
    return ints.contains(std::string(key)) ? ints[std::string(key)] : defaultVal;
  }
  std::int64_t GetLong(std::string_view, std::int64_t defaultVal) override { return defaultVal; }
  float GetFloat(std::string_view key, float defaultVal) override {
    return floats.contains(std::string(key)) ? floats[std::string(key)] : defaultVal;
  }
  std::optional<std::string> GetString(std::string_view, std::optional<std::string> defaultVal) override {
    return defaultVal;
  }
  void SetInt(std::string_view key, std::int32_t val) override { ints[std::string(key)] = val; }
  void SetLong(std::string_view, std::int64_t) override {}
  void SetFloat(std::string_view key, float val) override { floats[std::string(key)] = val; }
  void SetString(std::string_view, std::string_view) override {}
  bool HasKey(std::string_view) override { return false; }
  void DeleteKey(std::string_view) override {}
  void DeleteAll() override {}
  void Save() override {}

  std::map<std::string, std::int32_t> ints;
  std::map<std::string, float> floats;
};

class PreferencesBaseTest : public testing::LogCaptureTest {};

TEST_F(PreferencesBaseTest, DoubleAndBoolFallBackToFloatAndIntWithAWarning) {
  BasicStore store;
  PreferencesBase& preferences = store;
  preferences.SetDouble("d", 0.1);
  EXPECT_EQ(store.floats["d"], 0.1f);
  EXPECT_EQ(preferences.GetDouble("d", 0), static_cast<double>(0.1f));
  preferences.SetBool("b", true);
  EXPECT_EQ(store.ints["b"], 1);
  EXPECT_TRUE(preferences.GetBool("b", false));
  const std::string name = DemangledName(typeid(BasicStore));
  EXPECT_THAT(capture_->Messages(),
              ElementsAre(name + ": please implement SetDouble(string key, double val) method.",
                          name + ": please implement GetDouble(string key, double defaultVal) method.",
                          name + ": please implement SetBool(string key, bool val) method.",
                          name + ": please implement GetBool(string key, bool defaultVal = false) method."));
}

class EnginePreferencesTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::KeyValueStore::Open(folder_.Path());
  }
  void TearDown() override {
    platform::KeyValueStore::ResetInstance();
    LogCaptureTest::TearDown();
  }
  // What a fresh process would see: the engine store loaded again from its file.
  void Restart() {
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(folder_.Path());
  }

  testing::TempFolder folder_;
};

TEST_F(EnginePreferencesTest, ValuesSurviveARestartExactly) {
  const std::int64_t big = (std::int64_t{1} << 53) + 1;
  {
    EnginePreferences preferences;
    preferences.SetInt("int", -7);
    preferences.SetLong("long", big);
    preferences.SetLong("min", std::numeric_limits<std::int64_t>::min());
    preferences.SetFloat("float", 2.25f);
    preferences.SetDouble("double", 0.1);
    preferences.SetString("text", "h\xC3\xA9");
    preferences.SetBool("flag", true);
    EXPECT_TRUE(preferences.IsChanged());
    preferences.Save();
    EXPECT_FALSE(preferences.IsChanged());
  }
  Restart();
  EnginePreferences preferences;
  EXPECT_EQ(preferences.GetInt("int"), -7);
  EXPECT_EQ(preferences.GetLong("long", 0), big);
  EXPECT_EQ(preferences.GetLong("min"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(preferences.GetFloat("float"), 2.25f);
  EXPECT_EQ(preferences.GetDouble("double", 0), 0.1);
  EXPECT_EQ(preferences.GetString("text"), "h\xC3\xA9");
  EXPECT_TRUE(preferences.GetBool("flag"));
  // Longs and doubles are text in the engine store, bools are ints.
  EXPECT_EQ(platform::KeyValueStore::Instance().FindString("long"), std::to_string(big));
  EXPECT_EQ(platform::KeyValueStore::Instance().FindString("double"), "0.1");
  EXPECT_EQ(platform::KeyValueStore::Instance().GetInt("flag"), 1);
  EXPECT_TRUE(ErrorLines(*capture_).empty());
}

TEST_F(EnginePreferencesTest, UnsavedValuesDoNotSurviveARestart) {
  EnginePreferences().SetInt("k", 1);
  Restart();
  EXPECT_FALSE(EnginePreferences().HasKey("k"));
}

TEST_F(EnginePreferencesTest, BadStoredTextGivesTheDefault) {
  EnginePreferences preferences;
  preferences.SetString("k", "abc");
  EXPECT_EQ(preferences.GetLong("k", 5), 5);
  const auto errors = ErrorLines(*capture_);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0],
              StartsWith("FormatException: Input string was not in a correct format.. Stack trace: "));
  capture_->Clear();
  EXPECT_EQ(preferences.GetDouble("k", 2.5), 2.5);
  preferences.SetString("big", "9223372036854775808");  // one past the largest long
  EXPECT_EQ(preferences.GetLong("big", 3), 3);
  EXPECT_EQ(ErrorLines(*capture_).size(), 1u);
  preferences.SetInt("int", 4);
  EXPECT_EQ(preferences.GetLong("int", 6), 6);  // another kind is no text: default, no error
  EXPECT_EQ(ErrorLines(*capture_).size(), 1u);
}

TEST_F(EnginePreferencesTest, EmptyKeyIsRefusedWithAFailedPrecondition) {
  EnginePreferences preferences;
  EXPECT_EQ(preferences.GetInt("", 3), 3);
  preferences.SetInt("", 1);
  preferences.DeleteKey("");
  EXPECT_FALSE(preferences.HasKey(""));
  EXPECT_FALSE(preferences.IsChanged());
  const std::string text =
      "Precondition Failed! String is null or empty when it's supposed to be not null or empty.";
  EXPECT_THAT(ErrorLines(*capture_), ElementsAre(text, text, text, text));
}

TEST_F(EnginePreferencesTest, AFailedSaveKeepsTheChangedMark) {
  std::filesystem::create_directory(folder_.Path() / "blocked");
  platform::KeyValueStore::ResetInstance();
  // The store's file cannot be written where a directory of that name stands.
  std::filesystem::create_directory(folder_.Path() / "blocked" /
                                    std::string(platform::KeyValueStore::kFileName));
  platform::KeyValueStore::Open(folder_.Path() / "blocked");
  EnginePreferences preferences;
  preferences.SetInt("k", 1);
  preferences.Save();
  EXPECT_TRUE(preferences.IsChanged());
}

}  // namespace
}  // namespace kavrik::core
