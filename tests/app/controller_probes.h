// Test controllers that write what happens to them into a shared journal, and recording stand-ins
// for the outer services of ControllerServices.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/controllers/controller.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/i_screen_controllers.h"
#include "app/controllers/queueable_controller.h"
#include "app_test_fixture.h"
#include "tests/app/event_tracker_stub.h"

namespace kavrik::app::testing {

using controllers::Action;
using controllers::Controller;
using controllers::IControllerListener;

// The tag every probe writes its journal lines under.
class ProbeTag {
 public:
  explicit ProbeTag(std::string tag) : tag_(std::move(tag)) {}
  virtual ~ProbeTag() = default;
  const std::string& Tag() const { return tag_; }

 private:
  std::string tag_;
};

// Casts sideways from the controller to its tag, as the two are separate base classes of a probe.
// A controller without a tag is named by its class name, so the journal can mention real
// controllers too.
inline std::string TagOf(Controller& controller) {
  auto* tagged = dynamic_cast<ProbeTag*>(&controller);
  return tagged != nullptr ? tagged->Tag() : controller.ClassName();
}

// A controller of `Base` whose view is the test asset of `operation`.
template <typename Base>
class ProbeOf : public Base, public ProbeTag {
 public:
  // The journal is kept by reference and must outlive the probe. Several probes can share one,
  // which puts their lines in the order the calls happened.
  ProbeOf(IControllerListener* listener, Journal& journal, std::string tag,
          views::UiViewOperation operation = views::UiViewOperation::CreateLoginView)
      : Base(listener), ProbeTag(std::move(tag)), journal_(journal), operation_(operation) {}

  void OnBack() override { Note("OnBack"); }
  void OnPaused(bool paused) override { Note(paused ? "Paused" : "Resumed"); }
  void OnSubControllerClosed(Controller& sub) override { Note("SubClosed " + TagOf(sub)); }
  bool IsAutoClear() const override { return autoClear; }

  // Null while there is no view, and also when the view is not a TestView.
  TestView* View() const { return dynamic_cast<TestView*>(this->UiView()); }
  // Lines have the form tag:what, so a probe tagged "Login" that receives OnBack writes
  // "Login:OnBack".
  void Note(const std::string& what) { journal_.push_back(Tag() + ":" + what); }

  // Public so that a test can change the answer of IsAutoClear at any time.
  bool autoClear = false;

 protected:
  // The base class is a template parameter, so the call needs "this->template" for the compiler to
  // read RequestView as a member template.
  void LoadView() override { this->template RequestView<views::IUiView>(operation_); }
  void OnViewLoaded() override { Note("ViewLoaded"); }
  void OnViewUnloaded() override { Note("ViewUnloaded"); }

