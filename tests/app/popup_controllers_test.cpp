// The basic, decision and invite popups: how their views are filled, what their buttons do, and
// the invite popup's sharing, queueing and tracking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/audio_manager.h"
#include "app/audio/i_audio_service.h"
#include "app/audio/sound_type.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/ui_queue_manager.h"
#include "platform/os/url_opener.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/app/popup_test_views.h"

namespace kavrik::app {
namespace {

using controllers::InvitationPopupInfo;
using tracking::DirectoryPage;
using tracking::InviteFriendActionType;
using Strings = std::vector<std::string>;

// Replaces the services behind the popup controllers with fakes that record calls, return fixed
// values or hold a callback until the test runs it. A test sets up a controller, opens it, steps a
// few frames so that its view exists, then presses buttons through the controller or the view's
// stored actions. Calls are kept as strings and compared as whole lists, so a missing, extra or
// reordered call fails. The services live in shared instances, and the fixture keeps typed
// pointers to the same fakes so that tests can change and read them.
class RecordingTracker : public tests::EventTrackerStub {
 public:
  using EventTrackerStub::TriggerViewEvent;
  // Recorded as placement, page number and trigger, for example "view:welcome_bonus_popup:1:auto".
  // The using-declaration above keeps the base's other overloads visible, which this override
  // would otherwise hide.
  void TriggerViewEvent(const std::string& placement, DirectoryPage page, bool userTriggered) override {
    events.push_back("view:" + placement + ":" + std::to_string(static_cast<int>(page)) + ":" +
                     (userTriggered ? "user" : "auto"));
  }
  void TriggerInviteFriendPopupEvent(InviteFriendActionType action,
                                     const InvitationPopupInfo* info) override {
    // The info may be null, which is recorded as "none"; otherwise the invited count follows the
    // action's number, as in "invite:0:2".
    events.push_back("invite:" + std::to_string(static_cast<int>(action)) + ":" +
                     (info ? std::to_string(info->current_invited_count) : std::string("none")));
  }
  void TriggerInviteFriendClickLobbyCardEvent() override { events.push_back("lobby-card"); }
  void TriggerTermsOfServiceShowEvent() override { events.push_back("tos-show"); }
  void TriggerTermsOfServiceAcceptEvent() override { events.push_back("tos-accept"); }

  Strings events;
};

class FixedGameState : public controllers::IGameState {
 public:
  // Decides the page of a popup's view event: the tests expect page 1 outside a game and page 11
  // in one.
  bool inGame = false;
  bool UserInGame() const override { return inGame; }
};

class RecordingShareSheet : public controllers::IShareSheet {
 public:
  void Share(const std::string& text, const std::string& title) override {
    // The title comes first here, the reverse of the parameter order.
    shared.push_back(title + "|" + text);
  }
  Strings shared;
};

class FixedInviteLink : public controllers::IInviteLinkSource {
 public:
  std::string url;
  std::string InviteUrl() const override { return url; }
};

class EchoLocalizer : public controllers::ILocalizer {
 public:
  std::string Localized(const std::string& term) override {
    // Any other term comes back unchanged, so an expected text can simply be the term itself.
    return term == "invite_popup_share_message" ? "Join me!" : term;
  }
};

class PendingInfoRequests : public controllers::IInvitationInfoRequests {
 public:
  void RequestInvitationInfo(std::function<void(controllers::InvitationInfoAnswer)> onAnswer) override {
    // The request stays unanswered until the test calls the stored function; a second request
    // would replace the first.
    pending = std::move(onAnswer);
  }
  std::function<void(controllers::InvitationInfoAnswer)> pending;
};

class FakeLegalService : public controllers::ILegalService {
 public:
  std::optional<controllers::LegalUserPrint> print;
  std::function<void()> pendingSuccess;
  std::optional<controllers::LegalUserPrint> UserPrint() const override { return print; }
  // Success is only held back here, so a test can look at the popup while the service has not
  // answered yet.
  void Accept(controllers::LegalAcceptance acceptance, std::function<void()> onSuccess) override {
    EXPECT_EQ(acceptance, controllers::LegalAcceptance::All);
    pendingSuccess = std::move(onSuccess);
  }
};

class CountingOverlay : public controllers::ILoadingOverlay {
 public:
  Strings calls;
  // The timeout is part of the entry, so a changed value fails the comparison too.
  void Show(int timeout) override { calls.push_back("show:" + std::to_string(timeout)); }
  void Hide() override { calls.push_back("hide"); }
  void Reset() override { calls.push_back("reset"); }
};

class FixedEmail : public controllers::IAccountEmail {
 public:
  std::optional<std::string> Email() const override { return "player@kavrik.example"; }
};

class RecordingAudio : public audio::IAudioService {
 public:
  Strings played;
  void PlayMusic(audio::SoundType) override {}
  void StopMusic(bool, float) override {}
  std::uint64_t PlaySfx(audio::SoundType type, bool loop) override {
    // Sounds other than LevelUp are all recorded as "other", and a looping one gets a suffix, so a
    // plain "LevelUp" proves both the type and that it does not loop.
    played.push_back(std::string(type == audio::SoundType::LevelUp ? "LevelUp" : "other") +
                     (loop ? ":loop" : ""));
    return 1;
  }
  void StopSfx(std::uint64_t) override {}
};

class PopupControllersTest : public testing::PopupTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so the fakes below are put in place on top of whatever it
    // prepares. The account email is not among them; the test that needs it installs its own.
    PopupTest::SetUp();
    auto& services = controllers::PopupServices::Instance();
    services.eventTracker = tracker_;
    services.gameState = gameState_;
    services.shareSheet = shareSheet_;
    services.inviteLinks = inviteLink_;
    services.invitationInfo = infoRequests_;
    services.legalService = legal_;
    controllers::ControllerServices::Instance().loadingOverlay = overlay_;
    controllers::ControllerServices::Instance().localizer = std::make_shared<EchoLocalizer>();
  }

