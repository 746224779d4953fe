// A ControllersHandler wired as start-up wires it: recording services installed first, a
// DefaultControllerFactory with the handler as listener, and test builders for the transition and
// login screens.
#pragma once

#include <memory>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controllers_handler.h"
#include "controller_probes.h"

namespace kavrik::app::testing {

// Gives each test a handler and a factory of its own, with one journal that the services, the fake
// screens and the probes all write to. A test can therefore compare the order of calls across all
// of them as one list. The two registered builders run when the factory is asked for a screen, not
// during set-up. Probes skip the factory and take the handler directly as their listener.
class HandlerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    services = std::make_shared<FakeServices>(journal);
    FakeServices::Install(services);
    controllers::DefaultControllerFactory::RegisterTileTransitionController(
        [this] { return Controller::Make<FakeTransition>(journal); });
    controllers::DefaultControllerFactory::RegisterLoginController(
        [this](IControllerListener* listener,
               std::shared_ptr<controllers::ITransitionController> transition) {
          return Controller::Make<FakeLogin>(listener, std::move(transition), journal);
        });
    handler = std::make_unique<controllers::ControllersHandler>();
    controllerFactory = std::make_unique<controllers::DefaultControllerFactory>(handler.get());
  }

  void TearDown() override {
    // The factory was built on a raw pointer to the handler, so it goes first.
    controllerFactory.reset();
    handler.reset();
    AppTest::TearDown();
  }

  std::shared_ptr<PlainProbe> MakeProbe(const std::string& tag) {
    return Controller::Make<PlainProbe>(handler.get(), journal, tag);
  }
  std::shared_ptr<PlainProbe> OpenProbe(const std::string& tag) {
    auto probe = MakeProbe(tag);
    probe->Open();
    Step(2);
    return probe;
  }

  // Declared first, so it is destroyed after the other members.
  Journal journal;
  std::shared_ptr<FakeServices> services;
  std::unique_ptr<controllers::ControllersHandler> handler;
  std::unique_ptr<controllers::DefaultControllerFactory> controllerFactory;
};

}  // namespace kavrik::app::testing
