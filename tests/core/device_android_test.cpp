/*
 * Runs the Android device provider against a fake Java bridge, so no Java runtime is needed. A
 * test stores an answer under a Java method name, calls the provider and compares the converted
 * value, the recorded bridge calls or the log. Values are looked up anew on each call, which lets
 * one provider serve several cases in a loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/device/device_info_cache_decorator.h"
#include "core/device/device_info_engine_android.h"
#include "device_fakes.h"
#include "log_capture.h"
#include "platform/engine/application.h"
#include "temp_folder.h"

namespace kavrik::core {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::FakeJavaBridge;

// Members are built in the order they are declared, so bridge_ must stay above android_, which
// takes it in its constructor. Tests change the bridge through the shared pointer after that.
class DeviceAndroidProviderTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Application::Instance().SetPersistentDataPath(engineData_.Path());
  }
  void TearDown() override {
    // The application object is shared by the whole process, and the temporary folder is removed
    // with the fixture, so the path is reset before it would point to a deleted folder.
    platform::Application::Instance().SetPersistentDataPath({});
    LogCaptureTest::TearDown();
  }
  // A second answer for the same method replaces the first, which the loops over cases rely on.
  void Answer(const std::string& method, std::shared_ptr<IAndroidJavaObject> result) {
    bridge_->results["Varlo_Core_Platform_" + method] = std::move(result);
  }
  // Keeps the logged order, so callers can compare the lines as a sequence.
  std::vector<std::string> Messages(logging::LogLevel level) const {
    std::vector<std::string> lines;
    for (const auto& entry : capture_->Entries()) {
      if (entry.level == level) lines.push_back(entry.message);
    }
    return lines;
  }

  testing::TempFolder engineData_;
  std::shared_ptr<FakeJavaBridge> bridge_ = std::make_shared<FakeJavaBridge>();
  DeviceInfoEngineAndroid android_{bridge_, {"Kavrik Plus", "2.0"}};
};

TEST_F(DeviceAndroidProviderTest, ValuesComeFromTheHelperMethods) {
  Answer("CarrierName", FakeJavaBridge::String("Telco"));
  Answer("ScreenWidth", FakeJavaBridge::Double(1080));
  Answer("DeviceMemoryMB", FakeJavaBridge::Double(3712.5));
  Answer("AreNotificationsDisplayed", FakeJavaBridge::Bool(true));
  Answer("ChargingMode", FakeJavaBridge::Bool(false));
  Answer("IsPowerSaveMode", FakeJavaBridge::Bool(true));
  Answer("ThermalState", FakeJavaBridge::Double(2));
  Answer("MainDisplaySize", FakeJavaBridge::String(R"({"Width":1080,"Height":2400})"));
  Answer("MainDisplayNotchFrame", FakeJavaBridge::String(R"({"X":500,"Y":0,"Width":80,"Height":60.5})"));
  Answer("AudioDeviceNames", FakeJavaBridge::String(R"(["Speaker","Headset"])"));
  // One size is a JSON number and the other a JSON string, and both must come out as text. The
  // trailing 7 is not an object and is dropped, so one storage entry remains.
  Answer("GetDeviceStorageInfos",
         FakeJavaBridge::String(
             R"([{"TotalSizeInBytes":128000000000,"FreeSizeInBytes":"4096","IsExternal":true},7])"));
  EXPECT_EQ(android_.CarrierName(), "Telco");
  EXPECT_EQ(android_.ScreenWidth(), 1080);
  EXPECT_EQ(android_.DeviceMemoryMB(), 3712.5);
  EXPECT_EQ(android_.AreNotificationsDisplayed(), TriState::True);
  EXPECT_EQ(android_.DeviceBatteryChargingStatus(), BatteryChargingStatus::Discharging);
  EXPECT_EQ(android_.DevicePowerMode(), PowerMode::PowerSaver);
  EXPECT_EQ(android_.ThermalState(), ThermalState::AndroidModerate);
  EXPECT_EQ(android_.MainDisplaySize(), (Size{1080, 2400}));
  EXPECT_EQ(android_.MainDisplayNotchFrame(), (Rect{500, 0, 80, 60.5f}));
  EXPECT_THAT(android_.AudioDevices(), ElementsAre("Speaker", "Headset"));
  EXPECT_THAT(android_.DeviceStorageInfos(), ElementsAre(DeviceStorageInfo{"4096", "128000000000", true}));
  EXPECT_THAT(bridge_->calls, Contains("com.varlo.core.platform.DeviceInfo.Varlo_Core_Platform_CarrierName"));
}

// A failed Java call never reaches the caller as an exception. Text falls back to an empty
// optional and a number to 0.0, with one error logged for each.
TEST_F(DeviceAndroidProviderTest, AJavaExceptionIsLoggedAndGivesTheDefault) {
  Answer("CarrierName", FakeJavaBridge::Failure("java.lang.SecurityException: no permission"));
  Answer("DeviceMemoryMB", FakeJavaBridge::Failure("boom"));
  EXPECT_EQ(android_.CarrierName(), std::nullopt);
  EXPECT_EQ(android_.DeviceMemoryMB(), 0.0);
  EXPECT_THAT(
      Messages(logging::LogLevel::Error),
      ElementsAre("Exception in Java method Varlo_Core_Platform_CarrierName\njava.lang.SecurityException: no "
                  "permission",
                  "Exception in Java method Varlo_Core_Platform_DeviceMemoryMB\nboom"));
  // Behind the decorator the caller sees the fallback.
  DeviceInfoCacheDecorator device(std::make_shared<DeviceInfoEngineAndroid>(bridge_));
  EXPECT_EQ(device.CarrierName(), "Unknown");
}

// The manufacturer is matched without regard to case and also within a longer name, as
// "AMAZON.com" shows. For Amazon the client id is 24, tablet or not; for the others a tablet gives
// 13 and a phone 3.
TEST_F(DeviceAndroidProviderTest, PlatformAndClientIdFollowManufacturerAndFormFactor) {
  struct Case {
    const char* manufacturer;
    bool tablet;
    Platform platform;
    int clientId;
  };
  const Case cases[] = {
      {"Amazon", false, Platform::Amazon, 24},
      {"AMAZON.com", true, Platform::Amazon, 24},
      {"samsung", true, Platform::Android, 13},
      {"Google", false, Platform::Android, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manufacturer);
    Answer("Manufacturer", FakeJavaBridge::String(c.manufacturer));
    Answer("IsTablet", FakeJavaBridge::Bool(c.tablet));
    EXPECT_EQ(android_.Platform(), c.platform);
    EXPECT_EQ(android_.GetClientId(), c.clientId);
  }
}

// The text after "Android OS " is parsed: "12" gets a minor part of 0, and the comma in "8,1"
// counts as a dot. "13 / API-33" cannot be parsed and gives no version. The single error expected
// at the end also shows that the other three log nothing.
TEST_F(DeviceAndroidProviderTest, OperatingSystemVersions) {
  struct Case {
    const char* text;
    OptionalVersion version;
  };
  const Case cases[] = {
      {"Android OS 12", Version(12, 0)},
      {"Android OS 8,1", Version(8, 1)},
      {"Android OS 10.0.1", Version(10, 0, 1)},
      {"Android OS 13 / API-33", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Answer("OperatingSystem", FakeJavaBridge::String(c.text));
    EXPECT_EQ(android_.OperatingSystemVersion(), c.version);
  }
  EXPECT_THAT(Messages(logging::LogLevel::Error),
              ElementsAre("Failed to parse Android version: 13 / API-33"));
}

// The Java files directory is used only if a probe file can be written there. A null path, a
// folder that does not exist and a failing bridge each lead to the engine's own path, and each has
// its own message.
TEST_F(DeviceAndroidProviderTest, PersistentDataPathPrefersAWritableFilesDirectory) {
  testing::TempFolder files;
  const std::string engine = engineData_.Path().string();
  struct Case {
    const char* name;
    std::optional<std::string> filesDir;
    bool fails;
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"writable", files.Path().string(), false, files.Path().string(),
       "Using the internal file directory for DeviceInfo.PersistentDataPath: " + files.Path().string()},
      {"null", std::nullopt, false, engine,
       "getFilesDir().getAbsolutePath() return null or empty.  Using Application.persistentDataPath: " +
           engine},
      {"not writable", files / "missing", false, engine,
       "Error while attempting to write to internal files directory.  Defaulting to "
       "Application.persistentDataPath: " +
           engine},
      {"bridge fails", std::nullopt, true, engine,
       "Exception while getting the Android file directory.  Defaulting to Application.persistentDataPath: " +
           engine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, because exactly one message is expected per call.
    capture_->Clear();
    bridge_->filesDir = c.filesDir;
    bridge_->filesDirFails = c.fails;
    EXPECT_EQ(android_.PersistentDataPath(), c.path);
    EXPECT_THAT(capture_->Messages(), ElementsAre(c.message));
  }
  EXPECT_TRUE(std::filesystem::is_empty(files.Path()));  // the probe file is gone
}

// Initialize only sends the request; the identifier comes later through the callback. Until then
// tracking is Unknown, not False.
TEST_F(DeviceAndroidProviderTest, AdvertisingIdentifierArrivesAfterInitialize) {
  EXPECT_EQ(android_.GoogleAdvertisingId(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(android_.IsAdTrackingEnabled(), TriState::Unknown);
  android_.Initialize();
  EXPECT_THAT(bridge_->calls, ElementsAre("com.varlo.android.AdvertisingIdFetcher.requestAdvertisingId"));
  // ASSERT ends the test here, since the next line dereferences the callback.
  ASSERT_NE(bridge_->advertisingCallback, nullptr);
  // The flag has the opposite sense of IsAdTrackingEnabled: passing true makes that answer
  // TriState::False.
  bridge_->advertisingCallback->OnAdvertisingIdReceived("38400000-8cf0-11bd-b23e-10b96e40000d", true);
  EXPECT_EQ(android_.GoogleAdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
  EXPECT_EQ(android_.IsAdTrackingEnabled(), TriState::False);
  EXPECT_THAT(
      capture_->Messages(),
      Contains("DeviceInfoEngineAndroid AdvertisingID: 38400000-8cf0-11bd-b23e-10b96e40000d; LAT: True"));
}

// The three calls cover an id that is present, one that is missing and Play Services being
// unavailable. The last two both answer "Unknown", so only the log tells them apart, and the
// successful call logs nothing.
TEST_F(DeviceAndroidProviderTest, AppSetIdNeedsPlayServices) {
  bridge_->appSetId = "app-set-1";
  EXPECT_EQ(android_.GoogleAppSetId(), "app-set-1");
  bridge_->appSetId.reset();
  EXPECT_EQ(android_.GoogleAppSetId(), "Unknown");
  bridge_->playServicesAvailable = false;
  EXPECT_EQ(android_.GoogleAppSetId(), "Unknown");
  EXPECT_THAT(capture_->Messages(),
              ElementsAre("Exception while getting the App Set Id. Defaulting to UnknownValue",
                          "GoogleAppSetId called while Google Play Services are not available."));
}

}  // namespace
}  // namespace kavrik::core
