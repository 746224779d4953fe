// The panels of the game screen over the table, each driven by its controller only through its
// interface and reporting every press back to it:
//
// - BasicGameUiView: the screen's button bar (options, leave, store, jackpot rules, chat, the
//   high-low button if the scene has one, the welcome challenge widget). Its four debug buttons
//   (fill with bots, destroy the table, the hand profile editor, the jackpot animation test) are
//   shown, and act, only while the debug-tools setting is on.
// - BuyInUiView: the buy-in slider between the table's limits, the wallet text, the automatic
//   re-buy and buy-at-max toggles and the buy button, which reads "BUY-IN" within the wallet and
//   " BUY CHIPS" beyond it, as the slider's last verdict says. Until the slider's first verdict
//   (the server's buy-in limits set it up) the button shows its disabled picture and takes no
//   press: what it would do is not known yet, whatever its caption reads.
// - InGameOptionsUiView: the options menu that slides in from the left (500 units) and out again,
//   with its rows (ButtonTextDuo), the ante texts and the two toggles. Until the table state comes
//   the in-line loader spins; if it is not hidden within 30 s the menu hides itself. Every hide
//   sends the toggles to the controller. From the start of a close until a slide ends, exit, stand
//   up and new table do nothing. The debug buttons show only while the debug-tools setting is on.
// - JackpotInfoUiView: the jackpot rules' two texts.
//
// Scene parts are set by the prefab builder; a missing part is skipped. Components owned by their
// scene object; main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "app/views/widgets/sliders/step_color_slider.h"
#include "game/controllers/game_screen_controllers.h"
#include "game/model/basic_game_controller.h"
#include "game/tables/basic_game_ui_view.h"
#include "game/tables/game_screen_panels.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

// A game screen panel: its controller reached as the interface the panel reports to.
class GameScreenPanel : public app::views::MonoUiView {
 protected:
  template <typename Interface>
  std::shared_ptr<Interface> ControllerAs() const {
    return std::dynamic_pointer_cast<Interface>(ViewController());
  }
};

class BasicGameUiView : public GameScreenPanel, public virtual game::tables::IBasicGameUiView {
 public:
  // Scene parts.
  platform::RectTransform* jackpotUiRectTransform = nullptr;
  game::tables::IWelcomeChallengeGameUiView* welcomeChallengeGameUi = nullptr;
  app::ScaleButtonWithExtras* btnMiniGame = nullptr;
  app::ScaleButton* chatButton = nullptr;
  // The debug tools' buttons.
  std::vector<platform::SceneObject*> debugButtons;

  void Initialize() override;
  void Release() override;

  using GameScreenPanel::SetController;
  void SetController(std::shared_ptr<app::controllers::IWelcomeEventController> controller) override;
  void OnJackpotInfoPressed(bool open) override;
  platform::RectTransform* GetJackpotRectTransform() const override { return jackpotUiRectTransform; }
  void SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus status) override;
  void PlayWelcomeEventWinAnimation(game::tables::IPlayerUiView* playerUiView,
                                    std::function<void()> onCompleted,
                                    std::function<void()> onStepCompleted) override;
  void SetMiniGameButtonStatus(bool active) override;
  void SetActiveMiniGameButton(bool active) override;
  void UpdateChatButton(bool isMyUserSitting) override;

  // Bound to the buttons.
  void OnOptionsButtonPressed();
  void OnFillButtonPressed();
  void OnDestroyButtonPressed();
  void OnTestHandButtonPressed();
  void OnLeaveGameButtonPressed();
  void OnJackpotAnimationButtonPressed();
  void OnStoreButtonPressed();
  void OnMiniGameButtonPressed();
  void OnPressedMiniGameButtonWhileNotInteractable();
  void OnChatButtonPressed();

 private:
  std::shared_ptr<game::model::IBasicGameController> Controller() const;
};

class BuyInUiView : public GameScreenPanel, public game::tables::IBuyInUiView {
 public:
  static constexpr std::string_view kBuyInText = "BUY-IN";
  static constexpr std::string_view kBuyChipsText = " BUY CHIPS";
  static constexpr std::string_view kWalletPrefix = "Wallet ";

  // Scene parts.
  platform::TextLabel* walletText = nullptr;
  app::StepColorSlider* stepColorSlider = nullptr;
  app::UiToggleSpriteButton* autoBuyToggle = nullptr;
  app::UiToggleSpriteButton* buyAtMaxToggle = nullptr;
  app::ScaleButton* buyButton = nullptr;
  platform::TextLabel* buyButtonText = nullptr;
  app::SpritePtr onBuyInSprite;
  app::SpritePtr onBuyChipsSprite;

  void Initialize() override;
  void Hide() override;

  void OnWalletUpdated(std::int64_t wallet, std::int64_t buyIn, std::int64_t min, std::int64_t max,
                       bool autoBuyIn, bool buyAtMax) override;
  void OnSliderOptimumUpdated() override;
  bool GetBuyAtMaxToggleValue() const override { return buyAtMaxToggle != nullptr && buyAtMaxToggle->on; }
  bool GetBuyInToggleValue() const override { return autoBuyToggle != nullptr && autoBuyToggle->on; }
  void SetBuyAtMaxToggle(bool enabled) override;
  void SetAutoBuyInToggle(bool enabled) override;

