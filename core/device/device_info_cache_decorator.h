// DeviceInfoCacheDecorator: sits between callers and a provider so that callers never see a
// failure: it caches the values that cannot change during a run, validates every answer, logs,
// and substitutes safe fallbacks.
//
// For each operation (rules per row of device_info_operations.h):
// - a Cached value already kept is returned at once;
// - otherwise the provider is asked inside a guard. An answer that fails its check is logged at
//   Error ("<Provider>.<Operation> returned null." / "returned null or empty value." / "returned
//   negative value." / "returned no value.") and replaced by the fallback, and is not cached, so
//   the next call asks again. A provider that throws is logged at Error with the exception
//   ("<Provider>.<Operation> failed.") and gives the fallback.
// - a good answer is logged at Trace: "<Provider>.<Operation> <value> cached." when it is kept,
//   "<Provider>.<Operation> returned <value>." otherwise.
// ScreenWidth, ScreenHeight and ScreenDpi are kept only once read through CacheScreenWidth,
// CacheScreenHeight and CacheScreenDPI. CPULoadPercentage logs its answer when it comes ("...
// returned {1}." or "... failed.", then 0). <Provider> is the provider's short type name.
//
// Thread-safe: the cache has its own lock, held only around reading and storing a slot; the
// provider is asked outside it (two threads may both ask it once).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/device_info_base.h"

namespace kavrik::core {

class DeviceInfoCacheDecorator final : public DeviceInfoBase {
 public:
  explicit DeviceInfoCacheDecorator(std::shared_ptr<DeviceInfoBase> provider);

#define KAVRIK_DEVICE_INFO_DECLARE(Type, Name, Check, Caching) Type Name() override;
  KAVRIK_DEVICE_INFO_OPERATIONS(KAVRIK_DEVICE_INFO_DECLARE)
#undef KAVRIK_DEVICE_INFO_DECLARE

  platform::Task<double> CPULoadPercentage() override;
  void Initialize() override;

  int CacheScreenWidth();
  int CacheScreenHeight();
  double CacheScreenDPI();

  const std::shared_ptr<DeviceInfoBase>& Provider() const { return provider_; }

 private:
  enum class Caching { Cached, Live, Screen };

  struct Cache {
#define KAVRIK_DEVICE_INFO_SLOT(Type, Name, Check, Caching) std::optional<Type> Name;
    KAVRIK_DEVICE_INFO_OPERATIONS(KAVRIK_DEVICE_INFO_SLOT)
#undef KAVRIK_DEVICE_INFO_SLOT
  };

  template <typename T, typename Ask>
  T Read(std::string_view name, DeviceValueCheck check, Caching caching, std::optional<T>& slot,
         const Ask& ask);
  template <typename T, typename Ask>
  T AskProvider(std::string_view name, DeviceValueCheck check, std::optional<T>* slot, const Ask& ask);

  std::shared_ptr<DeviceInfoBase> provider_;
  std::string providerName_;
  std::mutex mutex_;  // guards cache_
  Cache cache_;
};

}  // namespace kavrik::core
