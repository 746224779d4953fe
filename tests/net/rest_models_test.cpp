// Reading the REST answers: success rules, exact enumeration texts, social network ids,
// invitation rewards and gifts.
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "net/rest/rest_models.h"

namespace kavrik::net::rest {
namespace {

// Parses the text and lets a default-constructed model fill itself from the resulting object. The
// GetIf result is dereferenced without a check, so the text must hold a JSON object at the top
// level; an array or a bare number would give a null pointer here.
template <typename T>
T ReadAs(const std::string& json) {
  T model;
  const core::JsonValue value = core::Json::Deserialize(json);
  model.Read(*value.GetIf<core::JsonObject>());
  return model;
}

// A missing error and an error with code 0 both count as success; code 5 does not, and its details
// stay readable through Error().
TEST(RestModelsTest, SuccessDependsOnTheErrorCode) {
  EXPECT_TRUE(ReadAs<FeedbackResponse>("{}").Success());
  EXPECT_TRUE(ReadAs<FeedbackResponse>(R"({"error":{"code":0}})").Success());
  const auto failed = ReadAs<FeedbackResponse>(R"({"error":{"code":5,"message":"m","trace_id":"t"}})");
  EXPECT_FALSE(failed.Success());
  EXPECT_EQ(failed.Error()->ToString(), "WebError => ErrorCode: 5 Message: m TraceId: t");
}

TEST(RestModelsTest, EnumerationsCompareExactly) {
  auto spin = ReadAs<FreeSpinInfoWebResponse>(R"({"free_spin_info":{"status":"AVAILABLE","countdown":3}})");
  // Matching is case-sensitive: the upper-case text maps to Unknown, although "not_available" is a
  // text this enumeration writes.
  EXPECT_EQ(spin.free_spin_info->Status(), SpinStatus::Unknown);
  // Setting Unknown keeps the text that was read, so a value the enumeration can't name is not
  // lost. A known value replaces it, as the next step shows.
  spin.free_spin_info->SetStatus(SpinStatus::Unknown);
  EXPECT_EQ(spin.free_spin_info->status, "AVAILABLE");
  spin.free_spin_info->SetStatus(SpinStatus::NotAvailable);
  EXPECT_EQ(spin.free_spin_info->status, "not_available");
  const auto bonus = ReadAs<DailyBonusInfoWebResponse>(
      R"({"daily_bonus_info":{"status":"available","calendar":[{"status":"CURRENT_PRIZE","rewards":[{"amount":5,"rewardType":"CHIPS"}]}]}})");
  EXPECT_EQ(bonus.daily_bonus_info->Status(), DailyBonusInfoStatus::Available);
  EXPECT_EQ(bonus.daily_bonus_info->calendar->at(0).Status(), DailyBonusItemStatus::Current);
  EXPECT_EQ(bonus.daily_bonus_info->calendar->at(0).rewards->at(0).RewardType(), DailyBonusRewardType::Chips);
  // The JSON has no countdown, so it prints as 0.
  EXPECT_EQ(bonus.daily_bonus_info->ToString(),
            "[DailyBonusInfo]:: Status=Available CountDown=0 BonusCount=1");
}

TEST(RestModelsTest, LoginAnswerAndSocialNetworkIds) {
  const auto login = ReadAs<WebLoginResponse>(
      R"({"web_token":"w","servers":[{"host":"h","port":7}],"user":{"uid":9,"auth_type":"siwa","level":3},)"
      R"("gdpr":{"current_status":1}})");
  EXPECT_EQ(login.web_token, "w");
  EXPECT_EQ(login.servers->at(0).Port(), 7);
  EXPECT_EQ(login.user.Snid(), Snid::SignInWithApple);
  EXPECT_EQ(login.gdpr->Status(), GdprStatus::Deleted);
  // An unrecognised auth_type, and in the next check a missing user, both fall back to Varlo.
  EXPECT_EQ(ReadAs<WebLoginResponse>(R"({"user":{"auth_type":"google"}})").user.Snid(), Snid::Varlo);
  EXPECT_EQ(ReadAs<WebLoginResponse>("{}").user.Snid(), Snid::Varlo);
  // A uid of the wrong JSON type reads as 0 and does not make the whole read fail.
  EXPECT_EQ(ReadAs<WebLoginResponse>(R"({"user":{"uid":"not a number"}})").user.Uid(), 0);
}

TEST(RestModelsTest, InvitationRewardSteps) {
  struct Case {
    std::string name, steps;
    int invited;
    std::int64_t reward;
  };
  // With 1 invited, the reward is 20, from the step for 2 invitations, not the 10 already reached.
  // With 3 invited and steps at 1, 3 and 5, it is the last step's 50, not 30. An empty list or a
  // negative count gives 0.
  const std::vector<Case> cases = {
      {"next step",
       R"([{"invitationCount":1,"invitationReward":10},{"invitationCount":2,"invitationReward":20},)"
       R"({"invitationCount":3,"invitationReward":30}])",
       1, 20},
      {"past the steps",
       R"([{"invitationCount":1,"invitationReward":10},{"invitationCount":3,"invitationReward":30},)"
       R"({"invitationCount":5,"invitationReward":50}])",
       3, 50},
      {"empty", "[]", 0, 0},
      {"negative", R"([{"invitationCount":1,"invitationReward":10}])", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The steps are spliced in as raw JSON, so each case must supply a complete array.
    const auto info = ReadAs<InvitationPopupInfoWebResponse>(
        R"({"invitation_popup_info":{"current_invited_count":)" + std::to_string(c.invited) +
        R"(,"invitation_config":)" + c.steps + "}}");
    EXPECT_EQ(info.invitation_popup_info->CurrentReward(), c.reward);
  }
  // The static form accepts a null pointer and gives 0.
  EXPECT_EQ(InvitationPopupInfo::GetCurrentReward(nullptr), 0);
}

TEST(RestModelsTest, GiftsAreRewardedWhenTheirSumIsPositive) {
  // Two gifts of amount 0 sum to 0, so a non-empty list alone is not a reward.
  EXPECT_FALSE(
      ReadAs<GiftByLinkCollectResponse>(R"({"gift_by_link_info":{"gifts":[{"amount":0},{"amount":0}]}})")
          .gift_by_link_info->IsRewarded());
  const auto won = ReadAs<GiftByLinkCollectResponse>(
      R"({"gift_by_link_info":{"status":"GIFT_WON","gifts":[{"amount":0},{"currency":"CHIPS","amount":10}]}})");
  // 0 + 10 is positive, so one zero gift does not spoil the result.
  EXPECT_TRUE(won.gift_by_link_info->IsRewarded());
  EXPECT_EQ(won.gift_by_link_info->Status(), GiftStatus::GiftWon);
  EXPECT_EQ(won.gift_by_link_info->gifts->at(1).Type(), GiftCurrencyType::Chip);
  // Without a gifts list there is nothing to sum, and the answer is not rewarded.
  EXPECT_FALSE(
      ReadAs<GiftByLinkCollectResponse>(R"({"gift_by_link_info":{}})").gift_by_link_info->IsRewarded());
}

}  // namespace
}  // namespace kavrik::net::rest