  // A missing config list and an empty one are different inputs, so the list stays optional
  // instead of defaulting to an empty vector.
  static InvitationPopupInfo Info(bool show, int invited,
                                  std::optional<std::vector<controllers::InviteConfig>> configs) {
    return InvitationPopupInfo{show, invited, std::move(configs)};
  }

  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::shared_ptr<FixedGameState> gameState_ = std::make_shared<FixedGameState>();
  std::shared_ptr<RecordingShareSheet> shareSheet_ = std::make_shared<RecordingShareSheet>();
  std::shared_ptr<FixedInviteLink> inviteLink_ = std::make_shared<FixedInviteLink>();
  std::shared_ptr<PendingInfoRequests> infoRequests_ = std::make_shared<PendingInfoRequests>();
  std::shared_ptr<FakeLegalService> legal_ = std::make_shared<FakeLegalService>();
  std::shared_ptr<CountingOverlay> overlay_ = std::make_shared<CountingOverlay>();
};

TEST_F(PopupControllersTest, BasicPopupFillsViewOnceAndButtonsOnlyRunActions) {
  auto popup = controllers::Controller::Make<controllers::BasicPopupController>(nullptr);
  int closes = 0;
  popup->SetTitle("Welcome Bonus");
  popup->SetMessage("Collect your chips");
  popup->SetButtonText(std::nullopt);
  popup->SetCloseDisabled();
  popup->SetWarningColor();
  popup->SetOnClosed([&] { ++closes; });
  popup->Open();
  // The view is created over the following frames, not inside Open, so it is looked up only after
  // stepping.
  Step(3);
  auto* view = testing::TestDecisionView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->message, "Collect your chips");
  EXPECT_EQ(view->title, "Welcome Bonus");
  EXPECT_EQ(view->buttonText, std::nullopt) << "no call-to-action button";
  EXPECT_TRUE(view->closeDisabled);
  EXPECT_TRUE(view->warning);
  // The placement is derived from the title: "Welcome Bonus" is lowercased, joined with an
  // underscore and given the suffix "_popup".
  EXPECT_EQ(tracker_->events, Strings{"view:welcome_bonus_popup:1:auto"});
  popup->OnCallToActionButtonPressed();  // no action: nothing
  popup->OnCloseRequested();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(popup->ViewLoaded()) << "buttons never close the popup themselves";
  EXPECT_TRUE(popup->IsAutoClear());
}

TEST_F(PopupControllersTest, DecisionPopupAddsRedButtonAndTracksTablePage) {
  // Set before the popup opens, because opening is what sends the view event with its page.
  gameState_->inGame = true;
  auto popup = controllers::Controller::Make<controllers::DecisionPopupController>(nullptr);
  int red = 0;
  popup->SetMessage("Leave the table?");
  popup->SetButtonText("STAY");
  popup->SetRedButtonText("LEAVE");
  popup->SetOnRedButtonActionSelected([&] { ++red; });
  popup->Open();
  Step(3);
  auto* view = testing::TestDecisionView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->redText, "LEAVE");
  EXPECT_EQ(view->buttonText, "STAY");
  EXPECT_EQ(view->title, std::nullopt);
  EXPECT_FALSE(view->closeDisabled);
  popup->OnCallToActionRedButtonPressed();
  EXPECT_EQ(red, 1);
  // No title was set, so the placement is the bare word "null", without the popup suffix.
  EXPECT_EQ(tracker_->events, Strings{"view:null:11:auto"});
}

