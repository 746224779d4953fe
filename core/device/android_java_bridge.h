// The seam to the Java side of an Android build: the maker's helper classes and Google Play
// services, as the Android device-information provider uses them. A build for Android implements
// it over JNI; tests give a fake.
//
// IAndroidJavaObject: a Java object whose fields are read by name (a missing field or a field of
// another type throws).
// IAndroidJavaBridge:
// - CallStaticWithActivity(className, method): calls the static method with the app's current
//   activity as its one argument and returns the result object (for the device helper: fields
//   "boolResult", "doubleResult", "stringResult" and "exceptionString");
// - FilesDirAbsolutePath: the activity's getFilesDir().getAbsolutePath(), nullopt for null;
// - RequestAdvertisingId(className, method, callback): calls the static method with the activity
//   and a Java proxy of callback->InterfaceName() that forwards to callback; the callback may run
//   later, on any thread, or never;
// - IsGooglePlayServicesAvailable: GoogleApiAvailability.isGooglePlayServicesAvailable(activity)
//   is SUCCESS;
// - GetAppSetId: AppSet.getClient(activity).getAppSetIdInfo(), awaited, then getId().
// Any call may throw for a Java exception. Thread-safe: JNI attaches the calling thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kavrik::core {

class IAndroidJavaObject {
 public:
  virtual ~IAndroidJavaObject() = default;
  virtual bool GetBoolField(std::string_view field) = 0;
  virtual double GetDoubleField(std::string_view field) = 0;
  virtual std::optional<std::string> GetStringField(std::string_view field) = 0;
};

// The Java callback "com.varlo.android.AdvertisingIdCallback": receives the advertising
// identifier and whether the user limits ad tracking.
class AdvertisingIdPluginCallback {
 public:
  static constexpr std::string_view InterfaceName = "com.varlo.android.AdvertisingIdCallback";

  using Receiver = std::function<void(const std::string& advertisingId, bool limitAdTracking)>;
  explicit AdvertisingIdPluginCallback(Receiver receiver) : receiver_(std::move(receiver)) {}

  void OnAdvertisingIdReceived(const std::string& advertisingId, bool limitAdTracking) const {
    if (receiver_) receiver_(advertisingId, limitAdTracking);
  }

 private:
  Receiver receiver_;
};

class IAndroidJavaBridge {
 public:
  virtual ~IAndroidJavaBridge() = default;
  virtual std::shared_ptr<IAndroidJavaObject> CallStaticWithActivity(std::string_view className,
                                                                     std::string_view method) = 0;
  virtual std::optional<std::string> FilesDirAbsolutePath() = 0;
  virtual void RequestAdvertisingId(std::string_view className, std::string_view method,
                                    std::shared_ptr<AdvertisingIdPluginCallback> callback) = 0;
  virtual bool IsGooglePlayServicesAvailable() = 0;
  virtual std::string GetAppSetId() = 0;
};

}  // namespace kavrik::core
