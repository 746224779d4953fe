// The settings screen's and the feedback form's assets (declared in meta_view_assets.h): a panel in
// the middle of the safe area. The settings panel keeps its option row at the top, its link row
// and version line at the bottom and its close button in the top right corner; the account pages
// slide over the band between the rows, so that neither row nor the close button is ever covered.
#include <string>

#include "app/localization/localization.h"
#include "meta/views/asset_parts.h"
#include "meta/views/feedback_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/settings_ui_view.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

namespace {

using app::views::parts::kTopRight;
using assets::Area;
using assets::Box;
using assets::Pin;
using assets::PressButton;
using assets::Solid;
using assets::Words;
using platform::Color;
using platform::SceneObject;
using platform::TextAnchor;
using platform::Vector2;

// Positions here are offsets from the panel's centre, so its edges lie at x ±380 and y ±350; the
// rows in Options and the band below are all placed against these.
constexpr Vector2 kPanel{760.0f, 700.0f};
// The band the account pages fill, between the option row and the link row.
constexpr Vector2 kPage{720.0f, 440.0f};
// With a height of 440 the band runs from y 210 down to -230. The option buttons end at 250 - 22 =
// 228 and the links begin at -270 + 22 = -248, so 18 units stay free on either side. A change to
// the page height, this offset or a row has to keep both gaps open.
constexpr Vector2 kPagePosition{0.0f, -10.0f};
// The width lets three buttons stand in one row on the account page: at steps of 237 they leave 11
// between them and take 2 * 237 + 226 = 700 of the 720.
constexpr Vector2 kPageButton{226.0f, 44.0f};
constexpr Vector2 kClose{120.0f, 44.0f};
// Fully opaque, so the panel's own ground does not show through a page.
constexpr Color kPageColor{0.12f, 0.16f, 0.30f, 1.0f};
constexpr Color kFieldColor{0.05f, 0.06f, 0.10f, 1.0f};
constexpr float kPageText = 16.0f;

// The panel in the middle of the root's safe area, `size` large, over the screen's dimmer, which
// takes the taps meant for the screen behind.
SceneObject& DimmedPanel(SceneObject& root, const char* name, Vector2 size, Color color) {
  // The backdrop hangs from the root itself, not from the safe area like the panel. The joined
  // name is a temporary that lives until this call ends, so its character pointer is good for the
  // call and no longer.
  app::views::popup_parts::Backdrop(root, (std::string(name) + "Dimmer").c_str(),
                                    app::views::popup_parts::kDimmerColor);
  // The object is called "Holder" for either screen; `name` goes into the dimmer's name, such as
  // "SettingsDimmer", and the sprite's.
  SceneObject& panel = Area(assets::SafeArea(root), "Holder", {0.0f, 0.0f}, size);
  panel.AddComponent<platform::Image>()->SetSprite(Solid(name, size, color));
  return panel;
}

// A close button in the top right corner of `parent`.
template <typename View, typename Press>
app::ScaleButton* CornerClose(SceneObject& parent, View* view, const std::string& name, Press press) {
  // The zero position is a mere starting place: Pin then puts the button 12 units in from the top
  // and right edges of `parent`. Both calls get kClose, so the size stays the same.
  app::ScaleButton* close = PressButton(parent, view, name, {0.0f, 0.0f}, "CLOSE", press, kClose);
  Pin(close->GetSceneObject(), kTopRight, {-12.0f, -12.0f}, kClose);
  return close;
}

// A page over the band with its sliding holder.
template <typename Page>
Page* SettingsPage(SceneObject& panel, const std::string& name, SceneObject*& holder) {
  // Two objects make a page: the outer one carries the view and is switched on and off, while the
  // inner holder is what the slide moves. Callers must hang their content on `holder`, which is
  // set before the return, or it would stay put while the page slides.
  SceneObject& page = Area(panel, name, kPagePosition, kPage);
  holder = &Box(page, "Holder", {0.0f, 0.0f}, kPage, kPageColor);
  auto* view = page.AddComponent<Page>();
  view->slide = SettingsSlide(&platform::RectTransform::Of(*holder));
  // A page starts hidden, with its slide already in place.
  page.SetActive(false);
  return view;
}

// A one-line text entry on a dark field; its text starts at the field's left.
platform::InputField* Input(SceneObject& parent, const std::string& name, Vector2 position,
                            Vector2 size = {500.0f, 48.0f}) {
  // The box is both the visible ground and the object that carries the input component.
  SceneObject& object = Box(parent, name, position, size, kFieldColor);
  auto* input = object.AddComponent<platform::InputField>();
  // The text area is centred and smaller than the box, which leaves a margin of 10 at the sides
  // and 4 above and below: a field of 500 by 48 gets a text of 480 by 40.
  platform::TextLabel* text =
      Words(object, "Text", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 8.0f}, 18.0f, TextAnchor::MiddleLeft);
  // Keeps the entry on one line; the feedback message, which needs several, turns wrapping on
  // again after this call.
  text->SetWordWrapping(false);
  // The label is attached before the return, because CodeField and BuildFeedbackView reach it
  // through TextComponent() at once.
  input->SetTextComponent(text);
  return input;
}