TEST_F(PopupControllersTest, InviteSharesLocalizedTextWithLinkAndTracksClick) {
  auto invite = controllers::Controller::Make<controllers::InvitePopupController>(nullptr);
  // The show flag is false here: the invite button works from the stored info alone and does not
  // need the popup to have been opened.
  invite->SetInvitationPopupInfoAndEnqueueForOpen(
      Info(false, 2, std::vector<controllers::InviteConfig>{{1, 500}}));
  // Set after the info was stored, which shows that the link is read when the button is pressed.
  // It is then appended to the localized message after one space.
  inviteLink_->url = "https://kavrik.example/i/abc";
  invite->OnPressedInviteButton();
  EXPECT_EQ(shareSheet_->shared, Strings{"Select App To Share With|Join me! https://kavrik.example/i/abc"});
  EXPECT_EQ(tracker_->events, Strings{"invite:0:2"});
}

TEST_F(PopupControllersTest, InviteWithoutLinkSharesNothing) {
  auto invite = controllers::Controller::Make<controllers::InvitePopupController>(nullptr);
  invite->SetInvitationPopupInfoAndEnqueueForOpen(Info(false, 0, std::nullopt));
  invite->OnPressedInviteButton();
  EXPECT_TRUE(shareSheet_->shared.empty());
  // The click is tracked only when something is shared, so a missing link leaves no event either.
  EXPECT_TRUE(tracker_->events.empty());
  EXPECT_TRUE(Logged("[InvitePopupController]::OnPressedInviteButton: InviteUrl IsNullOrEmpty."));
}

TEST_F(PopupControllersTest, InviteOpensFromQueueAndCardWithTheirEvents) {
  auto invite = controllers::Controller::Make<controllers::InvitePopupController>(nullptr);
  invite->SetInvitationPopupInfoAndEnqueueForOpen(
      Info(true, 3, std::vector<controllers::InviteConfig>{{5, 1000}}));
  // In this line CurrentId carries the invited count, 3, and ItemCount the number of configs, 1.
  EXPECT_TRUE(
      Logged("[InvitePopupController]::UpdateInfo: [InvitationPopupInfo]:: CanShow=True CurrentId=3 "
             "ItemCount=1"));
  auto lobby =
      controllers::Controller::Make<controllers::BasicPopupController>(nullptr);  // the queue's screen
  lobby->Open();
  Step(3);
  tracker_->events.clear();
  // The queue needs an open parent before it can show the next popup, so the lobby is opened and
  // stepped first.
  controllers::UiQueueManager::Instance().SetParentController(lobby);
  controllers::UiQueueManager::Instance().ShowNext();
  Step(3);
  EXPECT_TRUE(invite->ViewLoaded());
  invite->OnPressedCloseButton();
  EXPECT_FALSE(invite->ViewLoaded());
  invite->OnPressedInviteCardButtonOnLobby();
  Step(3);
  // Read in order: action 2 for the opening from the queue, 1 for the close button, the card press
  // itself, then 3 for the opening from the card. Each invite event carries the count of 3 from
  // the stored info.
  EXPECT_EQ(tracker_->events, (Strings{"invite:2:3", "invite:1:3", "lobby-card", "invite:3:3"}));
}

