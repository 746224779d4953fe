// The tutorial's decision panels: the table's check-or-fold and stand-or-discard panels that the
// tutorial overlay switches on and off itself and whose buttons the pages lift above the dark
// layer and the hand's lifted cards (kLiftedButtonOrder on "Tutorial"). The stand-or-discard panel comes in
// the basic and the variant form; both add the same operations (IBasicTutorialDiscardCardsUiView) to their
// table panel.
//
// PlayShowAnimation switches the panel's object on and then plays the panel's opening;
// PlayHideAnimation plays its closing and switches the object off at its end, then calls back.
// Scene parts are set by the prefab builder; a missing canvas logs the highlight helper's error.
// Components owned by their scene object; main thread only.
#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "tutorial/views/tutorial_ui_views.h"
#include "views/cards/card_view.h"
#include "views/decisions/decision_ui_views.h"

namespace kavrik::tutorial::views {

// The order on "Tutorial" of a lifted decision button: above the hand's lifted cards (orders up to
// the card view's own), whose selected cards rise into the panel and would otherwise cover the
// button the pointing hand shows, and below a card the finger drags across.
inline constexpr int kLiftedButtonOrder = kavrik::views::CardView::SortingOrder + 1;

class BasicTutorialCheckOrFoldUiView final : public kavrik::views::CheckOrFoldUiView {
 public:
  // Scene parts.
  platform::Canvas* canvasGoCheckButton = nullptr;

  void PlayShowAnimation(std::function<void()> onCompleted);
  void PlayHideAnimation(std::function<void()> onCompleted);
  void HighLightCheckButton();
  void ResetHighLightCheckButton();
  platform::Vector3 GetCheckButtonPos() const;
};

// The operations both stand-or-discard forms add to their table panel `Panel`: its right button
// is Discard, its left button Stand.
template <typename Panel>
class TutorialDiscardCardsPanel : public Panel, public IBasicTutorialDiscardCardsUiView {
 public:
  // Scene parts.
  platform::Canvas* canvasGoDiscardButton = nullptr;
  platform::Canvas* canvasGoStandButton = nullptr;
  platform::Canvas* canvasGoStandOrSelect = nullptr;
  platform::SceneObject* goStandOrSelect = nullptr;

  void PlayShowAnimation(std::function<void()> onCompleted) override;
  void PlayHideAnimation(std::function<void()> onCompleted) override;
  void HighLightDiscardButton() override;
  void ResetHighLightDiscardButton() override;
  platform::Vector3 GetDiscardButtonPos() const override;
  void SetEnableDiscardButton(bool enable) override;
  void HighLightStandButton() override;
  void ResetHighLightStandButton() override;
  platform::Vector3 GetStandButtonPos() const override;
  void SetEnableStandButton(bool enable) override;
  void ShowTooltip() override;
  void HideToolTip() override;
};

class BasicTutorialDiscardCardsUiView final
    : public TutorialDiscardCardsPanel<kavrik::views::StandOrDiscardUiView> {};

class VariantBasicTutorialDiscardCardsUiView final
    : public TutorialDiscardCardsPanel<kavrik::views::VariantStandOrDiscardUiView> {};

}  // namespace kavrik::tutorial::views
