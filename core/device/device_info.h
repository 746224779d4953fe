// DeviceInfo: the process-wide facade of device information — the one place services, tracking,
// logging and crash reports read device facts from.
//
// Instance() is the provider behind it, built on first use as DeviceInfoBuilder().BuildCaching()
// (the platform provider found by name, or the defaults, behind the caching decorator).
// InitializeWithCustomImplementation replaces it (a null one is refused by the precondition
// "newValue" and changes nothing); Reset drops it so the next use builds it again. The static
// facts (KAVRIK_DEVICE_INFO_FACADE in device_information.h) forward to Instance().
// CacheScreenWidth/Height/DPI read the screen through the decorator so that it keeps the value.
// ClearCache and InitCachedValues do nothing; OverrideIsTablet is always false and setting it
// does nothing. MarkAuthoritativeThread marks the calling thread (IsAuthoritativeThread) as the
// one allowed to query engine values.
//
// Thread-safe: the instance is swapped under a lock; the marks are per thread. Replacing and
// resetting are meant for start-up and tests.
#pragma once

#include <memory>

#include "core/device/device_info_base.h"
#include "core/device/device_information.h"

namespace kavrik::core {

class DeviceInfo {
 public:
  static std::shared_ptr<DeviceInfoBase> Instance();
  static void InitializeWithCustomImplementation(std::shared_ptr<DeviceInfoBase> newValue);
  static void Reset();

  static void ClearCache() {}
  static void InitCachedValues() {}
  static bool OverrideIsTablet() { return false; }
  static void SetOverrideIsTablet(bool /*value*/) {}

  static void MarkAuthoritativeThread();
  static bool IsAuthoritativeThread();

  static int CacheScreenHeight();
  static int CacheScreenWidth();
  static double CacheScreenDPI();

#define KAVRIK_DEVICE_INFO_STATIC(ReturnType, Name) \
  static ReturnType Name() { return DeviceInformation::Get().Name(); }
  KAVRIK_DEVICE_INFO_FACADE(KAVRIK_DEVICE_INFO_STATIC)
#undef KAVRIK_DEVICE_INFO_STATIC
};

}  // namespace kavrik::core