 private:
  Journal& journal_;
  views::UiViewOperation operation_;
};

using PlainProbe = ProbeOf<Controller>;

// A queueable probe whose answers a test controls. Priority and canOpen are read afresh on each
// call, so changing them after the probe was queued affects the next query.
class QueuedProbe : public ProbeOf<controllers::QueueableController> {
 public:
  QueuedProbe(IControllerListener* listener, Journal& journal, std::string tag, int priority)
      : ProbeOf(listener, journal, std::move(tag), views::UiViewOperation::CreateTopPopupUiView),
        priority(priority) {}
  int Priority() const override { return priority; }
  bool CanOpen() const override { return canOpen; }
  int priority;
  bool canOpen = true;
};

// A composite probe with a fixed priority, unlike QueuedProbe, where each instance is given its
// own.
class CompositeProbe : public ProbeOf<controllers::CompositeController> {
 public:
  CompositeProbe(IControllerListener* listener, Journal& journal, std::string tag)
      : ProbeOf(listener, journal, std::move(tag), views::UiViewOperation::CreateRewardCenterUiView) {}
  int Priority() const override { return 1008; }
};

class FakeTransition : public PlainProbe, public controllers::ITransitionController {
 public:
  // Created without a listener, so no other controller is told about its life; its journal lines
  // are the way to follow it.
  explicit FakeTransition(Journal& journal)
      : PlainProbe(nullptr, journal, "Transition", views::UiViewOperation::CreateTileTransitionUiView) {}
};

class FakeLogin : public PlainProbe, public controllers::ILoginController {
 public:
  // Shares ownership of the transition it is given and exposes it, so a test can check which one
  // was passed in.
  FakeLogin(IControllerListener* listener, std::shared_ptr<controllers::ITransitionController> transition,
            Journal& journal)
      : PlainProbe(listener, journal, "Login"), transition(std::move(transition)) {}
  void OnReconnect() override { Note("OnReconnect"); }
  // The note comes before Open, so in the journal it precedes anything that opening the view adds.
  // This method opens the view even when the callback is empty.
  void OnLogout(Action onLoginOpened) override {
    Note("OnLogout");
    Open(std::move(onLoginOpened));
  }
  void OnLoginWithNewAccount(Action onLoginOpened) override {
    Note("OnLoginWithNewAccount");
    // Without a callback the call is recorded but the view stays closed, unlike OnLogout.
    if (onLoginOpened) Open(std::move(onLoginOpened));
  }
  void OnGuestLoginPressed() override { Note("OnGuestLoginPressed"); }
  void OnFeedbackPressed() override { Note("OnFeedbackPressed"); }
  void OnSignWithEmailPressed() override { Note("OnSignWithEmailPressed"); }
  void OnFacebookLoginPressed() override { Note("OnFacebookLoginPressed"); }
  void OnSiwaPressed() override { Note("OnSiwaPressed"); }
  void OnLoginSliderProgressCompleted() override { Note("OnLoginSliderProgressCompleted"); }
  std::shared_ptr<controllers::ITransitionController> transition;
};

// Every service of ControllerServices, writing into one journal.
class FakeServices : public controllers::IGameConnection,
                     public controllers::ILoadingOverlay,
                     public controllers::ITopMessages,
                     public controllers::ICrashNotifier,
                     public controllers::ILocalizer,
                     public tests::EventTrackerStub,
                     public controllers::IUserDataCache {
 public:
  // The journal is kept by reference and must live as long as any service slot still holds this
  // object.
  explicit FakeServices(Journal& journal) : journal_(journal) {}

  // Installs `services` as every service.
  static void Install(const std::shared_ptr<FakeServices>& services) {
    // One object fills all seven slots, so calls to different services land in one journal in the
    // order they were made. The slots share ownership in a process-wide instance and keep the
    // object alive until they are replaced.
    auto& slot = controllers::ControllerServices::Instance();
    slot.gameConnection = services;
    slot.loadingOverlay = services;
    slot.topMessages = services;
    slot.crashNotifier = services;
    slot.localizer = services;
    slot.eventTracker = services;
    slot.userDataCache = services;
  }

  // Hands out the public event below, so a test can raise a disconnect itself.
  core::Event<>& OnDisconnected() override { return disconnected; }
  void Logout() override { journal_.push_back("Game:Logout"); }
  void Clear() override { journal_.push_back("Game:Clear"); }
  // The prefix names the service, as short names like Show, Reset and Clear would not tell which
  // one was called.
  void Show(int timeout) override { journal_.push_back("Loading:Show " + std::to_string(timeout)); }
  void Hide() override { journal_.push_back("Loading:Hide"); }
  void Reset() override { journal_.push_back("Loading:Reset"); }
  void TriggerMessage(const std::string& message, bool close) override {
    journal_.push_back("Top:" + message + (close ? " close" : " no-close"));
  }
  void Notify(const std::string& name, const std::string& message) override {
    journal_.push_back("Crash:" + name + "/" + message);
  }
  // Wraps the term instead of translating it, so "Retry" becomes "<Retry>" and a test can see that
  // a text went through the localizer. The call leaves no journal line.
  std::string Localized(const std::string& term) override { return "<" + term + ">"; }
  void TriggerDisconnectEvent(tracking::DirectoryPage page) override {
    // The page is written as its enum number, so reordering that enum changes the expected lines.
    journal_.push_back("Track:Disconnect " + std::to_string(static_cast<int>(page)));
  }
  void TriggerReconnectEvent(tracking::DirectoryPage page) override {
    journal_.push_back("Track:Reconnect " + std::to_string(static_cast<int>(page)));
  }
  void ClearCache() override { journal_.push_back("UserData:ClearCache"); }

  core::Event<> disconnected;

 private:
  Journal& journal_;
};

}  // namespace kavrik::app::testing
