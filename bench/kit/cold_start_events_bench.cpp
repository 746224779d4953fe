// The cold-start description: the 28 events a cold start sends, built from the device facts as
// typed schemas and serialised by the track event builder, against nlohmann::json (only here, as
// a yardstick) building the same 28 objects from the same facts and dumping them. Items are
// events, so the time per item is the time per event.
#include <benchmark/benchmark.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/device/device_info_default.h"
#include "core/text/string_util.h"
#include "core/util/time_util.h"
#include "kit/track/cold_start_events.h"

namespace {

using kavrik::core::DeviceInfoDefault;
using kavrik::core::DeviceText;
using kavrik::kit::track::ColdStartFacts;
using kavrik::kit::track::VTrackEvent;

// Both benchmarks multiply their iterations by this to report items, and both compare the number
// of events they really produced with it. An event added to or dropped from the cold start needs a
// new figure here and a matching change in NlohmannColdStart.
constexpr int kEventsPerColdStart = 28;

// A device that fills every row once: one RAM module, one controller and one storage.
class BenchDevice final : public DeviceInfoDefault {
 public:
  // Facts not overridden in this class, such as the carrier, CPU, GPU and audio ones, come from
  // DeviceInfoDefault. NlohmannColdStart dereferences the optional ones unchecked, so each text it
  // reads must hold a value.
  DeviceText DeviceUniqueIdentifier() override { return std::string("device-7f3a-unique"); }
  DeviceText GoogleAdvertisingId() override { return std::string("gaid-19c2-advertising"); }
  DeviceText OperatingSystem() override { return std::string("Android OS 14"); }
  kavrik::core::OptionalVersion OperatingSystemVersion() override { return kavrik::core::Version(14, 0); }
  kavrik::core::Platform Platform() override { return kavrik::core::Platform::Android; }
  DeviceText Manufacturer() override { return std::string("ACME"); }
  DeviceText DeviceModel() override { return std::string("Pixel 8"); }
  DeviceText TimeZone() override { return std::string("Europe/Paris"); }
  double DeviceMemoryMB() override { return 3072.5; }
  kavrik::core::Size MainDisplaySize() override { return {1080, 1920}; }
  kavrik::core::Size VirtualScreenSize() override { return {1080, 1920}; }
  kavrik::core::Size MainDisplayPhysicalSize() override { return {3, 4}; }
  // The fraction is there to be cut off: the nlohmann side casts to int, so 420.9 is written as
  // "420".
  double MainDisplayDpi() override { return 420.9; }
  // NlohmannColdStart reads element 0 without a size check and writes "ddr4" and a value of 1 as
  // literals, so a change of memory type or module count here has to be repeated there.
  kavrik::core::PhysicalMemoryInfoList PhysicalMemoryInfos() override {
    return {{"Samsung", kavrik::core::MemoryType::DDR4, "M1", 8, 3200}};
  }
  // The list must not be empty, and the Touch type is mirrored by a literal "touch" in
  // NlohmannColdStart.
  kavrik::core::DeviceControllerInfoList DeviceControllerInfos() override {
    return {{kavrik::core::DeviceControllerType::Touch, "screen", "engine-inputsystem"}};
  }
  kavrik::core::DeviceStorageInfoList DeviceStorageInfos() override { return {{"10", "64", false}}; }
};

// The one set of inputs for both benchmarks, which keeps their work comparable. The action and the
// app id must stay set, because NlohmannColdStart dereferences both.
ColdStartFacts Facts() {
  ColdStartFacts facts;
  facts.previousColdAppLoadId = 7;
  facts.serverLoadId = 6;
  facts.action = "CurrentAppLoadId";
  facts.coldStartCounter = 3;
  facts.appVersion = "2.1.0";
  facts.varloAppId = "app-1";
  return facts;
}

void BM_ColdStartSchemas(benchmark::State& state) {
  BenchDevice device;
  const ColdStartFacts facts = Facts();
  std::size_t bytes = 0;
  int events = 0;
  for (auto _ : state) {
    // Reset on each pass, so the check after the loop sees the count of the last cold start alone,
    // while bytes keeps growing over the whole run.
    events = 0;
    // Each schema is turned into a track event and serialised inside the callback, so description,
    // conversion and serialisation are all timed.
    kavrik::kit::track::DescribeColdStart(facts, device, [&](const VTrackEvent& schema) {
      const auto event = schema.ToTrackEvent();
      bytes += event->SerializeData().size();
      ++events;
    });
  }
  // With another count the time per item would be divided by the wrong number of events, so the
  // run is reported as an error instead.
  if (events != kEventsPerColdStart) state.SkipWithError("the device does not fill every row");
  // Using the total length keeps the serialisation from being discarded as dead work.
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kEventsPerColdStart);
}
BENCHMARK(BM_ColdStartSchemas);

