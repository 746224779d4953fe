// How a player meets each registered prefab: what its controller writes into it (the longest
// texts and figures the client writes there), how the controller shows it, the pages a player
// reaches from there, and the buttons no page shows, with the reason.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/popups/popup_views.h"
#include "app/localization/localization.h"
#include "core/json/json.h"
#include "game/model/daily_bonus_database.h"
#include "game/tables/basic_game_ui_view.h"
#include "game/tables/decision_ui_view.h"
#include "game/tables/game_screen_panels.h"
#include "game/tables/gift_chat_panels.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/profile_panels.h"
#include "login/controllers/login_views.h"
#include "meta/daily_bonus/daily_bonus_controller.h"
#include "meta/feedback/feedback_controller.h"
#include "meta/free_spin/free_spin_views.h"
#include "meta/lobby/lobby_views.h"
#include "meta/reward_center/reward_center_controller.h"
#include "meta/select_table/select_table_controller.h"
#include "meta/settings/settings_controller.h"
#include "meta/store/store_controller.h"
#include "meta/welcome_bonus/welcome_bonus_popup_controller.h"
#include "meta/welcome_event/welcome_event_controller.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/social_messages.h"
#include "payments/purchasable_item.h"
#include "platform/engine/engine.h"
#include "tests/client/player_records.h"
#include "tests/client/screens_as_shown.h"
#include "tests/support/screen_checks.h"
#include "tutorial/pages/pages_01_03.h"
#include "tutorial/views/bubble_views.h"
#include "tutorial/views/tutorial_ui_views.h"
#include "views/profile/in_game_profile_ui_views.h"

namespace kavrik::client::testing {

namespace {

namespace protocol = net::protocol;
using app::controllers::IBasicPopupUiView;
using app::controllers::IDecisionPopupUiView;

// Builds a lookup from prefab key to a ShownAs record, made once on the first call of ShownAsFor
// and only read afterwards. A record says how to fill or show the view, and lists the pages to go
// through in order on the same open view, each depending on the state the one before left. Small
// helpers turn a tap, a controller's call on the view, or both in a row into a page, whose step
// answers with an empty string on success or with the problem. Texts are looked up when a record's
// step runs, not while the table is built.
std::string Localized(const char* term) { return app::localization::Localization::Localized(term); }

// Steps frames until the button `name` is shown (an animation brings it in), at most `seconds`.
std::string UntilShown(OpenScreen& open, const std::string& name, double seconds) {
  // The wait is counted in frames of a sixtieth of a second, so 20.0 seconds gives at most 1200
  // steps. The button is looked for before each step, so one that is already there costs no frame.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
    if (open.Find(name) != nullptr) return {};
    platform::Engine::Instance().Step(1.0 / 60.0);
  }
  // The loop ends on a step, so one more look is needed for a button that the last frame brought
  // in. With zero seconds the loop is skipped and this is the only look.
  return open.Find(name) != nullptr ? std::string() : name + " never came in";
}

// A page reached by a tap on the shown button `name`.
Page TapOn(const std::string& name) {
  // The name is captured by value because the step runs long after this call has returned, when
  // the parameter no longer exists.
  return {"a tap on " + name, [name](OpenScreen& open) { return open.Tap(name); }};
}

// A page the view shows when its controller calls `operation` on the view, a `T`.
template <typename T>
Page Operation(std::string name, std::function<void(T&)> operation) {
  // The step keeps its own copy of the operation, so the page can be stored in the table and run
  // later. A view of another type is reported as a problem here, unlike in Fill, and the operation
  // is then not called.
  return {std::move(name), [operation](OpenScreen& open) -> std::string {
            T* view = open.As<T>();
            if (view == nullptr) return "the view is not the view its controller fills";
            operation(*view);
            return {};
          }};
}

// The player's tap, then what its controller shows on it. A tap that cannot go in is reported,
// and the answer still shown, so that the pages after it are still checked.
Page Then(const Page& tap, const Page& answer) {
  // The tap must come first, since the answer changes the view it taps on. Both results are taken
  // before either is judged: if the tap fails and the answer succeeds, the tap's problem is
  // returned, and if both fail, the tap's wins as the earlier cause. Only a good tap lets the
  // answer's own problem through.
  return {tap.name + ", then " + answer.name, [tap, answer](OpenScreen& open) {
            const std::string problem = tap.reach(open);
            const std::string answered = answer.reach(open);
            return problem.empty() ? answered : problem;
          }};
}

template <typename T>
std::function<void(OpenScreen&)> Fill(std::function<void(T&)> fill) {
  // Wraps a function on one view interface into the general form that ShownAs stores. When the
  // open view is not a T nothing is called and nothing is reported, so the interface named at each
  // use has to be the one the prefab's view implements.
  return [fill](OpenScreen& open) {
    if (T* view = open.As<T>()) fill(*view);
  };
}

// ---- Popups and bars ----

ShownAs BasicPopup() {
  // The same record serves two keys in MakeTable, BasicPopup and AdsPopup, so a change of its
  // texts reaches both.
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<IBasicPopupUiView>([](IBasicPopupUiView& view) {
    view.SetMessage(Localized("landing_login_authentication_error"),
                    Localized("popup_account_suspended_title"));
    view.SetButtonText(Localized("Complete_Purchase_green_button_text"));
  });
  return shown;
}

ShownAs DecisionPopup() {
  ShownAs shown = BasicPopup();
  // Replaces the fill taken over from BasicPopup and does not add to it; only the other settings,
  // such as coversScreen, are kept. That is why the message and the first button's text are set
  // again here.
  shown.fill = Fill<IDecisionPopupUiView>([](IDecisionPopupUiView& view) {
    view.SetMessage(Localized("popup_exit_table_body"), Localized("popup_exit_table_title"));
    // As the options menu's exit asks before it leaves.
    view.SetButtonText(Localized("popup_exit_table_button_right"));
    view.SetRedButtonText(Localized("popup_exit_table_button_left"));
  });
  return shown;
}

ShownAs WelcomePopUp() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<app::controllers::IWelcomePopUpUiView>([](app::controllers::IWelcomePopUpUiView& view) {
    // As the update notice fills it: its message and the two choices.
    view.SetMessage(Localized("policy_update_notice_body"), std::string("CONTINUE"), std::string("LATER"));
    view.AddFirstButtonClick([] {}, true);
  });
  return shown;
}

