// PlayerDeckSkinView: the frame round the local player's hand. A holder (background, bubble, two
// foreground pieces) that fades in with a small vertical bounce, an optional slide bar that grows
// in after it, a neon outline that lights while the player has to act, an info bar and two buttons
// whose looks follow the decision at hand (InteractiveGroup).
//
// The frame and the neon each go Closed -> Opening -> Opened -> Closing -> Closed, every step
// driven by its own sequence. A request that does not fit the current state is dropped, never
// deferred: open only from Closed, close only from Opened, and the neon only while the frame is
// Opening or Opened. The state turns Opening / Closing as soon as the sequence is played, so a
// second request in the same frame is already dropped. The frame opens (and closes) in 0.2493 s,
// or 0.4153 s with the bar; the neon in 0.15 s.
//
// It keeps the decision panels under its info bar when the screen changes, and gives the info
// bar's position in world space and in the panels' screen units (origin at the screen centre).
// Clear kills running sequences without completing them (the states stay where they were) and
// releases the scene object, destroying this view. Scene parts are set by the prefab builder; a
// missing part skips what it would do. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/screen_listeners.h"
#include "app/views/mono_view.h"
#include "app/views/widgets/buttons/sprite_buttons.h"
#include "game/tables/player_deck_view.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

enum class ViewState { Closed = 0, Closing = 1, Opening = 2, Opened = 3 };

const char* ViewStateName(ViewState state);

// The two buttons' looks for one decision, set in the scene.
struct InteractiveGroup {
  std::string txtBtnLeft;
  std::string txtBtnRight;
  platform::Color colorBtnLeftGlow = platform::Color::White();
  platform::Color colorBtnRightGlow = platform::Color::White();
  // Given to the buttons as their disabled image.
  std::shared_ptr<const platform::Sprite> imgLeftButtonInteractable;
  std::shared_ptr<const platform::Sprite> imgRightButtonInteractable;
  // Bound by the scene to the buttons; the frame itself does not call them.
  std::function<void()> actBtnLeftOnClick;
  std::function<void()> actBtnRightOnClick;
};

