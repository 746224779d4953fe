/*
 * Passes presses from the game screen's panels to their controllers and writes the controllers'
 * answers back into the panels' parts. Controllers are looked up at the moment of use, and a press
 * without one does nothing beyond the panel's own state and log. Parts are held as pointers that
 * may be null, so a panel can lack some of them. The buy-in panel takes its range first and hands
 * it to the slider in a second call, while the options menu runs from Show through SetStatus to
 * Hide, with one tween at a time moving its holder. Debug presses share one gate, which reads the
 * debug setting on each press.
 */
#include "views/game_screen/game_screen_panels.h"

#include <fmt/format.h>

#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"
#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "game/model/constants.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tweens.h"

namespace kavrik::views {

using app::reporting::Logger;
using game::model::Constants;

namespace {

// Accepts null, so the callers need not check whether an optional part was built.
void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// The debug tools' presses reach the controller only while their setting is on.
template <typename Controller, typename Operation>
void IfDebugTools(const std::shared_ptr<Controller>& controller, Operation operation) {
  // The setting is read again on every press, so a debug button that is still visible after the
  // setting goes off has no effect. The controller is dereferenced first because shared_ptr has no
  // `->*` operator.
  if (controller != nullptr && Constants::DebugTools()) ((*controller).*operation)();
}

// {0} of a panel's text format replaced by the value.
std::string FormatText(std::string_view format, const std::string& value) {
  // The format arrives at run time, so fmt cannot check it while compiling and needs the runtime
  // wrapper. A malformed format makes fmt throw.
  return fmt::format(fmt::runtime(format), value);
}

}  // namespace

// --- The screen's button bar -----------------------------------------------------------------

std::shared_ptr<game::model::IBasicGameController> BasicGameUiView::Controller() const {
  // May be empty; the callers test the result before using it.
  return ControllerAs<game::model::IBasicGameController>();
}

void BasicGameUiView::Initialize() {
  GameScreenPanel::Initialize();
  if (welcomeChallengeGameUi != nullptr) welcomeChallengeGameUi->Initialize();
  // The debug buttons exist in each bar, so the setting decides here whether they are seen at all.
  for (platform::SceneObject* button : debugButtons) SetActive(button, Constants::DebugTools());
}

void BasicGameUiView::Release() {
  // The reverse of Initialize: the widget is released while the panel is still set up, then the
  // panel itself.
  if (welcomeChallengeGameUi != nullptr) welcomeChallengeGameUi->Release();
  GameScreenPanel::Release();
}

void BasicGameUiView::SetController(std::shared_ptr<app::controllers::IWelcomeEventController> controller) {
  // This controller belongs to the widget and is separate from the bar's own one. Without a widget
  // it is simply dropped.
  if (welcomeChallengeGameUi != nullptr) welcomeChallengeGameUi->SetController(std::move(controller));
}

void BasicGameUiView::OnJackpotInfoPressed(bool open) {
  if (auto controller = Controller()) controller->OnJackpotInfoButtonPressed(open);
}

void BasicGameUiView::SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus status) {
  if (welcomeChallengeGameUi == nullptr) return;
  // Only Available shows the widget; any other status hides it.
  if (status == app::controllers::WelcomeEventStatus::Available) {
    welcomeChallengeGameUi->Show();
  } else {
    welcomeChallengeGameUi->Hide();
  }
}

