/*
 * Carries the values set on a popup into its view once that view exists, and passes button presses
 * back to the stored actions. The decision popup reuses the same path and adds its red button's
 * text before the common fill.
 */
#include "app/controllers/popups/basic_popup_controller.h"

#include "app/controllers/popups/popup_services.h"
#include "app/util/string_extensions.h"

namespace kavrik::app::controllers {

// Also serves the derived popups, whatever view type they request. Close and warning are one-way
// flags: the view is told only when they are set.
void BasicPopupController::Fill(IBasicPopupUiView& view) {
  basicPopupUiView_ = &view;
  view.SetMessage(popupMessage_, popupTitle_);
  view.SetButtonText(buttonText_);
  if (disableClose_) view.SetCloseDisabled();
  if (anyWarning_) view.SetWarningColor();
}

void BasicPopupController::LoadView() {
  RequestPopupView<IBasicPopupUiView>(views::UiViewOperation::CreateBasicPopupUiView);
}

void BasicPopupController::OnCloseRequested() { Run(onCloseSelected_); }

void BasicPopupController::OnCallToActionButtonPressed() { Run(onActionSelected_); }

void BasicPopupController::OnOpened() {
  Controller::OnOpened();
  const PopupServices& services = PopupServices::Instance();
  if (services.eventTracker == nullptr) return;
  // A popup without a title is tracked with whatever the formatter makes of an empty string.
  services.eventTracker->TriggerViewEvent(
      StringExtensions::ToPopupTitleFormatForEvent(popupTitle_.value_or("")), services.CurrentPage(), false);
}

void DecisionPopupController::LoadView() {
  RequestPopupView<IDecisionPopupUiView>(views::UiViewOperation::CreateDecisionPopupUiView,
                                         [this](IDecisionPopupUiView& view) {
                                           uiView_ = &view;
                                           view.SetRedButtonText(redButtonText_);
                                         });
}

void DecisionPopupController::OnViewUnloaded() {
  // Both classes keep a pointer to the same view, so both must be dropped; the base call clears
  // the other.
  uiView_ = nullptr;
  BasicPopupController::OnViewUnloaded();
}

}  // namespace kavrik::app::controllers
