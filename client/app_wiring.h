// The composition root's shell unit: the one-time registrations start-up owns (sorting layers, the
// canvas template, package modules, storage profiler, the desktop device, the plugin bridge, the
// button click sound, the controllers' services), the crash reporter of the run and the scene's
// audio service template.
//
// Main thread, before the first scene starts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/controllers/controller_services.h"
#include "app/reporting/crash_reporter.h"
#include "platform/assets/prefab.h"

namespace kavrik::client {

inline constexpr std::string_view kProductName = "KavrikPlus";

// The project's sorting layers above "Default", in drawing order: the table, the jackpot winner's
// seats, the screens, the tutorial over them, the two bonus wheels and the transition covering all.
inline constexpr const char* kSortingLayers[] = {"Game",     "Jackpot",    "UI",        "Tutorial",
                                                 "FreeSpin", "DailyBonus", "Transition"};

// Adds the project's sorting layers (again: an existing name keeps its place).
void RegisterSortingLayers();

// The controllers handler's view of the game service: its disconnected event, logout and clear.
class GameConnection final : public app::controllers::IGameConnection {
 public:
  core::Event<>& OnDisconnected() override;
  void Logout() override;
  void Clear() override;
};

// The controllers' translations: the localization tables of the run.
class Localizer final : public app::controllers::ILocalizer {
 public:
  std::string Localized(const std::string& term) override;
};

void RegisterStartUpTypes(const std::shared_ptr<app::reporting::ICrashReporter>& reporter);

// The crash reporter writing its reports under `dataDirectory`.
std::shared_ptr<app::reporting::ICrashReporter> MakeCrashReporter(const std::filesystem::path& dataDirectory);

// The mixer with the music and effect groups and the audio service over it. This build ships no
// sound clips, so its catalogue is empty.
platform::Prefab AudioServiceTemplate();

// The scene's event system, which turns the player's touches into button clicks: added once, to a
// scene that has none, and kept over scene changes while playing.
void EnsureEventSystem();
// The first scene's main camera and screen handler, made when missing: from the start every canvas
// and the table lay themselves out on the screen through them, and a change of the screen reaches
// every open screen.
void EnsureScreenHandler();

}  // namespace kavrik::client