// Used for error and warning lines. It is the label's object that is switched off, so setting a
// text alone does not show the line; the object has to be activated too.
platform::TextLabel* HiddenText(SceneObject& parent, const std::string& name, Vector2 position) {
  platform::TextLabel* label = Words(parent, name, position, {600.0f, 32.0f}, kPageText);
  label->GetSceneObject().SetActive(false);
  return label;
}

// A button that raises the page's `event`; returns the button's object.
template <typename Page>
SceneObject* Raise(SceneObject& holder, Page* page, const std::string& name, Vector2 position,
                   const char* caption, platform::Event<> Page::*event) {
  // The lambda keeps the member pointer by value and applies it to the page it is handed at the
  // press, so one template serves the events of different page types. The result lets a caller
  // keep the button's object; callers with no use for it drop it.
  return &PressButton(
              holder, page, name, position, caption, [event](Page& target) { (target.*event).Raise(); },
              kPageButton)
              ->GetSceneObject();
}

// The game options along the top of the panel, the links, the version and the close button, which
// it returns.
app::ScaleButton* Options(SceneObject& panel, SettingsUiView* view) {
  // Both state sprites are made at the 200 by 44 of the option buttons, so either fits the music
  // or the sound button. The view keeps the pair here and, below, the two images they belong on.
  view->iconGameOptionOn = Solid("GameOptionOn", {200.0f, 44.0f}, {0.2f, 0.8f, 0.3f, 1.0f});
  view->iconGameOptionOff = Solid("GameOptionOff", {200.0f, 44.0f}, {0.4f, 0.4f, 0.4f, 1.0f});
  // At steps of 220 the three buttons leave 20 between them.
  const Vector2 option{200.0f, 44.0f};
  view->imgMusicBtnBackground = PressButton(
                                    panel, view, "MusicButton", {-220.0f, 250.0f}, "MUSIC",
                                    [](SettingsUiView& v) { v.OnPressedMusicButton(); }, option)
                                    ->GetSceneObject()
                                    .GetComponent<platform::Image>();
  view->imgSoundBtnBackground = PressButton(
                                    panel, view, "SoundButton", {0.0f, 250.0f}, "SOUND",
                                    [](SettingsUiView& v) { v.OnPressedSoundButton(); }, option)
                                    ->GetSceneObject()
                                    .GetComponent<platform::Image>();
  // Feedback has no on or off state, so unlike its two neighbours its image is not kept.
  PressButton(
      panel, view, "FeedbackButton", {220.0f, 250.0f}, "FEEDBACK",
      [](SettingsUiView& v) { v.OnFeedbackPressed(); }, option);
  // At steps of 230 the links leave 20 between them and take 670 of the panel's 760, which puts 45
  // free at each end.
  const Vector2 link{210.0f, 44.0f};
  PressButton(
      panel, view, "PrivacyPolicyButton", {-230.0f, -270.0f}, "PRIVACY POLICY",
      [](SettingsUiView& v) { v.OnPpPressed(); }, link);
  PressButton(
      panel, view, "TermsButton", {0.0f, -270.0f}, "TERMS OF SERVICE",
      [](SettingsUiView& v) { v.OnTosPressed(); }, link);
  // No caption is passed, because this button's label is made separately below and kept in the
  // view. Its object has to be stored first, since the caption call reaches the button through
  // buttonCcpa.
  app::ScaleButton* ccpa = PressButton(
      panel, view, "CcpaButton", {230.0f, -270.0f}, nullptr, [](SettingsUiView& v) { v.OnCcpaPressed(); },
      link);
  view->buttonCcpa = &ccpa->GetSceneObject();
  // Laid out with the privacy choice's own words, which the player's status may change.
  view->buttonCcpaText =
      app::views::popup_parts::Caption(*view->buttonCcpa, "Caption", "Do Not Sell My Info", 16.0f);
  // Spans y -311 to -339, under the links' lower edge at -292 and above the panel's at -350. The
  // text is left for the view to fill.
  view->txtVersion = Words(panel, "Version", {0.0f, -325.0f}, {400.0f, 28.0f}, kPageText);
  // Returned, and not just built, because the account recovery page needs this very button.
  return CornerClose(panel, view, "CloseButton", [](SettingsUiView& v) { v.OnClosePressed(); });
}