ShownAs InvitePopup() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<app::controllers::IInvitePopupUiView>([](app::controllers::IInvitePopupUiView& view) {
    app::controllers::InvitationPopupInfo info;
    info.show_invite_popup = true;
    // Four invited against entries numbered 1 to 5 puts both cases in one picture: 1 to 4 are
    // within the count, and the last, with the longest figure, is still ahead.
    info.current_invited_count = 4;
    info.invitation_config = std::vector<app::controllers::InviteConfig>{
        {1, 5'000}, {2, 10'000}, {3, 25'000}, {4, 50'000}, {5, 1'000'000}};
    view.Render(info);
  });
  return shown;
}

ShownAs TopPopup() {
  // Uses show and not fill because the call that gives the text also brings the bar in. The close
  // button is switched on first, so it is already there when the message appears.
  ShownAs shown;
  // The persistent message with its close button: the bar at its fullest.
  shown.show = Fill<app::controllers::ITopPopupUiView>([](app::controllers::ITopPopupUiView& view) {
    view.ShowCloseButton();
    view.ShowPersistentMessage(Localized("toppopup_insufficientchips"));
  });
  return shown;
}

ShownAs TipsTopPopup() {
  ShownAs shown;
  shown.show = Fill<app::controllers::ITipsPopupUiView>([](app::controllers::ITipsPopupUiView& view) {
    view.ShowMessage(Localized("toppopup_enableautobuyin"), 30.0f, Localized("tips_header"));
  });
  return shown;
}

ShownAs LevelTopPopUp() {
  ShownAs shown;
  shown.fill = Fill<app::controllers::ILevelTopPopUpUiView>([](app::controllers::ILevelTopPopUpUiView& view) {
    view.SetMessage(Localized("level_reward_toppopup"));
    view.SetLevel(kLevel);
  });
  return shown;
}

// ---- Login ----

ShownAs Login() {
  ShownAs shown;
  shown.coversScreen = true;
  // The first picture is the bar part of the way, at 60. The page below then swaps it for the
  // buttons, so the two states are looked at one after the other and not on top of each other.
  shown.fill = Fill<login::ILoginUiView>([](login::ILoginUiView& view) {
    view.ShowBar();
    view.ProgressBar(60);
  });
  shown.pages = {
      Operation<login::ILoginUiView>("the sign-in buttons, the bar gone", [](login::ILoginUiView& view) {
        view.HideBar();
        view.ShowButtons();
      })};
  // Keys are paths of buttons inside the prefab and values are the reason why no page shows them.
  // A button that is renamed or moved in the prefab needs its path changed here too.
  shown.unreached = {
      {"/ButtonHolder/SignInWithAppleButton", "Sign in with Apple is offered on Apple's phones only"}};
  return shown;
}

ShownAs SsoPrePrompt() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<login::ISsoPrePromptPopupView>(
      [](login::ISsoPrePromptPopupView& view) { view.SetIdentifier(kEmail); });
  return shown;
}

ShownAs VerifyAccount() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<app::controllers::IVerifyAccountPopupUiView>(
      [](app::controllers::IVerifyAccountPopupUiView& view) { view.SetEmail(std::string(kEmail)); });
  return shown;
}

ShownAs Cover() {
  // Has no fill, show or pages, because nothing is written into these screens. MakeTable gives
  // this record to four keys.
  ShownAs shown;
  shown.coversScreen = true;
  return shown;
}

// ---- Lobby and meta-game ----

meta::FreeSpinData FreeSpin(const std::string& status, int countdown) {
  // The countdown goes in twice: within the JSON record that Store takes, and then straight into
  // the timer's remaining time. The second write has to follow Store, which works on the same
  // data. It is in seconds: the lobby's 23 * 3600 + 59 * 60 makes 86340, one minute short of a
  // day.
  meta::FreeSpinData data;
  data.Store(net::rest::FreeSpinInfo::Read(JsonOf(FreeSpinInfoJson(status, countdown))));
  data.FreeSpinTimerData->TotalRemainingTime = countdown;
  return data;
}

ShownAs Lobby() {
  ShownAs shown;
  shown.coversScreen = true;
  // Both promotion cards are added, at 0 and 1, before the view is made active. The automatic
  // scroll is turned off last, so that the welcome challenge's card is still the one in front when
  // the swipe page looks for it.
  shown.fill = Fill<meta::ILobbyView>([](meta::ILobbyView& view) {
    view.SetChips(kChips);
    view.SetLevel(kLevel, 0.0f);
    view.SetPlayerProfileImage(0, "avatar_3");
    view.OnFreeSpinButtonNotAvailable(FreeSpin("not_available", 23 * 3600 + 59 * 60));
    view.Add(meta::PromoItemType::WelcomeChallenge, 0, [] {});
    view.Add(meta::PromoItemType::Invite, 1, [] {});
    view.Active();
    view.DisableAutoScroll();
  });
  // Used as the reason for both templates. The variable of the same name inside the swipe page is
  // a different one, the scene object found on the open screen.
  const char* card =
      "the carousel's template: the lobby shows clones of it, which are checked where they show";
  shown.unreached = {{"/PromoView/WelcomeChallengeCard", card}, {"/PromoView/InviteCard", card}};
  shown.pages = {Operation<meta::ILobbyView>(
                     "the free spin ready", [](meta::ILobbyView& view) { view.OnFreeSpinButtonAvailable(); }),
                 {"a swipe to the invitation's card", [](OpenScreen& open) -> std::string {
                    // Looks for the card by its bare name among what is shown, whereas the
                    // unreached entries name the templates by full path. If the card is not there
                    // the page reports it and no swipe is made, so the null pointer is never
                    // dereferenced.
                    platform::SceneObject* card = open.Find("WelcomeChallengeCard");
                    if (card == nullptr) return "the welcome challenge's card is not shown";
                    return screen_checks::Swipe(*card, -300.0f);
                  }}};
  return shown;
}