using nlohmann::json;

std::string Lower(std::string text) { return kavrik::core::StringUtil::ToLowerInvariant(text); }

// The common start of the counter events. A brace list of pairs that each begin with a string
// becomes a JSON object in nlohmann::json, not an array. The timestamp is read anew for each
// event, so that clock read is part of the measured cost.
json Count(const char* counter) {
  return json{{"clientDeviceTs", kavrik::core::TimeUtil::CurrentTimestamp()}, {"counter", counter}};
}

// The same objects, keys and values, built from the same facts with nlohmann::json.
std::vector<json> NlohmannColdStart(const ColdStartFacts& facts, BenchDevice& d) {
  std::vector<json> out;
  // Sized up front, so growing the vector does not add reallocations and moves to the yardstick's
  // time.
  out.reserve(kEventsPerColdStart);
  auto cold = Count("cold_app_load_id");
  cold["phylum"] = *facts.action;
  cold["value"] = facts.previousColdAppLoadId;
  out.push_back(std::move(cold));
  auto server = Count("server_load_id");
  server["value"] = facts.serverLoadId;
  out.push_back(std::move(server));
  auto package = Count("count.package_version");
  package["class"] = "cpp";
  package["family"] = "vdk";
  package["genus"] = "track";
  package["phylum"] = "8.0.1";
  out.push_back(std::move(package));
  // Builds and appends an event whose only field beyond the common two is the kingdom. It pushes
  // straight into out, so the place of the call decides the place of the event.
  auto text = [&](const char* counter, const std::string& kingdom) {
    auto event = Count(counter);
    event["kingdom"] = kingdom;
    out.push_back(std::move(event));
  };
  text("client_build_version", facts.appVersion);
  auto os = Count("client_os_version");
  os["kingdom"] = *d.OperatingSystem();
  os["phylum"] = Lower(d.OperatingSystemVersion()->ToString());
  out.push_back(std::move(os));
  text("client_platform", Lower(std::string(kavrik::core::ToString(d.Platform()))));
  text("device_id", *d.DeviceUniqueIdentifier());
  text("client_make", Lower(*d.Manufacturer()));
  text("client_model_version", *d.DeviceModel());
  text("client_network_carrier", *d.CarrierName());
  text("client_network_connection", *d.ConnectionType());
  auto counter = Count("cold_app_load_counter");
  counter["value"] = facts.coldStartCounter;
  out.push_back(std::move(counter));
  text("device_memory_capacity_bytes", kavrik::core::StringUtil::ToStringInvariant(d.DeviceMemoryMB()));
  text("time_zone", *d.TimeZone());
  auto locale = Count("locale");
  // A copy that can be edited in place: each '-' becomes '_', so a tag such as en-US is written
  // en_US.
  std::string lang = *d.PreferredLanguage();
  for (char& c : lang) c = c == '-' ? '_' : c;
  locale["kingdom"] = lang;
  locale["phylum"] = "device_platform_lang";
  out.push_back(std::move(locale));
  auto cpu = Count("device_cpu_profile");
  cpu["attribute"] = *d.CPUManufacturerName();
  cpu["class"] = std::to_string(d.CPUMaxClockSpeedInMhz());
  cpu["genus"] = *d.CPUProcessorName();
  cpu["kingdom"] = *d.CPUArchitectureName();
  cpu["value"] = d.CPUNumberOfLogicalCores();
  out.push_back(std::move(cpu));
  const auto modules = d.PhysicalMemoryInfos();
  auto ram = Count("device_ram_profile");
  ram["attribute"] = modules[0].RamManufacturerName;
  ram["class"] = std::to_string(modules[0].RamSize);
  ram["family"] = std::to_string(modules[0].RamSpeed);
  ram["genus"] = modules[0].RamName;
  ram["kingdom"] = "ddr4";
  ram["value"] = 1;
  out.push_back(std::move(ram));
  auto display = Count("device_display");
  const auto size = [](const kavrik::core::Size& s) {
    return kavrik::core::StringUtil::ToStringInvariant(s.Width) + "x" +
           kavrik::core::StringUtil::ToStringInvariant(s.Height);
  };
  // Physical width and height give the diagonal below: for 3 by 4 it is sqrt(9 + 16) = 5. The
  // casts to double come before the multiplications, so the products are floating point.
  const auto physical = d.MainDisplayPhysicalSize();
  display["attribute"] = std::to_string(d.DisplayCount());
  display["class"] = "no_notch";
  display["family"] = kavrik::core::StringUtil::ToStringInvariant(
      std::sqrt(double(physical.Width) * physical.Width + double(physical.Height) * physical.Height), "F1");
  display["genus"] = std::to_string(static_cast<int>(d.MainDisplayDpi()));
  display["kingdom"] = size(d.MainDisplaySize());
  display["phylum"] = size(d.VirtualScreenSize());
  display["value"] = static_cast<int>(d.MainDisplayRefreshRate());
  out.push_back(std::move(display));
  text("client_memory", kavrik::core::StringUtil::ToStringInvariant(d.RemainingMemoryMB()));
  text("client_model", *d.DeviceModel());
  auto gpu = Count("device_gpu_profile");
  gpu["attribute"] = *d.GPUManufacturer();
  gpu["class"] = "unknown";
  gpu["genus"] = *d.GPUName();
  gpu["kingdom"] = "unknown";
  gpu["value"] = d.GPUMemorySize();
  out.push_back(std::move(gpu));
  auto driver = Count("device_gpu_driver");
  driver["attribute"] = *d.GPUManufacturer();
  driver["genus"] = "";
  driver["kingdom"] = *d.GPUDriverVersion();
  out.push_back(std::move(driver));
  auto api = Count("device_graphics_api");
  api["attribute"] = *d.GraphicsApiName();
  api["genus"] = *d.GraphicsApiFeatureLevel();
  api["kingdom"] = *d.GraphicsApiVersion();
  out.push_back(std::move(api));
  const auto controllers = d.DeviceControllerInfos();
  auto controller = Count("device_controller");
  controller["attribute"] = "touch";
  controller["genus"] = controllers[0].DeviceControllerName;
  controller["phylum"] = controllers[0].ApiMethod;
  out.push_back(std::move(controller));
  auto audio = Count("device_audio");
  audio["class"] = std::to_string(d.AudioPrimaryOutputChannels());
  audio["genus"] = "";
  audio["kingdom"] = *d.AudioPrimaryOutputDevice();
  audio["phylum"] = *d.AudioPrimaryInputDevice();
  out.push_back(std::move(audio));
  const auto storages = d.DeviceStorageInfos();
  auto storage = Count("device_storage_profile");
  // The number of storages goes out as text, "1" for this device, while the fields below describe
  // only the first one, which must exist.
  storage["attribute"] = std::to_string(storages.size());
  storage["class"] = storages[0].TotalSizeInBytes;
  storage["kingdom"] = storages[0].IsExternalStorage ? "external" : "internal";
  storage["phylum"] = storages[0].RemainingSizeInBytes;
  storage["value"] = 1;
  out.push_back(std::move(storage));
  text("google_aid", *d.GoogleAdvertisingId());
  // The only event without a counter, so it does not start from Count. With the app id "app-1" the
  // channel is "app-1_appLoadId-metadata_internal".
  out.push_back(json{{"channel", *facts.varloAppId + "_appLoadId-metadata_internal"},
                     {"clientDeviceTs", kavrik::core::TimeUtil::CurrentTimestamp()}});
  return out;
}

void BM_ColdStartNlohmann(benchmark::State& state) {
  BenchDevice device;
  const ColdStartFacts facts = Facts();
  std::size_t bytes = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    // The objects live for one iteration, so the timing covers building them, dumping them and
    // freeing them again.
    const auto objects = NlohmannColdStart(facts, device);
    events = objects.size();
    for (const json& object : objects) bytes += object.dump().size();
  }
  // Guards the item count as in the schema benchmark: a row missing from or added to
  // NlohmannColdStart would skew the time per event.
  if (events != kEventsPerColdStart) state.SkipWithError("not every row was built");
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kEventsPerColdStart);
}
BENCHMARK(BM_ColdStartNlohmann);

}  // namespace
