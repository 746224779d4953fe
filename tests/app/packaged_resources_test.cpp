// The packaged resources: a build tree finds the client's files, and registering one as a text
// resource leaves a resource the build registered itself alone and refuses a file over its bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/util/packaged_resources.h"
#include "platform/assets/resources.h"
#include "tests/core/log_capture.h"

namespace kavrik::app::util {
namespace {

class PackagedResourcesTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Resources::Instance().ResetForTests();
  }
  void TearDown() override {
    platform::Resources::Instance().ResetForTests();
    LogCaptureTest::TearDown();
  }
};

TEST_F(PackagedResourcesTest, RegisterTextTakesThePackagedFileOnlyWhereNothingIsRegistered) {
  struct Case {
    const char* name;
    std::optional<std::string> registered;  // what the build registered before
    const char* fileName;
    std::uintmax_t maxBytes;
    bool result;
    bool fromFile;  // the resource holds the file's text afterwards
    std::size_t errors;
  };
  const Case cases[] = {
      {"packaged", std::nullopt, "BuildConfig.json", 4096, true, true, 0},
      {"registered wins", "{}", "BuildConfig.json", 4096, true, false, 0},
      {"not packaged", std::nullopt, "NoSuchFile.json", 4096, false, false, 0},
      {"over its bound", std::nullopt, "BuildConfig.json", 4, false, false, 1},
  };
  const std::optional<std::filesystem::path> file = PackagedResources::Find("BuildConfig.json");
  ASSERT_TRUE(file.has_value());
  const std::optional<std::string> packaged = PackagedResources::ReadSmallFile(*file, 4096);
  ASSERT_TRUE(packaged.has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Resources::Instance().ResetForTests();
    capture_->Clear();
    if (c.registered) platform::Resources::Instance().RegisterText("Test", *c.registered);
    EXPECT_EQ(PackagedResources::RegisterText("Test", c.fileName, c.maxBytes), c.result);
    const std::optional<std::string> text = platform::Resources::Instance().LoadText("Test");
    EXPECT_EQ(text, c.fromFile ? packaged : c.registered);
    std::vector<std::string> errors;
    for (const auto& entry : capture_->Entries())
      if (entry.level == core::logging::LogLevel::Error) errors.push_back(entry.message);
    ASSERT_EQ(errors.size(), c.errors);
    for (const std::string& error : errors) EXPECT_NE(error.find(file->string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kavrik::app::util