void BasicGameUiView::PlayWelcomeEventWinAnimation(game::tables::IPlayerUiView* playerUiView,
                                                   std::function<void()> onCompleted,
                                                   std::function<void()> onStepCompleted) {
  if (welcomeChallengeGameUi == nullptr) {
    // Without the widget the win still ends, so the queue that waits for it moves on.
    if (onStepCompleted) onStepCompleted();
    // Same order as with the widget: the step first, then the completion, each only if it was
    // given.
    if (onCompleted) onCompleted();
    return;
  }
  // The animation can outlast the panel, so its end handler holds a reference that turns null and
  // not a bare `this`.
  platform::ObjectRef<BasicGameUiView> self(this);
  welcomeChallengeGameUi->PlayWinAnimation(
      playerUiView,
      [self, onCompleted = std::move(onCompleted)] {
        // The caller is told even if the panel has gone meanwhile. The view is looked up only
        // after that call, because the callback itself may take the panel down.
        if (onCompleted) onCompleted();
        if (BasicGameUiView* view = self.Get(); view != nullptr && view->welcomeChallengeGameUi != nullptr)
          view->welcomeChallengeGameUi->Hide();
      },
      std::move(onStepCompleted));
}

void BasicGameUiView::SetMiniGameButtonStatus(bool active) {
  if (btnMiniGame == nullptr) return;
  // Enabled look and interactability change together. While the button is off, a tap goes to
  // OnPressedMiniGameButtonWhileNotInteractable through the event wired when the bar was built.
  btnMiniGame->SetButtonEnabled(active);
  btnMiniGame->SetInteractable(active);
}

void BasicGameUiView::SetActiveMiniGameButton(bool active) {
  // Removes the button from view altogether, unlike SetMiniGameButtonStatus, which leaves it in
  // place but switched off.
  if (btnMiniGame != nullptr) btnMiniGame->GetSceneObject().SetActive(active);
}

void BasicGameUiView::UpdateChatButton(bool isMyUserSitting) {
  if (chatButton == nullptr) return;
  // Chat can be opened from this button only while the player has a seat.
  chatButton->SetButtonEnabled(isMyUserSitting);
  chatButton->SetInteractable(isMyUserSitting);
}

void BasicGameUiView::OnOptionsButtonPressed() {
  if (auto controller = Controller()) controller->OnOptionsRequested();
}

void BasicGameUiView::OnFillButtonPressed() {
  IfDebugTools(Controller(), &game::model::IBasicGameController::OnFillRequested);
}

void BasicGameUiView::OnDestroyButtonPressed() {
  IfDebugTools(Controller(), &game::model::IBasicGameController::OnDestroyRequested);
}

void BasicGameUiView::OnTestHandButtonPressed() {
  IfDebugTools(Controller(), &game::model::IBasicGameController::OnTestHandButtonPressed);
}

void BasicGameUiView::OnLeaveGameButtonPressed() {
  if (auto controller = Controller()) controller->OnLeaveGameButtonPressed();
}

void BasicGameUiView::OnJackpotAnimationButtonPressed() {
  IfDebugTools(Controller(), &game::model::IBasicGameController::OnJackpotAnimationButtonPressed);
}

void BasicGameUiView::OnStoreButtonPressed() {
  if (auto controller = Controller()) controller->OnStoreButtonPressed();
  Logger::Debug("[BasicGameUiView]::OnStoreButtonPressed");
}

void BasicGameUiView::OnMiniGameButtonPressed() {
  if (auto controller = Controller()) controller->OnPressedHighLowMiniGameButton();
  Logger::Debug("[BasicGameUiView]::OnMiniGameButtonPressed");
}

void BasicGameUiView::OnPressedMiniGameButtonWhileNotInteractable() {
  if (auto controller = Controller()) controller->OnPressedHighLowMiniGameButtonWhileNotInteractable();
}

void BasicGameUiView::OnChatButtonPressed() {
  if (auto controller = Controller()) controller->OnChatButtonPressed();
}

// --- The buy-in panel --------------------------------------------------------------------------

std::shared_ptr<game::controllers::IBuyInController> BuyInUiView::Controller() const {
  return ControllerAs<game::controllers::IBuyInController>();
}

void BuyInUiView::Initialize() {
  GameScreenPanel::Initialize();
  // There is nothing to buy until the slider has reported a side; SetBuyInText then switches the
  // button on.
  SetBuyButtonPressable(false);
}

