// The local player's decision panels at the hand's info bar. DecisionUiView is the common
// two-button panel: it opens with a hop of its buttons and a fade in (0.33 s), closes with a fade
// out, can pulse a glow behind both buttons (0.66 s in, 0.66 s out), and reports the ends of its
// animations to its controller. CheckOrFoldUiView glows at its opening while its rule allows (the
// first ten openings ever) and tells its controller "opened" after the first glow cycle, or right
// after the fade once the rule refuses; a choice stops the glow, restores its colours and locks both
// buttons, the chosen one with its decision sprite. StandOrDiscardUiView opens with discard off and
// slides its info bar up after the base opening, so "opened" comes at about 0.66 s; the selection
// turns discard on and stand off (and back). VariantStandOrDiscardUiView leaves both buttons on
// and offers its glow and button positions to the practice hints; it pulses the right button's
// glow only. VariantPracticeGameCheckOrFoldUiView glows at every opening, its right button only.
//
// The scene parts are set by the prefab builder; a missing part skips what it would do. Each panel
// is loaded per opening, so Initialize starts every part fresh. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/controllers/decision_controllers.h"
#include "game/model/game_services.h"
#include "game/tables/decision_ui_view.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace kavrik::views {

class DecisionUiView : public app::views::MonoUiView, public virtual game::tables::IDecisionUiView {
 public:
  static constexpr float AnimDuration = 0.33F;
  static constexpr float AnimJumpPower = 1.0F;
  static constexpr platform::Ease AnimEase = platform::Ease::InQuad;
  static constexpr platform::Ease AnimFadeEase = platform::Ease::InQuad;
  static constexpr float AnimGlowDurationFactor = 2.0F;

  // Scene parts.
  app::DecisionButton* btnLeft = nullptr;
  app::DecisionButton* btnRight = nullptr;
  platform::CanvasGroup* canvasGroup = nullptr;
  platform::Transform* tfButtons = nullptr;
  platform::Image* imgGlowRightBtn = nullptr;
  platform::Image* imgGlowLeftBtn = nullptr;

  void Initialize() override;
  void Show() override;
  void Hide() override;
  void SetPosition(platform::Vector3 position) override;

  virtual void PlayOpenAnimation(std::function<void()> onCompleted);
  virtual void PlayCloseAnimation(std::function<void()> onCompleted);
  virtual void OnOpenAnimationEnded();
  virtual void OnCloseAnimationEnded();
  virtual void PlayGlowEffects(bool infinityLoop, std::function<void()> onCompleted);
  virtual void StopGlowEffects();
  bool IsGlowing() const { return sequenceGlowAnim_ != nullptr; }

 protected:
  // One half of the glow cycle each: both glow images to alpha 1, then back to 0.
  virtual std::shared_ptr<platform::Sequence> GlowEffectsFadeIn() const;
  virtual std::shared_ptr<platform::Sequence> GlowEffectsFadeOut() const;
  // The same halves for the right button's glow alone.
  std::shared_ptr<platform::Sequence> RightGlowFade(float alpha) const;
  // Both buttons take no presses; the chosen one (right when `right`) shows its decision sprite,
  // the other its disabled one.
  void LockOn(bool right);

 private:
  std::shared_ptr<platform::Sequence> sequenceGlowAnim_;
  platform::Color initColorImgGlowRightBtn_;
  platform::Color initColorImgGlowLeftBtn_;
  std::shared_ptr<platform::Tweener> openFade_;
  std::shared_ptr<platform::Tweener> closeFade_;
};

class CheckOrFoldUiView : public DecisionUiView, public game::tables::ICheckOrFoldUiView {
 public:
  platform::Transform* checkButtonHandHolder = nullptr;

  void OnOpenAnimationEnded() override;
  void OnCloseAnimationEnded() override;
  void SetLockAndDecisionStateOnButtons(bool check) override;
  void HideButtons() override;
  platform::Vector3 GetCheckPosition() const override;
  // Bound to the buttons.
  void OnFoldButtonPressed();
  void OnCheckButtonPressed();

 protected:
  virtual game::model::RuleStatus GetGlowEffectRuleStatus();
};

// The practice check-or-fold panel: its glow asks no rule and pulses behind check alone.
// The variant funnels' online check-or-fold panel: the ordinary one, as the kind they load.
class VariantCheckOrFoldUiView final : public CheckOrFoldUiView {};

class VariantPracticeGameCheckOrFoldUiView final : public CheckOrFoldUiView {
 protected:
  std::shared_ptr<platform::Sequence> GlowEffectsFadeIn() const override { return RightGlowFade(1.0F); }
  std::shared_ptr<platform::Sequence> GlowEffectsFadeOut() const override { return RightGlowFade(0.0F); }
  game::model::RuleStatus GetGlowEffectRuleStatus() override { return game::model::RuleStatus::Available; }
};

class StandOrDiscardUiView : public DecisionUiView, public virtual game::tables::IStandOrDiscardUiView {
 public:
  // The info bar starts and ends this far below its place.
  static constexpr platform::Vector3 kInfoBarMoveMargin{0.0F, -15.0F, 0.0F};

  platform::Transform* rtInfoBar = nullptr;
  platform::CanvasGroup* cgInfoBar = nullptr;

  void Initialize() override;
  void PlayOpenAnimation(std::function<void()> onCompleted) override;
  void PlayCloseAnimation(std::function<void()> onCompleted) override;
  void UpdateDiscardButton(bool pass) override;
  void UpdateStandButton(bool pass) override;
  void SetLockAndDecisionStateOnButtons(bool discard) override;
  // Bound to the buttons.
  void OnDiscardButtonPressed();
  void OnStandButtonPressed();

 protected:
  virtual void InitRightButtonState();
  virtual void InitBar();

 private:
  platform::Vector3 initInfoBarPosition_{};
  std::shared_ptr<platform::Tweener> barTween_;
};

class VariantStandOrDiscardUiView : public StandOrDiscardUiView,
                                    public game::tables::IVariantStandOrDiscardUiView {
 public:
  void PlayGlowEffects(bool infinityLoop, std::function<void()> onCompleted) override {
    DecisionUiView::PlayGlowEffects(infinityLoop, std::move(onCompleted));
  }
  void StopGlowEffects() override { DecisionUiView::StopGlowEffects(); }
  platform::Vector3 GetRightButtonPos() const override;
  platform::Vector3 GetLeftButtonPos() const override;

 protected:
  // The variant keeps discard available: its controller explains an empty selection instead.
  void InitRightButtonState() override {}
  std::shared_ptr<platform::Sequence> GlowEffectsFadeIn() const override { return RightGlowFade(1.0F); }
  std::shared_ptr<platform::Sequence> GlowEffectsFadeOut() const override { return RightGlowFade(0.0F); }
};

}  // namespace kavrik::views