  // Bound to the slider's two verdicts (true: within the wallet) and its amount reports.
  void SetBuyInText(bool buyInEnabled);
  void UpdateFillAmount(std::int64_t amount);
  // Bound to the buy button and the toggles: the auto buy-in toggle changed, the buy-at-max toggle
  // changed, the buy-at-max toggle pressed (it asks while the toggle is off).
  void OnBuyButtonPressed();
  void SetBuyIn();
  void UpdateBuyAtMax();
  void CheckBuyInAtMaxToggle();

 private:
  std::shared_ptr<game::controllers::IBuyInController> Controller() const;
  void SetBuyButtonPressable(bool pressable);

  app::SliderRange sliderRange_;
  bool buyInEnabled_ = false;
  bool fillAmountSubscribed_ = false;
};

enum class ButtonTextDuoType { ExitToLobby = 0, StandUp = 1, NewTable = 2 };

// One row of the options menu.
struct ButtonTextDuo {
  ButtonTextDuoType buttonTextDuoType = ButtonTextDuoType::ExitToLobby;
  app::ScaleButton* button = nullptr;
  platform::TextLabel* text = nullptr;
  platform::Image* icon = nullptr;
  app::SpritePtr icon_active;
  app::SpritePtr icon_deActive;
  bool specialActiveBg = false;
  platform::Color activeTextColor{0.5803922f, 0.8470588f, 1.0f, 1.0f};
  platform::Color deActiveTextColor{0.5803922f, 0.8470588f, 1.0f, 0.2313726f};
  platform::Color specialActiveBgColor{0.4117647f, 1.0f, 0.3333333f, 1.0f};

  void Active();
  void DeActive();
};

class InGameOptionsUiView : public GameScreenPanel, public game::tables::IInGameOptionsUiView {
 public:
  static constexpr std::string_view TextAnteFreeInNextRound = "ingameoptions_ante_free_in_next_round";
  static constexpr std::string_view TextWaitUntilTheHandEnds = "ingameoptions_wait_until_thehands_ends";
  static constexpr std::string_view kNewTableAntePrefix = "New Table\nAnte: ";
  static constexpr float kClosedOffsetX = 500.0f;
  static constexpr int kLoadingTimeoutSeconds = 30;

  // Scene parts.
  platform::RectTransform* holderRect = nullptr;
  platform::Ease openEase = platform::Ease::OutQuad;
  platform::Ease closeEase = platform::Ease::InQuad;
  float openDuration = 0.2f;
  float closeDuration = 0.2f;
  std::vector<ButtonTextDuo> optionButtonTextDuos;
  platform::TextLabel* infoText = nullptr;
  platform::TextLabel* newTableAnte = nullptr;
  app::UiToggleSpriteButton* autoBuyToggle = nullptr;
  app::UiToggleSpriteButton* buyAtMaxToggle = nullptr;
  platform::SceneObject* debugButtonsHolder = nullptr;
  platform::SceneObject* destroyButton = nullptr;
  platform::RectTransform* inLineHolder = nullptr;
  platform::SceneObject* responseHolder = nullptr;

  void Initialize() override;
  void Show() override;
  void Hide() override;
  void SetStatus(const net::protocol::FetchGameStateResponse& state) override;
  void OnGameOptionsUpdated(bool autoBuyIn, bool buyAtMax) override;

  // Bound to the buttons.
  void OnCloseButtonPressed();
  void OnExitButtonPressed();
  void OnStandUpButtonPressed();
  void OnNewTableButtonPressed();
  void OnFeedbackButtonPressed();
  void OnFillButtonPressed();
  void OnDestroyButtonPressed();
  void OnTestHandButtonPressed();
  void CheckBuyInAtMaxToggle();

  bool IsClosing() const { return isClosing_; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<game::controllers::IInGameOptionsController> Controller() const;
  void StopTween();
  void UpdateGameOptions();

  platform::Vector2 closedPosition_{};
  platform::Vector2 openedPosition_{};
  std::shared_ptr<platform::Tweener> currentTween_;
  bool isClosing_ = false;
  bool canLeave_ = false;
};

class JackpotInfoUiView : public GameScreenPanel, public game::tables::IJackpotInfoUiView {
 public:
  static constexpr std::string_view NumberOfCheckedUsersToGiveJackpotTextFormat =
      "Win five tricks in one hand when at least {0} players check.\n The last card dealt by the dealer is "
      "ACE! ";
  static constexpr std::string_view JackpotResetTimeTextFormat =
      "{0} hours countdown come to an end. \nTable is closed when no one left at the table!";

  platform::TextLabel* numberOfCheckedUsersToGiveJackpotText = nullptr;
  platform::TextLabel* jackpotResetTimeText = nullptr;

  void SetWinJackpotText(const std::string& value) override;
  void SetResetJackpotText(const std::string& value) override;
  // Bound to the close button.
  void OnCloseButtonPressed();
};

}  // namespace kavrik::views