// The log-in buttons, the single sign-on block and the log-out button each sit in a group of their
// own that starts hidden, so each can be shown as a whole. The groups do not overlap: the log-ins
// span y 60 to 120, the sign-on block -70 to 30 and the log-out button -172 to -128, so they may
// be shown in any combination. ACCOUNT INFO hangs on the page itself and is there whenever the
// page is.
AccountView* Account(SceneObject& panel) {
  SceneObject* page = nullptr;
  auto* account = SettingsPage<AccountView>(panel, "AccountView", page);
  using A = AccountView;
  account->accountIdentifierText = Words(*page, "Identifier", {0.0f, 170.0f}, {640.0f, 36.0f}, 22.0f);
  account->loginButtonHolder = &Area(*page, "LoginButtons", {0.0f, 90.0f}, {720.0f, 60.0f});
  SceneObject& logins = *account->loginButtonHolder;
  // Positions from here on are relative to the group, so y 0 is 90 on the page.
  account->signInWithEmailButton = Raise(logins, account, "SignInWithEmail", {-237.0f, 0.0f},
                                         "SIGN IN WITH E-MAIL", &A::OnSignInWithEmailPressed);
  account->loginWithFacebookButton = Raise(logins, account, "LoginWithFacebook", {0.0f, 0.0f},
                                           "LOG IN WITH FACEBOOK", &A::OnLoginWithFacebookPressed);
  account->signInWithAppleButton = Raise(logins, account, "SignInWithApple", {237.0f, 0.0f},
                                         "SIGN IN WITH APPLE", &A::OnSignWithApplePressed);
  logins.SetActive(false);
  // The text fills 3 to 47 in the group and the button -47 to -3, which leaves 6 between them
  // within the height of 100.
  account->sso = &Area(*page, "Sso", {0.0f, -20.0f}, {720.0f, 100.0f});
  account->ssoAccountIdentifierText =
      Words(*account->sso, "SsoText", {0.0f, 25.0f}, {680.0f, 44.0f}, kPageText);
  Raise(*account->sso, account, "SsoLogin", {0.0f, -25.0f}, "LOG IN", &A::OnSsoLoginPressed);
  account->sso->SetActive(false);
  // The group is exactly as large as its one button, and hiding it does not move ACCOUNT INFO
  // beside it.
  account->logout = &Area(*page, "Logout", {-150.0f, -150.0f}, kPageButton);
  Raise(*account->logout, account, "LogoutButton", {0.0f, 0.0f}, "LOG OUT", &A::OnLogoutPressed);
  account->logout->SetActive(false);
  Raise(*page, account, "AccountInfo", {150.0f, -150.0f}, "ACCOUNT INFO", &A::OnAccountInfoPressed);
  return account;
}

