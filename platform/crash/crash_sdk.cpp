#include "platform/crash/crash_sdk.h"

namespace kavrik::platform {

std::string_view ToString(BreadcrumbType type) {
  switch (type) {
    case BreadcrumbType::Navigation: return "navigation";
    case BreadcrumbType::Request: return "request";
    case BreadcrumbType::Process: return "process";
    case BreadcrumbType::Log: return "log";
    case BreadcrumbType::User: return "user";
    case BreadcrumbType::State: return "state";
    case BreadcrumbType::Error: return "error";
    case BreadcrumbType::Manual: return "manual";
  }
  return "manual";
}

std::string_view ToString(CrashSeverity severity) {
  switch (severity) {
    case CrashSeverity::Error: return "error";
    case CrashSeverity::Warning: return "warning";
    case CrashSeverity::Info: return "info";
  }
  return "error";
}

}  // namespace kavrik::platform
