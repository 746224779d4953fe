// The tutorial overlay (tutorial_ui_views.h has its contract): TutorialUiView, its basic form
// BasicTutorialUiView and its variant form VariantTutorialUiView, which only differ in the
// stand-or-discard panel they put in use when the controller is set.
//
// Scene parts are set by the prefab builder; a missing part skips what it would do. Components
// owned by their scene object; main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/views/mono_ui_view.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text_label.h"
#include "tutorial/views/tutorial_panels.h"
#include "tutorial/views/tutorial_ui_views.h"

namespace kavrik::tutorial::views {

class TutorialUiView : public app::views::MonoUiView, public virtual IBasicTutorialUiView {
 public:
  // Where a decision button's hand goes when no hand skin is known.
  static constexpr platform::Vector3 kNoButtonPosition{9999.0f, 9999.0f, 9999.0f};

  // Scene parts.
  platform::SceneObject* goDarkLayer = nullptr;
  BasicTutorialDiscardCardsUiView* discardCardsUiView = nullptr;
  BasicTutorialCheckOrFoldUiView* checkOrFoldUiView = nullptr;
  platform::TextLabel* txtPageNumber = nullptr;
  platform::SceneObject* goButtonExit = nullptr;

  void SetTutorialController(std::shared_ptr<controllers::ITutorialController> tutorialController) override;
  void OnPressedExitButton() override;
  void OnShowDarkLayer() override;
  void OnHideDarkLayer() override;
  platform::Vector3 OnShowCheckOrFold(bool highLightCheckButton, bool showAnim) override;
  void OnHideCheckOrFold() override;
  platform::Vector3 OnShowDiscard(bool highLightDiscardButton, bool showAnim) override;
  void OnHideDiscard() override;
  void SetEnableDiscardButton(bool enable) override;
  platform::Vector3 OnShowStand(bool highLightStandButton, bool showAnim) override;
  void OnHideStand() override;
  void SetEnableStandButton(bool enable) override;
  void ShowStandOrDiscardTooltip(bool enable) override;
  void SetPageNumber(const std::string& pageName) override;
  void ShowExitButton() override;
  void HideExitButton() override;
  void SetPlayerDeckSkinView(std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView) override;

  const std::shared_ptr<controllers::ITutorialController>& TutorialController() const {
    return tutorialController_;
  }
  IBasicTutorialDiscardCardsUiView* DiscardCardsUiView() const { return discardCardsInUse_; }

 protected:
  // Stores the controller and hands it to `discardPanel` (which becomes the panel in use) and to
  // the check-or-fold panel.
  void BindController(std::shared_ptr<controllers::ITutorialController> tutorialController,
                      IBasicTutorialDiscardCardsUiView* discardPanel);

 private:
  // The info bar's screen position, for the panels.
  void PlaceAtInfoBar(game::tables::IDecisionUiView* panel) const;
  platform::Vector3 ButtonPosition(bool rightHand) const;

  std::shared_ptr<controllers::ITutorialController> tutorialController_;
  std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView_;
  const platform::Vector3 marginButton_{1.2f, 0.0f, 0.0f};
  IBasicTutorialDiscardCardsUiView* discardCardsInUse_ = nullptr;
};

class BasicTutorialUiView final : public TutorialUiView {};

class VariantTutorialUiView final : public TutorialUiView {
 public:
  // Scene part.
  VariantBasicTutorialDiscardCardsUiView* variantBasicTutorialDiscardCardsUiView = nullptr;

  void SetTutorialController(std::shared_ptr<controllers::ITutorialController> tutorialController) override;
};

}  // namespace kavrik::tutorial::views
