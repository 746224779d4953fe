// Controller, QueueableController, CompositeController and OutsideClickableController: open, close
// and force-close rules, the view's reports, the listener's one-per-opening notices, the composite
// open and the close on a tap outside the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/controllers/outside_clickable_controller.h"
#include "controller_probes.h"
#include "platform/ui/event_system.h"

namespace kavrik::app::testing {
namespace {

// Writes listener notices into the same journal the probes use, so one list shows the order
// between notices and view reports. An entry reads "Listener:Opened ProbeOf": the notice, then the
// class name of the controller. Logout and login notices leave no entry.
class RecordingListener : public IControllerListener {
 public:
  explicit RecordingListener(Journal& journal) : journal_(journal) {}
  void OnControllerCreated(Controller& c) override { Note("Created", c); }
  void OnControllerCleared(Controller& c) override { Note("Cleared", c); }
  void OnControllerOpened(Controller& c) override { Note("Opened", c); }
  void OnControllerClosed(Controller& c) override { Note("Closed", c); }
  // The sub controller's class name goes into the notice itself, so the entry names the sub first
  // and its parent last.
  void OnControllerOpenedAsSub(Controller& sub, Controller& c) override {
    Note("OpenedAsSub " + sub.ClassName(), c);
  }
  void OnLogout(bool) override {}
  void OnLoginWithNewAccount(bool) override {}

 private:
  void Note(const std::string& what, Controller& c) {
    journal_.push_back("Listener:" + what + " " + c.ClassName());
  }
  Journal& journal_;
};

class ControllerTest : public AppTest {
 protected:
  // Entries the probe writes itself start with its tag, as in "P:ViewLoaded". Making it already
  // journals "Listener:Created ProbeOf", so expected lists begin with that unless the journal was
  // cleared.
  std::shared_ptr<PlainProbe> MakeProbe() { return Controller::Make<PlainProbe>(&listener, journal, "P"); }
  // Counts the references held on the view's asset: 1 while one view is held, 0 once it was given
  // back. The tests use it to catch a view that is kept or loaded twice.
  static int LoginRefs() {
    return platform::AssetLoader::Instance().ReferenceCount(platform::AssetReference("view:Login"));
  }
  // Builds an action that journals its text when it is run, not when it is built. It captures the
  // fixture, so it must not run after the test has ended.
  Action Record(const std::string& what) {
    return [this, what] { journal.push_back(what); };
  }

