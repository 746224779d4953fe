// SystemInfo: the engine's own description of the machine it runs on, as far as the headless
// engine knows it: the device model, which on Linux is the firmware's product name
// (/sys/class/dmi/id/product_name, read once; empty where there is none). Tests replace the
// text with SetDeviceModel and give the machine's back with nullopt.
//
// Any thread.
#pragma once

#include <optional>
#include <string>

namespace kavrik::platform {

class SystemInfo {
 public:
  static std::string DeviceModel();
  static void SetDeviceModel(std::optional<std::string> model);
};

}  // namespace kavrik::platform