class PlayerDeckSkinView final : public app::views::MonoView,
                                 public game::tables::IPlayerDeckSkinView,
                                 public app::screens::IScreenResolutionListener,
                                 public app::screens::IScreenPtoUListener {
 public:
  static constexpr float HolderFadeDuration = 0.166F;
  static constexpr float HolderScaleUpDuration = 0.166F;
  static constexpr float HolderScaleDownDuration = 0.0833F;
  static constexpr float HolderScaleYTarget = 1.2F;
  static constexpr float BarScaleYTarget = 1.25F;
  static constexpr float BarScaleYDuration = 0.166F;
  static constexpr float BarScaleYDelay = 0.0833F;
  static constexpr float BarScaleXDelay = 0.0833F;
  static constexpr float BarScaleXDuration = 0.25F;
  static constexpr float BarScaleXTarget = 1.0F;
  static constexpr float BarFadeDuration = 0.25F;
  static constexpr float BarFadeDelay = 0.0833F;
  static constexpr float NeonFadeDuration = 0.15F;
  static constexpr float InfoBarCommonAnimDuration = 0.33F;
  static constexpr platform::Ease InfoBarCommonAnimEase = platform::Ease::InQuad;
  static constexpr const char* DefaultSortingLayerName = "Default";

  ViewState SkinViewState() const { return skinViewState_; }
  ViewState NeonViewState() const { return neonViewState_; }

  // Scene parts.
  platform::Transform* tfHolder = nullptr;
  platform::SpriteRenderer* srHolderBg = nullptr;
  platform::SpriteRenderer* srHolderBgNeonOutliner = nullptr;
  platform::SpriteRenderer* srHolderBgBubble = nullptr;
  platform::SpriteRenderer* srHolderFgLeft = nullptr;
  platform::SpriteRenderer* srHolderFgRight = nullptr;
  platform::Transform* tfBar = nullptr;
  platform::SpriteRenderer* srBarSlideBg = nullptr;
  bool isBarOn = false;
  platform::Transform* tfButtons = nullptr;
  platform::Transform* tfInFoBar = nullptr;
  platform::SpriteRenderer* srInfoBar = nullptr;
  platform::TextLabel* txtInfoBar = nullptr;
  app::SpriteButtonWithExtras* btnLeft = nullptr;
  app::SpriteButtonWithExtras* btnRight = nullptr;
  InteractiveGroup igCheckOrFold;
  InteractiveGroup igStandOrDiscard;

  void Initialize() override;

  void PlayOpenAnimation() override;
  void PlayCloseAnimation() override;
  void PlayNeonOpenAnimation() override;
  void PlayNeonCloseAnimation() override;
  void SetCheckOrFoldUiView(std::shared_ptr<game::tables::IDecisionUiView> checkOrFoldUiView) override;
  void SetStandOrDiscardUiView(std::shared_ptr<game::tables::IDecisionUiView> discardCardUiView) override;
  void OnCheckOrFoldEnded() override { checkOrFoldUiView_.reset(); }
  void OnStandOrDiscardEnded() override { discardCardUiView_.reset(); }
  platform::Vector3 GetInfoBarScreenPosition() const override;
  platform::Vector3 GetInfoBarWorldPosition() const override;
  void ChangeFgViewLayer(const std::string& layerName) override;
  void ResetFgViewLayer() override { ChangeFgViewLayer(DefaultSortingLayerName); }
  void Clear() override;

  void OnScreenResolutionChanged(int screenWidth, int screenHeight) override;
  void OnUnsubscribed() override { unsubscribed_ = true; }
  // A view destroyed without Clear (its scene unloaded under it) must not stay a listener: the
  // handler would call into freed memory at the next screen change.
  void OnDestroy() override { StopListeningToTheScreen(); }
  // Also moves the kept panels again: the screen handler tells the ratio after the resolution.
  void OnScreenPixelToUnitRatioChanged(float pixelToUnitRatio) override;

  // A world point in the panels' units, from the screen centre, through the main camera; z = 0.
  platform::Vector3 GetScreenPosition(platform::Vector3 worldPoint) const;
  static void SetSortingLayer(platform::SpriteRenderer* renderer, const std::string& layerName);

  // The buttons and the info bar, as the decisions on the hand use them.
  void PlayCheckOrFoldOpenAnimation();
  void PlayCheckOrFoldCloseAnimation() { PlayButtonCloseAnimation(); }
  void PlayStandOrDiscardOpenAnimation();
  void PlayStandOrDiscardCloseAnimation();
  void PlayButtonsOpenAnimation();
  void PlayButtonCloseAnimation();
  void PlayInfoBarOpenAnimation();
  void PlayInfoBarCloseAnimation();
  void SetInteractiveGroupView(const InteractiveGroup& group);
  void ResetInteractiveGroup();
  static void ResetButton(app::SpriteButtonWithExtras* button);
  void ResetInfoBar();

 private:
  void StopListeningToTheScreen();
  enum class Part { Skin, Neon };
  struct Colors {
    platform::Color holderBg, holderBgNeonOutliner, holderBgBubble, holderFg, holderFgBubble, barSlideBg;
  };

  // Builds, keeps and plays the open (or close) sequence of `part` when its state allows.
  void PlayAnimation(Part part, bool open, const char* name);
  std::shared_ptr<platform::Sequence> GetSkinOpenSequence() { return GetSkinSequence(true); }
  std::shared_ptr<platform::Sequence> GetSkinCloseSequence() { return GetSkinSequence(false); }
  std::shared_ptr<platform::Sequence> GetSkinSequence(bool open);
  std::shared_ptr<platform::Sequence> GetNeonSequence(bool open);
  void UpdateViewState(Part part, ViewState state);
  void KillAnimations();
  void KillRunning(ViewState state, std::shared_ptr<platform::Sequence>& open,
                   std::shared_ptr<platform::Sequence>& close);
  void FadeButtons(float alpha, bool withEase);
  void RepositionPanels();

  ViewState skinViewState_ = ViewState::Closed;
  ViewState neonViewState_ = ViewState::Closed;
  Colors initColors_{};
  Colors resetColors_{};
  platform::Vector3 buttonsInitPosition_{};
  platform::Vector3 infoBarInitPosition_{};
  std::shared_ptr<platform::Sequence> seqSkinOpen_;
  std::shared_ptr<platform::Sequence> seqSkinClose_;
  std::shared_ptr<platform::Sequence> seqNeonOpen_;
  std::shared_ptr<platform::Sequence> seqNeonClose_;
  platform::Vector2 screenResolution_{};
  float pixelToUnitRatio_ = 0.0F;
  bool registered_ = false;
  bool unsubscribed_ = false;
  std::shared_ptr<game::tables::IDecisionUiView> checkOrFoldUiView_;
  std::shared_ptr<game::tables::IDecisionUiView> discardCardUiView_;
};

}  // namespace kavrik::views
