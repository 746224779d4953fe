// The composition root's shell unit: the one-time registrations start-up owns (package modules,
// storage profiler, the desktop device, the plugin bridge, the button click sound, the controllers'
// services), the crash reporter of the run and the scene's audio service template.
//
// Main thread, before the first scene starts.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/reporting/crash_reporter.h"
#include "platform/assets/prefab.h"

namespace kavrik::client {

inline constexpr std::string_view kProductName = "KavrikPlus";

void RegisterStartUpTypes(const std::shared_ptr<app::reporting::ICrashReporter>& reporter);

// The crash reporter writing its reports under `dataDirectory`.
std::shared_ptr<app::reporting::ICrashReporter> MakeCrashReporter(const std::filesystem::path& dataDirectory);

// The mixer with the music and effect groups and the audio service over it. This build ships no
// sound clips, so its catalogue is empty.
platform::Prefab AudioServiceTemplate();

}  // namespace kavrik::client