// One of the sign-in page's two pages, its sliding holder: the e-mail entry, its error line,
// continue and close on its content.
SceneObject& SignInPage(SceneObject& signInPage, SignInView* signIn, const char* name, SceneObject*& page,
                        platform::InputField*& input, platform::TextLabel*& error) {
  // The holder is the part that slides, while the content, with the ground and the controls, is a
  // separate child that can be hidden without touching the holder. The three reference parameters
  // are members of `signIn` and are filled before the return.
  SceneObject& holder = Area(signInPage, name, {0.0f, 0.0f}, kPage);
  // The page's ground comes and goes with its content.
  SceneObject& content = Box(holder, "Content", {0.0f, 0.0f}, kPage, kPageColor);
  page = &content;
  input = Input(content, "EmailInput", {0.0f, 70.0f});
  error = HiddenText(content, "ErrorText", {0.0f, 20.0f});
  // Both pages send continue and close to the same two methods of the view, without saying which
  // page was pressed; the view has to know that itself.
  PressButton(
      content, signIn, "ContinueButton", {0.0f, -50.0f}, "CONTINUE", [](SignInView& v) { v.PressContinue(); },
      kPageButton);
  CornerClose(content, signIn, "CloseButton", [](SignInView& v) { v.PressClose(); });
  return holder;
}

// Built by hand and not through SettingsPage, because this page has two sliding holders where
// SettingsPage provides one. Both fill the same band at the same place, and the outer object hides
// them together.
SignInView* SignIn(SceneObject& panel) {
  SceneObject& signInPage = Area(panel, "SignInView", kPagePosition, kPage);
  auto* signIn = signInPage.AddComponent<SignInView>();
  signIn->pageOneHolderRect =
      &platform::RectTransform::Of(SignInPage(signInPage, signIn, "PageOne", signIn->pageOneContent,
                                              signIn->pageOneEmailInput, signIn->pageOneErrorText));
  signIn->pageTwoHolderRect =
      &platform::RectTransform::Of(SignInPage(signInPage, signIn, "PageTwo", signIn->pageTwoContent,
                                              signIn->pageTwoEmailInput, signIn->pageTwoErrorText));
  // Has to follow the SignInPage calls, which set pageOneContent. Page one alone gets this button,
  // as it is the way to page two.
  PressButton(
      *signIn->pageOneContent, signIn, "AboutAccountsButton", {0.0f, -130.0f}, "ABOUT ACCOUNTS",
      [](SignInView& v) { v.OpenPageTwo(); }, kPageButton);
  signInPage.SetActive(false);
  return signIn;
}

// The code entry: six digit boxes over the hidden input that takes the typing, whose own text
// stays transparent so the code shows once, in the boxes.
CodeTextField* CodeField(SceneObject& page) {
  // The boxes are added after the input and in order from left to right, so childTextFields[i] is
  // the box for the i-th character.
  SceneObject& field = Area(page, "CodeTextField", {0.0f, 30.0f}, {440.0f, 64.0f});
  auto* codeField = field.AddComponent<CodeTextField>();
  codeField->textField = Input(field, "HiddenInput", {0.0f, 0.0f}, {440.0f, 64.0f});
  // Only the text's alpha is zero; the input's dark ground remains visible behind the digits.
  codeField->textField->TextComponent()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  // The boxes start at -175, half of five steps of 70, so six of them end at 175 and stand
  // centred, with 14 between neighbours 56 wide. Another CodeLenght would need another start.
  for (int i = 0; i < static_cast<int>(EnterCodeView::CodeLenght); ++i) {
    codeField->childTextFields.push_back(Words(field, "Digit" + std::to_string(i),
                                               {-175.0f + 70.0f * static_cast<float>(i), 0.0f},
                                               {56.0f, 56.0f}, 32.0f));
  }
  return codeField;
}

// The error line, at y -61 to -29, has its place between the code boxes and the two buttons, so
// showing it moves nothing. Done and resend go through methods of the view instead of raising
// events directly, and both buttons are kept in the view.
EnterCodeView* EnterCode(SceneObject& panel) {
  SceneObject* page = nullptr;
  auto* code = SettingsPage<EnterCodeView>(panel, "EnterCodeView", page);
  code->emailText = Words(*page, "EmailText", {0.0f, 140.0f}, {680.0f, 90.0f}, kPageText);
  code->errorText = HiddenText(*page, "ErrorText", {0.0f, -45.0f});
  code->codeTextField = CodeField(*page);
  code->doneButton = PressButton(*page, code, "DoneButton", {-120.0f, -110.0f}, "DONE",
                                 [](EnterCodeView& v) { v.PressDone(); }, {200.0f, 44.0f});
  code->resendCodeButton = PressButton(*page, code, "ResendButton", {120.0f, -110.0f}, "RESEND CODE",
                                       [](EnterCodeView& v) { v.PressResend(); }, {200.0f, 44.0f});
  return code;
}