TEST_F(PopupControllersTest, InviteInfoChecks) {
  auto invite = controllers::Controller::Make<controllers::InvitePopupController>(nullptr);
  // Without any info both checks answer false rather than failing.
  EXPECT_FALSE(invite->CanOpen());
  EXPECT_FALSE(invite->CanShowLobbyCard());
  invite->SetInvitationPopupInfoAndEnqueueForOpen(std::nullopt);
  EXPECT_TRUE(Logged("[InvitePopupController]::UpdateInfo: InvitationPopupInfo is null!"));
  struct Case {
    const char* name;
    InvitationPopupInfo info;
    bool canOpen;
    bool card;
  };
  // The two answers are independent: CanOpen follows the show flag alone, and the lobby card needs
  // a config list with at least one entry, whatever the flag says.
  const Case cases[] = {
      {"no config list", Info(true, 0, std::nullopt), true, false},
      {"empty config list", Info(false, 0, std::vector<controllers::InviteConfig>{}), false, false},
      {"configs", Info(false, 0, std::vector<controllers::InviteConfig>{{1, 100}}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    invite->SetInvitationPopupInfoAndEnqueueForOpen(c.info);
    EXPECT_EQ(invite->CanOpen(), c.canOpen);
    EXPECT_EQ(invite->CanShowLobbyCard(), c.card);
  }
  // This relies on the last case above having left an info with configs, the only one that allows
  // the card. A case added after it must allow the card too.
  invite->SetInvitationPopupInfoAndEnqueueForOpen(std::nullopt);
  EXPECT_TRUE(invite->CanShowLobbyCard()) << "a null info keeps the old one";
}

TEST_F(PopupControllersTest, InviteRequestUpdatesOnlyOnSuccessAndReportsOneWithoutInfo) {
  constexpr const char* kNull = "[InvitePopupController]::UpdateInfo: InvitationPopupInfo is null!";
  struct Case {
    const char* name;
    controllers::InvitationInfoAnswer answer;
    int count;        // the stored info's count afterwards
    long nullLines;   // how often the null info was reported
    long popupLines;  // lines of the popup's own: a failure is the request's to report
  };
  // Every case starts from a stored count of 1. A failed answer is ignored even when it carries an
  // info, so its 9 never shows up; only a success with an info changes the count, here to 4.
  const Case cases[] = {
      {"failed", {false, std::nullopt}, 1, 0, 0},
      {"failed, with info", {false, Info(true, 9, std::nullopt)}, 1, 0, 0},
      {"succeeded without info", {true, std::nullopt}, 1, 1, 1},
      {"succeeded with info", {true, Info(true, 4, std::nullopt)}, 4, 0, 1},
  };
  // Counts the messages that begin with the popup's tag; rfind with position 0 matches at the
  // start only, so lines from other components are left out.
  const auto popupLines = [this] {
    const auto messages = capture_->Messages();
    return std::count_if(messages.begin(), messages.end(), [](const std::string& message) {
      return message.rfind("[InvitePopupController]", 0) == 0;
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto invite = controllers::Controller::Make<controllers::InvitePopupController>(nullptr);
    invite->SetInvitationPopupInfoAndEnqueueForOpen(Info(false, 1, std::nullopt));
    // Storing the first info logs a line of the popup's own, which would be counted with those of
    // the answer.
    capture_->Clear();
    invite->SendRequestAndUpdateInfo();
    ASSERT_TRUE(infoRequests_->pending);
    // Empties the slot before running the callback, so the assertion above can hold in the next
    // case only if a new request was made.
    std::exchange(infoRequests_->pending, nullptr)(c.answer);
    ASSERT_TRUE(invite->GetInvitationPopUpInfo().has_value());
    EXPECT_EQ(invite->GetInvitationPopUpInfo()->current_invited_count, c.count);
    EXPECT_EQ(CountLogged(kNull), c.nullLines);
    EXPECT_EQ(popupLines(), c.popupLines);
  }
}

TEST_F(PopupControllersTest, LegalAcceptClosesOnlyAfterTheServiceSucceeded) {
  // The fields are the message, the button text, the privacy link and the terms link. The legal
  // popup is drawn by the welcome view, which is why its second button has no text and is off.
  legal_->print = controllers::LegalUserPrint{"Please accept", "ACCEPT", "https://kavrik.example/pp",
                                              "javascript:steal()"};
  int accepted = 0;
  auto popup = controllers::Controller::Make<controllers::LegalPopupController>(nullptr, [&] { ++accepted; });
  popup->Open();
  Step(3);
  auto* view = testing::TestWelcomeView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->message, "Please accept");
  EXPECT_EQ(view->firstText, "ACCEPT");
  EXPECT_EQ(view->secondText, std::nullopt);
  EXPECT_FALSE(view->secondButtonEnabled);
  // Runs the action behind the view's first button: it shows the overlay with a timeout of 30 and
  // asks the service to accept, but leaves the popup open.
  view->first();
  EXPECT_EQ(overlay_->calls, Strings{"show:30"});
  EXPECT_TRUE(popup->ViewLoaded()) << "open until the service answers";
  EXPECT_EQ(accepted, 0);
  // The service's success arrives here, and only now is the overlay hidden, the popup closed and
  // the caller's callback run, once.
  legal_->pendingSuccess();
  EXPECT_EQ(overlay_->calls, (Strings{"show:30", "hide"}));
  EXPECT_FALSE(popup->ViewLoaded());
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(tracker_->events, (Strings{"tos-show", "tos-accept"}));
}

TEST_F(PopupControllersTest, LegalLinksOpenOnlyHttps) {
  auto opener = std::make_shared<platform::RecordingUrlOpener>();
  platform::UrlOpener::Set(opener);
  legal_->print =
      controllers::LegalUserPrint{"text", "OK", "https://kavrik.example/pp", "javascript:steal()"};
  auto popup = controllers::Controller::Make<controllers::LegalPopupController>(nullptr, nullptr);
  // The handlers are called without opening the popup, as they need only the stored print. The
  // second link has another scheme and never reaches the opener, so one address is recorded.
  popup->OnPpButtonPressed();
  popup->OnTosButtonPressed();
  EXPECT_EQ(opener->Opened(), Strings{"https://kavrik.example/pp"});
  // The opener is process-wide, so the recorder is removed before the next test.
  platform::UrlOpener::Set(nullptr);
}

TEST_F(PopupControllersTest, VerifyAccountShowsEmailAndClosesAfterEitherAction) {
  controllers::PopupServices::Instance().accountEmail = std::make_shared<FixedEmail>();
  Strings actions;
  auto popup = controllers::Controller::Make<controllers::VerifyAccountPopupController>(
      nullptr, [&] { actions.push_back("verify"); }, [&] { actions.push_back("guest"); });
  popup->Open();
  Step(3);
  ASSERT_NE(testing::TestVerifyView::last, nullptr);
  EXPECT_EQ(testing::TestVerifyView::last->email, "player@kavrik.example");
  popup->OnPlayAsGuestPressed();
  EXPECT_FALSE(popup->ViewLoaded());
  // With no email service the same controller can still be opened again, and the new view gets no
  // email. This shows that the email is fetched on each opening and not kept from the first.
  controllers::PopupServices::Instance().accountEmail = nullptr;
  popup->Open();
  Step(3);
  EXPECT_EQ(testing::TestVerifyView::last->email, std::nullopt);
  popup->OnVerifyToPlayPressed();
  EXPECT_EQ(actions, (Strings{"guest", "verify"}));
}

TEST_F(PopupControllersTest, WelcomePopupHidesSecondButtonWithoutItsText) {
  struct Case {
    const char* name;
    std::optional<std::string> second;
  };
  for (const Case& c : {Case{"two buttons", "LATER"}, Case{"one button", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    Strings pressed;
    auto popup = controllers::Controller::Make<controllers::WelcomePopUpController>(nullptr);
    popup->SetMessage("Welcome!");
    popup->SetFirstButtonText("PLAY");
    popup->SetSecondButtonText(c.second);
    popup->SetOnActionSelected([&] { pressed.push_back("first"); }, [&] { pressed.push_back("second"); });
    popup->Open();
    Step(3);
    auto* view = testing::TestWelcomeView::last;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->secondButtonEnabled, c.second.has_value());
    EXPECT_EQ(view->message, "Welcome!");
    EXPECT_EQ(view->firstText, "PLAY");
    EXPECT_EQ(view->secondText, c.second);
    view->first();
    view->second();
    // Both actions are handed to the view even when the second button is hidden: a missing text
    // changes only what is shown, so the one-button case records "second" as well.
    EXPECT_EQ(pressed, (Strings{"first", "second"}));
  }
}

// The sound goes through the audio manager, to the service start-up installs there.
TEST_F(PopupControllersTest, LevelBannerShowsLevelAndPlaysSoundOnce) {
  auto audioService = std::make_shared<RecordingAudio>();
  audio::AudioManager::ResetInstance();
  // The manager is handed a raw pointer, so the local shared pointer has to keep the service
  // alive. The reset at the end drops the manager's pointer before the service goes away.
  audio::AudioManager::Instance().SetAudioService(audioService.get());
  auto popup = controllers::Controller::Make<controllers::LevelTopPopUpController>(nullptr);
  popup->SetMessage("Level up!");
  popup->SetLevel(12);
  popup->Open();
  Step(3);
  ASSERT_NE(testing::TestLevelView::last, nullptr);
  EXPECT_EQ(testing::TestLevelView::last->message, "Level up!");
  EXPECT_EQ(testing::TestLevelView::last->level, 12);
  // Exactly one entry: the banner plays its sound once, although several frames have passed since
  // it was opened.
  EXPECT_EQ(audioService->played, Strings{"LevelUp"});
  audio::AudioManager::ResetInstance();
}

}  // namespace
}  // namespace kavrik::app
