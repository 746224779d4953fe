// The tracked vault record: what each source gives it, the vault number of an opening's answer,
// the text form and the logs of missing or refused sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "meta/reward_center/reward_types.h"
#include "tests/core/log_capture.h"

namespace kavrik::meta {
namespace {

namespace protocol = net::protocol;
using Kind = app::tracking::VaultType;

// Each test builds a VaultItem from one kind of source and checks its fields, its text form or
// what its construction logged.
class VaultItemTest : public core::testing::LogCaptureTest {
 protected:
  // The whole message must match, prefix included; a longer line that merely contains it does not
  // count.
  bool Logged(const std::string& message) const {
    const auto messages = capture_->Messages();
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }
};

TEST_F(VaultItemTest, AStateVaultKeepsItsIdAndRaisesANegativeTimeToZero) {
  protocol::Vault vault;
  vault.VaultId = 3;
  vault.Chips = 20'000;
  vault.TicketCost = 7;
  // A negative time must come out as 0, both in the field and in the text form below.
  vault.remainingTime = -5;
  const VaultItem item(&vault);
  EXPECT_EQ(item.VaultId(), 3);
  EXPECT_EQ(item.VaultType, Kind::Gold);
  EXPECT_EQ(item.RemainingTime, 0);
  EXPECT_EQ(item.ToString(),
            "VaultType=Gold RewardChips=20000 CostTickets=7 RemainingTime=0 VaultDurationInHours=0");
  // Building the item logs its text form, so a change to ToString changes this log line too.
  EXPECT_TRUE(Logged("[VaultItem]:: " + item.ToString()));
}

TEST_F(VaultItemTest, AnOpeningsAnswerNamesTheVaultAsTheRequestNumbersIt) {
  struct Case {
    std::int64_t answered;
    Kind tracked;
  };
  // The answer counts vaults from 0 while VaultId() counts from 1: an answered 1 is Silver with id
  // 2. An answered 3 has no tracked kind, yet its id still reads 4.
  for (const Case c :
       {Case{0, Kind::Bronze}, Case{1, Kind::Silver}, Case{2, Kind::Gold}, Case{3, Kind::None}}) {
    SCOPED_TRACE(c.answered);
    protocol::VaultRewardIsTakenResponse taken;
    taken.VaultTypeId = c.answered;
    taken.VaultRewardChips = 1'000;
    taken.TicketCost = 2;
    // A negative duration is raised to zero as well.
    taken.VaultDurationInHours = -3;
    const VaultItem item(&taken);
    EXPECT_EQ(item.VaultType, c.tracked);
    EXPECT_EQ(item.VaultId(), c.answered + 1);
    EXPECT_EQ(item.RewardChips, 1'000);
    EXPECT_EQ(item.CostTickets, 2);
    EXPECT_EQ(item.VaultDurationInHours, 0);
  }
}

TEST_F(VaultItemTest, AMissingOrRefusedSourceLeavesEveryFieldZeroAndSaysWhy) {
  // The cast picks the constructor, as a bare nullptr would fit either pointer type.
  const VaultItem noVault(static_cast<const protocol::Vault*>(nullptr));
  EXPECT_TRUE(Logged("[VaultItem]:: Vault is null!"));
  const VaultItem noAnswer(static_cast<const protocol::VaultRewardIsTakenResponse*>(nullptr));
  EXPECT_TRUE(Logged("[VaultItem]:: VaultRewardIsTakenResponse is null!"));
  protocol::VaultRewardIsTakenResponse refused;
  // The id and chips below are filled in on purpose: with an error code set, neither may reach the
  // item, or VaultId() would read 2 instead of 0.
  refused.ErrorCode = 4;
  refused.VaultTypeId = 1;
  refused.VaultRewardChips = 900;
  const VaultItem notTaken(&refused);
  EXPECT_TRUE(Logged("[VaultItem]:: VaultRewardIsTakenResponse not success!"));
  for (const VaultItem* item : {&noVault, &noAnswer, &notTaken}) {
    EXPECT_EQ(item->VaultId(), 0);
    EXPECT_EQ(item->RewardChips, 0);
    EXPECT_EQ(item->CostTickets, 0);
  }
}

TEST_F(VaultItemTest, AnIdWithoutANameShowsItsNumber) {
  // Five different values, so that two swapped fields would show in the text.
  const VaultItem item(9, 1, 2, 3, 4);
  EXPECT_EQ(item.ToString(),
            "VaultType=9 RewardChips=1 CostTickets=2 RemainingTime=3 VaultDurationInHours=4");
}

}  // namespace
}  // namespace kavrik::meta
