// The value kinds of device information and the rules the caching decorator applies to them.
//
// A text value may be absent (DeviceText is nullopt: the platform's null). For every kind:
// - NotKnown: what a provider answers when it knows nothing (the defaults provider's answers):
//   "Unknown", 0, the enumeration's NoValue member (TriState Unknown), empty lists, empty
//   records, no version;
// - Fallback: what replaces a rejected or failed answer: "Unknown", 0, the enumeration's
//   Unknown member, empty lists and records, no version;
// - IsPresent: whether an answer may be cached: text and versions that are set, numbers above 0,
//   enumerations other than NoValue, any list or record;
// - Rejection: why an answer fails its check (DeviceValueCheck), as the end of the log line.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/device/device_enums.h"
#include "core/device/device_records.h"
#include "core/version.h"

namespace kavrik::core {

using DeviceText = std::optional<std::string>;
using DeviceTextList = std::vector<std::string>;
using OptionalVersion = std::optional<Version>;
using PhysicalMemoryInfoList = std::vector<PhysicalMemoryInfo>;
using DeviceStorageInfoList = std::vector<DeviceStorageInfo>;
using DeviceControllerInfoList = std::vector<DeviceControllerInfo>;

enum class DeviceValueCheck { None, NotNull, NotNullOrEmpty, NotNegative, HasValue };

template <typename T>
struct DeviceValue {
  static T NotKnown() {
    if constexpr (std::is_same_v<T, DeviceText>) {
      return std::string(DeviceInfoConstants::UnknownValue);
    } else if constexpr (std::is_same_v<T, TriState>) {
      return TriState::Unknown;
    } else if constexpr (std::is_enum_v<T>) {
      return T::NoValue;
    } else {
      return T{};
    }
  }

  static T Fallback() {
    if constexpr (std::is_same_v<T, DeviceText>) {
      return std::string(DeviceInfoConstants::UnknownValue);
    } else if constexpr (std::is_enum_v<T>) {
      return T::Unknown;
    } else {
      return T{};
    }
  }

  static bool IsPresent(const T& value) {
    if constexpr (std::is_same_v<T, DeviceText> || std::is_same_v<T, OptionalVersion>) {
      return value.has_value();
    } else if constexpr (std::is_arithmetic_v<T>) {
      return value > 0;
    } else if constexpr (std::is_enum_v<T> && !std::is_same_v<T, TriState>) {
      return value != T::NoValue;
    } else {
      return true;
    }
  }

  // The failed check's text ("returned null." ...), or nullopt when the value passes.
  static std::optional<std::string_view> Rejection(const T& value, DeviceValueCheck check) {
    switch (check) {
      case DeviceValueCheck::None: return std::nullopt;
      case DeviceValueCheck::NotNull:
        if constexpr (std::is_same_v<T, DeviceText> || std::is_same_v<T, OptionalVersion>) {
          if (!value) return "returned null.";
        }
        return std::nullopt;
      case DeviceValueCheck::NotNullOrEmpty:
        if constexpr (std::is_same_v<T, DeviceText>) {
          if (!value || value->empty()) return "returned null or empty value.";
        }
        return std::nullopt;
      case DeviceValueCheck::NotNegative:
        if constexpr (std::is_arithmetic_v<T>) {
          if (value < 0) return "returned negative value.";
        }
        return std::nullopt;
      case DeviceValueCheck::HasValue:
        if constexpr (std::is_enum_v<T> && !std::is_same_v<T, TriState>) {
          if (value == T::NoValue) return "returned no value.";
        }
        return std::nullopt;
    }
    return std::nullopt;
  }
};

}  // namespace kavrik::core