ShownAs SelectTable() {
  ShownAs shown;
  shown.coversScreen = true;
  // The view is opened before it gets its tables. The two antes are those of the first and the
  // last table, so Tables() must not be empty and its order decides which of them is passed first.
  shown.show = [](OpenScreen& open) {
    auto* view = open.As<meta::ISelectTableUiView>();
    if (view == nullptr) return;
    view->Show();
    view->OnSelectTableUpdated(kChips, Tables(), Tables()->front()->Ante, Tables()->back()->Ante, true,
                               false);
  };
  // Two taps up and one down try both buttons. The way down comes after the ways up, so there is a
  // step to go back to.
  shown.pages = {TapOn("StepUp"), TapOn("StepUp"), TapOn("StepDown")};
  return shown;
}

std::vector<meta::TextArea> TableFaqAreas() {
  std::vector<meta::TextArea> areas;
  // Each topic makes two text keys: "ante" gives table_faq_ante_header and table_faq_ante_info.
  // The order of this list is the order of the areas on the page, and a new topic needs both texts
  // in the localization.
  for (const char* topic : {"ante", "pot", "minmax", "autobuy", "buymax"}) {
    const std::string key = std::string("table_faq_") + topic;
    areas.push_back({Localized((key + "_header").c_str()), Localized((key + "_info").c_str())});
  }
  return areas;
}

ShownAs TableFaq() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<meta::ITableFaqUiView>([](meta::ITableFaqUiView& view) {
    view.SetLocalizedTextAreas(Localized("table_faq_header"), TableFaqAreas());
  });
  return shown;
}

ShownAs JackpotFaq() {
  ShownAs shown;
  shown.coversScreen = true;
  // Heading and explanation go in pairs, as in the table's questions, but are written out here.
  // The table list is handed over separately, after the texts.
  shown.fill = Fill<meta::IJackpotFaqUiView>([](meta::IJackpotFaqUiView& view) {
    view.SetLocalizedTextAreas(
        Localized("jackpot_faq_header"),
        {{Localized("jackpot_faq_jackpot_header"), Localized("jackpot_faq_jackpot_info")},
         {Localized("jackpot_faq_win_header"), Localized("jackpot_faq_win_info")},
         {Localized("jackpot_faq_reset_header"), Localized("jackpot_faq_reset_info")}});
    view.SetTableProperties(Tables());
  });
  return shown;
}

// The account page, as the settings open from the lobby for a guest with a stored single sign-on.
void AccountPage(meta::ISettingsUiView& view) {
  // Handed to Fill by name as an ordinary function. The fields are set while the account view is
  // not yet asked for, and ShowAccountView comes last, so the page opens with its figures and
  // buttons in place.
  view.SetVersion("Version 0.1.0 (20270101.1234)");
  view.SetMusicButton(true);
  view.SetSoundButton(true);
  view.SetIdentifier("Guest 1234567890");
  view.ShowEmailLoginButton(true);
  view.ShowFacebookLoginButton(true);
  // An empty optional is passed here and not true or false as for the other sign-in buttons. The
  // Apple button stays out of sight, which is why Settings lists it as unreached.
  view.ShowSiwaButton(std::nullopt);
  view.ShowLogoutButton(true);
  view.SetSso(kEmail);
  view.SetCurrentAccountPlayerSummary(kChips, kLevel);
  view.ShowAccountView();
}

