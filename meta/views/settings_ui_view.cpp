/*
 * Drives the settings panel and its account pages. Page taps raise events; SubscribePages ties
 * those events to controller methods through Forward, and the controller answers by calling the
 * setters and the Show and Hide methods, which pass on to the pages. Most pages share the slide
 * logic of BaseSettingsSubView, while SignInView runs its own tween because two holders slide
 * inside it. Initialize has to come before Show, since it wires the pages and prepares the panel's
 * slide, and Release undoes the wiring. Pages, labels and buttons are optional pointers, and a
 * missing one is skipped.
 */
#include "meta/views/settings_ui_view.h"

#include <utility>

#include "app/localization/localization.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/text/utf16.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/richtext/rich_text.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::meta {

namespace {

using PlayerCCPAStatus = app::experiments::ExperimentDetails::PlayerCCPAStatus;
using platform::RichText;

// Used by both SettingsSlide and SignInView::BringUp, so all pages travel the same distance.
constexpr float kClosedOffset = 500.0f;
// Covers only slides built by SettingsSlide. SignInView has its own openDuration and
// closeDuration, which must be changed along with this to keep the pages in step.
constexpr float kSlideSeconds = 0.2f;

// Lets callers pass a widget that the layout may not have; a null label is skipped.
void SetText(platform::TextLabel* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void SetShown(platform::SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// Shows the label when hidden, then gives it the text.
void ShowError(platform::TextLabel* label, const std::string& message) {
  // The label is switched on before it gets its text, and only when it is off, so a second error
  // in a row just replaces the message.
  if (label == nullptr) return;
  if (!label->GetSceneObject().ActiveSelf()) label->GetSceneObject().SetActive(true);
  label->SetText(message);
}

// Only hides the label. The old message stays in it until the next ShowError overwrites it.
void HideError(platform::TextLabel* label) {
  if (label != nullptr && label->GetSceneObject().ActiveSelf()) label->GetSceneObject().SetActive(false);
}

// The one chip format for both wallets on the recover page, so the saved and the current amount
// read alike.
std::string ChipText(std::int64_t chips) { return app::Util::ChipFormat(chips, true, false); }

}  // namespace

// The holder may be null here, as it is for the default members in the header. It has to be set
// before the slide is initialized, because the positions are read from it then.
views::PanelSlide SettingsSlide(platform::RectTransform* holder) {
  views::PanelSlide slide;
  slide.holderRectTransform = holder;
  slide.openEase = platform::Ease::OutCubic;
  slide.closeEase = platform::Ease::OutCubic;
  slide.openDuration = kSlideSeconds;
  slide.closeDuration = kSlideSeconds;
  slide.closedLeftDistance = -kClosedOffset;  // closed lies to the right
  return slide;
}

// ---- BaseSettingsSubView ----

void BaseSettingsSubView::BringUp() {
  // Runs once per page. By the second Show the holder may stand at its closed position, and
  // reading it again would take that for the opened one.
  if (broughtUp_) return;
  broughtUp_ = true;
  slide.Initialize();
}

namespace {

// A page that slides in comes over the page it replaces, whichever was laid out later.
void RaiseOverSiblings(platform::SceneObject& page) {
  // Later siblings draw over earlier ones, so the page asks for the place after the last child. A
  // page without a parent has no siblings and is left alone.
  platform::Transform& transform = page.GetTransform();
  if (const platform::Transform* parent = transform.Parent()) transform.SetSiblingIndex(parent->ChildCount());
}

}  // namespace

// BringUp comes first because both branches need the two positions. The page is made active before
// the slide starts, so it is visible while it moves.
void BaseSettingsSubView::Show(bool animate, SettingsAction onComplete) {
  BringUp();
  if (animate) RaiseOverSiblings(GetSceneObject());
  GetSceneObject().SetActive(true);
  slide.Stop();
  platform::RectTransform* holder = slide.holderRectTransform;
  // A page without a holder cannot slide, so even an animated call ends here: the page is simply
  // shown and onComplete is not called.
  if (!animate || holder == nullptr) {
    if (holder != nullptr) holder->SetAnchoredPosition(slide.openedPosition_);
    return;
  }
  // Every animated show starts from the closed position, wherever an interrupted slide left the
  // holder.
  holder->SetAnchoredPosition(slide.closedPosition_);
  slide.SlideTo(true, std::move(onComplete));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the virtual signature lets an override keep it
void BaseSettingsSubView::Hide(bool animate, SettingsAction onStart) {
  BringUp();
  slide.Stop();
  platform::RectTransform* holder = slide.holderRectTransform;
  // The page vanishes at once and the holder is parked at its closed position. As in Show, a
  // missing holder takes this path too, without calling onStart.
  if (!animate || holder == nullptr) {
    GetSceneObject().SetActive(false);
    if (holder != nullptr) holder->SetAnchoredPosition(slide.closedPosition_);
    return;
  }
  if (onStart) onStart();
  // The page must stay active while it slides out, so it is switched off only at the end. The
  // lambda keeps a plain pointer to the page, which is why OnDestroy has to stop the slide.
  platform::SceneObject* page = &GetSceneObject();
  slide.SlideTo(false, [page] { page->SetActive(false); });
}

// ---- CodeTextField ----

void CodeTextField::Start() {
  // Without an input field there is nothing to listen to, and listens_ stays false so that
  // OnDestroy skips the unsubscribe.
  if (textField == nullptr) return;
  // The limit follows the number of boxes: six boxes allow six characters. EnterCodeView enables
  // Done at CodeLenght characters, so with fewer boxes than that the button could not be enabled
  // by typing.
  textField->SetCharacterLimit(static_cast<int>(childTextFields.size()));
  textField->SetContentType(platform::InputField::ContentType::IntegerNumber);
  textField->SetKeyboardType(platform::InputField::KeyboardType::NumberPad);
  listening_ =
      textField->OnValueChanged().Subscribe([this](const std::string& text) { OnTextChanged(text); });
  listens_ = true;
}

void CodeTextField::OnDestroy() {
  // The handler captures this, so it has to leave the field's event before the component goes.
  if (listens_ && textField != nullptr) textField->OnValueChanged().Unsubscribe(listening_);
  listens_ = false;
}

void CodeTextField::OnTextChanged(const std::string& text) {
  // One character per box, as the field counts them (UTF-16 units), never a byte of one.
  for (std::size_t i = 0; i < childTextFields.size(); ++i)
    SetText(childTextFields[i], std::string(core::Utf16Substring(text, i, 1)));
  // Stored before the event is raised, so a listener that calls Value() already gets the new text.
  value_ = text;
  OnValueUpdated.Raise(text);
}

// ---- EnterCodeView ----

void EnterCodeView::Show(bool animate, SettingsAction onComplete) {
  BaseSettingsSubView::Show(animate, std::move(onComplete));
  // listens_ guards against a second Show without a Hide in between, which would otherwise
  // subscribe twice and lose the first token.
  if (codeTextField != nullptr && !listens_) {
    codeUpdates_ =
        codeTextField->OnValueUpdated.Subscribe([this](const std::string& code) { OnCodeUpdated(code); });
    listens_ = true;
  }
  // Done starts disabled on every show; after that only a change in the code field can enable it.
  SetDoneEnabled(false);
}

void EnterCodeView::Hide(bool animate, SettingsAction onStart) {
  // Unsubscribes before the slide starts, so typing while the page moves out no longer touches the
  // Done button.
  if (listens_ && codeTextField != nullptr) codeTextField->OnValueUpdated.Unsubscribe(codeUpdates_);
  listens_ = false;
  BaseSettingsSubView::Hide(animate, std::move(onStart));
}

void EnterCodeView::OnCodeUpdated(const std::string& code) {
  // Needs the exact length: five characters leave Done disabled, six enable it, and deleting one
  // disables it again. What the characters are is not checked here.
  SetDoneEnabled(core::Utf16Length(code) == CodeLenght);
}

void EnterCodeView::SetDoneEnabled(bool enabled) {
  if (doneButton == nullptr) return;
  doneButton->SetButtonEnabled(enabled);
  doneButton->SetInteractable(enabled);
}

void EnterCodeView::SetEmail(const std::string& email) {
  SetText(emailText, core::Format(EmailFormat, RichText::Escape(email)));
}

void EnterCodeView::SetError(const std::string& message) { ShowError(errorText, message); }

void EnterCodeView::PressDone() {
  // The old error goes before the event is raised. In the other order, an error set by a handler
  // during the event would be hidden straight away.
  HideError(errorText);
  OnDonePressed.Raise(codeTextField != nullptr ? codeTextField->Value() : std::string());
}

// ---- RecoverAccountView ----

void RecoverAccountView::Show(bool animate, SettingsAction onComplete) {
  BaseSettingsSubView::Show(animate, std::move(onComplete));
  // closeScaleButton takes no taps from the moment this page is shown until Hide is called.
  if (closeScaleButton != nullptr) closeScaleButton->SetInteractable(false);
}

void RecoverAccountView::Hide(bool animate, SettingsAction onStart) {
  BaseSettingsSubView::Hide(animate, std::move(onStart));
  // Enabled again as soon as hiding begins, not when the slide ends.
  if (closeScaleButton != nullptr) closeScaleButton->SetInteractable(true);
}

void RecoverAccountView::SetAccountIdentifier(const std::string& identifier,
                                              login::LoginAuthenticationMethod method) {
  // An empty identifier leaves the earlier text in place. For Sign in with Apple the identifier is
  // not shown at all, but an empty one still stops here.
  if (identifier.empty()) return;
  const std::string text = method == login::LoginAuthenticationMethod::SignInWithApple
                               ? std::string(AssociatedAccountInfoFormatWithApple)
                               : core::Format(AssociatedAccountInfoFormat, RichText::Escape(identifier));
  // The identifier is the other account's address or name: it stays out of the log.
  core::Log<RecoverAccountView>::Info(
      "[RecoverAccountView]::SetAccountIdentifier identifier:{0}\nAuthMethod:{1}", "***",
      login::MethodName(method));
  SetText(recoverAccountInfoText, text);
}

// ---- VerifyEmailView ----

void VerifyEmailView::SetError(const std::string& message) { ShowError(errorText, message); }

void VerifyEmailView::PressContinue() {
  // Cleared before the event, as in EnterCodeView::PressDone, so a new error raised by the handler
  // stays visible.
  HideError(errorText);
  OnContinuePressed.Raise();
}

// ---- SignInView ----

void SignInView::BringUp() {
  // Reads the layout once, before anything moves page one. With page one laid out at (20, 0), the
  // opened position is (20, 0) and the closed one (520, 0), and page two uses the same pair.
  if (broughtUp_) return;
  broughtUp_ = true;
  if (pageOneHolderRect == nullptr) return;
  openedPosition_ = pageOneHolderRect->AnchoredPosition();
  closedPosition_ = {openedPosition_.x + kClosedOffset, openedPosition_.y};
}

void SignInView::Stop() {
  // A finished tween is not killed again; the handle is dropped either way.
  if (currentTween_ != nullptr && currentTween_->IsActive()) currentTween_->Kill();
  currentTween_ = nullptr;
}

void SignInView::Slide(platform::RectTransform* holder, bool open, SettingsAction onComplete) {
  // Both pages share currentTween_, so starting a slide for one ends a slide still running for the
  // other.
  Stop();
  // With no holder the slide counts as finished at once. Hide relies on this: its callback is what
  // switches the page off.
  if (holder == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  currentTween_ = platform::Tweens::To<platform::Vector2>(
      [holder] { return holder->AnchoredPosition(); },
      [holder](platform::Vector2 p) { holder->SetAnchoredPosition(p); },
      open ? openedPosition_ : closedPosition_, open ? openDuration : closeDuration);
  currentTween_->SetTarget(*holder).SetEase(open ? openEase : closeEase);
  if (onComplete) currentTween_->OnComplete(std::move(onComplete));
}

void SignInView::Show(bool animate, SettingsAction onComplete) {
  BringUp();
  if (animate) RaiseOverSiblings(GetSceneObject());
  // Each show begins on page one. ErrorText, EmailInput and Hide all pick their page by this flag,
  // and Hide leaves it unchanged.
  pageTwoOpened_ = false;
  GetSceneObject().SetActive(true);
  SetShown(pageOneContent, true);
  SetShown(pageTwoContent, false);
  if (!animate) {
    Stop();
    if (pageOneHolderRect != nullptr) pageOneHolderRect->SetAnchoredPosition(openedPosition_);
    return;
  }
  // Has to be set before Slide, whose tween takes its start from the holder's position.
  if (pageOneHolderRect != nullptr) pageOneHolderRect->SetAnchoredPosition(closedPosition_);
  Slide(pageOneHolderRect, true, std::move(onComplete));
}

void SignInView::OpenPageTwo() {
  BringUp();
  // Set before the slide begins, so a Continue tap during the movement already reads page two's
  // input and error label.
  pageTwoOpened_ = true;
  if (pageTwoHolderRect != nullptr) pageTwoHolderRect->SetAnchoredPosition(closedPosition_);
  // Page one stays visible under page two while that slides in, and is hidden only once it is
  // covered.
  SetShown(pageOneContent, true);
  SetShown(pageTwoContent, true);
  platform::SceneObject* pageOne = pageOneContent;
  Slide(pageTwoHolderRect, true, [pageOne] { SetShown(pageOne, false); });
}

void SignInView::Hide(bool animate, const SettingsAction& onStart) {
  BringUp();
  Stop();
  // Only the page on top slides out. After OpenPageTwo has finished, page one's content is already
  // hidden.
  platform::RectTransform* holder = pageTwoOpened_ ? pageTwoHolderRect : pageOneHolderRect;
  if (!animate) {
    GetSceneObject().SetActive(false);
    if (holder != nullptr) holder->SetAnchoredPosition(closedPosition_);
    return;
  }
  if (onStart) onStart();
  platform::SceneObject* page = &GetSceneObject();
  Slide(holder, false, [page] { page->SetActive(false); });
}

std::string SignInView::EmailInput() const {
  const platform::InputField* input = pageTwoOpened_ ? pageTwoEmailInput : pageOneEmailInput;
  return input != nullptr ? input->Text() : std::string();
}

void SignInView::PressContinue() {
  // The error label and the address are chosen by the same flag, so both belong to the page the
  // player sees. The address is passed on as typed.
  HideError(ErrorText());
  OnContinuePressed.Raise(EmailInput());
}

void SignInView::SetError(const std::string& message) { ShowError(ErrorText(), message); }

// ---- SettingsUiView ----

SettingsUiView::PrivacyStatusSource& SettingsUiView::PrivacySource() {
  // One source shared by all views. Being a local static, it is created on first use, so it can be
  // set before any view exists.
  static PrivacyStatusSource source;
  return source;
}

void SettingsUiView::SetController(std::weak_ptr<app::controllers::IController> controller) {
  MonoUiView::SetController(controller);
  // The view holds the controller weakly and does not keep it alive. If the controller is gone or
  // is not an ISettingsController, the cast gives null and taps do nothing.
  settingsController_ = std::dynamic_pointer_cast<login::ISettingsController>(controller.lock());
}

std::shared_ptr<login::ISettingsController> SettingsUiView::Controller() const {
  return settingsController_.lock();
}

void SettingsUiView::Forward(const std::function<void(login::ISettingsController&)>& call) const {
  // The locked pointer is held for the whole call, so the controller survives even if the call
  // drops its last other owner.
  if (const auto controller = Controller()) call(*controller);
}

void SettingsUiView::Initialize() {
  MonoUiView::Initialize();
  // Can run before a controller is set, because Forward looks the controller up at each tap.
  SubscribePages();
  slide.Initialize();
  ConfigureCcpaButton();
  SetVisible(false);
}

void SettingsUiView::Show() {
  SetVisible(true);
  slide.Stop();
  // The callback holds the controller weakly, so a controller that went away during the slide is
  // just not told.
  const std::weak_ptr<app::controllers::IController> controller = ViewController();
  slide.SlideTo(true, [controller] {
    if (const auto live = controller.lock()) live->OnOpenAnimationEnded();
  });
}

void SettingsUiView::Hide() {
  slide.Stop();
  const std::weak_ptr<app::controllers::IController> controller = ViewController();
  slide.SlideTo(false, [this, controller] {
    // The view is hidden before the controller hears of it, and this is not used afterwards, so
    // the controller may release the view from OnCloseAnimationEnded.
    SetVisible(false);
    if (const auto live = controller.lock()) live->OnCloseAnimationEnded();
  });
}

void SettingsUiView::Release() {
  // The page handlers capture this, and so does the closing slide, so both are ended before the
  // base class releases the view.
  UnsubscribePages();
  slide.Stop();
  MonoUiView::Release();
}

void SettingsUiView::SubscribePages() {
  // Makes a repeated call harmless: without it, a second Initialize would deliver each tap twice.
  UnsubscribePages();
  const auto on = [this](platform::Event<>& event, std::function<void(login::ISettingsController&)> call) {
    const auto token = event.Subscribe([this, call = std::move(call)] { Forward(call); });
    // The reference is to the page's own event, so it stays valid after this helper returns, but
    // the page must still exist when UnsubscribePages runs.
    unsubscribes_.push_back([&event, token] { event.Unsubscribe(token); });
  };
  const auto onText = [this](platform::Event<const std::string&>& event,
                             std::function<void(login::ISettingsController&, const std::string&)> call) {
    const auto token = event.Subscribe([this, call = std::move(call)](const std::string& text) {
      // Capturing by reference is fine here because Forward makes the call before it returns,
      // while text is still alive.
      Forward([&](login::ISettingsController& controller) { call(controller, text); });
    });
    unsubscribes_.push_back([&event, token] { event.Unsubscribe(token); });
  };
  using C = login::ISettingsController;
  if (accountView != nullptr) {
    on(accountView->OnSignInWithEmailPressed, [](C& c) { c.OnSignInWithEmailPressed(); });
    on(accountView->OnLoginWithFacebookPressed, [](C& c) { c.OnLoginWithFacebookPressed(); });
    on(accountView->OnSignWithApplePressed, [](C& c) { c.OnSignWithApplePressed(); });
    on(accountView->OnSsoLoginPressed, [](C& c) { c.OnSSOLoginPressed(); });
    on(accountView->OnAccountInfoPressed, [](C& c) { c.OnAccountInfoPressed(); });
    on(accountView->OnLogoutPressed, [](C& c) { c.OnLogoutPressed(); });
  }
  if (signInView != nullptr) {
    onText(signInView->OnContinuePressed,
           [](C& c, const std::string& email) { c.OnContinueSignUpPressed(email); });
    on(signInView->OnClosePressed, [](C& c) { c.OnCloseSignInPressed(); });
  }
  if (enterCodeView != nullptr) {
    onText(enterCodeView->OnDonePressed, [](C& c, const std::string& code) { c.OnDoneVerifyPressed(code); });
    on(enterCodeView->OnResendCodePressed, [](C& c) { c.OnResendVerifyCodeButtonPressed(); });
  }
  if (recoverAccountView != nullptr) {
    on(recoverAccountView->OnRecoverAccountPressed, [](C& c) { c.OnRecoverAccountPressed(); });
    on(recoverAccountView->OnKeepPlayingCurrentAccountPressed, [](C& c) { c.OnKeepPlayingPressed(); });
  }
  if (accountDetailView != nullptr) {
    on(accountDetailView->OnClosePressed, [](C& c) { c.OnCloseAccountDetailView(); });
    on(accountDetailView->OnDataRequestPressed, [](C& c) { c.OnDataRequestPressedAsync(); });
    on(accountDetailView->OnDeleteMyAccountPressed, [](C& c) { c.OnDeleteMyAccountPressedAsync(); });
  }
  if (confirmEmailView != nullptr) {
    // Both buttons end in the same controller method: true means the address was confirmed, false
    // that the page was closed.
    on(confirmEmailView->OnContinuePressed, [](C& c) { c.OnConfirmCreateResult(true); });
    on(confirmEmailView->OnClosePressed, [](C& c) { c.OnConfirmCreateResult(false); });
  }
  if (verifyEmailView != nullptr) {
    on(verifyEmailView->OnContinuePressed, [](C& c) { c.OnVerifyEmailContinuePressed(); });
    on(verifyEmailView->OnClosePressed, [](C& c) { c.OnVerifyEmailClosePressed(); });
  }
}

void SettingsUiView::UnsubscribePages() {
  // Clearing the list afterwards means a second call, such as Release after an earlier
  // unsubscribe, does nothing.
  for (const auto& unsubscribe : unsubscribes_) unsubscribe();
  unsubscribes_.clear();
}

void SettingsUiView::ConfigureCcpaButton() {
  const PrivacyStatusSource& source = PrivacySource();
  const std::optional<PlayerCCPAStatus> status = source ? source() : std::nullopt;
  // No status is not the same as the status None: without one the button stays as laid out, while
  // None hides it.
  if (!status.has_value()) return;
  switch (*status) {
    case PlayerCCPAStatus::OptedIn:
      SetShown(buttonCcpa, true);
      SetText(buttonCcpaText, app::localization::Localization::Localized("ccpa_opt_in"));
      break;
    case PlayerCCPAStatus::OptedOut:
      SetShown(buttonCcpa, true);
      SetText(buttonCcpaText, app::localization::Localization::Localized("ccpa_opt_out"));
      break;
    case PlayerCCPAStatus::None: SetShown(buttonCcpa, false); break;
  }
}

void SettingsUiView::SetIdentifier(const std::string& identifier) {
  if (accountView != nullptr) SetText(accountView->accountIdentifierText, identifier);
}

void SettingsUiView::ShowEmailLoginButton(bool show) {
  if (accountView == nullptr) return;
  // The holder is shown even when show is false; the flag decides only about the button inside it.
  SetShown(accountView->loginButtonHolder, true);
  SetShown(accountView->signInWithEmailButton, show);
}

void SettingsUiView::ShowFacebookLoginButton(std::optional<bool> show) {
  if (accountView == nullptr) return;
  // Three cases: no value hides the button and leaves the holder alone, false hides the button but
  // shows the holder, and true shows both.
  if (!show.has_value()) {
    SetShown(accountView->loginWithFacebookButton, false);
    return;
  }
  SetShown(accountView->loginButtonHolder, true);
  SetShown(accountView->loginWithFacebookButton, *show);
}

void SettingsUiView::ShowSiwaButton(std::optional<bool> show) {
  if (accountView == nullptr) return;
  // Follows the same three cases as ShowFacebookLoginButton.
  if (!show.has_value()) {
    SetShown(accountView->signInWithAppleButton, false);
    return;
  }
  SetShown(accountView->loginButtonHolder, true);
  SetShown(accountView->signInWithAppleButton, *show);
}

void SettingsUiView::ShowLogoutButton(bool show) {
  if (accountView != nullptr) SetShown(accountView->logout, show);
}

void SettingsUiView::SetSso(const std::string& identifier) {
  if (accountView == nullptr) return;
  SetShown(accountView->sso, true);
  SetText(accountView->ssoAccountIdentifierText,
          core::Format(AccountView::SsoFormat, RichText::Escape(identifier)));
}

void SettingsUiView::SetEnterCodeError(const std::string& message) {
  if (enterCodeView != nullptr) enterCodeView->SetError(message);
}

void SettingsUiView::SetSignUpError(const std::string& message) {
  if (signInView != nullptr) signInView->SetError(message);
}

void SettingsUiView::ShowSignInView(bool animate, Action onComplete) {
  // Without the page the request is dropped, and onComplete is not called. The other page calls
  // below do the same.
  if (signInView != nullptr) signInView->Show(animate, std::move(onComplete));
}

void SettingsUiView::SetEnterCodeFields(const std::string& email) {
  if (enterCodeView != nullptr) enterCodeView->SetEmail(email);
}

void SettingsUiView::ShowEnterCodeView(bool animate, Action onComplete) {
  if (enterCodeView != nullptr) enterCodeView->Show(animate, std::move(onComplete));
}

void SettingsUiView::ShowRecoverAccountView(bool animate, Action onComplete) {
  if (recoverAccountView == nullptr) return;
  recoverAccountView->Show(animate, std::move(onComplete));
  // Filled from the values SetCurrentAccountPlayerSummary stored. If that was not called yet, the
  // text shows level 0 and an empty wallet's amount.
  SetText(recoverAccountView->currentAccountInfoText,
          core::Format(RecoverAccountView::PlayerInfoCurrentFormat, currentLevel_, ChipText(currentChips_)));
}

void SettingsUiView::HideSignUpView(bool animate, Action onStart) {
  if (signInView != nullptr) signInView->Hide(animate, onStart);
}

void SettingsUiView::HideEnterCodeView(bool animate, Action onStart) {
  if (enterCodeView != nullptr) enterCodeView->Hide(animate, std::move(onStart));
}

void SettingsUiView::HideRecoverAccountView(bool animate, Action onStart) {
  if (recoverAccountView != nullptr) recoverAccountView->Hide(animate, std::move(onStart));
}

void SettingsUiView::ShowAccountView() {
  // The account page is switched without a slide, so there is no callback to pass.
  if (accountView != nullptr) accountView->Show(false, {});
}

void SettingsUiView::HideAccountView() {
  if (accountView != nullptr) accountView->Hide(false, {});
}

void SettingsUiView::SetRecoverAccountFields(const std::string& identifier,
                                             login::LoginAuthenticationMethod method) {
  if (recoverAccountView != nullptr) recoverAccountView->SetAccountIdentifier(identifier, method);
}

void SettingsUiView::SetPlayerVid(const std::string& vid) {
  if (accountDetailView != nullptr) SetText(accountDetailView->vidText, vid);
}

void SettingsUiView::SetPlayerPin(const std::string& pin) {
  if (accountDetailView != nullptr) SetText(accountDetailView->pinText, pin);
}

void SettingsUiView::ShowAccountDetailView(bool animate, Action onComplete) {
  if (accountDetailView != nullptr) accountDetailView->Show(animate, std::move(onComplete));
}

void SettingsUiView::HideAccountDetailView(bool animate, Action onStart) {
  if (accountDetailView != nullptr) accountDetailView->Hide(animate, std::move(onStart));
}

void SettingsUiView::SetRecoveredAccountPlayerSummary(int chips, int level) {
  // Unlike the current account's summary, these values are not stored, so they are lost if the
  // page is missing.
  if (recoverAccountView != nullptr)
    SetText(recoverAccountView->recoverAccountDetailText,
            core::Format(RecoverAccountView::PlayerInfoFormat, level, ChipText(chips)));
}

void SettingsUiView::SetCurrentAccountPlayerSummary(std::int64_t chips, int level) {
  // Stored even when the page is missing, because ShowRecoverAccountView writes the text again
  // from these two fields.
  currentChips_ = chips;
  currentLevel_ = level;
  if (recoverAccountView != nullptr)
    SetText(recoverAccountView->currentAccountInfoText,
            core::Format(RecoverAccountView::PlayerInfoCurrentFormat, level, ChipText(chips)));
}

void SettingsUiView::SetConfirmEmail(const std::string& email) {
  if (confirmEmailView != nullptr)
    SetText(confirmEmailView->emailText,
            core::Format(ConfirmEmailView::EmailFormat, RichText::Escape(email)));
}

void SettingsUiView::ShowConfirmEmailView(bool animate, Action onComplete) {
  if (confirmEmailView != nullptr) confirmEmailView->Show(animate, std::move(onComplete));
}

void SettingsUiView::HideConfirmEmailView(bool animate, Action onStart) {
  if (confirmEmailView != nullptr) confirmEmailView->Hide(animate, std::move(onStart));
}

void SettingsUiView::ShowVerifyEmailView(bool animate, Action onComplete) {
  if (verifyEmailView != nullptr) verifyEmailView->Show(animate, std::move(onComplete));
}

void SettingsUiView::HideVerifyEmailView(bool animate, Action onStart) {
  if (verifyEmailView != nullptr) verifyEmailView->Hide(animate, std::move(onStart));
}

void SettingsUiView::SetVerifyEmail(const std::string& email) {
  if (verifyEmailView != nullptr) SetText(verifyEmailView->emailText, email);
}

void SettingsUiView::SetVerifyEmailError(const std::string& message) {
  if (verifyEmailView != nullptr) verifyEmailView->SetError(message);
}

void SettingsUiView::SetVersion(const std::string& version) { SetText(txtVersion, version); }

void SettingsUiView::SetMusicButton(bool active) {
  // Shows only the state it is given. A tap does not change the icon by itself; that happens when
  // the controller calls this.
  if (imgMusicBtnBackground != nullptr)
    imgMusicBtnBackground->SetSprite(active ? iconGameOptionOn : iconGameOptionOff);
}

void SettingsUiView::SetSoundButton(bool active) {
  if (imgSoundBtnBackground != nullptr)
    imgSoundBtnBackground->SetSprite(active ? iconGameOptionOn : iconGameOptionOff);
}

void SettingsUiView::OnFeedbackPressed() {
  Forward([](login::ISettingsController& c) { c.OnFeedBackPressed(); });
}
void SettingsUiView::OnPpPressed() {
  Forward([](login::ISettingsController& c) { c.OnPpPressed(); });
}
void SettingsUiView::OnTosPressed() {
  Forward([](login::ISettingsController& c) { c.OnTosPressed(); });
}
void SettingsUiView::OnCcpaPressed() {
  Forward([](login::ISettingsController& c) { c.OnCcpaButtonPressedAsync(); });
}
void SettingsUiView::OnPressedMusicButton() {
  core::Log<SettingsUiView>::Debug("[SettingsUiView]::OnPressedMusicButton");
  Forward([](login::ISettingsController& c) { c.OnPressedMusicButton(); });
}
void SettingsUiView::OnPressedSoundButton() {
  core::Log<SettingsUiView>::Debug("[SettingsUiView]::OnPressedSoundButton");
  Forward([](login::ISettingsController& c) { c.OnPressedSoundButton(); });
}
void SettingsUiView::OnClosePressed() {
  // Does not hide the panel itself; the controller decides, and a close then comes back through
  // Hide.
  Forward([](login::ISettingsController& c) { c.OnClosePressed(); });
}

}  // namespace kavrik::meta
