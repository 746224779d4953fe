// Recording stand-ins for the game screen's sub-controllers, its panel and the lobby, shared by
// the game screen controller's and the game assembly's tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/event.h"
#include "game/controllers/game_screen_controllers.h"
#include "game/controllers/table_controllers.h"
#include "game/model/basic_game_controller.h"
#include "game/model/game_result_listener.h"
#include "game/tables/basic_game_ui_view.h"
#include "tests/game/recording_panel.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::controllers::testing {

using model::testing::Recorder;
namespace protocol = net::protocol;

// A screen controller stand-in: records its openings and closings; Active while open.
template <typename I>
class SubController : public I, public Recorder {
 public:
  using Recorder::Recorder;
  void OnOpenAnimationEnded() override {}
  void OnCloseAnimationEnded() override {}
  // The action is dropped, not run, so code that waits for it does not go on by itself. The
  // controller counts as active as soon as this is called.
  void Open(app::controllers::Action) override {
    active = true;
    Write("Open");
  }
  // Drops its action as Open does, and writes a line even when the controller was not open.
  void Close(app::controllers::Action) override {
    active = false;
    Write("Close");
  }
  void OnSubControllerClosed(app::controllers::Controller&) override {}
  void ForceToClose() override {}
  // Only recorded: active keeps its value, so a Clear without a Close still reads as open.
  void Clear() override { Write("Clear"); }
  bool IsActive() const override { return active; }
  bool IsAutoClear() const override { return false; }
  // Public, so that a test can put the controller in either state without adding an Open or Close
  // line to the journal.
  bool active = false;
};

class FakeOptions final : public SubController<IInGameOptionsController> {
 public:
  using SubController::SubController;
  void OnCloseRequested() override {}
  void OnExitRequested(bool) override {}
  // The four setters store what the code under test hooks up, and a test runs the stored action to
  // play the player's choice. The matching request methods do nothing, so calling those does not
  // reach the action.
  void SetOnExitRequested(Action action) override { onExit = std::move(action); }
  void SetOnFillRequest(Action action) override { onFill = std::move(action); }
  void SetOnDestroyRequest(Action action) override { onDestroy = std::move(action); }
  void SetOnHandProfileRequest(Action action) override { onHandProfile = std::move(action); }
  void OnFeedbackRequested() override {}
  void OnFillRequested() override {}
  void OnDestroyRequested() override {}
  void OnStandUpRequest() override {}
  void OnTestHandButtonPressed() override {}
  void OnNewTableButtonPressed(bool) override {}
  void UpdateGameOptions(bool, bool) override {}
  void ShouldBuyInAtMaxToggleShow() override {}
  // Unset until the matching setter has been called, so a test should run one only after the
  // wiring it expects.
  Action onExit, onFill, onDestroy, onHandProfile;
};

class FakeJackpotInfo final : public SubController<IJackpotInfoController> {
 public:
  using SubController::SubController;
  void OnClosePressed() override {}
  // The interface's own query beside IsActive; both read the same field and so cannot disagree.
  bool Active() const override { return active; }
};

class FakeBuyIn final : public SubController<IBuyInController> {
 public:
  using SubController::SubController;
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController> store) override {
    Write(store ? "SetStoreController" : "SetStoreController(none)");
  }
  // Stored without a journal line; a test compares the pointer instead. It is borrowed, so it
  // holds only while the game controller lives.
  void SetGameController(model::IBasicGameController* controller) override { gameController = controller; }
  void OnBuyInButtonPressed() override {}
  void OnBuyChipsButtonPressed() override {}
  void OnWalletUpdated(std::int64_t) override {}
  void SetBuyIn() override {}
  void SetSliderBuyInAtMax() override {}
  void UpdateSliderAfterChangeForBuyAtMax() override {}
  void ResetBuyAtMaxToggle() override {}
  void ShouldBuyInAtMaxToggleShow() override {}
  model::IBasicGameController* gameController = nullptr;
};