  // Declared before the listener, which binds a reference to it: members are built in declaration
  // order and destroyed in reverse.
  Journal journal;
  RecordingListener listener{journal};
};

TEST_F(ControllerTest, CloseBeforeOpenCompletesAtOnce) {
  auto probe = MakeProbe();
  // No frame is run before the check, so closing a controller that was never opened ends inside
  // Close. The listener hears of it before the callback, and no view report appears.
  probe->Close(Record("closedCb"));
  EXPECT_EQ(journal, (Journal{"Listener:Created ProbeOf", "Listener:Closed ProbeOf", "closedCb"}));
  EXPECT_FALSE(probe->IsClosing());
  EXPECT_EQ(LoggedAmong({"ProbeOf Close", "ProbeOf OnClosed"}),
            (std::vector<std::string>{"ProbeOf Close", "ProbeOf OnClosed"}));
}

TEST_F(ControllerTest, OpenLoadsShowsAndReportsOnce) {
  auto probe = MakeProbe();
  probe->Open(Record("openedCb"));
  // The view has not arrived yet: the controller counts as active from Open on, and the view comes
  // in the frames Step runs.
  EXPECT_TRUE(probe->ViewLoading());
  EXPECT_TRUE(probe->IsActive());
  Step(2);
  ASSERT_NE(probe->View(), nullptr);
  EXPECT_TRUE(probe->ViewLoaded());
  EXPECT_FALSE(probe->ViewLoading());
  // The listener's Opened notice is given by Open itself, before any view exists. The callback
  // comes last, after the view has been reported loaded.
  EXPECT_EQ(journal,
            (Journal{"Listener:Created ProbeOf", "Listener:Opened ProbeOf", "P:ViewLoaded", "openedCb"}));
  EXPECT_EQ(LoggedAmong({"ProbeOf Open", "ProbeOf OnOpened"}),
            (std::vector<std::string>{"ProbeOf Open", "ProbeOf OnOpened"}));

  // Cleared so that the closing is compared on its own. This view ends its hiding at once, so no
  // Step is needed before the check.
  journal.clear();
  probe->Close(Record("closedCb"));
  EXPECT_EQ(journal, (Journal{"P:ViewUnloaded", "Listener:Closed ProbeOf", "closedCb"}));
  EXPECT_EQ(LoginRefs(), 0);
  EXPECT_FALSE(probe->IsActive());
}

TEST_F(ControllerTest, OpenTwiceWhileShownShowsAgainAndReplacesTheCallback) {
  // With animation on, showing does not end by itself; the test ends it with FinishShow. That
  // leaves time for a second Open while the first callback is still waiting.
  TestView::animate = true;
  auto probe = MakeProbe();
  probe->Open(Record("first"));
  Step(2);
  TestView* view = probe->View();
  ASSERT_NE(view, nullptr);
  probe->Open(Record("second"));
  // The same view is shown a second time and no new one is loaded, hence two shows but one
  // reference below. The entry "first" is missing because the second Open replaced its callback.
  EXPECT_EQ(view->shows, 2);
  view->FinishShow();
  EXPECT_EQ(journal,
            (Journal{"Listener:Created ProbeOf", "Listener:Opened ProbeOf", "P:ViewLoaded", "second"}));
  EXPECT_EQ(LoginRefs(), 1);
}

TEST_F(ControllerTest, ForceToCloseDuringAnAnimationDropsBothCallbacks) {
  // Animation keeps both the showing and the hiding unfinished, so neither callback has run when
  // ForceToClose comes.
  TestView::animate = true;
  auto probe = MakeProbe();
  probe->Open(Record("openedCb"));
  Step(2);
  ASSERT_NE(probe->View(), nullptr);
  probe->Close(Record("closedCb"));
  EXPECT_TRUE(probe->IsClosing());
  probe->ForceToClose();
  // These frames would let a late callback run; the exact list then shows that neither did.
  Step(2);
  EXPECT_EQ(journal, (Journal{"Listener:Created ProbeOf", "Listener:Opened ProbeOf", "P:ViewLoaded",
                              "P:ViewUnloaded", "Listener:Closed ProbeOf"}));
  EXPECT_EQ(LoginRefs(), 0);
  EXPECT_TRUE(Logged("ProbeOf ForceToClose"));
}

TEST_F(ControllerTest, CloseWhileLoadingCompletesWhenTheViewArrivesWithoutShowingIt) {
  auto probe = MakeProbe();
  probe->Open(Record("openedCb"));
  probe->Close(Record("closedCb"));
  // The two entries are Created and Opened. Close cannot finish yet, since the view still on its
  // way has to be given back first.
  EXPECT_EQ(journal.size(), 2u) << "nothing completes before the view arrives";
  Step(2);
  // On arrival the opened callback still runs, then the view is unloaded and the closing
  // completes. "P:ViewLoaded" is absent, which is the sign that the view was not shown.
  EXPECT_EQ(journal, (Journal{"Listener:Created ProbeOf", "Listener:Opened ProbeOf", "openedCb",
                              "P:ViewUnloaded", "Listener:Closed ProbeOf", "closedCb"}));
  EXPECT_EQ(LoginRefs(), 0);
  EXPECT_FALSE(probe->IsActive());
}

TEST_F(ControllerTest, AViewArrivingAfterForceToCloseIsReleasedAndNeverShown) {
  auto probe = MakeProbe();
  probe->Open(Record("openedCb"));
  // Unlike Close, this ends the controller at once, without waiting for the view.
  // "Listener:Closed" therefore stands before "P:ViewUnloaded" in the list, and the opened
  // callback is dropped.
  probe->ForceToClose();
  EXPECT_FALSE(probe->IsActive());
  Step(2);
  EXPECT_EQ(journal, (Journal{"Listener:Created ProbeOf", "Listener:Opened ProbeOf",
                              "Listener:Closed ProbeOf", "P:ViewUnloaded"}));
  EXPECT_EQ(LoginRefs(), 0);
  EXPECT_EQ(probe->UiView(), nullptr);

  // The mark is spent on that view: opening again shows the next one normally.
  journal.clear();
  probe->Open(Record("again"));
  Step(2);
  ASSERT_NE(probe->View(), nullptr);
  EXPECT_EQ(probe->View()->shows, 1);
  // No Created entry this time, because the same controller object is opened again.
  EXPECT_EQ(journal, (Journal{"Listener:Opened ProbeOf", "P:ViewLoaded", "again"}));
}

TEST_F(ControllerTest, OpenTwiceWhileLoadingKeepsOneView) {
  auto probe = MakeProbe();
  probe->Open();
  // The first Open has no callback, so the single "openedCb" shows that the later one was taken
  // over by the load already under way.
  probe->Open(Record("openedCb"));
  Step(2);
  EXPECT_EQ(LoginRefs(), 1);
  EXPECT_EQ(probe->View()->shows, 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "openedCb"), 1);
}

TEST_F(ControllerTest, ForceToCloseAfterTwoOpensWhileLoadingShowsNeitherView) {
  auto probe = MakeProbe();
  probe->Open();
  probe->Open();
  // Both opens are still loading here, so whatever arrives in the next frames has to be released
  // without being shown.
  probe->ForceToClose();
  Step(2);
  EXPECT_EQ(LoginRefs(), 0);
  EXPECT_FALSE(probe->IsActive());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "P:ViewLoaded"), 0);
}

