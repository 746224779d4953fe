#include "views/popups/message_bar_ui_views.h"

#include <string>

#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tweener.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using platform::SceneObject;
using platform::Vector2;
using popup_parts::CentredText;
using popup_parts::Panel;
using popup_parts::ShowPart;
using popup_parts::Write;

// A bar or banner of `size` pinned by its root to the top centre of the screen: at its visible place
// its top edge lies on the screen's top edge, centred, at every resolution.
void PinToTop(SceneObject& root, const char* name, Vector2 size, platform::Color color) {
  app::views::parts::Pin(root, app::views::parts::kTop, {0.0f, 0.0f}, size);
  Panel(root, name, size, color);
}

}  // namespace

void MessageBarUiView::Initialize() {
  MonoUiView::Initialize();
  if (platform::RectTransform* bar = RectTm()) initialPosition_ = bar->AnchoredPosition();
  waitPosition_ = initialPosition_ + Vector2{0.0f, kWaitOffset};
  SetVisible(false);
}

void MessageBarUiView::ShowAtWaitPosition() {
  SetVisible(true);
  if (platform::RectTransform* bar = RectTm()) bar->SetAnchoredPosition(waitPosition_);
}

platform::Enumerator MessageBarUiView::Display(double seconds) {
  co_yield platform::WaitForEndOfFrame{};
  SlideIn();
  co_yield platform::WaitForSeconds{seconds};
  SlideOut();
}

void MessageBarUiView::SlideIn() { Slide(waitPosition_, initialPosition_, false); }

void MessageBarUiView::SlideOut() { Slide(initialPosition_, waitPosition_, true); }

bool MessageBarUiView::IsSliding() const { return tween_ != nullptr && tween_->IsPlaying(); }

void MessageBarUiView::Slide(Vector2 from, Vector2 to, bool reportAtEnd) {
  // One slide at a time: the new one takes the bar over from wherever the last one left it.
  if (tween_ != nullptr) tween_->Kill();
  platform::RectTransform* bar = RectTm();
  if (bar == nullptr) return;
  // The tween dies with the bar, so the setter may hold it raw.
  tween_ = platform::Tweens::To([from] { return from; },
                                [bar](Vector2 value) { bar->SetAnchoredPosition(value); }, to, kSlideSeconds);
  tween_->SetTarget(*bar);
  if (reportAtEnd) {
    const platform::ObjectRef<MessageBarUiView> self(this);
    tween_->OnComplete([self] {
      if (MessageBarUiView* view = self.Get()) view->ReportMessageShowed();
    });
  }
}

void TopPopupUiView::ShowMessage(const std::string& message) {
  Write(messageText, message);
  ShowAtWaitPosition();
  displayRoutine_ = StartCoroutine(Display(kShowSeconds));
}

void TopPopupUiView::ShowPersistentMessage(const std::string& message) {
  Write(messageText, message);
  ShowAtWaitPosition();
  SlideIn();
}

void TopPopupUiView::HidePersistentMessage() { SlideOut(); }

void TopPopupUiView::ShowCloseButton() { ShowPart(closeButton, true); }

void TopPopupUiView::OnCloseButtonPressed() {
  // The message leaves now; its timed display must not slide it out a second time.
  StopCoroutine(displayRoutine_);
  SlideOut();
}

void TopPopupUiView::SlideOut() {
  // Still moving in: the message counts as shown and the bar stays where it is.
  if (IsSliding()) {
    ReportMessageShowed();
    return;
  }
  MessageBarUiView::SlideOut();
}

void TopPopupUiView::ReportMessageShowed() {
  if (auto controller = std::dynamic_pointer_cast<app::controllers::ITopPopupController>(ViewController()))
    controller->OnMessageShowed();
}

void TipsPopupUiView::ShowMessage(const std::string& message, float showTime, const std::string& header) {
  Write(txtHeader, header);
  Write(messageText, message);
  ShowAtWaitPosition();
  displayRoutine_ = StartCoroutine(Display(showTime));
}

void TipsPopupUiView::HideMessage() {
  StopCoroutine(displayRoutine_);
  SlideOut();
}

void TipsPopupUiView::ReportMessageShowed() {
  if (auto controller = std::dynamic_pointer_cast<app::controllers::ITipsPopupController>(ViewController()))
    controller->OnMessageShowed();
}

void LevelTopPopUpUiView::SetMessage(const std::string& message) {
  if (!message.empty()) Write(messageText, message);
}

void LevelTopPopUpUiView::SetLevel(int level) {
  Write(levelText, std::to_string(level));
  StartCoroutine(CloseLater());
}

platform::Enumerator LevelTopPopUpUiView::CloseLater() {
  co_yield platform::WaitForSeconds{kCloseSeconds};
  if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
}

void BuildTopPopup(SceneObject& root) {
  PinToTop(root, "TopPopupBar", {900.0f, 90.0f}, {0.08f, 0.10f, 0.16f, 0.95f});
  auto* view = root.AddComponent<TopPopupUiView>();
  view->messageText = CentredText(root, "Message", {0.0f, 0.0f}, {760.0f, 60.0f}, 20.0f);
  SceneObject& close = popup_parts::CloseButton<TopPopupUiView>(root, view, {410.0f, 0.0f},
                                                                &TopPopupUiView::OnCloseButtonPressed);
  close.SetActive(false);
  view->closeButton = &close;
}

void BuildTipsTopPopup(SceneObject& root) {
  // No taller than the slide's rise, so that nothing of it shows at its resting place.
  PinToTop(root, "TipsTopPopupBar", {900.0f, 110.0f}, {0.10f, 0.16f, 0.12f, 0.95f});
  auto* view = root.AddComponent<TipsPopupUiView>();
  view->txtHeader = CentredText(root, "Header", {0.0f, 33.0f}, {860.0f, 30.0f}, 18.0f);
  view->messageText = CentredText(root, "Message", {0.0f, -15.0f}, {860.0f, 72.0f}, 16.0f);
}

void BuildLevelTopPopUp(SceneObject& root) {
  PinToTop(root, "LevelTopPopUpBanner", {560.0f, 140.0f}, {0.30f, 0.18f, 0.45f, 0.95f});
  auto* view = root.AddComponent<LevelTopPopUpUiView>();
  view->messageText = CentredText(root, "Message", {0.0f, 30.0f}, {500.0f, 40.0f}, 24.0f);
  view->levelText = CentredText(root, "Level", {0.0f, -25.0f}, {200.0f, 60.0f}, 40.0f);
}

}  // namespace kavrik::views
