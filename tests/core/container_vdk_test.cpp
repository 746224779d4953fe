/*
 * Exercises the container from registration to disposal: packages and factories go into builder_,
 * Build runs the factories, and Get, Find and Dispose act on the result. The service and package
 * types write each step into one shared Journal, so a test can compare the exact order in which
 * things happened. What leaves no trace there is checked through return values, exception texts or
 * the log lines held by capture_. The fixture empties the Journal before a test starts, because it
 * outlives the fixture object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/container/application_exception.h"
#include "core/container/vdk.h"
#include "log_capture.h"

namespace kavrik::core {
namespace {

using ::testing::ElementsAre;

// Records what registration classes and services do, in order.
std::vector<std::string>& Journal() {
  // Function-local static, so one list serves the whole process and entries stay until someone
  // clears it.
  static std::vector<std::string> journal;
  return journal;
}

struct Service {
  explicit Service(std::string name) : name(std::move(name)) {}
  // The virtual destructor makes the type polymorphic, so typeid on a Service reference can tell a
  // ServiceImpl from a plain Service.
  virtual ~Service() = default;
  // The entry is written before the throw, so a failing disposal still shows up in the Journal.
  void Dispose() {
    Journal().push_back("dispose " + name);
    if (throwOnDispose) throw std::runtime_error("dispose failed");
  }
  std::string name;
  bool throwOnDispose = false;
};
// Returned by factories registered for Service, so that the registered type and the concrete type
// differ in the log text.
struct ServiceImpl : Service {
  using Service::Service;
};
struct Alpha : Service {
  using Service::Service;
};
struct Beta : Service {
  using Service::Service;
};
struct Gamma : Service {
  using Service::Service;
};
// Never given a factory, so that lookups for it take the path for unregistered types.
struct Missing {};

// Bottom of a diamond: LeftPackage and RightPackage both depend on it and TopPackage depends on
// both. Its Alpha is a default that a later registration can replace.
class BasePackage : public Vdk::Dependency<> {
 public:
  void Init(VdkBuilder& builder) override {
    Journal().push_back("init BasePackage");
    builder.SetFactory<Alpha>([](Vdk::Initializer&) { return std::make_shared<Alpha>("default alpha"); });
  }
};
class LeftPackage : public Vdk::Dependency<BasePackage> {
 public:
  void Init(VdkBuilder&) override { Journal().push_back("init LeftPackage"); }
};
// Sets a second factory for Alpha. It replaces the one from BasePackage only because the Init of a
// dependency runs first, which makes this call the later one.
class RightPackage : public Vdk::Dependency<BasePackage> {
 public:
  void Init(VdkBuilder& builder) override {
    Journal().push_back("init RightPackage");
    builder.SetFactory<Alpha>([](Vdk::Initializer&) { return std::make_shared<Alpha>("right alpha"); });
  }
};
// The order of the template arguments matters: LeftPackage is listed first, and its Init is
// expected before that of RightPackage.
class TopPackage : public Vdk::Dependency<LeftPackage, RightPackage> {
 public:
  void Init(VdkBuilder&) override { Journal().push_back("init TopPackage"); }
};

// PongPackage names this class as a template argument before it is defined, and the two then
// depend on each other, so a forward declaration is needed.
class PingPackage;
class PongPackage : public Vdk::Dependency<PingPackage> {
 public:
  void Init(VdkBuilder&) override { Journal().push_back("init PongPackage"); }
};
class PingPackage : public Vdk::Dependency<PongPackage> {
 public:
  void Init(VdkBuilder&) override { Journal().push_back("init PingPackage"); }
};

// GoogleTest makes a new fixture object for each test, so builder_ starts fresh, while the static
// Journal has to be emptied by hand in SetUp.
class VdkTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    Journal().clear();
  }

  VdkBuilder builder_{std::make_shared<VdkSettings>("app-id", "1.2.3")};
};

// TopPackage leads to LeftPackage, which leads to BasePackage, so the Init order is Base, Left,
// Right, Top. RightPackage finds BasePackage already registered, and the explicit second Register
// of RightPackage adds no fifth entry.
TEST_F(VdkTest, RegistersEachClassOnceDependenciesFirst) {
  builder_.Register<TopPackage>();
  builder_.Register<RightPackage>();
  EXPECT_THAT(Journal(),
              ElementsAre("init BasePackage", "init LeftPackage", "init RightPackage", "init TopPackage"));
  EXPECT_EQ(builder_.StateDependencies(), 4u);
  // The package registered later overrides the default of the package it depends on.
  EXPECT_EQ(builder_.Build(true)->Get<Alpha>()->name, "right alpha");
}

// Registering PingPackage goes to its dependency PongPackage first. That one depends on
// PingPackage again, which is already under way and is not entered a second time, so Pong's Init
// finishes before Ping's.
TEST_F(VdkTest, MutuallyDependentClassesRegisterOnceSecondFirst) {
  builder_.Register<PingPackage>();
  EXPECT_THAT(Journal(), ElementsAre("init PongPackage", "init PingPackage"));
}

// The last SetFactory for a type wins, whether it comes from a package or from the caller. The
// settings handed to the builder's constructor can be fetched without any factory being set for
// them.
TEST_F(VdkTest, CallerRegistrationsAfterRegisterOverridePackages) {
  builder_.Register<BasePackage>();
  builder_.SetFactory<Alpha>([](Vdk::Initializer&) { return std::make_shared<Alpha>("caller alpha"); });
  const auto vdk = builder_.Build(true);
  EXPECT_EQ(vdk->Get<Alpha>()->name, "caller alpha");
  EXPECT_EQ(vdk->Get<VdkSettings>()->AppId(), "app-id");
  EXPECT_EQ(vdk->Get<VdkSettings>()->AppVersion(), "1.2.3");
}

// The name grows from "s" to "s+first" to "s+first+second". The first decorator changes the
// instance in place and returns it, while the second returns a new object, so the container must
// keep what the last decorator returned and not what the factory made.
TEST_F(VdkTest, DecoratorsRunInOrderOnTheSingleInstance) {
  int factoryCalls = 0;
  builder_.SetFactory<Service>([&](Vdk::Initializer&) {
    ++factoryCalls;
    return std::make_shared<ServiceImpl>("s");
  });
  builder_.AddDecorator<Service>([](Vdk::Initializer&, std::shared_ptr<Service> s) {
    s->name += "+first";
    return s;
  });
  builder_.AddDecorator<Service>([](Vdk::Initializer&, const std::shared_ptr<Service>& s) {
    return std::make_shared<ServiceImpl>(s->name + "+second");
  });
  const auto vdk = builder_.Build(true);
  EXPECT_EQ(vdk->Get<Service>()->name, "s+first+second");
  // Compares the pointers, not the names: both calls must hand out the same object.
  EXPECT_EQ(vdk->Get<Service>(), vdk->Get<Service>());
  EXPECT_EQ(factoryCalls, 1);
  const auto messages = capture_->Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Decorating Service"), messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Constructed Service of ServiceImpl"),
            messages.end());
}

TEST_F(VdkTest, RemoveDecoratorsDropsTheList) {
  builder_.SetFactory<Alpha>([](Vdk::Initializer&) { return std::make_shared<Alpha>("a"); });
  builder_.AddDecorator<Alpha>(
      [](Vdk::Initializer&, const std::shared_ptr<Alpha>&) { return std::make_shared<Alpha>("x"); });
  // The first call finds a decorator to drop and the second finds none. The factory itself stays,
  // so the Alpha built afterwards is "a" and not "x".
  EXPECT_TRUE(builder_.RemoveDecorators<Alpha>());
  EXPECT_FALSE(builder_.RemoveDecorators<Alpha>());
  EXPECT_EQ(builder_.Build(true)->Get<Alpha>()->name, "a");
}

// A factory may return null, and that null counts as a finished result. Service is asked for by
// Alpha's factory and again by Get after the build, yet its factory runs once; treating null as
// "not built yet" would raise the count.
TEST_F(VdkTest, AbsentInstanceIsStoredAndNotRebuilt) {
  int calls = 0;
  builder_.SetFactory<Service>([&](Vdk::Initializer&) {
    ++calls;
    return std::shared_ptr<Service>();
  });
  builder_.SetFactory<Alpha>([](Vdk::Initializer& initializer) {
    EXPECT_EQ(initializer.Get<Service>(), nullptr);
    return std::make_shared<Alpha>("a");
  });
  const auto vdk = builder_.Build(true);
  EXPECT_EQ(vdk->Get<Service>(), nullptr);
  EXPECT_EQ(calls, 1);
  const auto messages = capture_->Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Constructed Service of <null>"), messages.end());
}

// Alpha's factory asks for Beta and Beta's asks for Alpha while Alpha is still being made. The
// whole message is compared, so the order and the repeated Alpha in its second line are fixed by
// this test.
TEST_F(VdkTest, CycleFailsTheBuildNamingTheChain) {
  builder_.SetFactory<Alpha>([](Vdk::Initializer& i) {
    i.Get<Beta>();
    return std::make_shared<Alpha>("a");
  });
  builder_.SetFactory<Beta>([](Vdk::Initializer& i) {
    i.Get<Alpha>();
    return std::make_shared<Beta>("b");
  });
  try {
    builder_.Build(true);
    FAIL() << "the build succeeded";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Cycle detected when executing factory for Alpha\nBeta -> Alpha -> Alpha");
  }
}

// The same text is expected from two places: Get on a built container, and Get inside a factory,
// where the error passes through Build.
TEST_F(VdkTest, NotRegisteredTexts) {
  const std::string text = "Attempting to get Missing which has not been registered with set or set factory";
  builder_.SetFactory<Alpha>([](Vdk::Initializer&) { return std::make_shared<Alpha>("a"); });
  const auto vdk = builder_.Build(true);
  try {
    vdk->Get<Missing>();
    FAIL() << "Get succeeded";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), text);
  }
  // The builder stays usable after Build; this adds Beta beside the Alpha already set, and the
  // next Build runs both.
  builder_.SetFactory<Beta>([](Vdk::Initializer& i) {
    i.Get<Missing>();
    return std::make_shared<Beta>("b");
  });
  try {
    builder_.Build(true);
    FAIL() << "the build succeeded";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), text);
  }
}

// Find is the lookup for what a build may lack: in a factory and on the built container alike it
// answers none where Get throws, and the instance where Get gives one.
TEST_F(VdkTest, FindAnswersNoneWhereGetWouldThrow) {
  // Filled from inside Beta's factory and compared after the build has failed, so the answers have
  // to live outside the container.
  std::map<std::string, bool> foundInFactory;
  // Beta asks for Alpha before Alpha's own factory ran, and for Beta itself while it is being made.
  builder_.SetFactory<Beta>([&](Vdk::Initializer& in) {
    foundInFactory["registered"] = in.Find<Alpha>() != nullptr;
    foundInFactory["registered as absent"] = in.Find<Service>() != nullptr;
    foundInFactory["not registered"] = in.Find<Missing>() != nullptr;
    foundInFactory["failing factory"] = in.Find<Gamma>() != nullptr;
    foundInFactory["itself, a cycle"] = in.Find<Beta>() != nullptr;
    // A default-constructed ServiceType names no type. Find gives an empty result for it, whereas
    // Get throws an argument error.
    foundInFactory["none type"] = in.Find(ServiceType()).As<Beta>() != nullptr;
    return std::make_shared<Beta>("b");
  });
  builder_.SetFactory<Alpha>([](Vdk::Initializer&) { return std::make_shared<Alpha>("a"); });
  builder_.SetFactory<Service>([](Vdk::Initializer&) { return std::shared_ptr<Service>(); });
  builder_.SetFactory<Gamma>(
      [](Vdk::Initializer&) -> std::shared_ptr<Gamma> { throw std::runtime_error("gamma failed"); });
  EXPECT_THROW(builder_.Build(true), std::runtime_error);  // Gamma's own turn still fails the build
  EXPECT_EQ(foundInFactory, (std::map<std::string, bool>{{"failing factory", false},
                                                         {"itself, a cycle", false},
                                                         {"none type", false},
                                                         {"not registered", false},
                                                         {"registered", true},
                                                         {"registered as absent", false}}));
  // The failure that Find turned into null inside Beta's factory must still be visible in the log,
  // with the original error text at the end.
  const auto messages = capture_->Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Finding Gamma failed; answering none: gamma failed"),
            messages.end());

  // With a working Gamma the same builder can complete. Beta's factory runs again in this build
  // and writes to foundInFactory once more, so that map must still be alive.
  builder_.SetFactory<Gamma>([](Vdk::Initializer&) { return std::make_shared<Gamma>("g"); });
  const auto vdk = builder_.Build(true);
  struct Case {
    const char* name;
    bool found;
    bool expected;
  };
  const Case cases[] = {{"registered", vdk->Find<Alpha>() != nullptr, true},
                        {"registered as absent", vdk->Find<Service>() != nullptr, false},
                        {"not registered", vdk->Find<Missing>() != nullptr, false},
                        {"none type", vdk->Find(ServiceType()).As<Alpha>() != nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.found, c.expected);
  }
  EXPECT_EQ(vdk->Find<Alpha>(), vdk->Get<Alpha>());
  // A default-constructed weak_ptr has no owner and stands here for a container that is already
  // gone; the free Find must answer null instead of throwing.
  std::weak_ptr<VdkInitializer> gone;
  EXPECT_EQ(Find<Alpha>(gone), nullptr);
}

// The calls share one builder, and the last case runs a full Build on it after the rejected calls
// before it. ParamName has to match the parameter at fault, so a check that reports the wrong
// argument fails too.
TEST_F(VdkTest, ArgumentChecksNameTheArgument) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* param;
  };
  const Case cases[] = {
      {"SetFactory none type",
       [&] { builder_.SetFactory(ServiceType(), [](Vdk::Initializer&) { return VdkObject(); }); }, "type"},
      {"SetFactory empty factory", [&] { builder_.SetFactory<Alpha>(nullptr); }, "factory"},
      {"AddDecorator empty", [&] { builder_.AddDecorator<Alpha>(nullptr); }, "decorator"},
      {"RemoveDecorators none", [&] { builder_.RemoveDecorators(ServiceType()); }, "type"},
      {"OnDispose empty", [&] { builder_.OnDispose<Alpha>(nullptr); }, "action"},
      {"Get none", [&] { builder_.Build(true)->Get(ServiceType()); }, "type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // ADD_FAILURE records the failure without leaving the function, so the remaining cases still
      // run.
      ADD_FAILURE() << "no error";
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), c.param);
    }
  }
}

// Alpha's factory starts first but needs Beta, so construction completes in the order beta, alpha,
// gamma and disposal runs gamma, alpha, beta. A service is therefore disposed before the services
// its factory asked for.
TEST_F(VdkTest, DisposesInReverseOrderOfCompletedConstruction) {
  builder_.SetFactory<Alpha>([](Vdk::Initializer& i) {
    i.Get<Beta>();
    return std::make_shared<Alpha>("alpha");
  });
  builder_.SetFactory<Beta>([](Vdk::Initializer&) { return std::make_shared<Beta>("beta"); });
  builder_.SetFactory<Gamma>([](Vdk::Initializer&) { return std::make_shared<Gamma>("gamma"); });
  auto vdk = builder_.Build(true);
  vdk->Dispose();
  EXPECT_THAT(Journal(), ElementsAre("dispose gamma", "dispose alpha", "dispose beta"));
  // A second Dispose must do nothing, so the Journal stays at three entries, and Get on a disposed
  // container throws.
  vdk->Dispose();
  EXPECT_EQ(Journal().size(), 3u);
  EXPECT_THROW(vdk->Get<Alpha>(), Exception);
}

// Alpha completes before Beta, so Beta is disposed first. For one instance the actions run before
// its own Dispose, the last registered first: "second action", "first action", "dispose alpha".
// The throw in the second action stops neither the first action nor Alpha's Dispose.
TEST_F(VdkTest, DisposalGoesOnWhenActionsOrInstancesThrow) {
  builder_.SetFactory<Alpha>([](Vdk::Initializer&) {
    auto alpha = std::make_shared<Alpha>("alpha");
    alpha->throwOnDispose = true;
    return alpha;
  });
  builder_.SetFactory<Beta>([](Vdk::Initializer& i) {
    // An action can also be registered from within a factory, before the instance it will receive
    // exists.
    i.OnDispose<Beta>(
        [](const std::shared_ptr<Beta>& b) { Journal().push_back("factory action " + b->name); });
    return std::make_shared<Beta>("beta");
  });
  builder_.OnDispose<Alpha>([](const std::shared_ptr<Alpha>&) { Journal().push_back("first action"); });
  builder_.OnDispose<Alpha>([](const std::shared_ptr<Alpha>&) {
    Journal().push_back("second action");
    throw std::runtime_error("boom");
  });
  auto vdk = builder_.Build(true);
  // Drops the lines logged during the build, so only disposal errors are collected below.
  capture_->Clear();
  vdk.reset();  // the destructor disposes
  EXPECT_THAT(Journal(), ElementsAre("factory action beta", "dispose beta", "second action", "first action",
                                     "dispose alpha"));
  std::vector<std::string> errors;
  for (const auto& entry : capture_->Entries()) {
    if (entry.level == logging::LogLevel::Error) errors.push_back(entry.message);
  }
  EXPECT_THAT(errors, ElementsAre("Exception thrown during registered disposal action Alpha of Alpha: boom",
                                  "Exception thrown during disposal Alpha of Alpha: dispose failed"));
}

// VdkSettings is reported before Alpha although no factory was set for it, and each start is
// followed by its own end. The start handler throws after recording, and the build must complete
// all the same.
TEST_F(VdkTest, ConstructionEventsCarryFullNamesAndIgnoreFailingHandlers) {
  std::vector<std::string> events;
  const auto started = VdkInitializer::OnTypeConstructionStarted().Subscribe([&](std::string_view name) {
    events.push_back("start " + std::string(name));
    throw std::runtime_error("handler failure");
  });
  const auto finished = VdkInitializer::OnTypeConstructionFinished().Subscribe(
      [&](std::string_view name) { events.push_back("end " + std::string(name)); });
  builder_.SetFactory<Alpha>([](Vdk::Initializer&) { return std::make_shared<Alpha>("a"); });
  const auto vdk = builder_.Build(true);
  // The events are static and the handlers hold a reference to the local vector, so they must be
  // removed before the test returns; otherwise a later build would write into a destroyed vector.
  VdkInitializer::OnTypeConstructionStarted().Unsubscribe(started);
  VdkInitializer::OnTypeConstructionFinished().Unsubscribe(finished);
  const std::string settings(TypeName<VdkSettings>());
  const std::string alpha(TypeName<Alpha>());
  EXPECT_THAT(events, ElementsAre("start " + settings, "end " + settings, "start " + alpha, "end " + alpha));
  EXPECT_EQ(vdk->Get<Alpha>()->name, "a");
}

// The false in its attribute asks for a warning only. The qualifier "Kit.Ads" is not the namespace
// of the LeftPackage that gets registered, and the warning is expected regardless; the text before
// the last dot is reported as the package.
class SuggestingPackage : public Vdk::Dependency<> {
 public:
  std::vector<DependencyUnionExpectedAttribute> DependencyUnionsExpected() const override {
    return {{"Kit.Ads.LeftPackage", "Kit.Ads.Mediation.GammaPackage", false}};
  }
  void Init(VdkBuilder&) override {}
};
// The true in its attribute turns the missing class into an error. Its Alpha factory fails the
// test when run, which proves that the check comes before any construction of Alpha.
class RequiringPackage : public Vdk::Dependency<> {
 public:
  std::vector<DependencyUnionExpectedAttribute> DependencyUnionsExpected() const override {
    return {{"kavrik::core::LeftPackage", "kavrik::core::GammaPackage", true}};
  }
  void Init(VdkBuilder& builder) override {
    builder.SetFactory<Alpha>([](Vdk::Initializer&) -> std::shared_ptr<Alpha> {
      ADD_FAILURE() << "constructed before the check";
      return nullptr;
    });
  }
};

TEST_F(VdkTest, DependencyUnionSuggestionWarns) {
  builder_.Register<LeftPackage>();
  builder_.Register<SuggestingPackage>();
  // Removes the lines logged while registering, so the warnings collected below come from Build.
  capture_->Clear();
  builder_.Build(true);
  std::vector<std::string> warnings;
  for (const auto& entry : capture_->Entries()) {
    if (entry.level == logging::LogLevel::Warn) warnings.push_back(entry.name + ": " + entry.message);
  }
  EXPECT_THAT(
      warnings,
      ElementsAre(std::string(TypeName<DependencyUnionExpectedAttribute>()) +
                  ": The class SuggestingPackage suggests GammaPackage if LeftPackage is registered. Please "
                  "either register the package Kit.Ads.Mediation containing GammaPackage or remove the "
                  "package Kit.Ads containing LeftPackage to remove this warning."));
}

// Here the names are separated by "::", and the message must still split them into the package
// kavrik::core and the class name.
TEST_F(VdkTest, DependencyUnionRequirementThrowsBeforeConstruction) {
  builder_.Register<LeftPackage>();
  builder_.Register<RequiringPackage>();
  try {
    builder_.Build(true);
    FAIL() << "the build succeeded";
  } catch (const ApplicationException& e) {
    EXPECT_EQ(
        e.Message(),
        "The class RequiringPackage requires GammaPackage if LeftPackage is registered. Please either "
        "register "
        "the package kavrik::core containing GammaPackage or remove the package kavrik::core containing "
        "LeftPackage");
  }
}

// The throwing module is logged and skipped, and the next one is still read. Of its three types
// only LeftPackage is registered: Alpha is no registration class and VdkDependency<> is just the
// base. BasePackage is not listed and comes in as a dependency of LeftPackage.
TEST_F(VdkTest, RegisterAllTakesConcreteRegistrationClassesOfEveryModule) {
  DefaultTypeLocator::ClearModules();
  DefaultTypeLocator::AddModule("Broken.Module",
                                []() -> std::vector<LocatedType> { throw std::runtime_error("no"); });
  DefaultTypeLocator::AddModule("Game.Module", [] {
    return std::vector<LocatedType>{LocatedType::Of<Alpha>(), LocatedType::Of<VdkDependency<>>(),
                                    LocatedType::Of<LeftPackage>()};
  });
  builder_.RegisterAll();
  // The module list is static, so it is emptied again to keep these modules out of other tests.
  DefaultTypeLocator::ClearModules();
  EXPECT_THAT(Journal(), ElementsAre("init BasePackage", "init LeftPackage"));
  const auto messages = capture_->Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Unable to get exported types from Broken.Module"),
            messages.end());
}

}  // namespace
}  // namespace kavrik::core