// Needs the panel's close button, so Options must have run before. The page has no close button of
// its own: its two choices are the buttons it offers. The saved account stands on the left above
// RECOVER and the current one on the right above KEEP PLAYING, so a text and its button must be
// moved together.
RecoverAccountView* Recover(SceneObject& panel, app::ScaleButton* close) {
  SceneObject* page = nullptr;
  auto* recover = SettingsPage<RecoverAccountView>(panel, "RecoverAccountView", page);
  recover->recoverAccountInfoText = Words(*page, "InfoText", {0.0f, 120.0f}, {680.0f, 150.0f}, kPageText);
  recover->recoverAccountDetailText =
      Words(*page, "SavedAccount", {-170.0f, -20.0f}, {320.0f, 48.0f}, kPageText);
  recover->currentAccountInfoText =
      Words(*page, "CurrentAccount", {170.0f, -20.0f}, {320.0f, 48.0f}, kPageText);
  Raise(*page, recover, "RecoverButton", {-130.0f, -130.0f}, "RECOVER",
        &RecoverAccountView::OnRecoverAccountPressed);
  Raise(*page, recover, "KeepPlayingButton", {130.0f, -130.0f}, "KEEP PLAYING",
        &RecoverAccountView::OnKeepPlayingCurrentAccountPressed);
  // The panel's own close button: the page holds it still while the player chooses.
  recover->closeScaleButton = close;
  return recover;
}

// This page's close button raises the page's own event, while the panel's calls
// SettingsUiView::OnClosePressed. Whoever opens the page has to listen to the former.
AccountDetailView* Detail(SceneObject& panel) {
  SceneObject* page = nullptr;
  auto* detail = SettingsPage<AccountDetailView>(panel, "AccountDetailView", page);
  detail->vidText = Words(*page, "VidText", {0.0f, 120.0f}, {640.0f, 32.0f}, 20.0f);
  detail->pinText = Words(*page, "PinText", {0.0f, 70.0f}, {640.0f, 32.0f}, 20.0f);
  CornerClose(*page, detail, "CloseButton", [](AccountDetailView& v) { v.OnClosePressed.Raise(); });
  Raise(*page, detail, "DataRequestButton", {-130.0f, -130.0f}, "DATA REQUEST",
        &AccountDetailView::OnDataRequestPressed);
  Raise(*page, detail, "DeleteMyAccountButton", {130.0f, -130.0f}, "DELETE MY ACCOUNT",
        &AccountDetailView::OnDeleteMyAccountPressed);
  return detail;
}

// The text is 140 high for a message of several lines and tops out at y 130, below the page's
// close button in the corner. Both buttons raise events directly; the page has no input and no
// error line.
ConfirmEmailView* Confirm(SceneObject& panel) {
  SceneObject* page = nullptr;
  auto* confirm = SettingsPage<ConfirmEmailView>(panel, "ConfirmEmailView", page);
  confirm->emailText = Words(*page, "EmailText", {0.0f, 60.0f}, {640.0f, 140.0f}, kPageText);
  Raise(*page, confirm, "ContinueButton", {0.0f, -130.0f}, "CONTINUE", &ConfirmEmailView::OnContinuePressed);
  CornerClose(*page, confirm, "CloseButton", [](ConfirmEmailView& v) { v.OnClosePressed.Raise(); });
  return confirm;
}