TEST_F(ControllerTest, ClearOfAnInactiveControllerOnlyTellsTheListener) {
  auto probe = MakeProbe();
  journal.clear();
  probe->Clear();
  EXPECT_EQ(journal, (Journal{"Listener:Cleared ProbeOf"}));
}

TEST_F(ControllerTest, AViewArrivingAfterItsControllerIsGoneIsReleased) {
  auto probe = MakeProbe();
  probe->Open();
  // Drops the test's hold on the controller while its view is loading. The arrival then finds no
  // controller and must still give its reference back.
  probe.reset();
  Step(2);
  EXPECT_EQ(LoginRefs(), 0);
}

// Adds fake services that write into the shared journal, so entries of the loading overlay, such
// as "Loading:Show 30", fall in order among the listener's and the view's.
class CompositeTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    services = std::make_shared<FakeServices>(journal);
    FakeServices::Install(services);
  }
  std::shared_ptr<FakeServices> services;
};

TEST_F(CompositeTest, CompositeOpenWaitsForItsResultBehindTheLoadingOverlay) {
  auto composite = Controller::Make<CompositeProbe>(&listener, journal, "C");
  composite->CompositeOpen(std::function<void(bool)>(
      [this](bool result) { journal.push_back(result ? "result true" : "result false"); }));
  Step(2);
  // The overlay comes up before the controller opens, and showing the view does not end the wait:
  // no result entry is there yet.
  EXPECT_EQ(journal, (Journal{"Listener:Created CompositeProbe", "Loading:Show 30",
                              "Listener:Opened CompositeProbe", "C:ViewLoaded"}));
  journal.clear();
  composite->SetCompositeOpenedResult(true);
  composite->SetCompositeOpenedResult(false);  // a second result for one wait is ignored
  // The ignored result does not run the callback again, but it still hides the overlay and is
  // logged, hence two Hide entries and an OpenedResult=False line.
  EXPECT_EQ(journal, (Journal{"result true", "Loading:Hide", "Loading:Hide"}));
  EXPECT_EQ(LoggedAmong({"[CompositeController]::[CompositeProbe]:Opening...",
                         "[CompositeController]::[CompositeProbe]:OpenedResult=True",
                         "[CompositeController]::[CompositeProbe]:OpenedResult=False"}),
            (std::vector<std::string>{"[CompositeController]::[CompositeProbe]:Opening...",
                                      "[CompositeController]::[CompositeProbe]:OpenedResult=True",
                                      "[CompositeController]::[CompositeProbe]:OpenedResult=False"}));
}

