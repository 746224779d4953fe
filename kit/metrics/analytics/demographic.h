// Demographic: what the player told about themself, reported once a week after authentication.
// Every property starts unset except Locale, which is the device's locale code unless given.
// A value; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/device/device_info_base.h"
#include "core/text/date_time.h"

namespace kavrik::kit::analytics {

class Demographic {
 public:
  // The locale is the process-wide device's.
  Demographic();
  // A null device leaves the locale unset.
  explicit Demographic(const std::shared_ptr<core::DeviceInfoBase>& device);
  explicit Demographic(std::string locale) : Locale(std::move(locale)) {}

  std::int32_t Age = 0;
  std::optional<std::string> FirstName;
  std::optional<std::string> LastName;
  std::optional<std::string> UserName;
  std::optional<std::string> Gender;
  std::optional<std::string> Email;
  std::optional<std::string> Locale;
  std::optional<std::string> Timezone;
  std::optional<std::int32_t> AgeMax;
  std::optional<std::int32_t> AgeMin;
  std::optional<core::DateTime> Birthdate;
  std::optional<std::string> City;
  std::optional<std::string> State;
  std::optional<std::string> Country;
  std::optional<std::string> Zipcode;
  std::optional<std::string> Ip;
  std::optional<std::string> IpCountry;
  std::optional<std::string> Phone;
  std::optional<std::string> PictureURL;
  std::optional<bool> EmailStatus;
  std::optional<std::string> Education;
};

}  // namespace kavrik::kit::analytics