ShownAs Settings() {
  using meta::ISettingsUiView;
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<ISettingsUiView>(AccountPage);
  shown.unreached = {{"/Holder/AccountView/Holder/LoginButtons/SignInWithApple",
                      "Sign in with Apple is offered on Apple's phones only"}};
  // Each page slides in over the one before, which its controller then hides.
  const auto page = [](std::string name, std::function<void(ISettingsUiView&)> show) {
    // Shortens the entries below by fixing the view type, so each one gives just a name and what
    // the controller does.
    return Operation<ISettingsUiView>(std::move(name), std::move(show));
  };
  // The pages form one walk: account, details, account again, sign-in, code, recovery, sign-in
  // again, new address, address to verify. Each tap needs the button of the page before it, so an
  // entry can't be moved or dropped without breaking those after it.
  shown.pages = {
      Then(TapOn("AccountInfo"), page("the account's details",
                                      [](ISettingsUiView& view) {
                                        view.SetPlayerVid("1234567890123");
                                        view.SetPlayerPin("987654");
                                        // The callback that hides the page underneath captures the
                                        // view by reference. That refers to the view object itself
                                        // and not to the operation's parameter, so it can still be
                                        // called after the operation has returned, as long as the
                                        // view lives.
                                        view.ShowAccountDetailView(true, [&view] { view.HideAccountView(); });
                                      })),
      Then(TapOn("AccountDetailView/Holder/CloseButton"), page("the account page",
                                                               [](ISettingsUiView& view) {
                                                                 // The way back is the other way round: the details
                                                                 // are asked to hide, and the account view is shown
                                                                 // from the callback. It must be visible again here,
                                                                 // because the next tap looks for the sign-in button
                                                                 // on it.
                                                                 view.HideAccountDetailView(true, [&view] {
                                                                   view.ShowAccountView();
                                                                 });
                                                               })),
      Then(TapOn("SignInWithEmail"), page("the sign-in page",
                                          [](ISettingsUiView& view) {
                                            view.ShowSignInView(true, [&view] { view.HideAccountView(); });
                                          })),
      Then(TapOn("ContinueButton"), page("the code page",
                                         [](ISettingsUiView& view) {
                                           view.SetEnterCodeFields(kEmail);
                                           // What ShowSignInView opened is taken away through
                                           // HideSignUpView; the two names belong to the same page
                                           // in this walk. The empty braces pass no callback,
                                           // since nothing has to follow.
                                           view.ShowEnterCodeView(
                                               true, [&view] { view.HideSignUpView(false, {}); });
                                         })),
      Then(TapOn("DoneButton"), page("the account to recover",
                                     [](ISettingsUiView& view) {
                                       view.SetRecoverAccountFields(
                                           kEmail, login::LoginAuthenticationMethod::VarloEmailAuthCode);
                                       // The account to recover gets figures of its own, two
                                       // thousand million chips, while the current account keeps
                                       // kChips, so the two summaries on this page can be told
                                       // apart if one were written into the other's place.
                                       view.SetRecoveredAccountPlayerSummary(2'000'000'000, kLevel);
                                       view.ShowRecoverAccountView(true, [&view] {
                                         view.SetCurrentAccountPlayerSummary(kChips, kLevel);
                                         view.HideEnterCodeView(false, {});
                                       });
                                     })),
      Then(TapOn("KeepPlayingButton"), page("the sign-in page again",
                                            [](ISettingsUiView& view) {
                                              view.ShowSignInView(
                                                  true, [&view] { view.HideRecoverAccountView(false, {}); });
                                            })),
      TapOn("AboutAccountsButton"),
      Then(TapOn("ContinueButton"), page("a new address to confirm",
                                         [](ISettingsUiView& view) {
                                           view.SetConfirmEmail(kEmail);
                                           view.ShowConfirmEmailView(
                                               true, [&view] { view.HideSignUpView(false, {}); });
                                         })),
      Then(TapOn("ContinueButton"), page("the address to verify",
                                         [](ISettingsUiView& view) {
                                           view.SetVerifyEmail(kEmail);
                                           view.ShowVerifyEmailView(
                                               true, [&view] { view.HideConfirmEmailView(false, {}); });
                                         })),
  };
  return shown;
}

ShownAs Feedback() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<meta::IFeedbackUiView>([](meta::IFeedbackUiView& view) {
    // The state in which feedback can be sent: the button enabled and the warning hidden.
    view.SetButtonEnabled(true);
    view.SetWarningTextEnabled(false);
  });
  return shown;
}

std::shared_ptr<meta::PurchasableItemData> Pack(const std::string& code, double price, const char* shown,
                                                std::int64_t chips) {
  // The code is used three times: "pack6" gives the identifier com.kavrik.pack6, the product code
  // pack6 and the name "Chips pack6". The price comes both as a number and as ready text, and
  // nothing here derives one from the other, so they have to be changed together.
  auto item = std::make_shared<payments::PurchasableItem>(payments::Text("com.kavrik." + code));
  item->ProductCode = code;
  item->Name = "Chips " + code;
  item->PriceAmount = price;
  item->DisplayPrice = shown;
  item->Adjustments = payments::AdjustmentList{{"chips", chips}};
  // The purchase callback does nothing, so a tap on a pack starts no purchase.
  return std::make_shared<meta::PurchasableItemData>(item, [](const auto&) {});
}

