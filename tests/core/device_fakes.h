// Test support for device information: a scriptable provider and a fake Java bridge.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/device/android_java_bridge.h"
#include "core/device/device_info_default.h"

namespace kavrik::core::testing {

// Answers like DeviceInfoDefault, except where a test sets an answer; counts the questions.
class ScriptedProvider : public DeviceInfoDefault {
 public:
  // The string is the key under which Ask counts the question, and a test must pass the same
  // spelling to Calls; a misspelt name reads as 0 rather than failing.
  DeviceText CarrierName() override { return Ask("CarrierName", carrierName); }
  DeviceText ConnectionType() override { return Ask("ConnectionType", connectionType); }
  DeviceText Manufacturer() override { return Ask("Manufacturer", manufacturer); }
  core::FormFactor FormFactor() override { return Ask("FormFactor", formFactor); }
  int CPUMaxClockSpeedInMhz() override { return Ask("CPUMaxClockSpeedInMhz", clockSpeed); }
  int ScreenWidth() override { return Ask("ScreenWidth", screenWidth); }
  double ScreenDpi() override { return Ask("ScreenDpi", screenDpi); }
  // Ask runs before the throw, so a question that fails is counted too; its 0 is a dummy answer
  // that is dropped.
  DeviceText DeviceModel() override {
    Ask("DeviceModel", 0);
    throw std::runtime_error("model unavailable");
  }
  // This answer bypasses Ask, so Calls("CPULoadPercentage") stays 0. The caller gets a copy of the
  // task, so a test has to set cpuLoad before it asks.
  platform::Task<double> CPULoadPercentage() override { return cpuLoad; }

  // Looks up with find, as operator[] would insert an entry and could not be used in a const
  // method. A name that was never asked gives 0.
  int Calls(const std::string& name) const {
    const auto found = calls_.find(name);
    return found == calls_.end() ? 0 : found->second;
  }

  // A test sets std::nullopt here to play a null answer, which the decorator reports differently
  // from an empty string.
  DeviceText carrierName;
  DeviceText connectionType = std::string("wifi");
  DeviceText manufacturer = std::string("Acme");
  core::FormFactor formFactor = core::FormFactor::Phone;
  int clockSpeed = 2000;
  int screenWidth = 1080;
  double screenDpi = 420.5;
  platform::Task<double> cpuLoad = platform::Task<double>::FromResult(12.5);

 private:
  // Returns a copy of the field as it is now, so a test can change the field between two questions
  // and tell a fresh answer from a kept one.
  template <typename T>
  T Ask(const std::string& name, const T& answer) {
    ++calls_[name];
    return answer;
  }
  std::map<std::string, int> calls_;
};

// A Java object reduced to a map of named fields, fixed at construction. A read must name an
// existing field and ask for the type stored in it: a wrong type throws std::bad_variant_access,
// without conversion.
class FakeJavaObject final : public IAndroidJavaObject {
 public:
  using Field = std::variant<bool, double, std::optional<std::string>>;

  explicit FakeJavaObject(std::map<std::string, Field> fields) : fields_(std::move(fields)) {}

  bool GetBoolField(std::string_view field) override { return std::get<bool>(Find(field)); }
  double GetDoubleField(std::string_view field) override { return std::get<double>(Find(field)); }
  // Nullopt means that the field exists and holds null; a field that does not exist throws from
  // Find instead.
  std::optional<std::string> GetStringField(std::string_view field) override {
    return std::get<std::optional<std::string>>(Find(field));
  }

 private:
  const Field& Find(std::string_view field) const {
    const auto found = fields_.find(std::string(field));
    if (found == fields_.end()) throw std::runtime_error("NoSuchFieldError: " + std::string(field));
    return found->second;
  }
  std::map<std::string, Field> fields_;
};

// A test fills the public fields with answers before the code under test runs and reads the
// recorded calls afterwards.
class FakeJavaBridge final : public IAndroidJavaBridge {
 public:
  static std::shared_ptr<FakeJavaObject> Bool(bool value) { return Result("boolResult", value); }
  static std::shared_ptr<FakeJavaObject> Double(double value) { return Result("doubleResult", value); }
  static std::shared_ptr<FakeJavaObject> String(std::optional<std::string> value) {
    return Result("stringResult", std::move(value));
  }
  // Holds no result field at all, so code that reads one before looking at exceptionString gets a
  // NoSuchFieldError.
  static std::shared_ptr<FakeJavaObject> Failure(std::string text) {
    return std::make_shared<FakeJavaObject>(std::map<std::string, FakeJavaObject::Field>{
        {"exceptionString", std::optional<std::string>(std::move(text))}});
  }

  std::shared_ptr<IAndroidJavaObject> CallStaticWithActivity(std::string_view className,
                                                             std::string_view method) override {
    // Recorded before the lookup, so a call that then throws for want of a result still shows in
    // calls.
    calls.push_back(std::string(className) + "." + std::string(method));
    // Only the method name selects the answer: two classes with a method of the same name share
    // one entry.
    const auto found = results.find(std::string(method));
    if (found == results.end()) throw std::runtime_error("NoSuchMethodError: " + std::string(method));
    return found->second;
  }
  std::optional<std::string> FilesDirAbsolutePath() override {
    if (filesDirFails) throw std::runtime_error("no activity");
    return filesDir;
  }
  void RequestAdvertisingId(std::string_view className, std::string_view method,
                            std::shared_ptr<AdvertisingIdPluginCallback> callback) override {
    calls.push_back(std::string(className) + "." + std::string(method));
    // Kept and not invoked, so the test decides when and how the request is answered. A second
    // request replaces the callback of the first.
    advertisingCallback = std::move(callback);
  }
  bool IsGooglePlayServicesAvailable() override { return playServicesAvailable; }
  std::string GetAppSetId() override {
    // Unset by default, so the call fails unless a test supplies an id.
    if (!appSetId) throw std::runtime_error("app set id unavailable");
    return *appSetId;
  }

  std::map<std::string, std::shared_ptr<IAndroidJavaObject>> results;
  std::vector<std::string> calls;
  std::optional<std::string> filesDir;
  bool filesDirFails = false;
  std::shared_ptr<AdvertisingIdPluginCallback> advertisingCallback;
  bool playServicesAvailable = true;
  std::optional<std::string> appSetId;

 private:
  // Bool(true), for example, gives the fields boolResult = true and exceptionString = "". The
  // empty text is there so that a caller checking for an exception finds the field.
  static std::shared_ptr<FakeJavaObject> Result(const std::string& field, FakeJavaObject::Field value) {
    return std::make_shared<FakeJavaObject>(std::map<std::string, FakeJavaObject::Field>{
        {field, std::move(value)}, {"exceptionString", std::optional<std::string>(std::string())}});
  }
};

}  // namespace kavrik::core::testing
