// The bars and the banner that show themselves over any screen for a while.
//
// TopPopupUiView (short messages) and TipsPopupUiView (coaching tips under a header) share the
// bar's mechanics (MessageBarUiView): Initialize notes the bar's anchored place as laid out
// (`InitialPosition`) and a resting place 118 units above it (`WaitPosition`), and hides the view.
// A timed message writes its texts, shows the view at the resting place and, at the end of that
// frame, slides the bar in (0.3 s, the tweening facility's default ease); the display time counts
// from then (2.3 s for the top bar, the caller's for the tips bar), after which the bar slides back
// up and, once there, tells its controller OnMessageShowed. A slide replaces the one playing.
//
// - TopPopupUiView: ShowPersistentMessage slides in at once and stays; HidePersistentMessage
//   slides it out, except while the bar is still sliding: then the message counts as shown at once
//   and the bar stays where it is. ShowCloseButton shows the close button, whose press ends the
//   message on screen early (a timed one as well) the way HidePersistentMessage does.
// - TipsPopupUiView: HideMessage stops the display wherever it is and slides out at once.
// - LevelTopPopUpUiView: SetMessage writes the message when there is one; SetLevel writes the
//   level and, 3 s later, reports the end of the close to its controller (which releases the
//   view); without a controller it stays.
//
// The controller hooks are found on the controller the framework gave the view; a view without
// one only moves. Build* are the prefab builders RegisterPopupViews uses ("TopPopup",
// "TipsTopPopup", "LevelTopPopUp"): each pins its root to the top centre of the screen, so that at
// its visible place its top edge lies on the screen's top edge, centred, at every resolution; no bar
// is taller than its rise, so at its resting place it is out of sight above the screen. Components owned by
// their scene object; main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/controllers/popups/popup_views.h"
#include "app/views/mono_ui_view.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/ui/text_label.h"

namespace kavrik::platform {
class SceneObject;
class Tweener;
}  // namespace kavrik::platform

namespace kavrik::views {

class MessageBarUiView : public app::views::MonoUiView {
 public:
  static constexpr double kSlideSeconds = 0.3;
  static constexpr float kWaitOffset = 118.0f;

  platform::TextLabel* messageText = nullptr;

  void Initialize() override;

  platform::Vector2 InitialPosition() const { return initialPosition_; }
  platform::Vector2 WaitPosition() const { return waitPosition_; }

 protected:
  // Writes nothing: shows the view with the bar at its resting place.
  void ShowAtWaitPosition();
  // The timed display: at the end of this frame the bar slides in, `seconds` later it slides out.
  platform::Enumerator Display(double seconds);
  void SlideIn();
  // Slides out and reports the message as gone at the end.
  virtual void SlideOut();
  bool IsSliding() const;
  // Tells the controller's hook, if it has one, that the message has left.
  virtual void ReportMessageShowed() = 0;

 private:
  void Slide(platform::Vector2 from, platform::Vector2 to, bool reportAtEnd);

  std::shared_ptr<platform::Tweener> tween_;
  platform::Vector2 initialPosition_{};
  platform::Vector2 waitPosition_{};
};

class TopPopupUiView : public MessageBarUiView, public app::controllers::ITopPopupUiView {
 public:
  static constexpr double kShowSeconds = 2.3;

  platform::SceneObject* closeButton = nullptr;

  void ShowMessage(const std::string& message) override;
  void ShowPersistentMessage(const std::string& message) override;
  void HidePersistentMessage() override;
  void ShowCloseButton() override;
  // Bound to the close button: the message on screen leaves now.
  void OnCloseButtonPressed();

 protected:
  void SlideOut() override;
  void ReportMessageShowed() override;

 private:
  platform::RoutineHandle displayRoutine_;
};

class TipsPopupUiView : public MessageBarUiView, public app::controllers::ITipsPopupUiView {
 public:
  platform::TextLabel* txtHeader = nullptr;

  void ShowMessage(const std::string& message, float showTime, const std::string& header) override;
  void HideMessage() override;

 protected:
  void ReportMessageShowed() override;

 private:
  platform::RoutineHandle displayRoutine_;
};

class LevelTopPopUpUiView : public app::views::MonoUiView, public app::controllers::ILevelTopPopUpUiView {
 public:
  static constexpr double kCloseSeconds = 3.0;

  platform::TextLabel* messageText = nullptr;
  platform::TextLabel* levelText = nullptr;

  void SetMessage(const std::string& message) override;
  void SetLevel(int level) override;

 private:
  platform::Enumerator CloseLater();
};

void BuildTopPopup(platform::SceneObject& root);
void BuildTipsTopPopup(platform::SceneObject& root);
void BuildLevelTopPopUp(platform::SceneObject& root);

}  // namespace kavrik::views