// Unlike the confirm page, continue calls a method of the view and there is a hidden error line,
// at y 34 to 66 under the address. Close still raises the page's event.
VerifyEmailView* Verify(SceneObject& panel) {
  SceneObject* page = nullptr;
  auto* verify = SettingsPage<VerifyEmailView>(panel, "VerifyEmailView", page);
  verify->emailText = Words(*page, "EmailText", {0.0f, 110.0f}, {640.0f, 40.0f}, 18.0f);
  verify->errorText = HiddenText(*page, "ErrorText", {0.0f, 50.0f});
  PressButton(
      *page, verify, "ContinueButton", {0.0f, -130.0f}, "CONTINUE",
      [](VerifyEmailView& v) { v.PressContinue(); }, kPageButton);
  CornerClose(*page, verify, "CloseButton", [](VerifyEmailView& v) { v.OnClosePressed.Raise(); });
  return verify;
}

}  // namespace

void BuildSettingsView(SceneObject& root) {
  SceneObject& panel = DimmedPanel(root, "Settings", kPanel, {0.08f, 0.10f, 0.20f, 1.0f});
  // The view sits on the root but the slide moves the panel alone, so the dimmer stays in place
  // while the panel slides.
  auto* view = root.AddComponent<SettingsUiView>();
  view->slide = SettingsSlide(&platform::RectTransform::Of(panel));
  // Comes before the pages, because Recover takes the close button it returns.
  app::ScaleButton* close = Options(panel, view);
  view->accountView = Account(panel);
  view->signInView = SignIn(panel);
  view->enterCodeView = EnterCode(panel);
  view->recoverAccountView = Recover(panel, close);
  view->accountDetailView = Detail(panel);
  view->confirmEmailView = Confirm(panel);
  view->verifyEmailView = Verify(panel);
  // Hidden last, once the view has all its pages; the pages have their own hidden state and stay
  // off when the root is shown.
  root.SetActive(false);
}

void BuildFeedbackView(SceneObject& root) {
  SceneObject& holder = DimmedPanel(root, "Feedback", {625.0f, 486.0f}, {0.10f, 0.12f, 0.22f, 1.0f});
  auto* view = root.AddComponent<FeedbackUiView>();
  // The text handlers below hold this reference instead of the bare pointer and check it, so a
  // change that arrives after the view is gone does nothing.
  const platform::ObjectRef<FeedbackUiView> self(view);
  // The title's left edge is -50 - 200 = -250, the same as that of the 500 wide field beneath it.
  Words(holder, "EmailTitle", {-50.0f, 184.0f}, {400.0f, 28.0f}, 16.0f, TextAnchor::MiddleLeft)
      ->SetText("Your e-mail address");
  platform::InputField* email = Input(holder, "EmailField", {0.0f, 146.0f});
  email->OnValueChanged().Subscribe([self](const std::string& text) {
    if (FeedbackUiView* v = self.Get()) v->OnEmailFieldChanged(text);
  });
  // The warning's words are set once here while it is hidden, so showing it takes no more than
  // activating its object.
  view->emailWarningText = HiddenText(holder, "EmailWarning", {0.0f, 104.0f});
  view->emailWarningText->SetText("Please enter a valid e-mail address.");
  // Shifted to -70 because the message field is 540 wide: -70 - 200 gives its left edge, -270.
  Words(holder, "MessageTitle", {-70.0f, 70.0f}, {400.0f, 28.0f}, 16.0f, TextAnchor::MiddleLeft)
      ->SetText("Your message");
  platform::InputField* message = Input(holder, "FeedbackField", {0.0f, -10.0f}, {540.0f, 120.0f});
  // The message may run over several lines.
  message->TextComponent()->SetAlignment(TextAnchor::UpperLeft);
  // Undoes the single-line setting made by Input.
  message->TextComponent()->SetWordWrapping(true);
  message->OnValueChanged().Subscribe([self](const std::string& text) {
    if (FeedbackUiView* v = self.Get()) v->OnFeedbackFieldChanged(text);
  });
  // No size is given, so the button gets PressButton's default one.
  view->sendButton = PressButton(holder, view, "SendButton", {0.0f, -160.0f}, "SEND",
                                 [](FeedbackUiView& v) { v.OnSendButtonPressed(); });
  CornerClose(holder, view, "CloseButton", [](FeedbackUiView& v) { v.OnCloseButtonPressed(); });
  root.SetActive(false);
}

}  // namespace kavrik::meta
