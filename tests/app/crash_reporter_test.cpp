// Crash reports written as JSON files by this platform's crash SDK, read back with the JSON reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/reporting/build_info.h"
#include "app/reporting/crash_exceptions.h"
#include "app/reporting/crash_reporter.h"
#include "app/reporting/error_notify_group.h"
#include "app/reporting/json_file_crash_sdk.h"
#include "app/reporting/logger.h"
#include "core/json/json.h"
#include "core/release_info.h"
#include "core/util/time_util.h"
#include "platform/assets/resources.h"
#include "tests/app/reporting_test_support.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::reporting {
namespace {

// Handed to the reporter in its settings. OnlyReport checks that the text of the report it reads
// does not contain it.
constexpr const char* kApiKey = "0123456789abcdef0123456789abcdef";

// Gives each test its own folder, device facts, SDK and reporter. The reporter is not initialised
// here, because one test checks what happens before Init.
class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The version and number registered here are what the report's Game section must show as
    // AppVersion "2.4.1" and BuildInfo.Id "318".
    platform::Resources::Instance().RegisterText("BuildConfig",
                                                 R"({"BuildVersion":"2.4.1","BuildNumber":"318"})");
    // The clock stands still, so the time between two exceptions is exactly what a test adds to
    // it.
    core::TimeUtil::SetOverrideDateTimeUtc(core::DateTime(core::Ticks(638'700'000'000'000'000)));
    device_->dataPath = folder_.Path().string();
  }
  // The logger, the clock override, the build data and the resources are shared by the whole
  // process, so they are put back here for the next test.
  void TearDown() override {
    Logger::Terminate();
    Logger::SetDeviceInfo(nullptr);
    core::TimeUtil::ClearOverrideDateTimeUtc();
    BuildInfo::ResetForTests();
    platform::Resources::Instance().ResetForTests();
  }

  std::vector<std::filesystem::path> Reports() const {
    std::vector<std::filesystem::path> files;
    // The folder may not exist while no report was written, and iterating a missing folder would
    // throw. An absent folder counts as no reports.
    if (!std::filesystem::exists(sdk_->ReportFolder())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(sdk_->ReportFolder()))
      files.push_back(entry.path());
    // A directory is listed in no fixed order, so the paths are sorted to make the result
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
  }
  // Reads the one report of a test back as a JSON object. With no report, or a root that is not an
  // object, it returns an empty object; the lookups made on it then fail with the name of the
  // missing key.
  core::JsonObject OnlyReport() const {
    const auto files = Reports();
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return {};
    std::ifstream in(files.front());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(kApiKey), std::string::npos);
    const auto root = core::Json::Deserialize(text);
    return root.GetIf<core::JsonObject>() ? *root.GetIf<core::JsonObject>() : core::JsonObject();
  }
  // Returns a reference into the parent, which must therefore outlive the result. A missing key,
  // or a value that is no object, fails the test and gives a shared empty object, so that lookups
  // can go on.
  static const core::JsonObject& Object(const core::JsonObject& parent, std::string_view key) {
    static const core::JsonObject empty;
    const auto* value = parent.Find(key);
    const auto* object = value ? value->GetIf<core::JsonObject>() : nullptr;
    EXPECT_NE(object, nullptr) << key;
    return object ? *object : empty;
  }
  // A missing key gives text such as "<missing Level>", so the failed comparison names the key. A
  // value that is not a string counts as missing too: a width stored as the number 1080 would not
  // match "1080".
  static std::string Str(const core::JsonObject& parent, std::string_view key) {
    const auto* value = parent.Find(key);
    const auto* text = value ? value->GetIf<std::string>() : nullptr;
    return text ? *text : "<missing " + std::string(key) + ">";
  }

  // The order of these members matters: the SDK is built from the folder's path and the reporter
  // from the SDK. Destruction runs the other way, so the folder goes last.
  core::testing::TempFolder folder_;
  std::shared_ptr<testing::FixedDeviceInfo> device_ = std::make_shared<testing::FixedDeviceInfo>();
  std::shared_ptr<JsonFileCrashSdk> sdk_ = std::make_shared<JsonFileCrashSdk>(folder_.Path());
  BugSnagCrashReporter reporter_{sdk_, CrashReporterSettings{kApiKey, "Engine 9", "b", "r", "c",
                                                             [] { return std::string("Production"); }}};
};

TEST_F(CrashReporterTest, ReportCarriesDeviceGameAndUserSectionsAndBreadcrumbs) {
  reporter_.Init(device_);
  reporter_.SetUserData(testing::TestUser());
  // This form of Trace takes a name and data and becomes a "manual" breadcrumb. The one below
  // takes a log level and line and becomes a "Logger" breadcrumb with the line in its metadata.
  reporter_.Trace("Provider.Step", {{"step", "Login"}});
  reporter_.Trace(core::LogLevel::Warn, "20261230 07:00:00.000 | WARN | [Table]::Join slow");
  // No message is given here; the report must carry an empty one, not leave the field out.
  reporter_.Notify(ErrorNotifyGroup::SocketDisconnect, std::nullopt);

  const core::JsonObject report = OnlyReport();
  const auto& metaData = Object(report, "metaData");
  std::vector<std::string> sections;
  for (const auto& [name, value] : metaData) sections.push_back(name);
  // The whole list is compared, so an additional section would fail the test as well as a missing
  // one.
  EXPECT_EQ(sections, (std::vector<std::string>{"DeviceInfo", "Game", "UserDetails"}));
  const auto& deviceInfo = Object(metaData, "DeviceInfo");
  EXPECT_EQ(deviceInfo.size(), 21u);
  EXPECT_EQ(Str(deviceInfo, "ScreenWidth"), "1080");
  EXPECT_EQ(Str(deviceInfo, "ScreenDpi"), "440");
  EXPECT_EQ(Str(deviceInfo, "IsAdTrackingEnabled"), "Unknown");
  EXPECT_EQ(Str(deviceInfo, "Manufacturer"), "Google");
  const auto& game = Object(metaData, "Game");
  EXPECT_EQ(Str(game, "EngineVersion"), "Engine 9");
  EXPECT_EQ(Str(game, "AppVersion"), "2.4.1");
  EXPECT_EQ(Str(game, "BuildInfo.Id"), "318");
  EXPECT_EQ(Str(game, "IapEnvironment"), "Production");
  // Compared with the release info itself, so a new release does not break the test.
  EXPECT_EQ(Str(game, "VdkVersion"), core::VdkReleaseInfo::GetInfo().VdkVersion()->ToString());
  EXPECT_EQ(Str(Object(metaData, "UserDetails"), "Level"), "12");

  const auto& user = Object(report, "user");
  // This id is 2^53 + 1, which a double cannot hold: it would come back as 9007199254740992. The
  // exact text shows that the id does not pass through floating point.
  EXPECT_EQ(Str(user, "id"), "9007199254740993");
  // A user without this value is written as the text "null", not as a JSON null; Str would report
  // the latter as missing.
  EXPECT_EQ(Str(user, "email"), "null");
  EXPECT_EQ(Str(user, "name"), "null");
  EXPECT_EQ(Str(Object(report, "app"), "releaseStage"), "production");

  const auto& exception =
      *report.Find("exceptions")->GetIf<core::JsonValue::List>()->front().GetIf<core::JsonObject>();
  EXPECT_EQ(Str(exception, "errorClass"), "Socket Disconnect");
  EXPECT_EQ(Str(exception, "message"), "");
  const auto& crumbs = *report.Find("breadcrumbs")->GetIf<core::JsonValue::List>();
  // Stops the test here if the count is wrong, since the next lines index into the list.
  ASSERT_EQ(crumbs.size(), 2u);
  const auto& manual = *crumbs[0].GetIf<core::JsonObject>();
  EXPECT_EQ(Str(manual, "name"), "Provider.Step");
  EXPECT_EQ(Str(manual, "type"), "manual");
  const auto& logged = *crumbs[1].GetIf<core::JsonObject>();
  EXPECT_EQ(Str(logged, "name"), "Logger");
  EXPECT_EQ(Str(logged, "type"), "state");
  EXPECT_EQ(Str(Object(logged, "metaData"), "Message"), "20261230 07:00:00.000 | WARN | [Table]::Join slow");
}

TEST_F(CrashReporterTest, NothingBeforeInitAndASecondInitChangesNothing) {
  // These calls must be dropped, not kept for later: no report exists now, and the report written
  // after Init has no breadcrumbs.
  reporter_.Notify(ErrorNotifyGroup::HttpError, "before init");
  reporter_.Trace(core::LogLevel::Error, "dropped");
  EXPECT_TRUE(Reports().empty());

  reporter_.Init(device_);
  auto other = std::make_shared<testing::FixedDeviceInfo>();
  // A carrier that would show up in the report if the second Init replaced the device. The
  // expected "Unknown" comes from the first.
  other->carrier = std::string("Other carrier");
  reporter_.Init(other);
  reporter_.LogException(BinaryPrefsException("playerData.dot cannot be read"));
  const core::JsonObject report = OnlyReport();
  EXPECT_EQ(Str(Object(Object(report, "metaData"), "DeviceInfo"), "CarrierName"), "Unknown");
  EXPECT_TRUE(report.Find("breadcrumbs")->GetIf<core::JsonValue::List>()->empty());
  const auto& exception =
      *report.Find("exceptions")->GetIf<core::JsonValue::List>()->front().GetIf<core::JsonObject>();
  // Asks just that the exception's type name occurs in the class text, so a namespace around it
  // does not matter.
  EXPECT_NE(Str(exception, "errorClass").find("BinaryPrefsException"), std::string::npos);
  EXPECT_EQ(Str(exception, "message"), "playerData.dot cannot be read");
}

TEST_F(CrashReporterTest, BreadcrumbTypesFollowTheLogLevel) {
  using platform::BreadcrumbType;
  const std::pair<core::LogLevel, BreadcrumbType> cases[] = {{core::LogLevel::Error, BreadcrumbType::Error},
                                                             {core::LogLevel::Warn, BreadcrumbType::State},
                                                             {core::LogLevel::Info, BreadcrumbType::Log},
                                                             {core::LogLevel::Debug, BreadcrumbType::Log}};
  // Info and Debug share one type; the trace names the level when a case fails.
  for (const auto& [level, type] : cases) {
    SCOPED_TRACE(core::logging::LevelIndicator(level));
    EXPECT_EQ(BugSnagCrashReporter::GetBreadCrumbTypeForLogMessage(level), type);
  }
}

TEST_F(CrashReporterTest, StoredLogLinesBecomeMaskedBreadcrumbs) {
  Logger::SetDeviceInfo(device_);
  Logger::Init();
  reporter_.Init(device_);
  // Joins the two parts under test: each line the logger passes on becomes a breadcrumb of the
  // reporter.
  Logger::Subscribe([this](core::LogLevel level, const std::string& line) { reporter_.Trace(level, line); });
  // The placeholder is filled before the line is masked, so the token value, which comes in as an
  // argument, must turn into "***" in the breadcrumb.
  Logger::Warn("[Login]::Connect gameToken={0}", "gt-5566778899");
  Logger::Debug("[Login]::Connect debug is not stored");
  reporter_.Notify(ErrorNotifyGroup::GameServerLoginError, "password=letmein99");

  const core::JsonObject report = OnlyReport();
  const auto& crumbs = *report.Find("breadcrumbs")->GetIf<core::JsonValue::List>();
  ASSERT_EQ(crumbs.size(), 1u);  // the launch line came before the subscription; Debug is not stored
  const auto& warning = *crumbs[0].GetIf<core::JsonObject>();
  EXPECT_EQ(Str(warning, "type"), "state");
  EXPECT_NE(Str(Object(warning, "metaData"), "Message").find("| WARN | [Login]::Connect gameToken=***"),
            std::string::npos);
  const auto& exception =
      *report.Find("exceptions")->GetIf<core::JsonValue::List>()->front().GetIf<core::JsonObject>();
  // The message given to Notify is masked as well, without having gone through the logger.
  EXPECT_EQ(Str(exception, "message"), "password=***");
}

TEST_F(CrashReporterTest, EngineExceptionsAreReportedOncePerUniquePeriod) {
  reporter_.Init(device_);
  auto& console = platform::Console::Instance();
  // Keeps the exceptions written below out of the test's output. The call returns the stream it
  // replaces, which is put back before the first assertion that could leave the test.
  std::ostream* previous = console.SetOutput(nullptr);
  console.Write(platform::LogType::Exception, "NullReferenceException: seat 3", "at Table.Join");
  console.Write(platform::LogType::Exception, "NullReferenceException: seat 3", "at Table.Join");
  console.Write(platform::LogType::Error, "an ordinary error", "");
  // One report for three writes: the second exception equals the first at the same instant, and an
  // ordinary error is not reported.
  EXPECT_EQ(Reports().size(), 1u);
  // Six seconds are enough for the same exception to count as new, so a second report appears.
  core::TimeUtil::SetOverrideDateTimeUtc(*core::TimeUtil::OverrideDateTimeUtc() + std::chrono::seconds(6));
  console.Write(platform::LogType::Exception, "NullReferenceException: seat 3", "at Table.Join");
  console.SetOutput(previous);
  const auto files = Reports();
  ASSERT_EQ(files.size(), 2u);
  std::ifstream in(files.front());
  const auto root = core::Json::Deserialize(std::string((std::istreambuf_iterator<char>(in)), {}));
  const auto& exception = *root.GetIf<core::JsonObject>()
                               ->Find("exceptions")
                               ->GetIf<core::JsonValue::List>()
                               ->front()
                               .GetIf<core::JsonObject>();
  // The written text is split at the colon: "NullReferenceException: seat 3" gives the class
  // "NullReferenceException" and the message "seat 3".
  EXPECT_EQ(Str(exception, "errorClass"), "NullReferenceException");
  EXPECT_EQ(Str(exception, "message"), "seat 3");
  EXPECT_EQ(Str(exception, "stacktrace"), "at Table.Join");
}

}  // namespace
}  // namespace kavrik::app::reporting
