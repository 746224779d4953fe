// The game's log facade on real enciphered files in a temporary folder, deciphered with OpenSSL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/reporting/build_info.h"
#include "app/reporting/logger.h"
#include "core/logging/config.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/release_info.h"
#include "platform/assets/resources.h"
#include "tests/app/reporting_test_support.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::reporting {
namespace {

// An empty type whose name appears as the source of kit log lines.
struct KitSource {};

class LoggerTest : public ::testing::Test {
 protected:
  // Points the log folder at the temporary directory before the device info is handed over, and
  // registers the build numbers that later show up as 2.4.1-318 and v2.4.1(318).
  void SetUp() override {
    device_->dataPath = folder_.Path().string();
    Logger::SetDeviceInfo(device_);
    platform::Resources::Instance().RegisterText("BuildConfig",
                                                 R"({"BuildVersion":"2.4.1","BuildNumber":"318"})");
  }
  // The logger is stopped first, while its device info and folder still exist; the rest is static
  // state that would otherwise reach the next test. An empty configuration replaces whichever one
  // the test left behind.
  void TearDown() override {
    Logger::Terminate();
    Logger::SetDeviceInfo(nullptr);
    Logger::SetUserDataSource(nullptr);
    BuildInfo::ResetForTests();
    platform::Resources::Instance().ResetForTests();
    core::logging::Config::ClearAppenders();
    core::logging::Config::SetCurrent(
        std::make_shared<core::logging::Config>(std::vector<std::shared_ptr<core::logging::LogConfig>>{}));
  }

  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "old plain text"; }

  // Counts just the enciphered logs, so files made by Touch are left out. The names are sorted
  // because a directory iterator gives no fixed order.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      if (entry.path().filename().string().starts_with("KP-"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The deciphered lines of the only log file, after the logger wrote everything.
  std::vector<std::string> FileLines() {
    // Terminate writes out what is buffered, so a test must call Init again before it logs more.
    Logger::Terminate();
    const auto names = FileNames();
    // EXPECT and not ASSERT, because ASSERT needs a function returning void; the empty check below
    // then guards front().
    EXPECT_EQ(names.size(), 1u);
    std::vector<std::string> lines;
    if (names.empty()) return lines;
    std::istringstream text(testing::DecipherLogFile(folder_ / names.front()));
    for (std::string line; std::getline(text, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  core::testing::TempFolder folder_;
  std::shared_ptr<testing::FixedDeviceInfo> device_ = std::make_shared<testing::FixedDeviceInfo>();
};

TEST_F(LoggerTest, WritesEncipheredKpFilesInTheFacadeLineFormat) {
  Touch("kavrik-20240101.log");
  Touch("kavrik-20240102.log");
  Logger::Init();
  Logger::Info("[Table]::Join seat {0} of {1}", 3, 7);
  Logger::Warn("[Table]::Join slow");
  Logger::Debug("[Table]::Join dropped in production");

  const auto lines = FileLines();
  const auto names = FileNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "kavrik-20240101.log"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "kavrik-20240102.log"));
  EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(KP-\d{8}-\d{2}\.\d{2}\.\d{2}\.\d{3}\.log)")))
      << names[0];
  std::ifstream raw(folder_ / names[0], std::ios::binary);
  const std::string cipher((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  // Whole lines, not a word: the enciphered bytes spell a four-letter word now and then.
  EXPECT_EQ(cipher.find("[Table]::Join seat 3 of 7"), std::string::npos);
  EXPECT_EQ(cipher.find("[Table]::Join slow"), std::string::npos);
  // The enciphered file consists of whole 16-byte blocks.
  EXPECT_EQ(cipher.size() % 16, 0u);

  // The order matters: the launch line comes before the deletion of the two touched files, and the
  // Debug line is missing.
  const std::vector<std::string> texts = {"INFO | ********* APP LAUNCH *********",
                                          "INFO | [Logger]::DeletePlainTextLogs Deleted 2 logs",
                                          "INFO | [Table]::Join seat 3 of 7", "WARN | [Table]::Join slow"};
  ASSERT_EQ(lines.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(R"(\d{8} \d{2}:\d{2}:\d{2}\.\d{3} \| .*)")))
        << lines[i];
    // The prefix is 24 characters: 8 for the date, a space, 12 for the time with milliseconds and
    // 3 for the separator.
    EXPECT_EQ(lines[i].substr(24), texts[i]);
  }
}

TEST_F(LoggerTest, StartWithoutPlainTextLogsSaysNothingAboutThem) {
  Touch("other.log");
  Logger::Init();
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("APP LAUNCH"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "other.log"));
}

