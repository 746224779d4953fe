#include "core/device/device_info_cache_decorator.h"

#include <exception>
#include <typeinfo>

#include "core/container/service_type.h"
#include "core/logging/log.h"
#include "core/util/type_name.h"

namespace kavrik::core {

namespace {

using DecoratorLog = Log<DeviceInfoCacheDecorator>;

std::string ProviderName(const DeviceInfoBase* provider) {
  if (provider == nullptr) return "<null>";
  const DeviceInfoBase& instance = *provider;
  return std::string(ShortTypeName(DemangledName(typeid(instance))));
}

}  // namespace

DeviceInfoCacheDecorator::DeviceInfoCacheDecorator(std::shared_ptr<DeviceInfoBase> provider)
    : provider_(std::move(provider)), providerName_(ProviderName(provider_.get())) {}

template <typename T, typename Ask>
T DeviceInfoCacheDecorator::Read(std::string_view name, DeviceValueCheck check, Caching caching,
                                 std::optional<T>& slot, const Ask& ask) {
  if (caching != Caching::Live) {
    std::lock_guard lock(mutex_);
    if (slot) return *slot;
  }
  return AskProvider<T>(name, check, caching == Caching::Cached ? &slot : nullptr, ask);
}

template <typename T, typename Ask>
T DeviceInfoCacheDecorator::AskProvider(std::string_view name, DeviceValueCheck check, std::optional<T>* slot,
                                        const Ask& ask) {
  try {
    T value = ask();
    if (const auto rejection = DeviceValue<T>::Rejection(value, check)) {
      DecoratorLog::Error("{0}.{1} {2}", providerName_, name, *rejection);
      return DeviceValue<T>::Fallback();
    }
    if (slot != nullptr && DeviceValue<T>::IsPresent(value)) {
      {
        std::lock_guard lock(mutex_);
        *slot = value;
      }
      DecoratorLog::Trace("{0}.{1} {2} cached.", providerName_, name, value);
    } else {
      DecoratorLog::Trace("{0}.{1} returned {2}.", providerName_, name, value);
    }
    return value;
  } catch (...) {
    DecoratorLog::Error(std::current_exception(), "{0}.{1} failed.", providerName_, name);
    return DeviceValue<T>::Fallback();
  }
}

#define KAVRIK_DEVICE_INFO_DEFINE(Type, Name, Check, CachingKind)                        \
  Type DeviceInfoCacheDecorator::Name() {                                                \
    return Read<Type>(#Name, DeviceValueCheck::Check, Caching::CachingKind, cache_.Name, \
                      [this] { return provider_->Name(); });                             \
  }
KAVRIK_DEVICE_INFO_OPERATIONS(KAVRIK_DEVICE_INFO_DEFINE)
#undef KAVRIK_DEVICE_INFO_DEFINE

int DeviceInfoCacheDecorator::CacheScreenWidth() {
  return Read<int>("ScreenWidth", DeviceValueCheck::NotNegative, Caching::Cached, cache_.ScreenWidth,
                   [this] { return provider_->ScreenWidth(); });
}

int DeviceInfoCacheDecorator::CacheScreenHeight() {
  return Read<int>("ScreenHeight", DeviceValueCheck::NotNegative, Caching::Cached, cache_.ScreenHeight,
                   [this] { return provider_->ScreenHeight(); });
}

double DeviceInfoCacheDecorator::CacheScreenDPI() {
  return Read<double>("ScreenDpi", DeviceValueCheck::NotNegative, Caching::Cached, cache_.ScreenDpi,
                      [this] { return provider_->ScreenDpi(); });
}

platform::Task<double> DeviceInfoCacheDecorator::CPULoadPercentage() {
  try {
    return provider_->CPULoadPercentage().ContinueWith(
        [name = providerName_](const platform::Task<double>& load) {
          try {
            const double value = load.Result();
            DecoratorLog::Trace("{0}.CPULoadPercentage returned {1}.", name, value);
            return value;
          } catch (...) {
            DecoratorLog::Error(std::current_exception(), "{0}.CPULoadPercentage failed.", name);
            return 0.0;
          }
        });
  } catch (...) {
    DecoratorLog::Error(std::current_exception(), "{0}.CPULoadPercentage failed.", providerName_);
    return platform::Task<double>::FromResult(0.0);
  }
}

void DeviceInfoCacheDecorator::Initialize() {
  try {
    provider_->Initialize();
  } catch (...) {
    DecoratorLog::Error(std::current_exception(), "{0}.Initialize failed.", providerName_);
  }
}

}  // namespace kavrik::core