meta::PurchasableItemList Packs() {
  // Runs from the dearest pack to the cheapest. One amount, 4'000'000'000, is above 2'147'483'647,
  // the largest signed 32-bit number, so the chips have to stay 64 bits wide along the whole way
  // to the view.
  meta::PurchasableItemList packs = {
      Pack("pack6", 999.99, "$999.99", kChips),    Pack("pack5", 499.99, "$499.99", 4'000'000'000),
      Pack("pack4", 99.99, "$99.99", 500'000'000), Pack("pack3", 19.99, "$19.99", 50'000'000),
      Pack("pack2", 4.99, "$4.99", 5'000'000),     Pack("pack1", 0.99, "$0.99", 500'000)};
  // The marks are put on by position: the first is pack6 and index 2 is pack4. Adding or
  // reordering packs above moves the marks to others without any error.
  packs.front()->SetIsExpensive(true);
  packs[2]->SetIsPopular(true);
  return packs;
}

meta::FreeTabItemList Offers() {
  meta::FreeTabItemList offers;
  // One offer for each of three states: ready with 2 of 5 watched, used up with 3 of 3 and a
  // countdown of 86399 seconds (23:59:59), and locked below level 200. Each record is two raw
  // strings side by side that the language joins into one, so the comma at the end of the first
  // half is needed.
  for (const char* ad :
       {R"({"type":"watch_and_earn_lobby_chips","status":"available","limit":5,"watch_count":2,)"
        R"("reward":{"type":"chips","amount":250000}})",
        R"({"type":"watch_and_earn_lobby_ticket","status":"limit_exceeded","limit":3,"watch_count":3,)"
        R"("countdown":86399,"reward":{"type":"ticket","amount":10}})",
        R"({"type":"watch_and_earn_lobby_exp_bonus","status":"locked_min_level_constraint","min_level":200,)"
        R"("reward":{"type":"exp_bonus","amount":200},"duration":3600})"})
    offers.push_back(std::make_shared<meta::FreeTabItemData>(net::rest::AdInfo::Read(JsonOf(ad)),
                                                             [](const meta::FreeTabItemData&) {}));
  return offers;
}

Page StoreTab(const std::string& button, bool free) {
  // The tap alone does not bring the content: as the controller would, the answer renders the
  // items and then opens the current tab. The flag is captured by value, since the step runs after
  // this function has returned.
  return Then(TapOn(button), Operation<meta::IStoreUiView>("its content", [free](meta::IStoreUiView& view) {
                if (free) {
                  view.RenderItems(Offers());
                } else {
                  view.RenderItems(Packs());
                }
                view.OpenCurrentNavigationTab();
              }));
}

ShownAs Store() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<meta::IStoreUiView>([](meta::IStoreUiView& view) {
    // The tabs, the starting tab and the player's balances are prepared in fill; show then opens
    // the store and renders the packs that belong to the chips tab chosen here.
    view.SetFreeTabs(true);
    view.SetInitializeNavigation(app::controllers::NavigationType::Chips);
    view.SetUserChips(kChips);
    view.SetUserTickets(99'999);
  });
  shown.show = Fill<meta::IStoreUiView>([](meta::IStoreUiView& view) {
    view.Show();
    view.RenderItems(Packs());
    view.OpenCurrentNavigationTab();
  });
  // Goes to the free tab first because the store opens on the chips. The second page then renders
  // the packs over the offers, which checks the change in both directions.
  shown.pages = {StoreTab("FreeTabButton", true), StoreTab("ChipsTabButton", false)};
  return shown;
}

ShownAs RewardCenter() {
  using meta::IRewardCenterUiView;
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<IRewardCenterUiView>(
      [](IRewardCenterUiView& view) { view.SetRewardCenter(*RewardCenterState(), kChips); });
  shown.pages = {Then(TapOn("LevelClaimButton"),
                      Operation<IRewardCenterUiView>("the reward's popup", [](IRewardCenterUiView& view) {
                        // The popup is a view of its own that the reward center hands out. Its
                        // texts and figures are set first and Active comes last, so it appears
                        // already filled.
                        meta::IRewardCenterPopUpUiView* popup = view.GetRewardCenterPopUpUiView();
                        if (popup == nullptr) return;
                        popup->SetRewardTitleText(Localized("level_reward_toppopup"));
                        popup->SetChipsRewardCount(kLevelRewardChips);
                        popup->SetTicketRewardCount(99);
                        popup->SetUserChips(kChips);
                        popup->SetUserTickets(99'999);
                        popup->Active();
                      }))};
  return shown;
}

ShownAs FreeSpinPopup() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.show = Fill<meta::IFreeSpinUiView>(
      [](meta::IFreeSpinUiView& view) { view.SetAndShowSpin(FreeSpin("available", 0)); });
  shown.pages = {Then(TapOn("SpinButton"), {"the prize won", [](OpenScreen& open) -> std::string {
                                              auto* view = open.As<meta::IFreeSpinUiView>();
                                              if (view == nullptr) return "not the free spin's view";
                                              // The prize is a local that is passed by address. It
                                              // stays alive through the wait below, because
                                              // UntilShown steps the frames inside this same call.
                                              net::rest::Prize prize;
                                              prize.idx = 3;
                                              prize.type = "chips";
                                              prize.amount = 1'000'000;
                                              view->PlaySpin(&prize);
                                              // The collect button comes in only when the spin's
                                              // animation has run, so the page counts as reached
                                              // when the button shows, or fails after 20 seconds
                                              // of frames.
                                              return UntilShown(open, "CollectButton", 20.0);
                                            }})};
  return shown;
}

ShownAs WelcomeChallengePopup() {
  // Static, so the one object lives until the program ends and the raw pointer given to Render
  // stays valid after the fill is over. It also lets the lambda below use it without a capture.
  static const auto info = [] {
    auto challenge = std::make_shared<app::controllers::WelcomeEventInfo>();
    challenge->Status = app::controllers::WelcomeEventStatus::Available;
    challenge->Update(2, 71 * kHourMs, 5, kChips);
    return challenge;
  }();
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<meta::IWelcomeChallengePopupUiView>(
      [](meta::IWelcomeChallengePopupUiView& view) { view.Render(info.get()); });
  return shown;
}

ShownAs WelcomeBonus() {
  ShownAs shown;
  shown.coversScreen = true;
  shown.show = Fill<meta::IWelcomeBonusPopUpUiView>([](meta::IWelcomeBonusPopUpUiView& view) {
    // The wallet's amount is set before the popup opens, and the bonus is shown on the popup once
    // it is open.
    view.SetWalletAmount(kChips);
    view.Show();
    view.ShowWelcomeBonus();
  });
  return shown;
}

std::shared_ptr<const game::model::DailyBonusDatabase> DailyBonusWeek() {
  std::string calendar;
  for (int day = 1; day <= 7; ++day) {
    // Puts the three states into one week: days 1 to 3 are taken, day 4 is the current prize and
    // days 5 to 7 are still to come.
    const char* status = day < 4 ? "ALREADY_TAKEN" : day == 4 ? "CURRENT_PRIZE" : "FUTURE_PRIZE";
    if (!calendar.empty()) calendar += ",";
    // The amount is divided before it is multiplied, so no step goes above kChips. With 100 in its
    // place day 1 would get 14 and day 7 would get 98, as the remainder of the division is lost.
    // The comma above is added only from the second day on, which keeps the array valid JSON.
    calendar += R"({"status":")" + std::string(status) + R"(","day":)" + std::to_string(day) +
                R"(,"rewards":[{"amount":)" + std::to_string(kChips / 7 * day) +
                R"(,"rewardType":"CHIPS"},{"amount":99,"rewardType":"TICKETS"}]})";
  }
  auto info = std::make_shared<net::rest::DailyBonusInfo>(net::rest::DailyBonusInfo::Read(JsonOf(
      R"({"status":"available","countdown":86399,"ad_reward_multiplier":2,"calendar":[)" + calendar + "]}")));
  return game::model::DailyBonusDatabase::Builder(info).Build();
}

ShownAs DailyBonus() {
  using meta::IDailyBonusUiView;
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill =
      Fill<IDailyBonusUiView>([](IDailyBonusUiView& view) { view.SetDatabaseAndRender(DailyBonusWeek()); });
  shown.show = Fill<IDailyBonusUiView>([](IDailyBonusUiView& view) {
    view.Show();
    view.PlayDailyBonusStartAnimation();
  });
  // The first page has no tap and only waits, because the button to collect comes in at the end of
  // the animation that show started. Without this wait the next page would tap a button that is
  // not there yet.
  shown.pages = {
      {"the week counted up", [](OpenScreen& open) { return UntilShown(open, "TapToCollectButton", 20.0); }},
      Then(TapOn("TapToCollectButton"),
           Operation<IDailyBonusUiView>("the claim with its video", [](IDailyBonusUiView& view) {
             view.PlayDailyBonusPopupWithAdsAnimation();
           }))};
  return shown;
}

// ---- The table's screens and panels ----

protocol::Record<protocol::GameUser> Player() {
  auto user = std::make_shared<protocol::GameUser>();
  user->Uid = 77;
  user->Name = std::string(kPlayerName);
  user->ChipsInTable = kChipsAtTheTable;
  user->ChipsForTotal = kChips;
  user->AvatarName = std::string("avatar_3");
  user->IsOnPosition = true;
  return user;
}

ShownAs Seat() {
  using game::tables::IPlayerUiView;
  ShownAs shown;
  // There is no fill, so the seat is first seen as the prefab makes it. The second page takes away
  // the player that the first one seated, so the two can't change places.
  shown.pages = {Operation<IPlayerUiView>("a player seated",
                                          [](IPlayerUiView& view) {
                                            view.SetUser(Player());
                                            view.SetUserChips(kChipsAtTheTable);
                                            view.SetTrickCount(5);
                                          }),
                 Operation<IPlayerUiView>("the seat empty while the player sits", [](IPlayerUiView& view) {
                   view.RemoveUser();
                   view.SetCurrentHolder(true);
                 })};
  return shown;
}

ShownAs BasicGame() {
  using game::tables::IBasicGameUiView;
  ShownAs shown;
  shown.fill = Fill<IBasicGameUiView>([](IBasicGameUiView& view) {
    view.SetMiniGameButtonStatus(true);
    view.SetActiveMiniGameButton(true);
    view.UpdateChatButton(true);
    view.SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus::Available);
  });
  const char* tool =
      "a tester's tool: shown only with the game's debug tools on, which the client leaves off";
  // The four tools share one reason text. PracticeGame takes that text from the first entry, so
  // this list must not become empty, and an entry with another reason could end up as the one it
  // takes.
  shown.unreached = {{"/FillButton", tool},
                     {"/DestroyButton", tool},
                     {"/TestHandButton", tool},
                     {"/JackpotAnimationButton", tool}};
  return shown;
}

ShownAs PracticeGame() {
  ShownAs shown = BasicGame();
  // Copied into a string before the map is added to, since the new entries, whose names begin
  // differently, may come to stand before or after the one it was read from.
  const std::string tool = shown.unreached.begin()->second;
  shown.unreached["/ShowSkipButton"] = tool;
  shown.unreached["/HideSkipButton"] = tool;
  return shown;
}

ShownAs GameOptions() {
  using game::tables::IInGameOptionsUiView;
  ShownAs shown;
  // The state lets the player leave, and the ante of a new table is kChips, the long figure for
  // that label. The status is set first and the options are updated after it.
  shown.fill = Fill<IInGameOptionsUiView>([](IInGameOptionsUiView& view) {
    protocol::FetchGameStateResponse state;
    state.CanLeave = true;
    state.IsOnPosition = true;
    state.NewTableAnteAmount = kChips;
    state.IsAnteFreeInNextRound = false;
    view.SetStatus(state);
    view.OnGameOptionsUpdated(true, true);
  });
  const char* tool =
      "a tester's tool: shown only with the game's debug tools on, which the client leaves off";
  shown.unreached = {{"/Holder/DebugButtonsHolder/FillButton", tool},
                     {"/Holder/DebugButtonsHolder/TestHandButton", tool},
                     {"/Holder/DestroyButton", tool}};
  return shown;
}

ShownAs BuyIn() {
  ShownAs shown;
  shown.fill = Fill<game::tables::IBuyInUiView>([](game::tables::IBuyInUiView& view) {
    // The three figures after the wallet are a half, a tenth and the whole of kChipsAtTheTable:
    // for 1000 that would be 500, 100 and 1000. The first lies between the other two, and the
    // slider's update follows once they are known.
    view.OnWalletUpdated(kChips, kChipsAtTheTable / 2, kChipsAtTheTable / 10, kChipsAtTheTable, true, false);
    view.OnSliderOptimumUpdated();
  });
  return shown;
}

ShownAs JackpotInfo() {
  ShownAs shown;
  shown.fill = Fill<game::tables::IJackpotInfoUiView>([](game::tables::IJackpotInfoUiView& view) {
    view.SetWinJackpotText(Localized("jackpot_faq_win_info"));
    view.SetResetJackpotText(Localized("jackpot_faq_reset_info"));
  });
  return shown;
}

protocol::Record<protocol::GameStatistics> Statistics() {
  auto statistics = std::make_shared<protocol::GameStatistics>();
  // The figures agree with each other: 65'432 games won is less than 123'456 played, so anything
  // worked out from the two stays below one hundred percent.
  statistics->NumberOfGamesPlayed = 123'456;
  statistics->NumberOfGamesWon = 65'432;
  statistics->LongestWinningStreak = 99;
  statistics->LongestLosingStreak = 42;
  statistics->NumberOfTricksWon = 987'654;
  statistics->NumberOfTrumpThrows = 54'321;
  statistics->HighestWonChipsWithJackpot = kChips;
  statistics->NumberOfKavriks = 1'234;
  statistics->TotalChipsWonWithJackpot = kChips;
  statistics->UserName = std::string(kPlayerName);
  return statistics;
}

std::shared_ptr<protocol::UserLevelInfoResponse> Levels() {
  auto levels = std::make_shared<protocol::UserLevelInfoResponse>();
  // Every reward of the ladder reached and waiting.
  levels->CurrentLevel = kLevel + 3;
  levels->LevelRewards = protocol::MakeList<protocol::Record<protocol::RewardPrint>>();
  // Gives five rewards around kLevel. If kLevel were 100, they would be for levels 98 to 102 with
  // the player at 103, so none lies ahead of the player. Five is also the number of ladder copies
  // that UserProfile lists as unreached; change both together.
  for (int level = kLevel - 2; level <= kLevel + 2; ++level) {
    auto print = std::make_shared<protocol::RewardPrint>();
    print->Level = level;
    print->Chips = kLevelRewardChips;
    print->Tickets = 99;
    levels->LevelRewards->push_back(print);
  }
  levels->NeededExperienceToLevelUp = 1'234'567;
  levels->IsCollectedAllRewards = false;
  return levels;
}

ShownAs UserProfile() {
  using views::InGameUserProfileUiView;
  ShownAs shown;
  shown.coversScreen = true;
  shown.fill = Fill<InGameUserProfileUiView>([](InGameUserProfileUiView& view) {
    // The number 77 is the same one that Player gives the seated user, so the profile and the seat
    // speak of one player.
    view.SetUserProfile({77, kPlayerName, kLevel, {0, "avatar_3"}});
    view.SetActivePlayerProfile();
  });
  shown.pages = {
      Then(TapOn("LevelButton"), Operation<InGameUserProfileUiView>("the level page",
                                                                    [](InGameUserProfileUiView& view) {
                                                                      // The level page is a part of the profile's view and
                                                                      // is reached through a pointer, which is checked
                                                                      // before use. It is opened first, then filled, and
                                                                      // its response holder is shown last, when the ladder
                                                                      // and the claim button are set. The statistics page
                                                                      // below follows the same order.
                                                                      if (auto* levels =
                                                                              view.inGameUserLevelUiView) {
                                                                        levels->Show();
                                                                        levels->SetUserLevelInfo(Levels());
                                                                        levels->ActiveClaimButton();
                                                                        levels->ShowResponseHolder();
                                                                      }
                                                                    })),
      Then(TapOn("GameStatisticsButton"),
           Operation<InGameUserProfileUiView>("the statistics page",
                                              [](InGameUserProfileUiView& view) {
                                                if (auto* statistics = view.inGameStatisticsUiView) {
                                                  statistics->Show();
                                                  statistics->SetUserStatistics(Statistics());
                                                  statistics->ShowResponseHolder();
                                                }
                                              })),
  };
  shown.unreached = {
      {"/CardHolder/CustomizationButton", "the card hides it when it initialises and nothing shows it again"},
      {"/CardHolder/ReportAbuseButton", "the card hides it for the player's own profile and for another's"}};
  // Makes the paths of copies 0 to 4, for example
  // /InGameUserLevelUiView/LevelHolder/LadderClones/LevelRewardClone0/ClaimButton.
  for (int i = 0; i < 5; ++i)
    shown.unreached["/InGameUserLevelUiView/LevelHolder/LadderClones/LevelRewardClone" + std::to_string(i) +
                    "/ClaimButton"] =
        "a copy of a badge that shows only while a claimed reward slides along the ladder";
  return shown;
}

ShownAs GiftPanel() {
  ShownAs shown;
  shown.fill = Fill<game::tables::IGiftUiView>([](game::tables::IGiftUiView& view) {
    std::vector<protocol::Record<protocol::GiftPrint>> gifts;
    // Six gifts in four categories: two each in FoodAndDrink and Luxury, one each in Flowers and
    // Fun. The four tabs tapped below match this, so dropping a category's last gift here would
    // leave a tab tap with nothing to find.
    const char* kinds[][2] = {
        {"EnergyDrink", "FoodAndDrink"}, {"Champagne", "FoodAndDrink"}, {"Rose", "Flowers"},
        {"Diamond", "Luxury"},           {"SportsCar", "Luxury"},       {"Trophy", "Fun"}};
    int id = 1;
    for (const auto& kind : kinds) {
      auto gift = std::make_shared<protocol::GiftPrint>();
      // Numbers run from 1 to 6 in the order of the list, so no two gifts share one.
      gift->GiftId = id++;
      gift->Cost = 10'000'000;
      gift->Type = std::string(kind[0]);
      gift->Category = std::string(kind[1]);
      gifts.push_back(gift);
    }
    view.SetAllGifts(gifts, false);
  });
  // Tab0 is tapped last and not first, so that each tap changes to a tab other than the one before
  // it.
  shown.pages = {TapOn("Tab1"), TapOn("Tab2"), TapOn("Tab3"), TapOn("Tab0")};
  return shown;
}

// ---- The tutorial ----

// The tutor's longest instruction.
constexpr const char* kInstruction = tutorial::pages::Page2::Text;

ShownAs SmallBubble() {
  ShownAs shown;
  shown.show = Fill<tutorial::views::ISmallWomanUiView>([](tutorial::views::ISmallWomanUiView& view) {
    // The actions do nothing and are set before the buttons are shown; Open, which brings the
    // text, comes last. The same order is kept in BigBubble.
    view.SetButtonsAction([] {}, [] {}, [] {});
    view.ShowButtons(tutorial::views::ButtonType::All);
    view.Open(kInstruction, {});
  });
  return shown;
}

ShownAs BigBubble() {
  ShownAs shown;
  shown.show = Fill<tutorial::views::IBigWomanBubbleUiView>([](tutorial::views::IBigWomanBubbleUiView& view) {
    view.SetPosition(tutorial::views::Position::Left, tutorial::views::Emotion::Happy);
    view.SetButtonName("I know rules", "Continue");
    view.SetButtonsAction([] {}, [] {});
    view.ShowButtons(tutorial::views::ButtonType::All);
    view.SetExitButton([] {}, true);
    view.Open(kInstruction, {});
  });
  // The bubble is not closed in between: the position and the face change while its text and
  // buttons stay as show left them.
  shown.pages = {Operation<tutorial::views::IBigWomanBubbleUiView>(
      "the tutor on the right", [](tutorial::views::IBigWomanBubbleUiView& view) {
        view.SetPosition(tutorial::views::Position::Right, tutorial::views::Emotion::Sad);
      })};
  return shown;
}

ShownAs Tutorial() {
  using tutorial::views::IBasicTutorialUiView;
  ShownAs shown;
  shown.fill = Fill<IBasicTutorialUiView>([](IBasicTutorialUiView& view) {
    // The tutorial's controller hands itself over first, which picks the stand-or-discard panel.
    view.SetTutorialController(nullptr);
    view.SetPageNumber("26/26");
    view.ShowExitButton();
  });
  shown.pages = {
      Operation<IBasicTutorialUiView>("the check-or-fold choice",
                                      [](IBasicTutorialUiView& view) { view.OnShowCheckOrFold(true, true); }),
      Operation<IBasicTutorialUiView>("the stand-or-discard choice", [](IBasicTutorialUiView& view) {
        // The choice from the page before has to be hidden first, or both choices would be on the
        // screen at once. The tooltip is shown after the panel it belongs to.
        view.OnHideCheckOrFold();
        view.OnShowDiscard(true, true);
        view.ShowStandOrDiscardTooltip(true);
      })};
  return shown;
}

ShownAs MadeBy(const char* owner) {
  ShownAs shown;
  // For a prefab that is not opened by itself but made by another view; the text names that view.
  // There is nothing to fill or tap here.
  shown.madeBy = owner;
  return shown;
}

std::map<std::string, ShownAs> MakeTable() {
  // The keys have to match the ones callers pass to ShownAsFor letter for letter, odd capitals
  // included (WelcomePopUp, FeedBack). Variants get a record of their own from the same function,
  // so one can be changed without touching the other.
  std::map<std::string, ShownAs> table;
  table["BasicPopup"] = BasicPopup();
  table["AdsPopup"] = BasicPopup();
  table["DecisionPopup"] = DecisionPopup();
  table["WelcomePopUp"] = WelcomePopUp();
  table["InvitePopup"] = InvitePopup();
  table["TopPopup"] = TopPopup();
  table["TipsTopPopup"] = TipsTopPopup();
  table["LevelTopPopUp"] = LevelTopPopUp();
  table["Login"] = Login();
  table["SsoPrePromptPopup"] = SsoPrePrompt();
  table["VerifyAccountPopup"] = VerifyAccount();
  // The tile transition covers the screen with its tiles, not with one backdrop.
  for (const char* cover : {"Loading", "Blocker", "Transition", "ImageTransition"}) table[cover] = Cover();
  table["Lobby"] = Lobby();
  table["SelectTable"] = SelectTable();
  table["TableFaq"] = TableFaq();
  table["JackpotFaq"] = JackpotFaq();
  table["Settings"] = Settings();
  table["FeedBack"] = Feedback();
  table["InAppPurchaser"] = Store();
  table["RewardCenter"] = RewardCenter();
  table["FreeSpin"] = FreeSpinPopup();
  table["WelcomeChallengePopup"] = WelcomeChallengePopup();
  table["WelcomeBonusPopUp"] = WelcomeBonus();
  table["DailyBonus"] = DailyBonus();
  for (const char* seat : {"InGameProfile", "BasicTutorialInGameProfile", "VariantTutorialInGameProfile",
                           "VariantPracticeGameInGameProfile"})
    table[seat] = Seat();
  const char* practice =
      "a practice table's seats are all taken by the game's own players: no one sits down or is invited "
      "there";
  // Must stay after the loop above, which assigns a whole record to this key and would wipe out
  // the reasons if it ran later. Only this variant gets them; the other three seats keep an empty
  // list.
  table["VariantPracticeGameInGameProfile"].unreached = {{"/SitHolder", practice},
                                                         {"/InviteHolder", practice}};
  table["BasicGame"] = BasicGame();
  table["VariantPracticeGame"] = PracticeGame();
  table["InGameOptions"] = GameOptions();
  table["VariantInPracticeGameOptions"] = GameOptions();
  table["BuyIn"] = BuyIn();
  table["JackpotInfo"] = JackpotInfo();
  table["InGameUserProfile"] = UserProfile();
  table["GiftPanel"] = GiftPanel();
  table["SmallWomanBubble"] = SmallBubble();
  table["VariantSmallWomanBubble"] = SmallBubble();
  table["BigWomanBubble"] = BigBubble();
  table["VariantBigWomanBubble"] = BigBubble();
  table["BasicTutorial"] = Tutorial();
  table["VariantTutorial"] = Tutorial();
  table["GiftItem"] = MadeBy("the gift panel, as the items of its list");
  return table;
}

}  // namespace

const ShownAs& ShownAsFor(const std::string& key) {
  // Both locals are made on the first call and live until the program ends, so the returned
  // reference stays valid and can be kept. A key that is not in the table gets the one shared
  // empty record and no error, so a misspelt key looks like a prefab with nothing to fill.
  static const std::map<std::string, ShownAs> table = MakeTable();
  static const ShownAs nothing;
  const auto found = table.find(key);
  return found != table.end() ? found->second : nothing;
}

std::string NoPrefabReason(app::views::UiViewName name) {
  // Gives a reason for this one view only. For any other name the answer is an empty string, which
  // means that no reason is known here.
  if (name == app::views::UiViewName::DebugLogger)
    return "the debug logger's view belongs to the tester's debug menu, which the client does not link";
  return {};
}

}  // namespace kavrik::client::testing
