/*
 * Runs the scripted tutorial by filling one page executor from a table column, starting it when
 * the overlay has loaded and reacting to its events. Seen and click events go to the tracker, and
 * completion opens the closing bubble. The pages call back through the references holder, which
 * points at this controller, to drive the overlay and arm its buttons. Every way out passes
 * through ExitGame, which hands the reason to the game result listener, and is followed by one
 * tracked end event. The event subscriptions follow the screen's life: the click and seen ones end
 * when the view unloads, the completion one when the screen closes.
 */
#include "tutorial/controllers/tutorial_controller.h"

#include <utility>

#include "app/prefs/prefs.h"
#include "app/reporting/logger.h"
#include "game/commands/command_executor.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/constants.h"
#include "game/model/game_services.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/tween/tween_manager.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/views/bubble_views.h"
#include "tutorial/views/tutorial_ui_views.h"

namespace kavrik::tutorial::controllers {

using app::reporting::Logger;
using app::tracking::TutorialEndFlag;
using game::commands::CommandActionType;
using game::commands::UserActionType;
using game::model::LeaveTableReason;

// The static local matters: the controller stores a reference to its traits, so they must outlive
// every controller.
const TutorialControllerTraits& TutorialControllerTraits::Basic() {
  static const TutorialControllerTraits traits{
      .logName = "BasicTutorialController",
      .pageColumn = TutorialPageColumn::Basic,
      .asksBeforeLeaving = true,
      .endFlagFollowsCompletion = false,
      .refreshesFirstInstallOnExit = true,
      .discardButtonAlwaysEnabled = false,
      .playNowExitButtonForReturningPlayer = true,
      .playNowRightButton = "PLAY NOW",
      .playNowText = "You learned everything about this fun game! Now let's play Kavrik.",
  };
  return traits;
}

// The same lifetime rule as Basic. With asksBeforeLeaving false, the exit button skips the
// question and the end flag depends on whether the script had completed.
const TutorialControllerTraits& TutorialControllerTraits::Variant() {
  static const TutorialControllerTraits traits{
      .logName = "VariantTutorialController",
      .pageColumn = TutorialPageColumn::Variant,
      .asksBeforeLeaving = false,
      .endFlagFollowsCompletion = true,
      .refreshesFirstInstallOnExit = false,
      .discardButtonAlwaysEnabled = true,
      .playNowExitButtonForReturningPlayer = false,
      .playNowRightButton = "CLAIM",
      .playNowText = "You are ready now! A big reward is waiting for you.",
  };
  return traits;
}

namespace {

// The result may be null when no tracker is installed, so each caller tests it before use.
app::tracking::IEventTracker* Tracker() { return game::model::GameServices::Instance().eventTracker.get(); }

// Missing preferences read as false, the same as a key that was not stored.
bool StoredBool(std::string_view key) {
  auto* prefs = app::prefs::Prefs::Instance();
  return prefs != nullptr && prefs->GetBool(std::string(key), false);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// A null holder is logged but does not stop construction: the page makers then receive the null
// pointer, and the later methods test the holder before using it.
TutorialController::TutorialController(app::controllers::IControllerListener* listener,
                                       std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder,
                                       const TutorialControllerTraits& traits,
                                       const pages::TutorialPageTable& pageTable)
    : GameController(listener),
      traits_(traits),
      referencesHolder_(std::move(referencesHolder)),
      commandExecutor_(std::make_shared<game::commands::ReusableCommandExecutor>()) {
  if (referencesHolder_) {
    referencesHolder_->SetTutorialController(this);
  } else {
    Logger::Error(Log("TutorialController") + ": ReferencesHolder is null.");
  }
  // The handler captures a bare this, so the token is kept for OnClosed to end the subscription.
  completedToken_ = commandExecutor_->OnCompleted().Subscribe([this] { OnExecutorCompleted(); });
  for (const pages::TutorialPageRow& row : pageTable) {
    const pages::PageMaker& make = traits_.pageColumn == TutorialPageColumn::Basic ? row.basic : row.variant;
    // A row without a maker in the chosen column still makes an Add call, with nullptr, so there
    // is one call per table row whichever column is used.
    commandExecutor_->Add(make ? make(referencesHolder_) : nullptr);
  }
}

// The holder is shared, so another controller may have registered itself since. The pointer is
// cleared only while it still names this one.
TutorialController::~TutorialController() {
  if (referencesHolder_ && referencesHolder_->BasicTutorialController() == this)
    referencesHolder_->SetTutorialController(nullptr);
}

// Builds the prefix of the log lines, for example "[BasicTutorialController]::LoadView".
std::string TutorialController::Log(std::string_view operation) const {
  return "[" + std::string(traits_.logName) + "]::" + std::string(operation);
}

void TutorialController::SetGameResultListener(std::shared_ptr<game::model::IGameResultListener> listener) {
  gameResultListener_ = listener;
}

// --- Screen life -------------------------------------------------------------------------------

void TutorialController::Open(views::IBasicTutorialUiView* view, app::controllers::Action onOpened) {
  // Must be set before the screen opens, because LoadView reads it.
  tutorialUiView_ = view;
  Controller::Open(std::move(onOpened));
}

void TutorialController::LoadView() {
  if (tutorialUiView_ == nullptr) {
    Logger::Error(Log("LoadView") + ": TutorialUiView is null.");
    return;
  }
  // The overlay receives a shared pointer, so the controller must already be owned by one when
  // this runs. The dynamic cast is needed to get from the controller base class to the tutorial
  // interface.
  tutorialUiView_->SetTutorialController(std::dynamic_pointer_cast<ITutorialController>(shared_from_this()));
  OnViewCreated(*tutorialUiView_);
}

// Places the table's views and hands the overlay the player's deck skin, where those objects
// exist, and then starts the script.
void TutorialController::OnUiViewLoaded() {
  const auto& table = referencesHolder_ ? referencesHolder_->Table() : nullptr;
  if (table) table->UpdateViewsPosition();
  if (tutorialUiView_ != nullptr && referencesHolder_ && referencesHolder_->MyPlayerDeck())
    tutorialUiView_->SetPlayerDeckSkinView(referencesHolder_->MyPlayerDeck()->PlayerDeckSkinView());
  // A token of 0 means not subscribed. The test keeps a repeated load from adding a second
  // handler, which would track every press twice.
  if (clickToken_ == 0) {
    clickToken_ = commandExecutor_->OnCurrentCommandActionEvent().Subscribe(
        [this](CommandActionType commandAction, UserActionType userAction) {
          OnTriggerTutorialClickEvent(commandAction, userAction);
        });
  }
  if (seenToken_ == 0) {
    seenToken_ = commandExecutor_->OnCurrentCommandExecuteEvent().Subscribe(
        [this](CommandActionType commandAction, UserActionType userAction) {
          OnTriggerTutorialSeenEvent(commandAction, userAction);
        });
  }
  // Comes after both subscriptions, so that the first page's seen event is not missed.
  commandExecutor_->Execute();
}

void TutorialController::OnViewUnloaded() {
  // The exchange puts the token back to 0 while unsubscribing, so a later load can subscribe
  // again.
  commandExecutor_->OnCurrentCommandActionEvent().Unsubscribe(std::exchange(clickToken_, 0));
  commandExecutor_->OnCurrentCommandExecuteEvent().Unsubscribe(std::exchange(seenToken_, 0));
  // From here the overlay calls below find no view: the void ones do nothing and the Show ones
  // that return a position give zero.
  tutorialUiView_ = nullptr;
}

void TutorialController::OnClosed() {
  // This is the game's shared command executor, separate from the page executor that is terminated
  // below.
  if (auto* executor = game::commands::CommandExecutor::Instance()) executor->ForceToFinish();
  // Unsubscribed before Terminate, so that nothing raised while terminating can open the closing
  // bubble on a screen that is going away.
  commandExecutor_->OnCompleted().Unsubscribe(std::exchange(completedToken_, 0));
  commandExecutor_->Terminate();
  // Cleared after the page executor has been terminated, since the pages were built with this
  // holder and work through it.
  if (referencesHolder_) referencesHolder_->Clear();
  if (auto* pool = game::model::CardViewPoolHandler::Instance()) pool->Release();
  // A page freezes every tween while its bubble is read; leaving then must not leave them frozen.
  platform::TweenManager::Instance().SetTimeScale(1.0);
  GameController::OnClosed();
}

// --- Tracking ----------------------------------------------------------------------------------

void TutorialController::OnTriggerTutorialSeenEvent(CommandActionType commandAction,
                                                    UserActionType userAction) {
  const int pageId = commandExecutor_->PageId();
  // Read before the flag is written, so the log line shows the state from before this page.
  const bool hasSeenLastPage = StoredBool(PrefsKeyTutorialHasSeenLastPage);
  Logger::Debug(Log("OnTriggerTutorialSeenEvent") +
                    ": PageId={0} HasSeenLastPage={1} CommandActionType={2} UserActionType={3}",
                pageId, BoolText(hasSeenLastPage), game::commands::ToString(commandAction),
                static_cast<int>(userAction));
  // The stored flag is written when the last page is first seen. Later runs find it true and skip
  // the write and the save.
  if (!hasSeenLastPage && pageId == commandExecutor_->LastPageId()) {
    if (auto* prefs = app::prefs::Prefs::Instance()) {
      prefs->SetBool(std::string(PrefsKeyTutorialHasSeenLastPage), true);
      // Written through at once: the attribution report reads it on the next start, even after a kill.
      prefs->Save();
      Logger::Debug(Log("OnTriggerTutorialSeenEvent") + ": Prefs set true (TutorialHasSeenLastPage).");
    }
  }
  // Only Continue is split by how it came about: an interactive click gives InteractiveContinue,
  // no click gives AutoContinue and a plain click stays Continue. Other actions are tracked as
  // they are.
  CommandActionType tracked = commandAction;
  if (commandAction == CommandActionType::Continue && userAction == UserActionType::InteractiveClick)
    tracked = CommandActionType::InteractiveContinue;
  if (commandAction == CommandActionType::Continue && userAction == UserActionType::NonClick)
    tracked = CommandActionType::AutoContinue;
  if (auto* tracker = Tracker()) tracker->TriggerTutorialPageSeenEvent(tracked, pageId);
}

void TutorialController::OnTriggerTutorialClickEvent(CommandActionType commandAction,
                                                     UserActionType userAction) {
  // Plain clicks are tracked with their own action, and an interactive click on Continue as
  // InteractiveContinue. The rest return early: page changes without a click, and interactive
  // clicks on any other action.
  CommandActionType tracked = commandAction;
  if (userAction == UserActionType::InteractiveClick && commandAction == CommandActionType::Continue) {
    tracked = CommandActionType::InteractiveContinue;
  } else if (userAction != UserActionType::Click) {
    return;
  }
  if (auto* tracker = Tracker())
    tracker->TriggerTutorialClickEvent(tracked, commandExecutor_->PageId(),
                                       commandExecutor_->TotalPageCount());
}

// Reports the flag with the current page and the page total, which show how far the player got.
void TutorialController::TrackEnd(TutorialEndFlag endFlag) const {
  if (auto* tracker = Tracker())
    tracker->TriggerTutorialEndEvent(endFlag, commandExecutor_->PageId(), commandExecutor_->TotalPageCount());
}

// --- Leaving -----------------------------------------------------------------------------------

void TutorialController::OnPressedExitButton(std::function<void()> onPressedNoButton) {
  Logger::Debug(Log("OnPressedExitButton"));
  // Without a question there is no way to stay, so onPressedNoButton is dropped. Going through the
  // yes handler lets the end flag follow completion: leaving halfway is tracked No, after the
  // script Yes.
  if (!traits_.asksBeforeLeaving) {
    OnPressedYesButtonForExit(LeaveTableReason::TutorialToGame);
    return;
  }
  // Once the script is done there is nothing left to interrupt, so the player goes to the lobby
  // unasked and the end is tracked Yes.
  if (commandExecutor_->IsCompleted()) {
    Logger::Debug(Log("OnPressedExitButton") + ":ExitGame");
    ExitGame(LeaveTableReason::TutorialToLobby, nullptr);
    TrackEnd(TutorialEndFlag::Yes);
    return;
  }
  // A first-install player is offered a game instead of the lobby; anyone else is asked to confirm
  // the exit.
  if (game::model::Constants::IsFirstInstall()) {
    Logger::Debug(Log("OnPressedExitButton") + ":ShowAreYouSureQuestionForPlayNow");
    AskBeforeLeaving(true, std::move(onPressedNoButton));
  } else {
    Logger::Debug(Log("OnPressedExitButton") + ":ShowAreYouSureQuestionForExitToLobby");
    AskBeforeLeaving(false, std::move(onPressedNoButton));
  }
}

// Shows the question in the tutor's bubble, with staying on the left button and leaving on the
// right. Without a bubble the player simply stays: the error is logged and onPressedNoButton does
// not run.
void TutorialController::AskBeforeLeaving(bool playNow, std::function<void()> onPressedNoButton) {
  const auto bubble = referencesHolder_ ? referencesHolder_->BigWomanView() : nullptr;
  if (!bubble) {
    Logger::Error(Log("OnPressedExitButton") + ": BigWomanView is null.");
    return;
  }
  // The bubble keeps the button actions and may outlive this controller, so each action checks the
  // weak pointer before it touches this.
  const std::weak_ptr<app::controllers::Controller> weak = weak_from_this();
  const LeaveTableReason reason =
      playNow ? LeaveTableReason::TutorialToGame : LeaveTableReason::TutorialToLobby;
  // The right button's text matches the reason chosen above: "PLAY NOW" leads into a game, "YES"
  // to the lobby.
  bubble->SetButtonName("NO", playNow ? "PLAY NOW" : "YES");
  bubble->ShowButtons(views::ButtonType::All);
  bubble->SetPosition(views::Position::Left, playNow ? views::Emotion::Happy : views::Emotion::Sad);
  bubble->SetButtonsAction(
      [weak, this, onPressedNoButton = std::move(onPressedNoButton)]() {
        if (weak.lock()) OnPressedNoButtonForExit(onPressedNoButton);
      },
      [weak, this, reason]() {
        if (weak.lock()) OnPressedYesButtonForExit(reason);
      });
  bubble->Open(playNow ? "Do you feel ready to play now?" : "Are you sure you want to exit?", nullptr);
}

void TutorialController::OnPressedNoButtonForExit(std::function<void()> onPressedNoButton) {
  const auto bubble = referencesHolder_ ? referencesHolder_->BigWomanView() : nullptr;
  if (!bubble) return;
  // The page's callback is handed to Close rather than called here, so that it follows the
  // bubble's closing. It may be empty, as it is when the closing bubble's exit button was pressed.
  bubble->Close([onPressedNoButton = std::move(onPressedNoButton)]() {
    if (onPressedNoButton) onPressedNoButton();
  });
}

void TutorialController::OnPressedYesButtonForExit(LeaveTableReason reason) {
  if (reason == LeaveTableReason::TutorialToLobby) {
    ExitGame(LeaveTableReason::TutorialToLobby, nullptr);
  } else if (reason == LeaveTableReason::TutorialToGame) {
    // Only the way into a game carries a follow-up, the quick play request. The way to the lobby
    // passes nullptr.
    ExitGame(LeaveTableReason::TutorialToGame, QuickPlay());
  }
  // With the Basic traits this is false even after the script has completed, so a leave through
  // this method is tracked No. The Variant traits give Yes once the executor has completed.
  const bool completed = traits_.endFlagFollowsCompletion && commandExecutor_->IsCompleted();
  TrackEnd(completed ? TutorialEndFlag::Yes : TutorialEndFlag::No);
}

std::function<void()> TutorialController::QuickPlay() {
  // The lambda captures nothing, so it can still run after this controller is gone.
  return [] { net::socket::GameService::Instance().SendRequest(net::protocol::QuickPlayRequest{}); };
}

// Passes the follow-up and the reason to the listener. If the listener has gone, onCompleted is
// dropped with an error, but the first-install refresh and the closing log line still happen.
void TutorialController::ExitGame(LeaveTableReason reason, std::function<void()> onCompleted) {
  if (const auto listener = gameResultListener_.lock()) {
    listener->ExitGame(std::move(onCompleted), reason);
  } else {
    Logger::Error(Log("ExitGame") + ": GameResultListener is null. Reason={0}",
                  game::model::ToString(reason));
  }
  if (traits_.refreshesFirstInstallOnExit) {
    // Without stored preferences "TutorialShowed" reads as its default, false.
    if (auto* prefs = app::prefs::Prefs::Instance()) {
      game::model::Constants::RefreshIsFirstInstall(*prefs);
    } else {
      game::model::Constants::SetIsFirstInstall(true);
    }
  }
  Logger::Debug(Log("ExitGame") + " = " + std::string(game::model::ToString(reason)));
}

// --- End of the script -------------------------------------------------------------------------

void TutorialController::OnExecutorCompleted() {
  // Reached through the completion subscription made in the constructor. It reuses the tutor's
  // bubble for the closing invitation, so the name, buttons, position and actions left by earlier
  // use are set anew before it opens.
  Logger::Debug(Log("OnExecutorCompleted") + ":ShowPlayNowText");
  const auto bubble = referencesHolder_ ? referencesHolder_->BigWomanView() : nullptr;
  if (!bubble) {
    Logger::Error(Log("OnExecutorCompleted") + ": BigWomanView is null.");
    return;
  }
  const std::weak_ptr<app::controllers::Controller> weak = weak_from_this();
  // With the Basic traits a returning player gets an exit button here. Pressing it reaches
  // OnPressedExitButton, which finds the script completed and goes straight to the lobby.
  const bool exitButton =
      traits_.playNowExitButtonForReturningPlayer && !game::model::Constants::IsFirstInstall();
  bubble->SetExitButton(
      [weak, this]() {
        if (weak.lock()) OnPressedExitButton(nullptr);
      },
      exitButton);
  bubble->SetWomanType(views::WomanType::Glow);
  // The left name is just a placeholder, as the left button is hidden on the next line and has no
  // action below.
  bubble->SetButtonName("NO", std::string(traits_.playNowRightButton));
  bubble->HideButtons(views::ButtonType::Left);
  bubble->ShowButtons(views::ButtonType::Right);
  bubble->SetPosition(views::Position::Right, views::Emotion::Happy);
  bubble->SetButtonsAction(nullptr, [weak, this]() {
    if (weak.lock()) OnPlayNow();
  });
  bubble->PlayRightButtonShinyEffect();
  bubble->Open(std::string(traits_.playNowText), nullptr);
}

// Accepting the closing invitation counts as finishing, so the end is tracked Yes with either set
// of traits, unlike the yes answer to the exit question.
void TutorialController::OnPlayNow() {
  Logger::Debug(Log("OnPlayNow"));
  ExitGame(LeaveTableReason::TutorialToGame, QuickPlay());
  TrackEnd(TutorialEndFlag::Yes);
}

// --- The overlay -------------------------------------------------------------------------------

void TutorialController::RunOnce(std::function<void()>& action) {
  // The slot is emptied before the action runs. The action may therefore arm the same button for
  // the next step without having it wiped afterwards, and a second press finds nothing to run.
  const std::function<void()> run = std::exchange(action, nullptr);
  if (run) run();
}

// A view that is still loading is accepted too. On nullptr the callers return the zero position,
// which is what the log text refers to.
views::IBasicTutorialUiView* TutorialController::ActiveViewOrLog(std::string_view operation) const {
  if (tutorialUiView_ != nullptr && (ViewLoaded() || ViewLoading())) return tutorialUiView_;
  Logger::Error(Log(operation) + ": TutorialUiView is not active so return Vector3.zero");
  return nullptr;
}

void TutorialController::ShowDarkLayer() {
  // The calls that return nothing test just the pointer and skip silently; those that owe the page
  // a hand position go through ActiveViewOrLog and log an error.
  if (tutorialUiView_ != nullptr) tutorialUiView_->OnShowDarkLayer();
}

void TutorialController::HideDarkLayer() {
  if (tutorialUiView_ != nullptr) tutorialUiView_->OnHideDarkLayer();
}

platform::Vector3 TutorialController::ShowCheckOrFold(bool highLightCheckButton, bool showAnim) {
  // The name passed in appears in the log prefix, so the error tells which Show call found no
  // active overlay.
  auto* view = ActiveViewOrLog("ShowCheckOrFold");
  return view != nullptr ? view->OnShowCheckOrFold(highLightCheckButton, showAnim)
                         : platform::Vector3::Zero();
}

void TutorialController::HideCheckOrFold() {
  if (tutorialUiView_ != nullptr) tutorialUiView_->OnHideCheckOrFold();
}

platform::Vector3 TutorialController::ShowDiscard(bool highLightDiscardButton, bool showAnim) {
  auto* view = ActiveViewOrLog("ShowDiscard");
  return view != nullptr ? view->OnShowDiscard(highLightDiscardButton, showAnim) : platform::Vector3::Zero();
}

void TutorialController::HideDiscard() {
  if (tutorialUiView_ != nullptr) tutorialUiView_->OnHideDiscard();
}

void TutorialController::SetEnableDiscardButton(bool enable) {
  // With the Variant traits a page's request to disable is overridden: false arrives here and true
  // reaches the overlay. With Basic the page's value passes through.
  if (tutorialUiView_ != nullptr)
    tutorialUiView_->SetEnableDiscardButton(traits_.discardButtonAlwaysEnabled || enable);
}

platform::Vector3 TutorialController::ShowStand(bool highLightStandButton, bool showAnim) {
  auto* view = ActiveViewOrLog("ShowStand");
  return view != nullptr ? view->OnShowStand(highLightStandButton, showAnim) : platform::Vector3::Zero();
}

void TutorialController::HideStand() {
  if (tutorialUiView_ != nullptr) tutorialUiView_->OnHideStand();
}

void TutorialController::SetEnableStandButton(bool enable) {
  // Stand has no such trait, so the page's value reaches the overlay unchanged for both tutorials.
  if (tutorialUiView_ != nullptr) tutorialUiView_->SetEnableStandButton(enable);
}

void TutorialController::ShowStandOrDiscardTooltip(bool enable) {
  if (tutorialUiView_ != nullptr) tutorialUiView_->ShowStandOrDiscardTooltip(enable);
}

void TutorialController::ShowExitButton() {
  if (tutorialUiView_ != nullptr) tutorialUiView_->ShowExitButton();
}

void TutorialController::HideExitButton() {
  if (tutorialUiView_ != nullptr) tutorialUiView_->HideExitButton();
}

}  // namespace kavrik::tutorial::controllers