void BuyInUiView::SetBuyButtonPressable(bool pressable) {
  if (buyButton == nullptr) return;
  buyButton->SetButtonEnabled(pressable);
  buyButton->SetInteractable(pressable);
}

void BuyInUiView::Hide() {
  // Done before the base class hides the panel, so the controller puts the toggle back while the
  // panel is still shown.
  if (auto controller = Controller()) controller->ResetBuyAtMaxToggle();
  GameScreenPanel::Hide();
}

void BuyInUiView::OnWalletUpdated(std::int64_t wallet, std::int64_t buyIn, std::int64_t min, std::int64_t max,
                                  bool /*autoBuyIn*/, bool buyAtMax) {
  // The range takes its values in the order min, max, buy-in, wallet, which differs from the
  // parameters' order. It is only stored here; OnSliderOptimumUpdated passes it to the slider, so
  // this method has to run first.
  sliderRange_ = app::SliderRange{min, max, buyIn, wallet};
  SetBuyAtMaxToggle(buyAtMax);
  if (walletText != nullptr) walletText->SetText(app::Util::ChipFormat(kWalletPrefix, wallet, true, true));
  if (stepColorSlider != nullptr && !fillAmountSubscribed_) {
    // One subscription for the panel's life: the slider reports to this panel only.
    platform::ObjectRef<BuyInUiView> self(this);
    // The path of a slider move: the slider calls UpdateFillAmount, which calls the controller's
    // OnWalletUpdated with the amount. That is a method of the controller and not this one,
    // despite the shared name.
    stepColorSlider->AddListenerToUpdateFillAmount([self](std::int64_t amount) {
      if (BuyInUiView* view = self.Get()) view->UpdateFillAmount(amount);
    });
    // This method runs on each wallet change; without the flag every run would add another
    // listener and one move would be reported several times.
    fillAmountSubscribed_ = true;
  }
  // Puts the panel back at its parent's origin on each update, wherever it was moved before.
  if (RectTm() != nullptr) RectTm()->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void BuyInUiView::OnSliderOptimumUpdated() {
  if (stepColorSlider != nullptr) stepColorSlider->SetMinMaxBuyInForText({sliderRange_});
}

void BuyInUiView::SetBuyAtMaxToggle(bool enabled) {
  // The setting is stored even when the panel has no toggle to show it.
  Constants::SetBuyInAtMax(enabled);
  if (buyAtMaxToggle != nullptr) buyAtMaxToggle->SetValue(enabled);
}

void BuyInUiView::SetAutoBuyInToggle(bool enabled) {
  if (autoBuyToggle != nullptr) autoBuyToggle->SetValue(enabled);
}

void BuyInUiView::SetBuyInText(bool buyInEnabled) {
  // Set first, because this flag is what OnBuyButtonPressed goes by; text and sprite only mirror
  // it.
  buyInEnabled_ = buyInEnabled;
  if (buyButtonText != nullptr)
    buyButtonText->SetText(std::string(buyInEnabled ? kBuyInText : kBuyChipsText));
  // The controller adjusts the slider for buy at max before the button becomes pressable.
  if (auto controller = Controller()) controller->UpdateSliderAfterChangeForBuyAtMax();
  SetBuyButtonPressable(true);
  // Changes the sprite for the enabled state, so the colour tells buying in from buying chips.
  if (buyButton != nullptr) buyButton->SetDefaultSprite(buyInEnabled ? onBuyInSprite : onBuyChipsSprite);
}

void BuyInUiView::OnBuyButtonPressed() {
  auto controller = Controller();
  if (controller == nullptr) return;
  // One button serves two requests; the side the slider reported last decides which is sent.
  if (buyInEnabled_) {
    controller->OnBuyInButtonPressed();
  } else {
    controller->OnBuyChipsButtonPressed();
  }
}

void BuyInUiView::UpdateFillAmount(std::int64_t amount) {
  if (auto controller = Controller()) controller->OnWalletUpdated(amount);
}

void BuyInUiView::SetBuyIn() {
  if (auto controller = Controller()) controller->SetBuyIn();
}

void BuyInUiView::UpdateBuyAtMax() {
  if (auto controller = Controller()) controller->SetSliderBuyInAtMax();
}

void BuyInUiView::CheckBuyInAtMaxToggle() {
  // Asks only while the toggle reads off. That is why its listener sets the field to false before
  // calling this.
  if (buyAtMaxToggle != nullptr && !buyAtMaxToggle->on) {
    if (auto controller = Controller()) controller->ShouldBuyInAtMaxToggleShow();
  }
}

// --- The options menu --------------------------------------------------------------------------

void ButtonTextDuo::Active() {
  if (button != nullptr) button->SetInteractable(true);
  if (text != nullptr) text->SetColor(activeTextColor);
  // Without an active sprite the icon keeps both its picture and its tint; the tint is applied
  // only along with the sprite.
  if (icon != nullptr && icon_active != nullptr) {
    if (specialActiveBg) icon->SetColor(specialActiveBgColor);
    icon->SetSprite(icon_active);
  }
}

void ButtonTextDuo::DeActive() {
  if (button != nullptr) button->SetInteractable(false);
  if (text != nullptr) text->SetColor(deActiveTextColor);
  if (icon != nullptr && icon_deActive != nullptr) {
    // White takes off the tint that Active put on, so the inactive sprite shows in its own
    // colours.
    if (specialActiveBg) icon->SetColor(platform::Color::White());
    icon->SetSprite(icon_deActive);
  }
}

std::shared_ptr<game::controllers::IInGameOptionsController> InGameOptionsUiView::Controller() const {
  return ControllerAs<game::controllers::IInGameOptionsController>();
}

void InGameOptionsUiView::Initialize() {
  GameScreenPanel::Initialize();
  SetActive(debugButtonsHolder, Constants::DebugTools());
  SetActive(destroyButton, Constants::DebugTools());
  if (holderRect != nullptr) {
    // The open place is read from the layout, so this has to run while the holder still stands
    // there. With the holder at x 0 the closed place is x -kClosedOffsetX at the same height.
    openedPosition_ = holderRect->AnchoredPosition();
    closedPosition_ = {openedPosition_.x - kClosedOffsetX, openedPosition_.y};
    holderRect->SetAnchoredPosition(closedPosition_);
  }
  // Starts hidden and moved aside; Show makes it visible before sliding it in.
  SetVisible(false);
}

void InGameOptionsUiView::StopTween() {
  // Called before a new slide starts and on destruction, so two tweens never pull the holder in
  // different directions.
  if (currentTween_ != nullptr && currentTween_->IsActive()) currentTween_->Kill();
  currentTween_ = nullptr;
}

void InGameOptionsUiView::Show() {
  // Comes first, so that the slide is seen from its first frame.
  SetVisible(true);
  StopTween();
  if (const auto& loading = app::controllers::ControllerServices::Instance().inLineLoading) {
    if (inLineHolder != nullptr) loading->SetParent(*inLineHolder);
    platform::ObjectRef<InGameOptionsUiView> self(this);
    // Limits the wait for the table's state: if SetStatus has not hidden the loading sign within
    // kLoadingTimeoutSeconds, the menu closes itself.
    loading->Show(kLoadingTimeoutSeconds, [self] {
      if (InGameOptionsUiView* view = self.Get()) view->Hide();
    });
  }
  platform::ObjectRef<InGameOptionsUiView> self(this);
  // Runs at the end of the slide, when the view may be gone already, hence the check. Clearing
  // isClosing_ makes the rows answer presses again.
  auto opened = [self] {
    InGameOptionsUiView* view = self.Get();
    if (view == nullptr) return;
    if (auto controller = view->ViewController()) controller->OnOpenAnimationEnded();
    view->isClosing_ = false;
  };
  // With no holder there is nothing to slide, so the end is reported at once and the controller
  // still hears of it.
  if (holderRect == nullptr) return opened();
  platform::RectTransform* holder = holderRect;
  // The slide starts from wherever the holder is now, so opening a menu that was halfway closed
  // continues from that point without a jump.
  currentTween_ = platform::Tweens::To<platform::Vector2>(
      [holder] { return holder->AnchoredPosition(); },
      [holder](platform::Vector2 p) { holder->SetAnchoredPosition(p); }, openedPosition_, openDuration);
  currentTween_->SetTarget(*holderRect).SetEase(openEase).OnComplete(opened);
}

void InGameOptionsUiView::Hide() {
  StopTween();
  // The switches are sent to the controller at the start of closing, whichever way the menu is
  // closed, including by the loading timeout.
  UpdateGameOptions();
  if (const auto& loading = app::controllers::ControllerServices::Instance().inLineLoading) loading->Hide();
  platform::ObjectRef<InGameOptionsUiView> self(this);
  auto closed = [self] {
    InGameOptionsUiView* view = self.Get();
    if (view == nullptr) return;
    // The menu vanishes and isClosing_ is cleared before the controller is told, so a controller
    // that reopens the menu from this call finds it ready.
    view->SetVisible(false);
    view->isClosing_ = false;
    if (auto controller = view->ViewController()) controller->OnCloseAnimationEnded();
  };
  if (holderRect == nullptr) return closed();
  platform::RectTransform* holder = holderRect;
  currentTween_ = platform::Tweens::To<platform::Vector2>(
      [holder] { return holder->AnchoredPosition(); },
      [holder](platform::Vector2 p) { holder->SetAnchoredPosition(p); }, closedPosition_, closeDuration);
  currentTween_->SetTarget(*holderRect).SetEase(closeEase).OnComplete(closed);
}

void InGameOptionsUiView::OnDestroy() {
  // The tween's functions hold a bare pointer to the holder, so the tween must be stopped before
  // the panel is taken down.
  StopTween();
  GameScreenPanel::OnDestroy();
}

void InGameOptionsUiView::UpdateGameOptions() {
  if (auto controller = Controller())
    controller->UpdateGameOptions(autoBuyToggle != nullptr && autoBuyToggle->on,
                                  buyAtMaxToggle != nullptr && buyAtMaxToggle->on);
}

void InGameOptionsUiView::SetStatus(const net::protocol::FetchGameStateResponse& state) {
  // Kept for the exit and new-table presses, which tell the controller whether the player cannot
  // leave yet.
  canLeave_ = state.CanLeave;
  for (ButtonTextDuo& row : optionButtonTextDuos) {
    // Only the stand-up row depends on the state, and it needs both a seat and permission to
    // leave. With IsOnPosition true and CanLeave false it goes grey, while exit and new table stay
    // active and pass `true` for not being able to leave.
    if (row.buttonTextDuoType != ButtonTextDuoType::StandUp || (state.IsOnPosition && state.CanLeave)) {
      row.Active();
    } else {
      row.DeActive();
    }
  }
  // The line is cleared when the next round is not ante free, so a text from an earlier state does
  // not linger.
  if (infoText != nullptr)
    infoText->SetText(state.IsAnteFreeInNextRound
                          ? app::localization::Localization::Localized(std::string(TextAnteFreeInNextRound))
                          : std::string());
  if (newTableAnte != nullptr)
    newTableAnte->SetText(std::string(kNewTableAntePrefix) +
                          app::Util::ChipFormat(state.NewTableAnteAmount, true, false));
  // Shown only after the texts are filled. Hiding the loading sign next frees the same spot and
  // ends the wait begun in Show.
  SetActive(responseHolder, true);
  if (const auto& loading = app::controllers::ControllerServices::Instance().inLineLoading) loading->Hide();
}

void InGameOptionsUiView::OnGameOptionsUpdated(bool autoBuyIn, bool buyAtMax) {
  if (autoBuyToggle != nullptr) autoBuyToggle->SetValue(autoBuyIn);
  if (buyAtMaxToggle != nullptr) buyAtMaxToggle->SetValue(buyAtMax);
}

void InGameOptionsUiView::OnCloseButtonPressed() {
  // Set before the controller is called: from here until a slide has ended, the exit, stand-up and
  // new-table rows ignore presses, so a second tap sends nothing.
  isClosing_ = true;
  if (auto controller = Controller()) controller->OnCloseRequested();
  Logger::Debug("[InGameOptionsUiView]::OnCloseButtonPressed");
}

void InGameOptionsUiView::OnExitButtonPressed() {
  if (isClosing_) return;
  // The request goes out before the menu is closed. The flag is the reverse of the CanLeave that
  // SetStatus stored last.
  if (auto controller = Controller()) controller->OnExitRequested(!canLeave_);
  OnCloseButtonPressed();
  Logger::Debug("[InGameOptionsUiView]::OnExitButtonPressed");
}

void InGameOptionsUiView::OnStandUpButtonPressed() {
  if (isClosing_) return;
  // Carries no leave flag, since SetStatus makes this row active only when leaving is allowed.
  if (auto controller = Controller()) controller->OnStandUpRequest();
  OnCloseButtonPressed();
  Logger::Debug("[InGameOptionsUiView]::OnStandUpButtonPressed");
}

void InGameOptionsUiView::OnNewTableButtonPressed() {
  if (isClosing_) return;
  if (auto controller = Controller()) controller->OnNewTableButtonPressed(!canLeave_);
  OnCloseButtonPressed();
  Logger::Debug("[InGameOptionsUiView]::OnNewTableButtonPressed");
}

void InGameOptionsUiView::OnFeedbackButtonPressed() {
  // Unlike the three rows, this neither closes the menu nor looks at isClosing_.
  if (auto controller = Controller()) controller->OnFeedbackRequested();
}

void InGameOptionsUiView::OnFillButtonPressed() {
  IfDebugTools(Controller(), &game::controllers::IInGameOptionsController::OnFillRequested);
}

void InGameOptionsUiView::OnDestroyButtonPressed() {
  IfDebugTools(Controller(), &game::controllers::IInGameOptionsController::OnDestroyRequested);
}

void InGameOptionsUiView::OnTestHandButtonPressed() {
  IfDebugTools(Controller(), &game::controllers::IInGameOptionsController::OnTestHandButtonPressed);
}

void InGameOptionsUiView::CheckBuyInAtMaxToggle() {
  // The same rule as in the buy-in panel: the controller is asked only while the toggle reads off.
  if (buyAtMaxToggle != nullptr && !buyAtMaxToggle->on) {
    if (auto controller = Controller()) controller->ShouldBuyInAtMaxToggleShow();
  }
}

// --- The jackpot rules -------------------------------------------------------------------------

void JackpotInfoUiView::SetWinJackpotText(const std::string& value) {
  // The value arrives as finished text and is placed into the format as it is, without number
  // formatting here.
  if (numberOfCheckedUsersToGiveJackpotText != nullptr)
    numberOfCheckedUsersToGiveJackpotText->SetText(
        FormatText(NumberOfCheckedUsersToGiveJackpotTextFormat, value));
}

void JackpotInfoUiView::SetResetJackpotText(const std::string& value) {
  if (jackpotResetTimeText != nullptr)
    jackpotResetTimeText->SetText(FormatText(JackpotResetTimeTextFormat, value));
}

void JackpotInfoUiView::OnCloseButtonPressed() {
  // The only place this panel needs its controller, so the lookup stands here directly.
  if (auto controller = ControllerAs<game::controllers::IJackpotInfoController>())
    controller->OnClosePressed();
}

}  // namespace kavrik::views