TEST_F(CompositeTest, ANewCompositeOpenCancelsTheWaitingOne) {
  auto composite = Controller::Make<CompositeProbe>(&listener, journal, "C");
  composite->CompositeOpen(std::function<void(bool)>([this](bool) { journal.push_back("first"); }));
  composite->CompositeOpen(std::function<void(bool)>([this](bool) { journal.push_back("second"); }));
  Step(2);
  composite->SetCompositeOpenedResult(false);
  // The replaced wait is dropped without an answer: its callback is not even called with false.
  // The overlay was asked for by both opens.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "first"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "second"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Loading:Show 30"), 2);
}

TEST_F(CompositeTest, CompositeOpenWithAnOpenedCallbackRunsItWhenTheViewIsShown) {
  auto composite = Controller::Make<CompositeProbe>(&listener, journal, "C");
  // Passing an Action instead of a function taking a bool selects the open that waits for the view
  // to be shown, not for a result.
  composite->CompositeOpen(Action([this] { journal.push_back("openedCb"); }));
  Step(2);
  EXPECT_EQ(journal.back(), "openedCb");
}

using OutsideClickProbe = ProbeOf<controllers::OutsideClickableController>;

// A view that is no scene component, so nothing of it can be selected.
class DetachedView : public views::IUiView {
 public:
  void SetController(std::weak_ptr<controllers::IController> controller) override {
    controller_ = std::move(controller);
  }
  void Initialize() override {}
  // There is no animation, so the end is reported from inside Show. The lock gives null once the
  // controller is gone, and then nothing is reported.
  void Show() override {
    if (auto controller = controller_.lock()) controller->OnOpenAnimationEnded();
  }
  void Hide() override {
    if (auto controller = controller_.lock()) controller->OnCloseAnimationEnded();
  }
  void Highlight() override {}
  void BringToBack() override {}
  void Release() override {}

 private:
  std::weak_ptr<controllers::IController> controller_;
};

// The view outlives the controller, which gives back a view it still holds when it goes.
class DetachedOutsideClickProbe : public controllers::OutsideClickableController {
 public:
  DetachedOutsideClickProbe(IControllerListener* listener, DetachedView& view)
      : OutsideClickableController(listener), view_(view) {}

 protected:
  // Delivers the view inside Open, without a load. The view must know its controller before
  // OnViewCreated: a Show made from there would otherwise find no controller and report no end.
  void LoadView() override {
    view_.SetController(weak_from_this());
    OnViewCreated(view_);
  }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}

 private:
  DetachedView& view_;
};

TEST_F(ControllerTest, AnOutsideClickableControllerClosesWhenTheSelectionLeavesItsView) {
  auto* events =
      platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
  auto probe = Controller::Make<OutsideClickProbe>(&listener, journal, "O");
  probe->Open();
  Step(2);
  ASSERT_NE(probe->View(), nullptr);
  EXPECT_EQ(events->CurrentSelectedGameObject(), probe->View()->Object());
  journal.clear();
  // Moving the selection to another object closes the controller inside this call; no frame is run
  // before the check.
  events->SetSelectedGameObject(&platform::Engine::Instance().CreateSceneObject("another control"));
  EXPECT_EQ(journal, (Journal{"O:ViewUnloaded", "Listener:Closed ProbeOf"}));
  EXPECT_FALSE(probe->IsActive());
}

TEST_F(ControllerTest, AnOutsideClickableControllerWithoutASceneViewWarnsAndStaysOpen) {
  // Declared before the probe so that it is destroyed after it, as the probe keeps a reference to
  // it.
  DetachedView view;
  auto probe = Controller::Make<DetachedOutsideClickProbe>(&listener, view);
  probe->Open();
  EXPECT_TRUE(probe->ViewLoaded());
  EXPECT_EQ(CountLogged("[OutsideClickWithController]::OnOpened: UiView is null. Not selected MonoUiView."),
            1);
  // Opened being the last entry shows that no Closed notice followed the warning.
  EXPECT_EQ(journal.back(), "Listener:Opened DetachedOutsideClickProbe");
}

}  // namespace
}  // namespace kavrik::app::testing
