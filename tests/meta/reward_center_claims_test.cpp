// Claims against the loopback game server: the requests each card sends, the popup they open at
// once, the reminders and tracking of the confirmations, the refresh after each, the refusals, and
// a state with fewer vaults than cards.
#include <gtest/gtest.h>

#include "meta/reward_center/reward_center_registration.h"
#include "platform/assets/asset_reference.h"
#include "tests/meta/reward_center_fixture.h"
#include "views/profile/profile_assets.h"

namespace kavrik::meta::testing {
namespace {

using services::notifications::LocalNotificationIdentifier;
using Action = app::tracking::VaultActionType;

// Each stage is checked on its own. While the state request is pending, the screen object exists
// at scale 0 and one overlay is counted; the answer brings the scale to 1 and the overlay count
// back to 0.
TEST_F(RewardCenterTest, OpensAtZeroScaleUntilTheStateThenShowsItAndReportsEveryVaultSeen) {
  std::optional<bool> result;
  rewardCenter_->CompositeOpen([&](bool ok) { result = ok; });
  ASSERT_TRUE(WaitForRequest<protocol::FetchRewardCenterInfoRequest>());
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->GetSceneObject().GetTransform().LocalScale().x, 0.0f);
  EXPECT_EQ(overlay_->count, 1);
  Answer(State());
  ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  EXPECT_EQ(Screen()->GetSceneObject().GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(overlay_->count, 0);
  EXPECT_EQ(PopUp()->CurrentUserChip(), 80'000);
  EXPECT_EQ(PopUp()->CurrentUserTicket(), 10);
  // Rendering the state is itself what reports the vaults, one event each in list order, so index
  // i carries vault id i + 1.
  ASSERT_EQ(tracker_->vaults.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tracker_->vaults[i].action, Action::Seen);
    EXPECT_EQ(tracker_->vaults[i].item.Id, static_cast<std::int64_t>(i + 1));
  }
  // Index 1 is the second vault of State(): id 2, reported as silver with its 5,000 chips.
  EXPECT_EQ(tracker_->vaults[1].item.VaultType, app::tracking::VaultType::Silver);
  EXPECT_EQ(tracker_->vaults[1].item.RewardChips, 5'000);
}

// State(3, 4) still carries all three vaults, so only the error code 4 can fail the opening. The
// expected optional holds false, which differs from an empty one: the callback did run.
TEST_F(RewardCenterTest, ARefusedStateFailsTheOpeningAndLeavesTheScreenHidden) {
  EXPECT_EQ(Open(State(3, 4)), std::optional<bool>(false));
  EXPECT_TRUE(Logged("[RewardCenterController]::FetchRewardCenterOutputResponse is null or empty! 4"));
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->GetSceneObject().GetTransform().LocalScale().x, 0.0f);
  EXPECT_TRUE(tracker_->vaults.empty());
}

// No answer to the claim is ever sent here, so everything the popup shows must come from the state
// fetched at the opening.
TEST_F(RewardCenterTest, SilverSendsItsRequestNumberAndOpensThePopupWithTheSecondVaultsChips) {
  ASSERT_EQ(Open(State()), std::optional<bool>(true));
  // Drops what the opening sent, so that front() below is the claim's own request.
  server_.ClearReceived();
  Screen()->OpenRewardPopUp(2);
  ASSERT_TRUE(WaitForRequest<protocol::VaultRewardIsTakenRequest>());
  EXPECT_EQ(RequestsOf<protocol::VaultRewardIsTakenRequest>().front()->VaultTypeId, 2);
  RewardCenterPopUpUiView* popup = PopUp();
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->RewardChips(), 5'000);
  EXPECT_EQ(popup->RewardTickets(), 0);
  // The title nests two lookups: the silver term, which the localizer returns in brackets, fills
  // the "{0}" of "{0} vault".
  EXPECT_EQ(popup->TitleText(), "[rewardcenter_silver] vault");
}

// Goes through the button's click, where the other tests call OpenRewardPopUp directly and so skip
// the animation.
TEST_F(RewardCenterTest, AVaultsClaimButtonPlaysTheOpeningAndThenClaimsThatVault) {
  ASSERT_EQ(Open(State()), std::optional<bool>(true));
  RewardCenterItemUiView* bronze = Screen()->Card(1);
  RewardCenterVaultAnimationController* animation = bronze->vaultAnimationController.Get();
  server_.ClearReceived();
  bronze->vaultItem->ClaimButton.Get()->onClick.Invoke();
  EXPECT_FALSE(Screen()->Card(2)->vaultItem->ClaimButton.Get()->Interactable())
      << "every claim waits for the animation";
  // Stops at the moment the door begins to slide, which is still too early for a request; the wait
  // after it then sees the claim go out.
  ASSERT_TRUE(PumpUntil([&] { return animation->DoorSlideStarted(); }));
  EXPECT_TRUE(RequestsOf<protocol::VaultRewardIsTakenRequest>().empty()) << "not before the vault is open";
  ASSERT_TRUE(WaitForRequest<protocol::VaultRewardIsTakenRequest>());
  EXPECT_EQ(RequestsOf<protocol::VaultRewardIsTakenRequest>().front()->VaultTypeId, 1);
  EXPECT_TRUE(PopUp()->IsOpen());
  EXPECT_EQ(PopUp()->RewardChips(), 1'000);
}

// The claim and its answer number the vaults differently: silver is requested as 2 but confirmed
// as 1. Reading the 1 as a request number would schedule the bronze reminder, which is why bronze
// is checked to be absent.
TEST_F(RewardCenterTest, AConfirmedVaultSchedulesItsReminderTracksItAndRefreshes) {
  ASSERT_EQ(Open(State()), std::optional<bool>(true));
  Screen()->OpenRewardPopUp(2);
  ASSERT_TRUE(WaitForRequest<protocol::VaultRewardIsTakenRequest>());
  // Forgets the opening's state request and its three seen events; otherwise the wait below could
  // be met by the old request and the tracked count would not be 1.
  server_.ClearReceived();
  tracker_->vaults.clear();
  Answer(Taken(1, 6));
  ASSERT_TRUE(WaitForRequest<protocol::FetchRewardCenterInfoRequest>());
  const auto& scheduled = centre_.Scheduled();
  ASSERT_EQ(scheduled.count(LocalNotificationIdentifier::RewardCenterSilver), 1U);
  EXPECT_EQ(scheduled.count(LocalNotificationIdentifier::RewardCenterBronze), 0U);
  // The answer gives hours and the centre counts seconds, so 6 hours must come out as 21,600.
  EXPECT_EQ(scheduled.at(LocalNotificationIdentifier::RewardCenterSilver).dueAt - centre_.Now(), 6 * 3600);
  ASSERT_EQ(tracker_->vaults.size(), 1U);
  EXPECT_EQ(tracker_->vaults[0].action, Action::Open);
  EXPECT_EQ(tracker_->vaults[0].item.VaultType, app::tracking::VaultType::Silver)
      << "named as the request numbers it";
  EXPECT_EQ(tracker_->vaults[0].item.VaultDurationInHours, 6);

  // The refresh re-renders and reports every vault as seen again.
  Answer(State());
  // One open event plus three seen events make 4. The open event stays at index 0, so the loop
  // checks from 1.
  ASSERT_TRUE(PumpUntil([&] { return tracker_->vaults.size() == 4; }));
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(tracker_->vaults[i].action, Action::Seen);
}

// Silver is confirmed as 1 in the test above, while 3 matches no reminder. The answer also arrives
// without a claim from this screen, and tracking and refresh still follow it.
TEST_F(RewardCenterTest, AnAnswerForAnUnknownVaultSchedulesNothingButIsTrackedAndRefreshes) {
  ASSERT_EQ(Open(State()), std::optional<bool>(true));
  server_.ClearReceived();
  tracker_->vaults.clear();
  Answer(Taken(3, 6));
  ASSERT_TRUE(WaitForRequest<protocol::FetchRewardCenterInfoRequest>());
  EXPECT_TRUE(centre_.Scheduled().empty());
  ASSERT_EQ(tracker_->vaults.size(), 1U);
  EXPECT_EQ(tracker_->vaults[0].action, Action::Open);
}

// Card 0 stands for the level reward. The level sent is 7, from the state's LevelRewards, and not
// 8, which is the CurrentLevelsReward still to come.
TEST_F(RewardCenterTest, ALevelClaimSendsTheLevelAndTitlesThePopupWithIt) {
  ASSERT_EQ(Open(State()), std::optional<bool>(true));
  server_.ClearReceived();
  Screen()->OpenRewardPopUp(0);
  ASSERT_TRUE(WaitForRequest<protocol::TakeRewardRequest>());
  EXPECT_EQ(RequestsOf<protocol::TakeRewardRequest>().front()->Level, 7);
  EXPECT_EQ(PopUp()->TitleText(), "Level 7 reward");
  EXPECT_EQ(PopUp()->RewardChips(), 2'500);
  EXPECT_EQ(PopUp()->RewardTickets(), 3);

  // Clears the opening's fetch and the claim, so the fetch awaited below can only be the refresh.
  server_.ClearReceived();
  auto taken = Response<protocol::LevelRewardIsTakenResponse>();
  taken->RewardPrint = Reward(7, 2'500, 3);
  Answer(taken);
  ASSERT_TRUE(WaitForRequest<protocol::FetchRewardCenterInfoRequest>());
  // The level is read from the answer's RewardPrint; the tracker would have recorded -1 had no
  // reward been passed.
  EXPECT_EQ(tracker_->levelClaims, (std::vector<int>{7}));
}

// Runs the vault and the level refusal through the same steps, since each has its own response
// type and log line. Both carry error code 9, which must end the logged text.
TEST_F(RewardCenterTest, ARefusedClaimClosesThePopupWithoutCountingItAndAsksForNothing) {
  struct Case {
    const char* name;
    int card;
    std::shared_ptr<protocol::GameResponse> refusal;
    const char* logged;
  };
  const Case cases[] = {
      {"vault", 3, Taken(2, 6, 9), "[RewardCenterController]:: OnVaultRewardIsTaken is not success ! 9"},
      {"level", 0, Response<protocol::LevelRewardIsTakenResponse>(9),
       "[RewardCenterController]::OnLevelRewardIsTakenResponse is null or empty! 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Open(State()), std::optional<bool>(true));
    Screen()->OpenRewardPopUp(c.card);
    Pump(40);
    // The player claims before the answer: the counters stay on the balances before the claim
    // until the server states the new ones.
    PopUp()->PlayChipMoveCommand();
    // With both move commands played and no answer yet, the balances must still read 80,000 chips
    // and 10 tickets.
    PopUp()->PlayTicketMoveCommand();
    Pump(3);
    EXPECT_EQ(rewardCenter_->Chips(), 80'000);
    EXPECT_EQ(PopUp()->CurrentUserTicket(), 10);
    server_.ClearReceived();
    Answer(c.refusal);
    ASSERT_TRUE(PumpUntil([&] { return !PopUp()->IsOpen(); }));
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_EQ(PopUp()->CurrentUserChip(), 80'000) << "back at once, not counted up";
    EXPECT_EQ(PopUp()->CurrentUserTicket(), 10);
    // Nothing is left to claim.
    PopUp()->PlayChipMoveCommand();
    // Leaves time for a count-up to show itself, so a late change to the balances would be caught
    // by the checks below.
    Pump(120);
    EXPECT_EQ(PopUp()->CurrentUserChip(), 80'000);
    EXPECT_EQ(PopUp()->CurrentUserTicket(), 10);
    // A refused claim changes nothing on the server's side of the state, so neither a refresh nor
    // a reminder may follow.
    EXPECT_TRUE(RequestsOf<protocol::FetchRewardCenterInfoRequest>().empty());
    EXPECT_TRUE(centre_.Scheduled().empty());
    // The next case opens the screen again on the same controller, so this one has to be closed
    // and its requests forgotten first.
    rewardCenter_->ForceToClose();
    Pump(3);
    server_.ClearReceived();
  }
}

// State(2) leaves out gold. Its card still exists and still has a vault item, so the test looks at
// the claim button and not for a missing card.
TEST_F(RewardCenterTest, WithFewerThanThreeVaultsTheMissingCardsOfferNothing) {
  ASSERT_EQ(Open(State(2)), std::optional<bool>(true));
  RewardCenterItemUiView* gold = Screen()->Card(3);
  ASSERT_TRUE(gold->vaultItem.has_value());
  const app::ScaleButton* claim = gold->vaultItem->ClaimButton.Get();
  EXPECT_FALSE(claim->Interactable());
  EXPECT_FALSE(claim->Enabled());
  EXPECT_TRUE(Screen()->Card(2)->vaultItem->ClaimButton.Get()->Interactable());
  server_.ClearReceived();
  // Asks the controller directly, past the disabled button: the controller itself must refuse a
  // vault the state does not hold.
  rewardCenter_->OpenRewardPopUp(RewardType::Gold);
  Pump(10);
  EXPECT_TRUE(RequestsOf<protocol::VaultRewardIsTakenRequest>().empty());
  EXPECT_FALSE(PopUp()->IsOpen());
  // Only the two vaults in the state were reported as seen; the empty card adds no event.
  EXPECT_EQ(tracker_->vaults.size(), 2U);
}

// Before the opening there is no screen to hold a balance, so both setters are dropped and the
// getters give 0. Afterwards a set value replaces the state's 80,000 and reaches the popup too.
TEST_F(RewardCenterTest, BalancesChangeOnlyWhileTheScreenExists) {
  rewardCenter_->SetChips(5);
  rewardCenter_->SetTickets(6);
  EXPECT_EQ(rewardCenter_->Chips(), 0);
  EXPECT_EQ(rewardCenter_->Tickets(), 0);
  ASSERT_EQ(Open(State()), std::optional<bool>(true));
  rewardCenter_->SetChips(1'234);
  EXPECT_EQ(rewardCenter_->Chips(), 1'234);
  EXPECT_EQ(PopUp()->CurrentUserChip(), 1'234);
}

// The cast tells the real controller from any other implementation the lobby could be given, which
// a plain null check would not.
TEST_F(RewardCenterTest, TheLobbyGetsTheRealRewardCenterAndTheRegistrationItsAsset) {
  RegisterRewardCenter(platform::AssetLoader::Instance(), nullptr);
  const auto made = LobbyParts::Registered().MakeRewardCenter(nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<RewardCenterController>(made), nullptr);
  EXPECT_TRUE(platform::AssetLoader::Instance().IsRegistered(platform::AssetReference("RewardCenter")));
  // The builder is set through a free function and not held by the fixture, so it is emptied here
  // to keep it from reaching later tests.
  views::SetLevelRewardSlotBuilder({});
}

}  // namespace
}  // namespace kavrik::meta::testing
