// What the tutorial's controller and page tests share: a tracker that records the tutorial's
// events as text, a lobby that records the exits it is asked for, a controller listener that
// counts opens and closes, and a preferences syncer that does nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/controller.h"
#include "app/prefs/binary_prefs.h"
#include "game/commands/page_command.h"
#include "game/model/game_result_listener.h"
#include "tests/app/event_tracker_stub.h"

namespace kavrik::tutorial::testing {

using Journal = std::vector<std::string>;

// Every override appends to one list, so a test can check the order of different kinds of event as
// well as their content.
class RecordingTracker final : public tests::EventTrackerStub {
 public:
  using TutorialEndFlag = app::tracking::TutorialEndFlag;
  using CommandActionType = game::commands::CommandActionType;

  // Page 2 of 5 with the Yes flag gives "end(Yes,2/5)"; any other flag is written as No.
  void TriggerTutorialEndEvent(TutorialEndFlag flag, std::int32_t page, std::int32_t total) override {
    calls.push_back(std::string("end(") + (flag == TutorialEndFlag::Yes ? "Yes" : "No") + "," +
                    std::to_string(page) + "/" + std::to_string(total) + ")");
  }
  void TriggerTutorialClickEvent(CommandActionType type, std::int32_t page, std::int32_t total) override {
    calls.push_back("click(" + std::string(game::commands::ToString(type)) + "," + std::to_string(page) +
                    "/" + std::to_string(total) + ")");
  }
  void TriggerTutorialPageSeenEvent(CommandActionType type, std::int32_t page) override {
    calls.push_back("seen(" + std::string(game::commands::ToString(type)) + "," + std::to_string(page) + ")");
  }
  void TriggerTutorialInitialPopupEvent(app::tracking::ConsentStatus status) override {
    // Indexed by the status's numeric value, so the names must keep the enum's order and the value
    // must lie between 0 and 2.
    static constexpr const char* kNames[] = {"Seen", "Accept", "Reject"};
    calls.push_back(std::string("popup(") + kNames[static_cast<int>(status)] + ")");
  }
  void TriggerTutorialStartEvent(DirectoryPage page) override {
    // Any page other than Ftue_Popup is recorded as Lobby.
    calls.push_back(std::string("start(") + (page == DirectoryPage::Ftue_Popup ? "Ftue_Popup" : "Lobby") +
                    ")");
  }
  // Hands over the events so far and leaves the list empty, so the next call returns only what
  // came after.
  Journal Take() { return std::exchange(calls, {}); }
  Journal calls;
};

class RecordingLobby final : public game::model::IGameResultListener {
 public:
  // The completion is stored and not run, so the exit stays pending until a test calls it. Both
  // lists grow together, so completions[i] belongs to exits[i].
  void ExitGame(std::function<void()> onCompleted, game::model::LeaveTableReason reason) override {
    exits.push_back(reason);
    completions.push_back(std::move(onCompleted));
  }
  std::vector<game::model::LeaveTableReason> exits;
  std::vector<std::function<void()>> completions;
};

class KeepingListener final : public app::controllers::IControllerListener {
 public:
  void OnControllerCreated(app::controllers::Controller&) override {}
  void OnControllerCleared(app::controllers::Controller&) override {}
  void OnControllerOpened(app::controllers::Controller&) override { ++opened; }
  void OnControllerClosed(app::controllers::Controller&) override { ++closed; }
  // Opening as a sub-controller is not added to opened.
  void OnControllerOpenedAsSub(app::controllers::Controller&, app::controllers::Controller&) override {}
  void OnLogout(bool) override {}
  void OnLoginWithNewAccount(bool) override {}
  // Running totals that nothing here resets, so expected values count from the listener's
  // creation.
  int opened = 0;
  int closed = 0;
};

class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

}  // namespace kavrik::tutorial::testing
