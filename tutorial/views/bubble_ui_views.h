// The tutor's speech bubbles (bubble_views.h has their contracts).
//
// BubbleUiViewBase keeps the state, the text, the two buttons with their actions and colours and
// the one-shot opened and closed callbacks. Open and Close only move the state to Opening and
// Closing; the subclass decides when OnOpened and OnClosed come. A click reaches its action only
// while the state is Opened.
//
// SmallWomanBubbleUiView sets its animator's "Open" and "Close" triggers; the asset's clips call
// OnOpened and OnClosed at their ends. It takes OnOpened only while Opening and OnClosed only
// while Closing: a close during the opening wins, and a late cue changes nothing. Its left
// button changes from Back to Replay on an app countdown timer (1.5 s).
//
// BigWomanBubbleUiView shows and hides itself at once and calls back inside Open and Close.
//
// Scene parts are set by the prefab builder; a missing part skips what it would do. Components
// owned by their scene object; main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/util/timer.h"
#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "tutorial/views/bubble_views.h"

namespace kavrik::platform {
class SceneObject;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::tutorial::views {

class BubbleUiViewBase : public app::views::MonoUiView, public virtual IBubbleUiView {
 public:
  // Scene parts.
  app::ScaleButton* btnRight = nullptr;
  app::ScaleButton* btnLeft = nullptr;
  platform::TextLabel* txtBubble = nullptr;
  std::shared_ptr<const platform::Sprite> spriteBtnGray;
  std::shared_ptr<const platform::Sprite> spriteBtnGreen;
  std::shared_ptr<const platform::Sprite> spriteBtnRed;

  bool ButtonsAreShowing() const { return buttonsAreShowing_; }

  void Initialize() override;

  BubbleState GetBubbleState() const override { return bubbleState_; }
  void SetButtonsAction(Action onClickLeft, Action onClickRight) override;
  void Open(const std::string& text, Action onOpened) override;
  void Close(Action onClosed) override;
  void HideButtons(ButtonType buttonType) override;
  void ShowButtons(ButtonType buttonType) override;
  void SetButtonColor(ButtonType buttonType, ButtonColor buttonColor) override;
  void Clear() override;

  virtual void ClearButtonsClickEvent();
  // The ends of the opening and of the closing.
  virtual void OnOpened();
  virtual void OnClosed();

  // Bound to the buttons by Initialize.
  void OnClickBtnLeft();
  void OnClickBtnContinue();

 protected:
  virtual void UpdateBubbleState(BubbleState state);
  virtual void OnButtonShows(bool status);
  // The buttons a type names; empty (with an error) for a value outside ButtonType.
  std::vector<app::ScaleButton*> ButtonsOf(ButtonType buttonType, const char* operation) const;

 private:
  bool buttonsAreShowing_ = false;
  Action onClickLeft_;
  Action onClickRight_;
  Action onClosed_;
  Action onOpened_;
  BubbleState bubbleState_ = BubbleState::Opening;
};

class SmallWomanBubbleUiView : public BubbleUiViewBase, public ISmallWomanUiView {
 public:
  static constexpr const char* ParameterOpen = "Open";
  static constexpr const char* ParameterClose = "Close";
  static constexpr float LeftButtonChangeDuration = 1.5f;
  static constexpr const char* RightButtonDefaultText = "Continue";

  // Scene parts.
  platform::ObjectRef<platform::Animator> animator;
  platform::TextLabel* txtBtnLeft = nullptr;
  platform::TextLabel* txtBtnRight = nullptr;

  void Initialize() override;
  void Open(const std::string& text, Action onOpened) override;
  void Close(Action onClosed) override;
  void Clear() override;
  void ClearButtonsClickEvent() override;
  void OnOpened() override;
  void OnClosed() override;

  using BubbleUiViewBase::SetButtonsAction;
  void SetButtonsAction(Action onClickBack, Action onClickReplay, Action onClickContinue) override;
  void IgnoreBackButton() override { isIgnoredBackButton_ = true; }
  void NoticeBackButton() override { isIgnoredBackButton_ = false; }
  void SetRightButtonText(const std::optional<std::string>& text) override;

  LeftButtonState GetLeftButtonState() const { return leftButtonState_; }

 protected:
  void UpdateBubbleState(BubbleState state) override;
  void OnButtonShows(bool status) override;

 private:
  void OnClickLeftButton();
  void StartLeftButtonChangeTimer();
  void StopTimer();
  void UpdateLeftButtonState(LeftButtonState state);
  // Sets a trigger of the animator, with the failures logged under `operation`.
  void SetAnimatorTrigger(const char* trigger, const char* operation);

  Action onClickReplay_;
  Action onClickBack_;
  LeftButtonState leftButtonState_ = LeftButtonState::Back;
  std::shared_ptr<app::util::Timer> timer_;
  bool isIgnoredBackButton_ = false;
};

struct WomanTypeData {
  WomanType womanType = WomanType::Default;
  platform::SceneObject* goWoman = nullptr;
  platform::Transform* tfBubble = nullptr;
  platform::Transform* tfButtons = nullptr;
};

class BigWomanBubbleUiView : public BubbleUiViewBase, public IBigWomanBubbleUiView {
 public:
  // Scene parts.
  platform::Transform* tfMain = nullptr;
  platform::Transform* tfBubble = nullptr;
  platform::Transform* tfBubbleText = nullptr;
  platform::Transform* tfButtons = nullptr;
  platform::TextLabel* txtButtonLeft = nullptr;
  platform::TextLabel* txtButtonRight = nullptr;
  platform::SceneObject* goFaceSad = nullptr;
  platform::SceneObject* goGlowWoman = nullptr;
  platform::SceneObject* goDefaultWoman = nullptr;
  std::vector<WomanTypeData> womanTypeDatas;
  platform::SceneObject* goExitButton = nullptr;
  app::ScaleButton* btnExitButton = nullptr;
  platform::IShineEffect* rightButtonShineEffect = nullptr;

  void Open(const std::string& text, Action onOpened) override;
  void Close(Action onClosed) override;

  void SetWomanType(WomanType womanType) override;
  void SetPosition(Position position, Emotion emotion) override;
  void SetButtonName(const std::string& leftButton, const std::string& rightButton) override;
  void SetExitButton(Action onExitAction, bool active) override;
  void PlayRightButtonShinyEffect() override;
  void StopRightButtonShinyEffect() override;
};

}  // namespace kavrik::tutorial::views
