// The parts every benchmark over the kit's batched track service needs: a main-thread dispatcher,
// a services client over a web client that sends nothing, signed in as player 123, and the raw
// track service with its app-load ids, hooks and transparency provider. Built once per harness.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/device/device_info_default.h"
#include "core/storage/in_memory_preferences.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/util/time_util.h"
#include "kit/common/service_client.h"
#include "kit/track/batched_track_settings.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_hooks.h"
#include "kit/track/track_service_json.h"
#include "net/foundation/net_status.h"
#include "net/foundation/web_client_no_op.h"

namespace kavrik::bench {

class BenchDevice final : public core::DeviceInfoDefault {
 public:
  int GetClientId() override { return 13; }
};

struct TrackBenchParts {
  TrackBenchParts() {
    main = std::make_shared<core::threading::ManualThreadDispatcher>(true);
    web = std::make_shared<net::WebClientNoOp>();
    auto servicesSettings =
        kit::ServicesSettings::Builder().SetVarloAppId("app-1").SetThreadDispatcher(main).Build();
    device = std::make_shared<BenchDevice>();
    client = std::make_shared<kit::ServiceClient>(web, servicesSettings, device);
    auto session = std::make_shared<kit::ServiceSession>(
        "pw", kit::Vid(std::int64_t{77}), kit::Snid::Facebook, kit::Snuid(std::string("fb-1")));
    session->SetToken("token", core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
    session->SetPlayerId(kit::Pid(std::int64_t{123}));
    client->SetSession(session);
    auto prefs = std::make_shared<core::InMemoryPreferences>();
    hooks = std::make_shared<kit::track::TrackHooks>();
    ids = std::make_shared<kit::track::TrackAppLoadIdProvider>(prefs, client, hooks, device, "1.0", false);
    transparency = std::make_shared<kit::track::TrackAppTransparencyProvider>(prefs, device, false);
    raw = std::make_shared<kit::track::TrackServiceJson>(client, ids, hooks, device, nullptr, transparency);
    settings = kit::track::BatchedTrackSettings::DefaultBuilder().Build();
    netStatus = std::make_shared<net::NetStatus>(web, main, net::NetSettings::Builder().Build());
  }

  std::shared_ptr<core::threading::ManualThreadDispatcher> main;
  std::shared_ptr<net::WebClientNoOp> web;
  std::shared_ptr<BenchDevice> device;
  std::shared_ptr<kit::ServiceClient> client;
  std::shared_ptr<kit::track::TrackHooks> hooks;
  std::shared_ptr<kit::track::TrackAppLoadIdProvider> ids;
  std::shared_ptr<kit::track::TrackAppTransparencyProvider> transparency;
  std::shared_ptr<kit::track::TrackServiceJson> raw;
  std::shared_ptr<kit::track::BatchedTrackSettings> settings;
  std::shared_ptr<net::NetStatus> netStatus;
};

}  // namespace kavrik::bench
