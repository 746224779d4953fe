// StepColorSlider: the chip slider of the buy-in popup (free mode) and the table selection (step
// mode, one step per table level).
//
// Every knob move sets the fill and raises one verdict: onBuyIn (the player can sit with the
// chosen amount), onBuyChips (the wallet is short) or onDisablePlay (the level is locked); then
// the labels show the amounts (the chosen amount in free mode; ante, pot limit, buy-in range and
// jackpot limit of the level in step mode), each label raising onFillAmountUpdated_, and
// onFillStep_ gives the knob's step index. Labels and fill tween to the active or inactive colour.
//
// A table level is a SliderTableLevel: the screen copies the server's table properties into it.
// Bad set-up (no ranges, no labels, an empty range, a step index with no level) is logged and
// gives a defined look instead of a division by zero. Scene component: main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/views/widgets/sliders/step_color_slider_handler.h"
#include "app/views/widgets/ui_event.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::app {

struct SliderText {
  bool Active = true;
  platform::TextLabel* SliderTextField = nullptr;
  std::int64_t Min = 0;
  std::int64_t Max = 0;
  std::int64_t Start = 0;
  std::string Prefix;
  platform::Color ActiveColor = platform::Color::White();
  platform::Color InactiveColor = platform::Color::White();
};

struct SliderRange {
  std::int64_t Min = 0;
  std::int64_t Max = 0;
  std::int64_t Start = 0;
  std::int64_t Wallet = 0;
};

// What the slider reads of one table level.
struct SliderTableLevel {
  std::array<std::int64_t, 2> MinMaxBuyIns{};
  std::int64_t Ante = 0;
  std::int64_t PotLimit = 0;
  std::int64_t JackpotLimit = 0;
  bool TableEnabled = true;
};

// A step mark placed along the track.
class IStepUiView {
 public:
  virtual ~IStepUiView() = default;
  virtual void SetPosition(platform::Vector3 localPosition) = 0;
};

// The scene's step mark: a component whose object sits where the slider places it.
class StepUiView : public platform::Component, public IStepUiView {
 public:
  platform::Vector3 LocalPosition() const { return GetSceneObject().GetTransform().LocalPosition(); }
  void SetPosition(platform::Vector3 localPosition) override {
    GetSceneObject().GetTransform().SetLocalPosition(localPosition);
  }
};

class StepColorSlider : public platform::Component {
 public:
  static constexpr double kColorTweenSeconds = 0.2;

  void SetTablePropertiesPrint(std::vector<SliderTableLevel> levels, std::int64_t wallet);
  void SetMinMaxBuyInForText(const std::vector<SliderRange>& ranges);
  void AddListenerToUpdateFillAmount(std::function<void(std::int64_t)> action) {
    onFillAmountUpdated_.AddListener(std::move(action));
  }
  void AddListenerToUpdateStep(std::function<void(int)> action) {
    onFillStep_.AddListener(std::move(action));
  }
  void AddStep(bool add);

  void SetFillImage(float fillRate);
  void UpdateValueText(float fillRate);

  bool stepEnabled = false;
  bool colorEnabled = false;
  int stepCount = 0;
  float minSliderValue = 0;
  float maxSliderValue = 0;
  StepColorSliderHandler* stepColorSliderHandler = nullptr;
  platform::Image* fillImage = nullptr;
  std::vector<SliderText> sliderTexts;
  platform::Color activeColor = platform::Color::White();
  platform::Color inactiveColor = platform::Color::White();
  std::vector<IStepUiView*> stepUiViews;
  UiEvent<> onBuyIn;
  UiEvent<> onBuyChips;
  UiEvent<> onDisablePlay;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float LimitRate(std::size_t firstEnabled) const;
  const SliderTableLevel* LevelAtKnob() const;
  void PlaceStepPoints();
  void ShowState(bool active);
  void KillColorTweens();

  UiEvent<std::int64_t> onFillAmountUpdated_;
  UiEvent<int> onFillStep_;
  std::vector<float> stepPositionList_;
  std::vector<SliderTableLevel> tablePropertiesPrints_;
  std::int64_t wallet_ = 0;
  std::int64_t maxBuyIn_ = 0;
  std::int64_t minBuyIn_ = 0;
  std::vector<platform::SubscriptionToken> dragTokens_;
};

}  // namespace kavrik::app