TEST_F(LoggerTest, SupportTextSections) {
  Logger::Init();
  // Ten entries fill the buffer, so they are in the file when the support text reads it.
  for (int i = 0; i < 10; ++i) Logger::Info("[Lobby]::Open {0}", i);
  for (const bool withUser : {false, true}) {
    SCOPED_TRACE(withUser ? "with user" : "without user data service");
    if (withUser) Logger::SetUserDataSource([] { return std::make_shared<testing::TestUser>(); });
    const auto bytes = Logger::GenerateLogsData("Cards vanished");
    const std::string text(bytes.begin(), bytes.end());
    // The id is 2^53 + 1, which a double cannot hold, so a detour through one would change its
    // last digit.
    const std::string user = withUser ? "UID=9007199254740993 | VID=v-1 | Name=Kate" : "";
    const std::string head =
        "\n\nDevice Name: Kate's phone - Google - Pixel 7\nSystem Version: Android OS 14 / API-34\n"
        "App Version: v2.4.1(318)\nVdk Version: " +
        core::VdkReleaseInfo::GetInfo().VdkVersion()->ToString() + "\nUser Details: " + user +
        "\nCards vanished\n\n\n";
    ASSERT_GE(text.size(), head.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string logs = Logger::ReadLogs();
    // The launch line and Open 0 to Open 8 make ten entries, so Open 8 is the last one sure to be
    // in the file; Open 9 may still be buffered.
    EXPECT_NE(logs.find("| INFO | [Lobby]::Open 8\n"), std::string::npos);
    EXPECT_EQ(text.substr(head.size()), logs);
  }
}

TEST_F(LoggerTest, SecretsAreMaskedInGameAndKitLines) {
  Logger::Init();
  // Sends the core library's own log into the game log. Its Warn line arrives and its Info line
  // must not.
  Logger::ConnectKitLog();
  Logger::Info("[Login]::Connect token={0} seat=2", "eyJhbGciOi.abc123");
  Logger::Error("[Rest]::Send Authorization: Bearer s3cr3tBearer headers {\"gameToken\":\"gt-998877\"}");
  core::logging::Log<KitSource>::Warn("login with password: hunter2222 and devKey=AF-DEV-KEY-1");
  core::logging::Log<KitSource>::Info("kit info stays out");
  // This line has no name and value pair to go by, yet the encryption key itself must come out
  // masked.
  Logger::Warn("[Build]::Key is {0}", BuildSettings::kDefaultLogEncryptionKey);

  const auto lines = FileLines();
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  for (const char* secret : {"eyJhbGciOi", "s3cr3tBearer", "gt-998877", "hunter2222", "AF-DEV-KEY-1",
                             BuildSettings::kDefaultLogEncryptionKey.data()}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(all.find(secret), std::string::npos);
  }
  EXPECT_NE(all.find("[Login]::Connect token=*** seat=2"), std::string::npos) << all;
  EXPECT_NE(all.find("Bearer *** headers {\"gameToken\":\"***\"}"), std::string::npos) << all;
  EXPECT_TRUE(std::regex_search(all, std::regex(R"(\| WARN \| \[[^\]]*KitSource\]: login with password: )"
                                                R"(\*\*\* and devKey=\*\*\*\n)")))
      << all;
  EXPECT_EQ(all.find("kit info stays out"), std::string::npos);
  EXPECT_NE(all.find("[Build]::Key is ***"), std::string::npos);
}

// A secret is recognised by a whole word in its name, in camel or snake case, and needs a value
// after it: identityToken and api_key match, while keyboard, monkey and tokens merely contain such
// a word. Quotes stay around the mask, and a quoted value is masked whole, blanks included.
TEST(SecretMaskerTest, MasksOnlyNamedSecrets) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain", "seat=3 chips: 500", "seat=3 chips: 500"},
      {"camel and snake", "identityToken=a1 api_key: 'k2'", "identityToken=*** api_key: '***'"},
      {"word inside a name", "keyboard=1 monkey=2 tokens=3", "keyboard=1 monkey=2 tokens=3"},
      {"json", R"({"password":"p w"})", R"({"password":"***"})"},
      {"bearer", "bearer abc.def", "bearer ***"},
      {"name without value", "token expired", "token expired"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::logging::SecretMasker::Mask(c.in), c.out);
  }
}

TEST_F(LoggerTest, BuildInfoFromResourceOrEmptyWithOneError) {
  EXPECT_EQ(BuildInfo::Version(), "2.4.1");
  EXPECT_EQ(BuildInfo::FormattedVersionNumber(), "2.4.1-318");
  // The second text is valid JSON without a BuildNumber; its version is rejected as well, so both
  // fields come back empty.
  for (const char* text : {"not json", R"({"BuildVersion":"1"})"}) {
    SCOPED_TRACE(text);
    // The values are read once and kept, so the new text is seen only after a reset.
    BuildInfo::ResetForTests();
    platform::Resources::Instance().RegisterText("BuildConfig", text);
    Logger::Init();
    EXPECT_EQ(BuildInfo::Version(), "");
    EXPECT_EQ(BuildInfo::BuildNumber(), "");
    const auto lines = FileLines();
    // FileLines expects a single log, and the next round starts another, so this one is removed.
    std::filesystem::remove_all(folder_.Path() / FileNames().front());
    // The launch line and one error: the two reads above report the failure once between them.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("| ERROR | Failed to read Build Data! "), std::string::npos) << lines[1];
  }
}

}  // namespace
}  // namespace kavrik::app::reporting
