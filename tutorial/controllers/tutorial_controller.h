// The tutorial screen's controller: the offline scripted tutorial on a table with the player and
// scripted opponents, no game server, and a tutor who explains one step per page. It builds the
// page list, runs it through one ReusableCommandExecutor, lends the pages its overlay (dark layer,
// decision panels, exit button), tracks every page seen and every button press, and ends the
// tutorial towards the lobby or straight into a first online game. When the last page has been
// continued it shows a closing "play now" bubble.
//
// BasicTutorialController (the default first-game funnel) and VariantTutorialController (funnels
// B and C) are one implementation; what the variant does differently is data
// (TutorialControllerTraits): its page column, leaving at once into a game without a question,
// the end flag it tracks, whether leaving refreshes IsFirstInstall, the always-enabled Discard
// button and the wording of its closing bubble.
//
// It is also the decision controller of the overlay's own check-or-fold and stand-or-discard
// panels: a press runs the one-shot action a page armed for that button, once.
//
// Closing terminates the page executor, clears the references holder and sets the tweens' global
// time scale back to 1, since a page may be holding every tween frozen while its bubble is read.
//
// Ownership: made with Controller::Make and owned by the lobby's screen handling; owns the
// executor (and through it the pages) and shares the references holder. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/util/event.h"
#include "game/commands/page_executor.h"
#include "game/controllers/basic_game_controller.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/pages/tutorial_page_table.h"

namespace kavrik::tutorial::model {
class BasicTutorialReferencesHolder;
}

namespace kavrik::tutorial::controllers {

enum class TutorialPageColumn { Basic, Variant };

struct TutorialControllerTraits {
  // The class name the log lines begin with.
  std::string_view logName;
  TutorialPageColumn pageColumn = TutorialPageColumn::Basic;
  // The exit button asks a question first; otherwise it leaves at once into a game.
  bool asksBeforeLeaving = true;
  // A leave on the player's answer is tracked Yes once the script has completed (else always No).
  bool endFlagFollowsCompletion = false;
  // Leaving refreshes IsFirstInstall from the stored "TutorialShowed".
  bool refreshesFirstInstallOnExit = true;
  // The overlay's Discard button is enabled whatever a page asks.
  bool discardButtonAlwaysEnabled = false;
  // The closing bubble's exit button is offered to a player past the first install.
  bool playNowExitButtonForReturningPlayer = true;
  std::string_view playNowRightButton;
  std::string_view playNowText;

  static const TutorialControllerTraits& Basic();
  static const TutorialControllerTraits& Variant();
};

class TutorialController : public game::controllers::GameController, public virtual ITutorialController {
 public:
  static constexpr std::string_view PrefsKeyTutorialHasSeenLastPage = "TutorialHasSeenLastPage";

  TutorialController(app::controllers::IControllerListener* listener,
                     std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder,
                     const TutorialControllerTraits& traits,
                     const pages::TutorialPageTable& pageTable = pages::TutorialPages());
  ~TutorialController() override;

  const game::commands::ReusableCommandExecutor& CommandExecutor() const { return *commandExecutor_; }
  const std::shared_ptr<model::BasicTutorialReferencesHolder>& ReferencesHolder() const {
    return referencesHolder_;
  }

  // IGameController.
  void SetGameResultListener(std::shared_ptr<game::model::IGameResultListener> listener) override;
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController>) override {}
  void SetProfileController(std::shared_ptr<game::controllers::IInGameUserProfileController>) override {}
  void SetWelcomeEventController(std::shared_ptr<app::controllers::IWelcomeEventController>) override {}
  // The welcome challenge has no effect inside the tutorial.
  void OnTimeOver() override {}
  void OnEventCompleted(std::int64_t) override {}

