/*
 * Reports the firmware's product name as the device model unless a replacement is set, with a
 * mutex guarding the replacement.
 */
#include "platform/engine/system_info.h"

#include <fstream>
#include <mutex>

namespace kavrik::platform {

namespace {

std::mutex& Guard() {
  static std::mutex mutex;
  return mutex;
}

std::optional<std::string>& Replacement() {
  static std::optional<std::string> model;
  return model;
}

std::string MachineModel() {
  std::ifstream file("/sys/class/dmi/id/product_name");
  std::string line;
  // A file that is absent or unreadable yields an empty model, not an error.
  if (!file || !std::getline(file, line)) return std::string();
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
  return line;
}

}  // namespace

std::string SystemInfo::DeviceModel() {
  // Initialised on the first call, before the lock is taken, so the file read never holds up
  // SetDeviceModel.
  static const std::string machine = MachineModel();
  std::lock_guard lock(Guard());
  return Replacement().value_or(machine);
}

void SystemInfo::SetDeviceModel(std::optional<std::string> model) {
  std::lock_guard lock(Guard());
  Replacement() = std::move(model);
}

}  // namespace kavrik::platform
