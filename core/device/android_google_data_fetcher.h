// AndroidGoogleDataFetcher: asks Google Play services, through the maker's Android class
// "com.varlo.android.AdvertisingIdFetcher" (method "requestAdvertisingId"), for the advertising
// identifier and the limit-ad-tracking flag; the answer arrives later through an
// AdvertisingIdPluginCallback. Stateless; the receiver may run on any thread.
#pragma once

#include <memory>
#include <string_view>

#include "core/device/android_java_bridge.h"

namespace kavrik::core {

class AndroidGoogleDataFetcher {
 public:
  static constexpr std::string_view FetcherClassName = "com.varlo.android.AdvertisingIdFetcher";
  static constexpr std::string_view RequestMethodName = "requestAdvertisingId";

  static void FetchAdvertisingId(IAndroidJavaBridge& bridge, AdvertisingIdPluginCallback::Receiver receiver) {
    bridge.RequestAdvertisingId(FetcherClassName, RequestMethodName,
                                std::make_shared<AdvertisingIdPluginCallback>(std::move(receiver)));
  }
};

}  // namespace kavrik::core
