// The table selection screen's view and the two information screens' views.
//
// SelectTableUiView: the wallet ("Wallet $1,234,567"), the stepped stakes slider with one step per
// table type (ante, pot limit, buy-in range and jackpot limit of the chosen one), the auto buy-in
// and buy-at-maximum toggles, the jackpot panel that pulses up or greys down as the player moves
// to a higher or lower table, and the buy button ("PLAY NOW", or " BUY CHIPS" when the wallet is
// short). It stays at scale 0 until its data arrived.
//
// TableFaqUiView / JackpotFaqUiView: localized header and text areas; the jackpot screen adds one
// row of amounts per table type. Their close buttons close their controllers.
//
// Owned by their scene objects; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "app/views/widgets/sliders/step_color_slider.h"
#include "meta/select_table/select_table_controller.h"
#include "platform/engine/object.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

struct JackpotPanel {
  platform::ObjectRef<platform::Image> JackpotImage;
  platform::ObjectRef<platform::TextLabel> JackpotLimitText;
  platform::ObjectRef<platform::ParticleSystem> CoinParticle;
  platform::ObjectRef<platform::ParticleSystem> JackpotLight;
};

class SelectTableUiView final : public app::views::MonoUiView, public ISelectTableUiView {
 public:
  static constexpr const char* kPlayNowText = "PLAY NOW";
  static constexpr const char* kBuyChipsText = " BUY CHIPS";

  struct Parts {
    platform::TextLabel* walletText = nullptr;
    app::StepColorSlider* stepColorSlider = nullptr;
    app::UiToggleSpriteButton* autoBuyToggle = nullptr;
    app::UiToggleSpriteButton* buyAtMaxToggle = nullptr;
    platform::TextLabel* buyButtonText = nullptr;
    JackpotPanel jackpotPanel;
    app::ScaleButton* buyButton = nullptr;
    // Makes the slider's next step mark (the look is the asset's); the view keeps one per table type.
    std::function<app::StepUiView*()> makeStepMark;
  };
  void SetParts(Parts parts);

  void SetController(std::weak_ptr<app::controllers::IController> controller) override;
  void OnSelectTableUpdated(std::int64_t wallet, const std::shared_ptr<TableList>& tables, std::int64_t min,
                            std::int64_t max, bool autoBuyIn, bool buyAtMax) override;
  bool GetBuyInToggleValue() const override;
  bool GetBuyAtMaxToggleValue() const override;
  void Release() override;

  // The screen's controls.
  void OnBuyButtonPressed();
  void OnJackpotFAQButtonPressed();
  void OnTableFAQButtonPressed();
  void SetBuyInOnClosed();
  void CheckBuyInAtMaxToggle();
  void AddStep(bool add);
  void SetPlayButtonText(bool buyInEnabled);
  void SetOnDisablePlayButton();
  void UpdateFillAmount(int tableId);

  int TableId() const { return tableId_; }
  // The controller, for the asset's close button.
  std::shared_ptr<app::controllers::IController> ViewControllerForAssets() const { return ViewController(); }
  bool BuyInEnabled() const { return buyInEnabled_; }

 private:
  void SetStepMarks(app::StepColorSlider& slider, std::size_t tableCount);
  std::shared_ptr<ISelectTableController> Controller() const;
  void ResetJackpotPanel();

  platform::ObjectRef<platform::TextLabel> walletText_;
  platform::ObjectRef<app::StepColorSlider> stepColorSlider_;
  platform::ObjectRef<app::UiToggleSpriteButton> autoBuyToggle_;
  platform::ObjectRef<app::UiToggleSpriteButton> buyAtMaxToggle_;
  platform::ObjectRef<platform::TextLabel> buyButtonText_;
  JackpotPanel jackpotPanel_;
  platform::ObjectRef<app::ScaleButton> buyButton_;
  std::shared_ptr<TableList> tablePropertiesPrints_;
  bool buyInEnabled_ = false;
  std::int64_t wallet_ = 0;
  int tableId_ = 0;
  std::shared_ptr<platform::Sequence> sequence_;
  bool initialUpdatedFillAmount_ = true;
  bool stepListenerAdded_ = false;
  std::function<app::StepUiView*()> makeStepMark_;
  std::vector<platform::ObjectRef<app::StepUiView>> stepMarks_;
};

class TableFaqUiView final : public app::views::MonoUiView, public ITableFaqUiView {
 public:
  void SetTexts(platform::TextLabel* header,
                const std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>>& areas);
  void SetLocalizedTextAreas(const std::string& header, const std::vector<TextArea>& areas) override;
  void OnCloseButtonPressed();

 private:
  platform::ObjectRef<platform::TextLabel> headerText_;
  std::vector<std::pair<platform::ObjectRef<platform::TextLabel>, platform::ObjectRef<platform::TextLabel>>>
      areas_;
};

// One row of the jackpot screen's table.
struct TableOutputText {
  platform::ObjectRef<platform::TextLabel> AnteText, MinText, BuyInMinText, PotLimitText, BuyInMaxText,
      JackpotLimitText;
};

class JackpotFaqUiView final : public app::views::MonoUiView, public IJackpotFaqUiView {
 public:
  void SetTexts(platform::TextLabel* header,
                const std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>>& areas,
                std::vector<TableOutputText> rows);
  void SetLocalizedTextAreas(const std::string& header, const std::vector<TextArea>& areas) override;
  void SetTableProperties(const std::shared_ptr<TableList>& tables) override;
  void OnCloseButtonPressed();

 private:
  platform::ObjectRef<platform::TextLabel> headerText_;
  std::vector<std::pair<platform::ObjectRef<platform::TextLabel>, platform::ObjectRef<platform::TextLabel>>>
      areas_;
  std::vector<TableOutputText> rows_;
};

}  // namespace kavrik::meta