  // ITutorialController.
  bool ShowPageNumber() const override { return false; }
  void Open(views::IBasicTutorialUiView* view, app::controllers::Action onOpened) override;
  void OnPressedExitButton(std::function<void()> onPressedNoButton) override;
  void OnPressedYesButtonForExit(game::model::LeaveTableReason reason) override;
  void SetCheckButtonAction(std::function<void()> action) override { checkButtonAction_ = std::move(action); }
  void SetDiscardButtonAction(std::function<void()> action) override {
    discardButtonAction_ = std::move(action);
  }
  void SetStandButtonAction(std::function<void()> action) override { standButtonAction_ = std::move(action); }
  void ShowDarkLayer() override;
  void HideDarkLayer() override;
  platform::Vector3 ShowCheckOrFold(bool highLightCheckButton, bool showAnim) override;
  void HideCheckOrFold() override;
  platform::Vector3 ShowDiscard(bool highLightDiscardButton, bool showAnim) override;
  void HideDiscard() override;
  void SetEnableDiscardButton(bool enable) override;
  platform::Vector3 ShowStand(bool highLightStandButton, bool showAnim) override;
  void HideStand() override;
  void SetEnableStandButton(bool enable) override;
  void ShowStandOrDiscardTooltip(bool enable) override;
  void ShowExitButton() override;
  void HideExitButton() override;

  // The overlay's decision panels. Fold never acts; the other panel calls have no effect.
  void OnFoldRequested() override {}
  void OnCheckRequested() override { RunOnce(checkButtonAction_); }
  void OnDiscardRequested() override { RunOnce(discardButtonAction_); }
  void OnStandRequested() override { RunOnce(standButtonAction_); }
  void Open(std::int64_t, std::function<void()>) override {}
  void Open(const std::vector<game::model::Card>*, std::function<void(bool)>) override {}
  void SetTimer(std::shared_ptr<app::util::Timer>) override {}
  platform::Vector3 GetCheckPosition() const override { return platform::Vector3::Zero(); }
  void SetDeck(game::model::PlayerDeck*) override {}
  void UpdateDiscardButton(bool) override {}
  // The panels' close is the overlay's: the screen stays open.
  void Close() override {}
  void Clear() override { Controller::Clear(); }
  using Controller::Close;
  using Controller::Open;

 protected:
  void LoadView() override;
  void OnViewUnloaded() override;
  void OnClosed() override;
  void OnUiViewLoaded() override;

 private:
  static void RunOnce(std::function<void()>& action);
  void OnTriggerTutorialSeenEvent(game::commands::CommandActionType commandAction,
                                  game::commands::UserActionType userAction);
  void OnTriggerTutorialClickEvent(game::commands::CommandActionType commandAction,
                                   game::commands::UserActionType userAction);
  void OnExecutorCompleted();
  void AskBeforeLeaving(bool playNow, std::function<void()> onPressedNoButton);
  void OnPressedNoButtonForExit(std::function<void()> onPressedNoButton);
  void OnPlayNow();
  void ExitGame(game::model::LeaveTableReason reason, std::function<void()> onCompleted);
  // The exit into a game: once the tutorial has closed the lobby's quick play seats the player.
  static std::function<void()> QuickPlay();
  void TrackEnd(app::tracking::TutorialEndFlag endFlag) const;
  std::string Log(std::string_view operation) const;
  // The overlay while it is loaded or loading; else the error and nullptr.
  views::IBasicTutorialUiView* ActiveViewOrLog(std::string_view operation) const;

  const TutorialControllerTraits& traits_;
  views::IBasicTutorialUiView* tutorialUiView_ = nullptr;
  // The lobby owns this controller: held weakly, so a tutorial still open at quit frees both.
  std::weak_ptr<game::model::IGameResultListener> gameResultListener_;
  std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder_;
  std::shared_ptr<game::commands::ReusableCommandExecutor> commandExecutor_;
  std::function<void()> checkButtonAction_;
  std::function<void()> discardButtonAction_;
  std::function<void()> standButtonAction_;
  core::SubscriptionToken completedToken_ = 0;
  core::SubscriptionToken clickToken_ = 0;
  core::SubscriptionToken seenToken_ = 0;
};

class BasicTutorialController final : public TutorialController {
 public:
  BasicTutorialController(app::controllers::IControllerListener* listener,
                          std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder,
                          const pages::TutorialPageTable& pageTable = pages::TutorialPages())
      : TutorialController(listener, std::move(referencesHolder), TutorialControllerTraits::Basic(),
                           pageTable) {}
};

class VariantTutorialController final : public TutorialController {
 public:
  VariantTutorialController(app::controllers::IControllerListener* listener,
                            std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder,
                            const pages::TutorialPageTable& pageTable = pages::TutorialPages())
      : TutorialController(listener, std::move(referencesHolder), TutorialControllerTraits::Variant(),
                           pageTable) {}
};

}  // namespace kavrik::tutorial::controllers
