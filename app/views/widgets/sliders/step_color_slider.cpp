/*
 * Turns the knob's fill rate into a fill amount, a verdict event and label texts. While the
 * component is enabled, each HandleDrag event runs SetFillImage and UpdateValueText. In step mode
 * SetTablePropertiesPrint must come before SetMinMaxBuyInForText, because the latter resets the
 * knob, which raises HandleDrag and so already reads the levels and the wallet. Amounts come from
 * the level at the knob in step mode and from each label's Min to Max in free mode.
 */
#include "app/views/widgets/sliders/step_color_slider.h"

#include <algorithm>
#include <cmath>

#include "app/util/util.h"
#include "core/logging/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/camera.h"

namespace kavrik::app {
namespace {

// Halves to even at `scale` (100: two decimals), in float as the rates are kept.
float RoundTo(float value, float scale) { return std::nearbyint(value * scale) / scale; }

// SetTarget ties the tween to the graphic, which is how KillColorTweens finds it when the next
// verdict replaces the colour.
void TweenColor(platform::Graphic& graphic, platform::Color to) {
  platform::Graphic* target = &graphic;
  platform::Tweens::To([target] { return target->GetColor(); },
                       [target](platform::Color c) { target->SetColor(c); }, to,
                       StepColorSlider::kColorTweenSeconds)
      ->SetTarget(graphic);
}

}  // namespace

void StepColorSlider::OnEnable() {
  if (stepColorSliderHandler == nullptr) return;
  dragTokens_ = {stepColorSliderHandler->HandleDrag.Subscribe([this](float f) { SetFillImage(f); }),
                 stepColorSliderHandler->HandleDrag.Subscribe([this](float f) { UpdateValueText(f); })};
}

void StepColorSlider::OnDisable() {
  if (stepColorSliderHandler != nullptr) {
    // The subscribed lambdas capture this, so they must not stay registered; clearing the tokens
    // keeps a second disable from removing them twice.
    for (auto token : dragTokens_) stepColorSliderHandler->HandleDrag.Unsubscribe(token);
  }
  dragTokens_.clear();
}

void StepColorSlider::SetTablePropertiesPrint(std::vector<SliderTableLevel> levels, std::int64_t wallet) {
  tablePropertiesPrints_ = std::move(levels);
  wallet_ = wallet;
}

void StepColorSlider::AddStep(bool add) {
  if (stepColorSliderHandler != nullptr) stepColorSliderHandler->SetButtonStep(add);
}

void StepColorSlider::SetMinMaxBuyInForText(const std::vector<SliderRange>& ranges) {
  if (ranges.empty() || sliderTexts.empty() || stepColorSliderHandler == nullptr) {
    core::Log<StepColorSlider>::Error("[StepColorSlider]::SetMinMaxBuyInForText: no range, label or handler");
    return;
  }
  SliderText& first = sliderTexts.front();
  first.Min = ranges[0].Min, first.Max = ranges[0].Max, first.Start = ranges[0].Start;
  // Free mode takes the wallet from the first range; step mode keeps the one given to
  // SetTablePropertiesPrint. These limits must be set before the knob is reset below, since
  // LimitRate reads them.
  if (!stepEnabled) minBuyIn_ = first.Min, maxBuyIn_ = first.Max, wallet_ = ranges[0].Wallet;
  if (stepEnabled) PlaceStepPoints();
  platform::Camera* camera = platform::Camera::Main();
  // Widens the track at both ends on wide screens: at aspect 1.5 by 5 units in free mode and 1 in
  // step mode. Without a camera the ends stay as set.
  const float e = ((camera != nullptr ? camera->Aspect() : 1.0f) - 1.0f) * (stepEnabled ? 2.0f : 10.0f);
  stepColorSliderHandler->SetStepColorSliderHandler(minSliderValue - e, maxSliderValue + e, stepPositionList_,
                                                    stepEnabled);
  // A range of one amount (Min = Max) has nothing to choose: the bar shows full, at that amount.
  const float fillRate = first.Max == first.Min ? 1.0f
                                                : static_cast<float>(first.Start - first.Min) /
                                                      static_cast<float>(first.Max - first.Min);
  // With Min 100, Max 500 and Start 200 the rate is 0.25. This call raises HandleDrag, so an
  // enabled slider updates its fill and verdict here.
  stepColorSliderHandler->SetResetStep(fillRate);
  for (std::size_t i = 1; i < sliderTexts.size() && i < ranges.size(); ++i) {
    sliderTexts[i].Min = ranges[i].Min, sliderTexts[i].Max = ranges[i].Max,
    sliderTexts[i].Start = ranges[i].Start;
  }
  // Needed although the reset may have written the labels already: the later labels only now have
  // their new ranges, and a disabled slider receives no HandleDrag.
  UpdateValueText(fillRate);
}

void StepColorSlider::PlaceStepPoints() {
  // Each opening sets the slider up again: the points are rebuilt, never appended to old ones.
  stepPositionList_.clear();
  if (stepCount <= 0) {
    core::Log<StepColorSlider>::Error("[StepColorSlider]::SetMinMaxBuyInForText: stepCount must be positive");
    return;
  }
  const float spacing = (maxSliderValue - minSliderValue) / static_cast<float>(stepCount);
  for (std::size_t i = 0; i < stepUiViews.size(); ++i) {
    // With a track from -200 to 200 and stepCount 4 the spacing is 100, so the first points are
    // -200, -85 and 30. The mark is drawn at 0.93 of the point, while the knob snaps to the point
    // itself. A null view still adds its point, which keeps point indexes in line with table
    // levels.
    const float p = minSliderValue + spacing * static_cast<float>(i) * 1.15f;
    stepPositionList_.push_back(p);
    if (stepUiViews[i] != nullptr) stepUiViews[i]->SetPosition({p * 0.93f, 0, 0});
  }
}

const SliderTableLevel* StepColorSlider::LevelAtKnob() const {
  // Step points and table levels are matched by index, so both must be in the same order.
  const int index = stepColorSliderHandler != nullptr ? stepColorSliderHandler->GetStepIndex() : -1;
  if (index < 0 || static_cast<std::size_t>(index) >= tablePropertiesPrints_.size()) return nullptr;
  return &tablePropertiesPrints_[static_cast<std::size_t>(index)];
}

// The highest rate the player may choose: the first locked level after the open ones (step
// mode), or what the wallet covers of the buy-in range (free mode).
float StepColorSlider::LimitRate(std::size_t firstEnabled) const {
  if (stepEnabled) {
    const auto& levels = tablePropertiesPrints_;
    const auto locked = std::find_if(levels.begin() + static_cast<std::ptrdiff_t>(firstEnabled), levels.end(),
                                     [](const SliderTableLevel& level) { return !level.TableEnabled; });
    // Of four levels with the last two locked, the limit is 2 / 4 = 0.5; with none locked it is 1.
    // The list must not be empty, which SetFillImage checks before calling.
    return static_cast<float>(locked - levels.begin()) / static_cast<float>(levels.size());
  }
  // A single amount leaves no range to divide by: 1 lets the full bar pass, -1 lies below every
  // fill rate and so leads to onBuyChips.
  if (maxBuyIn_ == minBuyIn_) return wallet_ >= minBuyIn_ ? 1.0f : -1.0f;
  // A wallet of 300 in a range of 100 to 500 gives 0.5; one below the minimum gives a negative
  // limit.
  return static_cast<float>(wallet_ - minBuyIn_) / static_cast<float>(maxBuyIn_ - minBuyIn_);
}

void StepColorSlider::SetFillImage(float f) {
  // The end of the track counts as full in step mode: 0.896 rounds to 0.90 and becomes 1, for the
  // fill and for the checks below.
  if (stepEnabled && RoundTo(f, 100) >= 0.90f) f = 1;
  if (fillImage != nullptr) fillImage->SetFillAmount(f);
  KillColorTweens();
  const auto& levels = tablePropertiesPrints_;
  // Index of the first open level, which is also the number of locked levels before it. With two
  // of eight locked at the front, rates below m = 0.25 are refused.
  const std::size_t k = static_cast<std::size_t>(
      std::find_if(levels.begin(), levels.end(), [](const SliderTableLevel& l) { return l.TableEnabled; }) -
      levels.begin());
  const float m = k < 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(levels.size());
  if (stepEnabled && levels.empty()) {
    core::Log<StepColorSlider>::Error("[StepColorSlider]::SetFillImage: no table levels");
    return ShowState(false);
  }
  const float a = LimitRate(k);
  const SliderTableLevel* level = stepEnabled ? LevelAtKnob() : nullptr;
  // Checked before the lock, so a wallet below the level's minimum buy-in raises onBuyChips even
  // on a locked level.
  if (level != nullptr && wallet_ < level->MinMaxBuyIns[0]) {
    onBuyChips.Invoke();
    return ShowState(false);
  }
  if (m > 0 && f < m) {
    onDisablePlay.Invoke();
    ShowState(false);
  } else if (f <= a || RoundTo(f - a, 1000) <= 0.001f) {
    // Also reached when f exceeds the limit by a rounding error: an excess of 0.0004 rounds to 0
    // at three decimals.
    onBuyIn.Invoke();
    ShowState(true);
  } else {
    onBuyChips.Invoke();
    ShowState(false);
  }
}

void StepColorSlider::KillColorTweens() {
  if (fillImage != nullptr) platform::TweenManager::Instance().Kill(*fillImage);
  for (const SliderText& label : sliderTexts) {
    if (label.SliderTextField != nullptr) platform::TweenManager::Instance().Kill(*label.SliderTextField);
  }
}

void StepColorSlider::ShowState(bool active) {
  for (const SliderText& label : sliderTexts) {
    if (label.SliderTextField != nullptr)
      TweenColor(*label.SliderTextField, active ? label.ActiveColor : label.InactiveColor);
  }
  if (!stepEnabled && colorEnabled && fillImage != nullptr)
    TweenColor(*fillImage, active ? activeColor : inactiveColor);
}

void StepColorSlider::UpdateValueText(float f) {
  const SliderTableLevel* level = stepEnabled ? LevelAtKnob() : nullptr;
  for (std::size_t i = 0; i < sliderTexts.size(); ++i) {
    const SliderText& label = sliderTexts[i];
    // Active labels must come first in sliderTexts: an inactive one ends the update, before the
    // later labels and onFillStep_.
    if (!label.Active) return;
    double v =
        std::max(f, 0.0f) * static_cast<double>(label.Max - label.Min) + static_cast<double>(label.Min);
    if (level != nullptr && i < 4) {
      // The position in sliderTexts decides what a label shows. The 0 in the third place makes
      // that label print the buy-in range below.
      const std::int64_t byLabel[] = {level->Ante, level->PotLimit, 0, level->JackpotLimit};
      v = static_cast<double>(byLabel[i]);
    }
    const auto amount = static_cast<std::int64_t>(v);
    // Raised before the text field is checked, so listeners get the amount even from a label
    // without one.
    onFillAmountUpdated_.Invoke(amount);
    if (label.SliderTextField == nullptr) continue;
    label.SliderTextField->SetText(
        v != 0 || level == nullptr
            ? Util::ChipFormat(label.Prefix, amount, false, false)
            : Util::ChipFormatForMinMax(label.Prefix, level->MinMaxBuyIns[0], "/", level->MinMaxBuyIns[1]));
  }
  onFillStep_.Invoke(stepColorSliderHandler != nullptr ? stepColorSliderHandler->GetStepIndex() : -1);
}

}  // namespace kavrik::app