class FakeGift final : public SubController<IGiftController> {
 public:
  using SubController::SubController;
  // The value goes into the line, so a test checks call and argument together: 500 chips give
  // SetChips(500).
  void SetChips(std::int64_t chips) override { Write("SetChips(" + std::to_string(chips) + ")"); }
  void SetActivePlayerCount(int count) override {
    Write("SetActivePlayerCount(" + std::to_string(count) + ")");
  }
  // A null user is written as -1, so clearing the user leaves a line of its own: SetSendUser(-1).
  void SetSendUser(protocol::Record<protocol::GameUser> user) override {
    Write("SetSendUser(" + std::to_string(user ? user->Uid : -1) + ")");
  }
  void SetMyUserBlock(bool block) override {
    Write(block ? "SetMyUserBlock(true)" : "SetMyUserBlock(false)");
  }
  bool CheckForEnableBuyAllGiftButton(std::int64_t) const override { return false; }
  bool CheckForEnableBuyGiftButton(std::int64_t) const override { return false; }
  void SendGiftToPlayer(const model::Gift&) override {}
  void TriggerBlockGift() override {}
  void SendGiftMyUserAfterUnblockGift(const model::Gift&) override {}
  void SendGiftToAll(const model::Gift&) override {}
  bool GetMyUser() const override { return false; }
};

class FakeHighLow final : public SubController<IHighLowController> {
 public:
  using SubController::SubController;
  // Returns the member by reference, so what the code under test subscribes to is the very event a
  // test fires through available.
  core::Event<bool>& AvailableEvent() override { return available; }
  void SendStartRequest() override { Write("SendStartRequest"); }
  void OnPressedHighButton(const std::optional<model::HighLowBetReward>&) override {}
  void OnPressedLowButton(const std::optional<model::HighLowBetReward>&) override {}
  void OnPressedCloseButton() override {}
  // Written under a shortened name, which is the text to look for in the journal.
  void OnPressedHighLowMiniGameButtonWhileNotInteractable() override { Write("WhileNotInteractable"); }
  void OnUpdateUsers(bool, bool) override {}
  core::Event<bool> available;
};

// The game screen's panel; it finishes its show and hide at once.
class FakePanel final : public game::testing::PanelBase, public tables::IBasicGameUiView {
 public:
  using PanelBase::PanelBase;
  using PanelBase::SetController;
  // An overload beside those of PanelBase, which the using-declaration keeps visible; its own
  // journal name tells the welcome controller from the panel's main one.
  void SetController(std::shared_ptr<app::controllers::IWelcomeEventController>) override {
    Write("SetWelcomeController");
  }
  void OnJackpotInfoPressed(bool) override {}
  // No scene exists in these tests, so there is no transform to give.
  platform::RectTransform* GetJackpotRectTransform() const override { return nullptr; }
  // Writes the status as its number, so reordering the enum changes the expected lines.
  void SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus status) override {
    Write("SetWelcomeEventShowStatus(" + std::to_string(static_cast<int>(status)) + ")");
  }
  // Neither callback is run, so whatever waits for the animation's end stays waiting.
  void PlayWelcomeEventWinAnimation(tables::IPlayerUiView*, std::function<void()>,
                                    std::function<void()>) override {}
  // This and the next method differ by little in name, so their lines differ too: MiniGameStatus
  // here, MiniGameButton there.
  void SetMiniGameButtonStatus(bool active) override {
    Write(active ? "MiniGameStatus(true)" : "MiniGameStatus(false)");
  }
  void SetActiveMiniGameButton(bool active) override {
    Write(active ? "MiniGameButton(true)" : "MiniGameButton(false)");
  }
  void UpdateChatButton(bool sitting) override { Write(sitting ? "ChatButton(true)" : "ChatButton(false)"); }
};

class FakeLobby final : public model::IGameResultListener, public Recorder {
 public:
  using Recorder::Recorder;
  // Leaving is recorded but not completed: the callback is kept, and a test runs it to play the
  // moment the lobby has taken over. The line carries the reason's name, as in
  // ExitGame(GameToLobby).
  void ExitGame(std::function<void()> onCompleted, model::LeaveTableReason reason) override {
    Write("ExitGame(" + std::string(model::ToString(reason)) + ")");
    completions.push_back(std::move(onCompleted));
  }
  // One entry for each ExitGame, in call order, including an empty function if the caller passed
  // one.
  std::vector<std::function<void()>> completions;
};

}  // namespace kavrik::game::controllers::testing
